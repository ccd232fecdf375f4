#pragma once
// Angle notation: decimal values <-> whole degrees, whole minutes and seconds
// (SSMMSS) in three consecutive columns. A plain base-60 split or sum, so it
// serves any unit divided into 60 minutes of 60 seconds.
#include <optional>
#include <string>

#include <string_view>

namespace wirko {

enum class AngleConversion { DecimalToDms, DmsToDecimal };

struct DmsAngle {
  int degrees = 0;
  int minutes = 0;
  long double seconds = 0;
};

// Truncates towards zero at each step; for a negative value every part is
// negative or zero. Seconds are not carried into minutes. Empty when the
// degrees do not fit a 32-bit integer (or the value is not finite).
std::optional<DmsAngle> SplitDecimalAngle(long double value);
// degrees + minutes / 60 + seconds / 3600, signs not combined.
long double JoinDmsAngle(int degrees, int minutes, long double seconds);

// Text of the values as they are written into a document.
std::string FormatWholeAngle(int value);  // 12, -30
// 8 decimals, 10 significant digits.
std::string FormatAngleReal(long double value, char decimalSeparator);

// A whole number as degrees or minutes are written: optional sign and digits
// only, within 32 bits ("123.0" is not one).
std::optional<int> ParseWholeAngle(std::string_view text);

// One run of the angle notation converter.
struct AngleNotationOptions {
  int degreesColumn = 2;   // c: degrees; minutes in c + 1, seconds in c + 2
  int decimalColumn = 10;  // d: the decimal value
  AngleConversion direction = AngleConversion::DecimalToDms;
  char decimalSeparator = '.';
};

// One line in the options' direction (a line-local tool,
// core/text/linetool.h). Returns whether it converted.
bool ConvertAngleLineInto(std::string_view line, std::string& out, const AngleNotationOptions& options);

// The two directions. Decimal to SSMMSS reads column d and inserts degrees,
// minutes and seconds in front of the line's former columns c, c + 1 and
// c + 2; "###" in each place when column d is missing or not a number.
bool DecimalToDmsLineInto(std::string_view line, std::string& out, const AngleNotationOptions& options);
// SSMMSS to decimal reads columns c, c + 1, c + 2 and inserts the decimal
// value before column d; "###" when any of them is missing or not a number
// of its kind.
bool DmsToDecimalLineInto(std::string_view line, std::string& out, const AngleNotationOptions& options);

}  // namespace wirko
