#include "core/text/exactdecimal.h"

#include <algorithm>

namespace wirko {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

long IntegerDigits(const ExactDecimal& x) {
  return static_cast<long>(x.digits.size()) - x.decimals;
}

// The digit of x worth 10^(k - scale), 0 outside its digits: k counts the
// places of a number with `scale` decimals from its last one.
int DigitAt(const ExactDecimal& x, long k, int scale) {
  const long fromLast = k - (scale - x.decimals);
  if (fromLast < 0 || fromLast >= static_cast<long>(x.digits.size())) return 0;
  return x.digits[x.digits.size() - 1 - static_cast<std::size_t>(fromLast)] - '0';
}

}  // namespace

std::optional<ExactDecimal> ParseExactDecimal(std::string_view text, char separator) {
  ExactDecimal number;
  number.digits.clear();
  std::size_t i = 0;
  const std::size_t n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';
  bool separated = false;
  long fraction = 0;
  for (; i < n; ++i) {
    if (IsDigit(text[i])) {
      number.digits.push_back(text[i]);
      if (separated) ++fraction;
    } else if (text[i] == separator && !separated) {
      separated = true;
    } else {
      break;
    }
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
  return number;
}

ExactDecimal Sum(const ExactDecimal& a, const ExactDecimal& b) {
  const int scale = std::max(a.decimals, b.decimals);
  const long length = std::max(IntegerDigits(a), IntegerDigits(b)) + scale;
  ExactDecimal sum;
  sum.decimals = scale;
  sum.digits.assign(static_cast<std::size_t>(length) + 1, '0');
  auto put = [&](long k, int digit) {
    sum.digits[static_cast<std::size_t>(length - k)] = static_cast<char>('0' + digit);
  };
  if (a.negative == b.negative) {
    sum.negative = a.negative;
    int carry = 0;
    for (long k = 0; k < length; ++k) {
      const int v = DigitAt(a, k, scale) + DigitAt(b, k, scale) + carry;
      put(k, v % 10);
      carry = v / 10;
    }
    put(length, carry);
    return sum;
  }
  // Opposite signs: the smaller magnitude from the larger, the larger's sign.
  int order = 0;
  for (long k = length - 1; k >= 0 && order == 0; --k)
    order = DigitAt(a, k, scale) - DigitAt(b, k, scale);
  if (order == 0) return sum;  // zero, without a sign
  const ExactDecimal& larger = order > 0 ? a : b;
  const ExactDecimal& smaller = order > 0 ? b : a;
  sum.negative = larger.negative;
  int borrow = 0;
  for (long k = 0; k < length; ++k) {
    int v = DigitAt(larger, k, scale) - DigitAt(smaller, k, scale) - borrow;
    borrow = v < 0 ? 1 : 0;
    put(k, v + 10 * borrow);
  }
  return sum;
}

ExactDecimal Product(const ExactDecimal& a, const ExactDecimal& b) {
  ExactDecimal product;
  product.negative = a.negative != b.negative;
  product.decimals = a.decimals + b.decimals;
  const std::size_t n = a.digits.size(), m = b.digits.size();
  std::string& digits = product.digits;
  digits.assign(n + m, '\0');  // digit values until the end
  for (std::size_t i = n; i-- > 0;) {
    const int left = a.digits[i] - '0';
    if (left == 0) continue;
    int carry = 0;
    for (std::size_t j = m; j-- > 0;) {
      const int v = digits[i + j + 1] + left * (b.digits[j] - '0') + carry;
      digits[i + j + 1] = static_cast<char>(v % 10);
      carry = v / 10;
    }
    digits[i] = static_cast<char>(digits[i] + carry);  // no row has reached place i yet
  }
  for (char& c : digits) c = static_cast<char>(c + '0');
  return product;
}

ExactDecimal Negated(ExactDecimal number) {
  number.negative = !number.negative;
  return number;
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

}  // namespace wirko
