// Character-list search and quick search.
#include <gtest/gtest.h>

#include "core/search/charlist.h"
#include "common/memorysettingsstorage.h"
#include "common/runs.h"
#include "core/search/quicksearch.h"
#include "core/text/cp1250.h"

namespace wirko {
namespace {

// Lines count from 0 in a place and from 1 in the expected strings, while columns count from 0 in
// both: {0, 7} reads "1:7".
std::string Where(const std::optional<TextPlace>& place) {
  if (!place) return "none";
  return std::to_string(place->line + 1) + ":" + std::to_string(place->column);
}

TEST(CharListSearch, FindsCharactersInOrNotInTheList) {
  const Lines doc = {"12.50 1O5.2", "7,5\t8,25", "  "};
  const CharListMatcher digits(kDefaultCharList, CharListMethod::NotInList);
  const CharListMatcher comma(",", CharListMethod::InList);
  // A downward search includes its start, an upward one begins just before it. The letter O stands
  // at column 7 of the first line, so going down from {0, 8} passes it by, and going up from {0,
  // 7} does not see it.
  struct {
    const char* name;
    const CharListMatcher& matcher;
    bool down;
    TextPlace from;
    const char* expected;
  } cases[] = {
      {"stray letter", digits, true, {0, 0}, "1:7"},
      {"continues after it", digits, true, {0, 8}, "2:1"},
      {"upwards", digits, false, {1, 1}, "1:7"},
      {"upwards excludes the start", digits, false, {0, 7}, "none"},
      {"next comma", comma, true, {0, 3}, "2:1"},
      {"comma upwards from the end", comma, false, LastLineEnd(doc), "2:5"},
      {"blanks and line ends never", digits, true, {1, 6}, "none"},
  };
  for (const auto& c : cases) {
    auto found = c.down ? FindListedCharDown(doc, c.matcher, c.from)
                        : FindListedCharUp(doc, c.matcher, c.from);
    EXPECT_EQ(Where(found), c.expected) << c.name;
  }
  // The line ends count as CR LF, so a list holding them finds them.
  const CharListMatcher lineFeed("\n", CharListMethod::InList);
  // The first line has 11 characters, so its CR counts as column 11 and its LF as column 12.
  EXPECT_EQ(Where(FindListedCharDown(doc, lineFeed, {0, 0})), "1:12");
  // A NUL byte is a character like any other; lists long and short.
  const Lines withNul = {std::string("1.\0" "2x", 5)};
  EXPECT_EQ(Where(FindListedCharDown(withNul, digits, {0, 0})), "1:2");
  EXPECT_EQ(Where(FindListedCharDown(withNul, CharListMatcher("x", CharListMethod::InList), {})),
            "1:4");
  const std::string manyDigits = "0123456789.abcdefgh";  // with the blanks, over 16
  EXPECT_EQ(Where(FindListedCharDown(withNul, CharListMatcher(manyDigits, CharListMethod::NotInList),
                                     {0, 0})),
            "1:2");
  EXPECT_EQ(Where(FindListedCharDown(withNul,
                                     CharListMatcher("abcdefghijklmnopqrstuvwxyz",
                                                     CharListMethod::InList),
                                     {0, 0})),
            "1:4");
  // A list byte is a Windows-1250 byte: ó is 0xF3.
  const Lines polish = {Utf8ToCp1250("1.0 gó")};
  EXPECT_EQ(Where(FindListedCharDown(polish, CharListMatcher(Utf8ToCp1250("ó"),
                                                             CharListMethod::InList),
                                     DocumentStart())),
            "1:5");
}

TEST(CharListSearch, LinesOfAFileWithoutCopies) {
  // Each literal becomes a std::string that lives for the whole pass, which the views need because
  // they point into it.
  for (const std::string bytes : {"", "a", "a\r\n", "a\r\nb\nc\rd", "\n\n", "x\r\r\n"}) {
    const LineViews views = SplitLineViews(bytes);
    EXPECT_EQ(Lines(views.begin(), views.end()), ParseDocument(bytes).lines) << bytes;
  }
  // A scan stops at each line's end, whatever follows it in the file.
  const std::string file = "ab\r\ncx\nq";
  const LineViews lines = SplitLineViews(file);
  const CharListMatcher x("x", CharListMethod::InList);
  EXPECT_EQ(Where(FindListedCharDown(lines, x, DocumentStart())), "2:1");
  // {1, 2} is the end of "cx", just past its x, and the q on the next line is not in the list.
  EXPECT_EQ(Where(FindListedCharDown(lines, x, {1, 2})), "none");
  // With an empty list NotInList has nothing to exclude, yet the CR LF after "ab" is still passed
  // over, so c is the first hit.
  EXPECT_EQ(Where(FindListedCharDown(lines, CharListMatcher("", CharListMethod::NotInList),
                                     {0, 2})),
            "2:0");
}

TEST(CharListSearch, WholeFileGivesThePlacesOfTheLines) {
  std::string manyLines;  // line numbers counted over long stretches
  // i % 17 is 0 for 0, 17, 34 and 51, so four of the 60 lines hold a comma and a b, with long
  // stretches of other lines between them.
  for (int i = 0; i < 60; ++i) manyLines += i % 17 ? "12.5 3\r\n" : "1,5 b\r\n";
  // The length 7 cuts off the last line feed of the text with the NUL, so that text ends right
  // after its x. The 300 letters make lines longer than the two smaller blocks used below.
  const std::string texts[] = {
      manyLines, "12.5 x\r\n1,0\r\n\r\nab", "1 a\n2 b\n", "a\rb c\r\r1", "1x\r\n2y\n3z\r4",
      std::string("1\0" "2\n.,x\n", 7), "", std::string(300, 'a') + "\n" + std::string(300, 'b')};
  const CharListMatcher matchers[] = {
      CharListMatcher(kDefaultCharList, CharListMethod::NotInList),
      CharListMatcher(",b", CharListMethod::InList),
      CharListMatcher("\n", CharListMethod::InList),
      CharListMatcher("0123456789.abcdefgh", CharListMethod::NotInList),
  };
  for (const std::string& bytes : texts) {
    for (const CharListMatcher& matcher : matchers) {
      const Lines lines = ParseDocument(bytes).lines;
      std::string expected, got;
      // The start is part of the search, so each step goes on one column after the last hit;
      // starting at the hit itself would find it again forever.
      for (auto at = FindListedCharDown(lines, matcher, DocumentStart()); at;
           at = FindListedCharDown(lines, matcher, {at->line, at->column + 1}))
        expected += Where(at) + " ";
      for (const ListedChar& found : FindAllListedChars(bytes, matcher)) {
        got += Where(found.place) + " ";
        const std::string& line = lines[found.place.line];
        // A hit at or past the line's length lies in its end, which counts as CR at size() and LF
        // one column later whatever break the text has. Even for a lone CR the byte found is a
        // line feed.
        EXPECT_EQ(found.byte, found.place.column < line.size()
                                  ? static_cast<unsigned char>(line[found.place.column])
                                  : found.place.column == line.size() ? '\r' : '\n');
      }
      EXPECT_EQ(got, expected) << bytes;
      // Read a run of whole lines at a time, in blocks smaller and larger
      // than the lines.
      for (const std::size_t block : {3, 16, 4096}) {
        std::string inRuns;
        std::size_t line = 0;
        ForEachRunOf(bytes, block, [&](std::string_view run, bool lastRun) {
          // The call returns how many line breaks the run held, and adding that makes line the
          // index of the first line of the next run.
          line += ForEachListedCharInRun(run, line, lastRun, matcher, [&](const ListedChar& found) {
            inRuns += Where(found.place) + " ";
          });
        });
        EXPECT_EQ(inRuns, expected) << bytes << " in blocks of " << block;
        // A text of n lines has n - 1 breaks; the empty text has one line and no break.
        EXPECT_EQ(line + 1, lines.size()) << "line breaks";
      }
    }
  }
}

TEST(QuickSearch, DefaultsAndLoading) {
  // The defaults, byte for byte.
  EXPECT_EQ(QuickSearchDefault(2), Utf8ToCp1250("DŁUGOŚCI BOKÓW"));
  EXPECT_EQ(QuickSearchDefault(5), Utf8ToCp1250("W S P Ó Ł R Z Ę D N E     W Y R Ó W N A N E"));
  // The literals are cut after \xB9 and \xEE because the C that follows is a hex digit and would
  // become part of the escape.
  EXPECT_EQ(QuickSearchDefault(7), "WYKAZ \"ODSTAJ\xB9" "CYCH\" OBSERWACJI D\xFAUGO\xEE" "CI");
  EXPECT_EQ(QuickSearchDefault(8),
            "WYKAZ \"ODSTAJ\xB9" "CYCH\" OBSERWACJI K\xB9TOWYCH/KIERUNKOWYCH");
  EXPECT_EQ(QuickSearchDefault(1), Utf8ToCp1250("WYZNACZALNOŚĆ PUNKTÓW WZGLĘDEM SĄSIEDZTWA:"));
  EXPECT_EQ(QuickSearchDefault(4), "MIARY K\xA5T\xD3W  lub  KIERUNK\xD3W");
  EXPECT_EQ(QuickSearchDefault(6), Utf8ToCp1250("PRZECIĘTNY BŁĄD POŁOŻENIA"));

  // Missing and empty values get their defaults; others are kept.
  MemorySettingsStorage store;
  // F2 is stored but empty, F3 has a text of its own and the other keys are missing, so one load
  // meets all three cases.
  store.WriteString(kSzybkoSzukajKey, "F2", "");
  store.WriteString(kSzybkoSzukajKey, "F3", "moje");
  QuickSearchTexts texts;
  texts.Load(store);
  // Keys and defaults count from 1 and the array from 0, so F2 and QuickSearchDefault(2) belong to
  // texts[1].
  EXPECT_EQ(texts.texts[1], "DŁUGOŚCI BOKÓW");
  EXPECT_EQ(texts.texts[2], "moje");
  // The loaded texts are UTF-8 while the defaults are Windows-1250 bytes, so the bytes 0xFA and
  // 0xEE show up here as ú and î.
  EXPECT_EQ(texts.texts[6], "WYKAZ \"ODSTAJąCYCH\" OBSERWACJI DúUGOîCI");
  // The test never wrote F8, so it is Load that puts the default into the store.
  EXPECT_EQ(store.ReadString(kSzybkoSzukajKey, "F8"),
            Cp1250ToUtf8(QuickSearchDefault(8)));
  EXPECT_EQ(texts.SearchText(7), QuickSearchDefault(7));

  // An emptied text is stored empty and back to its default at the next load.
  texts.texts[1].clear();
  texts.Save(store);
  EXPECT_EQ(store.ReadString(kSzybkoSzukajKey, "F2"), "");
  QuickSearchTexts next;
  next.Load(store);
  EXPECT_EQ(next.texts[1], "DŁUGOŚCI BOKÓW");

  // A character the code page lacks makes the text one that occurs nowhere.
  next.texts[0] = "a中";
  // The empty string is that text, since QuickSearch finds nothing for it. Dropping only the lost
  // character would leave "a", which would match in many places.
  EXPECT_EQ(next.SearchText(1), "");
}

TEST(QuickSearch, FirstOccurrenceCaseIgnored) {
  Lines report(200, "  1  2  3");
  report[119] = "ANALIZA STATYSTYCZNA POPRAWEK:";
  // The same heading stands on a later line too, so the test can tell the first occurrence from
  // the last.
  report[150] = "ANALIZA STATYSTYCZNA POPRAWEK:";
  report[10] = "WYKAZ \"ODSTAJ\xB9" "CYCH\" OBSERWACJI D\xFAUGO\xEE" "CI";
  auto found = QuickSearch(report, "analiza statystyczna poprawek:");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->start, (TextPlace{119, 0}));
  // The end is one past the last character, and the heading has 30 of them.
  EXPECT_EQ(found->end, (TextPlace{119, 30}));
  EXPECT_EQ(QuickSearch(report, QuickSearchDefault(7))->start.line, 10u);
  EXPECT_FALSE(QuickSearch(report, ""));
  EXPECT_FALSE(QuickSearch(report, "brak"));
}

}  // namespace
}  // namespace wirko
