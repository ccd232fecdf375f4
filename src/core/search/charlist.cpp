/*
 * Turns a list of characters into a table of matching bytes and two small byte sets, and finds the
 * matching characters of a document downwards or upwards. On a line list, Down and Up test two
 * columns past each line's text as its CR and LF. ForEachListedChar scans the raw text in one go
 * when breaks cannot match and are of one kind, and goes through the lines otherwise. A matcher is
 * not changed by its searches, so one can serve many of them.
 */
#include "core/search/charlist.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>

#include "core/text/bytesearch.h"

namespace wirko {

CharListMatcher::CharListMatcher(std::string_view list, CharListMethod method) {
  std::array<bool, 256> listed{};
  for (char c : list) listed[static_cast<unsigned char>(c)] = true;
  if (method == CharListMethod::NotInList)
    for (char c : std::string_view(" \r\n\t")) listed[static_cast<unsigned char>(c)] = true;
  for (int b = 0; b < 256; ++b)
    matches_[b] = method == CharListMethod::InList ? listed[b] : !listed[b];

  // strcspn stops at the listed bytes and at the line end; strspn passes the
  // listed bytes and stops at the line end, which is not in its set.
  setMatches_ = method == CharListMethod::InList;
  // NUL is left out, as it would end the C string that strcspn and strspn read; Scan decides it by
  // the table. With the list "12", InList gives the short set LF, CR, 1, 2 and NotInList gives
  // tab, space, 1, 2.
  for (int b = 1; b < 256; ++b)
    if (b == '\r' || b == '\n' ? setMatches_ : listed[b]) shortSet_.push_back(static_cast<char>(b));
  for (char c : shortSet_)
    if (c != '\r' && c != '\n') textSet_.push_back(c);
  if (!setMatches_) textSet_ += "\r\n";
  // One flag serves both sets, so both have to fit. The default list of 11 characters does: 13 and
  // 11 bytes for InList, 13 and 15 for NotInList. A longer set is scanned through the table.
  useShortSet_ = shortSet_.size() <= 16 && textSet_.size() <= 16;
}

std::size_t CharListMatcher::Scan(const char* s, std::size_t from, std::size_t size,
                                  const std::string& set) const {
  if (!useShortSet_) {
    while (from < size && !matches_[static_cast<unsigned char>(s[from])]) ++from;
    // A start past the end gives the size, so callers can pass the last match plus one without a
    // check.
    return std::min(from, size);
  }
  // The scan also stops at a NUL byte: decide that one by the table.
  while (from < size) {
    // The C functions know nothing of `size`: they stop at a byte of the set's choosing or at a
    // NUL, perhaps beyond the range. That is why the byte after it must be readable and the result
    // is cut to `size`.
    from += setMatches_ ? std::strcspn(s + from, set.c_str()) : std::strspn(s + from, set.c_str());
    if (from >= size || s[from] != '\0' || matches_[0]) return std::min(from, size);
    // A NUL that does not match is stepped over and the scan goes on. With "x" listed, the bytes
    // a, NUL, x stop first at 1 and then give 2.
    ++from;
  }
  return size;
}

std::size_t CharListMatcher::FirstMatchInText(const std::string& text, std::size_t from) const {
  return Scan(text.c_str(), from, text.size(), textSet_);
}

std::size_t CharListMatcher::FirstMatchInRun(std::string_view run, std::size_t from) const {
  return Scan(run.data(), from, run.size(), textSet_);
}

std::size_t CharListMatcher::FirstMatch(std::string_view line, std::size_t from) const {
  return Scan(line.data(), from, line.size(), shortSet_);
}

namespace {

// The character at a column of a line, its CR LF included.
unsigned char CharAt(std::string_view line, std::size_t column) {
  if (column < line.size()) return static_cast<unsigned char>(line[column]);
  return column == line.size() ? '\r' : '\n';
}

// How many bytes of [begin, end) equal `byte`, eight at a time: a byte of
// x = word ^ pattern is zero exactly where the high bit of
// ~(((x & 0x7F..) + 0x7F..) | x | 0x7F..) is set.
std::size_t CountByte(const char* begin, const char* end, char byte) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  const std::uint64_t pattern = 0x0101010101010101ULL * static_cast<unsigned char>(byte);
  std::size_t count = 0;
  const char* p = begin;
  for (; end - p >= 8; p += 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    const std::uint64_t x = word ^ pattern;
    // The addition cannot carry into the next byte (0x7F + 0x7F = 0xFE), so each equal byte leaves
    // exactly one bit and the bit count is the byte count. An x byte of 0x00 leaves 0x80, one of
    // 0x01 leaves nothing.
    count += static_cast<std::size_t>(std::popcount(~(((x & kLow7) + kLow7) | x | kLow7)));
  }
  for (; p < end; ++p) count += *p == byte;
  return count;
}

template <typename LineList>
std::optional<TextPlace> Down(const LineList& lines, const CharListMatcher& matcher,
                              TextPlace from) {
  for (std::size_t i = from.line; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    std::size_t c = i == from.line ? from.column : 0;
    // Skipped when the start is already on the CR or LF column. Without a match the scan gives the
    // line's length, and the loop below then tests the two line end columns. For "ab" these are 2
    // and 3; a start at column 4 passes on to the next line.
    if (c < line.size()) c = matcher.FirstMatch(line, c);
    for (; c < line.size() + 2; ++c)
      if (matcher.Matches(CharAt(line, c))) return TextPlace{i, c};
  }
  return std::nullopt;
}

}  // namespace

std::optional<TextPlace> FindListedCharDown(const Lines& lines, const CharListMatcher& matcher,
                                            TextPlace from) {
  return Down(lines, matcher, from);
}

std::optional<TextPlace> FindListedCharDown(const LineViews& lines,
                                            const CharListMatcher& matcher, TextPlace from) {
  return Down(lines, matcher, from);
}

void ForEachListedChar(const std::string& bytes, const CharListMatcher& matcher,
                       const std::function<void(const ListedChar&)>& visit) {
  // Matching breaks need the line list, as the last line's CR LF may not be in the bytes at all.
  // Mixed breaks need it because no single byte then counts the lines.
  if (matcher.Matches('\r') || matcher.Matches('\n') || !HasOneKindOfLineBreak(bytes)) {
    const LineViews lines = SplitLineViews(bytes);
    for (auto place = FindListedCharDown(lines, matcher, DocumentStart()); place;
         place = FindListedCharDown(lines, matcher, {place->line, place->column + 1})) {
      const std::string_view line = lines[place->line];
      visit({*place, CharAt(line, place->column)});
    }
    return;
  }
  // One kind of break: each ends with the same byte (LF, or CR in a file of
  // CR breaks), and counting those bytes counts the lines.
  const char lineEnd = bytes.find('\n') == std::string::npos ? '\r' : '\n';
  const char* data = bytes.data();
  // `line` and `lineStart` describe the line of the last match, and `counted` is where the
  // counting of breaks stopped. Each stretch between matches is counted once, which keeps the
  // whole walk linear.
  std::size_t line = 0, counted = 0, lineStart = 0;
  for (std::size_t at = matcher.FirstMatchInText(bytes, 0); at < bytes.size();
       at = matcher.FirstMatchInText(bytes, at + 1)) {
    const std::size_t breaks = CountByte(data + counted, data + at, lineEnd);
    if (breaks > 0) {
      line += breaks;
      lineStart = static_cast<std::size_t>(
          FindLastByte(data + counted, data + at, lineEnd) - data + 1);
    }
    // The match itself is no break, so counting again from it misses none and repeats none.
    counted = at;
    visit({{line, at - lineStart}, static_cast<unsigned char>(data[at])});
  }
}

std::vector<ListedChar> FindAllListedChars(const std::string& bytes,
                                           const CharListMatcher& matcher) {
  std::vector<ListedChar> found;
  ForEachListedChar(bytes, matcher, [&](const ListedChar& listed) { found.push_back(listed); });
  return found;
}

namespace {

template <typename LineList>
std::optional<TextPlace> Up(const LineList& lines, const CharListMatcher& matcher,
                            TextPlace before) {
  if (lines.empty()) return std::nullopt;
  // A place below the document becomes the one just after the last line's LF, so that this LF is
  // the first character tested.
  if (before.line >= lines.size()) before = {lines.size() - 1, lines.back().size() + 2};
  for (std::size_t i = before.line + 1; i-- > 0;) {
    const std::string_view line = lines[i];
    std::size_t c = i == before.line ? std::min(before.column, line.size() + 2) : line.size() + 2;
    while (c-- > 0)
      if (matcher.Matches(CharAt(line, c))) return TextPlace{i, c};
  }
  return std::nullopt;
}

template <typename LineList>
TextPlace LastLineEndOf(const LineList& lines) {
  if (lines.empty()) return {};
  // The column is that of the last line's CR. As Up excludes its start, a search from here begins
  // with the last character of the text and does not report that line's CR LF.
  return {lines.size() - 1, lines.back().size()};
}

}  // namespace

std::optional<TextPlace> FindListedCharUp(const Lines& lines, const CharListMatcher& matcher,
                                          TextPlace before) {
  return Up(lines, matcher, before);
}
template <LineViewList L>
std::optional<TextPlace> FindListedCharUp(const L& lines, const CharListMatcher& matcher,
                                          TextPlace before) {
  return Up(lines, matcher, before);
}
// The template's body stands in this file, so callers elsewhere can link just the types
// instantiated here; another line list needs its own line.
template std::optional<TextPlace> FindListedCharUp(const LineViews&, const CharListMatcher&,
                                                   TextPlace);

TextPlace DocumentStart() { return {0, 0}; }

TextPlace LastLineEnd(const Lines& lines) { return LastLineEndOf(lines); }
template <LineViewList L>
TextPlace LastLineEnd(const L& lines) {
  return LastLineEndOf(lines);
}
template TextPlace LastLineEnd(const LineViews&);

}  // namespace wirko
