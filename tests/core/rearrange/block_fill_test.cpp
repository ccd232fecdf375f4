#include "core/rearrange/block_fill.h"

#include <gtest/gtest.h>

namespace wirko {
namespace {

TextSelection Column(int firstLine, int leftColumn, int lastLine, int rightColumn) {
  return {SelectionMode::Column, {firstLine, leftColumn}, {lastLine, rightColumn}};
}

const Lines kTable = {"123456789abcdefgh", "223456789ABCDEFGH", "323456789abc", "423456789abcdefgh"};

TEST(BlockFill, NumbersInFrontOfOrInPlaceOfAColumnBlock) {
  // Columns 10 to 12 of lines 1 to 4; the caret stands after column 12.
  const TextSelection block = Column(1, 10, 4, 13);
  ASSERT_EQ(SelectedLineCount(kTable, block), 4);
  const std::vector<std::string> fill = FillWithNumbers({100, 10}, 4);

  BlockFillResult front = FillBlock(kTable, block, fill, false);
  EXPECT_EQ(front.lines, (Lines{"123456789100abcdefgh", "223456789110ABCDEFGH", "323456789120abc",
                                "423456789130abcdefgh"}));
  EXPECT_EQ(front.caret, (TextPosition{1, 10}));

  BlockFillResult instead = FillBlock(kTable, block, FillWithNumbers({5, -2}, 4), true);
  EXPECT_EQ(instead.lines,
            (Lines{"1234567895defgh", "2234567893DEFGH", "3234567891", "423456789-1defgh"}));
  // The anchor may be the lower right corner.
  EXPECT_EQ(FillBlock(kTable, Column(4, 13, 1, 10), fill, false).lines, front.lines);
}

TEST(BlockFill, ShortLinesArePaddedToTheBlock) {
  const Lines lines = {"abcdefgh", "ab", "", "abcdefgh"};
  // The block's left edge lies past the end of lines 2 and 3.
  EXPECT_EQ(FillBlock(lines, Column(1, 5, 4, 7), FillWithText("X", 4), false).lines,
            (Lines{"abcdXefgh", "ab  X", "    X", "abcdXefgh"}));
  // Empty rows at the end pad nothing; those before a row that is not empty do.
  EXPECT_EQ(FillBlock(lines, Column(2, 2, 3, 6), {"1", ""}, true).lines,
            (Lines{"abcdefgh", "a1", "", "abcdefgh"}));
  EXPECT_EQ(FillBlock(lines, Column(2, 2, 3, 6), {"", "2"}, true).lines,
            (Lines{"abcdefgh", "a", " 2", "abcdefgh"}));
  // A block wholly past the ends of its lines is still a selection.
  EXPECT_EQ(SelectedLineCount(lines, Column(2, 4, 3, 6)), 2);
  EXPECT_EQ(FillBlock(lines, Column(2, 4, 3, 6), {"1", "2"}, false).lines,
            (Lines{"abcdefgh", "ab 1", "   2", "abcdefgh"}));
  EXPECT_EQ(SelectedLineCount(lines, Column(1, 4, 4, 4)), 0);
}

TEST(BlockFill, TabulatorsCountTheirScreenWidth) {
  // A tabulator of which the block covers less than half stays outside it;
  // the first line's boundary then sets the column for every line.
  const Lines lines = {"\tabc", "0123456789xyz"};
  EXPECT_EQ(FillBlock(lines, Column(1, 10, 2, 13), FillWithText("F", 2), false).lines,
            (Lines{"\tFabc", "012345678z    F9xy"}));
  EXPECT_EQ(FillBlock(lines, Column(2, 1, 1, 7), FillWithText("F", 2), true).lines,
            (Lines{"F\tabc", "F6789xyz"}));
  EXPECT_EQ(FillBlock(lines, Column(2, 1, 1, 9), FillWithText("F", 2), true).lines,
            (Lines{"Fabc", "F89xyz"}));
}

// A normal selection is pasted over as a stream. Whole lines, in either
// direction and up to the last line, keep the document's number of lines;
// the columns of a lines selection do not count.
TEST(BlockFill, NormalAndWholeLineSelections) {
  const Lines lines = {"abc", "def", "ghi"};
  struct {
    const char* name;
    TextSelection selection;
    bool replace;
    Lines expected;
    TextPosition caret;
  } cases[] = {
      {"across lines", {SelectionMode::Normal, {1, 2}, {3, 2}}, false, {"aXbc", "Xdef", "Xg", "hi"}, {4, 1}},
      {"replacing", {SelectionMode::Normal, {3, 2}, {1, 2}}, true, {"aX", "X", "X", "hi"}, {4, 1}},
      {"ending at column 1", {SelectionMode::Normal, {1, 1}, {3, 1}}, false, {"Xabc", "Xdef", "ghi"}, {3, 1}},
      {"within a line", {SelectionMode::Normal, {2, 2}, {2, 3}}, false, {"abc", "dXe", "f", "ghi"}, {3, 1}},
      {"from virtual space", {SelectionMode::Normal, {1, 6}, {2, 2}}, true, {"abcX", "X", "ef", "ghi"}, {3, 1}},
      {"to the end", {SelectionMode::Normal, {2, 1}, {3, 4}}, true, {"abc", "X", "X", ""}, {4, 1}},
      {"lines 1-2", {SelectionMode::Lines, {1, 1}, {2, 4}}, false, {"Xabc", "Xdef", "ghi"}, {3, 1}},
      {"lines upwards, replacing", {SelectionMode::Lines, {2, 4}, {1, 1}}, true, {"X", "X", "ghi"}, {3, 1}},
      {"lines to the last", {SelectionMode::Lines, {2, 1}, {3, 4}}, false, {"abc", "Xdef", "Xghi"}, {3, 5}},
      {"one line", {SelectionMode::Lines, {2, 3}, {2, 3}}, true, {"abc", "X", "ghi"}, {3, 1}},
  };
  for (const auto& c : cases) {
    const int n = SelectedLineCount(lines, c.selection);
    const BlockFillResult result = FillBlock(lines, c.selection, FillWithText("X", n), c.replace);
    EXPECT_EQ(result.lines, c.expected) << c.name;
    EXPECT_EQ(result.caret, c.caret) << c.name;
  }
  EXPECT_EQ(SelectedLineCount(lines, {SelectionMode::Normal, {2, 2}, {2, 2}}), 0);
}

TEST(BlockFill, NumberSequences) {
  EXPECT_EQ(FillWithNumbers({5, -2}, 4), (std::vector<std::string>{"5", "3", "1", "-1"}));
  // Values past the 32-bit range are written exactly.
  EXPECT_EQ(FillWithNumbers({2147483647, 1}, 2), (std::vector<std::string>{"2147483647", "2147483648"}));
  EXPECT_EQ(FillWithNumbers({-2147483647 - 1, -2147483647 - 1}, 3).back(), "-6442450944");

  struct {
    const char* start;
    const char* step;
    bool valid;
  } typed[] = {{"100", "10", true}, {" -5 ", "+2", true}, {"", "1", false}, {"1", "", false},
               {"1.5", "1", false}, {"x", "1", false}, {"2147483648", "1", false},
               {"-2147483648", "1", true}, {"+-1", "1", false}, {"1", "1e2", false}};
  for (const auto& t : typed)
    EXPECT_EQ(ParseNumberSequence(t.start, t.step).has_value(), t.valid) << t.start << " " << t.step;
  EXPECT_EQ(ParseNumberSequence(" -5 ", "+2")->start, -5);
}

}  // namespace
}  // namespace wirko
