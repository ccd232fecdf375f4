#include "core/text/linereader.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wirko {

namespace {

#if defined(__SSE2__)
// Bit i set where byte i of the sixteen at p is a CR or an LF.
inline unsigned BreakMask(const char* p) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                      _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
  return static_cast<unsigned>(_mm_movemask_epi8(breaks));
}
#endif

inline bool IsBreak(char c) { return c == '\r' || c == '\n'; }

bool Has(std::string_view piece, std::size_t from, char byte) {
  return from < piece.size() && std::memchr(piece.data() + from, byte, piece.size() - from) != nullptr;
}

}  // namespace

FileError ReadFileBlocks(const std::string& path, const std::function<bool(std::string_view)>& take,
                         std::size_t blockBytes) {
  std::FILE* opened = nullptr;
  if (FileError error = OpenFileForReading(path, opened)) return error;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(opened, &std::fclose);
  std::string block(std::max<std::size_t>(blockBytes, 1), '\0');
  for (;;) {
    errno = 0;
    const std::size_t got = std::fread(block.data(), 1, block.size(), file.get());
    if (got > 0 && !take(std::string_view(block.data(), got))) return {};
    if (got < block.size()) {
      if (std::ferror(file.get())) return ReadFailure(path, errno != 0 ? errno : EIO, false);
      return {};
    }
  }
}

std::size_t CountLineBreaks(const char* begin, const char* end) {
  std::size_t count = 0;
  const char* p = begin;
#if defined(__SSE2__)
  // Every CR and LF adds one to its lane and every CR LF takes one away
  // again (the CR compared here, its LF in the load one byte on), so a lane
  // gains at most one a step: 255 steps fit a byte before it is summed.
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  while (end - p > 16) {
    const std::size_t steps =
        std::min<std::size_t>(static_cast<std::size_t>(end - p - 1) / 16, 255);
    __m128i lanes = _mm_setzero_si128();
    for (std::size_t k = 0; k < steps; ++k, p += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
      const __m128i isCr = _mm_cmpeq_epi8(bytes, cr);
      const __m128i isBreak = _mm_or_si128(isCr, _mm_cmpeq_epi8(bytes, lf));
      const __m128i isPair = _mm_and_si128(isCr, _mm_cmpeq_epi8(next, lf));
      lanes = _mm_add_epi8(_mm_sub_epi8(lanes, isBreak), isPair);
    }
    const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
             static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
  }
#endif
  for (; p < end; ++p)
    if (*p == '\n' || (*p == '\r' && (p + 1 == end || p[1] != '\n'))) ++count;
  return count;
}

const char* FindLineBreak(const char* begin, const char* end) {
  const char* p = begin;
#if defined(__SSE2__)
  for (; end - p >= 16; p += 16)
    if (const unsigned mask = BreakMask(p)) return p + std::countr_zero(mask);
#endif
  while (p < end && !IsBreak(*p)) ++p;
  return p;
}

const char* FindLastLineBreak(const char* begin, const char* end) {
  const char* p = end;
#if defined(__SSE2__)
  for (; p - begin >= 16; p -= 16)
    if (const unsigned mask = BreakMask(p - 16)) return p - 16 + (std::bit_width(mask) - 1);
#endif
  while (p > begin)
    if (IsBreak(*--p)) return p;
  return nullptr;
}

void LineBreakScan::Feed(std::string_view piece) {
  if (piece.empty() || Settled()) return;
  std::size_t from = 0;
  if (pendingCr_) {
    pendingCr_ = false;
    if (piece[0] == '\n') {
      crLf_ = true;
      return;
    }
    cr_ = true;
  }
  // Until the first break its kind is open; after it only the other byte
  // can change the answer, and any occurrence of it settles the kind.
  while (!cr_ && !lf_) {
    const auto* crAt = static_cast<const char*>(std::memchr(piece.data() + from, '\r', piece.size() - from));
    const auto* lfAt = static_cast<const char*>(std::memchr(piece.data() + from, '\n', piece.size() - from));
    if (!crAt && !lfAt) return;
    if (lfAt && (!crAt || lfAt < crAt)) {
      lf_ = true;
      from = static_cast<std::size_t>(lfAt - piece.data()) + 1;
      break;
    }
    const std::size_t at = static_cast<std::size_t>(crAt - piece.data());
    if (at + 1 == piece.size()) {
      pendingCr_ = true;
      return;
    }
    if (piece[at + 1] == '\n') {
      crLf_ = true;
      return;
    }
    cr_ = true;
    from = at + 1;
  }
  if (cr_ && Has(piece, from, '\n')) lf_ = true;  // a lone LF or a CR LF: CR LF either way
  if (lf_ && !cr_ && Has(piece, from, '\r')) cr_ = true;
}

LineBreak LineBreakScan::Kind() const {
  const bool cr = cr_ || pendingCr_;
  if (crLf_ || (cr && lf_)) return LineBreak::CrLf;
  if (cr) return LineBreak::Cr;
  if (lf_) return LineBreak::Lf;
  return LineBreak::CrLf;  // no break at all, as ParseDocument has it
}

bool ScanLineBreak(std::FILE* file, LineBreak& kind, std::size_t blockBytes) {
  std::string block(std::max<std::size_t>(blockBytes, 1), '\0');
  LineBreakScan scan;
  while (!scan.Settled()) {
    const std::size_t got = std::fread(block.data(), 1, block.size(), file);
    scan.Feed(std::string_view(block.data(), got));
    if (got < block.size()) {
      if (std::ferror(file)) {
        if (errno == 0) errno = EIO;
        return false;
      }
      break;
    }
  }
  kind = scan.Kind();
  return true;
}

LineReader::LineReader(std::FILE* file, std::size_t blockBytes)
    : file_(file), capacity_(std::max<std::size_t>(blockBytes, 2)) {
  buffer_.assign(capacity_ + 1, '\0');
}

LineReader::LineReader(std::string text) : buffer_(std::move(text)) {
  capacity_ = end_ = buffer_.size();
  buffer_.push_back('\0');
  atEof_ = true;
}

bool LineReader::Refill() {
  if (atEof_ || error_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == capacity_) {
    // A line longer than the buffer: the buffer grows to hold it, by half
    // at a time, so that a very long line costs little more than itself.
    capacity_ += capacity_ / 2;
    buffer_.resize(capacity_ + 1);
  }
  errno = 0;
  const std::size_t got = std::fread(buffer_.data() + end_, 1, capacity_ - end_, file_);
  end_ += got;
  buffer_[end_] = '\0';
  if (end_ < capacity_) {
    if (std::ferror(file_)) {
      error_ = errno != 0 ? errno : EIO;
      return false;
    }
    atEof_ = true;
  }
  return got > 0;
}

bool LineReader::Next(std::string_view& line) {
  if (finished_ || error_) return false;
  for (;;) {
    char* data = buffer_.data();
    const std::size_t at =
        static_cast<std::size_t>(FindLineBreak(data + begin_ + clean_, data + end_) - data);
    if (at < end_) {
      std::size_t next = at + 1;
      if (data[at] == '\r') {
        if (at + 1 == end_ && !atEof_) {
          // Whether an LF follows is in the next block.
          clean_ = at - begin_;
          Refill();
          if (error_) return false;
          continue;
        }
        if (at + 1 < end_ && data[at + 1] == '\n') next = at + 2;
      }
      line = std::string_view(data + begin_, at - begin_);
      begin_ = next;
      clean_ = 0;
      ++lineNumber_;
      return true;
    }
    if (atEof_) {
      line = std::string_view(data + begin_, end_ - begin_);
      begin_ = end_;
      finished_ = true;
      ++lineNumber_;
      return true;
    }
    clean_ = end_ - begin_;
    Refill();
    if (error_) return false;
  }
}

bool LineReader::NextRun(std::string_view& run) {
  if (finished_ || error_) return false;
  for (;;) {
    const char* data = buffer_.data();
    if (atEof_) {
      run = std::string_view(data + begin_, end_ - begin_);
      begin_ = end_;
      finished_ = true;
      return true;
    }
    // A CR at the very end may be the first half of a CR LF.
    const std::size_t stop = end_ > begin_ && data[end_ - 1] == '\r' ? end_ - 1 : end_;
    if (const char* last = FindLastLineBreak(data + begin_ + clean_, data + stop)) {
      const std::size_t after = static_cast<std::size_t>(last - data) + 1;
      run = std::string_view(data + begin_, after - begin_);
      begin_ = after;
      clean_ = 0;
      return true;
    }
    clean_ = stop - begin_;
    Refill();
    if (error_) return false;
  }
}

}  // namespace wirko
