#include "core/rearrange/expand_tabs.h"

#include <algorithm>
#include <cstring>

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

void ExpandTabs(std::string_view line, int tabWidth, TextSink& out) {
  const size_t width = static_cast<size_t>(std::max(tabWidth, 1));
  const std::string spaces(width, ' ');
  size_t column = 0, from = 0;
  for (size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', from)) {
    out.Append(line.substr(from, tab - from));
    column += tab - from;
    const size_t fill = width - column % width;
    out.Append(std::string_view(spaces).substr(0, fill));
    column += fill;
    from = tab + 1;
  }
  out.Append(line.substr(from));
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

std::string ExpandTabsInFile(std::string_view bytes, int tabWidth) {
  const size_t width = static_cast<size_t>(std::max(tabWidth, 1));
  const size_t tabs = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\t'));
  std::string out;
  out.reserve(bytes.size() + tabs * (width - 1));
  size_t lineStart = 0;  // in `out`
  bool crlf = false, cr = false, lf = false;
  const size_t size = bytes.size();
  for (size_t i = 0; i < size;) {
    // Plain characters are copied a run at a time.
    size_t j = i;
    while (j < size && bytes[j] != '\t' && bytes[j] != '\r' && bytes[j] != '\n') ++j;
    out.append(bytes.data() + i, j - i);
    if (j == size) break;
    if (bytes[j] == '\t') {
      out.append(width - (out.size() - lineStart) % width, ' ');
      i = j + 1;
      continue;
    }
    if (bytes[j] == '\n') {
      lf = true;
      i = j + 1;
    } else if (j + 1 < size && bytes[j + 1] == '\n') {
      crlf = true;
      i = j + 2;
    } else {
      cr = true;
      i = j + 1;
    }
    out.append(bytes.data() + j, i - j);
    lineStart = out.size();
  }
  // Mixed line breaks are written back as one kind: take the document's road.
  if (crlf + cr + lf > 1) {
    Document doc = ParseDocument(bytes);
    ExpandTabs(doc.lines, tabWidth);
    return SerializeDocument(doc);
  }
  return out;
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
