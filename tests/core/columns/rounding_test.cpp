#include "core/columns/rounding.h"

#include <gtest/gtest.h>

#include "core/text/numbers.h"

namespace wirko {
namespace {

TEST(Rounding, ValuesByTheSourcesWriting) {
  struct Case {
    const char* source;
    int decimals;
    const char* expected;
  };
  const Case cases[] = {
      {"123.4567", 2, "123.46"},
      {"5576543.219", 2, "5576543.22"},
      {"17.5", 0, "18"},
      {"2.5", 0, "3"},
      {"-2.5", 0, "-3"},
      {"0.125", 2, "0.13"},  // an exact half rounds away from zero
      {"-0.125", 2, "-0.13"},
      {"0.0449", 1, "0.0"},  // one rounding: 0.045 first would give 0.1
      {"5", 4, "5.0000"},
      {"1.20", 4, "1.2000"},
      // Written without a period or with an exponent: still d decimals,
      // none of them cut by the precision of the writing.
      {"1234e-2", 4, "12.3400"},
      {"12345e-4", 4, "1.2345"},
      {"1.2345678e2", 2, "123.46"},
      {"1234", 2, "1234.00"},
      {"17", 0, "17"},
      {"17", 1, "17.0"},
      {"1.5e3", 2, "1500.00"},
      // A carry past the precision: 9.5 needs two integer digits.
      {"9.5", 0, "10"},
      {"99.96", 1, "100.0"},
      // A written half rounds away from zero, as written, whatever its
      // binary neighbour: 209.95 is stored as 209.94999...
      {"209.95", 1, "210.0"},
      {"0.35", 1, "0.4"},
      {"2.675", 2, "2.68"},
      {"-1.005", 2, "-1.01"},
      {"5553209.4885", 3, "5553209.489"},
      {"0.0015", 3, "0.002"},
  };
  for (const Case& c : cases) {
    std::optional<std::string> text = RoundedText(c.source, c.decimals, '.');
    ASSERT_TRUE(text.has_value()) << c.source;
    EXPECT_EQ(*text, c.expected) << c.source << " with d = " << c.decimals;
  }
  for (const char* bad : {"", "abc", "1,5", "12.3.4", "1e99999"})
    EXPECT_FALSE(RoundedText(bad, 2, '.').has_value()) << bad;
}

TEST(Rounding, CommaAsDecimalSeparator) {
  EXPECT_EQ(RoundedText("123,456", 2, ',').value_or("-"), "123,46");
  EXPECT_EQ(RoundedText("2,5", 0, ',').value_or("-"), "3");
  EXPECT_FALSE(RoundedText("2.5", 0, ',').has_value());
  // No period in a comma's source: its decimals are kept all the same.
  EXPECT_EQ(RoundedText(",97", 2, ',').value_or("-"), "0,97");
  EXPECT_EQ(RoundedText("194,67", 4, ',').value_or("-"), "194,6700");
  EXPECT_EQ(RoundedText("5553209,4881", 3, ',').value_or("-"), "5553209,488");
}

TEST(Rounding, Lines) {
  struct Case {
    const char* line;
    RoundOptions options;
    const char* expected;
  };
  const Case cases[] = {
      {"2.5", {1, 2, 0}, "2.5 3 "},
      {"P 123.4567 7", {2, 3, 2}, "P 123.4567  123.46 7"},
      // The source itself as the result column: the value comes first.
      {"1.234 x", {1, 1, 2}, " 1.23 1.234 x"},
      // A result column beyond the last column: appended between blanks.
      {"A 1.5", {2, 5, 1}, "A 1.5 1.5 "},
      // Nothing to read: the marker instead.
      {"A", {2, 2, 2}, "A ### "},
      {"Nr X Y", {2, 4, 2}, "Nr X Y ### "},
      {"", {1, 2, 4}, " ### "},
  };
  for (const Case& c : cases) {
    std::string line;
    RoundLineInto(c.line, line, c.options);
    EXPECT_EQ(line, c.expected) << "line \"" << c.line << "\"";
  }
}

}  // namespace
}  // namespace wirko
