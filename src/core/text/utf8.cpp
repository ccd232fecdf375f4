/*
 * Converts between code points, UTF-8 and UTF-16. DecodeUtf8 is the one strict judge of a
 * sequence; validation and message text both walk their input with it, moving on by the length it
 * returns. The append functions check nothing and encode whatever code they are given.
 */
#include "core/text/utf8.h"

namespace wirko {

// `at` must be below text.size(), since the first byte is read unchecked.
std::optional<Utf8Char> DecodeUtf8(std::string_view text, std::size_t at, bool surrogates) {
  const auto c = static_cast<unsigned char>(text[at]);
  if (c < 0x80) return Utf8Char{c, 1};
  std::size_t extra;
  char32_t min, code;
  // Continuation bytes (80 to BF) cannot lead, and C0 and C1 could only begin overlong forms, so
  // they all end in nullopt.
  if (c >= 0xC2 && c <= 0xDF) extra = 1, min = 0x80, code = c & 0x1F;
  else if (c >= 0xE0 && c <= 0xEF) extra = 2, min = 0x800, code = c & 0x0F;
  else if (c >= 0xF0 && c <= 0xF4) extra = 3, min = 0x10000, code = c & 0x07;
  else return std::nullopt;
  if (text.size() - at <= extra) return std::nullopt;
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto cc = static_cast<unsigned char>(text[at + k]);
    if ((cc & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (cc & 0x3F);
  }
  // Overlong forms pass the byte checks and are caught here: E0 80 80 gives 0, below 0x800. F4 90
  // 80 80 gives 0x110000, past the last code point.
  if (code < min || code > 0x10FFFF) return std::nullopt;
  if (code >= 0xD800 && code <= 0xDFFF && !surrogates) return std::nullopt;
  return Utf8Char{code, extra + 1};
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<Utf8Char> c = DecodeUtf8(text, at);
    if (!c) return false;
    at += c->length;
  }
  return true;
}

void AppendUtf8(std::string& text, char32_t code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code >> 18));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

void AppendUtf16AsUtf8(std::string& text, std::u16string_view utf16) {
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t code = utf16[i];
    // A full pair becomes one code: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A lone
    // surrogate is written as three bytes, which DecodeUtf8 accepts only with `surrogates` true.
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF)
      code = 0x10000 + ((code - 0xD800) << 10) + (utf16[++i] - 0xDC00);
    AppendUtf8(text, code);
  }
}

void AppendUtf16(std::u16string& text, char32_t code) {
  if (code >= 0x10000) {
    text += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
    text += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
  } else {
    text += static_cast<char16_t>(code);
  }
}

std::string Utf8ForMessages(std::string_view bytes) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    if (const std::optional<Utf8Char> c = DecodeUtf8(bytes, at)) {
      shown.append(bytes.substr(at, c->length));
      at += c->length;
      continue;
    }
    // Only one byte is consumed, so decoding resumes right after it and a valid character there
    // survives: C3 41 becomes \xC3A.
    const auto byte = static_cast<unsigned char>(bytes[at++]);
    shown += "\\x";
    shown += kHex[byte >> 4];
    shown += kHex[byte & 15];
  }
  return shown;
}

}  // namespace wirko
