// The document pass: insertion of the two results, their format and "###".
#include <string>

#include <gtest/gtest.h>

#include "core/text/linetool.h"
#include "core/text/numbers.h"
#include "core/transform/transformpass.h"

namespace wirko {
namespace {

std::string TransformLine(std::string_view line, const TransformOptions& options) {
  return RewrittenLine(TransformLineInto, line, options);
}

TransformOptions From2000Zone7To1992(int resultColumn = 5) {
  TransformOptions o;
  o.inputCode = 8;
  o.outputCode = 10;
  o.xColumn = 2;
  o.resultColumn = resultColumn;
  return o;
}

TEST(TransformPass, InsertionRule) {
  struct Case {
    const char* line;
    int resultColumn;
    const char* expected;
  };
  const Case cases[] = {
      // Fewer columns than the result column: appended, with two trailing spaces.
      {"1 5762899.7724 7500000.0000 100.0", 5,
       "1 5762899.7724 7500000.0000 100.0  461197.2429  637253.1611  "},
      // Before column 4: the space already there plus two, then two before B.
      {"A 5762899.7724 7500000.0000 B C", 4,
       "A 5762899.7724 7500000.0000   461197.2429  637253.1611  B C"},
      {"", 5, "  ###  ###  "},
      {"   \t ", 5, "   \t   ###  ###  "},
      {"Nr X Y", 5, "Nr X Y  ###  ###  "},
      {"Nr X Y", 2, "Nr   ###  ###  X Y"},
      {"1 5762899.7724", 5, "1 5762899.7724  ###  ###  "},
      {"1 5762899,7724 7500000,0000", 5, "1 5762899,7724 7500000,0000  ###  ###  "},
      {"1 nan 7500000", 5, "1 nan 7500000  ###  ###  "},
      {"1 1e300 1e300", 5, "1 1e300 1e300  ###  ###  "},
      {"1 1e300 7500000", 5, "1 1e300 7500000  ###  ###  "},
      {"1 5762899.7724 inf", 5, "1 5762899.7724 inf  ###  ###  "},
      // Blanks before the result column stay in front of the results.
      {"\t5762899.7724\t7500000", 1, "\t  461197.2429  637253.1611  5762899.7724\t7500000"},
  };
  for (const auto& c : cases) {
    TransformOptions o = From2000Zone7To1992(c.resultColumn);
    if (c.line[0] == '\t') o.xColumn = 1;
    EXPECT_EQ(TransformLine(c.line, o), c.expected) << '"' << c.line << '"';
  }
}

TEST(TransformPass, ResultFormat) {
  EXPECT_EQ(FormatTransformResult(5762899.772433L), "5762899.7720");
  EXPECT_EQ(FormatTransformResult(483048.923087L), "483048.9231");
  EXPECT_EQ(FormatTransformResult(12345.678949L), "12345.6789");
  EXPECT_EQ(FormatTransformResult(-0.00001L), "0.0000");
  EXPECT_EQ(FormatTransformResult(-12.5L), "-12.5000");
  // The engine gives 5761038.2124 for 8 -> 19; the document shows 10 digits.
  TransformOptions o = From2000Zone7To1992();
  o.outputCode = 19;
  EXPECT_EQ(TransformLine("1 5762899.7724 7500000.0000", o),
            "1 5762899.7724 7500000.0000  5761038.2120  4500000.0000  ");
}

TEST(TransformPass, AbsurdResultsFailThePoint) {
  // The 1965 zone correction evaluated far outside its zone gives values like
  // 1.9E+28: no coordinate of any map, so the point fails.
  TransformOptions o;
  o.inputCode = 14;
  o.outputCode = 4;
  o.option = static_cast<CorrectionOption>(2);
  o.xColumn = 2;
  o.resultColumn = 5;
  EXPECT_EQ(TransformLine("1 0 6", o), "1 0 6  ###  ###  ");
}

TEST(TransformPass, DefaultOptionIsThePolynomialCorrection) {
  TransformOptions o;
  EXPECT_EQ(o.option, CorrectionPolynomial);
  EXPECT_EQ(o.xColumn, 2);
  EXPECT_EQ(o.resultColumn, 5);
}

TEST(TransformPass, WholeDocumentKeepsLineOrder) {
  Lines lines;
  for (int i = 0; i < 100000; ++i) {
    if (i % 7 == 0)
      lines.push_back("Nr X Y");
    else
      lines.push_back(std::to_string(i) + " " + std::to_string(5700000 + i) + ".25 " +
                      std::to_string(7450000 + i % 1000) + ".5");
  }
  TransformOptions o = From2000Zone7To1992();
  // Spread over the cores, in the order of the lines.
  const LineViews views(lines.begin(), lines.end());
  Lines out = {"kept room"};
  RewriteBlockOverCores(TransformLineInto, views, o, out);
  ASSERT_EQ(out.size(), lines.size());
  for (size_t i = 0; i < lines.size(); i += 997) EXPECT_EQ(out[i], TransformLine(lines[i], o)) << i;
  EXPECT_EQ(out.back(), TransformLine(lines.back(), o));
  RewriteBlockOverCores(TransformLineInto, LineViews{}, o, out);
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace wirko
