/*
 * Pins down number parsing and formatting with tables of hand-picked cases and with sweeps against
 * an independent answer. Parsed values are compared with strtold by exact equality, and formatted
 * text with digits rounded by hand from a long snprintf expansion. A refused text shows as an
 * empty optional. The tests share no state, and the random ones start from fixed seeds, so they
 * can run in any order.
 */
#include "core/text/numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <limits>

namespace wirko {
namespace {

// The text must be a number and nothing else, so blanks, nan, inf and hexadecimal fail although
// strtold takes them. One digit beside the separator is enough: "5." and ".5" pass, "." does not.
TEST(Numbers, ParseAcceptsExactlyTheNumberShape) {
  struct Case {
    const char* text;
    bool ok;
    // Values with no exact binary form need the L suffix: 0.015 as a double is already rounded to
    // 53 bits and would differ from the parsed long double.
    long double value;
  } cases[] = {
      {"12", true, 12},        {"-12.5", true, -12.5},   {"+0.25", true, 0.25},
      {".5", true, 0.5L},       {"5.", true, 5},          {"1e3", true, 1000},
      {"1.5E-2", true, 0.015L}, {"-2e+2", true, -200},    {"007", true, 7},
      {"", false, 0},          {"-", false, 0},          {".", false, 0},
      {"1,5", false, 0},       {"1.2.3", false, 0},      {" 1", false, 0},
      {"1 ", false, 0},        {"nan", false, 0},        {"inf", false, 0},
      {"0x10", false, 0},      {"1e", false, 0},         {"1e+", false, 0},
      {"1 000", false, 0},     {"e5", false, 0},         {"1e99999", false, 0},
      {"--1", false, 0},       {"12a", false, 0},
  };
  for (const auto& c : cases) {
    auto v = ParseNumber(c.text, '.');
    EXPECT_EQ(v.has_value(), c.ok) << c.text;
    if (v && c.ok) {
      EXPECT_EQ(*v, c.value) << c.text;
    }
  }
}

TEST(Numbers, TheCallersSeparatorOnly) {
  EXPECT_EQ(ParseNumber("1,5", ','), 1.5L);
  EXPECT_FALSE(ParseNumber("1.5", ','));
  EXPECT_EQ(FormatFixed(1.25L, 10, 2, ','), "1,25");
  EXPECT_EQ(FormatDecimals(1.25L, 1, ','), "1,3");
  EXPECT_EQ(ParseNumber("1.5", '.'), 1.5L);
  EXPECT_FALSE(ParseNumber("1,5", '.'));
}

TEST(Numbers, Integers) {
  const struct {
    const char* text;
    // nullopt equals only nullopt, so one comparison checks both acceptance and value.
    std::optional<int32_t> value;
  } cases[] = {
      {"0", 0}, {"+17", 17}, {"-30", -30}, {"007", 7},
      {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt}, {"-2147483649", std::nullopt},
      {"", std::nullopt}, {"-", std::nullopt}, {"+-5", std::nullopt}, {"12.0", std::nullopt},
      {" 12", std::nullopt}, {"12 ", std::nullopt}, {"1e3", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseInteger(c.text), c.value) << c.text;
}

TEST(Numbers, FormatFixedRoundsOnceHalfAwayFromZero) {
  struct Case {
    long double value;
    // The coarser of the two limits sets the single rounding place. 12345.678949 has 5 integer
    // digits, so precision 10 would allow 5 decimals and the 4 asked for win: .6789. Going through
    // .67895 first would give .6790. In 9999999999.6 the carry makes an eleventh integer digit,
    // yet the result stays in fixed form.
    int precision, decimals;
    const char* text;
  } cases[] = {
      {5762899.772433L, 10, 4, "5762899.7720"},  // 10 significant digits, then padded
      {12345.678949L, 10, 4, "12345.6789"},      // never rounded twice
      {2.5L, 15, 0, "3"},
      {-2.5L, 15, 0, "-3"},
      {0.125L, 15, 2, "0.13"},                   // exact half in binary
      {-0.125L, 15, 2, "-0.13"},
      {-0.00004L, 10, 4, "0.0000"},              // no minus sign on zero
      {-0.0L, 10, 4, "0.0000"},
      {1.005L, 15, 2, "1.00"},                   // 1.005 is 1.00499999... in binary
      {999.9996L, 10, 3, "1000.000"},            // carry into a new digit
      {0.000123456789L, 10, 12, "0.000123456789"},
      {123.456L, 10, 0, "123"},
      {0, 10, 4, "0.0000"},
      {9999999999.6L, 10, 4, "10000000000.0000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatFixed(c.value, c.precision, c.decimals, '.'), c.text)
        << static_cast<double>(c.value) << " P" << c.precision << " D" << c.decimals;
}

TEST(Numbers, FormatFallsBackToScientificOnlyWhenTheIntegerPartIsTooLong) {
  // Eleven integer digits exceed the precision of 10. Rounding gives 1.234567890, whose trailing
  // zero is dropped; in the next case 9.9999999999 carries to 10, written as 1 with the exponent
  // raised to 11.
  EXPECT_EQ(FormatFixed(12345678901.0L, 10, 2, '.'), "1.23456789E+10");
  EXPECT_EQ(FormatFixed(-99999999999.0L, 10, 2, '.'), "-1E+11");
  EXPECT_EQ(FormatDecimals(12345678901.25L, 1, '.'), "12345678901.3");
  EXPECT_EQ(FormatFixed(std::numeric_limits<long double>::quiet_NaN(), 10, 4, '.'), "NAN");
}

TEST(Numbers, FastAndExactRoundingAgree) {
  // A sweep over many values, some near a half at the rounding digit (they
  // take the exact path), against rounding the printed expansion by hand.
  for (int i = 0; i < 20000; ++i) {
    // For small odd i the value lies just past a half: i = 1 gives 1.000050001, which must become
    // 1.0001.
    long double v = 1 + i * 0.00005L + i * 1e-9L;
    std::string fast = FormatFixed(v, 30, 4, '.');
    char buf[128];
    std::snprintf(buf, sizeof buf, "%.60Lf", v);
    std::string s = buf;
    size_t dot = s.find('.');
    bool up = s[dot + 5] >= '5';
    std::string head = s.substr(0, dot + 5);
    if (up) {
      int k = static_cast<int>(head.size()) - 1;
      // Adds one to the last kept digit: nines turn to zero and pass the carry left, over the dot.
      // At i = 19999 the value 1.999969999 keeps 1.9999 and becomes 2.0000.
      while (k >= 0) {
        if (head[k] == '.') { --k; continue; }
        if (head[k] == '9') { head[k] = '0'; --k; continue; }
        ++head[k];
        break;
      }
      if (k < 0) head.insert(0, "1");
    }
    ASSERT_EQ(fast, head) << buf;
  }
}

}  // namespace
}  // namespace wirko

namespace wirko {
namespace {

TEST(Numbers, ParseMatchesACorrectlyRoundingConversion) {
  // The shortcut for short mantissas must agree with the library conversion.
  std::mt19937_64 random(42);
  const char* shapes[] = {"%llu", "%llu.%llu", "-%llu.%llue%d", "0.%llu", "%llu.%llue-%d"};
  for (int i = 0; i < 50000; ++i) {
    char text[96];
    // Shifting by 0 to 63 bits spreads the lengths from one digit to twenty, so short and long
    // mantissas both occur.
    unsigned long long a = random() >> (random() % 64), b = random() >> (random() % 64);
    int e = static_cast<int>(random() % 40);
    std::snprintf(text, sizeof text, shapes[i % 5], a, b, e);
    long double expected = 0;
    expected = std::strtold(text, nullptr);
    auto parsed = ParseNumber(text, '.');
    ASSERT_TRUE(parsed) << text;
    ASSERT_EQ(*parsed, expected) << text;
  }
}

}  // namespace
}  // namespace wirko

namespace wirko {
namespace {

// Digits and exponents of any length: the value is decided by the whole text,
// never by a count that stopped or wrapped.
TEST(Numbers, LongDigitsAndExponentsKeepTheirExactValue) {
  // Range can be judged only after the exponent is combined with the place of the first digit.
  // After 99999 zeros the 1 stands for 1e-100000, so e100003 brings it to 1000. A zero mantissa
  // stays zero under any exponent.
  const std::string zeros(99999, '0');
  struct Case {
    std::string text;
    bool ok;
    long double value;
  } cases[] = {
      {"0." + zeros + "1e1000000", false, 0},     // 1e900000: overflows
      {"1" + zeros + "e-1000000", false, 0},      // 1e-900001: underflows
      {"0." + zeros + "1e100003", true, 1000},
      {"1" + zeros + "e-99996", true, 1000},
      {"1e" + std::string(30, '9'), false, 0},
      {"1e-" + std::string(30, '9'), false, 0},
      {"0e" + std::string(30, '9'), true, 0},
      {"-0." + zeros + "25e99999", true, -0.25L},
      {"1e4933", false, 0},
      {"1e4932", true, 1e4932L},
  };
  for (const auto& c : cases) {
    auto v = ParseNumber(c.text, '.');
    EXPECT_EQ(v.has_value(), c.ok) << c.text.substr(0, 20) << "…" << c.text.size();
    if (v && c.ok) {
      EXPECT_EQ(*v, c.value) << c.text.substr(0, 20);
    }
  }
}

// Long mantissas and exponents, built so that many take the shortcut and many
// do not, against the library's correctly rounding conversion of the same text.
TEST(Numbers, ShortcutAndFullConversionAgreeOnLongInputs) {
  std::mt19937_64 random(7);
  auto digits = [&](size_t count) {
    std::string s;
    for (size_t k = 0; k < count; ++k) s += static_cast<char>('0' + random() % 10);
    return s;
  };
  for (int i = 0; i < 20000; ++i) {
    std::string text = (random() % 2 ? "-" : "") + std::string(random() % 30, '0') + digits(random() % 25);
    if (random() % 2) text += "." + digits(random() % 40);
    // Gives a text such as "-." its digit. This has to come before the exponent is added, whose
    // own digits would satisfy the search.
    if (text.find_first_of("0123456789") == std::string::npos) text += "1";
    const long long exponent = static_cast<long long>(random() % 10000) - 5000;
    if (random() % 4 != 0) text += "e" + std::to_string(random() % 3 ? exponent % 40 : exponent);
    // strtold sets errno on a range error but does not clear it on success, so an old ERANGE would
    // spoil later rounds.
    errno = 0;
    char* end = nullptr;
    const long double expected = std::strtold(text.c_str(), &end);
    const bool representable = errno != ERANGE && std::isfinite(expected);
    auto parsed = ParseNumber(text, '.');
    ASSERT_EQ(parsed.has_value(), representable) << text;
    if (parsed) {
      ASSERT_EQ(*parsed, expected) << text;
    }
  }
}

}  // namespace
}  // namespace wirko
