#pragma once
// The longest line a document may hold to be shown: a check over a file's
// bytes before it is opened.
#include <cstddef>
#include <optional>
#include <string_view>

namespace wirko {

// The longest line the editor shows and edits responsively, in characters:
// a keystroke in a line of this length repaints within a few milliseconds,
// while laying out a line costs about a microsecond a character (a 100 MB
// line froze the window for minutes). Files with a longer line are not
// opened in the editor.
inline constexpr std::size_t kMaxShownLineLength = 100'000;

// The first line of `bytes` longer than `maxLength` characters (bytes), by
// ParseDocument's line rules: its 1-based number and its length. One pass
// over the bytes, nothing copied.
struct OverlongLine {
  std::size_t line = 0;
  std::size_t length = 0;
  friend bool operator==(const OverlongLine&, const OverlongLine&) = default;
};
std::optional<OverlongLine> FindOverlongLine(std::string_view bytes, std::size_t maxLength);

}  // namespace wirko
