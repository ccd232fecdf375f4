// The Windows-1250 conversions, any bytes: every byte string survives the
// round trips through UTF-8 and UTF-16, the fast paths agree with one
// character at a time, any bytes taken as UTF-8 convert as a strict decoder
// reads them (where they are valid), and the editor's save of its UTF-8 text
// is the document written anew.
//
// Input: one byte choosing the line break of the save, then the bytes.
#include <optional>

#include "core/text/cp1250.h"
#include "fuzz.h"

namespace wirko::fuzz {
namespace {

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The code points of strict UTF-8 (no overlong forms, no surrogates, nothing
// past U+10FFFF, nothing cut), or none.
std::optional<std::u32string> DecodeStrictUtf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra;
    char32_t cp, min;
    if (c < 0x80) extra = 0, cp = c, min = 0;
    else if (c >= 0xC2 && c <= 0xDF) extra = 1, cp = c & 0x1F, min = 0x80;
    else if (c >= 0xE0 && c <= 0xEF) extra = 2, cp = c & 0x0F, min = 0x800;
    else if (c >= 0xF0 && c <= 0xF4) extra = 3, cp = c & 0x07, min = 0x10000;
    else return std::nullopt;
    if (text.size() - i <= static_cast<std::size_t>(extra)) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) return std::nullopt;
      cp = cp << 6 | (cc & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    out += cp;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// The byte table read once: each byte's character, and that character's
// byte back.
void CheckTable() {
  static const bool checked = [] {
    for (int b = 0; b < 256; ++b) {
      const char16_t c = Cp1250ToUnicode(static_cast<unsigned char>(b));
      FUZZ_CHECK_EQ(UnicodeToCp1250(c), b);
      FUZZ_CHECK(c < 0xD800 || c > 0xDFFF);
    }
    return true;
  }();
  (void)checked;
}

}  // namespace
}  // namespace wirko::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wirko;
  using namespace wirko::fuzz;
  CheckTable();
  Input input(data, size);
  const LineBreak lineBreak = static_cast<LineBreak>(input.Byte() % 3);
  const std::string bytes(input.Rest());

  // Windows-1250 bytes to UTF-8 and UTF-16 and back.
  const std::string utf8 = Cp1250ToUtf8(bytes);
  const std::u16string utf16 = Cp1250ToUtf16(bytes);
  FUZZ_CHECK_EQ(utf16.size(), bytes.size());
  std::string utf8OfUtf16;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    FUZZ_CHECK(utf16[i] == Cp1250ToUnicode(static_cast<unsigned char>(bytes[i])));
    AppendUtf8(utf8OfUtf16, utf16[i]);
  }
  FUZZ_CHECK_EQ(utf8, utf8OfUtf16);
  std::string written(3 * bytes.size(), '\0');
  written.resize(static_cast<std::size_t>(WriteCp1250AsUtf8(written.data(), bytes) - written.data()));
  FUZZ_CHECK_EQ(written, utf8);
  std::size_t unmapped = 0;
  FUZZ_CHECK_EQ(Utf8ToCp1250(utf8, &unmapped), bytes);
  FUZZ_CHECK_EQ(unmapped, 0u);
  FUZZ_CHECK_EQ(Utf16ToCp1250(utf16, &unmapped), bytes);
  FUZZ_CHECK_EQ(unmapped, 0u);
  FUZZ_CHECK(!FirstCharacterOutsideCp1250(utf16));
  bool ascii = true;
  for (char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  FUZZ_CHECK_EQ(IsAscii(bytes), ascii);

  // The same bytes read as UTF-8 text, as the editor and the command line
  // give it: where they are strict UTF-8, one byte a character, '?' for a
  // character the code page lacks.
  std::size_t substituted = 0;
  const std::string converted = Utf8ToCp1250(bytes, &substituted);
  FUZZ_CHECK(converted.size() <= bytes.size());
  if (const auto codePoints = DecodeStrictUtf8(bytes)) {
    std::string expected;
    std::size_t missing = 0;
    for (char32_t c : *codePoints) {
      const int b = c < 0x10000 ? UnicodeToCp1250(static_cast<char16_t>(c)) : -1;
      missing += b < 0;
      expected += b < 0 ? '?' : static_cast<char>(b);
    }
    FUZZ_CHECK_EQ(converted, expected);
    FUZZ_CHECK_EQ(substituted, missing);
  } else {
    FUZZ_CHECK(substituted > 0);
  }
  // The editor's save: its UTF-8 text written as the file's bytes.
  std::size_t savedUnmapped = 0;
  FUZZ_CHECK_EQ(Utf8TextToFileBytes(bytes, lineBreak, &savedUnmapped),
                SerializeDocument(ParseDocument(converted).lines, lineBreak));
  FUZZ_CHECK_EQ(savedUnmapped, substituted);

  // The bytes as UTF-16 code units, in pairs: a character without a byte
  // is the first outside the code page, and only then is one substituted.
  std::u16string units;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) << 8 |
                                   static_cast<unsigned char>(bytes[i + 1]));
  std::size_t unitsUnmapped = 0;
  const std::string fromUnits = Utf16ToCp1250(units, &unitsUnmapped);
  const std::optional<char32_t> outside = FirstCharacterOutsideCp1250(units);
  FUZZ_CHECK_EQ(outside.has_value(), unitsUnmapped > 0);
  FUZZ_CHECK(fromUnits.size() <= units.size());
  if (outside) {
    const std::string message = CharacterOutsideCp1250Message(*outside);
    FUZZ_CHECK(DecodeStrictUtf8(message).has_value());
  }
  return 0;
}
