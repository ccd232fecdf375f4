#include "core/rearrange/expand_tabs.h"

#include <algorithm>

namespace wirko {

std::string ExpandTabs(std::string_view line, int tabWidth) {
  const size_t width = static_cast<size_t>(std::max(tabWidth, 1));
  std::string out;
  out.reserve(line.size() + 2 * width);
  size_t from = 0;
  for (size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', from)) {
    out.append(line.substr(from, tab - from));
    out.append(width - out.size() % width, ' ');
    from = tab + 1;
  }
  out.append(line.substr(from));
  return out;
}

bool ExpandTabs(Lines& lines, int tabWidth) {
  bool changed = false;
  for (std::string& line : lines) {
    if (line.find('\t') == std::string::npos) continue;
    line = ExpandTabs(line, tabWidth);
    changed = true;
  }
  return changed;
}

bool HasTabs(const Lines& lines) {
  return std::any_of(lines.begin(), lines.end(),
                     [](const std::string& line) { return line.find('\t') != std::string::npos; });
}

}  // namespace wirko
