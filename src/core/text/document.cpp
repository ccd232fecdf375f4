#include "core/text/document.h"

#include <cstring>

namespace wirko {

Document ParseDocument(std::string_view bytes) {
  Document doc;
  doc.lines.clear();
  // One pass to size the line list saves its regrowth on big files.
  size_t breaks = 0;
  for (const char* q = bytes.data(); (q = static_cast<const char*>(
           std::memchr(q, '\n', bytes.data() + bytes.size() - q))) != nullptr;
       ++q)
    ++breaks;
  doc.lines.reserve(breaks + 2);
  bool sawCrLf = false, sawLf = false, sawCr = false;
  const char* data = bytes.data();
  const size_t n = bytes.size();
  size_t start = 0;
  size_t i = 0;
  while (i < n) {
    // Jump to the next CR or LF.
    const char* p = data + i;
    size_t rest = n - i;
    const void* lf = std::memchr(p, '\n', rest);
    size_t lfAt = lf ? static_cast<const char*>(lf) - data : n;
    const void* cr = std::memchr(p, '\r', lfAt - i);
    size_t at = cr ? static_cast<const char*>(cr) - data : lfAt;
    if (at >= n) break;
    doc.lines.emplace_back(data + start, at - start);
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
  doc.lines.emplace_back(data + start, n - start);
  if (sawCr && !sawLf && !sawCrLf)
    doc.lineBreak = LineBreak::Cr;
  else if (sawLf && !sawCr && !sawCrLf)
    doc.lineBreak = LineBreak::Lf;
  else
    doc.lineBreak = LineBreak::CrLf;
  return doc;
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
