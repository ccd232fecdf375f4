#pragma once
// Line selection tools: which lines of a document to mark (duplicates,
// singles, blank lines, lines with or without a text), occurrence counting,
// the line number typed into "go to line" and the block of "select whole
// column". Line numbers are 1-based; every result is ascending.
//
// Each tool gives the result of comparing every pair of lines, but works in
// linear expected time by hashing the lines.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/bytesearch.h"
#include "core/text/document.h"
#include "core/text/linereader.h"
#include "core/text/places.h"

namespace wirko {

using LineNumbers = std::vector<int>;

// True when the document holds no character at all (no lines, or one empty
// line). The marking tools and "go to line" do nothing on such a document.
bool IsEmptyText(const Lines& lines);
template <LineViewList Views>
bool IsEmptyText(const Views& lines);

// Every line equal (same bytes) to some earlier line; first occurrences stay
// unmarked.
LineNumbers MarkDuplicates(const Lines& lines);
// Every line that no other line equals.
LineNumbers MarkSingles(const Lines& lines);
// The same by one column: lines compared by their field `column` (1-based)
// alone, byte for byte, so that "5 100.00" and "5 100.01" are the same point
// number twice. A line without that field is neither a duplicate nor a
// single; a document without any character has neither.
LineNumbers MarkDuplicatesByColumn(const Lines& lines, int column);
LineNumbers MarkSinglesByColumn(const Lines& lines, int column);
template <LineViewList Views>
LineNumbers MarkDuplicatesByColumn(const Views& lines, int column);
template <LineViewList Views>
LineNumbers MarkSinglesByColumn(const Views& lines, int column);
// Every line that is empty or holds only spaces and tabs.
LineNumbers MarkEmptyLines(const Lines& lines);
// Lines that contain / do not contain the text as a byte-exact substring.
// An empty text is contained in no line.
LineNumbers MarkLinesWithText(const Lines& lines, std::string_view text);
LineNumbers MarkLinesWithoutText(const Lines& lines, std::string_view text);

enum class MarkTool { Duplicates, Singles, Empty, WithText, WithoutText };
// The lines a marking tool marks (`text` for WithText and WithoutText only).
// `lines` are those a tool is given (core/text/document.h): the document's
// without its end, so none for the empty text, and one empty line for a text
// of one line break.
LineNumbers LinesToMark(MarkTool tool, const Lines& lines, std::string_view text = {});
template <LineViewList Views>
LineNumbers LinesToMark(MarkTool tool, const Views& lines, std::string_view text = {});

// One line's part of the tools above, for a document read a line at a time:
// whether MarkEmptyLines marks it, whether it holds the text (MarkLinesWithText
// marks it, MarkLinesWithoutText does not), and whether LinesToMark's `tool`
// marks it (Empty, WithText and WithoutText only, which look at no other
// line; the rule of the document without any character is the caller's).
bool IsBlankLine(std::string_view line);
bool LineHasText(std::string_view line, std::string_view text);
bool MarksLine(MarkTool tool, std::string_view line, std::string_view text);

// The same for a run of whole lines with their breaks (LineReader::NextRun):
// the text is searched for in the whole run, and lines are told apart only
// where it occurs. Gives visit(i) for each line of the run that holds the
// text, i its 0-based index in the run, in order; returns the number of line
// breaks in the run.
template <typename Visit>
std::size_t ForEachLineWithTextInRun(std::string_view run, std::string_view text, Visit visit);

// A text typed by the user (UTF-8) to search for, as Windows-1250. A text
// with a character that code page lacks cannot occur in a document: it
// becomes the empty text, which is found nowhere.
std::string SearchTextFromUtf8(std::string_view utf8);

// "Zaznaczono N linii" (UTF-8).
std::string MarkedLinesMessage(std::size_t count);

struct OccurrenceCount {
  std::int64_t occurrences = 0;  // non-overlapping, left to right, within lines
  std::int64_t lines = 0;        // lines containing the text
};
OccurrenceCount CountOccurrences(const Lines& lines, std::string_view text);
template <LineViewList Views>
OccurrenceCount CountOccurrences(const Views& lines, std::string_view text);
// Adds the occurrences of the text in one line to `count`.
void AddOccurrencesInLine(std::string_view line, std::string_view text, OccurrenceCount& count);
// The same for a run of whole lines with their breaks (LineReader::NextRun).
void AddOccurrencesInRun(std::string_view run, std::string_view text, OccurrenceCount& count);
// "Tekst wystąpił O razy w L liniach." (UTF-8).
std::string OccurrenceMessage(const OccurrenceCount& count);

// The text typed into the "go to line" box checked against the document.
struct GoToLineResult {
  enum class Status { Ok, NotANumber, OutOfRange } status = Status::NotANumber;
  int line = 0;           // valid when status is Ok
  std::string message;    // the notice to show otherwise (UTF-8)
  bool ok() const { return status == Status::Ok; }
};
// `typed` is Windows-1250; the number is a signed 32-bit decimal integer.
GoToLineResult ParseGoToLine(std::string_view typed, int lineCount);

struct ColumnBlock {
  TextPosition start;
  TextPosition end;
  friend bool operator==(const ColumnBlock&, const ColumnBlock&) = default;
};
// Stretches a selection (anchor and caret in any order; equal when there is
// no selection) over the whole document: the earlier position's column on
// line 1 to the later position's column on the last line.
ColumnBlock WholeColumnBlock(TextPosition anchor, TextPosition caret, int lineCount);

// A text with a line break occurs in no line.
inline bool HoldsLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

template <typename Visit>
std::size_t ForEachLineWithTextInRun(std::string_view run, std::string_view text, Visit visit) {
  const char* data = run.data();
  const char* counted = data;
  std::size_t line = 0;
  if (!text.empty() && !HoldsLineBreak(text)) {
    std::size_t at = FindBytes(run, text);
    while (at != std::string_view::npos) {
      line += CountLineBreaks(counted, data + at);
      counted = data + at;
      visit(line);
      // The search goes on after the line's break.
      const auto next = static_cast<std::size_t>(
          FindLineBreak(data + at + text.size(), data + run.size()) - data);
      const std::size_t found =
          next < run.size() ? FindBytes(run.substr(next), text) : std::string_view::npos;
      at = found == std::string_view::npos ? found : next + found;
    }
  }
  return line + CountLineBreaks(counted, data + run.size());
}

}  // namespace wirko
