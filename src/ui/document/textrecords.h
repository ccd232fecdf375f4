#pragma once
// Compact records of a change of a document's text, for its undo step: what
// turns the text after the change back into the text before it, and, once
// that is done, forth again. A record never holds the text it is applied to,
// only what differs from it:
//
//  - PieceRecord: the bytes a change replaced, piece by piece (a hunk is an
//    unchanged gap, then a run of the text that becomes other bytes), kept in
//    blocks compressed with zlib. A column tool's record is the places and
//    lengths of the fields it inserted; a replace all's the characters it
//    replaced; a rewrite of every line the old lines, compressed.
//  - LineOrderRecord: the line each line went to (4 bytes a line) and the
//    lines a change left out (compressed): a sort, the deletion of lines.
//
// Both work on the text through EditableText, the bytes as the document keeps
// them (UTF-8 with its line breaks). Applying a record swaps the text between
// its two forms and the record with it, so undo and redo are one operation;
// the text must be the one the record expects, which the undo history's
// last-in, first-out order guarantees.
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The document's bytes as a record reads and changes them.
class EditableText {
 public:
  virtual ~EditableText() = default;
  virtual std::size_t Length() const = 0;
  // `length` bytes from `from`, valid until the next change.
  virtual std::string_view Range(std::size_t from, std::size_t length) = 0;
  // Bytes from..from+length become `bytes`; std::bad_alloc when memory runs
  // out (room reserved beforehand makes that rare).
  virtual void Replace(std::size_t from, std::size_t length, std::string_view bytes) = 0;
  // Room for a text of `length` bytes, so that it does not move while it
  // grows to that; std::bad_alloc, with nothing changed, when memory runs out.
  virtual void Reserve(std::size_t length) = 0;
  // How far a record being applied has come, 0 to 1 (for a long one).
  virtual void Progress(double /*done*/) {}
};

// One block of a PieceRecord: hunks close to each other, encoded as
// varint gap, varint length in the current text, varint length after
// applying, then those bytes, and compressed when that saves room.
struct PieceBlock {
  std::size_t start = 0;       // where its first hunk starts in the current text
  std::size_t span = 0;        // bytes of the current text from there to its last hunk's end
  std::size_t otherSpan = 0;   // what those bytes become
  std::size_t rawSize = 0;     // the encoded hunks' size
  bool compressed = false;
  QByteArray packed;
};

// Compresses blocks on other threads, a few at a time, while this one goes
// on changing the text; on this one where there is no other core.
class BlockPacker {
 public:
  BlockPacker();
  ~BlockPacker();
  BlockPacker(const BlockPacker&) = delete;
  BlockPacker& operator=(const BlockPacker&) = delete;
  // Packs `raw` into `block`, which must stay where it is until Wait().
  void Pack(std::string raw, PieceBlock& block);
  // Every block packed; rethrows the failure of one (memory ran out).
  void Wait();

 private:
  struct Inline;
  std::unique_ptr<Inline> inline_;  // the codec of this thread, where there is no other
  std::deque<std::future<void>> running_;
  std::size_t limit_ = 0;
};

class PieceRecord {
 public:
  bool empty() const { return blocks_.empty(); }
  // Applies the record to `text` and returns the record of the way back.
  PieceRecord Apply(EditableText& text) const;
  std::size_t HeldBytes() const;

 private:
  friend class PieceRecorder;
  std::vector<PieceBlock> blocks_;  // in text order
};

// Builds the record of a change made piece by piece: before a piece of the
// text is replaced, it is told the piece's bytes before and after, finds
// what differs (line by line where both hold as many lines) and keeps the old
// bytes of that. Pieces may come in any order, but must not overlap.
class PieceRecorder {
 public:
  // The part of a piece that changes: its offset in the piece and its
  // length before and after.
  struct Window {
    std::size_t offset = 0;
    std::size_t beforeLength = 0;
    std::size_t afterLength = 0;
  };
  // The piece at `start` of the text before the change reads `before` and
  // is to read `after`; none when they are the same.
  std::optional<Window> AddPiece(std::size_t start, std::string_view before, std::string_view after);
  // The record that takes the changed text back.
  PieceRecord Finish();

 private:
  // A hunk: `gap` unchanged bytes after the previous one, then
  // `beforeLength` bytes that become `afterLength` bytes.
  struct Hunk {
    std::size_t gap;
    std::size_t beforeLength;
    std::size_t afterLength;
  };
  void AddHunk(std::size_t at, const Hunk& hunk, std::string_view beforeBytes);
  void AddLeftOutLines(std::size_t at, std::string_view longer, std::string_view shorter, char lineEnd, bool deleted);
  void CloseBlock();

  std::deque<PieceBlock> blocks_;  // `start` in the text before the change until Finish()
  BlockPacker packer_;
  std::string raw_;                // the open block's encoded hunks
  PieceBlock open_;
  bool isOpen_ = false;
};

// A change that puts the lines of a text (its breaks all `lineBreak`, none
// after the last line) in a new order, leaving some out: line i of the new
// text is line order[i] of the old.
class LineOrderRecord {
 public:
  // Applies the order to `text` (whose breaks are all `lineBreak`) and
  // returns the record that takes it back; none when the order names a line
  // twice or one the text lacks (the text is then as it was).
  static std::optional<LineOrderRecord> ApplyOrder(EditableText& text, std::string_view lineBreak,
                                                   const std::vector<std::uint32_t>& order);
  // Whether every line break of `text` is `lineBreak` (the condition above).
  static bool HasOnlyBreak(std::string_view text, std::string_view lineBreak);

  // Back to the old order, or forth to the new one again.
  void Apply(EditableText& text);
  std::size_t HeldBytes() const;

 private:
  LineOrderRecord() = default;
  // The text's lines in the order `lineOf(i)` gives for i < count, the
  // next left-out line wherever it gives none.
  template <typename LineOf>
  void Rewrite(EditableText& text, std::size_t count, LineOf lineOf);

  std::string lineBreak_;
  // For each line of the old text: its line in the new, or kOmitted.
  std::vector<std::uint32_t> newLineOf_;
  std::uint32_t newLines_ = 0;
  std::vector<PieceBlock> omitted_;  // the left-out lines, each followed by '\n'
  bool inNewOrder_ = true;
};
