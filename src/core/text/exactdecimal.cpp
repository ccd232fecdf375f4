#include "core/text/exactdecimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <utility>

namespace wirko {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

long IntegerDigits(const ExactDecimal& x) {
  return static_cast<long>(x.digits.size()) - x.decimals;
}

// The sum's digits are the places of a number with `scale` decimals; x's
// last digit stands `scale - x.decimals` places before the end of them.
std::size_t EndOf(const ExactDecimal& x, int scale, const std::string& places) {
  return places.size() - static_cast<std::size_t>(scale - x.decimals);
}

// Adds x's digits into `places` where they stand, carrying up.
void AddInPlace(const ExactDecimal& x, int scale, std::string& places) {
  std::size_t at = EndOf(x, scale, places);
  int carry = 0;
  for (std::size_t j = x.digits.size(); j-- > 0;) {
    const int v = (places[--at] - '0') + (x.digits[j] - '0') + carry;
    carry = v >= 10 ? 1 : 0;
    places[at] = static_cast<char>('0' + v - 10 * carry);
  }
  while (carry != 0) {  // the places hold one more digit than either number
    const int v = (places[--at] - '0') + 1;
    carry = v >= 10 ? 1 : 0;
    places[at] = static_cast<char>('0' + v - 10 * carry);
  }
}

// Subtracts x's digits from `places` (which hold a larger number), borrowing.
void SubtractInPlace(const ExactDecimal& x, int scale, std::string& places) {
  std::size_t at = EndOf(x, scale, places);
  int borrow = 0;
  for (std::size_t j = x.digits.size(); j-- > 0;) {
    const int v = (places[--at] - '0') - (x.digits[j] - '0') - borrow;
    borrow = v < 0 ? 1 : 0;
    places[at] = static_cast<char>('0' + v + 10 * borrow);
  }
  while (borrow != 0) {
    const int v = (places[--at] - '0') - 1;
    borrow = v < 0 ? 1 : 0;
    places[at] = static_cast<char>('0' + v + 10 * borrow);
  }
}

// -1, 0 or 1 as |a| is below, equal to or above |b|.
int CompareMagnitudes(const ExactDecimal& a, const ExactDecimal& b) {
  std::size_t i = std::min(a.digits.find_first_not_of('0'), a.digits.size());
  std::size_t j = std::min(b.digits.find_first_not_of('0'), b.digits.size());
  // The place of the first digit that is not zero, counted from the separator.
  const long topA = IntegerDigits(a) - static_cast<long>(i);
  const long topB = IntegerDigits(b) - static_cast<long>(j);
  const bool zeroA = i == a.digits.size(), zeroB = j == b.digits.size();
  if (zeroA || zeroB) return zeroA == zeroB ? 0 : zeroA ? -1 : 1;
  if (topA != topB) return topA < topB ? -1 : 1;
  for (; i < a.digits.size() && j < b.digits.size(); ++i, ++j)
    if (a.digits[i] != b.digits[j]) return a.digits[i] < b.digits[j] ? -1 : 1;
  // Whichever goes on has more places; they count when one is not zero.
  if (a.digits.find_first_not_of('0', i) != std::string::npos) return 1;
  if (b.digits.find_first_not_of('0', j) != std::string::npos) return -1;
  return 0;
}

}  // namespace

std::optional<ExactDecimal> ParseExactDecimal(std::string_view text, char separator) {
  std::optional<ExactDecimal> result(std::in_place);  // made where it is returned
  ExactDecimal& number = *result;
  number.digits.clear();
  std::size_t i = 0;
  const std::size_t n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';
  // The digits before and after the separator, taken a run at a time.
  auto digitRun = [&] {
    const std::size_t from = i;
    while (i < n && IsDigit(text[i])) ++i;
    number.digits.append(text.substr(from, i - from));
    return static_cast<long>(i - from);
  };
  digitRun();
  long fraction = 0;
  if (i < n && text[i] == separator) {
    ++i;
    fraction = digitRun();
  }
  if (number.digits.empty()) return std::nullopt;
  long exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    if (i == n) return std::nullopt;
    for (; i < n && IsDigit(text[i]); ++i)  // held just above the limit, however long
      exponent = std::min<long>(exponent * 10 + (text[i] - '0'), kMaxExactExponent + 1);
    if (exponent > kMaxExactExponent) return std::nullopt;
    if (negativeExponent) exponent = -exponent;
  }
  if (i != n) return std::nullopt;
  const long decimals = fraction - exponent;
  if (decimals < 0) number.digits.append(static_cast<std::size_t>(-decimals), '0');
  number.decimals = static_cast<int>(std::max(0L, decimals));
  if (number.digits.size() < static_cast<std::size_t>(number.decimals))  // 25e-4
    number.digits.insert(0, static_cast<std::size_t>(number.decimals) - number.digits.size(), '0');
  return result;
}

ExactDecimal Sum(const ExactDecimal& a, const ExactDecimal& b) {
  const int scale = std::max(a.decimals, b.decimals);
  const long length = std::max(IntegerDigits(a), IntegerDigits(b)) + scale;
  ExactDecimal sum;
  sum.decimals = scale;
  sum.digits.assign(static_cast<std::size_t>(length) + 1, '0');
  // The larger magnitude first, the other added or (opposite signs)
  // subtracted, with the larger's sign.
  const int order = CompareMagnitudes(a, b);
  if (order == 0 && a.negative != b.negative) return sum;  // zero, without a sign
  const ExactDecimal& larger = order >= 0 ? a : b;
  const ExactDecimal& smaller = order >= 0 ? b : a;
  std::copy(larger.digits.begin(), larger.digits.end(),
            sum.digits.begin() + static_cast<long>(EndOf(larger, scale, sum.digits) -
                                                   larger.digits.size()));
  sum.negative = larger.negative;
  if (a.negative == b.negative)
    AddInPlace(smaller, scale, sum.digits);
  else
    SubtractInPlace(smaller, scale, sum.digits);
  return sum;
}

ExactDecimal Product(const ExactDecimal& a, const ExactDecimal& b) {
  ExactDecimal product;
  product.negative = a.negative != b.negative;
  product.decimals = a.decimals + b.decimals;
  const std::size_t n = a.digits.size(), m = b.digits.size();
  // Leading zeros (0.5 is "05") add nothing.
  const std::size_t firstLeft = std::min(a.digits.find_first_not_of('0'), n);
  const std::size_t firstRight = std::min(b.digits.find_first_not_of('0'), m);
  std::string& digits = product.digits;
  if (m - firstRight <= 9 || n - firstLeft <= 9) {
    // One factor of at most nine digits (a constant almost always is): the
    // other multiplied by its value in one pass, a digit at a time.
    const bool leftShort = n - firstLeft < m - firstRight;
    const std::string& longer = leftShort ? b.digits : a.digits;
    const std::string& shorter = leftShort ? a.digits : b.digits;
    std::uint64_t factor = 0;
    for (std::size_t k = leftShort ? firstLeft : firstRight; k < shorter.size(); ++k)
      factor = factor * 10 + static_cast<std::uint64_t>(shorter[k] - '0');
    const std::size_t longFirst = leftShort ? firstRight : firstLeft;
    if (longer.size() - longFirst + (shorter.size() - (leftShort ? firstLeft : firstRight)) <= 19) {
      // The whole product within 64 bits (below 10^19): written by the
      // library's conversion, which takes two digits a step.
      std::uint64_t value = 0;
      for (std::size_t k = longFirst; k < longer.size(); ++k)
        value = value * 10 + static_cast<std::uint64_t>(longer[k] - '0');
      char text[20];
      const auto written = static_cast<std::size_t>(
          std::to_chars(text, text + sizeof text, value * factor).ptr - text);
      digits.assign(n + m - written, '0');
      digits.append(text, written);
      return product;
    }
    digits.resize(n + m);
    std::size_t at = n + m;
    std::uint64_t carry = 0;
    for (std::size_t j = longer.size(); j-- > 0;) {
      const std::uint64_t v = static_cast<std::uint64_t>(longer[j] - '0') * factor + carry;
      digits[--at] = static_cast<char>('0' + v % 10);
      carry = v / 10;
    }
    while (at > 0) {  // the carry, then leading zeros up to n + m digits
      digits[--at] = static_cast<char>('0' + carry % 10);
      carry /= 10;
    }
    return product;
  }
  digits.assign(n + m, '\0');  // digit values until the end
  for (std::size_t i = n; i-- > firstLeft;) {
    const int left = a.digits[i] - '0';
    if (left == 0) continue;
    int carry = 0;
    for (std::size_t j = m; j-- > firstRight;) {
      const int v = digits[i + j + 1] + left * (b.digits[j] - '0') + carry;
      digits[i + j + 1] = static_cast<char>(v % 10);
      carry = v / 10;
    }
    // Place i + firstRight: no row has reached it yet.
    digits[i + firstRight] = static_cast<char>(digits[i + firstRight] + carry);
  }
  for (char& c : digits) c = static_cast<char>(c + '0');
  return product;
}

void RoundToDecimals(ExactDecimal& number, int decimals) {
  if (decimals >= number.decimals) {
    number.digits.append(static_cast<std::size_t>(decimals - number.decimals), '0');
    number.decimals = decimals;
    return;
  }
  const std::size_t kept =
      number.digits.size() - static_cast<std::size_t>(number.decimals - decimals);
  const bool up = number.digits[kept] >= '5';  // half or more of the last kept place
  number.digits.resize(kept);
  number.decimals = decimals;
  if (number.digits.empty()) number.digits.push_back('0');
  if (!up) return;
  for (std::size_t i = number.digits.size(); i-- > 0;) {
    if (number.digits[i] != '9') {
      ++number.digits[i];
      return;
    }
    number.digits[i] = '0';
  }
  number.digits.insert(number.digits.begin(), '1');
}

void AppendExactDecimal(std::string& out, const ExactDecimal& number, char separator) {
  const std::string& digits = number.digits;
  const std::size_t integerDigits = digits.size() - static_cast<std::size_t>(number.decimals);
  const std::size_t first = digits.find_first_not_of('0');
  if (number.negative && first != std::string::npos) out += '-';
  if (first == std::string::npos || first >= integerDigits)
    out += '0';
  else
    out.append(digits, first, integerDigits - first);
  if (number.decimals > 0) {
    out += separator;
    out.append(digits, integerDigits, static_cast<std::size_t>(number.decimals));
  }
}

namespace {

constexpr std::uint64_t kPowersOfTen[kMaxSmallDigits + 1] = {
    1ull,
    10ull,
    100ull,
    1000ull,
    10000ull,
    100000ull,
    1000000ull,
    10000000ull,
    100000000ull,
    1000000000ull,
    10000000000ull,
    100000000000ull,
    1000000000000ull,
    10000000000000ull,
    100000000000000ull,
    1000000000000000ull,
    10000000000000000ull,
    100000000000000000ull,
    1000000000000000000ull,
    10000000000000000000ull,
};

}  // namespace

bool ParseSmallDecimal(std::string_view text, char separator, SmallDecimal& number) {
  const char* p = text.data();
  const char* const end = p + text.size();
  number.negative = false;
  if (p != end && (*p == '+' || *p == '-')) number.negative = *p++ == '-';
  // At most kMaxSmallDigits digits: below 10^19, within 64 bits.
  std::uint64_t magnitude = 0;
  int digits = 0;
  for (; p != end && IsDigit(*p); ++p, ++digits)
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(*p - '0');
  int decimals = 0;
  if (p != end && *p == separator) {
    for (++p; p != end && IsDigit(*p); ++p, ++decimals)
      magnitude = magnitude * 10 + static_cast<std::uint64_t>(*p - '0');
    digits += decimals;
  }
  // An exponent, anything else after the digits, or too many of them.
  if (p != end || digits == 0 || digits > kMaxSmallDigits) return false;
  number.magnitude = magnitude;
  number.decimals = decimals;
  return true;
}

bool ToSmallDecimal(const ExactDecimal& number, SmallDecimal& small) {
  if (number.decimals > kMaxSmallDigits) return false;
  std::uint64_t magnitude = 0;
  if (number.digits.size() <= static_cast<std::size_t>(kMaxSmallDigits)) {
    for (const char c : number.digits) magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
  } else {
    int significant = 0;  // the digits from the first that is not zero
    for (const char c : number.digits) {
      magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
      if (magnitude != 0 && ++significant > kMaxSmallDigits) return false;
    }
  }
  small.magnitude = magnitude;
  small.decimals = number.decimals;
  small.negative = number.negative;
  return true;
}

bool SmallSum(const SmallDecimal& a, const SmallDecimal& b, SmallDecimal& sum) {
  const int scale = std::max(a.decimals, b.decimals);
  std::uint64_t left = 0, right = 0;
  if (__builtin_mul_overflow(a.magnitude, kPowersOfTen[scale - a.decimals], &left) ||
      __builtin_mul_overflow(b.magnitude, kPowersOfTen[scale - b.decimals], &right))
    return false;
  sum.decimals = scale;
  if (a.negative == b.negative) {
    sum.negative = a.negative;
    return !__builtin_add_overflow(left, right, &sum.magnitude);
  }
  // The larger magnitude's sign; an exact zero has none.
  sum.negative = left > right ? a.negative : left < right ? b.negative : false;
  sum.magnitude = left >= right ? left - right : right - left;
  return true;
}

bool SmallProduct(const SmallDecimal& a, const SmallDecimal& b, SmallDecimal& product) {
  if (a.decimals + b.decimals > kMaxSmallDigits ||
      __builtin_mul_overflow(a.magnitude, b.magnitude, &product.magnitude))
    return false;
  product.decimals = a.decimals + b.decimals;
  product.negative = a.negative != b.negative;
  return true;
}

// q = m / 10^K and r = m % 10^K, by a constant divisor that the compiler
// turns into a multiplication.
template <int K>
void DivideByPowerOfTen(std::uint64_t m, std::uint64_t& q, std::uint64_t& r) {
  q = m / kPowersOfTen[K];
  r = m - q * kPowersOfTen[K];
}

template <std::size_t... K>
constexpr auto DividersByPowersOfTen(std::index_sequence<K...>) {
  using Divider = void (*)(std::uint64_t, std::uint64_t&, std::uint64_t&);
  return std::array<Divider, sizeof...(K)>{&DivideByPowerOfTen<static_cast<int>(K)>...};
}
constexpr auto kDividers = DividersByPowersOfTen(std::make_index_sequence<kMaxSmallDigits + 1>());

void RoundSmallDecimal(SmallDecimal& number, int decimals) {
  const int dropped = number.decimals - decimals;
  if (dropped <= 0) return;
  std::uint64_t kept = 0, rest = 0;
  kDividers[static_cast<std::size_t>(dropped)](number.magnitude, kept, rest);
  // Half or more of the last kept place (the first dropped digit 5 or more).
  const bool up = rest >= 5 * kPowersOfTen[dropped - 1];
  number.magnitude = kept + (up ? 1 : 0);
  number.decimals = decimals;
}

// The decimal digits of m (one for 0).
int DigitCount(std::uint64_t m) {
  // bit_width × log10(2), then one more where m reaches the next power.
  const int estimate = static_cast<int>((std::bit_width(m) * 1233) >> 12);
  return estimate + (estimate <= kMaxSmallDigits && m >= kPowersOfTen[estimate] ? 1 : 0) +
         (m == 0 ? 1 : 0);
}

char* WriteSmallDecimal(char* at, const SmallDecimal& number, char separator, int extraZeros) {
  if (number.negative && number.magnitude != 0) *at++ = '-';
  // Written from the right: the decimals, the separator, then the integer
  // part, at least its one digit.
  const int decimals = number.decimals;
  const int integerDigits = std::max(DigitCount(number.magnitude) - decimals, 1);
  char* const end = at + integerDigits + (decimals > 0 ? 1 + decimals : 0);
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char* p = end;
  std::uint64_t m = number.magnitude;
  int k = 0;
  for (; k + 2 <= decimals; k += 2, m /= 100) {
    p -= 2;
    std::memcpy(p, kPairs + 2 * (m % 100), 2);
  }
  if (k < decimals) {
    *--p = static_cast<char>('0' + m % 10);
    m /= 10;
  }
  if (decimals > 0) *--p = separator;
  for (; m > UINT32_MAX; m /= 100) {
    p -= 2;
    std::memcpy(p, kPairs + 2 * (m % 100), 2);
  }
  auto narrow = static_cast<std::uint32_t>(m);  // the cheaper division from here
  for (; narrow >= 100; narrow /= 100) {
    p -= 2;
    std::memcpy(p, kPairs + 2 * (narrow % 100), 2);
  }
  if (narrow >= 10) {
    p -= 2;
    std::memcpy(p, kPairs + 2 * narrow, 2);
  } else {  // the leading digit, or the zero of a number below 1
    *--p = static_cast<char>('0' + narrow);
  }
  if (extraZeros == 0) return end;
  char* q = end;
  if (decimals == 0) *q++ = separator;
  for (int k = 0; k < extraZeros; ++k) *q++ = '0';
  return q;
}

}  // namespace wirko
