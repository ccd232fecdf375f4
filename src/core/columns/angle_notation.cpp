#include "core/columns/angle_notation.h"

#include <cmath>
#include <limits>

#include "core/text/fields.h"
#include "core/text/numbers.h"

namespace wirko {
namespace {

// The characters of `line` from 1-based position `from` to `to` inclusive,
// cut to what the line has (possibly nothing).
std::string_view Range(std::string_view line, int from, int to) {
  const int size = static_cast<int>(line.size());
  if (from < 1) from = 1;
  if (to > size) to = size;
  if (to < from) return {};
  return line.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1));
}

// Fields c, c + 1 and c + 2 of a line: their texts and first positions, or
// positions beyond the end of the line for those the line does not have.
struct ThreeFields {
  std::string_view text[3];
  int start[3];
};

ThreeFields LookUpThree(std::string_view line, int c) {
  ThreeFields fields;
  const FieldLookup first = ExtractField(line, c);
  fields.text[0] = first.text;
  fields.start[0] = first.positioned ? first.start : static_cast<int>(line.size()) + 2;
  if (!first.found()) {
    // Without column c there is no later column either.
    fields.start[1] = fields.start[2] = fields.start[0];
    return fields;
  }
  // The next two are looked up from column c on, not from the line's start;
  // positions beyond the end come out the same.
  const std::string_view tail = line.substr(static_cast<size_t>(first.start - 1));
  for (int i = 1; i < 3; ++i) {
    const FieldLookup next = ExtractField(tail, i + 1);
    fields.text[i] = next.text;
    fields.start[i] = first.start - 1 + next.start;
  }
  return fields;
}

}  // namespace

std::optional<DmsAngle> SplitDecimalAngle(long double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const long double whole = std::trunc(value);
  if (whole > std::numeric_limits<int>::max() || whole < std::numeric_limits<int>::min())
    return std::nullopt;
  DmsAngle angle;
  angle.degrees = static_cast<int>(whole);
  const long double minutes = (value - angle.degrees) * 60;
  angle.minutes = static_cast<int>(std::trunc(minutes));
  angle.seconds = (minutes - angle.minutes) * 60;
  return angle;
}

long double JoinDmsAngle(int degrees, int minutes, long double seconds) {
  return static_cast<long double>(degrees) + static_cast<long double>(minutes) / 60 +
         seconds / 3600;
}

std::string FormatWholeAngle(int value) { return std::to_string(value); }

std::string FormatAngleReal(long double value, char decimalSeparator) {
  return FormatFixed(value, 10, 8, decimalSeparator);
}

std::optional<int> ParseWholeAngle(std::string_view text) { return ParseInteger(text); }

namespace {

// The three values of decimal to SSMMSS, or "###" three times.
struct DmsTexts {
  std::string degrees{kFailedValue}, minutes{kFailedValue}, seconds{kFailedValue};
};

DmsTexts DmsTextsOf(std::string_view decimal, char separator, bool& converted) {
  std::optional<DmsAngle> angle;
  if (std::optional<long double> value = ParseNumber(decimal, separator)) angle = SplitDecimalAngle(*value);
  converted = angle.has_value();
  DmsTexts texts;
  if (angle) {
    texts.degrees = FormatWholeAngle(angle->degrees);
    texts.minutes = FormatWholeAngle(angle->minutes);
    texts.seconds = FormatAngleReal(angle->seconds, separator);
  }
  return texts;
}

// The decimal value of degrees, minutes and seconds, or none when one of
// them is not a number of its kind.
std::optional<std::string> DecimalTextOf(const ThreeFields& columns, char separator) {
  const std::optional<int> degrees = ParseWholeAngle(columns.text[0]);
  const std::optional<int> minutes = ParseWholeAngle(columns.text[1]);
  const std::optional<long double> seconds = ParseNumber(columns.text[2], separator);
  if (!degrees || !minutes || !seconds || !std::isfinite(*seconds)) return std::nullopt;
  return FormatAngleReal(JoinDmsAngle(*degrees, *minutes, *seconds), separator);
}

}  // namespace

bool DecimalToDmsLineInto(std::string_view line, std::string& out, const AngleNotationOptions& options) {
  bool converted = false;
  if (options.replaceSource) {
    const FieldLookup source = ExtractField(line, options.decimalColumn);
    if (!source.found()) {
      // Nothing to take the place of: inserted where column d would be.
      AngleNotationOptions inserted = options;
      inserted.replaceSource = false;
      inserted.degreesColumn = options.decimalColumn;
      return DecimalToDmsLineInto(line, out, inserted);
    }
    const DmsTexts texts = DmsTextsOf(source.text, options.decimalSeparator, converted);
    LineWithFieldReplaced(line, source, texts.degrees + ' ' + texts.minutes + ' ' + texts.seconds, out);
    return converted;
  }

  // All three positions refer to the line as it was before the conversion.
  const ThreeFields columns = LookUpThree(line, options.degreesColumn);
  const int p1 = columns.start[0], p2 = columns.start[1], p3 = columns.start[2];
  const DmsTexts texts =
      DmsTextsOf(ExtractField(line, options.decimalColumn).text, options.decimalSeparator, converted);

  const std::string_view source(line);
  std::string& result = out;
  result.clear();
  result.reserve(line.size() + texts.degrees.size() + texts.minutes.size() + texts.seconds.size() + 6);
  result += Range(source, 1, p1 - 1);
  result += ' ';
  result += texts.degrees;
  result += ' ';
  // Between two columns the text less the blank just before the next column:
  // that blank comes back as the one after the inserted value.
  result += Range(source, p1, p2 - 2);
  result += ' ';
  result += texts.minutes;
  result += ' ';
  result += Range(source, p2, p3 - 2);
  result += ' ';
  result += texts.seconds;
  result += ' ';
  result += Range(source, p3, static_cast<int>(source.size()));
  return converted;
}

bool DmsToDecimalLineInto(std::string_view line, std::string& out, const AngleNotationOptions& options) {
  const ThreeFields columns = LookUpThree(line, options.degreesColumn);
  const std::optional<std::string> value = DecimalTextOf(columns, options.decimalSeparator);
  const std::string_view text = value ? std::string_view(*value) : kFailedValue;
  const bool allThree = !columns.text[2].empty();  // (a third column means the first two)
  if (options.replaceSource && allThree) {
    // Columns c to c + 2 with the blanks between them.
    const auto from = static_cast<std::size_t>(columns.start[0] - 1);
    const auto to = static_cast<std::size_t>(columns.start[2] - 1) + columns.text[2].size();
    out.assign(line.substr(0, from));
    out.append(text);
    out.append(line.substr(to));
    return value.has_value();
  }
  // Without all of the source columns a result in their place is inserted
  // before the first of them.
  LineWithFieldBefore(line, text, options.replaceSource ? options.degreesColumn : options.decimalColumn, out);
  return value.has_value();
}

bool ConvertAngleLineInto(std::string_view line, std::string& out, const AngleNotationOptions& options) {
  return options.direction == AngleConversion::DecimalToDms ? DecimalToDmsLineInto(line, out, options)
                                                            : DmsToDecimalLineInto(line, out, options);
}

}  // namespace wirko
