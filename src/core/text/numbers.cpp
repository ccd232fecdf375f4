#include "core/text/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/text/decimalconversion.h"

namespace wirko {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The exact decimal expansion of |value| (finite): integer digits, fraction
// digits. A long double's expansion is finite; 64 mantissa bits below the
// leading one plus the binary exponent bound the fraction's length.
void ExactDigits(long double magnitude, std::string& integer, std::string& fraction) {
  int fractionDigits = 0;
  if (magnitude != 0) {
    int exponent = std::ilogb(magnitude);
    fractionDigits = std::max(0, 64 - exponent);
  }
  std::string text;
  int size = std::snprintf(nullptr, 0, "%.*Lf", fractionDigits, magnitude);
  text.resize(static_cast<size_t>(size) + 1);
  std::snprintf(text.data(), text.size(), "%.*Lf", fractionDigits, magnitude);
  text.resize(static_cast<size_t>(size));
  size_t dot = text.find('.');
  integer = text.substr(0, dot);
  fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
}

// Rounds the decimal number integer.fraction half away from zero to `keep`
// fraction digits (keep >= 0). Returns the rounded integer and fraction parts.
void RoundDigits(std::string& integer, std::string& fraction, int keep) {
  bool up = static_cast<int>(fraction.size()) > keep && fraction[keep] >= '5';
  fraction.resize(static_cast<size_t>(keep), '0');
  if (!up) return;
  for (int i = keep - 1; i >= 0; --i) {
    if (fraction[i] != '9') {
      ++fraction[i];
      return;
    }
    fraction[i] = '0';
  }
  for (int i = static_cast<int>(integer.size()) - 1; i >= 0; --i) {
    if (integer[i] != '9') {
      ++integer[i];
      return;
    }
    integer[i] = '0';
  }
  integer.insert(integer.begin(), '1');
}

bool AllZero(const std::string& digits) {
  return digits.find_first_not_of('0') == std::string::npos;
}

std::string NonFinite(long double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

// Scientific notation with `precision` significant digits: d.dddE+XX.
std::string Scientific(long double value, int precision, char separator) {
  std::string integer, fraction;
  ExactDigits(std::fabs(value), integer, fraction);
  std::string digits = integer + fraction;
  int exponent = static_cast<int>(integer.size()) - 1;
  size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return "0";
  exponent -= static_cast<int>(first);
  digits.erase(0, first);
  std::string lead = digits.substr(0, 1), rest = digits.substr(1);
  RoundDigits(lead, rest, std::max(0, precision - 1));
  if (lead.size() > 1) {  // 9.99 -> 10.0: renormalise
    rest.insert(rest.begin(), lead[1]);
    rest.pop_back();
    lead.resize(1);
    ++exponent;
  }
  while (!rest.empty() && rest.back() == '0') rest.pop_back();
  std::string out = value < 0 ? "-" : "";
  out += lead;
  if (!rest.empty()) {
    out += separator;
    out += rest;
  }
  char exp[16];
  std::snprintf(exp, sizeof exp, "E%+03d", exponent);
  return out + exp;
}

std::string Assemble(bool negative, std::string& integer, std::string& fraction, int decimals,
                     char separator) {
  fraction.resize(static_cast<size_t>(decimals), '0');
  std::string out;
  if (negative && !(AllZero(integer) && AllZero(fraction))) out += '-';
  out += integer;
  if (decimals > 0) {
    out += separator;
    out += fraction;
  }
  return out;
}

// Most values are decided without the exact expansion: scaled by 10^keep, a
// value whose fraction is not within the product's error of one half rounds
// the same way as its exact expansion would. Writes the text straight into
// `out`; false when the value needs the exact path.
bool FastFormat(long double magnitude, bool negative, int precision, int decimals,
                char separator, std::string& out) {
  static const long double kPow10[] = {1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L, 1e8L,
                                       1e9L, 1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L};
  if (!(magnitude >= 1 && magnitude < 1e18L)) return false;
  int integerDigits = 1;
  for (unsigned long long whole = static_cast<unsigned long long>(magnitude); whole >= 10; whole /= 10)
    ++integerDigits;
  if (precision > 0 && integerDigits > precision) return false;
  const int keep = precision > 0 ? std::min(decimals, precision - integerDigits) : decimals;
  if (keep > 16) return false;
  const long double scaled = magnitude * kPow10[keep];  // 10^keep is exact
  if (!(scaled < 9e18L)) return false;
  const long double whole = std::floor(scaled);
  const long double rest = scaled - whole;
  if (std::fabs(rest - 0.5L) <= scaled * 1e-18L) return false;
  unsigned long long rounded = static_cast<unsigned long long>(whole) + (rest > 0.5L ? 1 : 0);

  char buffer[64];
  char* end = buffer + sizeof buffer;
  char* p = end;
  for (int k = keep; k < decimals; ++k) *--p = '0';
  for (int k = 0; k < keep; ++k, rounded /= 10) *--p = static_cast<char>('0' + rounded % 10);
  if (decimals > 0) *--p = separator;
  do {
    *--p = static_cast<char>('0' + rounded % 10);
    rounded /= 10;
  } while (rounded != 0);
  if (negative) *--p = '-';  // a magnitude of 1 or more never rounds to zero
  out.assign(p, end);
  return true;
}

std::string Format(long double value, int precision, int decimals, char separator) {
  if (!std::isfinite(value)) return NonFinite(value);
  decimals = std::max(0, decimals);
  const long double magnitude = std::fabs(value);
  const bool negative = value < 0;
  std::string integer, fraction;

  std::string out;
  if (decimals < 40 && FastFormat(magnitude, negative, precision, decimals, separator, out))
    return out;

  ExactDigits(magnitude, integer, fraction);
  int keep = decimals;
  if (precision > 0) {
    const bool hasInteger = !AllZero(integer);
    int significantBefore = hasInteger ? static_cast<int>(integer.size()) : 0;
    if (significantBefore > precision) return Scientific(value, precision, separator);
    int leadingZeros = 0;
    if (!hasInteger) {
      size_t firstNonZero = fraction.find_first_not_of('0');
      leadingZeros = firstNonZero == std::string::npos ? static_cast<int>(fraction.size())
                                                        : static_cast<int>(firstNonZero);
    }
    keep = std::min(decimals, precision - significantBefore + leadingZeros);
  }
  RoundDigits(integer, fraction, keep);
  return Assemble(negative, integer, fraction, decimals, separator);
}

}  // namespace

std::optional<long double> ParseNumber(std::string_view text, char separator) {
  // Validate the exact shape while collecting the digits. Counts are 64-bit and
  // the exponent saturates far beyond any text's length, so no length of
  // digits or exponent can wrap a count and change the value.
  constexpr long long kExponentCap = 1LL << 52;
  size_t i = 0, n = text.size();
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t digitsStart = i;
  unsigned long long mantissa = 0;
  long long significant = 0;       // digits from the first non-zero one on
  long long droppedBeforeDot = 0;  // integer digits that did not fit into the mantissa
  long long fractionDigits = 0;    // every digit after the separator
  long long fractionTaken = 0;     // fraction digits gathered into the mantissa (or leading zeros)
  bool exactMantissa = true;
  bool anyDigit = false;
  auto take = [&](char c, bool fraction) {
    anyDigit = true;
    if (fraction) ++fractionDigits;
    if (significant == 0 && c == '0') {
      if (fraction) ++fractionTaken;
      return;
    }
    if (significant < 19) {
      mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
      if (fraction) ++fractionTaken;
    } else {
      if (c != '0') exactMantissa = false;
      if (!fraction) ++droppedBeforeDot;
    }
    ++significant;
  };
  while (i < n && IsDigit(text[i])) take(text[i++], false);
  if (i < n && text[i] == separator) {
    ++i;
    while (i < n && IsDigit(text[i])) take(text[i++], true);
  }
  if (!anyDigit) return std::nullopt;
  const size_t mantissaEnd = i;
  long long exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    const size_t expStart = i;
    while (i < n && IsDigit(text[i])) {
      exponent = std::min(kExponentCap, exponent * 10 + (text[i] - '0'));
      ++i;
    }
    if (i == expStart) return std::nullopt;
    if (negativeExponent) exponent = -exponent;
  }
  if (i != n) return std::nullopt;
  if (significant == 0) return negative ? -0.0L : 0.0L;  // zero, whatever its exponent

  // Fast path: an exact 64-bit mantissa times an exact power of ten is rounded
  // once, which is what a correctly rounding conversion gives.
  static const long double kPow10[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                       1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                       1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L,
                                       1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
  const long long scale = exponent + droppedBeforeDot - fractionTaken;
  if (exactMantissa && scale >= -27 && scale <= 27) {
    long double value = static_cast<long double>(mantissa);
    value = scale >= 0 ? value * kPow10[scale] : value / kPow10[-scale];
    return negative ? -value : value;
  }

  // Slow path: the significant digits as one integer with a plain exponent,
  // converted by the library's correctly rounding conversion.
  std::string normal;
  normal.reserve(n + 24);
  if (negative) normal.push_back('-');
  for (size_t k = digitsStart; k < mantissaEnd; ++k) {
    if (text[k] == separator) continue;
    if (normal.size() == (negative ? 1u : 0u) && text[k] == '0') continue;
    normal.push_back(text[k]);
  }
  // value = digits * 10^(exponent - fractionDigits); its leading digit has
  // the decimal exponent below.
  const long long power = exponent - fractionDigits;
  const long long leading = power + significant - 1;
  if (leading > 5000 || leading < -5000) return std::nullopt;  // far beyond the type's range
  normal += 'e';
  normal += std::to_string(power);
  long double value = 0;
  if (!ConvertDecimal(normal, value) || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string FormatFixed(long double value, int precision, int decimals, char separator) {
  return Format(value, precision, decimals, separator);
}

std::string FormatDecimals(long double value, int decimals, char separator) {
  return Format(value, 0, decimals, separator);
}

std::optional<int32_t> ParseInteger(std::string_view text) {
  size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  if (pos == text.size()) return std::nullopt;
  int64_t value = 0;
  for (; pos < text.size(); ++pos) {
    if (!IsDigit(text[pos])) return std::nullopt;
    value = value * 10 + (text[pos] - '0');
    if (value > int64_t{INT32_MAX} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace wirko
