/*
 * Tables of input lines and expected results pin down how a line is arranged into columns, by
 * spaces or by tabulators, and how tabulators are expanded. Each line goes through RewrittenLine
 * or RewrittenLines, which take the line rewriter as an argument next to its options. The
 * single-line tables cover the edge cases, and the tests on whole lists check that lines, empty
 * ones included, keep their place.
 */
#include "core/rearrange/arrange_columns.h"

#include <gtest/gtest.h>

#include "common/rewrittenlines.h"
#include "core/rearrange/expand_tabs.h"

namespace wirko {
namespace {

// At width 6 the left-aligned "12" takes 4 spaces after it, while the last field gets none.
// Right-aligned, the spaces go in front, so the last field is padded too. In the last case 4 bytes
// exceed the width of 3, so the cell grows to 6.
TEST(ArrangeBySpaces, CellsOfTheWidthAndTheKeptTail) {
  struct {
    const char* line;
    int width, count;
    bool right;
    const char* expected;
  } cases[] = {
      {"12\t7.25  A", 6, 0, false, "12    7.25  A"},
      {"12\t7.25  A", 6, 0, true, "    12  7.25     A"},
      // A field as long as the width gets a cell of twice the width.
      {"abcd x", 4, 0, false, "abcd    x"},
      {"abcd x", 4, 0, true, "    abcd   x"},
      // After field n the line's own text follows, from the delimiter on.
      {"A B C", 6, 1, false, "A     " " B C"},
      {"A\t B  C ", 6, 2, true, "     A     B  C "},
      // Exactly n fields (or fewer): trailing spaces go.
      {"A B", 6, 2, false, "A     B"},
      {"A", 6, 3, false, "A"},
      {"", 6, 0, false, ""},
      {" \t  ", 6, 0, true, ""},
      {"\xB3\xB9ka 1", 3, 0, false, "\xB3\xB9ka  1"},
  };
  for (const auto& c : cases) {
    const ArrangeOptions options{ColumnSeparation::Spaces, c.width, c.count, c.right};
    EXPECT_EQ(RewrittenLine(ArrangeLineInto, c.line, options), c.expected)
        << c.line << " width " << c.width << " count " << c.count << (c.right ? " right" : "");
  }
}

// Once field n is written its tabulator follows even if nothing is left, so "A B" with count 2
// ends in one, while "A" does not.
TEST(ArrangeByTabs, FieldsJoinedByOneTabulator) {
  struct {
    const char* line;
    int count;
    const char* expected;
  } cases[] = {
      {"   A  B", 0, "A\tB"},
      {"A B C D", 2, "A\tB\tC D"},
      {"A B", 2, "A\tB\t"},
      {"A B  C\t D ", 1, "A\tB  C\t D "},
      {"A", 2, "A"},
      {"  \t ", 0, ""},
  };
  for (const auto& c : cases) {
    const ArrangeOptions options{ColumnSeparation::Tabs, 14, c.count, false};
    EXPECT_EQ(RewrittenLine(ArrangeLineInto, c.line, options), c.expected) << c.line;
  }
}

TEST(ArrangeColumns, EveryLineKeepsItsPlace) {
  Lines lines = {"1 2", "", "  x\ty"};
  lines = RewrittenLines(ArrangeLineInto, lines, ArrangeOptions{ColumnSeparation::Spaces, 3, 0, false});
  EXPECT_EQ(lines, (Lines{"1  2", "", "x  y"}));
  lines = RewrittenLines(ArrangeLineInto, lines, ArrangeOptions{ColumnSeparation::Tabs, 3, 0, true});
  EXPECT_EQ(lines, (Lines{"1\t2", "", "x\ty"}));
}

TEST(ExpandTabs, SpacesUpToTheNextStop) {
  // The default stops are 14 columns apart: 13 letters leave one space to fill, 14 letters a whole
  // cell.
  const std::string sp(14, ' ');
  struct {
    std::string line;
    std::string expected;
  } cases[] = {
      {"\tX", sp + "X"},
      {"abcdefghijklm\tX", "abcdefghijklm X"},
      {"abcdefghijklmn\tX", "abcdefghijklmn" + sp + "X"},
      {"a\t\tb\t", "a" + sp.substr(1) + sp + "b" + sp.substr(1)},
      {"no tabs", "no tabs"},
  };
  for (const auto& c : cases) EXPECT_EQ(RewrittenLine(ExpandTabsLineInto, c.line, ExpandTabsOptions{}), c.expected) << c.line;

  Lines lines = {"a", "\tb"};
  EXPECT_TRUE(HasTabs(lines));
  lines = RewrittenLines(ExpandTabsLineInto, lines, ExpandTabsOptions{});
  EXPECT_EQ(lines[1], std::string(14, ' ') + "b");
  EXPECT_FALSE(HasTabs(lines));
}

}  // namespace
}  // namespace wirko
