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

bool DecimalToDmsLineInto(std::string_view line, std::string& out, const AngleNotationOptions& options) {
  // All three positions refer to the line as it was before the conversion.
  const ThreeFields columns = LookUpThree(line, options.degreesColumn);
  const int p1 = columns.start[0], p2 = columns.start[1], p3 = columns.start[2];

  std::optional<DmsAngle> angle;
  if (std::optional<long double> value = ParseNumber(ExtractField(line, options.decimalColumn).text, options.decimalSeparator))
    angle = SplitDecimalAngle(*value);

  std::string degrees(kFailedValue), minutes(kFailedValue), seconds(kFailedValue);
  if (angle) {
    degrees = FormatWholeAngle(angle->degrees);
    minutes = FormatWholeAngle(angle->minutes);
    seconds = FormatAngleReal(angle->seconds, options.decimalSeparator);
  }

  const std::string_view source(line);
  std::string& result = out;
  result.clear();
  result.reserve(line.size() + degrees.size() + minutes.size() + seconds.size() + 6);
  result += Range(source, 1, p1 - 1);
  result += ' ';
  result += degrees;
  result += ' ';
  // Between two columns the text less the blank just before the next column:
  // that blank comes back as the one after the inserted value.
  result += Range(source, p1, p2 - 2);
  result += ' ';
  result += minutes;
  result += ' ';
  result += Range(source, p2, p3 - 2);
  result += ' ';
  result += seconds;
  result += ' ';
  result += Range(source, p3, static_cast<int>(source.size()));
  return angle.has_value();
}

bool DmsToDecimalLineInto(std::string_view line, std::string& out, const AngleNotationOptions& options) {
  std::optional<long double> value;
  const ThreeFields columns = LookUpThree(line, options.degreesColumn);
  const std::optional<int> degrees = ParseWholeAngle(columns.text[0]);
  const std::optional<int> minutes = ParseWholeAngle(columns.text[1]);
  const std::optional<long double> seconds = ParseNumber(columns.text[2], options.decimalSeparator);
  if (degrees && minutes && seconds && std::isfinite(*seconds))
    value = JoinDmsAngle(*degrees, *minutes, *seconds);
  LineWithFieldBefore(line,
                      value ? FormatAngleReal(*value, options.decimalSeparator) : std::string(kFailedValue),
                      options.decimalColumn, out);
  return value.has_value();
}

bool ConvertAngleLineInto(std::string_view line, std::string& out, const AngleNotationOptions& options) {
  return options.direction == AngleConversion::DecimalToDms ? DecimalToDmsLineInto(line, out, options)
                                                            : DmsToDecimalLineInto(line, out, options);
}

}  // namespace wirko
