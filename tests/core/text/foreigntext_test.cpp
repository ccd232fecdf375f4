/*
 * Pins how a text's bytes are classed by two signs: whether they hold a NUL, and whether they are
 * UTF-8 with at least one character beyond ASCII. A table checks ForeignTextSignsOf on whole
 * texts; its results then serve as the reference for a ForeignTextCensus fed the same bytes in
 * pieces.
 */
#include "core/text/foreigntext.h"

#include <gtest/gtest.h>

#include <string>

namespace wirko {
namespace {

TEST(ForeignText, SignsOfTexts) {
  struct Case {
    std::string bytes;
    bool nul, utf8;
  };
  // Plain ASCII expects utf8 false, as it tells nothing about the encoding. Texts with NULs pass
  // their length, since std::string would otherwise stop at the first one.
  const Case cases[] = {
      {"", false, false},
      {"1 5553209.488 7401234.560\r\n", false, false},
      // Windows-1250: "ł" 0xB3, "ę" 0xEA, "ż" 0xBF, "Ł" 0xA3.
      {"P1 \xB3\xEAka\r\n", false, false},
      {"\xA3\xF3" "d\xBF\r\n", false, false},
      {"K\xEAs 12.5\r\n", false, false},
      // UTF-8: "łąka", "Łódź", a three-byte and a four-byte character.
      {"P1 \xC5\x82\xC4\x85ka\n", false, true},
      {"\xC5\x81\xC3\xB3" "d\xC5\xBA", false, true},
      {"\xE2\x82\xAC 5\n", false, true},
      {"\xF0\x9F\x98\x80", false, true},
      // Over-long forms, surrogates, past U+10FFFF, a cut sequence: not UTF-8.
      {"\xC0\xAE", false, false},
      {"\xE0\x80\xAE", false, false},
      {"\xED\xA0\x80", false, false},
      {"\xF4\x90\x80\x80", false, false},
      {"ab\xC5", false, false},
      // NUL bytes: a program, a UTF-16 text.
      {std::string("MZ\x90\0\x03\0", 6), true, false},
      {std::string("1\0 \0" "2\0", 6), true, false},
  };
  for (const Case& c : cases) {
    const ForeignTextSigns signs = ForeignTextSignsOf(c.bytes);
    EXPECT_EQ(signs.nulBytes, c.nul) << testing::PrintToString(c.bytes);
    EXPECT_EQ(signs.utf8, c.utf8) << testing::PrintToString(c.bytes);
  }
}

TEST(ForeignText, PiecesOfAnySizeGiveTheWholeTextsSigns) {
  const std::string texts[] = {
      "NR \xC5\x81\xC3\xB3" "d\xC5\xBA \xE2\x82\xAC \xF0\x9F\x98\x80 koniec 0123456789\n",
      "NR \xC5\x81\xC3\xB3" "d\xC5\xBA \xB3 0123456789\n",
      std::string("abcdefghij\0klmnopqrstuv", 23),
  };
  for (const std::string& text : texts) {
    const ForeignTextSigns whole = ForeignTextSignsOf(text);
    // Size 1 cuts between the bytes of each multi-byte character, so the census must carry an
    // unfinished sequence from one Feed to the next; the largest size is the whole text at once.
    for (std::size_t size = 1; size <= text.size(); ++size) {
      ForeignTextCensus census;
      for (std::size_t at = 0; at < text.size(); at += size) census.Feed(std::string_view(text).substr(at, size));
      EXPECT_EQ(census.Signs().nulBytes, whole.nulBytes) << size;
      EXPECT_EQ(census.Signs().utf8, whole.utf8) << size;
    }
  }
}

}  // namespace
}  // namespace wirko
