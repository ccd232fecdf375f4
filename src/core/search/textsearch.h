#pragma once
// The editor's text search on the lines of a document (Windows-1250 bytes).
//
// An occurrence is a run of characters of one line equal to the search text;
// occurrences never span a line break. Each line is scanned from its start,
// left to right, and a new occurrence begins only after the end of the
// previous one, so "aa" occurs twice in "aaaaa". An empty text occurs nowhere.
// Without match case both sides are compared through the code page's
// lower-case table (Ą finds ą). With whole words an occurrence counts only
// when the characters next to it (where there are any) are not word
// characters (letters, digits, underscore); a candidate that fails this test
// is not an occurrence and does not hide the ones that overlap it.
//
// Places are 0-based: a line index and a byte offset within the line (one
// byte is one character). A region is half-open and an occurrence must lie
// wholly inside it. Every search is linear in the length of the lines it
// reads plus the length of the text.
#include <cstddef>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/document.h"
#include "core/text/places.h"
#include "core/text/textsink.h"

namespace wirko {

struct SearchOptions {
  bool matchCase = false;
  bool wholeWords = false;
};

enum class SearchDirection { Forward, Backward };

// A search text prepared once for any number of lines.
class TextSearcher {
 public:
  TextSearcher(std::string_view text, SearchOptions options);

  // True when the text occurs nowhere: it is empty, or it holds a line
  // break, which no line contains.
  bool empty() const { return pattern_.empty(); }
  std::size_t length() const { return pattern_.size(); }

  // Calls visit(start) for the occurrences of the line in order, until it
  // returns false.
  template <typename Visit>
  void ForEachOccurrence(std::string_view line, Visit visit) const;

  // The first occurrence starting at or after `from` and the last one ending
  // at or before `to`, each wholly inside [from, to).
  std::optional<std::size_t> FirstIn(std::string_view line, std::size_t from,
                                     std::size_t to) const;
  std::optional<std::size_t> LastIn(std::string_view line, std::size_t from,
                                    std::size_t to) const;

  // The number of occurrences inside [from, to), as ReplaceInLine counts them.
  std::size_t CountIn(std::string_view line, std::size_t from, std::size_t to) const;

  // Writes the line with every occurrence inside [from, to) replaced into
  // `out` and returns their number; `out` is left alone when there is none.
  std::size_t ReplaceInLine(std::string_view line, std::size_t from, std::size_t to,
                            std::string_view replacement, std::string& out) const;

 private:
  bool IsWholeWord(std::string_view line, std::size_t start) const;

  std::string pattern_;                 // folded when case is ignored
  std::vector<std::size_t> border_;     // border_[j]: longest proper border of pattern_[0..j]
  unsigned char fold_[256];             // identity, or the lower-case table
  unsigned char firstBytes_[2] = {};    // raw bytes that fold to pattern_[0]
  int firstByteCount_ = 0;
  bool wholeWords_;
  bool plainBytes_ = false;             // a byte-exact search finds the same
};

// A document's lines handed out a block at a time, for a text that is not
// held as Windows-1250 lines (the editor's text beyond ASCII, converted a
// block at a time as it is read): a search over it holds one block's
// conversion, never one of the whole text.
class LineBlocks {
 public:
  virtual ~LineBlocks() = default;
  virtual std::size_t LineCount() const = 0;
  // The length of line `line` (0-based, within the document) in characters,
  // one Windows-1250 byte each.
  virtual std::size_t LineLength(std::size_t line) const = 0;
  // Calls visit(first, lines) for blocks of consecutive lines that together
  // cover lines from..to (0-based, inclusive, within the document), in the
  // direction's order, until it returns false; lines[k] is line first + k,
  // the views valid during the call. A block may reach beyond from..to.
  using BlockVisit = std::function<bool(std::size_t first, const LineViews& lines)>;
  virtual void VisitBlocks(std::size_t from, std::size_t to, SearchDirection direction,
                           const BlockVisit& visit) const = 0;
};

// Lines held whole, as one block.
class LineViewBlocks final : public LineBlocks {
 public:
  explicit LineViewBlocks(const LineViews& lines) : lines_(&lines) {}
  std::size_t LineCount() const override { return lines_->size(); }
  std::size_t LineLength(std::size_t line) const override { return (*lines_)[line].size(); }
  void VisitBlocks(std::size_t, std::size_t, SearchDirection, const BlockVisit& visit) const override {
    visit(0, *lines_);
  }

 private:
  const LineViews* lines_;
};

// The whole document: from the start of the first line to the end of the last.
TextSpan WholeDocument(const Lines& lines);
template <LineViewList L>
TextSpan WholeDocument(const L& lines);
TextSpan WholeDocument(const LineBlocks& lines);

// A place within the document: a line past the last is the end of the text,
// a column past a line's end is that end.
template <LineViewList L>
TextPlace ClampPlace(const L& lines, TextPlace place);
TextPlace ClampPlace(const LineBlocks& lines, TextPlace place);

// The lines of a UTF-8 text whose characters are all Windows-1250 ones, as
// Windows-1250 lines: a plain ASCII line (the same bytes in both) is viewed
// in the text itself, any other in its conversion, which `converted`
// receives (nothing when every line is ASCII). The views last as long as the
// text and `converted`.
LineViews Cp1250LineViews(std::string_view utf8, std::string& converted);

// Where a search looks: the selection when `selectionOnly` and the selection
// is not empty (with `entireScope` too: replace all within the selection);
// else the whole document with `entireScope`; else from the caret to the end
// of the document (forward) or from its start to the caret (backward).
// Places beyond a line's end count as its end.
struct SearchScope {
  bool selectionOnly = false;
  bool entireScope = false;
};
TextSpan SearchRegion(const Lines& lines, TextPlace caret, TextSpan selection, SearchScope scope,
                      SearchDirection direction);
template <LineViewList L>
TextSpan SearchRegion(const L& lines, TextPlace caret, TextSpan selection, SearchScope scope,
                      SearchDirection direction);
TextSpan SearchRegion(const LineBlocks& lines, TextPlace caret, TextSpan selection, SearchScope scope,
                      SearchDirection direction);

// Forward: the first occurrence in the region; backward: the last one.
std::optional<TextSpan> FindOccurrence(const Lines& lines, const TextSearcher& searcher,
                                       TextSpan region, SearchDirection direction);
template <LineViewList L>
std::optional<TextSpan> FindOccurrence(const L& lines, const TextSearcher& searcher,
                                       TextSpan region, SearchDirection direction);
// The same a block at a time: the blocks up to the occurrence are read.
std::optional<TextSpan> FindOccurrence(const LineBlocks& lines, const TextSearcher& searcher,
                                       TextSpan region, SearchDirection direction);

// Every occurrence in the region replaced, computed in one pass. The editor
// puts `newLines` in place of lines firstLine .. lastLine (the first and the
// last line that changed) as one change.
struct ReplaceAllResult {
  std::size_t count = 0;
  std::size_t firstLine = 0;
  std::size_t lastLine = 0;  // inclusive; meaningless when count is 0
  Lines newLines;
};
ReplaceAllResult ReplaceAll(const Lines& lines, const TextSearcher& searcher, TextSpan region,
                            std::string_view replacement);
template <LineViewList L>
ReplaceAllResult ReplaceAll(const L& lines, const TextSearcher& searcher, TextSpan region,
                            std::string_view replacement);
// Puts a result into a document.
void ApplyReplacement(Lines& lines, ReplaceAllResult&& result);

// The same in two steps, for a document too big to hold its new lines beside
// it: where a replace all changes it (`newLines` left empty), then the new
// lines first..last (0-based, inclusive; any within the document) written to
// `out` one line after another, unchanged lines as they are.
ReplaceAllResult ReplaceAllExtent(const LineViews& lines, const TextSearcher& searcher, TextSpan region);
void WriteReplacedLines(const LineViews& lines, const TextSearcher& searcher, TextSpan region,
                        std::string_view replacement, std::size_t first, std::size_t last, LineSink& out);

// Every occurrence in the whole document replaced in place; returns the count.
std::size_t ReplaceAllInDocument(Lines& lines, const TextSearcher& searcher,
                                 std::string_view replacement);

// Whether every line break of a file's text is of one kind (CR LF, LF or CR),
// so that its lines written back give the same bytes.
bool HasOneKindOfLineBreak(std::string_view bytes);

// The same on a file's bytes without splitting them into lines: `out` gets
// exactly what ParseDocument, ReplaceAllInDocument and SerializeDocument
// would give, and the count is returned. That holds when every line break of
// the text is of one kind (CR LF, LF or CR); for a text with mixed breaks,
// which saving writes anew, nullopt is returned and `out` is untouched.
std::optional<std::size_t> ReplaceAllInFileText(std::string_view bytes,
                                                const TextSearcher& searcher,
                                                std::string_view replacement, std::string& out);

// Whether the selected text is the search text, before a single replacement:
// byte for byte with match case, else both through the upper-case table.
bool SelectionMatchesText(std::string_view selected, std::string_view text, bool matchCase);

// "Zamieniono N tekstów." (UTF-8).
std::string ReplacedCountMessage(std::size_t count);

// ---------------------------------------------------------------------------

template <typename Visit>
void TextSearcher::ForEachOccurrence(std::string_view line, Visit visit) const {
  const std::size_t m = pattern_.size(), n = line.size();
  if (m == 0 || n < m) return;
  const auto* s = reinterpret_cast<const unsigned char*>(line.data());
#if defined(__GLIBC__)
  // The C library's memmem is fast on long texts (a whole file) and, in
  // glibc, linear in the worst case; on short lines its set-up costs more
  // than it saves. It serves when the text has no letter of two cases (or
  // case matters) and no candidate can be turned down.
  if (plainBytes_ && !wholeWords_ && n >= 4096) {
    for (std::size_t i = 0; n - i >= m;) {
      const void* hit = ::memmem(s + i, n - i, pattern_.data(), m);
      if (!hit) return;
      const auto start = static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - s);
      if (!visit(start)) return;
      i = start + m;
    }
    return;
  }
#endif
  // Knuth-Morris-Pratt over the folded bytes; while nothing is matched the
  // scan jumps to the next byte that can start the text (memchr), keeping the
  // next place of each such byte so that no part of the line is read twice.
  std::size_t nextFirst[2] = {0, 0};
  bool known[2] = {false, false};
  std::size_t matched = 0, i = 0;
  while (i < n) {
    if (matched == 0) {
      std::size_t next = n;
      for (int k = 0; k < firstByteCount_; ++k) {
        if (!known[k] || nextFirst[k] < i) {
          const void* hit = std::memchr(s + i, firstBytes_[k], n - i);
          nextFirst[k] = hit ? static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - s) : n;
          known[k] = true;
        }
        if (nextFirst[k] < next) next = nextFirst[k];
      }
      if (next >= n || n - next < m) return;
      i = next + 1;
      matched = 1;
    } else {
      const unsigned char c = fold_[s[i]];
      while (matched > 0 && c != static_cast<unsigned char>(pattern_[matched])) matched = border_[matched - 1];
      if (c == static_cast<unsigned char>(pattern_[matched])) ++matched;
      ++i;
    }
    if (matched == m) {
      const std::size_t start = i - m;
      if (!wholeWords_ || IsWholeWord(line, start)) {
        if (!visit(start)) return;
        matched = 0;
      } else {
        matched = border_[m - 1];
      }
    }
  }
}

}  // namespace wirko
