#pragma once
// Exact decimal numbers for column arithmetic: the value a document writes,
// digit for digit, with no binary rounding (5553209.488 + 0.001 is
// 5553209.489). A negation is a change of `negative`. Every operation is
// linear in the digits, but for a product of two factors of more than nine
// digits each, which costs the product of their lengths.
#include <cstddef>
#include <cstdint>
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

// The common case of the above in a machine word: a field of at most
// kMaxSmallDigits digits (leading zeros included), without an exponent, and
// results up to 2^64 - 1 units. Each operation below gives exactly what the
// general one gives, or says that its result would not fit, and the caller
// takes the general way.
struct SmallDecimal {
  std::uint64_t magnitude = 0;  // the value × 10^decimals
  int decimals = 0;             // at most kMaxSmallDigits
  bool negative = false;
};

inline constexpr int kMaxSmallDigits = 19;
// The longest text WriteSmallDecimal writes, with `extraZeros` zeros
// appended to the decimals: a sign, 20 digits of the integer part, the
// separator and the decimals.
constexpr std::size_t SmallDecimalTextSize(int extraZeros) {
  return 1 + 20 + 1 + kMaxSmallDigits + static_cast<std::size_t>(extraZeros);
}

// The number `text` reads as, when it fits; false for any text that does not,
// whether or not ParseExactDecimal takes it.
bool ParseSmallDecimal(std::string_view text, char separator, SmallDecimal& number);
// The general number's value as a small one, when it fits.
bool ToSmallDecimal(const ExactDecimal& number, SmallDecimal& small);

// a + b and a × b as Sum and Product make them; false when it would not fit.
bool SmallSum(const SmallDecimal& a, const SmallDecimal& b, SmallDecimal& sum);
bool SmallProduct(const SmallDecimal& a, const SmallDecimal& b, SmallDecimal& product);

// To `decimals` decimals as RoundToDecimals, for fewer decimals than the
// number has (more are zeros that WriteSmallDecimal writes).
void RoundSmallDecimal(SmallDecimal& number, int decimals);

// AppendExactDecimal's text of the number with `extraZeros` zeros after its
// decimals, written at `at`; returns the end of it. The room must hold
// SmallDecimalTextSize(extraZeros) bytes.
char* WriteSmallDecimal(char* at, const SmallDecimal& number, char separator, int extraZeros);

}  // namespace wirko
