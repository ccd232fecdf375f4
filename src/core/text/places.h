#pragma once
// Places and selections in a document: the one vocabulary of the core and
// the editor. One home, too, for the editor's geometry limits (the tab width
// is kEditorTabWidth, beside tab expansion).
//
// - TextPosition: a place as the editor shows it, a 1-based line and a
//   1-based character column; a column past the line's end + 1 stands in the
//   virtual space after it.
// - TextPlace: a place in a document's Windows-1250 lines as the search
//   addresses them, a 0-based line and a 0-based byte offset (one byte is one
//   character); never in virtual space.
// - TextSelection: the selection as the editor holds it, its mode and its
//   two ends.
#include <cstddef>

namespace wirko {

// The furthest the caret may stand past a line's end, in columns: the
// editor control refuses (aborts on) 800000 columns of virtual space or more.
inline constexpr long kMaxVirtualSpace = 799999;

// How a selection takes the text: a stream of characters, whole lines, or a
// column block between two screen columns.
enum class SelectionMode { Normal, Lines, Column };

struct TextPosition {
  int line = 1;
  int column = 1;
  friend bool operator==(const TextPosition&, const TextPosition&) = default;
};

struct TextPlace {
  std::size_t line = 0;
  std::size_t column = 0;
  friend auto operator<=>(const TextPlace&, const TextPlace&) = default;
};

struct TextSpan {
  TextPlace start;
  TextPlace end;
  bool empty() const { return start == end; }
  friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

inline TextPosition PositionOf(TextPlace place) {
  return {static_cast<int>(place.line) + 1, static_cast<int>(place.column) + 1};
}
inline TextPlace PlaceOf(TextPosition position) {
  return {static_cast<std::size_t>(position.line > 0 ? position.line - 1 : 0),
          static_cast<std::size_t>(position.column > 0 ? position.column - 1 : 0)};
}

// The selection as the editor holds it; anchor and caret in either order.
// - Normal: the text between two places, their columns character positions.
// - Lines: the whole lines from the anchor's to the caret's, line breaks
//   included; the columns do not count.
// - Column: the lines from the anchor's to the caret's, between the two
//   screen columns (a tabulator reaches the next multiple of 14).
struct TextSelection {
  SelectionMode mode = SelectionMode::Normal;
  TextPosition anchor;
  TextPosition caret;
};

}  // namespace wirko
