#include "core/search/charlist.h"

#include <algorithm>

namespace wirko {

CharListMatcher::CharListMatcher(std::string_view list, CharListMethod method) {
  std::array<bool, 256> listed{};
  for (char c : list) listed[static_cast<unsigned char>(c)] = true;
  if (method == CharListMethod::NotInList)
    for (char c : std::string_view(" \r\n\t")) listed[static_cast<unsigned char>(c)] = true;
  for (int b = 0; b < 256; ++b)
    matches_[b] = method == CharListMethod::InList ? listed[b] : !listed[b];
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
    const std::size_t end = line.size() + 2;
    for (std::size_t c = i == from.line ? from.column : 0; c < end; ++c)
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
