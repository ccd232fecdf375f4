// Block fill, any document and selection: a stream selection is replaced
// by the fill rows, each followed by a line break, as a paste does; whole
// lines get their fill line in front (or in their place); a column block
// keeps the document's number of lines, changes only the block's lines and
// in them loses nothing but the block (when replaced) and gains the fill
// row whole. The number sequence is exact, whatever 32-bit start and step.
//
// Input: mode, replace, the text or numbers fill, the selection's ends (line
// and column bytes), the fill text, then the document.
#include <algorithm>

#include "core/rearrange/block_fill.h"
#include "fuzz.h"

namespace wirko::fuzz {
namespace {

std::string NonBlanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (!IsBlankByte(c)) out += c;
  std::sort(out.begin(), out.end());
  return out;
}

// Whether the sorted bytes of `part` are all in the sorted bytes of `whole`.
bool Within(const std::string& part, const std::string& whole) {
  return std::includes(whole.begin(), whole.end(), part.begin(), part.end());
}

std::string Joined(const Lines& lines) { return SerializeDocument(lines, LineBreak::Lf); }

// The offset of a 1-based place (line, column) in the joined text: the line
// clamped to the document, the column to the line's end.
std::size_t OffsetOf(const Lines& lines, TextPosition place) {
  const std::size_t line = static_cast<std::size_t>(std::clamp(place.line, 1, static_cast<int>(lines.size())) - 1);
  std::size_t offset = 0;
  for (std::size_t i = 0; i < line; ++i) offset += lines[i].size() + 1;
  return offset + std::min(lines[line].size(), static_cast<std::size_t>(std::max(place.column, 1) - 1));
}

void CheckStream(const Lines& lines, const TextSelection& selection, const std::vector<std::string>& fill,
                 bool replace, const BlockFillResult& result) {
  const std::string text = Joined(lines);
  std::size_t from = OffsetOf(lines, selection.anchor), to = OffsetOf(lines, selection.caret);
  if (to < from) std::swap(from, to);
  // The selected text's lines; a break at its very end starts none.
  std::vector<std::string> selected;
  if (to > from) {
    const std::string part = text.substr(from, to - from);
    std::size_t start = 0;
    for (std::size_t at; (at = part.find('\n', start)) != std::string::npos; start = at + 1)
      selected.push_back(part.substr(start, at - start));
    if (start < part.size()) selected.push_back(part.substr(start));
  }
  FUZZ_CHECK_EQ(SelectedLineCount(lines, selection), static_cast<int>(selected.size()));
  if (selected.empty()) return;
  std::string rows;
  for (std::size_t k = 0; k < fill.size(); ++k) rows += fill[k] + (replace ? "" : selected[k]) + "\n";
  FUZZ_CHECK_EQ(Joined(result.lines), text.substr(0, from) + rows + text.substr(to));
}

}  // namespace
}  // namespace wirko::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wirko;
  using namespace wirko::fuzz;
  Input input(data, size);
  TextSelection selection;
  selection.mode = static_cast<SelectionMode>(input.Byte() % 3);
  const bool replace = input.Bool();
  const bool numbers = input.Bool();
  selection.anchor = {input.Int(-1, 30), input.Int(-1, 80)};
  selection.caret = {input.Int(-1, 30), input.Int(-1, 80)};
  const std::string_view fillText = input.Text(10);
  const std::string_view start = input.Text(12), step = input.Text(12);
  const Lines lines = ParseDocument(input.Rest()).lines;

  const int n = SelectedLineCount(lines, selection);
  FUZZ_CHECK(n >= 0);
  std::vector<std::string> fill;
  if (numbers) {
    const auto sequence = ParseNumberSequence(start, step);
    if (!sequence) return 0;
    fill = FillWithNumbers(*sequence, n);
    for (int k = 0; k < n; ++k)
      FUZZ_CHECK_EQ(std::stoll(fill[static_cast<std::size_t>(k)]),
                    static_cast<long long>(sequence->start) + static_cast<long long>(sequence->step) * k);
  } else {
    fill = FillWithText(fillText, n);
    for (const std::string& row : fill) FUZZ_CHECK(row.find_first_of("\r\n") == std::string::npos);
  }
  FUZZ_CHECK_EQ(fill.size(), static_cast<std::size_t>(n));

  const BlockFillResult result = FillBlock(lines, selection, fill, replace);
  if (n == 0) {
    // Nothing selected: nothing changes, the caret stays.
    FUZZ_CHECK_EQ(result.lines, lines);
    FUZZ_CHECK(result.caret == selection.caret);
    return 0;
  }
  // The caret stands within the new document.
  FUZZ_CHECK(result.caret.line >= 1 && static_cast<std::size_t>(result.caret.line) <= result.lines.size());
  FUZZ_CHECK(result.caret.column >= 1 &&
             static_cast<std::size_t>(result.caret.column) <=
                 result.lines[static_cast<std::size_t>(result.caret.line) - 1].size() + 1);
  if (selection.mode == SelectionMode::Normal) {
    CheckStream(lines, selection, fill, replace, result);
    return 0;
  }
  const int count = static_cast<int>(lines.size());
  const std::size_t first = static_cast<std::size_t>(
      std::min(std::clamp(selection.anchor.line, 1, count), std::clamp(selection.caret.line, 1, count)) - 1);
  const std::size_t last = first + static_cast<std::size_t>(n) - 1;
  FUZZ_CHECK_EQ(result.lines.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i < first || i > last) {
      FUZZ_CHECK_EQ(result.lines[i], lines[i]);
      continue;
    }
    const std::string& row = fill[i - first];
    if (selection.mode == SelectionMode::Lines) {
      FUZZ_CHECK_EQ(result.lines[i], replace ? row : row + lines[i]);
      continue;
    }
    // A column block: the row whole, the rest of the line's characters
    // kept but the block's when replaced.
    FUZZ_CHECK(result.lines[i].find(row) != std::string::npos);
    const std::string now = NonBlanks(result.lines[i]), before = NonBlanks(lines[i]);
    const std::string added = NonBlanks(row);
    if (!replace) {
      FUZZ_CHECK_EQ(now, NonBlanks(lines[i] + row));
    } else {
      FUZZ_CHECK(Within(added, now));
      std::string left;
      std::set_difference(now.begin(), now.end(), added.begin(), added.end(), std::back_inserter(left));
      FUZZ_CHECK(Within(left, before));
    }
  }
  return 0;
}
