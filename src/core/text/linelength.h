#pragma once
// The longest line a document may hold to be shown: a check over a file's
// bytes before it is opened.
#include <cstddef>
#include <optional>
#include <string_view>

namespace wirko {

// The longest line the editor shows and edits responsively, in characters.
// A keystroke lays its whole line out again, about 1.1 µs of CPU a
// character (bench_ui_longline: 9 ms at 10^4, 0.13 s at 10^5, 1.1 s at 10^6
// characters; a 100 MB line froze the window for minutes), so a line of this
// length still repaints within about 60 ms. Files with a longer line are not
// opened in the editor.
inline constexpr std::size_t kMaxShownLineLength = 50'000;

// The first line of `bytes` longer than `maxLength` characters (bytes), by
// ParseDocument's line rules: its 1-based number and its length. One pass
// over the bytes, nothing copied.
struct OverlongLine {
  std::size_t line = 0;
  std::size_t length = 0;
  friend bool operator==(const OverlongLine&, const OverlongLine&) = default;
};
std::optional<OverlongLine> FindOverlongLine(std::string_view bytes, std::size_t maxLength);

// The same over a text fed in pieces of any size (a file read a block at a
// time): nothing is kept but the current line's number and length.
class OverlongLineScan {
 public:
  explicit OverlongLineScan(std::size_t maxLength) : maxLength_(maxLength) {}
  void Feed(std::string_view piece);
  // A line beyond the limit has been met; its length is known once its end
  // has been fed too (Found()) or the text has ended (Finish()).
  bool Exceeded() const { return found_.has_value() || length_ > maxLength_; }
  const std::optional<OverlongLine>& Found() const { return found_; }
  // Once Exceeded(): the number of the line beyond the limit, known at once.
  std::size_t ExceedingLine() const { return found_ ? found_->line : line_; }
  // At the end of the text: the first overlong line, if any.
  std::optional<OverlongLine> Finish();

 private:
  std::size_t maxLength_;
  std::size_t line_ = 1;
  std::size_t length_ = 0;  // of the current line so far
  bool pendingCr_ = false;  // the last piece ended with a CR
  std::optional<OverlongLine> found_;
};

}  // namespace wirko
