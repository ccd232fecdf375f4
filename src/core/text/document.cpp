#include "core/text/document.h"

#include <cstring>

namespace wirko {

namespace {

// Calls addLine(start, length) for every line of the text by the rules of
// ParseDocument and returns the text's line break kind. `reserve` gets an
// estimate of the line count first (exact for texts without lone CRs).
template <typename Reserve, typename AddLine>
LineBreak SplitLines(std::string_view bytes, Reserve reserve, AddLine addLine) {
  const char* data = bytes.data();
  const size_t n = bytes.size();
  // One pass to size the line list saves its regrowth on big files; a text
  // without LF counts its CRs instead.
  auto count = [&](char byte) {
    size_t found = 0;
    for (const char* q = data; (q = static_cast<const char*>(std::memchr(q, byte, data + n - q))) != nullptr;
         ++q)
      ++found;
    return found;
  };
  size_t breaks = count('\n');
  if (breaks == 0) breaks = count('\r');
  reserve(breaks + 1);
  bool sawCrLf = false, sawLf = false, sawCr = false;
  size_t start = 0;
  size_t i = 0;
  // The next LF at or after i (n for none), searched again only once passed:
  // a text of CR breaks would otherwise be scanned to its end for every line.
  size_t lfAt = 0;
  bool lfFound = false;
  while (i < n) {
    // Jump to the next CR or LF.
    const char* p = data + i;
    if (!lfFound || lfAt < i) {
      const void* lf = std::memchr(p, '\n', n - i);
      lfAt = lf ? static_cast<const char*>(lf) - data : n;
      lfFound = true;
    }
    const void* cr = std::memchr(p, '\r', lfAt - i);
    size_t at = cr ? static_cast<const char*>(cr) - data : lfAt;
    if (at >= n) break;
    addLine(data + start, at - start);
    if (data[at] == '\r') {
      if (at + 1 < n && data[at + 1] == '\n') {
        sawCrLf = true;
        i = at + 2;
      } else {
        sawCr = true;
        i = at + 1;
      }
    } else {
      sawLf = true;
      i = at + 1;
    }
    start = i;
  }
  addLine(data + start, n - start);
  if (sawCr && !sawLf && !sawCrLf) return LineBreak::Cr;
  if (sawLf && !sawCr && !sawCrLf) return LineBreak::Lf;
  return LineBreak::CrLf;
}

}  // namespace

Document ParseDocument(std::string_view bytes) {
  Document doc;
  doc.lines.clear();
  doc.lineBreak = SplitLines(
      bytes, [&](size_t count) { doc.lines.reserve(count); },
      [&](const char* start, size_t length) { doc.lines.emplace_back(start, length); });
  return doc;
}

LineViews SplitLineViews(std::string_view bytes) {
  LineViews lines;
  SplitLines(
      bytes, [&](size_t count) { lines.reserve(count); },
      [&](const char* start, size_t length) { lines.emplace_back(start, length); });
  return lines;
}

DocumentView::DocumentView(std::string bytes) : bytes_(std::move(bytes)) {
  lineBreak_ = SplitLines(
      bytes_, [&](size_t count) { lines_.reserve(count); },
      [&](const char* start, size_t length) { lines_.emplace_back(start, length); });
  endsWithLineBreak_ = lines_.size() > 1 && lines_.back().empty();
  lines_.resize(DataLineCount(lines_));
}

std::size_t DocumentView::HeldBytes() const {
  return bytes_.capacity() + lines_.capacity() * sizeof(std::string_view);
}

std::string_view LineBreakBytes(LineBreak lineBreak) {
  switch (lineBreak) {
    case LineBreak::Lf: return "\n";
    case LineBreak::Cr: return "\r";
    case LineBreak::CrLf: break;
  }
  return "\r\n";
}

std::string SerializeDocument(const Lines& lines, LineBreak lineBreak) {
  std::string_view br = LineBreakBytes(lineBreak);
  size_t size = 0;
  for (const auto& line : lines) size += line.size() + br.size();
  std::string out;
  out.reserve(size);
  for (size_t k = 0; k < lines.size(); ++k) {
    if (k) out.append(br);
    out.append(lines[k]);
  }
  return out;
}

}  // namespace wirko
