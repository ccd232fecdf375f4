// The editor's search rules on Windows-1250 lines.
#include "core/search/textsearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/search/charclass.h"
#include "core/search/charlist.h"
#include "core/search/quicksearch.h"
#include "core/text/cp1250.h"

namespace wirko {
namespace {

// After the conversion each character is one byte, so the expected columns count characters. In
// UTF-8 the Ą of "zażółć ĄŚŁ" would be at column 11 and not at 7.
Lines Cp1250Lines(std::initializer_list<const char*> utf8) {
  Lines lines;
  for (const char* line : utf8) lines.push_back(Utf8ToCp1250(line));
  return lines;
}

// "L:C-C" (1-based line, 0-based columns) of a found occurrence, or "none".
std::string Where(const std::optional<TextSpan>& span) {
  if (!span) return "none";
  // Only the line of the start is written, because an occurrence never spans two lines.
  return std::to_string(span->start.line + 1) + ":" + std::to_string(span->start.column) + "-" +
         std::to_string(span->end.column);
}

struct SearchCase {
  const char* name;
  std::initializer_list<const char*> lines;  // UTF-8
  const char* text;                          // UTF-8
  SearchOptions options;
  SearchDirection direction;
  // The caret counts lines from 0, unlike the expected string. In the table an empty {} puts it at
  // the start of the text.
  TextPlace caret;
  // A span whose start and end are equal means that nothing is selected, and then selectionOnly
  // has no effect.
  TextSpan selection;
  SearchScope scope;
  const char* expected;
};

// Lines handed out `size` at a time, each block's views made anew for its
// visit (as a text converted a block at a time is); `visited` counts the
// blocks read.
class BlocksOf final : public LineBlocks {
 public:
  // Only a reference is kept, so the lines have to outlive this object.
  BlocksOf(const Lines& lines, std::size_t size) : lines_(lines), size_(size) {}
  std::size_t LineCount() const override { return lines_.size(); }
  std::size_t LineLength(std::size_t line) const override { return lines_.at(line).size(); }
  // from and to are line indexes, both included. Blocks are handed over whole, so one may begin
  // before from or end after to, and the visitor has to keep to its own region.
  void VisitBlocks(std::size_t from, std::size_t to, SearchDirection direction,
                   const BlockVisit& visit) const override {
    EXPECT_LE(from, to);
    EXPECT_LT(to, lines_.size());
    std::vector<std::size_t> starts;
    for (std::size_t first = from / size_ * size_; first <= to; first += size_) starts.push_back(first);
    // Only the order of the blocks is turned round; the lines inside a block still run downwards.
    if (direction == SearchDirection::Backward) std::reverse(starts.begin(), starts.end());
    for (std::size_t first : starts) {
      // Counted before the visit, so the block in which a search ends is part of the count.
      ++visited;
      // The last block may be shorter: three lines in blocks of two give one of two lines and one
      // of one.
      const std::size_t end = std::min(first + size_, lines_.size());
      const LineViews block(lines_.begin() + static_cast<std::ptrdiff_t>(first),
                            lines_.begin() + static_cast<std::ptrdiff_t>(end));
      // The visitor returns false when it needs no more blocks. The views are gone after this
      // pass, so a search may keep places but not the views themselves.
      if (!visit(first, block)) return;
    }
  }
  // VisitBlocks is const and still has to count, hence mutable.
  mutable int visited = 0;

 private:
  const Lines& lines_;
  std::size_t size_;
};

constexpr SearchDirection kDown = SearchDirection::Forward;
constexpr SearchDirection kUp = SearchDirection::Backward;
constexpr SearchOptions kPlain{};
constexpr SearchOptions kCase{.matchCase = true};
constexpr SearchOptions kWords{.wholeWords = true};

TEST(TextSearch, SearchRules) {
  // Occurrences are counted from the start of the line even when the caret is further on. In
  // "abababab" they stand at 0 and 4, so from column 1 the answer is 4-8 and not 2-6. A candidate
  // that fails the whole-word check uses up no characters: in "aba ab" the first ab is refused and
  // 4-6 is found.
  const SearchCase cases[] = {
      // Letter case: Polish capitals fold like A/a unless case must match.
      {"fold Ą Ś Ł", {"xx", "zażółć ĄŚŁ"}, "ąśł", kPlain, kDown, {}, {}, {}, "2:7-10"},
      {"fold both ways", {"ŁĄKA łąka"}, "Łąka", kPlain, kDown, {}, {}, {}, "1:0-4"},
      {"match case", {"ŁĄKA łąka Łąka"}, "Łąka", kCase, kDown, {}, {}, {}, "1:10-14"},
      {"ß and µ keep", {"SS ß"}, "ß", kPlain, kDown, {}, {}, {}, "1:3-4"},
      // Whole words by the code page's letters and digits.
      {"12 not in 123", {"123 A12 12-3"}, "12", kWords, kDown, {}, {}, {}, "1:8-10"},
      {"12 not after ą", {"ą12 _12 12"}, "12", kWords, kDown, {}, {}, {}, "1:8-10"},
      {"12 whole at ends", {"12"}, "12", kWords, kDown, {}, {}, {}, "1:0-2"},
      {"failed candidate hides nothing", {"aba ab"}, "ab", kWords, kDown, {}, {}, {}, "1:4-6"},
      {"without whole words", {"123"}, "12", kPlain, kDown, {}, {}, {}, "1:0-2"},
      // Occurrences never overlap: in aaaa they start at 0 and 2 only.
      {"aa in aaaa from 1", {"aaaa"}, "aa", kPlain, kDown, {0, 1}, {}, {}, "1:2-4"},
      {"aa in aaa from 1", {"aaa", "b"}, "aa", kPlain, kDown, {0, 1}, {}, {}, "none"},
      {"aa in aaaa up", {"aaaa"}, "aa", kPlain, kUp, {0, 3}, {}, {}, "1:0-2"},
      {"restart inside a partial match", {"aaab"}, "aab", kPlain, kDown, {}, {}, {}, "1:1-4"},
      {"folded partial match", {"xAbAaBaB"}, "abab", kPlain, kDown, {0, 1}, {}, {}, "1:4-8"},
      {"abab twice in ababab..", {"abababab"}, "abab", kPlain, kDown, {0, 1}, {}, {}, "1:4-8"},
      {"never across lines", {"ab", "c"}, "bc", kPlain, kDown, {}, {}, {}, "none"},
      // Regions and directions.
      {"down from caret", {"x1 x2", "x3"}, "x", kPlain, kDown, {0, 1}, {}, {}, "1:3-4"},
      {"down skips above", {"x", "y"}, "x", kPlain, kDown, {1, 0}, {}, {}, "none"},
      {"up from caret", {"x1 x2", "x3"}, "x", kPlain, kUp, {1, 0}, {}, {}, "1:3-4"},
      {"up must end before caret", {"abc"}, "ab", kPlain, kUp, {0, 1}, {}, {}, "none"},
      {"up at caret end", {"abc"}, "ab", kPlain, kUp, {0, 2}, {}, {}, "1:0-2"},
      {"entire scope ignores caret", {"x", "y"}, "x", kPlain, kDown, {1, 1}, {}, {.entireScope = true}, "1:0-1"},
      {"selection only", {"x x x", "x"}, "x", kPlain, kDown, {0, 0}, {{0, 1}, {0, 4}},
       {.selectionOnly = true}, "1:2-3"},
      {"selection only up", {"x x x", "x"}, "x", kPlain, kUp, {1, 1}, {{0, 1}, {0, 4}},
       {.selectionOnly = true}, "1:2-3"},
      {"occurrence must lie in selection", {"abc"}, "bc", kPlain, kDown, {0, 0}, {{0, 0}, {0, 2}},
       {.selectionOnly = true}, "none"},
      {"selection within entire scope", {"x x", "x"}, "x", kPlain, kDown, {1, 1}, {{0, 1}, {1, 0}},
       {.selectionOnly = true, .entireScope = true}, "1:2-3"},
      {"no selection: option ignored", {"x", "x"}, "x", kPlain, kDown, {0, 1}, {},
       {.selectionOnly = true}, "2:0-1"},
      {"empty text", {"abc", ""}, "", kPlain, kDown, {}, {}, {}, "none"},
      {"empty document", {""}, "a", kPlain, kDown, {}, {}, {}, "none"},
  };
  for (const SearchCase& c : cases) {
    const Lines lines = Cp1250Lines(c.lines);
    const TextSearcher searcher(Utf8ToCp1250(c.text), c.options);
    // Caret, selection, scope and direction become one span here, and an occurrence has to lie
    // wholly inside it. Going up, the span ends at the caret: in "abc" the text "ab" is found from
    // column 2 but not from column 1.
    const TextSpan region = SearchRegion(lines, c.caret, c.selection, c.scope, c.direction);
    EXPECT_EQ(Where(FindOccurrence(lines, searcher, region, c.direction)), c.expected) << c.name;
    // The same a block of lines at a time, blocks of one line and of two.
    for (std::size_t size : {1, 2}) {
      // Blocks of one line and of two put the borders in different places, and neither the region
      // nor the result may depend on them.
      const BlocksOf blocks(lines, size);
      const TextSpan blockRegion = SearchRegion(blocks, c.caret, c.selection, c.scope, c.direction);
      EXPECT_EQ(blockRegion, region) << c.name;
      EXPECT_EQ(Where(FindOccurrence(blocks, searcher, blockRegion, c.direction)), c.expected) << c.name << size;
    }
  }
}

// A search a block at a time reads the blocks up to the occurrence and no
// further, in the search's direction, and finds what the whole lines give.
TEST(TextSearch, BlocksAreReadUpToTheOccurrence) {
  const Lines lines = Cp1250Lines({"a", "b", "c ąx", "d", "e", "x", "f", "g"});
  const TextSearcher searcher(Utf8ToCp1250("ĄX"), kPlain);
  const BlocksOf down(lines, 2);
  EXPECT_EQ(Where(FindOccurrence(down, searcher, WholeDocument(down), kDown)), "3:2-4");
  EXPECT_EQ(down.visited, 2);
  const BlocksOf up(lines, 2);
  EXPECT_EQ(Where(FindOccurrence(up, searcher, WholeDocument(up), kUp)), "3:2-4");
  EXPECT_EQ(up.visited, 3);
  const BlocksOf quick(lines, 3);
  EXPECT_EQ(QuickSearch(quick, "x"), QuickSearch(lines, "x"));
  // With three lines to a block, the x of "c ąx" is already in the first one.
  EXPECT_EQ(quick.visited, 1);
  // A line past the end becomes the end of the last line, and a column past the end becomes the
  // length of its line, which is 4 for "c ąx".
  EXPECT_EQ(ClampPlace(quick, {9, 9}), (TextPlace{7, 1}));
  EXPECT_EQ(ClampPlace(quick, {2, 9}), (TextPlace{2, 4}));
  // A list without even one empty line. There is no valid line index to pass to VisitBlocks, so no
  // block may be asked for.
  const Lines none;
  const BlocksOf empty(none, 2);
  EXPECT_EQ(FindOccurrence(empty, searcher, WholeDocument(empty), kDown), std::nullopt);
  EXPECT_EQ(empty.visited, 0);
}

// An editor's UTF-8 text read as Windows-1250 lines: where the text is plain
// ASCII the views are its own bytes, else a conversion's; searches on them
// find what they find on the document's lines.
TEST(TextSearch, ViewsOfAnEditorTextSearchLikeItsLines) {
  const std::string ascii = "x1 X2\r\n\r\nab_ab x";
  // Old content has to go even when no line needs converting, which the first check below
  // confirms.
  std::string converted = "stale";
  LineViews views = Cp1250LineViews(ascii, converted);
  EXPECT_TRUE(converted.empty());
  ASSERT_EQ(views.size(), 3u);
  // "x1 X2" takes 5 bytes and the two CR LF take 4, so the third line starts at 9. Comparing
  // addresses shows that the text was not copied.
  EXPECT_EQ(views[2].data(), ascii.data() + 9);

  // Only the lines beyond ASCII are converted.
  const std::string mixed = "x1\nąx\r\nab";
  views = Cp1250LineViews(mixed, converted);
  EXPECT_EQ(views[0].data(), mixed.data());
  // The offset counts UTF-8 bytes: 3 for "x1" with its break, 3 for "ąx", where ą takes two, and 2
  // for the CR LF.
  EXPECT_EQ(views[2].data(), mixed.data() + 8);
  // The converted line ends in a single LF, although the text has CR LF there.
  EXPECT_EQ(converted, Utf8ToCp1250("ąx\n"));

  for (const std::string& utf8 : {ascii, std::string("zażółć X\nĄx ąx\n"), std::string("łx\rx"),
                                 mixed, std::string()}) {
    const Lines lines = ParseDocument(Utf8ToCp1250(utf8)).lines;
    // The views may point into utf8 and into converted, so both views and buffer are replaced
    // together; older views must not be used after this call.
    views = Cp1250LineViews(utf8, converted);
    ASSERT_EQ(Lines(views.begin(), views.end()), lines) << utf8;
    EXPECT_EQ(WholeDocument(views), WholeDocument(lines));
    EXPECT_EQ(LastLineEnd(views), LastLineEnd(lines));
    EXPECT_EQ(QuickSearch(views, "x"), QuickSearch(lines, "x"));
    for (const char* text : {"x", "ąx", "ab"}) {
      const TextSearcher searcher(Utf8ToCp1250(text), kWords);
      for (SearchDirection direction : {kDown, kUp}) {
        // The caret {1, 1} is past the end of the empty second line of the first text and outside
        // the empty text, so both forms also have to agree on places that do not exist.
        const TextSpan region = SearchRegion(views, {1, 1}, {}, {}, direction);
        EXPECT_EQ(region, SearchRegion(lines, {1, 1}, {}, {}, direction));
        EXPECT_EQ(FindOccurrence(views, searcher, region, direction),
                  FindOccurrence(lines, searcher, region, direction)) << utf8 << text;
      }
      const ReplaceAllResult onViews = ReplaceAll(views, searcher, WholeDocument(views), "y");
      const ReplaceAllResult onLines = ReplaceAll(lines, searcher, WholeDocument(lines), "y");
      EXPECT_EQ(onViews.count, onLines.count);
      EXPECT_EQ(onViews.newLines, onLines.newLines);
    }
  }
}

TEST(TextSearch, ReplaceAllCountsEveryOccurrenceOfTheRegion) {
  const Lines lines = {"aaa", "xa"};
  ReplaceAllResult result =
      ReplaceAll(lines, TextSearcher("a", kPlain), WholeDocument(lines), "b");
  EXPECT_EQ(result.count, 4u);
  Lines replaced = lines;
  // ReplaceAll leaves its lines as they are, and this call puts the new ones in. The result is
  // moved away here and gets a new value before it is read again.
  ApplyReplacement(replaced, std::move(result));
  EXPECT_EQ(replaced, (Lines{"bbb", "xb"}));

  // Only the changed span comes back, with the unchanged lines inside it.
  const Lines text = Cp1250Lines({"brak", "Ąb", "nic", "xą", "koniec ą"});
  result = ReplaceAll(text, TextSearcher(Utf8ToCp1250("ą"), kPlain),
                      {{1, 0}, {4, 3}}, Utf8ToCp1250("ść"));
  EXPECT_EQ(result.count, 2u);
  EXPECT_EQ(result.firstLine, 1u);
  EXPECT_EQ(result.lastLine, 3u);
  EXPECT_EQ(result.newLines, Cp1250Lines({"śćb", "nic", "xść"}));

  // The same in two steps: the extent, then the new lines written piece by
  // piece (any piece, unchanged lines included).
  struct GatheredLines final : LineSink {
    Lines lines;
    void StartLine() override { lines.emplace_back(); }
    // back() needs a line to exist, so StartLine has to be called before the first piece.
    void Append(std::string_view piece) override { lines.back().append(piece); }
  };
  const LineViews views(text.begin(), text.end());
  const TextSearcher ogonek(Utf8ToCp1250("ą"), kPlain);
  // The first step gives the same count and line numbers as ReplaceAll but builds no lines.
  const ReplaceAllResult extent = ReplaceAllExtent(views, ogonek, {{1, 0}, {4, 3}});
  EXPECT_EQ(extent.count, 2u);
  EXPECT_EQ(extent.firstLine, 1u);
  EXPECT_EQ(extent.lastLine, 3u);
  EXPECT_TRUE(extent.newLines.empty());
  GatheredLines gathered;
  // 3 and 4 are the first and last line to write, both included. The later part is written first,
  // so a part cannot lean on what was written before it. "koniec ą" comes out as it was, because
  // its ą is outside the region.
  WriteReplacedLines(views, ogonek, {{1, 0}, {4, 3}}, Utf8ToCp1250("ść"), 3, 4, gathered);
  WriteReplacedLines(views, ogonek, {{1, 0}, {4, 3}}, Utf8ToCp1250("ść"), 0, 2, gathered);
  EXPECT_EQ(gathered.lines, Cp1250Lines({"xść", "koniec ą", "brak", "śćb", "nic"}));

  // Non-overlapping, whole words, a replacement that contains the text.
  Lines doc = {"aaaa aa", "a-a a_a"};
  // Two occurrences are in "aaaa" and one in "aa". The inserted text is not searched again, or
  // putting aaa for aa would never end.
  EXPECT_EQ(ReplaceAllInDocument(doc, TextSearcher("aa", kPlain), "aaa"), 3u);
  EXPECT_EQ(doc, (Lines{"aaaaaa aaa", "a-a a_a"}));
  // A hyphen separates words and an underscore belongs to one, so "a-a" holds two whole words and
  // "a_a" none.
  EXPECT_EQ(ReplaceAllInDocument(doc, TextSearcher("a", kWords), ""), 2u);
  EXPECT_EQ(doc, (Lines{"aaaaaa aaa", "- a_a"}));
  EXPECT_EQ(ReplaceAllInDocument(doc, TextSearcher("", kPlain), "x"), 0u);
}

TEST(TextSearch, ReplaceOnFileBytesEqualsReplaceOnLines) {
  std::string longText;  // long enough for the whole-file scan of the C library
  // Every seventh line has a match in capitals and two matches side by side in "abab"; the others
  // have one at the start and one inside a longer word.
  for (int i = 0; i < 2000; ++i) longText += i % 7 ? "ab aab-x\r\n" : "AB abab\r\n";
  // The length 9 takes in the literal's closing NUL, so that text has a NUL near its start and
  // another after its last line feed.
  const std::string texts[] = {
      "ab ab\r\nab\r\n", "ab\nxab\nab", "ab\rab-ab\r", "", "ab", "\r\n\r\nab_ab ab",
      std::string("a\0b ab\n\n", 9), longText,
  };
  // The last two searches contain a line feed. Lines never hold one, so they find nothing there,
  // and the search on file bytes must not match across a break either.
  struct {
    const char* text;
    SearchOptions options;
  } searches[] = {{"ab", kPlain}, {"AB", kPlain}, {"ab", kWords}, {"b", kCase}, {"b\na", kPlain},
                  {"\n", kPlain}};
  for (const std::string& bytes : texts) {
    for (const auto& search : searches) {
      const TextSearcher searcher(search.text, search.options);
      Document doc = ParseDocument(bytes);
      // The replacement has a line feed of its own, which both ways have to write out in the same
      // manner.
      const std::size_t count = ReplaceAllInDocument(doc.lines, searcher, "Ź\n");
      std::string out;
      EXPECT_EQ(ReplaceAllInFileText(bytes, searcher, "Ź\n", out), count) << bytes << search.text;
      EXPECT_EQ(out, SerializeDocument(doc)) << bytes << search.text;
    }
  }
  // Mixed line breaks are written anew on saving: the lines' way only.
  std::string out = "untouched";
  // CR LF with LF here, and CR with LF in the next call. Both are refused, and out has to keep
  // what it held.
  EXPECT_FALSE(ReplaceAllInFileText("ab\r\nab\nab", TextSearcher("ab", kPlain), "x", out));
  EXPECT_FALSE(ReplaceAllInFileText("ab\rab\nab", TextSearcher("ab", kPlain), "x", out));
  EXPECT_EQ(out, "untouched");
}

TEST(TextSearch, SelectionComparedThroughUpperCase) {
  const std::string text = Utf8ToCp1250("żółw");
  EXPECT_TRUE(SelectionMatchesText(Utf8ToCp1250("ŻÓŁW"), text, false));
  EXPECT_FALSE(SelectionMatchesText(Utf8ToCp1250("ŻÓŁW"), text, true));
  EXPECT_TRUE(SelectionMatchesText(text, text, true));
  // The whole selection has to equal the text; beginning with it is not enough.
  EXPECT_FALSE(SelectionMatchesText(Utf8ToCp1250("żółwie"), text, false));
  EXPECT_EQ(ReplacedCountMessage(4), "Zamieniono 4 tekstów.");
}

TEST(TextSearch, CaseTablesPairEveryLetterOfTheCodePage) {
  // Every byte whose character has a lower/upper-case partner in the code
  // page maps to it, and only letters do.
  for (int b = 0; b < 256; ++b) {
    // The counter is an int because an unsigned char would go from 255 back to 0 and never reach
    // 256.
    const auto byte = static_cast<unsigned char>(b);
    const unsigned char lower = Cp1250Lower(byte), upper = Cp1250Upper(byte);
    // A byte that changes has to come back through the other table, so two capitals can never
    // share one small letter. A byte without a partner maps to itself and skips the check.
    if (lower != byte) {
      EXPECT_EQ(Cp1250Upper(lower), byte) << b;
      EXPECT_TRUE(Cp1250IsAlphanumeric(byte)) << b;
    }
    if (upper != byte) {
      EXPECT_EQ(Cp1250Lower(upper), byte) << b;
    }
  }
  EXPECT_EQ(Cp1250ToLower(Utf8ToCp1250("ĄĆĘŁŃÓŚŹŻ")), Utf8ToCp1250("ąćęłńóśźż"));
  EXPECT_FALSE(Cp1250IsWordChar('-'));
  // This byte lies among the letters of the code page, so a plain range check would take it for
  // one.
  EXPECT_FALSE(Cp1250IsWordChar(0xD7));  // ×
  // The underscore counts as part of a word, which is why 12 is not a whole word in "_12".
  EXPECT_TRUE(Cp1250IsWordChar('_'));
}

}  // namespace
}  // namespace wirko
