// The column tools, any document: rounding, angle notation and map sheet
// designations insert their results as new columns and keep every column
// of the line in its order; a rounded value lies within half a unit of its
// last decimal, and degrees, minutes and seconds read back give the decimal
// angle. Reordering columns gives the listed fields of a line split by hand,
// column arithmetic the exact result of school arithmetic on the digits, and
// renumbering the next number of the sequence counted on the digits, or the
// number a map read by hand gives. Each line tool is run as the frames run
// it (fuzz.h: RewrittenByTheFrames), which must agree with the tool called
// on a line alone into a string that held another line.
//
// Input: the tool (a byte), its columns and settings, a short text (the
// column list, the operand, the first number or the map), then the document.
#include <cmath>
#include <limits>
#include <map>

#include "core/columns/angle_notation.h"
#include "core/columns/column_arithmetic.h"
#include "core/columns/map_sheets.h"
#include "core/columns/renumber.h"
#include "core/columns/rounding.h"
#include "core/rearrange/reorder_columns.h"
#include "core/text/fields.h"
#include "core/text/numbers.h"
#include "decimalmodel.h"
#include "fuzz.h"

namespace wirko::fuzz {
namespace {

// The fields of a line with `text` inserted before field n (after the last
// when the line has fewer); its index in `fields` is returned.
std::size_t InsertBefore(std::vector<std::string_view>& fields, std::size_t n, std::string_view text) {
  const std::size_t at = std::min(fields.size(), n - 1);
  fields.insert(fields.begin() + static_cast<long>(at), text);
  return at;
}

// Line i of a document as the tool makes it when called on the line alone,
// into a string that held another line; it must be the frames' line. The
// tool's answer is returned.
template <typename Tool, typename Options>
bool AloneAsInTheFrames(Tool tool, std::string_view line, const Options& options, const std::string& framed) {
  std::string out = "a line left from before, longer than most";
  const bool answer = tool(line, out, options);
  FUZZ_CHECK_EQ(out, framed);
  return answer;
}

bool IsFieldText(std::string_view text) {
  return !text.empty() && text.find_first_of(" \t\r\n") == std::string_view::npos;
}

void CheckRounding(const Lines& lines, const RoundOptions& options) {
  const Lines framed = RewrittenByTheFrames(RoundLineInto, lines, options);
  for (std::size_t i = 0; i < framed.size(); ++i) {
    const bool rounded = AloneAsInTheFrames(RoundLineInto, lines[i], options, framed[i]);
    const std::string_view source = ExtractField(lines[i], options.sourceColumn).text;
    const auto value = ParseNumber(source, options.decimalSeparator);
    FUZZ_CHECK_EQ(rounded, value.has_value());
    const auto text = RoundedText(source, options.decimals, options.decimalSeparator);
    FUZZ_CHECK_EQ(text.has_value(), rounded);
    FUZZ_CHECK_EQ(framed[i], InsertedBefore(lines[i], text ? *text : std::string(kFailedValue),
                                            static_cast<std::size_t>(options.resultColumn)));
    if (!text) continue;
    // Never scientific notation in a coordinate column; exactly d decimals,
    // within half a unit of the last one.
    FUZZ_CHECK(text->find_first_of("eE") == std::string::npos);
    const std::size_t separator = text->find(options.decimalSeparator);
    const std::size_t decimals = separator == std::string::npos ? 0 : text->size() - separator - 1;
    FUZZ_CHECK_EQ(decimals, static_cast<std::size_t>(options.decimals));
    const auto back = ParseNumber(*text, options.decimalSeparator);
    FUZZ_CHECK(back.has_value());
    const long double unit = std::pow(10.0L, -options.decimals);
    FUZZ_CHECK_SAYING(std::fabs(*back - *value) <= unit / 2 * (1 + 1e-12L) + std::fabs(*value) * 1e-18L,
                      Escaped(source) + " to " + std::to_string(options.decimals) + " decimals: " + *text);
  }
}

void CheckAngles(const Lines& lines, const AngleNotationOptions& options) {
  const Lines framed = RewrittenByTheFrames(ConvertAngleLineInto, lines, options);
  const std::size_t c = static_cast<std::size_t>(options.degreesColumn);
  for (std::size_t i = 0; i < framed.size(); ++i) {
    const std::string& line = lines[i];
    const std::string& result = framed[i];
    const bool converted = AloneAsInTheFrames(ConvertAngleLineInto, line, options, result);
    std::vector<std::string_view> expected = FieldsOf(line);
    const std::vector<std::string_view> resultFields = FieldsOf(result);
    if (options.direction == AngleConversion::DecimalToDms) {
      FUZZ_CHECK_EQ(AloneAsInTheFrames(DecimalToDmsLineInto, line, options, result), converted);
      // Degrees before column c, minutes before c + 1 and seconds before
      // c + 2 of the line as it was.
      FUZZ_CHECK(resultFields.size() == expected.size() + 3);
      const std::size_t original = expected.size();
      const std::size_t d = std::min(original, c - 1);
      const std::size_t m = std::min(original, c) + 1;
      const std::size_t s = std::min(original, c + 1) + 2;
      expected.insert(expected.begin() + static_cast<long>(d), resultFields[d]);
      expected.insert(expected.begin() + static_cast<long>(m), resultFields[m]);
      expected.insert(expected.begin() + static_cast<long>(s), resultFields[s]);
      FUZZ_CHECK_EQ(resultFields, expected);
      const auto value = ParseNumber(ExtractField(line, options.decimalColumn).text, options.decimalSeparator);
      if (!converted) {
        FUZZ_CHECK(resultFields[d] == kFailedValue && resultFields[m] == kFailedValue &&
                   resultFields[s] == kFailedValue);
        FUZZ_CHECK(!value || !SplitDecimalAngle(*value));
        continue;
      }
      FUZZ_CHECK(value.has_value());
      const auto degrees = ParseWholeAngle(resultFields[d]);
      const auto minutes = ParseWholeAngle(resultFields[m]);
      const auto seconds = ParseNumber(resultFields[s], options.decimalSeparator);
      FUZZ_CHECK(degrees && minutes && seconds);
      FUZZ_CHECK(std::abs(*minutes) < 60 && std::fabs(*seconds) <= 60);
      // The seconds are written to 10 significant digits, at most 8 decimals.
      const long double back = JoinDmsAngle(*degrees, *minutes, *seconds);
      FUZZ_CHECK(std::fabs(back - *value) <= 2e-12L + std::fabs(*value) * 1e-17L);
    } else {
      FUZZ_CHECK_EQ(AloneAsInTheFrames(DmsToDecimalLineInto, line, options, result), converted);
      FUZZ_CHECK(resultFields.size() == expected.size() + 1);
      const std::size_t at = InsertBefore(expected, static_cast<std::size_t>(options.decimalColumn), resultFields[
          std::min(FieldsOf(line).size(), static_cast<std::size_t>(options.decimalColumn) - 1)]);
      FUZZ_CHECK_EQ(resultFields, expected);
      FUZZ_CHECK_EQ(resultFields[at] != kFailedValue, converted);
    }
  }
}

void CheckSheets(const Lines& lines, const SheetOptions& options) {
  const Lines framed = RewrittenByTheFrames(InsertSheetDesignationInto, lines, options);
  for (std::size_t i = 0; i < framed.size(); ++i) {
    const std::string& line = lines[i];
    const std::string& result = framed[i];
    if (!AloneAsInTheFrames(InsertSheetDesignationInto, line, options, result)) {
      FUZZ_CHECK_EQ(result, line);
      continue;
    }
    std::vector<std::string_view> expected = FieldsOf(line);
    const std::vector<std::string_view> resultFields = FieldsOf(result);
    FUZZ_CHECK(resultFields.size() == expected.size() + 1);
    const std::size_t at = std::min(expected.size(), static_cast<std::size_t>(options.resultColumn) - 1);
    const std::string_view designation = resultFields[at];
    InsertBefore(expected, static_cast<std::size_t>(options.resultColumn), designation);
    FUZZ_CHECK_EQ(resultFields, expected);
    FUZZ_CHECK(IsFieldText(designation));
    FUZZ_CHECK(designation == kOutsideAreaField ||
               designation.find_first_not_of("0123456789.") == std::string_view::npos);
  }
}

// A column list read by hand: items between commas, each N, N- or N-M of
// plain digits, 1 <= N <= M, within an int.
std::optional<std::vector<ColumnRange>> ColumnListByDefinition(std::string_view text) {
  std::vector<ColumnRange> columns;
  auto number = [](std::string_view digits) -> std::optional<int> {
    if (digits.empty()) return std::nullopt;
    long long value = 0;
    for (char c : digits) {
      if (!IsDecimalDigit(c)) return std::nullopt;
      value = std::min<long long>(value * 10 + (c - '0'), 1LL << 40);
    }
    if (value < 1 || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
  };
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = std::min(text.find(',', from), text.size());
    const std::string_view item = text.substr(from, comma - from);
    const std::size_t dash = item.find('-');
    const auto first = number(item.substr(0, dash));
    if (!first) return std::nullopt;
    ColumnRange range{*first, *first};
    if (dash != std::string_view::npos) {
      if (dash + 1 == item.size()) {
        range.last = kToLastColumn;
      } else {
        const auto last = number(item.substr(dash + 1));
        if (!last || *last < *first) return std::nullopt;
        range.last = *last;
      }
    }
    columns.push_back(range);
    if (comma == text.size()) return columns;
    from = comma + 1;
  }
}

void CheckReorder(const Lines& lines, std::string_view list, char separator) {
  ReorderColumnsOptions options;
  options.separator = separator;
  const ColumnListError error = ParseColumnList(list, options.columns);
  const auto expectedList = ColumnListByDefinition(list);
  FUZZ_CHECK_SAYING(error.failed != expectedList.has_value(), Escaped(list) + ": " + Escaped(error.message));
  if (error) {
    FUZZ_CHECK(!error.message.empty());
    return;
  }
  FUZZ_CHECK_EQ(options.columns.size(), expectedList->size());
  for (std::size_t k = 0; k < options.columns.size(); ++k) {
    FUZZ_CHECK_EQ(options.columns[k].first, (*expectedList)[k].first);
    FUZZ_CHECK_EQ(options.columns[k].last, (*expectedList)[k].last);
  }
  const Lines framed = RewrittenByTheFrames(ReorderColumnsLineInto, lines, options);
  for (std::size_t i = 0; i < framed.size(); ++i) {
    std::string alone = "a line left from before, longer than most";
    ReorderColumnsLineInto(lines[i], alone, options);
    FUZZ_CHECK_EQ(alone, framed[i]);
    const std::vector<std::string_view> fields = FieldsOf(lines[i]);
    std::string expected;
    if (fields.empty()) {
      expected = lines[i];
    } else {
      bool first = true;
      for (const ColumnRange& range : options.columns)
        for (std::size_t column = static_cast<std::size_t>(range.first);
             column <= std::min(fields.size(), static_cast<std::size_t>(range.last)); ++column) {
          if (!first) expected += separator;
          first = false;
          expected += fields[column - 1];
        }
    }
    FUZZ_CHECK_EQ(framed[i], expected);
  }
}

void CheckArithmetic(const Lines& lines, ColumnArithmeticOptions options, std::string_view operandText) {
  const auto operand = ParseExactDecimal(operandText, options.decimalSeparator);
  const auto modelOperand = ReadModelDecimal(operandText, options.decimalSeparator, kMaxExactExponent);
  FUZZ_CHECK_SAYING(operand.has_value() == modelOperand.has_value(), Escaped(operandText));
  if (!operand) return;
  options.operand = *operand;
  const Lines framed = RewrittenByTheFrames(ColumnArithmeticLineInto, lines, options);
  for (std::size_t i = 0; i < framed.size(); ++i) {
    const std::string& line = lines[i];
    const bool computed = AloneAsInTheFrames(ColumnArithmeticLineInto, line, options, framed[i]);
    const std::vector<std::string_view> fields = FieldsOf(line);
    if (fields.empty()) {
      FUZZ_CHECK(!computed);
      FUZZ_CHECK_EQ(framed[i], line);
      continue;
    }
    const auto n = static_cast<std::size_t>(options.column);
    std::optional<ModelDecimal> value;
    if (n <= fields.size()) value = ReadModelDecimal(fields[n - 1], options.decimalSeparator, kMaxExactExponent);
    FUZZ_CHECK_EQ(computed, value.has_value());
    std::string result(kFailedValue);
    if (value) {
      ModelDecimal r = *value;
      switch (options.operation) {
        case ColumnOperation::Add: r = ModelSum(*value, *modelOperand); break;
        case ColumnOperation::Multiply:
          r = ModelProduct(*value, *modelOperand);
          if (!options.decimals) r = ModelRounded(r, value->decimals);
          break;
        case ColumnOperation::Negate: r.negative = !r.negative; break;
      }
      if (options.decimals) r = ModelRounded(r, *options.decimals);
      result = ModelText(r, options.decimalSeparator);
    }
    std::string expected;
    if (options.resultColumn == 0 && n <= fields.size()) {
      const std::size_t start = static_cast<std::size_t>(fields[n - 1].data() - line.data());
      expected = line.substr(0, start) + result + line.substr(start + fields[n - 1].size());
    } else {
      expected = InsertedBefore(line, result, options.resultColumn > 0 ? static_cast<std::size_t>(options.resultColumn) : n);
    }
    FUZZ_CHECK_SAYING(framed[i] == expected, Escaped(line) + " with " + Escaped(operandText) + ": " +
                                                 Escaped(framed[i]) + ", expected " + Escaped(expected));
  }
}

// Field n of the line replaced by `text`, everything else as it was.
std::string WithFieldReplaced(std::string_view line, std::size_t n, std::string_view text) {
  const std::vector<std::string_view> fields = FieldsOf(line);
  const std::size_t start = static_cast<std::size_t>(fields[n - 1].data() - line.data());
  return std::string(line.substr(0, start)) + std::string(text) + std::string(line.substr(start + fields[n - 1].size()));
}

void CheckRenumbering(const Lines& lines, int column, std::string_view start, std::uint32_t step) {
  const bool usable = !start.empty() && IsDecimalDigit(start.back()) &&
                      start.find_first_of(" \t") == std::string_view::npos;
  FUZZ_CHECK_EQ(StartNumberProblem(start).empty(), usable);
  if (!usable) return;
  // The number counted on its digits: a prefix, and digits at least as many
  // as the start has.
  std::size_t digitsAt = start.size();
  while (digitsAt > 0 && IsDecimalDigit(start[digitsAt - 1])) --digitsAt;
  const std::string prefix(start.substr(0, digitsAt));
  const std::size_t width = start.size() - digitsAt;
  std::string counter(start.substr(digitsAt));
  DropLeadingZeros(counter);
  const RenumberOptions options{column, std::string(start), step};
  PointNumbering numbering(options);
  const std::size_t touched = LinesToolsTouch(lines);
  for (std::size_t i = 0; i < touched; ++i) {
    std::string out = "a line left from before, longer than most";
    const bool had = RenumberLineInto(lines[i], out, options, numbering);
    const std::size_t n = static_cast<std::size_t>(column);
    FUZZ_CHECK_EQ(had, FieldsOf(lines[i]).size() >= n);
    if (!had) {
      FUZZ_CHECK_EQ(out, lines[i]);
      continue;
    }
    std::string number = counter.empty() ? "0" : counter;
    if (number.size() < width) number.insert(0, width - number.size(), '0');
    FUZZ_CHECK_EQ(out, WithFieldReplaced(lines[i], n, prefix + number));
    counter = AddDigitStrings(counter, std::to_string(step));
  }
}

void CheckRenumberMap(const Lines& lines, int column, std::string_view mapText) {
  // The map read by hand: its lines as a document's, the empty line after a
  // final line break none of them; the first line of other than two fields
  // or of an old number given before is refused.
  Lines mapLines = ParseDocument(mapText).lines;
  if (mapLines.size() > 1 && mapLines.back().empty()) mapLines.pop_back();
  std::map<std::string, std::string> model;
  std::size_t faultyLine = 0;
  for (std::size_t k = 0; k < mapLines.size() && !faultyLine; ++k) {
    const std::vector<std::string_view> fields = FieldsOf(mapLines[k]);
    if (fields.size() != 2 || model.count(std::string(fields[0]))) faultyLine = k + 1;
    else model[std::string(fields[0])] = fields[1];
  }
  for (const RenumberMapLookup lookup : {RenumberMapLookup::Hashed, RenumberMapLookup::Sorted}) {
    RenumberMap map;
    const RenumberMapError error = RenumberMap::Read(std::string(mapText), map, lookup);
    FUZZ_CHECK_EQ(error.line, faultyLine);
    if (error) {
      FUZZ_CHECK(error.message.rfind("linia " + std::to_string(faultyLine) + ": ", 0) == 0);
      FUZZ_CHECK_SAYING(IsUtf8(error.message), Escaped(error.message));
      continue;
    }
    FUZZ_CHECK_EQ(map.size(), model.size());
    for (const auto& [old, renumbered] : model) {
      const auto found = map.Find(old);
      FUZZ_CHECK(found && *found == renumbered);
    }
    const std::size_t touched = LinesToolsTouch(lines);
    for (std::size_t i = 0; i < touched; ++i) {
      std::string out = "a line left from before, longer than most";
      const bool had = RenumberLineInto(lines[i], out, column, map);
      const std::vector<std::string_view> fields = FieldsOf(lines[i]);
      const std::size_t n = static_cast<std::size_t>(column);
      const auto found = fields.size() >= n ? model.find(std::string(fields[n - 1])) : model.end();
      FUZZ_CHECK_EQ(map.Find(fields.size() >= n ? fields[n - 1] : std::string_view("")).has_value(),
                    found != model.end());
      FUZZ_CHECK_EQ(had, found != model.end());
      FUZZ_CHECK_EQ(out, found == model.end() ? lines[i] : WithFieldReplaced(lines[i], n, found->second));
    }
  }
}

}  // namespace
}  // namespace wirko::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wirko;
  using namespace wirko::fuzz;
  Input input(data, size);
  const int tool = input.Byte() % 8;
  const int first = input.Int(1, 8);
  const int second = input.Int(1, 8);
  const int setting = input.Byte();
  const char separator = input.Bool() ? ',' : '.';
  // The tools of a text take it from here; the older ones leave the bytes
  // to the document, as their seeds were written.
  const std::string_view text = tool >= 4 ? input.Text(tool == 7 ? 120 : 24) : std::string_view();
  const Lines lines = ParseDocument(input.Rest()).lines;
  switch (tool) {
    case 0:
      CheckRounding(lines, {first, second, setting % 11, separator});
      break;
    case 1:
    case 2:
      CheckAngles(lines, {first, second,
                          tool == 1 ? AngleConversion::DecimalToDms : AngleConversion::DmsToDecimal,
                          separator});
      break;
    case 3: {
      const SheetScheme& scheme = kSheetSchemes[static_cast<std::size_t>(setting) % kSheetSchemes.size()];
      const int scale = kSheetScales[static_cast<std::size_t>(setting / 16) % kSheetScales.size()];
      CheckSheets(lines, {scheme.code, scale, first, second, separator});
      break;
    }
    case 4:
      CheckReorder(lines, text, setting % 4 == 0 ? ' ' : setting % 4 == 1 ? '\t' : static_cast<char>(setting));
      break;
    case 5: {
      ColumnArithmeticOptions options;
      options.column = first;
      options.operation = static_cast<ColumnOperation>(setting % 3);
      if (setting / 3 % 4 != 0) options.decimals = setting / 12 % (kMaxArithmeticDecimals + 1);
      options.resultColumn = setting & 0x80 ? second : 0;
      options.decimalSeparator = separator;
      CheckArithmetic(lines, options, text);
      break;
    }
    case 6:
      CheckRenumbering(lines, first, text, 1 + static_cast<std::uint32_t>(setting % 16 == 0 ? 999999999 : setting));
      break;
    default:
      CheckRenumberMap(lines, first, text);
  }
  return 0;
}
