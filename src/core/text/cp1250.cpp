#include "core/text/cp1250.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/text/hugepages.h"

namespace wirko {
namespace {

// Windows-1250 byte -> UTF-16. The five undefined bytes map to U+F700 + byte.
constexpr std::array<char16_t, 256> kToUnicode = {
    0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006, 0x0007,
    0x0008, 0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x000E, 0x000F,
    0x0010, 0x0011, 0x0012, 0x0013, 0x0014, 0x0015, 0x0016, 0x0017,
    0x0018, 0x0019, 0x001A, 0x001B, 0x001C, 0x001D, 0x001E, 0x001F,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x007F,
    0x20AC, 0xF781, 0x201A, 0xF783, 0x201E, 0x2026, 0x2020, 0x2021,
    0xF788, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0xF790, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xF798, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

struct ReverseTable {
  std::array<int16_t, 65536> byteOf;
  ReverseTable() {
    byteOf.fill(-1);
    for (int b = 0; b < 256; ++b) byteOf[kToUnicode[b]] = static_cast<int16_t>(b);
  }
};

const ReverseTable& Reverse() {
  static const ReverseTable table;
  return table;
}

// UTF-8 form of every byte's character, precomputed for the hot path.
struct Utf8Table {
  std::array<std::array<char, 4>, 256> bytes;
  std::array<uint8_t, 256> length;
  Utf8Table() {
    for (int b = 0; b < 256; ++b) {
      char32_t c = kToUnicode[b];
      auto& out = bytes[b];
      if (c < 0x80) {
        out[0] = static_cast<char>(c);
        length[b] = 1;
      } else if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        length[b] = 2;
      } else {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        length[b] = 3;
      }
    }
  }
};

const Utf8Table& Utf8() {
  static const Utf8Table table;
  return table;
}

char MapOrSubstitute(char32_t c, size_t* unmapped) {
  int b = c < 0x10000 ? Reverse().byteOf[c] : -1;
  if (b < 0) {
    if (unmapped) ++*unmapped;
    return '?';
  }
  return static_cast<char>(b);
}

// Decodes the UTF-8 character at utf8[i] into its Windows-1250 byte and steps
// past it. A character without a byte, or a malformed sequence (which counts
// as one character of one byte), gives '?' and is counted in *unmapped. An
// over-long form is malformed: E0 80 8A is no line break and C0 AE no period,
// so that a text checked for such characters before its conversion holds
// none after it.
inline char DecodeOne(std::string_view utf8, size_t& i, size_t* unmapped) {
  const size_t n = utf8.size();
  const unsigned char c = static_cast<unsigned char>(utf8[i]);
  if (c < 0x80) {
    ++i;
    return static_cast<char>(c);
  }
  const int extra = c >= 0xF0 && c <= 0xF4 ? 3 : c >= 0xE0 && c < 0xF0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : -1;
  char32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : c & 0x1F;
  bool ok = extra > 0;
  if (ok) {
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= n) { ok = false; break; }
      const unsigned char cc = static_cast<unsigned char>(utf8[i + k]);
      if ((cc & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (cc & 0x3F);
    }
    // The shortest form only, and nothing past U+10FFFF.
    const char32_t shortest = extra == 3 ? 0x10000 : extra == 2 ? 0x800 : 0x80;
    ok = ok && cp >= shortest && cp <= 0x10FFFF;
  }
  if (!ok) {
    if (unmapped) ++*unmapped;
    ++i;
    return '?';
  }
  i += static_cast<size_t>(extra) + 1;
  return MapOrSubstitute(cp, unmapped);
}

// ASCII has no high bit set.
constexpr uint64_t kHighBits = 0x8080808080808080ULL;

// ASCII other than the line-break characters: copied to a file unchanged.
inline bool IsPlainAscii(unsigned char c) { return c < 0x80 && c != '\r' && c != '\n'; }

// The same for eight bytes at once: no byte with the high bit, none a CR or
// an LF. (x - 0x01...) & ~x & 0x80... is non-zero exactly when a byte of x is
// zero.
inline bool IsPlainAsciiWord(uint64_t word) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  const uint64_t cr = word ^ (kOnes * '\r'), lf = word ^ (kOnes * '\n');
  return ((word | ((cr - kOnes) & ~cr) | ((lf - kOnes) & ~lf)) & kHighBits) == 0;
}

// Reads eight bytes into `word`; true when all are ASCII.
inline bool IsAsciiWordAt(const char* at, uint64_t& word) {
  std::memcpy(&word, at, 8);
  return (word & kHighBits) == 0;
}

}  // namespace

char16_t Cp1250ToUnicode(unsigned char byte) { return kToUnicode[byte]; }

int UnicodeToCp1250(char16_t ch) { return Reverse().byteOf[ch]; }

std::optional<char32_t> FirstCharacterOutsideCp1250(std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF)
      return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    if (UnicodeToCp1250(c) < 0) return c;
  }
  return std::nullopt;
}

std::string CharacterOutsideCp1250Message(char32_t character) {
  std::string shown;  // the character in UTF-8, or nothing for a lone surrogate
  if (character < 0xD800 || character > 0xDFFF) {
    if (character < 0x80) {
      shown.push_back(static_cast<char>(character));
    } else if (character < 0x800) {
      shown.push_back(static_cast<char>(0xC0 | (character >> 6)));
      shown.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    } else if (character < 0x10000) {
      shown.push_back(static_cast<char>(0xE0 | (character >> 12)));
      shown.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
      shown.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    } else {
      shown.push_back(static_cast<char>(0xF0 | (character >> 18)));
      shown.push_back(static_cast<char>(0x80 | ((character >> 12) & 0x3F)));
      shown.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
      shown.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    }
  }
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
  return "Znaku \u201E" + shown + "\u201D (" + code +
         ") nie ma w stronie kodowej Windows-1250: nie można go wstawić do dokumentu.";
}

std::u16string Cp1250ToUtf16(std::string_view bytes) {
  std::u16string out(bytes.size(), u'\0');
  for (size_t i = 0; i < bytes.size(); ++i) out[i] = kToUnicode[static_cast<unsigned char>(bytes[i])];
  return out;
}

std::string Utf16ToCp1250(std::u16string_view text, size_t* unmapped) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDFFF) {  // surrogate pair: never in Windows-1250
      if (c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) ++i;
      if (unmapped) ++*unmapped;
      out.push_back('?');
      continue;
    }
    out.push_back(MapOrSubstitute(c, unmapped));
  }
  return out;
}

bool IsAscii(std::string_view bytes) {
  // Eight bytes at a time.
  std::uint64_t seen = 0;
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  for (; end - p >= 8; p += 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    seen |= word;
  }
  for (; p < end; ++p) seen |= static_cast<unsigned char>(*p);
  return (seen & kHighBits) == 0;
}

std::string Cp1250ToUtf8(std::string_view bytes) {
  const Utf8Table& table = Utf8();
  const size_t n = bytes.size();
  const char* const text = bytes.data();
  // Sized once: plain ASCII runs are counted eight bytes at a time.
  size_t size = 0;
  for (size_t i = 0; i < n;) {
    uint64_t word;
    if (i + 8 <= n && IsAsciiWordAt(text + i, word)) {
      size += 8;
      i += 8;
    } else {
      size += table.length[static_cast<unsigned char>(text[i++])];
    }
  }
  std::string out(size, '\0');
  WriteCp1250AsUtf8(out.data(), bytes);
  return out;
}

char* WriteCp1250AsUtf8(char* out, std::string_view bytes) {
  const Utf8Table& table = Utf8();
  const size_t n = bytes.size();
  const char* const text = bytes.data();
  for (size_t i = 0; i < n;) {
    uint64_t word;
    if (i + 8 <= n && IsAsciiWordAt(text + i, word)) {
      std::memcpy(out, &word, 8);
      out += 8;
      i += 8;
      continue;
    }
    const unsigned char b = static_cast<unsigned char>(text[i++]);
    if (b < 0x80) {
      *out++ = static_cast<char>(b);
    } else {
      for (int k = 0; k < table.length[b]; ++k) *out++ = table.bytes[b][k];
    }
  }
  return out;
}

std::string Utf8ToCp1250(std::string_view utf8, size_t* unmapped) {
  // The result is never longer than the input: size it once, write through a pointer.
  std::string out(utf8.size(), '\0');
  char* p = out.data();
  const size_t n = utf8.size();
  size_t i = 0;
  while (i < n) {
    // Plain ASCII is the same in both, eight bytes at a time where it can be.
    uint64_t word;
    if (i + 8 <= n && IsAsciiWordAt(utf8.data() + i, word)) {
      std::memcpy(p, &word, 8);
      p += 8;
      i += 8;
      continue;
    }
    *p++ = DecodeOne(utf8, i, unmapped);
  }
  out.resize(static_cast<size_t>(p - out.data()));
  return out;
}

std::string Utf8TextToFileBytes(std::string_view utf8, LineBreak lineBreak, size_t* unmapped) {
  const std::string_view br = LineBreakBytes(lineBreak);
  const char* const text = utf8.data();
  const size_t n = utf8.size();
  // A character gives at most one byte; only a line break can give more.
  // The text normally keeps the file's own breaks, so the buffer starts at
  // the text's size with a little room and grows only where breaks widen.
  std::string out;
  out.reserve(n + n / 64 + 16);
  AdviseHugePages(out.data(), out.capacity());
  out.resize(out.capacity());
  size_t written = 0;
  size_t i = 0;
  bool afterCr = false;  // a CR was written as a break; an LF right after it belongs to it
  while (i < n) {
    if (!afterCr) {
      // Plain ASCII is copied as it is, eight bytes at a time where it can be.
      char* p = out.data() + written;
      const size_t start = i;
      for (uint64_t word; i + 8 <= n; i += 8) {
        std::memcpy(&word, text + i, 8);
        if (!IsPlainAsciiWord(word)) break;
      }
      while (i < n && IsPlainAscii(static_cast<unsigned char>(text[i]))) ++i;
      std::memcpy(p, text + start, i - start);
      written += i - start;
      if (i == n) break;
    }
    const char byte = DecodeOne(utf8, i, unmapped);
    if (afterCr) {
      afterCr = false;
      if (byte == '\n') continue;
    }
    if (byte == '\r' || byte == '\n') {
      // What is left of the text still fits after the break.
      if (written + br.size() + (n - i) > out.size()) out.resize(out.size() + out.size() / 2 + br.size());
      std::memcpy(out.data() + written, br.data(), br.size());
      written += br.size();
      afterCr = byte == '\r';
    } else {
      out[written++] = byte;
    }
  }
  out.resize(written);
  return out;
}

bool WriteUtf8TextAsFileBytes(std::string_view utf8, LineBreak lineBreak, size_t pieceBytes,
                              const std::function<bool(std::string_view)>& write, size_t* unmapped) {
  pieceBytes = std::max<size_t>(pieceBytes, 1);
  size_t at = 0;
  while (at < utf8.size()) {
    size_t end = utf8.size();
    if (utf8.size() - at > pieceBytes) {
      // Back from the piece's end to a place before a character's first
      // byte and after anything but a CR (whose LF may follow); a text of
      // characters has one within a few bytes.
      const auto cuttable = [&](size_t place) {
        return (static_cast<unsigned char>(utf8[place]) & 0xC0) != 0x80 && utf8[place - 1] != '\r';
      };
      size_t place = at + pieceBytes;
      while (place > at + 1 && !cuttable(place)) --place;
      if (cuttable(place)) end = place;
    }
    if (!write(Utf8TextToFileBytes(utf8.substr(at, end - at), lineBreak, unmapped))) return false;
    at = end;
  }
  return true;
}

}  // namespace wirko
