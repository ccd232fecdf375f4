#include "core/text/linereader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace wirko {

namespace {

bool Has(std::string_view piece, std::size_t from, char byte) {
  return from < piece.size() && std::memchr(piece.data() + from, byte, piece.size() - from) != nullptr;
}

}  // namespace

FileError ReadFileBlocks(const std::string& path, const std::function<bool(std::string_view)>& take,
                         std::size_t blockBytes) {
  std::FILE* opened = OpenForReading(path);
  if (opened == nullptr) return ReadFailure(path, errno, true);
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
  lfKnown_ = false;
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
    // The next LF is searched again only once passed: a text of CR breaks
    // would otherwise be scanned to the end of the buffer for every line.
    if (!lfKnown_ || lfAt_ < begin_) {
      const void* lf = std::memchr(data + begin_, '\n', end_ - begin_);
      lfAt_ = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : end_;
      lfKnown_ = true;
    }
    const void* cr = std::memchr(data + begin_, '\r', lfAt_ - begin_);
    const std::size_t at = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - data) : lfAt_;
    if (at < end_) {
      std::size_t next = at + 1;
      if (data[at] == '\r') {
        if (at + 1 == end_ && !atEof_) {
          // Whether an LF follows is in the next block.
          Refill();
          if (error_) return false;
          continue;
        }
        if (at + 1 < end_ && data[at + 1] == '\n') next = at + 2;
      }
      line = std::string_view(data + begin_, at - begin_);
      begin_ = next;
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
    Refill();
    if (error_) return false;
  }
}

}  // namespace wirko
