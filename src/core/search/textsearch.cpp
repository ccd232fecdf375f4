/*
 * Finds, counts and replaces a text in Windows-1250 lines, within a region given by two places.
 * TextSearcher prepares the text once, and its methods for a single line filter what
 * ForEachOccurrence reports. The templates ending in Of and In clamp a region to the document, cut
 * it into columns line by line and call those methods. A LineBlocks is searched block by block,
 * with line numbers shifted to the block and back. Replacing either builds the new lines for
 * ApplyReplacement, or first measures with ReplaceAllExtent and later writes with
 * WriteReplacedLines.
 */
#include "core/search/textsearch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "core/search/charclass.h"
#include "core/text/cp1250.h"

namespace wirko {

TextSearcher::TextSearcher(std::string_view text, SearchOptions options)
    : pattern_(text), wholeWords_(options.wholeWords) {
  // The table maps each byte to the one it is compared as: itself when case matters, its small
  // letter otherwise. The pattern is folded here once, while the searched lines stay as they are.
  for (int b = 0; b < 256; ++b)
    fold_[b] = options.matchCase ? static_cast<unsigned char>(b) : Cp1250Lower(static_cast<unsigned char>(b));
  for (char& c : pattern_) c = static_cast<char>(fold_[static_cast<unsigned char>(c)]);
  // No line holds a line break, so such a text could not be found. It is made empty, and the
  // finders take an empty pattern as nothing to search for.
  if (pattern_.find_first_of("\r\n") != std::string::npos) pattern_.clear();
  if (pattern_.empty()) return;

  plainBytes_ = options.matchCase;
  // Ignoring case makes no difference to a pattern whose bytes have no capital, so "12.5" can be
  // compared as plain bytes and "12a" cannot. The pattern is in small letters by now, so asking
  // for capitals is enough.
  if (!plainBytes_) {
    plainBytes_ = true;
    for (char c : pattern_)
      if (Cp1250Upper(static_cast<unsigned char>(c)) != static_cast<unsigned char>(c)) plainBytes_ = false;
  }

  // The border table of Knuth, Morris and Pratt: border_[j] is the length of the longest proper
  // prefix of the pattern that also ends at j. "aabaaa" gives 0 1 0 1 2 2. At the last byte k is
  // 2, "b" differs from "a", k falls back to border_[1] = 1, and the match there makes it 2 again.
  border_.assign(pattern_.size(), 0);
  for (std::size_t j = 1, k = 0; j < pattern_.size(); ++j) {
    while (k > 0 && pattern_[j] != pattern_[k]) k = border_[k - 1];
    if (pattern_[j] == pattern_[k]) ++k;
    border_[j] = k;
  }
  // Without match case at most two bytes (a capital and its small letter)
  // fold to the same byte.
  for (int b = 0; b < 256 && firstByteCount_ < 2; ++b)
    if (fold_[b] == static_cast<unsigned char>(pattern_[0]))
      firstBytes_[firstByteCount_++] = static_cast<unsigned char>(b);
}

// The ends of the line count as word boundaries. "kat" is a whole word in "kat-1" but not in
// "kat_1", as the underscore belongs to words. The occurrence at `start` must lie wholly within
// the line.
bool TextSearcher::IsWholeWord(std::string_view line, std::size_t start) const {
  const std::size_t end = start + pattern_.size();
  if (start > 0 && Cp1250IsWordChar(static_cast<unsigned char>(line[start - 1]))) return false;
  if (end < line.size() && Cp1250IsWordChar(static_cast<unsigned char>(line[end]))) return false;
  return true;
}

std::optional<std::size_t> TextSearcher::FirstIn(std::string_view line, std::size_t from,
                                                 std::size_t to) const {
  std::optional<std::size_t> found;
  const std::size_t m = pattern_.size();
  // The visitor returns true to go on and false to stop. It is given the whole line, with the
  // columns merely filtering, so the bytes just outside them still count for the whole-word check:
  // "kat" in columns 3 to 6 of "podkat" follows a letter.
  ForEachOccurrence(line, [&](std::size_t start) {
    if (start < from) return true;
    // The first occurrence at or after `from` settles the answer. All are equally long, so if this
    // one runs past `to`, a later one does too.
    if (start + m <= to) found = start;
    return false;
  });
  return found;
}

std::optional<std::size_t> TextSearcher::LastIn(std::string_view line, std::size_t from,
                                                std::size_t to) const {
  std::optional<std::size_t> found;
  const std::size_t m = pattern_.size();
  ForEachOccurrence(line, [&](std::size_t start) {
    if (start + m > to) return false;
    // Every occurrence that fits replaces the one before, so the last stays when the scan ends or
    // passes `to`.
    if (start >= from) found = start;
    return true;
  });
  return found;
}

// Uses the same bounds as ReplaceInLine, so that a count taken beforehand agrees with the
// replacements made later.
std::size_t TextSearcher::CountIn(std::string_view line, std::size_t from, std::size_t to) const {
  std::size_t count = 0;
  const std::size_t m = pattern_.size();
  ForEachOccurrence(line, [&](std::size_t start) {
    if (start + m > to) return false;
    if (start >= from) ++count;
    return true;
  });
  return count;
}

// Builds the new line in `out` from the unchanged pieces and the replacement, and returns the
// number of replacements. With no occurrence `out` is left as it was, and callers have to use the
// original line. `line` must not view `out`, which is cleared while `line` is still being read.
std::size_t TextSearcher::ReplaceInLine(std::string_view line, std::size_t from, std::size_t to,
                                        std::string_view replacement, std::string& out) const {
  std::size_t count = 0, copied = 0;
  const std::size_t m = pattern_.size();
  ForEachOccurrence(line, [&](std::size_t start) {
    if (start + m > to) return false;
    if (start < from) return true;
    if (count++ == 0) {
      out.clear();
      // Room for four replacements' growth to begin with; the string grows further by itself. A
      // line of 80 bytes with 2 bytes replaced by 5 reserves 92.
      out.reserve(line.size() + (replacement.size() > m ? 4 * (replacement.size() - m) : 0));
    }
    // `copied` is the end of the last occurrence replaced, so occurrences must come in rising
    // order without overlap. Replacing "-" by "++" in "a-b-c" adds "a++", then "b++", and the tail
    // below adds "c".
    out.append(line.substr(copied, start - copied));
    out.append(replacement);
    copied = start + m;
    return true;
  });
  // The tail runs to the end of the line, past `to` as well, since the result stands for the whole
  // line.
  if (count > 0) out.append(line.substr(copied));
  return count;
}

namespace {

template <typename LineList>
TextSpan WholeDocumentOf(const LineList& lines) {
  if (lines.empty()) return {};
  return {{0, 0}, {lines.size() - 1, lines.back().size()}};
}

template <typename LineList>
TextPlace Clamp(const LineList& lines, TextPlace place) {
  if (lines.empty()) return {};
  if (place.line >= lines.size()) return {lines.size() - 1, lines.back().size()};
  place.column = std::min(place.column, lines[place.line].size());
  return place;
}

// The columns [from, to) of line `index` that lie inside the region.
template <typename LineList>
std::pair<std::size_t, std::size_t> ColumnsInRegion(const LineList& lines, const TextSpan& region,
                                                    std::size_t index) {
  const std::size_t from = index == region.start.line ? region.start.column : 0;
  const std::size_t to = index == region.end.line ? region.end.column : lines[index].size();
  return {from, to};
}

template <typename LineList>
TextSpan SearchRegionOf(const LineList& lines, TextPlace caret, TextSpan selection,
                        SearchScope scope, SearchDirection direction) {
  const TextSpan whole = WholeDocumentOf(lines);
  // An empty selection does not limit the search; the scope then falls to the whole document or to
  // the caret.
  if (scope.selectionOnly && !selection.empty()) {
    TextSpan span{Clamp(lines, selection.start), Clamp(lines, selection.end)};
    // A selection made backwards has its end first; the finders refuse such a region, so it is put
    // in order here.
    if (span.end < span.start) std::swap(span.start, span.end);
    return span;
  }
  if (scope.entireScope) return whole;
  caret = Clamp(lines, caret);
  // An occurrence has to fit wholly on one side of the caret. With the caret at column 5, a text
  // in columns 4 to 7 is found in neither direction.
  return direction == SearchDirection::Forward ? TextSpan{caret, whole.end}
                                               : TextSpan{whole.start, caret};
}

template <typename LineList>
std::optional<TextSpan> FindOccurrenceIn(const LineList& lines, const TextSearcher& searcher,
                                         TextSpan region, SearchDirection direction) {
  if (searcher.empty() || lines.empty() || region.end < region.start) return std::nullopt;
  // Clamping keeps the order of two places, so the region is still in order after the check above.
  region = {Clamp(lines, region.start), Clamp(lines, region.end)};
  const std::size_t m = searcher.length();
  auto spanAt = [m](std::size_t line, std::size_t start) {
    return TextSpan{{line, start}, {line, start + m}};
  };
  if (direction == SearchDirection::Forward) {
    for (std::size_t i = region.start.line; i <= region.end.line; ++i) {
      auto [from, to] = ColumnsInRegion(lines, region, i);
      if (auto start = searcher.FirstIn(lines[i], from, to)) return spanAt(i, *start);
    }
  } else {
    for (std::size_t i = region.end.line + 1; i-- > region.start.line;) {
      auto [from, to] = ColumnsInRegion(lines, region, i);
      if (auto start = searcher.LastIn(lines[i], from, to)) return spanAt(i, *start);
    }
  }
  return std::nullopt;
}

template <typename LineList>
ReplaceAllResult ReplaceAllIn(const LineList& lines, const TextSearcher& searcher,
                              TextSpan region, std::string_view replacement) {
  ReplaceAllResult result;
  if (searcher.empty() || lines.empty() || region.end < region.start) return result;
  region = {Clamp(lines, region.start), Clamp(lines, region.end)};
  std::string changed;
  for (std::size_t i = region.start.line; i <= region.end.line; ++i) {
    auto [from, to] = ColumnsInRegion(lines, region, i);
    const std::size_t count = searcher.ReplaceInLine(lines[i], from, to, replacement, changed);
    if (count == 0) continue;
    if (result.count == 0) {
      result.firstLine = i;
    } else {
      // The unchanged lines since the last change stay in the replaced span.
      for (std::size_t k = result.lastLine + 1; k < i; ++k) result.newLines.emplace_back(lines[k]);
    }
    result.newLines.push_back(std::move(changed));
    changed = std::string();
    result.lastLine = i;
    result.count += count;
  }
  return result;
}

}  // namespace

TextSpan WholeDocument(const Lines& lines) { return WholeDocumentOf(lines); }
template <LineViewList L>
TextSpan WholeDocument(const L& lines) {
  return WholeDocumentOf(lines);
}
// The templates for line views are defined in this file, so each type that other files use has to
// be instantiated here, as below for the other functions.
template TextSpan WholeDocument(const LineViews&);

template <LineViewList L>
TextPlace ClampPlace(const L& lines, TextPlace place) {
  return Clamp(lines, place);
}
template TextPlace ClampPlace(const LineViews&, TextPlace);

TextSpan SearchRegion(const Lines& lines, TextPlace caret, TextSpan selection, SearchScope scope,
                      SearchDirection direction) {
  return SearchRegionOf(lines, caret, selection, scope, direction);
}
template <LineViewList L>
TextSpan SearchRegion(const L& lines, TextPlace caret, TextSpan selection, SearchScope scope,
                      SearchDirection direction) {
  return SearchRegionOf(lines, caret, selection, scope, direction);
}
template TextSpan SearchRegion(const LineViews&, TextPlace, TextSpan, SearchScope,
                               SearchDirection);

std::optional<TextSpan> FindOccurrence(const Lines& lines, const TextSearcher& searcher,
                                       TextSpan region, SearchDirection direction) {
  return FindOccurrenceIn(lines, searcher, region, direction);
}
template <LineViewList L>
std::optional<TextSpan> FindOccurrence(const L& lines, const TextSearcher& searcher,
                                       TextSpan region, SearchDirection direction) {
  return FindOccurrenceIn(lines, searcher, region, direction);
}
template std::optional<TextSpan> FindOccurrence(const LineViews&, const TextSearcher&, TextSpan,
                                                SearchDirection);

namespace {

// The lengths of a LineBlocks' lines, read as the templates above read a
// line list.
class LineLengthList {
 public:
  // Offers just a size, which is all the clamping and region templates ask of a line, so a region
  // can be worked out from lengths alone. A template that reads a line's bytes does not accept it.
  struct Line {
    std::size_t length;
    std::size_t size() const { return length; }
  };
  explicit LineLengthList(const LineBlocks& lines) : lines_(lines), count_(lines.LineCount()) {}
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  Line operator[](std::size_t line) const { return {lines_.LineLength(line)}; }
  // Needs at least one line; the templates ask empty() first.
  Line back() const { return (*this)[count_ - 1]; }

 private:
  // Held by reference, with the count taken once: the LineBlocks must outlive this list and keep
  // its number of lines meanwhile.
  const LineBlocks& lines_;
  std::size_t count_;
};

}  // namespace

TextSpan WholeDocument(const LineBlocks& lines) { return WholeDocumentOf(LineLengthList(lines)); }

TextPlace ClampPlace(const LineBlocks& lines, TextPlace place) { return Clamp(LineLengthList(lines), place); }

TextSpan SearchRegion(const LineBlocks& lines, TextPlace caret, TextSpan selection, SearchScope scope,
                      SearchDirection direction) {
  return SearchRegionOf(LineLengthList(lines), caret, selection, scope, direction);
}

std::optional<TextSpan> FindOccurrence(const LineBlocks& lines, const TextSearcher& searcher,
                                       TextSpan region, SearchDirection direction) {
  const LineLengthList lengths(lines);
  if (searcher.empty() || lengths.empty() || region.end < region.start) return std::nullopt;
  region = {Clamp(lengths, region.start), Clamp(lengths, region.end)};
  std::optional<TextSpan> found;
  // The visitor returns true to get the next block and false once something is found. Blocks come
  // in the direction of the search, so the first hit is the nearest one.
  lines.VisitBlocks(region.start.line, region.end.line, direction,
                    [&](std::size_t first, const LineViews& block) {
                      if (block.empty()) return true;
                      // The region's part within the block, in the block's own
                      // line numbers.
                      const std::size_t last = first + block.size() - 1;
                      TextSpan part{region.start.line >= first ? region.start : TextPlace{first, 0},
                                    region.end.line <= last ? region.end : TextPlace{last, block.back().size()}};
                      // A block wholly outside the region gives an end before its start and is
                      // passed over. This has to come before the subtraction, which would wrap
                      // around for a line above the block.
                      if (part.end < part.start) return true;
                      part.start.line -= first;
                      part.end.line -= first;
                      found = FindOccurrenceIn(block, searcher, part, direction);
                      if (!found) return true;
                      // The hit is in the block's line numbers and goes back to those of the
                      // document.
                      found->start.line += first;
                      found->end.line += first;
                      return false;
                    });
  return found;
}

ReplaceAllResult ReplaceAll(const Lines& lines, const TextSearcher& searcher, TextSpan region,
                            std::string_view replacement) {
  return ReplaceAllIn(lines, searcher, region, replacement);
}
template <LineViewList L>
ReplaceAllResult ReplaceAll(const L& lines, const TextSearcher& searcher, TextSpan region,
                            std::string_view replacement) {
  return ReplaceAllIn(lines, searcher, region, replacement);
}
template ReplaceAllResult ReplaceAll(const LineViews&, const TextSearcher&, TextSpan,
                                     std::string_view);

// Puts the new lines over the old ones, one for one, and empties the result by moving them out.
// The lines must be those the result was computed from, as the positions are not checked.
void ApplyReplacement(Lines& lines, ReplaceAllResult&& result) {
  if (result.count == 0) return;
  for (std::size_t k = 0; k < result.newLines.size(); ++k)
    lines[result.firstLine + k] = std::move(result.newLines[k]);
}

// Gives the count and the first and last changed line that ReplaceAll would give for the same
// arguments, but leaves newLines empty, so no text is built.
ReplaceAllResult ReplaceAllExtent(const LineViews& lines, const TextSearcher& searcher, TextSpan region) {
  ReplaceAllResult result;
  if (searcher.empty() || lines.empty() || region.end < region.start) return result;
  region = {Clamp(lines, region.start), Clamp(lines, region.end)};
  for (std::size_t i = region.start.line; i <= region.end.line; ++i) {
    auto [from, to] = ColumnsInRegion(lines, region, i);
    const std::size_t count = searcher.CountIn(lines[i], from, to);
    if (count == 0) continue;
    if (result.count == 0) result.firstLine = i;
    result.lastLine = i;
    result.count += count;
  }
  return result;
}

// Writes the lines `first` to `last`, both included, with the occurrences inside the region
// replaced. These lines need not match the region: those outside it are copied unchanged.
void WriteReplacedLines(const LineViews& lines, const TextSearcher& searcher, TextSpan region,
                        std::string_view replacement, std::size_t first, std::size_t last, LineSink& out) {
  if (lines.empty()) return;
  last = std::min(last, lines.size() - 1);
  // An empty pattern or a reversed region turns off the replacing, not the writing; the lines
  // still have to reach the sink.
  const bool searched = !searcher.empty() && !(region.end < region.start);
  if (searched) region = {Clamp(lines, region.start), Clamp(lines, region.end)};
  std::string changed;
  for (std::size_t i = first; i <= last; ++i) {
    out.StartLine();
    if (searched && i >= region.start.line && i <= region.end.line) {
      auto [from, to] = ColumnsInRegion(lines, region, i);
      if (searcher.ReplaceInLine(lines[i], from, to, replacement, changed) > 0) {
        out.Append(changed);
        changed.clear();
        continue;
      }
    }
    out.Append(lines[i]);
  }
}

std::size_t ReplaceAllInDocument(Lines& lines, const TextSearcher& searcher,
                                 std::string_view replacement) {
  std::size_t total = 0;
  std::string changed;
  for (std::string& line : lines) {
    const std::size_t count = searcher.ReplaceInLine(line, 0, line.size(), replacement, changed);
    if (count == 0) continue;
    // After the swap `changed` holds the old line, whose memory serves the next replacement.
    line.swap(changed);
    total += count;
  }
  return total;
}

// The returned views point into `utf8` or into `converted`, so both must outlive them and stay
// unchanged.
LineViews Cp1250LineViews(std::string_view utf8, std::string& converted) {
  std::string().swap(converted);
  // A line's views are read one byte past their end: an empty text gets a
  // terminated one.
  LineViews views = SplitLineViews(utf8.data() ? utf8 : std::string_view("", 0));
  // Plain ASCII lines are the same in both and read where they stand; the
  // others are converted, each followed by a break, into one buffer made
  // big enough at once (a conversion is never longer), so that it stays put.
  std::size_t room = 0;
  for (std::string_view line : views)
    if (!IsAscii(line)) room += line.size() + 1;
  if (room == 0) return views;
  // Without this the buffer could move while growing and leave the views already set pointing at
  // freed memory. A line of two accented letters takes 5 bytes of room, 4 in UTF-8 and a break,
  // and uses 3.
  converted.reserve(room);
  for (std::string_view& line : views) {
    if (IsAscii(line)) continue;
    const std::size_t at = converted.size();
    converted += Utf8ToCp1250(line);
    const std::size_t length = converted.size() - at;
    converted.push_back('\n');
    line = std::string_view(converted.data() + at, length);
  }
  return views;
}

bool HasOneKindOfLineBreak(std::string_view bytes) {
  const char* begin = bytes.data();
  const char* end = begin + bytes.size();
  std::size_t carriageReturns = 0;
  bool lonely = false;  // a CR without LF after it
  for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\r', end - p))); ++p) {
    ++carriageReturns;
    if (p + 1 == end || p[1] != '\n') lonely = true;
  }
  if (carriageReturns == 0) return true;
  std::size_t lineFeeds = 0;
  for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\n', end - p))); ++p)
    ++lineFeeds;
  // Without a lonely CR each CR has its own LF, so equal counts leave no LF over. CR LF followed
  // by a bare LF counts 1 and 2 and is mixed. A text without any break passes too.
  return lineFeeds == 0 || (!lonely && lineFeeds == carriageReturns);
}

// Replaces in a whole file's text without splitting it. No value means mixed line breaks, with
// `out` untouched, and the caller has to go by lines; with a value `out` holds the full text, a
// plain copy when the count is 0.
std::optional<std::size_t> ReplaceAllInFileText(std::string_view bytes,
                                                const TextSearcher& searcher,
                                                std::string_view replacement, std::string& out) {
  if (!HasOneKindOfLineBreak(bytes)) return std::nullopt;
  // No occurrence holds a line break, and a break is no word character, so
  // the text scanned as one line gives the occurrences of its lines.
  const std::size_t count = searcher.ReplaceInLine(bytes, 0, bytes.size(), replacement, out);
  if (count == 0) out.assign(bytes);
  return count;
}

bool SelectionMatchesText(std::string_view selected, std::string_view text, bool matchCase) {
  // Changing case turns one byte into one byte, so texts of different length cannot be equal.
  if (selected.size() != text.size()) return false;
  if (matchCase) return selected == text;
  // Compares capitals where the searcher compares small letters; the letter pairs are one to one,
  // so both give the same answer.
  return Cp1250ToUpper(selected) == Cp1250ToUpper(text);
}

std::string ReplacedCountMessage(std::size_t count) {
  return "Zamieniono " + std::to_string(count) + " tekstów.";
}

}  // namespace wirko
