#pragma once
// Exact decimal arithmetic written out the slow way, for the targets that
// check the column arithmetic: a number is its sign, its digits as one whole
// number and the count of its decimals; a sum is done on the two numbers
// brought to the same decimals, a product digit by digit, the way they are
// taught at school.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wirko::fuzz {

struct ModelDecimal {
  bool negative = false;
  std::string digits;  // without leading zeros: empty for zero
  long decimals = 0;   // value = ±digits × 10^-decimals
};

inline bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

inline void DropLeadingZeros(std::string& digits) {
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
}

// A number as a column holds one: sign, digits with at most one separator (at
// least one digit), an exponent of at most `maxExponent` either way; none for
// any other text.
inline std::optional<ModelDecimal> ReadModelDecimal(std::string_view text, char separator, long maxExponent) {
  ModelDecimal n;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) n.negative = text[i++] == '-';
  std::string digits;
  bool fraction = false;
  for (; i < text.size(); ++i) {
    if (IsDecimalDigit(text[i])) {
      digits += text[i];
      n.decimals += fraction;
    } else if (text[i] == separator && !fraction) {
      fraction = true;
    } else {
      break;
    }
  }
  if (digits.empty()) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t start = i;
    long exponent = 0;
    for (; i < text.size() && IsDecimalDigit(text[i]); ++i)
      exponent = std::min(exponent * 10 + (text[i] - '0'), maxExponent + 1);
    if (i == start || exponent > maxExponent) return std::nullopt;
    n.decimals -= negative ? -exponent : exponent;
  }
  if (i != text.size()) return std::nullopt;
  if (n.decimals < 0) {
    digits.append(static_cast<std::size_t>(-n.decimals), '0');
    n.decimals = 0;
  }
  DropLeadingZeros(digits);
  n.digits = digits;
  return n;
}

// Digits (most significant first) as a number of at least `decimals`
// decimals: zeros appended.
inline std::string WithDecimals(const ModelDecimal& n, long decimals) {
  return n.digits + std::string(static_cast<std::size_t>(decimals - n.decimals), '0');
}

inline int CompareDigitStrings(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a < b ? -1 : a > b ? 1 : 0;
}

// a + b and a - b (a >= b) of whole numbers as digit strings.
inline std::string AddDigitStrings(const std::string& a, const std::string& b) {
  std::string out;
  int carry = 0;
  for (std::size_t k = 0; k < std::max(a.size(), b.size()) || carry; ++k) {
    const int x = k < a.size() ? a[a.size() - 1 - k] - '0' : 0;
    const int y = k < b.size() ? b[b.size() - 1 - k] - '0' : 0;
    const int v = x + y + carry;
    out += static_cast<char>('0' + v % 10);
    carry = v / 10;
  }
  std::reverse(out.begin(), out.end());
  DropLeadingZeros(out);
  return out;
}

inline std::string SubtractDigitStrings(const std::string& a, const std::string& b) {
  std::string out;
  int borrow = 0;
  for (std::size_t k = 0; k < a.size(); ++k) {
    int v = (a[a.size() - 1 - k] - '0') - (k < b.size() ? b[b.size() - 1 - k] - '0' : 0) - borrow;
    borrow = v < 0;
    out += static_cast<char>('0' + v + 10 * borrow);
  }
  std::reverse(out.begin(), out.end());
  DropLeadingZeros(out);
  return out;
}

inline ModelDecimal ModelSum(const ModelDecimal& a, const ModelDecimal& b) {
  const long decimals = std::max(a.decimals, b.decimals);
  const std::string x = a.digits.empty() ? "" : WithDecimals(a, decimals);
  const std::string y = b.digits.empty() ? "" : WithDecimals(b, decimals);
  ModelDecimal sum;
  sum.decimals = decimals;
  if (a.negative == b.negative) {
    sum.digits = AddDigitStrings(x, y);
    sum.negative = a.negative;
  } else if (CompareDigitStrings(x, y) >= 0) {
    sum.digits = SubtractDigitStrings(x, y);
    sum.negative = a.negative;
  } else {
    sum.digits = SubtractDigitStrings(y, x);
    sum.negative = b.negative;
  }
  return sum;
}

inline ModelDecimal ModelProduct(const ModelDecimal& a, const ModelDecimal& b) {
  std::vector<int> places(a.digits.size() + b.digits.size() + 1, 0);  // least significant first
  for (std::size_t i = 0; i < a.digits.size(); ++i)
    for (std::size_t j = 0; j < b.digits.size(); ++j)
      places[i + j] += (a.digits[a.digits.size() - 1 - i] - '0') * (b.digits[b.digits.size() - 1 - j] - '0');
  std::string digits;
  int carry = 0;
  for (int place : places) {
    const int v = place + carry;
    digits += static_cast<char>('0' + v % 10);
    carry = v / 10;
  }
  for (; carry; carry /= 10) digits += static_cast<char>('0' + carry % 10);
  std::reverse(digits.begin(), digits.end());
  DropLeadingZeros(digits);
  return {a.negative != b.negative, digits, a.decimals + b.decimals};
}

// To `decimals` decimals, half away from zero (or zeros appended).
inline ModelDecimal ModelRounded(const ModelDecimal& n, long decimals) {
  if (decimals >= n.decimals) {
    ModelDecimal out = n;
    if (!out.digits.empty()) out.digits = WithDecimals(n, decimals);
    out.decimals = decimals;
    return out;
  }
  const std::size_t cut = static_cast<std::size_t>(n.decimals - decimals);
  std::string kept = n.digits.size() > cut ? n.digits.substr(0, n.digits.size() - cut) : "";
  // The first digit cut off: the one `cut` places from the end.
  const bool up = n.digits.size() >= cut && cut > 0 && n.digits[n.digits.size() - cut] >= '5';
  if (up) kept = AddDigitStrings(kept, "1");
  DropLeadingZeros(kept);
  return {n.negative, kept, decimals};
}

// Fixed notation: the integer digits (0 for none), the separator and every
// decimal, a minus sign only when the value is not zero.
inline std::string ModelText(const ModelDecimal& n, char separator) {
  std::string digits = n.digits;
  if (digits.size() <= static_cast<std::size_t>(n.decimals))
    digits.insert(0, static_cast<std::size_t>(n.decimals) + 1 - digits.size(), '0');
  std::string out = n.negative && !n.digits.empty() ? "-" : "";
  out += digits.substr(0, digits.size() - static_cast<std::size_t>(n.decimals));
  if (n.decimals > 0) out += separator + digits.substr(digits.size() - static_cast<std::size_t>(n.decimals));
  return out;
}

}  // namespace wirko::fuzz
