#pragma once
// Places and selections in a document as the editor shows them: 1-based
// lines and columns counted in characters, a column past a line's end
// standing for virtual space. One home for the editor's geometry limits (the
// tab width is kEditorTabWidth, beside tab expansion).
namespace wirko {

// The furthest the caret may stand past a line's end, in columns: the
// editor control refuses (aborts on) 800000 columns of virtual space or more.
inline constexpr long kMaxVirtualSpace = 799999;

// How a selection takes the text: a stream of characters, whole lines, or a
// column block between two screen columns.
enum class SelectionMode { Normal, Lines, Column };

}  // namespace wirko
