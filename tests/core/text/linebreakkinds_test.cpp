#include "core/text/linebreakkinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/text/document.h"

namespace wirko {
namespace {

// The kinds found whole, a byte at a time (every CR at a piece's end) and
// by the bytes after each line of ParseDocument's; the kind written is
// ParseDocument's.
TEST(LineBreakKinds, FindsEveryKindAPieceAtATime) {
  const struct {
    std::string bytes;
    LineBreakKinds kinds;
    const char* names;
  } cases[] = {
      {"", {}, ""},
      {"1 2", {}, ""},
      {"a\r\nb\r\n", {true, false, false}, "CR LF"},
      {"a\nb", {false, true, false}, "LF"},
      {"a\rb\r", {false, false, true}, "CR"},
      {"a\r\nb\nc", {true, true, false}, "CR LF i LF"},
      {"a\rb\nc", {false, true, true}, "LF i CR"},  // no CR LF, and still written with it
      {"a\r\r\n", {true, false, true}, "CR LF i CR"},
      {"\n\r\n\r", {true, true, true}, "CR LF, LF i CR"},
      {"x\r\ny\r", {true, false, true}, "CR LF i CR"},  // a CR at the very end is one
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(LineBreakKindsOf(c.bytes), c.kinds);
    LineBreakCensus bytewise;
    for (char b : c.bytes) bytewise.Feed(std::string_view(&b, 1));
    EXPECT_EQ(bytewise.Kinds(), c.kinds);
    const Document doc = ParseDocument(c.bytes);
    EXPECT_EQ(c.kinds.Written(), doc.lineBreak);
    LineBreakKinds afterLines;
    const std::string text = c.bytes;  // with the NUL after its end
    for (std::string_view line : SplitLineViews(text)) afterLines.NoteBreakAt(line.data() + line.size());
    EXPECT_EQ(afterLines, c.kinds);
    EXPECT_EQ(LineBreakKindNames(c.kinds), c.names);
    EXPECT_EQ(c.kinds.Mixed(), std::string(c.names).find(" i ") != std::string::npos);
  }
}

// Long texts of breaks and letters, whole and cut into pieces anywhere (the
// sixteen-byte steps and their edges), against the kinds read line by line.
TEST(LineBreakKinds, AgreesWithTheLinesOnEveryMixture) {
  std::mt19937 random(25);
  for (int round = 0; round < 2000; ++round) {
    std::string text(random() % 120, 'a');
    const int breaks = static_cast<int>(random() % 6);
    for (char& c : text)
      if (static_cast<int>(random() % 8) < breaks) c = "\r\n"[random() % 2];
    LineBreakKinds expected;
    const std::string copy = text;  // with the NUL after its end
    for (std::string_view line : SplitLineViews(copy)) expected.NoteBreakAt(line.data() + line.size());
    ASSERT_EQ(LineBreakKindsOf(text), expected) << ::testing::PrintToString(text);
    LineBreakCensus pieces;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t size = std::min<std::size_t>(random() % 40, text.size() - at);
      pieces.Feed(std::string_view(text).substr(at, size));
      at += size;
    }
    ASSERT_EQ(pieces.Kinds(), expected) << ::testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace wirko
