#pragma once
// Angle notation: decimal values <-> whole degrees, whole minutes and seconds
// (SSMMSS) in three consecutive columns. A plain base-60 split or sum, so it
// serves any unit divided into 60 minutes of 60 seconds.
#include <optional>
#include <string>

#include "core/text/document.h"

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
std::string FormatWholeAngle(int value);          // 12, -30
std::string FormatAngleReal(long double value);   // 8 decimals, 10 significant digits

// A whole number as degrees or minutes are written: optional sign and digits
// only, within 32 bits ("123.0" is not one).
std::optional<int> ParseWholeAngle(std::string_view text);

// The angle notation converter: the columns of the current job.
class TJednostki {
 public:
  int degreesColumn = 2;   // c: degrees; minutes in c + 1, seconds in c + 2
  int decimalColumn = 10;  // d: the decimal value
  int MinutesColumn() const { return degreesColumn + 1; }
  int SecondsColumn() const { return degreesColumn + 2; }

  // One line. Reads column d and inserts degrees, minutes and seconds in
  // front of the line's former columns c, c + 1 and c + 2; "###" in each place
  // when column d is missing or not a number. Returns whether it converted.
  bool DecimalToDms(std::string& line) const;
  // One line. Reads columns c, c + 1, c + 2 and inserts the decimal value
  // before column d; "###" when any of them is missing or not a number of its
  // kind. Returns whether it converted.
  bool DmsToDecimal(std::string& line) const;

  // Every line of the document, first to last.
  void Convert(Lines& lines, AngleConversion direction) const;
};

}  // namespace wirko
