/*
 * Checks that text split into lines by ParseDocument and joined by SerializeDocument comes back
 * byte for byte when it uses one kind of line break, and comes back with CR LF when it mixes them.
 * The overlong-line scan and DocumentView read the same bytes in their own ways, so their line
 * numbers and lines are held against ParseDocument's. The two countings differ at the end of a
 * text: n breaks make n + 1 lines for ParseDocument, while DocumentView leaves out an empty last
 * one.
 */
#include "core/text/document.h"
#include "core/text/linelength.h"

#include <gtest/gtest.h>

namespace wirko {
namespace {

// lineCount includes the empty line after a final break: "1 2\r\n3 4\r\n" counts 3.
struct RoundTrip {
  const char* name;
  std::string bytes;
  LineBreak kind;
  size_t lineCount;
};

TEST(Document, ReadAndWrittenUnchangedKeepsEveryByte) {
  std::string all;
  for (int b = 0; b < 256; ++b)
    if (b != '\r' && b != '\n') all.push_back(static_cast<char>(b));
  // The text with NULs needs its explicit length of 6, since a plain literal would end at the
  // first NUL. Text without any break counts as CrLf, and the empty text still has one line.
  const RoundTrip cases[] = {
      {"crlf", "1 2\r\n3 4\r\n", LineBreak::CrLf, 3},
      {"lf", "1 2\n3 4\n", LineBreak::Lf, 3},
      {"cr", "1 2\r3 4\r", LineBreak::Cr, 3},
      {"no final break", "a\r\nb", LineBreak::CrLf, 2},
      {"empty", "", LineBreak::CrLf, 1},
      {"only a break", "\n", LineBreak::Lf, 2},
      {"nul bytes", std::string("a\0b\n\0\n", 6), LineBreak::Lf, 3},
      {"all other bytes", all + "\r\n" + all, LineBreak::CrLf, 2},
      {"blank lines", "\r\n\r\n\r\n", LineBreak::CrLf, 4},
  };
  for (const auto& c : cases) {
    Document doc = ParseDocument(c.bytes);
    EXPECT_EQ(doc.lineBreak, c.kind) << c.name;
    EXPECT_EQ(doc.lines.size(), c.lineCount) << c.name;
    EXPECT_EQ(SerializeDocument(doc), c.bytes) << c.name;
  }
}

// The one case that does not round-trip: 8 bytes go in and 10 come out. CR mixed with LF is enough
// for CrLf, even where no CR LF occurs.
TEST(Document, MixedBreaksAreWrittenAsCrLf) {
  Document doc = ParseDocument("a\nb\r\nc\rd");
  ASSERT_EQ(doc.lines, (Lines{"a", "b", "c", "d"}));
  EXPECT_EQ(doc.lineBreak, LineBreak::CrLf);
  EXPECT_EQ(SerializeDocument(doc), "a\r\nb\r\nc\r\nd");
  EXPECT_EQ(ParseDocument("a\rb\n").lineBreak, LineBreak::CrLf);
}

TEST(Document, SingleHugeLine) {
  std::string huge(50u << 20, 'x');
  Document doc = ParseDocument(huge);
  ASSERT_EQ(doc.lines.size(), 1u);
  EXPECT_EQ(SerializeDocument(doc).size(), huge.size());
}

TEST(Document, FindOverlongLineCountsLinesByEveryBreakKind) {
  struct Case {
    std::string_view bytes;
    std::size_t maxLength;
    std::optional<OverlongLine> expected;
  };
  const Case cases[] = {
      {"", 0, std::nullopt},
      {"abc", 3, std::nullopt},
      {"abc", 2, OverlongLine{1, 3}},
      {"ab\r\nabcd\r\n", 3, OverlongLine{2, 4}},
      {"ab\rabc\rabcd", 3, OverlongLine{3, 4}},      // CR alone
      {"ab\n\r\nabcd", 3, OverlongLine{3, 4}},      // LF, then CR LF (one break)
      {"abc\r\r\nabc\nabc", 3, std::nullopt},      // CR, CR LF, LF
      {"abc\n\nabcdefgh", 7, OverlongLine{3, 8}},  // the last line, no break after it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindOverlongLine(c.bytes, c.maxLength), c.expected) << c.bytes;
    // The same fed in two pieces split anywhere (a CR LF cut in half among
    // them), and in single bytes.
    for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
      OverlongLineScan scan(c.maxLength);
      scan.Feed(c.bytes.substr(0, cut));
      scan.Feed(c.bytes.substr(cut));
      EXPECT_EQ(scan.Finish(), c.expected) << c.bytes << " cut at " << cut;
    }
    OverlongLineScan bytewise(c.maxLength);
    for (char byte : c.bytes) bytewise.Feed(std::string_view(&byte, 1));
    EXPECT_EQ(bytewise.Finish(), c.expected) << c.bytes;
  }
  // Line numbers agree with ParseDocument's on a long CR-only text.
  std::string many(100000, '\r');
  many += std::string(10, 'x');
  EXPECT_EQ(FindOverlongLine(many, 9), (OverlongLine{100001, 10}));
  EXPECT_EQ(ParseDocument(many).lines.size(), 100001u);
}

// The document's lines less the file's end: the empty line after a final
// break, and the empty text's one empty line.
TEST(DocumentView, TheDocumentsLinesWithoutTheFilesEnd) {
  const struct {
    std::string text;
    Lines lines;
    bool endsWithBreak;
  } cases[] = {
      {"", {}, false},
      {"\n", {""}, true},
      {"\r\n\r\n", {"", ""}, true},
      {"1 2\r\n3 4\r\n", {"1 2", "3 4"}, true},
      {"1 2\r3 4", {"1 2", "3 4"}, false},
      {"a\nb\r\nc\rd", {"a", "b", "c", "d"}, false},
      {"a\rb\n\n\r\r\n", {"a", "b", "", "", ""}, true},
      {std::string("a\0b\n\0", 5), {std::string("a\0b", 3), std::string(1, '\0')}, false},
  };
  for (const auto& c : cases) {
    const Document doc = ParseDocument(c.text);
    const DocumentView view{std::string(c.text)};
    EXPECT_EQ(view.lineBreak(), doc.lineBreak) << c.text;
    EXPECT_EQ(Lines(view.lines().begin(), view.lines().end()), c.lines) << c.text;
    EXPECT_EQ(view.EndsWithLineBreak(), c.endsWithBreak) << c.text;
    EXPECT_EQ(DataLineCount(doc.lines), c.lines.size()) << c.text;
    EXPECT_EQ(view.bytes(), c.text);
  }
}

TEST(DocumentView, ManyEmptyLinesCostSixteenBytesALineBesideTheText) {
  constexpr std::size_t kBreaks = 1000000;
  for (const std::string_view lineBreak : {"\n", "\r\n", "\r"}) {
    std::string text;
    text.reserve(kBreaks * lineBreak.size());
    for (std::size_t i = 0; i < kBreaks; ++i) text.append(lineBreak);
    // Taken before the move, after which text no longer holds the breaks.
    const std::size_t textSize = text.size();
    const DocumentView doc(std::move(text));
    ASSERT_EQ(doc.lines().size(), kBreaks);
    // The text itself, then one view a line and no spare room in the list.
    const std::size_t listBytes = doc.HeldBytes() - textSize;
    // Growth by doubling would fail here: room for 1048576 views of 16 bytes is 16777216 bytes,
    // over the limit of 16000064.
    EXPECT_LE(listBytes, 16 * doc.lines().size() + 64) << lineBreak.size();
  }
}

}  // namespace
}  // namespace wirko
