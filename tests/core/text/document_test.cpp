#include "core/text/document.h"

#include <gtest/gtest.h>

namespace wirko {
namespace {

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

}  // namespace
}  // namespace wirko
