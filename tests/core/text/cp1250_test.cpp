#include "core/text/cp1250.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>

namespace wirko {
namespace {

std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  return bytes;
}

TEST(Cp1250, EveryByteRoundTripsThroughUtf16AndUtf8) {
  const std::string bytes = AllBytes();
  size_t unmapped = 0;
  EXPECT_EQ(Utf16ToCp1250(Cp1250ToUtf16(bytes), &unmapped), bytes);
  EXPECT_EQ(Utf8ToCp1250(Cp1250ToUtf8(bytes), &unmapped), bytes);
  EXPECT_EQ(unmapped, 0u);
}

TEST(Cp1250, PolishLettersAndUndefinedPositions) {
  // "Zażółć gęślą jaźń" in Windows-1250 and in UTF-8.
  const std::string cp = "Za\xBF\xF3\xB3\xE6 g\xEA\x9C\x6C\xB9 ja\x9F\xF1";
  const std::string utf8 = "Zażółć gęślą jaźń";
  EXPECT_EQ(Cp1250ToUtf8(cp), utf8);
  EXPECT_EQ(Utf8ToCp1250(utf8), cp);
  EXPECT_EQ(Cp1250ToUnicode(0xA5), u'Ą');
  EXPECT_EQ(Cp1250ToUnicode(0x80), u'€');
  for (int b : {0x81, 0x83, 0x88, 0x90, 0x98}) {
    char16_t c = Cp1250ToUnicode(static_cast<unsigned char>(b));
    EXPECT_GE(c, 0xE000) << b;  // private use, never a real character
    EXPECT_EQ(UnicodeToCp1250(c), b);
  }
}

TEST(Cp1250, CharactersWithoutAByteBecomeQuestionMarks) {
  size_t unmapped = 0;
  EXPECT_EQ(Utf8ToCp1250("a\xE4\xB8\xAD" "b\xF0\x9F\x98\x80" "c", &unmapped), "a?b?c");  // 中, 😀
  EXPECT_EQ(unmapped, 2u);
  unmapped = 0;
  EXPECT_EQ(Utf8ToCp1250("x\xC3(y\xE2\x82", &unmapped), "x?(y??");  // malformed UTF-8
  EXPECT_EQ(unmapped, 3u);
}

// An over-long form is malformed, one '?' a byte: never the character it
// spells (a period, a line break that a check before the conversion missed).
TEST(Cp1250, OverLongFormsAreMalformed) {
  size_t unmapped = 0;
  EXPECT_EQ(Utf8ToCp1250("a\xE0\x80\xAE" "b\xC0\xAE" "c\xF0\x80\x80\x8A" "d\xF4\x90\x80\x80", &unmapped),
            "a???b??c????d????");
  EXPECT_EQ(unmapped, 13u);
  EXPECT_EQ(Utf8TextToFileBytes("p\r\xE0\x80\x8Aq", LineBreak::Lf, &unmapped), "p\n???q");
}

// The one-pass conversion a save uses must give exactly what splitting the
// converted text into lines and joining them again gives.
TEST(Cp1250, FirstCharacterOutsideTheCodePage) {
  struct {
    const char* name;
    std::u16string text;
    std::optional<char32_t> expected;
  } cases[] = {
      {"Polish text, line breaks, undefined positions", u"Zażółć\r\n\uF781 €", std::nullopt},
      {"n with tilde after Polish letters", u"ąęñè", U'ñ'},
      {"e with grave", u"abè", U'è'},
      {"a pair of surrogates is one character", u"x\U0001F600", U'\U0001F600'},
      {"a lone surrogate", std::u16string(u"a") + char16_t(0xDC00), char32_t(0xDC00)},
  };
  for (const auto& c : cases) EXPECT_EQ(FirstCharacterOutsideCp1250(c.text), c.expected) << c.name;
  EXPECT_EQ(CharacterOutsideCp1250Message(U'ñ'),
            "Znaku „ñ” (U+00F1) nie ma w stronie kodowej Windows-1250: nie można go wstawić do "
            "dokumentu.");
}

TEST(Cp1250, FileBytesOfEditorTextEqualLinesJoinedAgain) {
  const std::string texts[] = {
      "",
      "abc",
      "1 2\r\n3 4\r\n",
      "a\nb\rc\r\nd",           // mixed breaks
      "\r\r\n\n\r",             // breaks only
      "x\r",                    // CR at the very end
      "Zażółć\r\ngęślą\njaźń",  // Polish letters around breaks
      "\t\x01 \x7f\r\n",        // control characters other than breaks
      "a\xE4\xB8\xAD\r\nb\xF0\x9F\x98\x80\n",  // characters without a byte
      "x\xC3\ry\xE2\x82\n",     // malformed UTF-8 next to breaks
      "p\r\xE0\x80\x8Aq",       // a CR and an over-long LF, which is no break
  };
  for (const std::string& text : texts)
    for (LineBreak br : {LineBreak::CrLf, LineBreak::Lf, LineBreak::Cr}) {
      size_t expectedUnmapped = 0, unmapped = 0;
      const std::string expected =
          SerializeDocument(ParseDocument(Utf8ToCp1250(text, &expectedUnmapped)).lines, br);
      EXPECT_EQ(Utf8TextToFileBytes(text, br, &unmapped), expected) << text;
      EXPECT_EQ(unmapped, expectedUnmapped) << text;
    }
  // Longer texts put every kind of piece at every place of the eight-byte
  // steps the conversion takes.
  const std::string pieces[] = {"12345.67 ", "ą", "\r\n", "\n", "\r", "\t", "\xE4\xB8\xAD", "\xC3", "x"};
  std::mt19937 random(1250);
  for (int round = 0; round < 400; ++round) {
    std::string text;
    for (int k = random() % 60; k > 0; --k) text += pieces[random() % std::size(pieces)];
    for (LineBreak br : {LineBreak::CrLf, LineBreak::Lf, LineBreak::Cr})
      ASSERT_EQ(Utf8TextToFileBytes(text, br), SerializeDocument(ParseDocument(Utf8ToCp1250(text)).lines, br))
          << text;
  }
  EXPECT_EQ(Utf8TextToFileBytes("ł\na\r\nb\rc", LineBreak::CrLf), "\xB3\r\na\r\nb\r\nc");
  EXPECT_EQ(Utf8TextToFileBytes("a\r\n\r\nb", LineBreak::Lf), "a\n\nb");
}

// A text written a piece at a time gives the bytes of the whole, wherever
// the pieces end: inside a character, between a CR and its LF, in a run of
// CRs.
TEST(Cp1250, TextWrittenInPiecesGivesTheBytesOfTheWhole) {
  const std::string pieces[] = {"12.5 ", "ą", "\xE4\xB8\xAD", "\r\n", "\n", "\r", "\xC3", "x"};
  std::mt19937 random(2050);
  for (int round = 0; round < 300; ++round) {
    std::string text;
    for (int k = random() % 40; k > 0; --k) text += pieces[random() % std::size(pieces)];
    for (LineBreak br : {LineBreak::CrLf, LineBreak::Cr})
      for (size_t pieceBytes : {1, 2, 3, 7}) {
        size_t wholeUnmapped = 0, unmapped = 0;
        const std::string whole = Utf8TextToFileBytes(text, br, &wholeUnmapped);
        std::string written;
        int calls = 0;
        ASSERT_TRUE(WriteUtf8TextAsFileBytes(text, br, pieceBytes, [&](std::string_view piece) {
          written += piece;
          ++calls;
          return true;
        }, &unmapped));
        ASSERT_EQ(written, whole) << text << " in pieces of " << pieceBytes;
        EXPECT_EQ(unmapped, wholeUnmapped);
        EXPECT_LE(calls, static_cast<int>(text.size()));
      }
  }
  // A write that fails stops the rest.
  int calls = 0;
  EXPECT_FALSE(WriteUtf8TextAsFileBytes("a\nb\nc\n", LineBreak::Lf, 2, [&](std::string_view) { return ++calls < 2; }));
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace wirko
