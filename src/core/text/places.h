#pragma once
// Places in a document as the editor shows them: 1-based lines and columns
// counted in characters, a column past a line's end standing for virtual
// space. One home for the editor's geometry limits.
namespace wirko {

// The furthest the caret may stand past a line's end, in columns: the
// editor control refuses (aborts on) 800000 columns of virtual space or more.
inline constexpr long kMaxVirtualSpace = 799999;

// A place: 1-based line and column.
struct Place {
  int line = 1;
  int column = 1;
  friend bool operator==(const Place&, const Place&) = default;
};

}  // namespace wirko
