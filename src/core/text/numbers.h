#pragma once
// Numbers in documents: reading and fixed-notation formatting. The decimal
// separator always comes from the caller: the editor keeps the program's one,
// the batch program takes it from --decimal-separator.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wirko {

// Accepts exactly: optional sign, digits with at most one decimal separator
// (at least one digit), optional exponent (e or E, optional sign, digits).
// Nothing else: no blanks, "nan", "inf", hexadecimal or grouping.
std::optional<long double> ParseNumber(std::string_view text, char separator);

// A whole number: optional sign and digits only, within 32 bits. Nothing
// else: no blanks, no decimal separator ("123.0" is not one), no exponent.
std::optional<int32_t> ParseInteger(std::string_view text);

// Fixed notation: one rounding, half away from zero on the value's exact
// decimal expansion, to at most `precision` significant digits and at most
// `decimals` decimals; then written with exactly `decimals` decimals. A value
// that rounds to zero has no minus sign. When the integer part needs more than
// `precision` digits the value is written in scientific notation.
std::string FormatFixed(long double value, int precision, int decimals, char separator);

// Rounded to `decimals` decimals only (no significant-digit limit).
std::string FormatDecimals(long double value, int decimals, char separator);

}  // namespace wirko
