#include "core/text/foreigntext.h"

#include <algorithm>
#include <cstring>

#include "core/text/utf8.h"

namespace wirko {

namespace {

// The length of the UTF-8 sequence a byte above ASCII begins; 0 for one that
// begins none. Whether the sequence is well-made is DecodeUtf8's to say.
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

void ForeignTextCensus::Feed(std::string_view piece) {
  if (!nul_ && std::memchr(piece.data(), 0, piece.size()) != nullptr) nul_ = true;
  std::size_t at = 0;
  if (!cut_.empty() && !broken_) {
    const std::size_t length = SequenceLength(static_cast<unsigned char>(cut_[0]));
    at = std::min(length - cut_.size(), piece.size());
    cut_.append(piece.substr(0, at));
    if (cut_.size() < length) return;
    (DecodeUtf8(cut_, 0) ? sequenceSeen_ : broken_) = true;
    cut_.clear();
  }
  while (at < piece.size() && !broken_) {
    // ASCII eight bytes at a time.
    while (piece.size() - at >= 8) {
      unsigned long long word;
      std::memcpy(&word, piece.data() + at, 8);
      if (word & 0x8080808080808080ull) break;
      at += 8;
    }
    while (at < piece.size() && static_cast<unsigned char>(piece[at]) < 0x80) ++at;
    if (at == piece.size()) break;
    const std::size_t length = SequenceLength(static_cast<unsigned char>(piece[at]));
    if (length == 0) {
      broken_ = true;
    } else if (piece.size() - at < length) {
      cut_.assign(piece.substr(at));
      return;
    } else if (!DecodeUtf8(piece, at)) {
      broken_ = true;
    } else {
      sequenceSeen_ = true;
      at += length;
    }
  }
}

ForeignTextSigns ForeignTextCensus::Signs() const {
  // A sequence cut off by the file's end is no well-made one.
  return {nul_, sequenceSeen_ && !broken_ && cut_.empty()};
}

ForeignTextSigns ForeignTextSignsOf(std::string_view bytes) {
  ForeignTextCensus census;
  census.Feed(bytes);
  return census.Signs();
}

}  // namespace wirko
