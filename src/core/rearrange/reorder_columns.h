#pragma once
// Reordering, copying and deleting columns: every line becomes the fields a
// list names, in the list's order, joined by one separator character.
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace wirko {

// Columns first to last; `last` is kToLastColumn for "5-" (5 and every
// later one).
struct ColumnRange {
  int first = 1;
  int last = 1;
};
inline constexpr int kToLastColumn = std::numeric_limits<int>::max();

struct ReorderColumnsOptions {
  std::vector<ColumnRange> columns;
  char separator = ' ';  // or a tabulator, or any one character (';')
};

struct ColumnListError {
  bool failed = false;
  std::string message;  // UTF-8
  explicit operator bool() const { return failed; }
};

// A list of column numbers and ranges separated by commas: "3", "2-4",
// "5-", repeats allowed ("1,3,2,4-"). A list that names no column, an empty
// item, a column 0, a backwards range or anything else is refused, and the
// message says which item.
ColumnListError ParseColumnList(std::string_view text, std::vector<ColumnRange>& columns);

// The listed fields of the line in the listed order, each field as often as
// it is listed, with the separator between them; a field the line lacks is
// left out. A line without fields stays as it is.
void ReorderColumnsLineInto(std::string_view line, std::string& out,
                            const ReorderColumnsOptions& options);

}  // namespace wirko
