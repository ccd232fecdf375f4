#include "core/rearrange/block_fill.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <tuple>

#include "core/rearrange/expand_tabs.h"

// How the editor control pastes, as far as the fill relies on it. Every byte
// of a line takes one screen cell except the tabulator, which reaches the next
// multiple of the tab width; screen columns below are 0-based.
//
// Plain paste (any selection but a column block): the selected characters are
// deleted and the text is inserted where they began; a selection that began in
// virtual space (past the end of its line) begins at the line's end, as that
// space goes with the deletion. The caret ends after the inserted text.
//
// Column paste: the block's part of every line is deleted. A line's part lies
// between the character boundaries nearest to the block's left and right
// screen columns (at a tabulator's very middle, the boundary after it: the
// control finds a boundary by comparing a whole pixel with the middle of
// each character, and the editor's characters are whole pixels wide); on a
// line that ends before a column, that end lies in virtual space and no
// character goes. The first line is padded with spaces to the block's left
// place (when everything before that place is blank, the control rewrites
// those blanks as spaces of the new width instead), and the screen column of
// that place is the insertion column. Row k of the text goes into line k of the block at the character boundary
// nearest to the insertion column; a line too short for it is first padded
// with spaces (a boundary left of the column, before a tabulator, too).
// Empty rows at the end of the text are dropped before anything is inserted,
// so they pad nothing. A row for a line past the end of the document appends
// an empty line first, which is then padded like a short line. The caret ends
// at the block's first line, at the character where the block began (the end
// of that line when the block began past it).

namespace wirko {
namespace {

// Where a place in a line is: a character index and the virtual space past
// the line's end (0 when the index lies inside the line).
struct Place {
  size_t index = 0;
  int virtualSpace = 0;
};

int NextColumn(int column, char c) {
  return c == '\t' ? (column / kEditorTabWidth + 1) * kEditorTabWidth : column + 1;
}

int ScreenColumn(std::string_view line, size_t index) {
  int column = 0;
  for (size_t i = 0; i < index && i < line.size(); ++i) column = NextColumn(column, line[i]);
  return column;
}

// The character boundary nearest to a screen column, the one after at a
// tabulator's middle; past the line's end, the end and the virtual space up to
// the column.
Place PlaceAtScreenColumn(std::string_view line, int target) {
  int column = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const int next = NextColumn(column, line[i]);
    if (2 * target < column + next) return {i, 0};
    column = next;
  }
  return {line.size(), std::max(0, target - column)};
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Turns the virtual space of a place into real characters, as the control
// does before it inserts there. Returns the index to insert at.
size_t RealizeVirtualSpace(std::string& line, Place place) {
  if (place.virtualSpace <= 0) return place.index;
  const size_t indent = std::find_if_not(line.begin(), line.end(), IsBlank) - line.begin();
  if (indent == place.index) {
    // The place ends the line's indentation: it becomes spaces of the new width.
    const int width = ScreenColumn(line, indent) + place.virtualSpace;
    line.replace(0, indent, static_cast<size_t>(width), ' ');
    return static_cast<size_t>(width);
  }
  line.insert(place.index, static_cast<size_t>(place.virtualSpace), ' ');
  return place.index + static_cast<size_t>(place.virtualSpace);
}

struct StreamRange {
  size_t startLine;
  Place start;
  size_t endLine;
  size_t endIndex;
};

Place CharacterPlace(const std::string& line, int column) {
  const size_t wanted = static_cast<size_t>(std::max(column, 1) - 1);
  if (wanted <= line.size()) return {wanted, 0};
  return {line.size(), static_cast<int>(wanted - line.size())};
}

size_t ClampLine(const Lines& lines, int line) {
  return static_cast<size_t>(std::clamp(line, 1, static_cast<int>(lines.size())) - 1);
}

// The selected range of a normal selection.
StreamRange RangeOf(const Lines& lines, const TextSelection& selection) {
  size_t a = ClampLine(lines, selection.anchor.line), c = ClampLine(lines, selection.caret.line);
  Place pa = CharacterPlace(lines[a], selection.anchor.column);
  Place pc = CharacterPlace(lines[c], selection.caret.column);
  auto key = [](size_t line, Place p) { return std::tuple(line, p.index, p.virtualSpace); };
  if (key(c, pc) < key(a, pa)) {
    std::swap(a, c);
    std::swap(pa, pc);
  }
  return {a, pa, c, pc.index};
}

// The selected text of a stream range split into its lines.
Lines SelectedTextLines(const Lines& lines, const StreamRange& r) {
  if (r.startLine == r.endLine) {
    if (r.endIndex <= r.start.index) return {};
    return {lines[r.startLine].substr(r.start.index, r.endIndex - r.start.index)};
  }
  Lines text;
  text.push_back(lines[r.startLine].substr(r.start.index));
  for (size_t i = r.startLine + 1; i < r.endLine; ++i) text.push_back(lines[i]);
  // A break at the very end of the selected text starts no further line.
  if (r.endIndex > 0) text.push_back(lines[r.endLine].substr(0, r.endIndex));
  return text;
}

struct ColumnRows {
  size_t first;
  size_t last;
  int left;   // screen columns
  int right;
};

ColumnRows RowsOf(const Lines& lines, const TextSelection& selection) {
  const size_t a = ClampLine(lines, selection.anchor.line), c = ClampLine(lines, selection.caret.line);
  const int x1 = std::max(selection.anchor.column, 1) - 1, x2 = std::max(selection.caret.column, 1) - 1;
  return {std::min(a, c), std::max(a, c), std::min(x1, x2), std::max(x1, x2)};
}

BlockFillResult StreamFill(const Lines& lines, const StreamRange& range, const Lines& rows) {
  BlockFillResult result;
  result.lines.reserve(lines.size() + rows.size());
  result.lines.assign(lines.begin(), lines.begin() + static_cast<long>(range.startLine));
  // Deleting the selected characters takes away the start's virtual space.
  result.lines.push_back(lines[range.startLine].substr(0, range.start.index) + rows.front());
  result.lines.insert(result.lines.end(), rows.begin() + 1, rows.end());
  result.lines.push_back(lines[range.endLine].substr(range.endIndex));
  result.lines.insert(result.lines.end(), lines.begin() + static_cast<long>(range.endLine) + 1,
                      lines.end());
  result.caret = {static_cast<int>(range.startLine + rows.size()) + 1, 1};
  return result;
}

// Whole lines: each selected line, break included, is replaced by its fill
// line followed by a break, which leaves every break where it was. The caret
// ends after the last filled line.
BlockFillResult LinesFill(const Lines& lines, const ColumnRows& block, const std::vector<std::string>& fill,
                          bool replaceContent) {
  BlockFillResult result{lines, {}};
  for (size_t k = 0; k < fill.size(); ++k) {
    std::string& line = result.lines[block.first + k];
    line = replaceContent ? fill[k] : fill[k] + line;
  }
  if (block.last + 1 < lines.size())
    result.caret = {static_cast<int>(block.last) + 2, 1};
  else
    result.caret = {static_cast<int>(block.last) + 1, static_cast<int>(result.lines[block.last].size()) + 1};
  return result;
}

BlockFillResult ColumnFill(const Lines& lines, const ColumnRows& block, const std::vector<std::string>& fill,
                           bool replaceContent) {
  BlockFillResult result{lines, {}};
  Lines& out = result.lines;
  std::vector<std::string> rows(fill.begin(), fill.end());
  Place topLeft;
  for (size_t line = block.first; line <= block.last; ++line) {
    const Place left = PlaceAtScreenColumn(out[line], block.left);
    const Place right = PlaceAtScreenColumn(out[line], block.right);
    const size_t k = line - block.first;
    if (!replaceContent && k < rows.size())
      rows[k] += out[line].substr(left.index, right.index - left.index);
    out[line].erase(left.index, right.index - left.index);
    if (line == block.first) topLeft = left;
  }
  // The caret returns to where the block began in the line, without the
  // virtual space the padding has filled.
  result.caret = {static_cast<int>(block.first) + 1, static_cast<int>(topLeft.index) + 1};

  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  size_t at = RealizeVirtualSpace(out[block.first], topLeft);
  const int insertColumn = ScreenColumn(out[block.first], at);
  for (size_t k = 0; k < rows.size(); ++k) {
    const size_t line = block.first + k;
    if (line >= out.size()) out.emplace_back();
    if (k > 0) {
      at = PlaceAtScreenColumn(out[line], insertColumn).index;
      const int shortBy = insertColumn - ScreenColumn(out[line], at);
      if (shortBy > 0) {
        out[line].insert(at, static_cast<size_t>(shortBy), ' ');
        at += static_cast<size_t>(shortBy);
      }
    }
    out[line].insert(at, rows[k]);
  }
  return result;
}

std::optional<std::int32_t> ParseWholeNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // from_chars takes a minus sign but no plus sign; "+-1" is no number.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  std::int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

int SelectedLineCount(const Lines& lines, const TextSelection& selection) {
  if (lines.empty()) return 0;
  if (selection.mode == SelectionMode::Column) {
    // A block without width is no selection for the editor, nor one whose
    // two edges fall on the same boundary of every line (within tabulators).
    const ColumnRows rows = RowsOf(lines, selection);
    for (size_t line = rows.first; line <= rows.last; ++line) {
      const Place left = PlaceAtScreenColumn(lines[line], rows.left);
      const Place right = PlaceAtScreenColumn(lines[line], rows.right);
      if (left.index != right.index || left.virtualSpace != right.virtualSpace)
        return static_cast<int>(rows.last - rows.first + 1);
    }
    return 0;
  }
  if (selection.mode == SelectionMode::Lines) {
    const ColumnRows rows = RowsOf(lines, selection);
    return static_cast<int>(rows.last - rows.first + 1);
  }
  return static_cast<int>(SelectedTextLines(lines, RangeOf(lines, selection)).size());
}

std::optional<NumberSequence> ParseNumberSequence(std::string_view start, std::string_view step) {
  auto s = ParseWholeNumber(start), d = ParseWholeNumber(step);
  if (!s || !d) return std::nullopt;
  return NumberSequence{*s, *d};
}

std::vector<std::string> FillWithText(std::string_view text, int n) {
  // A fill line is one row of the block: line breaks have no place in it.
  std::string row;
  std::copy_if(text.begin(), text.end(), std::back_inserter(row),
               [](char c) { return c != '\r' && c != '\n'; });
  return std::vector<std::string>(static_cast<size_t>(std::max(n, 0)), row);
}

std::vector<std::string> FillWithNumbers(NumberSequence sequence, int n) {
  std::vector<std::string> out;
  out.reserve(static_cast<size_t>(std::max(n, 0)));
  for (std::int64_t k = 0; k < n; ++k)
    out.push_back(std::to_string(std::int64_t{sequence.start} + std::int64_t{sequence.step} * k));
  return out;
}

BlockFillResult FillBlock(const Lines& lines, const TextSelection& selection,
                          const std::vector<std::string>& fill, bool replaceContent) {
  const int n = SelectedLineCount(lines, selection);
  if (n == 0 || fill.size() != static_cast<size_t>(n)) return {lines, selection.caret};
  if (selection.mode == SelectionMode::Column)
    return ColumnFill(lines, RowsOf(lines, selection), fill, replaceContent);
  if (selection.mode == SelectionMode::Lines)
    return LinesFill(lines, RowsOf(lines, selection), fill, replaceContent);
  const StreamRange range = RangeOf(lines, selection);
  Lines rows = fill;
  if (!replaceContent) {
    const Lines selected = SelectedTextLines(lines, range);
    for (size_t k = 0; k < rows.size(); ++k) rows[k] += selected[k];
  }
  return StreamFill(lines, range, rows);
}

}  // namespace wirko
