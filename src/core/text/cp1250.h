#pragma once
// Windows-1250 <-> Unicode by our own table. Every byte maps to exactly one
// UTF-16 code unit and back; the five positions Windows-1250 leaves undefined
// (0x81, 0x83, 0x88, 0x90, 0x98) map to private-use code points U+F781 ...
// so that they survive a round trip through the editor.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/document.h"

namespace wirko {

// The character of one Windows-1250 byte.
char16_t Cp1250ToUnicode(unsigned char byte);

// The byte of a character, or -1 when Windows-1250 has none for it.
int UnicodeToCp1250(char16_t ch);

// Whole texts. Characters without a byte become '?' (counted in *unmapped).
std::u16string Cp1250ToUtf16(std::string_view bytes);
std::string Utf16ToCp1250(std::u16string_view text, size_t* unmapped = nullptr);

// The first character of a text (UTF-16) that Windows-1250 has no byte for,
// as a code point (a surrogate pair whole; a lone surrogate as itself); none
// when every character can be written to a file.
std::optional<char32_t> FirstCharacterOutsideCp1250(std::u16string_view text);

// The notice refusing such a character, naming it (UTF-8): it can be neither
// shown in the document nor saved in its file.
std::string CharacterOutsideCp1250Message(char32_t character);

// Whether every byte is ASCII: such a text is the same in Windows-1250 and
// in UTF-8.
bool IsAscii(std::string_view bytes);

// UTF-8 (terminal, command line, the editor control's storage) <-> Windows-1250.
std::string Cp1250ToUtf8(std::string_view bytes);
// The same written at `out`, which must have room for three bytes a byte
// (the longest a Windows-1250 character takes in UTF-8); returns the end of
// what was written.
char* WriteCp1250AsUtf8(char* out, std::string_view bytes);
std::string Utf8ToCp1250(std::string_view utf8, size_t* unmapped = nullptr);

// The bytes a file gets for the editor's text: UTF-8 with any mix of CR LF,
// LF and CR in, Windows-1250 with `lineBreak` between the lines out. Exactly
// SerializeDocument(ParseDocument(Utf8ToCp1250(utf8)).lines, lineBreak), in
// one pass into one buffer, so that saving a big document copies it once.
std::string Utf8TextToFileBytes(std::string_view utf8, LineBreak lineBreak,
                                size_t* unmapped = nullptr);

// The same bytes a piece at a time, for a text too big to copy whole: each
// piece of about `pieceBytes` of the text (cut between two characters and
// never between the CR and the LF of a break) is converted and given to
// `write`, in order, until `write` returns false (the result then).
bool WriteUtf8TextAsFileBytes(std::string_view utf8, LineBreak lineBreak, size_t pieceBytes,
                              const std::function<bool(std::string_view)>& write, size_t* unmapped = nullptr);

}  // namespace wirko
