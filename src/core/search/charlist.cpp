#include "core/search/charlist.h"

#include <algorithm>
#include <cstring>

namespace wirko {

CharListMatcher::CharListMatcher(std::string_view list, CharListMethod method) {
  std::array<bool, 256> listed{};
  for (char c : list) listed[static_cast<unsigned char>(c)] = true;
  if (method == CharListMethod::NotInList)
    for (char c : std::string_view(" \r\n\t")) listed[static_cast<unsigned char>(c)] = true;
  for (int b = 0; b < 256; ++b)
    matches_[b] = method == CharListMethod::InList ? listed[b] : !listed[b];

  setMatches_ = method == CharListMethod::InList;
  for (int b = 1; b < 256; ++b)
    if (listed[b] && b != '\r' && b != '\n') shortSet_.push_back(static_cast<char>(b));
  useShortSet_ = shortSet_.size() <= 16;
}

std::size_t CharListMatcher::FirstMatch(const std::string& text, std::size_t from) const {
  const std::size_t size = text.size();
  if (!useShortSet_) {
    while (from < size && !matches_[static_cast<unsigned char>(text[from])]) ++from;
    return from;
  }
  // The scan stops at a NUL byte as if the text ended there: decide that byte
  // by the table and go on after it.
  const char* s = text.c_str();
  while (from < size) {
    from += setMatches_ ? std::strcspn(s + from, shortSet_.c_str())
                        : std::strspn(s + from, shortSet_.c_str());
    if (from >= size || s[from] != '\0' || matches_[0]) return std::min(from, size);
    ++from;
  }
  return size;
}

namespace {

// The character at a column of a line, its CR LF included.
unsigned char CharAt(const std::string& line, std::size_t column) {
  if (column < line.size()) return static_cast<unsigned char>(line[column]);
  return column == line.size() ? '\r' : '\n';
}

}  // namespace

std::optional<TextPlace> FindListedCharDown(const Lines& lines, const CharListMatcher& matcher,
                                            TextPlace from) {
  for (std::size_t i = from.line; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    std::size_t c = i == from.line ? from.column : 0;
    if (c < line.size()) c = matcher.FirstMatch(line, c);
    for (; c < line.size() + 2; ++c)
      if (matcher.Matches(CharAt(line, c))) return TextPlace{i, c};
  }
  return std::nullopt;
}

std::optional<TextPlace> FindListedCharUp(const Lines& lines, const CharListMatcher& matcher,
                                          TextPlace before) {
  if (lines.empty()) return std::nullopt;
  if (before.line >= lines.size()) before = {lines.size() - 1, lines.back().size() + 2};
  for (std::size_t i = before.line + 1; i-- > 0;) {
    const std::string& line = lines[i];
    std::size_t c = i == before.line ? std::min(before.column, line.size() + 2) : line.size() + 2;
    while (c-- > 0)
      if (matcher.Matches(CharAt(line, c))) return TextPlace{i, c};
  }
  return std::nullopt;
}

TextPlace DocumentStart() { return {0, 0}; }

TextPlace LastLineEnd(const Lines& lines) {
  if (lines.empty()) return {};
  return {lines.size() - 1, lines.back().size()};
}

}  // namespace wirko
