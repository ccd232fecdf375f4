/*
 * Checks decimal arithmetic that keeps every digit: reading, adding, multiplying, rounding and
 * writing. Results are compared mostly as text through the helpers Number and Text, so the number
 * of decimals and the sign of a zero count as well as the value. The later part runs the
 * machine-word SmallDecimal beside ExactDecimal over the same numbers. There a refusal is a valid
 * answer, but a result that is given must read exactly like the general one.
 */
#include "core/text/exactdecimal.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace wirko {
namespace {

std::string Text(const ExactDecimal& number, char separator = '.') {
  std::string text;
  AppendExactDecimal(text, number, separator);
  return text;
}

// Text that does not parse fails the test and yields a default number, so the caller never reads
// an empty optional.
ExactDecimal Number(std::string_view text) {
  std::optional<ExactDecimal> number = ParseExactDecimal(text, '.');
  EXPECT_TRUE(number.has_value()) << text;
  return number.value_or(ExactDecimal());
}

TEST(ExactDecimal, ReadsWhatTheColumnToolsReadExactly) {
  struct Case {
    const char* text;
    char separator;
    const char* written;
    int decimals;
  };
  // Reading drops a plus sign and needless leading zeros but keeps trailing zeros, as they set the
  // decimals. An exponent is subtracted from the decimals written: 1.234E+2 has 3 - 2 = 1, and
  // 25e-4 has 0 + 4 = 4. For 1.5E3 that would be -2, so zeros are added and decimals stays 0.
  const Case cases[] = {
      {"5553209.488", '.', "5553209.488", 3},
      {"+1.50", '.', "1.50", 2},
      {"-0.00", '.', "0.00", 2},  // a zero has no sign
      {".5", '.', "0.5", 1},
      {"-.5", '.', "-0.5", 1},
      {"5.", '.', "5", 0},
      {"007.10", '.', "7.10", 2},
      {"1,25", ',', "1,25", 2},
      // An exponent moves the separator; the value stays exact.
      {"1.5E3", '.', "1500", 0},
      {"25e-4", '.', "0.0025", 4},
      {"1.234E+2", '.', "123.4", 1},
      {"-12e0", '.', "-12", 0},
      {"1E0000000000000000000005", '.', "100000", 0},
  };
  for (const Case& c : cases) {
    const std::optional<ExactDecimal> number = ParseExactDecimal(c.text, c.separator);
    ASSERT_TRUE(number.has_value()) << c.text;
    EXPECT_EQ(Text(*number, c.separator), c.written) << c.text;
    EXPECT_EQ(number->decimals, c.decimals) << c.text;
  }
  // The whole text must be a number, so blanks at either end refuse it, and so does a comma when
  // the separator is a period. Exponents are refused beyond 1000 either way, judged by value: the
  // long row of zeros before the 5 above is accepted.
  for (const char* bad : {"", "+", "-", ".", "1.2.3", "1,5", "1e", "1e+", "e5", " 1", "1 ", "0x10",
                          "inf", "nan", "1.5E3.2", "--1", "1E1001", "1E-1001", "1e99999999999999"})
    EXPECT_FALSE(ParseExactDecimal(bad, '.').has_value()) << bad;
  // At the limit the fixed notation is the number and a thousand zeros.
  EXPECT_EQ(Text(Number("1E1000")), "1" + std::string(1000, '0'));
  EXPECT_EQ(Text(Number("1E-1000")), "0." + std::string(999, '0') + "1");
}

TEST(ExactDecimal, SumsAndProductsKeepEveryDigit) {
  struct Case {
    const char* a;
    const char* b;
    const char* sum;
    const char* product;
  };
  // A sum has as many decimals as the operand with more of them, a product as many as both
  // together: 100 × -0.5 gives -50.0, and 5553209.488 × 0.001 gives six decimals. Zeros at the end
  // stay, and a zero result has no minus, as in 0 × -5.
  const Case cases[] = {
      {"5553209.488", "0.001", "5553209.489", "5553.209488"},
      {"0.1", "0.2", "0.3", "0.02"},
      {"999.99", "0.01", "1000.00", "9.9999"},
      {"-1.5", "1.5", "0.0", "-2.25"},
      {"1.5", "-2.25", "-0.75", "-3.375"},
      {"-0.001", "-0.009", "-0.010", "0.000009"},
      {"100", "-0.5", "99.5", "-50.0"},
      {"0", "-5", "-5", "0"},
      {"123456789012345678901234567890", "1", "123456789012345678901234567891",
       "123456789012345678901234567890"},
      {"-99999999999999999999.99", "0.01", "-99999999999999999999.98", "-999999999999999999.9999"},
      // Two factors of more than nine digits: the long multiplication.
      {"12345678901.5", "98765432109.25", "111111111010.75", "1219326311388698367988.875"},
      {"-9999999999.999", "9999999999.999", "0.000", "-99999999999980000000.000001"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(Sum(Number(c.a), Number(c.b))), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(Text(Sum(Number(c.b), Number(c.a))), c.sum) << c.b << " + " << c.a;
    EXPECT_EQ(Text(Product(Number(c.a), Number(c.b))), c.product) << c.a << " × " << c.b;
  }
  // A field of a million digits is added in one pass.
  const ExactDecimal nines = Number(std::string(1000000, '9'));
  // The carry runs through all the nines and adds a digit at the front.
  EXPECT_EQ(Text(Sum(nines, Number("1"))), "1" + std::string(1000000, '0'));
}

TEST(ExactDecimal, RoundsHalfAwayFromZero) {
  struct Case {
    const char* number;
    int decimals;
    const char* rounded;
  };
  // A half goes away from zero on both sides. Rounding must look at the original digits once:
  // 0.0449 taken digit by digit would go 0.045, 0.05, 0.1 instead of 0.0. A carry may lengthen the
  // number (9.995 to 10.00), a result of zero loses its minus, and missing decimals are filled
  // with zeros.
  const Case cases[] = {
      {"0.125", 2, "0.13"},  {"-0.125", 2, "-0.13"},  {"0.1249", 2, "0.12"}, {"0.0449", 1, "0.0"},
      {"9.995", 2, "10.00"}, {"-99.5", 0, "-100"},    {"1.5", 3, "1.500"},   {"-0.4", 0, "0"},
      {".5", 0, "1"},        {"-0.0004", 3, "0.000"}, {"12", 2, "12.00"},
  };
  for (const Case& c : cases) {
    ExactDecimal number = Number(c.number);
    RoundToDecimals(number, c.decimals);
    EXPECT_EQ(Text(number), c.rounded) << c.number << " to " << c.decimals;
  }
}

// The machine-word numbers give the general numbers' text digit for digit,
// or decline: every pair of a table of numbers at the word's limits, added,
// multiplied and negated, each result rounded to fewer and more decimals.
TEST(ExactDecimal, SmallNumbersGiveTheGeneralResultsOrDecline) {
  const char* const numbers[] = {
      "0",      "-0.00",  "+1.50",  ".5",     "-.5",   "5.",     "007.10", "5553209.488",
      "-7401234.56",      "0.001",  "-0.009", "999.99", "0.5",    "0.000000000000000005",
      "9999999999999999999",  // the most digits a word takes
      "-999999999.9999999999", "4294967295", "4294967296", "4294967297", "18446744073709551615",
      "0.0000000000000000001", "1.5E3", "25e-4"};
  // RoundToDecimals changes its argument, so a copy is rounded and the operand stays exact for the
  // next count of decimals.
  const auto general = [](const ExactDecimal& n, int decimals) {
    ExactDecimal rounded = n;
    RoundToDecimals(rounded, decimals);
    return Text(rounded);
  };
  const auto small = [](SmallDecimal n, int decimals) {
    RoundSmallDecimal(n, decimals);
    // Sized for 30 decimals, the most the loops below ask for; a larger count there needs a larger
    // buffer.
    char text[SmallDecimalTextSize(30)];
    // Read after rounding: decimals the number still lacks are written as zeros, so 1.50 left at 2
    // decimals needs 17 more for 19.
    const int extraZeros = std::max(0, decimals - n.decimals);
    return std::string(text, WriteSmallDecimal(text, n, '.', extraZeros));
  };
  int taken = 0;
  for (const char* a : numbers) {
    const ExactDecimal exactA = Number(a);
    SmallDecimal smallA;
    if (!ParseSmallDecimal(a, '.', smallA)) continue;  // as an operand below, it may be taken
    for (int decimals : {0, 1, 2, 3, 19, 30}) {
      EXPECT_EQ(small(smallA, decimals), general(exactA, decimals)) << a << " to " << decimals;
      SmallDecimal negated = smallA;
      // Flipping the sign of a zero gives a negative zero, which both forms must still write
      // alike.
      negated.negative = !negated.negative;
      ExactDecimal exactNegated = exactA;
      exactNegated.negative = !exactNegated.negative;
      EXPECT_EQ(small(negated, decimals), general(exactNegated, decimals)) << "-" << a;
    }
    for (const char* b : numbers) {
      const ExactDecimal exactB = Number(b);
      SmallDecimal smallB, result;
      // Converted from the exact number, not parsed from the text, so b can take values whose
      // spelling the small parser declines, such as 1.5E3.
      if (!ToSmallDecimal(exactB, smallB)) continue;
      if (SmallSum(smallA, smallB, result)) {
        ++taken;
        for (int decimals : {0, 2, 19, 30})
          EXPECT_EQ(small(result, decimals), general(Sum(exactA, exactB), decimals))
              << a << " + " << b << " to " << decimals;
      }
      if (SmallProduct(smallA, smallB, result)) {
        ++taken;
        for (int decimals : {0, 2, 19, 30})
          EXPECT_EQ(small(result, decimals), general(Product(exactA, exactB), decimals))
              << a << " × " << b << " to " << decimals;
      }
    }
  }
  // Without this count, functions that declined everything would pass.
  EXPECT_GT(taken, 500);  // the table reaches the word's results, not only its refusals
  // Declined: an exponent, more than 19 digits, and results beyond the word.
  SmallDecimal n, m, result;
  // Digits are counted as written, not by value: the twenty-digit spelling of 1 is declined, and
  // so is 18446744073709551615, though it fits 64 bits.
  for (const char* text : {"1.5E3", "25e-4", "00000000000000000001", "1.0000000000000000000",
                           "18446744073709551615", "",
                           "-", ".", "1.2.3", "1,5"})
    EXPECT_FALSE(ParseSmallDecimal(text, '.', n)) << text;
  ASSERT_TRUE(ParseSmallDecimal("4294967296", '.', n));
  EXPECT_FALSE(SmallProduct(n, n, result));  // 2^64
  ASSERT_TRUE(ParseSmallDecimal("9999999999999999999", '.', n));
  ASSERT_TRUE(ParseSmallDecimal("9000000000000000000", '.', m));
  // The sum 18999999999999999999 is above 18446744073709551615, the largest 64-bit value, though
  // each operand fits.
  EXPECT_FALSE(SmallSum(n, m, result));
  ASSERT_TRUE(ParseSmallDecimal("0.1", '.', m));
  EXPECT_FALSE(SmallSum(n, m, result));  // n scaled by ten
  ASSERT_TRUE(ParseSmallDecimal("0.0000000001", '.', n));
  EXPECT_FALSE(SmallProduct(n, n, result));  // 20 decimals
}

}  // namespace
}  // namespace wirko
