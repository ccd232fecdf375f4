#pragma once
// Pagination of a printed document without laying out every line with the
// printer's fonts.
//
// The printout uses a monospaced font, so a line of ordinary characters is a
// row of equal cells; a line wider than the page is wrapped at the start of
// a word (after a space or tab), or inside a word that alone is wider than
// the page, exactly as the editor control wraps when it prints. Two numbers
// measured once on the printer, the rows of a page and the cells of a row,
// then give every page break from the text alone, in one pass.
//
// A page that holds a character the cell model cannot vouch for (control
// characters, characters outside the Windows-1250 repertoire, malformed
// UTF-8) is measured by the caller's printer instead, so the page breaks are
// always the ones the printer itself produces.
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace wirko {

struct PrintGrid {
  int rowsPerPage = 1;     // text rows that fit on a page
  int cellsPerRow = 1;     // characters that fit on a row
  int tabWidth = 14;       // cells from one tab stop to the next
};

// Byte offsets (into the UTF-8 text) where the rows of one line begin,
// relative to the line's start; the first is 0. Empty when the line holds a
// character the cell model cannot measure.
std::vector<std::size_t> WrappedRowStarts(std::string_view line, const PrintGrid& grid);

// The byte offset where each page begins, in order; a text that is empty, or
// holds only an empty last line after its final line break, has no pages.
// Lines end at CR LF, LF or CR. `measurePage(start)` returns where the page
// that begins at `start` ends; it is called only for pages the cell model
// cannot measure.
std::vector<std::size_t> PageStarts(std::string_view text, const PrintGrid& grid,
                                    const std::function<std::size_t(std::size_t)>& measurePage);

}  // namespace wirko
