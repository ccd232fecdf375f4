#include "core/view/printpages.h"

#include <gtest/gtest.h>

#include <string>

namespace wirko {
namespace {

TEST(WrappedRowStarts, WrapsAtWordStartsOrInsideWordsWiderThanTheRow) {
  const PrintGrid grid{60, 10, 4};
  struct Case {
    const char* name;
    std::string line;
    std::vector<std::size_t> expected;
  };
  const Case cases[] = {
      {"empty line is one row", "", {0}},
      {"exactly one row", "0123456789", {0}},
      // The row breaks at the last word start before the character that
      // overflows, here the space after "7890".
      {"word moves to the next row", "12345 7890 abc", {0, 6}},
      {"a word wider than the row is cut", "0123456789abcdefghijXY", {0, 10, 20}},
      {"tab reaches the next stop", "ab\tcd\tef\tgh", {0, 6}},
      // "ąę" are two bytes each in UTF-8 but one cell each.
      {"two-byte letters are one cell", "\xC4\x85\xC4\x99" "cdefgh ij", {0, 11}},
      {"control character is not measured", "ab\x01" "cd", {}},
      {"malformed UTF-8 is not measured", "ab\xC4", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrappedRowStarts(c.line, grid), c.expected) << c.name;
}

std::string NumberedLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

TEST(PageStarts, FullPagesOfShortLines) {
  const std::string text = NumberedLines(130);
  const auto noMeasure = [](std::size_t) -> std::size_t { ADD_FAILURE(); return 0; };
  const auto pages = PageStarts(text, PrintGrid{60, 80, 14}, noMeasure);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(text.substr(pages[1], 9), "line 61\r\n");
  EXPECT_EQ(text.substr(pages[2], 10), "line 121\r\n");
  // The empty line after the last line break never starts a page.
  EXPECT_EQ(PageStarts(NumberedLines(120), PrintGrid{60, 80, 14}, noMeasure).size(), 2u);
  EXPECT_TRUE(PageStarts("", PrintGrid{60, 80, 14}, noMeasure).empty());
}

TEST(PageStarts, WrappedLineContinuesOnTheNextPageAndLineBreaksOfAnyKindCount) {
  // Rows of 5 cells, 3 rows a page: "a" is one row, the long line four.
  const std::string text = "a\rbbbb cccc dddd eeee\nf";
  const auto pages = PageStarts(text, PrintGrid{3, 5, 14}, [](std::size_t) -> std::size_t { return 0; });
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(text.substr(pages[1]), "dddd eeee\nf");
}

TEST(PageStarts, PagesWithUnmeasurableCharactersAskThePrinter) {
  const std::string text = "a\nb\x01\nc\nd\ne\nf\n";
  std::vector<std::size_t> asked;
  const auto pages = PageStarts(text, PrintGrid{2, 10, 14}, [&](std::size_t start) {
    asked.push_back(start);
    return start + 5;  // the printer says: "b\x01\nc\n" fits
  });
  EXPECT_EQ(asked, (std::vector<std::size_t>{0}));
  EXPECT_EQ(pages, (std::vector<std::size_t>{0, 5, 9}));
}

}  // namespace
}  // namespace wirko
