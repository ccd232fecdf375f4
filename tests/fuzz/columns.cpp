// The column tools, any document: rounding, angle notation and map sheet
// designations insert their results as new columns and keep every column
// of the line in its order; the whole-document pass, a line changed in
// place and a line written into a new string agree; a rounded value lies
// within half a unit of its last decimal, and degrees, minutes and seconds
// read back give the decimal angle.
//
// Input: the tool (a byte), its columns and settings, then the document.
#include <cmath>

#include "core/columns/angle_notation.h"
#include "core/columns/map_sheets.h"
#include "core/columns/rounding.h"
#include "core/text/fields.h"
#include "core/text/numbers.h"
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

// A line changed in place and written into a new string, which must agree
// with each other and with the whole-document pass's line; the changed line
// goes to `changed`, the tool's answer is returned.
template <typename InPlace, typename Into>
bool ChangedAlike(const std::string& line, const std::string& whole, InPlace inPlace, Into into,
                  std::string& changed) {
  changed = line;
  const bool answer = inPlace(changed);
  std::string written = "stale";
  FUZZ_CHECK_EQ(into(line, written), answer);
  FUZZ_CHECK_EQ(written, changed);
  FUZZ_CHECK_EQ(whole, changed);
  return answer;
}

bool IsFieldText(std::string_view text) {
  return !text.empty() && text.find_first_of(" \t\r\n") == std::string_view::npos;
}

void CheckRounding(const Lines& lines, const RoundOptions& options) {
  Lines whole = lines;
  RoundColumn(whole, options);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!ToolMadeLine(lines, i)) {
      FUZZ_CHECK_EQ(whole[i], lines[i]);
      continue;
    }
    std::string inPlace;
    const bool rounded = ChangedAlike(
        lines[i], whole[i], [&](std::string& l) { return RoundLine(l, options); },
        [&](std::string_view l, std::string& out) { return RoundLineInto(l, out, options); }, inPlace);
    const std::string_view source = ExtractField(lines[i], options.sourceColumn).text;
    const auto value = ParseNumber(source, options.decimalSeparator);
    FUZZ_CHECK_EQ(rounded, value.has_value());
    const auto text = RoundedText(source, options.decimals, options.decimalSeparator);
    FUZZ_CHECK_EQ(text.has_value(), rounded);
    std::string expected;
    LineWithFieldBefore(lines[i], text ? *text : std::string(kFailedValue), options.resultColumn, expected);
    FUZZ_CHECK_EQ(inPlace, expected);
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
  Lines whole = lines;
  ConvertAngles(whole, options);
  const std::size_t c = static_cast<std::size_t>(options.degreesColumn);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!ToolMadeLine(lines, i)) {
      FUZZ_CHECK_EQ(whole[i], lines[i]);
      continue;
    }
    const std::string& line = lines[i];
    std::string inPlace;
    std::vector<std::string_view> expected = FieldsOf(line);
    if (options.direction == AngleConversion::DecimalToDms) {
      const bool converted = ChangedAlike(
          line, whole[i], [&](std::string& l) { return DecimalToDmsLine(l, options); },
          [&](std::string_view l, std::string& out) { return DecimalToDmsLineInto(l, out, options); }, inPlace);
      // Degrees before column c, minutes before c + 1 and seconds before
      // c + 2 of the line as it was.
      const std::vector<std::string_view> result = FieldsOf(inPlace);
      FUZZ_CHECK(result.size() == expected.size() + 3);
      const std::size_t original = expected.size();
      const std::size_t d = std::min(original, c - 1);
      const std::size_t m = std::min(original, c) + 1;
      const std::size_t s = std::min(original, c + 1) + 2;
      expected.insert(expected.begin() + static_cast<long>(d), result[d]);
      expected.insert(expected.begin() + static_cast<long>(m), result[m]);
      expected.insert(expected.begin() + static_cast<long>(s), result[s]);
      FUZZ_CHECK_EQ(result, expected);
      const auto value = ParseNumber(ExtractField(line, options.decimalColumn).text, options.decimalSeparator);
      if (!converted) {
        FUZZ_CHECK(result[d] == kFailedValue && result[m] == kFailedValue && result[s] == kFailedValue);
        FUZZ_CHECK(!value || !SplitDecimalAngle(*value));
        continue;
      }
      FUZZ_CHECK(value.has_value());
      const auto degrees = ParseWholeAngle(result[d]);
      const auto minutes = ParseWholeAngle(result[m]);
      const auto seconds = ParseNumber(result[s], options.decimalSeparator);
      FUZZ_CHECK(degrees && minutes && seconds);
      FUZZ_CHECK(std::abs(*minutes) < 60 && std::fabs(*seconds) <= 60);
      // The seconds are written to 10 significant digits, at most 8 decimals.
      const long double back = JoinDmsAngle(*degrees, *minutes, *seconds);
      FUZZ_CHECK(std::fabs(back - *value) <= 2e-12L + std::fabs(*value) * 1e-17L);
    } else {
      const bool converted = ChangedAlike(
          line, whole[i], [&](std::string& l) { return DmsToDecimalLine(l, options); },
          [&](std::string_view l, std::string& out) { return DmsToDecimalLineInto(l, out, options); }, inPlace);
      const std::vector<std::string_view> result = FieldsOf(inPlace);
      FUZZ_CHECK(result.size() == expected.size() + 1);
      const std::size_t at = InsertBefore(expected, static_cast<std::size_t>(options.decimalColumn), result[
          std::min(FieldsOf(line).size(), static_cast<std::size_t>(options.decimalColumn) - 1)]);
      FUZZ_CHECK_EQ(result, expected);
      FUZZ_CHECK_EQ(result[at] != kFailedValue, converted);
    }
  }
}

void CheckSheets(const Lines& lines, const SheetOptions& options) {
  Lines whole = lines;
  InsertSheetDesignations(whole, options);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!ToolMadeLine(lines, i)) {
      FUZZ_CHECK_EQ(whole[i], lines[i]);
      continue;
    }
    const std::string& line = lines[i];
    std::string inPlace;
    const bool inserted = ChangedAlike(
        line, whole[i], [&](std::string& l) { return InsertSheetDesignation(l, options); },
        [&](std::string_view l, std::string& out) { return InsertSheetDesignationInto(l, out, options); }, inPlace);
    if (!inserted) {
      FUZZ_CHECK_EQ(inPlace, line);
      continue;
    }
    std::vector<std::string_view> expected = FieldsOf(line);
    const std::vector<std::string_view> result = FieldsOf(inPlace);
    FUZZ_CHECK(result.size() == expected.size() + 1);
    const std::size_t at = std::min(expected.size(), static_cast<std::size_t>(options.resultColumn) - 1);
    const std::string_view designation = result[at];
    InsertBefore(expected, static_cast<std::size_t>(options.resultColumn), designation);
    FUZZ_CHECK_EQ(result, expected);
    FUZZ_CHECK(IsFieldText(designation));
    FUZZ_CHECK(designation == kOutsideAreaField ||
               designation.find_first_not_of("0123456789.") == std::string_view::npos);
  }
}

}  // namespace
}  // namespace wirko::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wirko;
  using namespace wirko::fuzz;
  Input input(data, size);
  const int tool = input.Byte() % 4;
  const int first = input.Int(1, 8);
  const int second = input.Int(1, 8);
  const int setting = input.Byte();
  const char separator = input.Bool() ? ',' : '.';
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
    default: {
      const SheetScheme& scheme = kSheetSchemes[static_cast<std::size_t>(setting) % kSheetSchemes.size()];
      const int scale = kSheetScales[static_cast<std::size_t>(setting / 16) % kSheetScales.size()];
      CheckSheets(lines, {scheme.code, scale, first, second, separator});
    }
  }
  return 0;
}
