#pragma once
// Column arithmetic: a constant added to the numbers of a column, the column
// multiplied by one, or its sign changed, in exact decimal arithmetic. The
// result replaces the field (the rest of the line stays byte for byte) or is
// inserted before a result column as the column tools insert.
#include <optional>
#include <string>
#include <string_view>

#include "core/text/exactdecimal.h"
#include "core/text/textsink.h"

namespace wirko {

// The most decimals a result may be rounded to.
inline constexpr int kMaxArithmeticDecimals = 20;

enum class ColumnOperation { Add, Multiply, Negate };

struct ColumnArithmeticOptions {
  int column = 1;  // N
  ColumnOperation operation = ColumnOperation::Add;
  ExactDecimal operand;  // V of Add and Multiply
  // D: the result rounded half away from zero to D decimals (or padded with
  // zeros). None: an addition keeps the more of the field's and V's
  // decimals, a negation and a product the field's own (a product rounded
  // half away from zero).
  std::optional<int> decimals;
  int resultColumn = 0;  // R, inserted before; 0: in place of field N
  char decimalSeparator = '.';
};

// One line. A field N that is no number gives "###" in the result's place. A
// line with fields but fewer than N gets "###" before column R or, in place,
// before field N as the column tools insert, that is appended; a line without
// fields stays as it is. Returns whether a result was computed.
bool ColumnArithmeticLineInto(std::string_view line, std::string& out,
                              const ColumnArithmeticOptions& options);

// The same line appended to `out` in pieces, for a frame that writes it
// on (wirko-cli): the line is never gathered first.
bool ColumnArithmeticLinePieces(std::string_view line, TextSink& out,
                                const ColumnArithmeticOptions& options);

}  // namespace wirko
