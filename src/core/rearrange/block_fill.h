#pragma once
// Block fill: a column of values (one text repeated, or a sequence of whole
// numbers) written into the selected block, in front of the block's content
// or in its place. The result is the document the editor control's own paste
// gives for the text the fill builds (a column paste for a column block, a
// plain paste otherwise), computed here so that no clipboard is involved.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/lines/linetools.h"
#include "core/text/document.h"
#include "core/text/places.h"

namespace wirko {

// The selection to fill (core/text/places.h): for Lines, fill line k goes
// in front of line k (or in its place), so the document keeps its number of
// lines.

// The number of lines of the selected text: the text split at its line
// breaks, a break at its very end not starting a further line. For a column
// block, the number of lines it spans (also past the ends of short lines).
// 0 when nothing is selected.
int SelectedLineCount(const Lines& lines, const TextSelection& selection);

// The start and step typed into the dialog as signed 32-bit whole numbers
// (blanks around them allowed); none when either is not one.
struct NumberSequence {
  std::int32_t start = 0;
  std::int32_t step = 0;
};
std::optional<NumberSequence> ParseNumberSequence(std::string_view start, std::string_view step);
inline constexpr std::string_view kInvalidNumbersMessage = "Nie podales prawidlowych liczb";

// n fill lines: the text n times, or start + step × k for k = 0 … n − 1,
// written exactly in decimal (computed in 64 bits, so never wrapping).
std::vector<std::string> FillWithText(std::string_view text, int n);
std::vector<std::string> FillWithNumbers(NumberSequence sequence, int n);

struct BlockFillResult {
  Lines lines;
  TextPosition caret;  // 1-based line and character column, no selection
};

// The document after writing `fill` (one entry per selected line, see
// SelectedLineCount) into the block: line k of the block gets fill line k in
// front of its own part of the block, or in its place when `replaceContent`.
// With no selected line the document is returned unchanged.
BlockFillResult FillBlock(const Lines& lines, const TextSelection& selection,
                          const std::vector<std::string>& fill, bool replaceContent);

}  // namespace wirko
