#include "core/view/printpages.h"

#include <gtest/gtest.h>

#include <random>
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

// The wrapping rule written out literally over arrays of every character's
// cell edges, as the control lays a line out; the one-pass version must give
// the same rows. One-byte characters only.
std::vector<std::size_t> LiteralRowStarts(const std::string& line, const PrintGrid& grid) {
  std::vector<long long> right;
  long long x = 0;
  for (char c : line) {
    x = c == '\t' ? (x / grid.tabWidth + 1) * grid.tabWidth : x + 1;
    right.push_back(x);
  }
  const auto blank = [&](std::size_t i) { return line[i] == ' ' || line[i] == '\t'; };
  std::vector<std::size_t> rows{0};
  std::size_t lastGoodBreak = 0, lastLineStart = 0, p = 0;
  long long startOffset = 0;
  while (p < line.size()) {
    if (right[p] - startOffset > grid.cellsPerRow) {
      if (lastGoodBreak == lastLineStart) {
        if (p > 0) lastGoodBreak = p;
        if (lastGoodBreak == lastLineStart) lastGoodBreak = lastLineStart + 1;
      }
      lastLineStart = lastGoodBreak;
      rows.push_back(lastGoodBreak);
      startOffset = lastGoodBreak > 0 ? right[lastGoodBreak - 1] : 0;
      p = lastGoodBreak + 1;
      continue;
    }
    if (p > 0 && blank(p - 1) && !blank(p)) lastGoodBreak = p;
    ++p;
  }
  return rows;
}

TEST(WrappedRowStarts, AgreesWithTheLiteralRuleOnRandomLines) {
  std::mt19937 random(18);
  const std::string alphabet = "ab  \t";
  for (int round = 0; round < 3000; ++round) {
    const PrintGrid grid{60, 1 + static_cast<int>(random() % 20), 1 + static_cast<int>(random() % 16)};
    std::string line(random() % 60, 'a');
    for (char& c : line) c = alphabet[random() % alphabet.size()];
    ASSERT_EQ(WrappedRowStarts(line, grid), LiteralRowStarts(line, grid))
        << "cells " << grid.cellsPerRow << " tab " << grid.tabWidth << " line [" << line << "]";
  }
  // A tabulator wider than the whole row at a line's start: the control
  // prints an empty row after it, and pages are counted so.
  EXPECT_EQ(WrappedRowStarts("\t", PrintGrid{60, 10, 14}), (std::vector<std::size_t>{0, 1}));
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
