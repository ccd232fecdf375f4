#include "core/view/printpages.h"

#include <algorithm>
#include <cstdint>

namespace wirko {
namespace {

// The code point of the UTF-8 character at `at` and its length in bytes;
// length 0 for a malformed sequence.
std::pair<char32_t, std::size_t> DecodeAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    code = lead & 0x07;
  } else {
    return {0, 0};
  }
  if (at + length > text.size()) return {0, 0};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {0, 0};
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  return {code, length};
}

// Characters that print as one cell of the monospaced font: the printable
// characters of Windows-1250 (its soft hyphen excepted, whose width depends
// on the renderer).
bool IsOneCell(char32_t c) {
  if (c >= 0x20 && c <= 0x7E) return true;
  if (c >= 0xA0 && c <= 0x17F) return c != 0xAD;
  if (c >= 0x2C7 && c <= 0x2DD) return true;
  if (c >= 0x2013 && c <= 0x2026) return true;
  if (c >= 0x2030 && c <= 0x203A) return true;
  return c == 0x20AC || c == 0x2122;
}

bool IsSpaceOrTab(char32_t c) { return c == ' ' || c == '\t'; }

std::size_t LineEnd(std::string_view text, std::size_t from) {
  const std::size_t end = text.find_first_of("\r\n", from);
  return end == std::string_view::npos ? text.size() : end;
}

std::size_t NextLineStart(std::string_view text, std::size_t lineEnd) {
  if (lineEnd >= text.size()) return text.size();
  if (text[lineEnd] == '\r' && lineEnd + 1 < text.size() && text[lineEnd + 1] == '\n')
    return lineEnd + 2;
  return lineEnd + 1;
}

// The common case without laying the line out: one-cell characters and tabs
// that fit one row even if every tab took a whole tab width.
bool FitsOneRow(std::string_view line, const PrintGrid& grid) {
  long long widest = 0;
  for (std::size_t at = 0; at < line.size();) {
    const auto byte = static_cast<unsigned char>(line[at]);
    if (byte == '\t') {
      widest += grid.tabWidth;
      ++at;
    } else if (byte >= 0x20 && byte <= 0x7E) {
      widest += 1;
      ++at;
    } else {
      const auto [code, length] = DecodeAt(line, at);
      if (length == 0 || !IsOneCell(code)) return false;
      widest += 1;
      at += length;
    }
    if (widest > grid.cellsPerRow) return false;
  }
  return true;
}

}  // namespace

std::vector<std::size_t> WrappedRowStarts(std::string_view line, const PrintGrid& grid) {
  // The control's wrapping rule, over characters: a row ends before the
  // first character that reaches beyond the row's width; it breaks at the
  // last word start seen on the row, else before that character, and holds
  // at least one character. After a break the scan goes on from the new
  // row's first character, which always fits; only the line's very first
  // character is checked, so a tabulator wider than the whole row at the
  // start of a line leaves an empty row after it, as the control prints it.
  //
  // One pass that keeps only the row starts: re-reading after a break goes
  // back at most one row, so the work is linear and the memory one number a
  // row, whatever the length of the line.
  std::vector<std::size_t> rows{0};
  std::size_t rowStart = 0;
  long long rowStartX = 0;        // cell edge where the row begins
  std::size_t goodBreak = 0;      // last word start seen on the row
  long long goodBreakX = 0;
  bool previousBlank = false;
  long long x = 0;                // cell edge before the character at `at`
  for (std::size_t at = 0; at < line.size();) {
    const auto [code, length] = DecodeAt(line, at);
    if (length == 0) return {};
    long long right = x;
    if (code == '\t') {
      right = (x / grid.tabWidth + 1) * grid.tabWidth;
    } else if (IsOneCell(code)) {
      right = x + 1;
    } else {
      return {};
    }
    const bool blank = IsSpaceOrTab(code);
    const bool firstOfLaterRow = at == rowStart && rowStart > 0;
    if (!firstOfLaterRow && right - rowStartX > grid.cellsPerRow) {
      if (goodBreak == rowStart) {
        if (at > 0) {
          goodBreak = at;
          goodBreakX = x;
        } else {
          // The line's first character alone is wider than a row.
          goodBreak = at + length;
          goodBreakX = right;
        }
      }
      rowStart = goodBreak;
      rowStartX = goodBreakX;
      rows.push_back(rowStart);
      // Go on from the new row's first character.
      at = rowStart;
      x = rowStartX;
      continue;
    }
    if (at > 0 && at != rowStart && previousBlank && !blank) {
      goodBreak = at;
      goodBreakX = x;
    }
    previousBlank = blank;
    x = right;
    at += length;
  }
  return rows;
}

std::vector<std::size_t> PageStarts(std::string_view text, const PrintGrid& grid,
                                    const std::function<std::size_t(std::size_t)>& measurePage) {
  std::vector<std::size_t> pages;
  const int rowsPerPage = std::max(1, grid.rowsPerPage);
  // The line under the cursor and its rows, kept while a long line spans
  // several pages so that it is laid out once.
  std::size_t lineStart = 0;
  std::size_t lineEnd = LineEnd(text, 0);
  std::vector<std::size_t> rows = WrappedRowStarts(text.substr(0, lineEnd), grid);
  const auto enterLine = [&](std::size_t start) {
    lineStart = start;
    lineEnd = LineEnd(text, start);
    const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    if (FitsOneRow(line, grid)) {
      rows.assign(1, 0);
    } else {
      rows = WrappedRowStarts(line, grid);
    }
  };
  const auto lineOf = [&](std::size_t at) {
    if (at >= lineStart && at <= lineEnd) return;
    std::size_t start = at;
    while (start > 0 && text[start - 1] != '\n' && text[start - 1] != '\r') --start;
    enterLine(start);
  };

  std::size_t pos = 0;
  while (pos < text.size()) {
    pages.push_back(pos);
    std::size_t p = pos;
    int rowsLeft = rowsPerPage;
    bool measured = true;
    while (rowsLeft > 0 && p < text.size()) {
      // p is the start of a line or of one of its rows.
      lineOf(p);
      if (rows.empty()) {
        measured = false;
        break;
      }
      const std::size_t first =
          std::upper_bound(rows.begin(), rows.end(), p - lineStart) - rows.begin() - 1;
      const std::size_t rowsHere = rows.size() - first;
      if (rowsHere <= static_cast<std::size_t>(rowsLeft)) {
        rowsLeft -= static_cast<int>(rowsHere);
        p = NextLineStart(text, lineEnd);
        if (p < text.size()) enterLine(p);
      } else {
        p = lineStart + rows[first + static_cast<std::size_t>(rowsLeft)];
        rowsLeft = 0;
      }
    }
    if (!measured) p = measurePage(pos);
    // A printer that makes no progress would never finish.
    pos = std::max(p, pos + 1);
  }
  return pages;
}

}  // namespace wirko
