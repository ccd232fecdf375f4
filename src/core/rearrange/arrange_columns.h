#pragma once
// Column arrangement: every line rebuilt so that its fields (runs of
// characters other than space and tab) stand in cells of a fixed width, or
// are separated by single tabulators. Lines keep their number and order.
#include <string_view>

#include "core/text/textsink.h"

namespace wirko {

enum class ColumnSeparation { Tabs, Spaces };

struct ArrangeOptions {
  ColumnSeparation separation = ColumnSeparation::Spaces;
  int width = 14;             // 1..1000; spaces only
  int count = 0;              // fields to arrange, 0 = all; the rest is kept as it is
  bool alignRight = false;    // spaces only
};

// One line arranged as `options` say (a line-local tool,
// core/text/linetool.h, written in pieces: a line of short fields in wide
// cells grows many times over).
//
// By spaces: each of the first `count` fields (all when 0) gets a cell whose
// width is the smallest multiple of `width` greater than the field's length,
// the field on the cell's left (or right) and spaces filling the rest. When
// the line has more fields, its text from the first delimiter after field
// `count` follows unchanged; otherwise trailing spaces are removed. A line
// without fields becomes empty.
//
// By tabulators: the first `count` fields (all when 0) joined by single
// tabulators; when `count` > 0 and the line has that many fields, a
// tabulator and the line from the start of field `count` + 1 to its end
// follow.
void ArrangeLineInto(std::string_view line, TextSink& out, const ArrangeOptions& options);

}  // namespace wirko
