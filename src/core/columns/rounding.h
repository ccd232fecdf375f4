#pragma once
// Rounding a column: the rounded value of column s is inserted as a new
// column before column r; the source column stays as it was.
#include <optional>
#include <string>
#include <string_view>

#include "core/text/document.h"

namespace wirko {

struct RoundOptions {
  int sourceColumn = 1;  // s
  int resultColumn = 2;  // r
  int decimals = 4;      // d, 0 to 10
  char decimalSeparator = '.';
};

// The text of a source value rounded to exactly d decimals, half away from
// zero, in fixed notation (a source written with a period and no exponent
// gets the same from the precision of its writing, k + d - 1 significant
// digits, k being the position of its period). Empty when the source is not a
// number.
std::optional<std::string> RoundedText(std::string_view source, int decimals, char decimalSeparator);

// One line; "###" in place of the value when column s is missing or not a
// number. Returns whether the value could be read.
bool RoundLine(std::string& line, const RoundOptions& options);
// The same, the changed line written into `out`.
bool RoundLineInto(std::string_view line, std::string& out, const RoundOptions& options);

// Every line of the document, first to last.
void RoundColumn(Lines& lines, const RoundOptions& options);

}  // namespace wirko
