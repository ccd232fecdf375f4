#include "core/text/fields.h"

namespace wirko {
namespace {

// Called for every character of every line a column tool reads: the usual
// set of space and tab is compared directly.
inline bool IsDelimiter(char c, std::string_view delimiters) {
  if (delimiters.size() == 2) return c == delimiters[0] || c == delimiters[1];
  return delimiters.find(c) != std::string_view::npos;
}

}  // namespace

FieldLookup ExtractField(std::string_view line, int n, std::string_view delimiters) {
  FieldLookup result;
  if (n < 1 || line.empty()) return result;
  result.positioned = true;
  // The line is scanned as if a delimiter were appended when it does not end
  // in one; L is the length of that working copy.
  const bool appended = delimiters.empty() || !IsDelimiter(line.back(), delimiters);
  const int length = static_cast<int>(line.size()) + (appended ? 1 : 0);
  auto delimiterAt = [&](int pos) {  // 1-based
    return pos > static_cast<int>(line.size()) ? true : IsDelimiter(line[pos - 1], delimiters);
  };
  int pos = 1, count = 0, start = 0, end = 0;
  while (count < n && pos <= length) {
    while (pos <= length && delimiterAt(pos)) ++pos;
    if (pos <= length) {
      ++count;
      start = pos;
    }
    while (pos <= length && !delimiterAt(pos)) ++pos;
    if (pos <= length) end = pos;
  }
  if (count == n && start > 0) {
    result.text = line.substr(start - 1, end - start);
    result.start = start;
    result.end = end;
  } else {
    result.start = result.end = length + 2;
  }
  return result;
}

std::string_view ExtractTail(std::string_view line, int n, std::string_view delimiters) {
  if (n < 1 || line.empty()) return {};
  const size_t size = line.size();
  size_t pos = 0;
  int count = 0;
  while (pos < size) {
    while (pos < size && IsDelimiter(line[pos], delimiters)) ++pos;
    if (pos >= size) break;
    if (++count == n) return line.substr(pos);
    while (pos < size && !IsDelimiter(line[pos], delimiters)) ++pos;
  }
  return {};
}

void InsertFieldBefore(std::string& line, std::string_view text, int n, int position) {
  std::string result;
  LineWithFieldBefore(line, text, n, result, position);
  line = std::move(result);
}

void LineWithFieldBefore(std::string_view line, std::string_view text, int n, std::string& out,
                         int position) {
  if (position == -1) position = ExtractField(line, n, kBlanks).start;
  // An empty line leaves the position unset: the text then stands alone.
  const size_t before =
      position < 1 ? 0 : std::min(line.size(), static_cast<size_t>(position - 1));
  out.clear();
  out.reserve(line.size() + text.size() + 2);
  out.append(line.substr(0, before));
  out.push_back(' ');
  out.append(text);
  out.push_back(' ');
  out.append(line.substr(before));
}

void LineWithFieldReplaced(std::string_view line, const FieldLookup& field, std::string_view text,
                           std::string& out) {
  const std::size_t start = static_cast<std::size_t>(field.start - 1);
  out.assign(line.substr(0, start));
  out.append(text);
  out.append(line.substr(start + field.text.size()));
}

}  // namespace wirko
