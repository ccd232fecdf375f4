#pragma once
// Rounding a column: the rounded value of column s is inserted as a new
// column before column r, the source column staying as it was, or takes the
// source column's place.
#include <optional>
#include <string>
#include <string_view>


namespace wirko {

struct RoundOptions {
  int sourceColumn = 1;  // s
  int resultColumn = 2;  // r
  int decimals = 4;      // d, 0 to 10
  char decimalSeparator = '.';
  // The result in place of column s instead (r is not used): the field's
  // text replaced by the value or "###", every other byte of the line kept.
  // A line without column s gets the marker as the insertion before column
  // s writes it, appended.
  bool replaceSource = false;
};

// The text of a source value rounded to exactly d decimals, half away from
// zero, in fixed notation (a source written with a period and no exponent
// gets the same from the precision of its writing, k + d - 1 significant
// digits, k being the position of its period). Empty when the source is not a
// number.
std::optional<std::string> RoundedText(std::string_view source, int decimals, char decimalSeparator);

// One line (a line-local tool, core/text/linetool.h): the rounded value
// inserted before column r (or in column s's place), or "###" when column s
// is missing or not a number. Returns whether the value could be read.
bool RoundLineInto(std::string_view line, std::string& out, const RoundOptions& options);

}  // namespace wirko
