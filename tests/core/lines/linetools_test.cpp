/*
 * Checks the line tools: marking duplicate, single, empty and text-matching lines, counting
 * occurrences, parsing a typed line number and stretching a column selection. Tables of small
 * cases fix the exact line numbers and the Polish messages, while random documents go through both
 * the tools and slow reference searches written here, which must agree. The functions that work
 * run by run are in turn held against those that take the whole document. Line numbers in the
 * results are 1-based and ascending, and the random generators have fixed seeds.
 */
#include "core/lines/linetools.h"

#include <gtest/gtest.h>

#include <random>

#include "common/runs.h"
#include "core/text/cp1250.h"

namespace wirko {
namespace {

using ::testing::TestWithParam;

// Reference results by comparing every pair of lines, as the tools are
// defined; the real tools hash instead.
LineNumbers PairwiseDuplicates(const Lines& lines) {
  LineNumbers marked;
  // Line j is marked if an equal line stands above it, so the first of a group stays unmarked:
  // "A", "B", "A", "A" gives 3 and 4. The break keeps a line with several earlier twins from being
  // entered twice.
  for (std::size_t j = 1; j < lines.size(); ++j)
    for (std::size_t i = 0; i < j; ++i)
      if (lines[i] == lines[j]) {
        marked.push_back(static_cast<int>(j + 1));
        break;
      }
  return marked;
}

LineNumbers PairwiseSingles(const Lines& lines) {
  LineNumbers marked;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    bool repeated = false;
    // The scan covers lines above and below, so the first of a repeated group is no single either;
    // i != j keeps a line from matching itself.
    for (std::size_t j = 0; j < lines.size(); ++j) repeated |= i != j && lines[i] == lines[j];
    if (!repeated) marked.push_back(static_cast<int>(i + 1));
  }
  return marked;
}

struct MarkCase {
  // Becomes the suffix of the generated test's name, so it must be unique and made of letters and
  // digits.
  const char* name;
  Lines lines;
  LineNumbers duplicates;
  LineNumbers singles;
  LineNumbers empty;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MarkCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class MarkTools : public TestWithParam<MarkCase> {};

// Each case is checked twice, against the written numbers and against the pairwise search, so a
// slip in the table or in the reference shows up as well.
TEST_P(MarkTools, MatchExpectedAndPairwiseDefinition) {
  const MarkCase& c = GetParam();
  EXPECT_EQ(MarkDuplicates(c.lines), c.duplicates);
  EXPECT_EQ(MarkSingles(c.lines), c.singles);
  EXPECT_EQ(MarkEmptyLines(c.lines), c.empty);
  EXPECT_EQ(MarkDuplicates(c.lines), PairwiseDuplicates(c.lines));
  EXPECT_EQ(MarkSingles(c.lines), PairwiseSingles(c.lines));
}

INSTANTIATE_TEST_SUITE_P(
    Table, MarkTools,
    ::testing::Values(
        MarkCase{"ABAA", {"A", "B", "A", "A"}, {3, 4}, {2}, {}},
        MarkCase{"TrailingSpace", {"12 5", "12 5 "}, {}, {1, 2}, {}},
        MarkCase{"LeadingBlankAndTab", {"a", " a", "\ta", "a"}, {4}, {2, 3}, {}},
        MarkCase{"CaseCounts", {"ab", "AB", "ab"}, {3}, {2}, {}},
        MarkCase{"BlankLines", {"   \t", ",", "", "x"}, {}, {1, 2, 3, 4}, {1, 3}},
        MarkCase{"ThreeEqual", {"x", "x", "x"}, {2, 3}, {}, {}},
        MarkCase{"OneLine", {"x"}, {}, {1}, {}},
        MarkCase{"EqualEmptyLines", {"", "1", "", " "}, {3}, {2, 4}, {1, 3, 4}},
        MarkCase{"EmbeddedNul", {std::string("a\0b", 3), "a", std::string("a\0b", 3)}, {3}, {2}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MarkTools, RandomDocumentsMatchPairwiseDefinition) {
  unsigned seed = 12345;
  // The comma expression first advances the seed, with unsigned wraparound, and then returns 15 of
  // its upper bits, because the low bits of such a generator repeat after a short period.
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
  for (int round = 0; round < 50; ++round) {
    Lines lines(1 + next() % 40);
    // Lengths 0 to 2 over one repeated letter allow just five different lines: "", "a", "b", "aa"
    // and "bb". Documents of up to 40 lines are thus full of repeats.
    for (auto& line : lines) line = std::string(next() % 3, static_cast<char>('a' + next() % 2));
    EXPECT_EQ(MarkDuplicates(lines), PairwiseDuplicates(lines));
    EXPECT_EQ(MarkSingles(lines), PairwiseSingles(lines));
  }
}

TEST(MarkText, ContainmentIsCaseSensitiveAndEmptyTextMatchesNothing) {
  Lines lines{"xx AB yy", "ab", "cab d", "", "a b"};
  EXPECT_EQ(MarkLinesWithText(lines, "ab"), (LineNumbers{2, 3}));
  EXPECT_EQ(MarkLinesWithoutText(lines, "ab"), (LineNumbers{1, 4, 5}));
  EXPECT_EQ(MarkLinesWithText(lines, ""), LineNumbers{});
  // The empty text is found in no line, so the complementary tool marks each of them.
  EXPECT_EQ(MarkLinesWithoutText(lines, ""), (LineNumbers{1, 2, 3, 4, 5}));
  EXPECT_EQ(MarkedLinesMessage(2), "Zaznaczono 2 linii");
}

TEST(MarkText, PolishLettersCompareAsBytes) {
  Lines lines{Utf8ToCp1250("punkt Łąka"), Utf8ToCp1250("punkt łąka")};
  EXPECT_EQ(MarkLinesWithText(lines, Utf8ToCp1250("Łą")), LineNumbers{1});
}

TEST(MarkText, TextWithCharacterOutsideCodePageIsFoundNowhere) {
  // The first line holds a real question mark: if an unmappable character were converted to "?",
  // the foreign text would become "a?b" and match it. The empty search text it turns into instead
  // matches nothing.
  Lines lines{"a?b", "zł"};
  EXPECT_EQ(SearchTextFromUtf8("ł"), "\xB3");
  const std::string text = SearchTextFromUtf8("a€?b"), foreign = SearchTextFromUtf8("a\u4e2db");
  EXPECT_EQ(text, "a\x80?b");  // the euro sign is in the code page
  EXPECT_EQ(foreign, "");
  EXPECT_EQ(MarkLinesWithText(lines, foreign), LineNumbers{});
  EXPECT_EQ(MarkLinesWithoutText(lines, foreign), (LineNumbers{1, 2}));
  EXPECT_EQ(CountOccurrences(lines, foreign).occurrences, 0);
}

TEST(EmptyText, OnlyADocumentWithoutCharacters) {
  // A tool's lines: none for the empty text, one empty line for a text of one
  // line break (core/text/document.h).
  for (MarkTool tool : {MarkTool::Duplicates, MarkTool::Singles, MarkTool::Empty,
                        MarkTool::WithText, MarkTool::WithoutText})
    EXPECT_EQ(LinesToMark(tool, LineViews{}, "x"), LineNumbers{});
  // A list of one empty line is still given a mark here, although IsEmptyText reports true for it;
  // the tools return nothing only for a list without lines.
  EXPECT_EQ(LinesToMark(MarkTool::Empty, {""}), (LineNumbers{1}));
  EXPECT_EQ(LinesToMark(MarkTool::WithoutText, {"", ""}, "x"), (LineNumbers{1, 2}));
  EXPECT_TRUE(IsEmptyText({""}));
  EXPECT_TRUE(IsEmptyText({}));
  EXPECT_FALSE(IsEmptyText({"", ""}));  // a single line break
  EXPECT_FALSE(IsEmptyText({" "}));
}

TEST(CountOccurrences, NonOverlappingWithinLines) {
  struct Case {
    Lines lines;
    std::string text;
    std::int64_t occurrences, lines_;
  } cases[] = {
      {{"aaaa"}, "aa", 2, 1},
      {{"aaa"}, "aa", 1, 1},
      {{"a", "a"}, "aa", 0, 0},  // never across a line break
      {{"ab ab", "AB", "xab"}, "ab", 3, 2},
      {{"abc"}, "", 0, 0},
      {{""}, "x", 0, 0},
  };
  for (const Case& c : cases) {
    OccurrenceCount count = CountOccurrences(c.lines, c.text);
    EXPECT_EQ(count.occurrences, c.occurrences) << c.text;
    EXPECT_EQ(count.lines, c.lines_) << c.text;
  }
  EXPECT_EQ(OccurrenceMessage({2, 1}), "Tekst wystąpił 2 razy w 1 liniach.");
}

// Long lines over a two-letter alphabet (many partial matches, periodic texts)
// against counting by comparing at every position.
TEST(CountOccurrences, LongLinesAgreeWithNaiveSearch) {
  std::mt19937 random(11);
  // About one letter in eight is a "b", which leaves long stretches of "a" and so many matches
  // that fail late.
  auto word = [&](std::size_t length) {
    std::string s;
    for (std::size_t k = 0; k < length; ++k) s += random() % 8 ? 'a' : 'b';
    return s;
  };
  for (int round = 0; round < 200; ++round) {
    const Lines lines = {word(random() % 5000), word(random() % 300), std::string(2000, 'a')};
    // In every third round the text is a run of "a" only, to be found in the last line of 2000.
    // The length starts at 1, because the naive loop below would advance by zero on an empty text
    // and never end.
    std::string text = round % 3 ? word(1 + random() % 40) : std::string(1 + random() % 300, 'a');
    OccurrenceCount naive;
    for (const std::string& line : lines) {
      std::int64_t here = 0;
      for (std::size_t at = 0; at + text.size() <= line.size();) {
        if (line.compare(at, text.size(), text) == 0) {
          ++here;
          // Jumping over the whole match keeps matches from overlapping: "aa" in "aaa" is found at
          // 0, and the search goes on at 2, where no room is left, giving 1.
          at += text.size();
        } else {
          ++at;
        }
      }
      naive.occurrences += here;
      naive.lines += here > 0;
    }
    const OccurrenceCount count = CountOccurrences(lines, text);
    ASSERT_EQ(count.occurrences, naive.occurrences) << text;
    ASSERT_EQ(count.lines, naive.lines) << text;
    const LineNumbers with = MarkLinesWithText(lines, text);
    ASSERT_EQ(static_cast<std::int64_t>(with.size()), naive.lines) << text;
  }
}

// Texts of every mix of breaks, long enough for the sixteen-byte steps, read
// a run at a time: what the run tools find is what the line tools find on
// the lines of the whole text.
TEST(LinesInRuns, AgreeWithTheLineTools) {
  std::mt19937 random(5);
  for (int round = 0; round < 400; ++round) {
    std::string bytes(random() % 400, 'a');
    // The literal has eight characters before its terminating NUL, which % 8 never picks. "\r" and
    // "\n" are drawn separately, so lone ones and pairs both turn up.
    for (char& c : bytes) c = "aaab  \r\n"[random() % 8];
    const Lines lines = ParseDocument(bytes).lines;
    for (const std::string_view text : {"a", "ab", "b a", "aaa", "", "a\nb"}) {
      const OccurrenceCount expected = CountOccurrences(lines, text);
      const LineNumbers expectedWith = MarkLinesWithText(lines, text);
      // The texts have at most 399 bytes, so 4096 is larger than any of them, while 5 splits most
      // of them many times.
      for (const std::size_t block : {5, 64, 4096}) {
        OccurrenceCount count;
        LineNumbers with;
        std::size_t before = 0;
        ForEachRunOf(bytes, block, [&](std::string_view run, bool) {
          AddOccurrencesInRun(run, text, count);
          // The index i counts from 0 within the run. The callback still sees `before` as it was
          // ahead of this run, since the call's result is added only after it returns; + 1 makes
          // the number 1-based.
          before += ForEachLineWithTextInRun(run, text, [&](std::size_t i) {
            with.push_back(static_cast<int>(before + i + 1));
          });
        });
        const std::string where = ::testing::PrintToString(bytes) + " " + std::string(text) + " " + std::to_string(block);
        ASSERT_EQ(count.occurrences, expected.occurrences) << where;
        ASSERT_EQ(count.lines, expected.lines) << where;
        ASSERT_EQ(with, expectedWith) << where;
        // `before` ends as the number of line breaks, one less than the number of lines, even for
        // the empty text, which has one line.
        ASSERT_EQ(before + 1, lines.size()) << where;
      }
    }
  }
}

TEST(GoToLine, NumbersAndMessages) {
  struct Case {
    const char* typed;
    GoToLineResult::Status status;
    int line;
    const char* message;
  } cases[] = {
      {"3", GoToLineResult::Status::Ok, 3, ""},
      {"+5", GoToLineResult::Status::Ok, 5, ""},
      {"7", GoToLineResult::Status::OutOfRange, 0, "7 jest poza zakresem."},
      {"0", GoToLineResult::Status::OutOfRange, 0, "0 jest poza zakresem."},
      {"-2", GoToLineResult::Status::OutOfRange, 0, "-2 jest poza zakresem."},
      {"x", GoToLineResult::Status::NotANumber, 0, "x nie jest numerem wiersza."},
      {"", GoToLineResult::Status::NotANumber, 0, " nie jest numerem wiersza."},
      {"3.0", GoToLineResult::Status::NotANumber, 0, "3.0 nie jest numerem wiersza."},
      {"+-3", GoToLineResult::Status::NotANumber, 0, "+-3 nie jest numerem wiersza."},
      {"4294967297", GoToLineResult::Status::NotANumber, 0,
       "4294967297 nie jest numerem wiersza."},
  };
  for (const Case& c : cases) {
    GoToLineResult r = ParseGoToLine(c.typed, 5);
    EXPECT_EQ(r.status, c.status) << c.typed;
    if (r.ok()) EXPECT_EQ(r.line, c.line) << c.typed;
    else EXPECT_EQ(r.message, c.message);
  }
}

TEST(WholeColumn, StretchesSelectionOverAllLines) {
  // Columns 5 to 9 selected on line 20 of 100.
  EXPECT_EQ(WholeColumnBlock({20, 5}, {20, 9}, 100), (ColumnBlock{{1, 5}, {100, 9}}));
  EXPECT_EQ(WholeColumnBlock({20, 9}, {20, 5}, 100), (ColumnBlock{{1, 5}, {100, 9}}));
  // Earlier position is decided by line first: anchor below the caret.
  EXPECT_EQ(WholeColumnBlock({30, 2}, {10, 8}, 40), (ColumnBlock{{1, 8}, {40, 2}}));
  // No selection: a column of width zero at the caret.
  EXPECT_EQ(WholeColumnBlock({4, 3}, {4, 3}, 10), (ColumnBlock{{1, 3}, {10, 3}}));
}

}  // namespace
}  // namespace wirko
