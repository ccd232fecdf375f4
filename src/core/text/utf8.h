#pragma once
// Strict UTF-8, one character at a time: for the texts of the batch
// program's arguments and for file names, which pass through UTF-8 and
// UTF-16 (fileio.h).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace wirko {

struct Utf8Char {
  char32_t code = 0;
  std::size_t length = 0;  // bytes
};
// The character that begins at `text[at]`, or none where no valid one does:
// no overlong forms ("\xE0\x80\xAE" is not "."), nothing beyond U+10FFFF, no
// cut sequences, and no surrogates unless `surrogates` lets one stand
// written on its own in three bytes (as WTF-8 writes a lone one).
std::optional<Utf8Char> DecodeUtf8(std::string_view text, std::size_t at, bool surrogates = false);
bool IsValidUtf8(std::string_view text);

// Appends the UTF-8 of any code point up to U+10FFFF, a surrogate as three
// bytes of its own.
void AppendUtf8(std::string& text, char32_t code);
// The same for UTF-16 text: a pair as the character it stands for, a lone
// surrogate on its own.
void AppendUtf16AsUtf8(std::string& text, std::u16string_view utf16);
// A character as UTF-16: one unit, or a pair beyond U+FFFF.
void AppendUtf16(std::u16string& text, char32_t code);

// Bytes as a message shows them, which must be UTF-8 whatever it quotes (an
// argument, a file name of another code page): valid UTF-8 as it is, every
// other byte as \xNN.
std::string Utf8ForMessages(std::string_view bytes);

}  // namespace wirko
