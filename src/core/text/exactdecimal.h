#pragma once
// Exact decimal numbers for column arithmetic: the value a document writes,
// digit for digit, with no binary rounding (5553209.488 + 0.001 is
// 5553209.489). A negation is a change of `negative`. Every operation is
// linear in the digits, but for a product of two factors of more than nine
// digits each, which costs the product of their lengths.
#include <optional>
#include <string>
#include <string_view>

namespace wirko {

// (-1)^negative × digits × 10^-decimals. `digits` holds at least one digit
// and at least `decimals` of them; it may start with zeros.
struct ExactDecimal {
  bool negative = false;
  std::string digits = "0";
  int decimals = 0;

  bool IsZero() const { return digits.find_first_not_of('0') == std::string::npos; }
};

// The largest exponent (either sign) an exactly read number may carry: its
// fixed notation is at most this many digits longer than the number itself.
inline constexpr int kMaxExactExponent = 1000;

// Reads a number as the column tools accept one: an optional sign, digits
// with at most one decimal separator (at least one digit), an optional
// exponent (e or E, an optional sign, digits). An exponent moves the
// separator, so the value is exact ("1.5E3" is 1500, "25e-4" is 0.0025);
// one beyond ±kMaxExactExponent is refused like any text that is no number.
std::optional<ExactDecimal> ParseExactDecimal(std::string_view text, char separator);

// a + b with the more of their decimals.
ExactDecimal Sum(const ExactDecimal& a, const ExactDecimal& b);
// a × b with the sum of their decimals.
ExactDecimal Product(const ExactDecimal& a, const ExactDecimal& b);

// To `decimals` decimals: rounded half away from zero when it has more,
// zeros appended when it has fewer.
void RoundToDecimals(ExactDecimal& number, int decimals);

// Fixed notation: no leading zeros but the one before the separator of a
// number below 1, exactly `decimals` decimals (no separator without any), a
// minus sign only when the value is not zero, never an exponent.
void AppendExactDecimal(std::string& out, const ExactDecimal& number, char separator);

}  // namespace wirko
