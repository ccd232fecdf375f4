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

namespace {

// Field n of the line by the rule IsDelimiterOf gives, which is called for
// every character up to it.
template <typename IsDelimiterOf>
FieldLookup FindField(std::string_view line, int n, IsDelimiterOf isDelimiter) {
  FieldLookup result;
  result.positioned = true;
  const char* const begin = line.data();
  const char* const end = begin + line.size();
  int count = 0;
  for (const char* p = begin;;) {
    while (p != end && isDelimiter(*p)) ++p;
    if (p == end) break;
    const char* const start = p;
    while (p != end && !isDelimiter(*p)) ++p;
    if (++count == n) {
      // 1-based; the end of the last field of a line that does not end in a
      // delimiter is the delimiter a working copy would have appended.
      result.text = std::string_view(start, static_cast<std::size_t>(p - start));
      result.start = static_cast<int>(start - begin) + 1;
      result.end = static_cast<int>(p - begin) + 1;
      return result;
    }
  }
  // L + 2, L being the length of the line with a delimiter appended when it
  // does not end in one.
  const bool appended = !isDelimiter(line.back());
  result.start = result.end = static_cast<int>(line.size()) + (appended ? 1 : 0) + 2;
  return result;
}

}  // namespace

FieldLookup ExtractField(std::string_view line, int n, std::string_view delimiters) {
  if (n < 1 || line.empty()) return FieldLookup();
  if (delimiters == kBlanks) {
    // The set every column tool passes: most characters are above the space.
    return FindField(line, n, [](char c) {
      return static_cast<unsigned char>(c) <= ' ' && (c == ' ' || c == '\t');
    });
  }
  return FindField(line, n, [delimiters](char c) { return IsDelimiter(c, delimiters); });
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
