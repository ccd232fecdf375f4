#include "core/text/foreigntext.h"

#include <cstring>

namespace wirko {

void ForeignTextCensus::Feed(std::string_view piece) {
  const auto* p = reinterpret_cast<const unsigned char*>(piece.data());
  const auto* const end = p + piece.size();
  if (!nul_ && std::memchr(p, 0, piece.size()) != nullptr) nul_ = true;
  while (p < end && !broken_) {
    if (continuationsDue_ > 0) {
      const unsigned char low = secondDue_ ? secondLow_ : 0x80;
      const unsigned char high = secondDue_ ? secondHigh_ : 0xBF;
      if (*p < low || *p > high) {
        broken_ = true;
        break;
      }
      secondDue_ = false;
      if (--continuationsDue_ == 0) sequenceSeen_ = true;
      ++p;
      continue;
    }
    // ASCII eight bytes at a time.
    while (end - p >= 8) {
      unsigned long long word;
      std::memcpy(&word, p, 8);
      if (word & 0x8080808080808080ull) break;
      p += 8;
    }
    while (p < end && *p < 0x80) ++p;
    if (p == end) break;
    // A lead byte: its length, and the range of the byte after it, which
    // rules out over-long forms, surrogates and values past U+10FFFF.
    const unsigned char lead = *p++;
    secondDue_ = true;
    secondLow_ = 0x80;
    secondHigh_ = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      continuationsDue_ = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      continuationsDue_ = 2;
      if (lead == 0xE0) secondLow_ = 0xA0;
      if (lead == 0xED) secondHigh_ = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      continuationsDue_ = 3;
      if (lead == 0xF0) secondLow_ = 0x90;
      if (lead == 0xF4) secondHigh_ = 0x8F;
    } else {
      broken_ = true;
    }
  }
}

ForeignTextSigns ForeignTextCensus::Signs() const {
  // A sequence cut off by the file's end is no well-made one.
  return {nul_, sequenceSeen_ && !broken_ && continuationsDue_ == 0};
}

ForeignTextSigns ForeignTextSignsOf(std::string_view bytes) {
  ForeignTextCensus census;
  census.Feed(bytes);
  return census.Signs();
}

}  // namespace wirko
