#include "document/textrecords.h"

#include <QScopeGuard>
#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <cstring>
#include <limits>
#include <new>
#include <system_error>
#include <thread>

namespace {

// A block holds about this much: big enough that the blocks cost nothing
// beside the text, small enough that applying one is a short replacement.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
// An unchanged run longer than this ends a block: a block is replaced whole.
constexpr std::size_t kLongGap = std::size_t{1} << 16;
// Runs of differing bytes closer than this are kept as one hunk, which
// costs less than the three numbers of another.
constexpr std::size_t kMergeGap = 4;

constexpr std::uint32_t kOmitted = std::numeric_limits<std::uint32_t>::max();

void PutNumber(std::string& out, std::size_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7f) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

std::size_t TakeNumber(const char*& at) {
  std::size_t value = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(*at++);
    value |= static_cast<std::size_t>(byte & 0x7f) << shift;
    if ((byte & 0x80) == 0) return value;
  }
}

// zlib at its fastest level (the text is mostly digits and blanks, which it
// packs to less than half), its state and room kept from block to block.
class Codec {
 public:
  Codec() = default;
  ~Codec() {
    if (deflating_) deflateEnd(&deflate_);
    if (inflating_) inflateEnd(&inflate_);
  }
  Codec(const Codec&) = delete;
  Codec& operator=(const Codec&) = delete;

  void Pack(std::string_view raw, PieceBlock& block) {
    block.rawSize = raw.size();
    if (raw.size() >= 64) {
      if (!deflating_) {
        if (deflateInit(&deflate_, 1) != Z_OK) throw std::bad_alloc();
        deflating_ = true;
      } else {
        deflateReset(&deflate_);
      }
      room_.resize(deflateBound(&deflate_, static_cast<uLong>(raw.size())));
      deflate_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
      deflate_.avail_in = static_cast<uInt>(raw.size());
      deflate_.next_out = room_.data();
      deflate_.avail_out = static_cast<uInt>(room_.size());
      if (deflate(&deflate_, Z_FINISH) != Z_STREAM_END) throw std::bad_alloc();
      const auto packed = static_cast<std::size_t>(deflate_.total_out);
      if (packed < raw.size()) {
        block.packed = QByteArray(reinterpret_cast<const char*>(room_.data()), static_cast<qsizetype>(packed));
        block.compressed = true;
        return;
      }
    }
    block.packed = QByteArray(raw.data(), static_cast<qsizetype>(raw.size()));
    block.compressed = false;
  }

  QByteArray Unpack(const PieceBlock& block) {
    if (!block.compressed) return block.packed;
    if (!inflating_) {
      if (inflateInit(&inflate_) != Z_OK) throw std::bad_alloc();
      inflating_ = true;
    } else {
      inflateReset(&inflate_);
    }
    QByteArray raw(static_cast<qsizetype>(block.rawSize), Qt::Uninitialized);
    inflate_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.packed.constData()));
    inflate_.avail_in = static_cast<uInt>(block.packed.size());
    inflate_.next_out = reinterpret_cast<Bytef*>(raw.data());
    inflate_.avail_out = static_cast<uInt>(raw.size());
    // The data is our own: anything but its whole can only be memory
    // running out.
    if (inflate(&inflate_, Z_FINISH) != Z_STREAM_END || inflate_.total_out != block.rawSize) throw std::bad_alloc();
    return raw;
  }

 private:
  z_stream deflate_{};
  z_stream inflate_{};
  bool deflating_ = false;
  bool inflating_ = false;
  std::vector<Bytef> room_;
};

// A few threads for the whole run, each with a codec of its own. Their
// codecs keep their state and room, and the threads stay: a thread or a
// zlib state made anew for every block would leave the memory it was given
// in holes between the blocks kept.
class CodecPool {
 public:
  // The run's pool; none where there is no other core to be had.
  static CodecPool* Get() {
    static CodecPool* const pool = []() -> CodecPool* {
      const unsigned cores = std::thread::hardware_concurrency();
      if (cores < 2) return nullptr;
      try {
        return new CodecPool(std::min(4U, cores - 1));  // kept until the program ends
      } catch (const std::system_error&) {
        return nullptr;
      }
    }();
    return pool;
  }
  std::size_t Threads() const { return threads_.size(); }

  template <typename Result, typename Work>
  std::future<Result> Run(Work work) {
    auto task = std::make_shared<std::packaged_task<Result(Codec&)>>(std::move(work));
    std::future<Result> result = task->get_future();
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      queue_.emplace_back([task](Codec& codec) { (*task)(codec); });
    }
    ready_.notify_one();
    return result;
  }

 private:
  explicit CodecPool(unsigned threads) {
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { Serve(); });
  }
  void Serve() {
    Codec codec;
    for (;;) {
      std::function<void(Codec&)> task;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [this] { return !queue_.empty(); });
        task = std::move(queue_.front());
        queue_.pop_front();
      }
      task(codec);
    }
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void(Codec&)>> queue_;
  std::vector<std::thread> threads_;
};

}  // namespace

struct BlockPacker::Inline {
  Codec codec;
};

BlockPacker::BlockPacker() : inline_(std::make_unique<Inline>()) {
  CodecPool* pool = CodecPool::Get();
  limit_ = pool != nullptr ? pool->Threads() : 0;
}

BlockPacker::~BlockPacker() {
  for (std::future<void>& task : running_)
    if (task.valid()) task.wait();
}

void BlockPacker::Pack(std::string raw, PieceBlock& block) {
  if (limit_ == 0) {
    inline_->codec.Pack(raw, block);
    return;
  }
  while (running_.size() >= limit_) {
    std::future<void> oldest = std::move(running_.front());
    running_.pop_front();
    oldest.get();
  }
  running_.push_back(CodecPool::Get()->Run<void>(
      [raw = std::move(raw), &block](Codec& codec) { codec.Pack(raw, block); }));
}

void BlockPacker::Wait() {
  while (!running_.empty()) {
    std::future<void> oldest = std::move(running_.front());
    running_.pop_front();
    oldest.get();
  }
}

namespace {

// One block packed or unpacked on this thread.
void Pack(std::string_view raw, PieceBlock& block) {
  Codec codec;
  codec.Pack(raw, block);
}

template <typename Blocks>
std::size_t HeldBytesOf(const Blocks& blocks) {
  std::size_t bytes = blocks.size() * sizeof(PieceBlock);
  for (const PieceBlock& block : blocks) bytes += static_cast<std::size_t>(block.packed.capacity());
  return bytes;
}

std::size_t CommonPrefix(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t i = 0;
  // A word at a time: pieces are long and mostly equal at their ends.
  while (i + sizeof(std::uint64_t) <= n && std::memcmp(a.data() + i, b.data() + i, sizeof(std::uint64_t)) == 0)
    i += sizeof(std::uint64_t);
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

std::size_t CommonSuffix(std::string_view a, std::string_view b, std::size_t limit) {
  std::size_t i = 0;
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  while (i + kWord <= limit &&
         std::memcmp(a.data() + a.size() - i - kWord, b.data() + b.size() - i - kWord, kWord) == 0)
    i += kWord;
  while (i < limit && a[a.size() - 1 - i] == b[b.size() - 1 - i]) ++i;
  return i;
}

std::size_t CountByte(std::string_view text, char byte) {
  std::size_t count = 0;
  for (const char* at = text.data(); (at = static_cast<const char*>(std::memchr(at, byte, text.data() + text.size() - at)));
       ++at)
    ++count;
  return count;
}

// The next line of `text` from `at`, its break included.
std::string_view NextLine(std::string_view text, std::size_t at, char lineEnd) {
  const std::size_t end = text.find(lineEnd, at);
  return text.substr(at, end == std::string_view::npos ? std::string_view::npos : end + 1 - at);
}

// Whether the lines of `shorter` are lines of `longer`, in the same order.
bool HoldsInOrder(std::string_view longer, std::string_view shorter, char lineEnd) {
  std::size_t longAt = 0, shortAt = 0;
  while (shortAt < shorter.size()) {
    if (longAt >= longer.size()) return false;
    const std::string_view line = NextLine(longer, longAt, lineEnd);
    const std::string_view wanted = NextLine(shorter, shortAt, lineEnd);
    if (line == wanted) shortAt += wanted.size();
    longAt += line.size();
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------- pieces

std::optional<PieceRecorder::Window> PieceRecorder::AddPiece(std::size_t start, std::string_view before,
                                                               std::string_view after) {
  const std::size_t prefix = CommonPrefix(before, after);
  if (prefix == before.size() && prefix == after.size()) return std::nullopt;
  const std::size_t suffix = CommonSuffix(before, after, std::min(before.size(), after.size()) - prefix);
  const std::string_view oldPart = before.substr(prefix, before.size() - prefix - suffix);
  const std::string_view newPart = after.substr(prefix, after.size() - prefix - suffix);
  const Window window{prefix, oldPart.size(), newPart.size()};
  CloseBlock();  // pieces come in any order: a block never spans two

  // What the piece adds if memory runs out half way goes again: the record
  // holds only pieces whose change is made.
  const std::size_t blocksBefore = blocks_.size();
  auto dropPartial = qScopeGuard([this, blocksBefore] {
    try {
      packer_.Wait();
    } catch (const std::bad_alloc&) {
    }
    blocks_.resize(blocksBefore);
    raw_.clear();
    isOpen_ = false;
  });
  // Line by line when both hold as many lines (a tool that rewrites each
  // line on its own), or when one holds the other's lines in order, the
  // rest left out (lines deleted or inserted); else the part as one hunk.
  const char lineEnd = oldPart.find('\n') != std::string_view::npos || newPart.find('\n') != std::string_view::npos
                           ? '\n'
                           : '\r';
  const std::size_t at = start + prefix;
  const std::size_t oldLines = CountByte(oldPart, lineEnd), newLines = CountByte(newPart, lineEnd);
  if (oldLines != newLines) {
    if (oldLines > newLines && HoldsInOrder(oldPart, newPart, lineEnd))
      AddLeftOutLines(at, oldPart, newPart, lineEnd, true);
    else if (newLines > oldLines && HoldsInOrder(newPart, oldPart, lineEnd))
      AddLeftOutLines(at, newPart, oldPart, lineEnd, false);
    else
      AddHunk(at, {0, oldPart.size(), newPart.size()}, oldPart);
    CloseBlock();
    dropPartial.dismiss();
    return window;
  }
  std::size_t oldAt = 0, newAt = 0, gap = 0;
  while (oldAt < oldPart.size() || newAt < newPart.size()) {
    const std::string_view oldLine = NextLine(oldPart, oldAt, lineEnd);
    const std::string_view newLine = NextLine(newPart, newAt, lineEnd);
    if (oldLine == newLine) {
      gap += oldLine.size();
    } else if (oldLine.size() == newLine.size()) {
      // Runs of differing bytes (a replacement of the same length).
      std::size_t i = 0;
      while (i < oldLine.size()) {
        if (oldLine[i] == newLine[i]) {
          const std::size_t equal = CommonPrefix(oldLine.substr(i), newLine.substr(i));
          gap += equal;
          i += equal;
          continue;
        }
        std::size_t end = i + 1;
        for (std::size_t equal = 0; end < oldLine.size() && equal <= kMergeGap; ++end)
          equal = oldLine[end] == newLine[end] ? equal + 1 : 0;
        while (end > i && oldLine[end - 1] == newLine[end - 1]) --end;
        const std::size_t hunkAt = at + oldAt + i - gap;
        AddHunk(hunkAt, {gap, end - i, end - i}, oldLine.substr(i, end - i));
        gap = 0;
        i = end;
      }
    } else {
      const std::size_t head = CommonPrefix(oldLine, newLine);
      const std::size_t tail = CommonSuffix(oldLine, newLine, std::min(oldLine.size(), newLine.size()) - head);
      gap += head;
      AddHunk(at + oldAt + head - gap, {gap, oldLine.size() - head - tail, newLine.size() - head - tail},
              oldLine.substr(head, oldLine.size() - head - tail));
      gap = tail;
    }
    oldAt += oldLine.size();
    newAt += newLine.size();
  }
  CloseBlock();
  dropPartial.dismiss();
  return window;
}

// The lines `longer` holds beyond those of `shorter`, which it holds in
// order: deleted lines when `longer` is the text before the change (their
// bytes kept), inserted ones when it is the text after it.
void PieceRecorder::AddLeftOutLines(std::size_t at, std::string_view longer, std::string_view shorter, char lineEnd,
                                    bool deleted) {
  std::size_t longAt = 0, shortAt = 0, gap = 0;
  std::size_t runStart = 0, runLength = 0;
  auto flush = [&] {
    if (runLength == 0) return;
    // `at` + the place in the text before the change where the run's gap starts.
    if (deleted)
      AddHunk(at + runStart - gap, {gap, runLength, 0}, longer.substr(runStart, runLength));
    else
      AddHunk(at + shortAt - gap, {gap, 0, runLength}, std::string_view());
    gap = 0;
    runLength = 0;
  };
  while (longAt < longer.size()) {
    const std::string_view line = NextLine(longer, longAt, lineEnd);
    if (shortAt < shorter.size() && line == NextLine(shorter, shortAt, lineEnd)) {
      flush();
      gap += line.size();
      shortAt += line.size();
    } else {
      if (runLength == 0) runStart = longAt;
      runLength += line.size();
    }
    longAt += line.size();
  }
  flush();
}

// `at`: where the hunk's gap starts in the text before the change.
void PieceRecorder::AddHunk(std::size_t at, const Hunk& hunk, std::string_view beforeBytes) {
  std::size_t gap = hunk.gap;
  if (isOpen_ && (gap > kLongGap || raw_.size() >= kBlockBytes || open_.span >= kBlockBytes)) CloseBlock();
  if (!isOpen_) {
    isOpen_ = true;
    open_ = PieceBlock();
    open_.start = at + gap;  // a block starts at its first hunk
    gap = 0;
  }
  // A long hunk goes into blocks of its own, a part of it in each: the
  // first replaces the whole new part, the others add the rest of the old.
  std::size_t afterLength = hunk.afterLength;
  std::size_t done = 0;
  do {
    const std::size_t take = std::min(beforeBytes.size() - done, kBlockBytes);
    PutNumber(raw_, gap);
    PutNumber(raw_, afterLength);
    PutNumber(raw_, take);
    raw_.append(beforeBytes.substr(done, take));
    open_.span += gap + afterLength;
    open_.otherSpan += gap + take;
    done += take;
    gap = 0;
    afterLength = 0;
    if (done < beforeBytes.size()) {
      const std::size_t next = open_.start + open_.otherSpan;
      CloseBlock();
      isOpen_ = true;
      open_ = PieceBlock();
      open_.start = next;
    }
  } while (done < beforeBytes.size());
}

void PieceRecorder::CloseBlock() {
  if (!isOpen_) return;
  isOpen_ = false;
  blocks_.push_back(std::move(open_));
  packer_.Pack(std::move(raw_), blocks_.back());
  raw_ = std::string();
}

PieceRecord PieceRecorder::Finish() {
  CloseBlock();
  packer_.Wait();
  std::sort(blocks_.begin(), blocks_.end(),
            [](const PieceBlock& a, const PieceBlock& b) { return a.start < b.start; });
  // The blocks start at places of the text before the change; the record is
  // applied to the text after it, where each block moved by what the ones
  // before it grew.
  std::ptrdiff_t growth = 0;
  for (PieceBlock& block : blocks_) {
    block.start = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(block.start) + growth);
    growth += static_cast<std::ptrdiff_t>(block.span) - static_cast<std::ptrdiff_t>(block.otherSpan);
  }
  PieceRecord record;
  record.blocks_.assign(std::make_move_iterator(blocks_.begin()), std::make_move_iterator(blocks_.end()));
  blocks_.clear();
  return record;
}

namespace {

// Unpacks the blocks in order, the next few on other threads while this
// one applies the one before.
class BlockUnpacker {
 public:
  explicit BlockUnpacker(const std::vector<PieceBlock>& blocks) : blocks_(blocks), pool_(CodecPool::Get()) {}
  ~BlockUnpacker() {
    for (std::future<QByteArray>& task : running_)
      if (task.valid()) task.wait();
  }
  QByteArray Next() {
    if (pool_ == nullptr) return codec_.Unpack(blocks_[started_++]);
    while (started_ < blocks_.size() && running_.size() <= pool_->Threads()) {
      const PieceBlock& block = blocks_[started_++];
      running_.push_back(pool_->Run<QByteArray>([&block](Codec& codec) { return codec.Unpack(block); }));
    }
    std::future<QByteArray> next = std::move(running_.front());
    running_.pop_front();
    return next.get();
  }

 private:
  const std::vector<PieceBlock>& blocks_;
  CodecPool* pool_;
  Codec codec_;
  std::size_t started_ = 0;
  std::deque<std::future<QByteArray>> running_;
};

}  // namespace

PieceRecord PieceRecord::Apply(EditableText& text) const {
  PieceRecord back;
  back.blocks_.reserve(blocks_.size());  // never moved: the packer writes into them
  BlockPacker packer;
  BlockUnpacker unpacker(blocks_);
  std::ptrdiff_t growth = 0;
  std::string replaced, reverse;
  for (const PieceBlock& block : blocks_) {
    text.Progress(static_cast<double>(&block - blocks_.data()) / static_cast<double>(blocks_.size()));
    const auto start = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(block.start) + growth);
    const QByteArray raw = unpacker.Next();
    const std::string_view current = text.Range(start, block.span);
    replaced.clear();
    reverse.clear();
    replaced.reserve(block.otherSpan);
    reverse.reserve(block.rawSize + block.span);
    const char* at = raw.constData();
    const char* const end = at + raw.size();
    std::size_t position = 0;  // in `current`
    while (at < end) {
      const std::size_t gap = TakeNumber(at);
      const std::size_t currentLength = TakeNumber(at);
      const std::size_t otherLength = TakeNumber(at);
      replaced.append(current.substr(position, gap));
      replaced.append(at, otherLength);
      PutNumber(reverse, gap);
      PutNumber(reverse, otherLength);
      PutNumber(reverse, currentLength);
      reverse.append(current.substr(position + gap, currentLength));
      at += otherLength;
      position += gap + currentLength;
    }
    PieceBlock& undo = back.blocks_.emplace_back();
    undo.start = start;
    undo.span = block.otherSpan;
    undo.otherSpan = block.span;
    packer.Pack(std::move(reverse), undo);
    reverse = std::string();
    text.Replace(start, block.span, replaced);
    growth += static_cast<std::ptrdiff_t>(block.otherSpan) - static_cast<std::ptrdiff_t>(block.span);
  }
  packer.Wait();
  return back;
}

std::size_t PieceRecord::HeldBytes() const { return HeldBytesOf(blocks_); }

// ---------------------------------------------------------------- line order

namespace {

// Where each line of a text starts, one entry past the last line standing
// where a further line would start, in offsets of `Offset`.
template <typename Offset>
std::vector<Offset> LineStarts(std::string_view text, std::string_view lineBreak) {
  std::vector<Offset> starts;
  starts.reserve(CountByte(text, lineBreak.back()) + 2);
  starts.push_back(0);
  const char last = lineBreak.back();
  for (const char* at = text.data(); (at = static_cast<const char*>(std::memchr(at, last, text.data() + text.size() - at)));
       ++at)
    starts.push_back(static_cast<Offset>(at + 1 - text.data()));
  starts.push_back(static_cast<Offset>(text.size() + lineBreak.size()));
  return starts;
}

// `use(starts)` with the line starts of `text`: 4 bytes a line for a text
// below 4 GiB, 8 past it (a text held in the control's large-document mode).
template <typename Use>
decltype(auto) WithLineStarts(std::string_view text, std::string_view lineBreak, Use use) {
  if (text.size() + lineBreak.size() < (std::uint64_t{1} << 32)) return use(LineStarts<std::uint32_t>(text, lineBreak));
  return use(LineStarts<std::uint64_t>(text, lineBreak));
}

// How often a record's loop over lines tells its progress.
constexpr std::size_t kProgressLines = std::size_t{1} << 16;

// A new text made a piece at a time, then put in place of the old one piece
// by piece, each freed as it goes in: the new text is never held whole
// beside the old one and a copy of itself.
class ChunkedText {
 public:
  explicit ChunkedText(std::string_view lineBreak) : lineBreak_(lineBreak) {}
  void AddLine(std::string_view line) {
    if (started_) Append(lineBreak_);
    started_ = true;
    Append(line);
  }
  void PutInPlaceOf(EditableText& text) {
    std::size_t length = 0;
    for (const std::string& chunk : chunks_) length += chunk.size();
    text.Reserve(length);
    // The old text goes but for its last byte: taking out the whole text
    // would make the control give its buffer back, and take a new one a
    // piece at a time.
    const std::size_t old = text.Length();
    if (old > 1) text.Replace(0, old - 1, std::string_view());
    std::size_t at = 0;
    for (std::string& chunk : chunks_) {
      text.Replace(at, 0, chunk);
      at += chunk.size();
      std::string().swap(chunk);
    }
    if (old > 0) text.Replace(at, 1, std::string_view());
  }

 private:
  void Append(std::string_view bytes) {
    while (!bytes.empty()) {
      if (chunks_.empty() || chunks_.back().size() == kBlockBytes) chunks_.emplace_back().reserve(kBlockBytes);
      std::string& chunk = chunks_.back();
      const std::size_t take = std::min(bytes.size(), kBlockBytes - chunk.size());
      chunk.append(bytes.substr(0, take));
      bytes.remove_prefix(take);
    }
  }
  std::string_view lineBreak_;
  std::vector<std::string> chunks_;
  bool started_ = false;
};

// The left-out lines, read back in the order they were kept.
class OmittedLines {
 public:
  explicit OmittedLines(const std::vector<PieceBlock>& blocks) : blocks_(blocks) {}
  std::string_view Next() {
    while (at_ >= static_cast<std::size_t>(raw_.size())) {
      raw_ = codec_.Unpack(blocks_[block_++]);
      at_ = 0;
    }
    const std::size_t end = static_cast<std::size_t>(raw_.indexOf('\n', static_cast<qsizetype>(at_)));
    const std::string_view line(raw_.constData() + at_, end - at_);
    at_ = end + 1;
    return line;
  }

 private:
  const std::vector<PieceBlock>& blocks_;
  Codec codec_;
  std::size_t block_ = 0;
  QByteArray raw_;
  std::size_t at_ = 0;
};

}  // namespace

bool LineOrderRecord::HasOnlyBreak(std::string_view text, std::string_view lineBreak) {
  const std::size_t returns = CountByte(text, '\r');
  const std::size_t feeds = CountByte(text, '\n');
  if (lineBreak == "\n") return returns == 0;
  if (lineBreak == "\r") return feeds == 0;
  if (returns != feeds) return false;
  // As many of each: every LF must follow a CR.
  for (const char* at = text.data(); (at = static_cast<const char*>(std::memchr(at, '\n', text.data() + text.size() - at)));
       ++at)
    if (at == text.data() || at[-1] != '\r') return false;
  return true;
}

std::optional<LineOrderRecord> LineOrderRecord::ApplyOrder(EditableText& text, std::string_view lineBreak,
                                                           const std::vector<std::uint32_t>& order) {
  LineOrderRecord record;
  record.lineBreak_ = std::string(lineBreak);
  const std::string_view old = text.Range(0, text.Length());
  return WithLineStarts(old, lineBreak, [&](auto starts) -> std::optional<LineOrderRecord> {
  const std::size_t lines = starts.size() - 1;
  auto line = [&](std::size_t j) {
    return old.substr(starts[j], starts[j + 1] - lineBreak.size() - starts[j]);
  };
  // Which lines the new text takes: a bit a line, so that the line numbers
  // of the record are made only once the old text's line starts have gone.
  std::vector<bool> taken(lines);
  for (std::uint32_t j : order) {
    if (j >= lines || taken[j]) return std::nullopt;
    taken[j] = true;
  }
  std::string raw;
  for (std::size_t j = 0; j < lines; ++j) {
    if (taken[j]) continue;
    raw.append(line(j));
    raw.push_back('\n');
    if (raw.size() >= kBlockBytes) {
      Pack(raw, record.omitted_.emplace_back());
      raw.clear();
    }
  }
  if (!raw.empty()) Pack(raw, record.omitted_.emplace_back());
  ChunkedText result(lineBreak);
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (i % kProgressLines == 0) text.Progress(static_cast<double>(i) / static_cast<double>(order.size()));
    result.AddLine(line(order[i]));
  }
  decltype(starts)().swap(starts);
  record.newLines_ = static_cast<std::uint32_t>(order.size());
  record.newLineOf_.assign(lines, kOmitted);
  for (std::size_t i = 0; i < order.size(); ++i) record.newLineOf_[order[i]] = static_cast<std::uint32_t>(i);
  result.PutInPlaceOf(text);
  return record;
  });
}

template <typename LineOf>
void LineOrderRecord::Rewrite(EditableText& text, std::size_t count, LineOf lineOf) {
  const std::string_view current = text.Range(0, text.Length());
  WithLineStarts(current, lineBreak_, [&](auto starts) {
  OmittedLines omitted(omitted_);
  ChunkedText result(lineBreak_);
  for (std::size_t i = 0; i < count; ++i) {
    if (i % kProgressLines == 0) text.Progress(static_cast<double>(i) / static_cast<double>(count));
    const std::uint32_t j = lineOf(i);
    if (j == kOmitted)
      result.AddLine(omitted.Next());
    else
      result.AddLine(current.substr(starts[j], starts[j + 1] - lineBreak_.size() - starts[j]));
  }
  decltype(starts)().swap(starts);
  result.PutInPlaceOf(text);
  });
}

void LineOrderRecord::Apply(EditableText& text) {
  if (inNewOrder_) {
    Rewrite(text, newLineOf_.size(), [this](std::size_t j) { return newLineOf_[j]; });
  } else {
    std::vector<std::uint32_t> oldLineOf(newLines_);
    for (std::size_t j = 0; j < newLineOf_.size(); ++j)
      if (newLineOf_[j] != kOmitted) oldLineOf[newLineOf_[j]] = static_cast<std::uint32_t>(j);
    Rewrite(text, oldLineOf.size(), [&oldLineOf](std::size_t i) { return oldLineOf[i]; });
  }
  inNewOrder_ = !inNewOrder_;
}

std::size_t LineOrderRecord::HeldBytes() const {
  return newLineOf_.capacity() * sizeof(std::uint32_t) + HeldBytesOf(omitted_);
}
