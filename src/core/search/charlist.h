#pragma once
// The character-list search: the next character of the document that is, or
// is not, in a list of characters (e.g. a stray letter in a column of digits).
//
// The document is read as if every line, the last one too, were followed by
// CR LF. Places are TextPlace values whose column may be the line's length
// (its CR) or the length plus one (its LF). In the method "not in the list"
// the list is extended by space, tab, CR and LF, so blanks and line ends are
// never reported. The comparison is byte for byte.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/search/textsearch.h"
#include "core/text/linereader.h"

namespace wirko {

enum class CharListMethod { NotInList, InList };

class CharListMatcher {
 public:
  CharListMatcher(std::string_view list, CharListMethod method);
  bool Matches(unsigned char byte) const { return matches_[byte]; }

  // The offset of the first matching byte of line[from, size), or its size.
  // The byte just after the line must be readable and be NUL, CR or LF (as
  // after a std::string, or a line of a file read into one).
  std::size_t FirstMatch(std::string_view line, std::size_t from) const;
  // The same over a whole file's text when line breaks do not match: the
  // scan runs through them.
  std::size_t FirstMatchInText(const std::string& text, std::size_t from) const;
  // The same over lines with their breaks that some bytes and then a NUL
  // follow, such as a run of LineReader::NextRun.
  std::size_t FirstMatchInRun(std::string_view run, std::size_t from) const;

 private:
  std::array<bool, 256> matches_{};
  // A short set of the bytes that match (`setMatches_`) or of those that do
  // not, with the line ends that stop a scan, lets the C library's
  // vectorised strcspn / strspn do the work.
  std::string shortSet_;
  std::string textSet_;  // the same with the line breaks passed over
  bool useShortSet_ = false;
  bool setMatches_ = false;

  std::size_t Scan(const char* s, std::size_t from, std::size_t size, const std::string& set) const;
};


// Downwards: the first matching character at or after `from`. Upwards: the
// last one before `before`. Linear in the characters read.
std::optional<TextPlace> FindListedCharDown(const Lines& lines, const CharListMatcher& matcher,
                                            TextPlace from);
std::optional<TextPlace> FindListedCharDown(const LineViews& lines,
                                            const CharListMatcher& matcher, TextPlace from);
// Every matching character of a file's text, downwards from its start: the
// places FindListedCharDown finds one after another on the lines of
// ParseDocument(bytes), found without building them where the line breaks
// are of one kind and cannot match.
struct ListedChar {
  TextPlace place;
  unsigned char byte;
};
std::vector<ListedChar> FindAllListedChars(const std::string& bytes,
                                           const CharListMatcher& matcher);
// The same, each one given to `visit` as it is found.
void ForEachListedChar(const std::string& bytes, const CharListMatcher& matcher,
                       const std::function<void(const ListedChar&)>& visit);

// The same for one line of a document read a line at a time, at index
// `lineIndex` (0-based): its matching characters and then its CR LF, in
// order. The byte after the line must be readable and NUL, CR or LF.
template <typename Visit>
void ForEachListedCharInLine(std::string_view line, std::size_t lineIndex,
                             const CharListMatcher& matcher, Visit visit) {
  std::size_t c = line.empty() ? 0 : matcher.FirstMatch(line, 0);
  while (c < line.size()) {
    visit(ListedChar{{lineIndex, c}, static_cast<unsigned char>(line[c])});
    c = c + 1 < line.size() ? matcher.FirstMatch(line, c + 1) : line.size();
  }
  if (matcher.Matches('\r')) visit(ListedChar{{lineIndex, line.size()}, '\r'});
  if (matcher.Matches('\n')) visit(ListedChar{{lineIndex, line.size() + 1}, '\n'});
}

// The same for a run of whole lines of a document read a run at a time
// (LineReader::NextRun), whose first line has index `firstLine`; `lastRun`
// tells whether the line after its last break belongs to it. Where line
// breaks cannot match, the run is scanned as a whole and its breaks are
// counted only up to each character found. Returns the number of line
// breaks in the run.
template <typename Visit>
std::size_t ForEachListedCharInRun(std::string_view run, std::size_t firstLine, bool lastRun,
                                   const CharListMatcher& matcher, Visit visit) {
  const char* data = run.data();
  const char* end = data + run.size();
  std::size_t line = firstLine;
  if (matcher.Matches('\r') || matcher.Matches('\n')) {
    for (const char* start = data;; ++line) {
      const char* lineEnd = FindLineBreak(start, end);
      if (lineEnd == end && !lastRun) break;
      ForEachListedCharInLine(std::string_view(start, static_cast<std::size_t>(lineEnd - start)),
                              line, matcher, visit);
      if (lineEnd == end) break;
      start = lineEnd + (lineEnd[0] == '\r' && lineEnd + 1 < end && lineEnd[1] == '\n' ? 2 : 1);
    }
    return line - firstLine;
  }
  const char* counted = data;
  const char* lineStart = data;
  for (std::size_t at = matcher.FirstMatchInRun(run, 0); at < run.size();
       at = matcher.FirstMatchInRun(run, at + 1)) {
    // Found on the line after the one before, as a character on every line
    // is, the search for breaks goes no further than from one to the other.
    const char* firstBreak = FindLineBreak(counted, data + at);
    if (firstBreak != data + at) {
      const char* lastBreak = FindLastLineBreak(firstBreak, data + at);
      line += CountLineBreaks(firstBreak, lastBreak + 1);
      lineStart = lastBreak + 1;
    }
    counted = data + at;
    visit(ListedChar{{line, static_cast<std::size_t>(data + at - lineStart)},
                     static_cast<unsigned char>(data[at])});
  }
  return line - firstLine + CountLineBreaks(counted, end);
}

std::optional<TextPlace> FindListedCharUp(const Lines& lines, const CharListMatcher& matcher,
                                          TextPlace before);
template <LineViewList L>
std::optional<TextPlace> FindListedCharUp(const L& lines, const CharListMatcher& matcher,
                                          TextPlace before);

// The edges a scan can start from: the start of the document (downwards) and
// the end of the last line's text (upwards).
TextPlace DocumentStart();
TextPlace LastLineEnd(const Lines& lines);
template <LineViewList L>
TextPlace LastLineEnd(const L& lines);

// The character-list window's defaults and messages (UTF-8).
inline constexpr std::string_view kDefaultCharList = "1234567890.";
inline constexpr std::string_view kNoListedCharsInFile = "W pliku brak szukanych znaków.";
inline constexpr std::string_view kListedCharsNotFoundAskWrap =
    "Szukanych znaków nie znaleziono. \rSzukać od początku?";

}  // namespace wirko
