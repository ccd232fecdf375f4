// Numbers, any text: reading accepts exactly the shape of a document's number
// and gives the correctly rounded value (the C library's), whole numbers
// within 32 bits are read exactly, and fixed notation is the exact decimal
// expansion rounded once, half away from zero. Exact decimals read the same
// shape, their exponent within its bound, digit for digit; their sums,
// products and roundings are those of school arithmetic (decimalmodel.h).
//
// Input: the separator (a byte: '.' or ','), the precision and decimals of
// the formatting, then the text: a number, or two separated by a space.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "core/text/exactdecimal.h"
#include "core/text/numbers.h"
#include "decimalmodel.h"
#include "fuzz.h"

namespace wirko::fuzz {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Optional sign, digits with at most one separator (at least one digit),
// optional exponent.
bool HasNumberShape(std::string_view text, char separator) {
  std::size_t i = 0, digits = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == separator) {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == start) return false;
  }
  return i == text.size();
}

bool SameValue(long double a, long double b) {
  return a == b && std::signbit(a) == std::signbit(b);
}

// The exact decimal expansion of a finite value's magnitude: a long double
// has at most 64 - exponent fraction digits.
void ExactExpansion(long double magnitude, std::string& integer, std::string& fraction) {
  const int digits = magnitude == 0 ? 0 : std::max(0, 64 - std::ilogb(magnitude));
  std::string text(static_cast<std::size_t>(digits) + 5000, '\0');
  const int length = std::snprintf(text.data(), text.size(), "%.*Lf", digits, magnitude);
  text.resize(static_cast<std::size_t>(length));
  const std::size_t dot = text.find('.');
  integer = text.substr(0, dot);
  fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
}

// Fixed notation by its definition, or none where scientific notation is
// written instead.
std::optional<std::string> FixedByDefinition(long double value, int precision, int decimals,
                                             char separator) {
  std::string integer, fraction;
  ExactExpansion(std::fabs(value), integer, fraction);
  const std::size_t firstSignificant = integer.find_first_not_of('0');
  const int integerDigits =
      firstSignificant == std::string::npos ? 0 : static_cast<int>(integer.size() - firstSignificant);
  int keep = decimals;
  if (precision > 0) {
    if (integerDigits > precision) return std::nullopt;
    int zeros = 0;
    if (integerDigits == 0) {
      const std::size_t nonZero = fraction.find_first_not_of('0');
      zeros = static_cast<int>(nonZero == std::string::npos ? fraction.size() : nonZero);
    }
    keep = std::min(decimals, precision - integerDigits + zeros);
  }
  // Half away from zero at `keep` decimals, then padded to `decimals`.
  const bool up = static_cast<int>(fraction.size()) > keep && fraction[static_cast<std::size_t>(keep)] >= '5';
  std::string digits = integer + fraction.substr(0, std::min<std::size_t>(fraction.size(), keep));
  digits.append(static_cast<std::size_t>(keep) - std::min<std::size_t>(fraction.size(), keep), '0');
  if (up) {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) digits.insert(digits.begin(), '1');
    else ++digits[i - 1];
  }
  digits.append(static_cast<std::size_t>(decimals - keep), '0');
  std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
  const std::string decimalsText = digits.substr(digits.size() - static_cast<std::size_t>(decimals));
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  std::string out = value < 0 && !zero ? "-" : "";
  out += whole;
  if (decimals > 0) out += separator + decimalsText;
  return out;
}

void CheckFormatting(long double value, int precision, int decimals, char separator) {
  const std::string fixed = FormatFixed(value, precision, decimals, separator);
  if (!std::isfinite(value)) return;
  if (const auto expected = FixedByDefinition(value, precision, decimals, separator)) {
    FUZZ_CHECK_EQ(fixed, *expected);
  } else {
    FUZZ_CHECK(fixed.find('E') != std::string::npos);
  }
  if (const auto expected = FixedByDefinition(value, 0, decimals, separator))
    FUZZ_CHECK_EQ(FormatDecimals(value, decimals, separator), *expected);
}


// An exact decimal as the model holds it.
ModelDecimal AsModel(const ExactDecimal& x) {
  FUZZ_CHECK(!x.digits.empty() && x.decimals >= 0 && x.digits.size() >= static_cast<std::size_t>(x.decimals));
  FUZZ_CHECK(x.digits.find_first_not_of("0123456789") == std::string::npos);
  ModelDecimal m{x.negative, x.digits, x.decimals};
  DropLeadingZeros(m.digits);
  return m;
}

void CheckSameDecimal(const ExactDecimal& actual, const ModelDecimal& expected, const char* what) {
  const ModelDecimal got = AsModel(actual);
  FUZZ_CHECK_SAYING(got.digits == expected.digits && got.decimals == expected.decimals &&
                        (got.digits.empty() || got.negative == expected.negative),
                    std::string(what) + ": " + ModelText(got, '.') + ", expected " + ModelText(expected, '.'));
}

// Exact decimals: the text read, and with two numbers their sum and
// product, each rounded and written.
void CheckExact(std::string_view text, char separator, int decimals) {
  const std::size_t space = text.find(' ');
  const std::string_view left = text.substr(0, space);
  const auto x = ParseExactDecimal(left, separator);
  const auto mx = ReadModelDecimal(left, separator, kMaxExactExponent);
  FUZZ_CHECK_EQ(x.has_value(), mx.has_value());
  if (!x) return;
  CheckSameDecimal(*x, *mx, "read");
  std::string written = "before ";
  AppendExactDecimal(written, *x, separator);
  FUZZ_CHECK_EQ(written, "before " + ModelText(*mx, separator));
  ExactDecimal rounded = *x;
  RoundToDecimals(rounded, decimals);
  CheckSameDecimal(rounded, ModelRounded(*mx, decimals), "rounded");
  if (space == std::string_view::npos) return;
  const std::string_view right = text.substr(space + 1);
  const auto y = ParseExactDecimal(right, separator);
  const auto my = ReadModelDecimal(right, separator, kMaxExactExponent);
  FUZZ_CHECK_EQ(y.has_value(), my.has_value());
  if (!y) return;
  CheckSameDecimal(Sum(*x, *y), ModelSum(*mx, *my), "sum");
  const ExactDecimal product = Product(*x, *y);
  CheckSameDecimal(product, ModelProduct(*mx, *my), "product");
  ExactDecimal productRounded = product;
  RoundToDecimals(productRounded, decimals);
  std::string productText;
  AppendExactDecimal(productText, productRounded, separator);
  FUZZ_CHECK_EQ(productText, ModelText(ModelRounded(ModelProduct(*mx, *my), decimals), separator));
}

}  // namespace
}  // namespace wirko::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wirko;
  using namespace wirko::fuzz;
  Input input(data, size);
  const char separator = input.Bool() ? ',' : '.';
  const int precision = input.Int(-1, 24);
  const int decimals = input.Int(0, 24);
  const std::string text(input.Rest());

  // Read as the C library reads the same shape with the period (this
  // program keeps the "C" locale).
  const std::optional<long double> value = ParseNumber(text, separator);
  const bool shape = HasNumberShape(text, separator);
  if (shape) {
    std::string period = text;
    for (char& c : period)
      if (c == separator) c = '.';
    errno = 0;
    const long double expected = std::strtold(period.c_str(), nullptr);
    const bool outOfRange = errno == ERANGE;
    if (value) {
      FUZZ_CHECK(SameValue(*value, expected));
    } else {
      // Only a value beyond the type's normal range is refused.
      FUZZ_CHECK(outOfRange);
    }
  } else {
    FUZZ_CHECK(!value);
  }

  // Whole numbers: sign and digits within 32 bits.
  const std::optional<std::int32_t> whole = ParseInteger(text);
  std::size_t start = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  bool digitsOnly = start < text.size();
  for (std::size_t i = start; i < text.size(); ++i) digitsOnly = digitsOnly && IsDigit(text[i]);
  if (digitsOnly) {
    const std::size_t firstNonZero = text.find_first_not_of('0', start);
    const std::string digits = firstNonZero == std::string::npos ? "0" : text.substr(firstNonZero);
    long long magnitude = 0;
    const bool small = digits.size() <= 11;
    if (small) magnitude = std::stoll(digits);
    const long long expected = text[0] == '-' ? -magnitude : magnitude;
    const bool fits = small && expected >= INT32_MIN && expected <= INT32_MAX;
    FUZZ_CHECK_EQ(whole.has_value(), fits);
    if (fits) FUZZ_CHECK_EQ(static_cast<long long>(*whole), expected);
  } else {
    FUZZ_CHECK(!whole);
  }

  CheckExact(text, separator, decimals);

  // Formatting the value read (or, for a text that is none, its first
  // bytes as a value's bits).
  if (value) {
    CheckFormatting(*value, precision, decimals, separator);
  } else if (text.size() >= sizeof(double)) {
    double bits;
    std::memcpy(&bits, text.data(), sizeof bits);
    CheckFormatting(bits, precision, decimals, separator);
  }
  return 0;
}
