#include "core/columns/angle_notation.h"

#include <gtest/gtest.h>

#include "common/rewrittenlines.h"
#include "core/text/numbers.h"

namespace wirko {
namespace {

struct LineCase {
  const char* line;
  int decimalColumn;
  int degreesColumn;
  const char* expected;
};

TEST(AngleNotation, DecimalToDmsLines) {
  const LineCase cases[] = {
      // Columns after the last one: the three values are appended.
      {"P1 123.5", 2, 3, "P1 123.5 123  30  0.00000000 "},
      // Every part of a negative value is negative or zero.
      {"-10.5", 1, 2, "-10.5 -10  -30  0.00000000 "},
      {"-0.25", 1, 2, "-0.25 0  -15  0.00000000 "},
      {"5.123456789", 1, 2, "5.123456789 5  7  24.44444040 "},
      // Seconds are not carried into minutes.
      {"2.3", 1, 2, "2.3 2  17  60.00000000 "},
      // Existing columns c, c + 1, c + 2 are interleaved with the new values;
      // what follows column c + 2 stays as it was.
      {"10.25 a b c tail", 1, 2, "10.25  10 a 15 b 0.00000000 c tail"},
      {"10.25 a", 1, 2, "10.25  10 a 15  0.00000000 "},
      // The blank just before a former column is the one after a new value.
      {"a\tb  10.25", 3, 1, " 10 a 15 b  0.00000000 10.25"},
      // Nothing to convert: a marker in each of the three places.
      {"", 1, 2, " ###  ###  ### "},
      {"Nr X", 1, 2, "Nr  ### X ###  ### "},
      {"P1", 2, 3, "P1 ###  ###  ### "},
      // Degrees beyond a 32-bit integer cannot be written as a whole number.
      {"3e9", 1, 2, "3e9 ###  ###  ### "},
  };
  for (const LineCase& c : cases) {
    AngleNotationOptions options;
    options.decimalColumn = c.decimalColumn;
    options.degreesColumn = c.degreesColumn;
    std::string line;
    DecimalToDmsLineInto(c.line, line, options);
    EXPECT_EQ(line, c.expected) << "line \"" << c.line << "\"";
  }
}

TEST(AngleNotation, DmsToDecimalLines) {
  const LineCase cases[] = {
      {"P 123 30 0", 5, 2, "P 123 30 0 123.50000000 "},
      {"1 30 0 X", 2, 1, "1  1.50000000 30 0 X"},
      // Signs are not combined: -10 degrees and 30 minutes are -9.5.
      {"-10 30 0", 4, 1, "-10 30 0 -9.50000000 "},
      {"-10 -30 -0", 4, 1, "-10 -30 -0 -10.50000000 "},
      {"5 7 24.444404", 4, 1, "5 7 24.444404 5.12345678 "},
      {"+5 0 36", 4, 1, "+5 0 36 5.01000000 "},
      // Degrees and minutes must be whole numbers written without a period.
      {"123.0 30 0", 4, 1, "123.0 30 0 ### "},
      {"123 30.0 0", 4, 1, "123 30.0 0 ### "},
      {"123 1e1 0", 4, 1, "123 1e1 0 ### "},
      {"123 30 x", 4, 1, "123 30 x ### "},
      {"123 30", 4, 1, "123 30 ### "},
      {"99999999999 0 0", 4, 1, "99999999999 0 0 ### "},
      {"", 10, 2, " ### "},
      {"   ", 1, 2, "    ### "},
  };
  for (const LineCase& c : cases) {
    AngleNotationOptions options;
    options.decimalColumn = c.decimalColumn;
    options.degreesColumn = c.degreesColumn;
    std::string line;
    DmsToDecimalLineInto(c.line, line, options);
    EXPECT_EQ(line, c.expected) << "line \"" << c.line << "\"";
  }
}

TEST(AngleNotation, ValueFormats) {
  EXPECT_EQ(FormatAngleReal(123.456789012L, '.'), "123.45678900");
  EXPECT_EQ(FormatAngleReal(5.123456789L, '.'), "5.12345679");
  EXPECT_EQ(FormatWholeAngle(-30), "-30");
  EXPECT_EQ(FormatAngleReal(2.5L, ','), "2,50000000");
  AngleNotationOptions comma;
  comma.decimalColumn = 1;
  std::string line;
  EXPECT_FALSE(DecimalToDmsLineInto("2,5", line, comma));
  comma.decimalSeparator = ',';
  EXPECT_TRUE(DecimalToDmsLineInto("2,5", line, comma));
  EXPECT_EQ(line, "2,5 2  30  0,00000000 ");
}

TEST(AngleNotation, WholeDocumentBothWays) {
  Lines lines = {"A 123.5", "", "B -45.75"};
  AngleNotationOptions options;
  options.decimalColumn = 2;
  options.degreesColumn = 3;
  lines = RewrittenLines(ConvertAngleLineInto, lines, options);
  EXPECT_EQ(lines, (Lines{"A 123.5 123  30  0.00000000 ", " ###  ###  ### ",
                          "B -45.75 -45  -45  0.00000000 "}));
  options.decimalColumn = 6;
  options.direction = AngleConversion::DmsToDecimal;
  lines = RewrittenLines(ConvertAngleLineInto, lines, options);
  EXPECT_EQ(lines[0], "A 123.5 123  30  0.00000000  123.50000000 ");
  EXPECT_EQ(lines[1], " ###  ###  ###  ### ");
  EXPECT_EQ(lines[2], "B -45.75 -45  -45  0.00000000  -45.75000000 ");
}

}  // namespace
}  // namespace wirko
