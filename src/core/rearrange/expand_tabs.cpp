/*
 * Copies a line's runs between tabulators to the sink with padding in between, and tells whether a
 * text holds a tabulator, stopping at the first.
 */
#include "core/rearrange/expand_tabs.h"

#include <algorithm>

namespace wirko {

void ExpandTabsLineInto(std::string_view line, TextSink& out, const ExpandTabsOptions& options) {
  // A width below 1 becomes 1, so the modulo below never divides by zero.
  const size_t width = static_cast<size_t>(std::max(options.tabWidth, 1));
  const std::string spaces(width, ' ');
  size_t column = 0, from = 0;
  for (size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', from)) {
    out.Append(line.substr(from, tab - from));
    column += tab - from;
    // From 1 to width: at width 14, column 5 gets 9 spaces and column 14 a full 14.
    const size_t fill = width - column % width;
    out.Append(std::string_view(spaces).substr(0, fill));
    column += fill;
    from = tab + 1;
  }
  // The whole line when it holds no tabulator.
  out.Append(line.substr(from));
}

bool HasTabs(const Lines& lines) {
  return std::any_of(lines.begin(), lines.end(),
                     [](const std::string& line) { return line.find('\t') != std::string::npos; });
}

bool HasTabs(const LineViews& lines) {
  return std::any_of(lines.begin(), lines.end(),
                     [](std::string_view line) { return line.find('\t') != std::string_view::npos; });
}

}  // namespace wirko
