#pragma once
// Line markers of one document: entries holding 1-based line numbers.
//
// A line normally carries at most one entry (AddMarker refuses a second), but
// editing that removes lines can gather several entries on one line; every
// query treats a line with one or more entries as marked and Count() counts
// entries. Entries may name lines beyond the document's end (after the
// document shrank); they are counted but never painted, inverted or deleted.
//
// The store is a dense array of per-line entry counts, so that every query is
// O(1) and the whole-document operations are linear in the number of lines.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/text/document.h"
#include "core/text/textsink.h"

namespace wirko {

class MarkerStore {
 public:
  // Lines are 1-based; line numbers below 1 or above kMaxLine are never marked.
  static constexpr int kMaxLine = 1 << 28;

  bool HasMarker(int line) const;
  // Appends one entry when the line has none; false when it already had one.
  bool AddMarker(int line);
  // Removes every entry of the line; true when at least one was removed.
  bool RemoveMarkers(int line);
  void Clear();

  // Number of entries (a line with two entries counts twice).
  int Count() const { return static_cast<int>(total_); }
  int EntriesAt(int line) const;
  // The highest line with an entry, or 0.
  int LastMarkedLine() const;
  // Marked lines in ascending order, each once.
  std::vector<int> MarkedLines() const;

  // Following edits made through the editor.
  //
  // `count` lines were inserted after line `afterLine`: entries below it move
  // down. A break typed anywhere in a line, also at its very start, inserts
  // the new line after that line, so the line's own entry stays where it is.
  void LinesInserted(int afterLine, int count);
  // Lines firstLine .. firstLine + count - 1 were removed because their text
  // was joined into the line before them (line firstLine - 1, where the
  // removed range starts). Their entries move to that line, joining an entry
  // that may be there already; entries below the range move up by count.
  void LinesRemoved(int firstLine, int count);

 private:
  friend void DeleteMarkedLines(const LineViews& lines, MarkerStore& store, LineSink& kept);
  friend std::vector<std::uint32_t> DeleteMarkedLines(int lineCount, MarkerStore& store);
  // Drops the entries of lines 1..lineCount, moving those beyond them up by
  // the lines deleted (lineCount - keptLines).
  void KeepEntriesBeyond(int lineCount, std::size_t keptLines);
  std::vector<uint32_t> counts_;  // counts_[line - 1]
  size_t total_ = 0;
};

// Marks every unmarked line of 1..lineCount and unmarks every marked one.
// Entries beyond lineCount stay as they are.
void InvertMarkers(MarkerStore& store, int lineCount);

// Deletes every marked line of the document: the lines that stay are written
// to `kept`, in order. The entries of deleted lines go with them; entries
// beyond the last line move up by the number of deleted lines, as they would
// when each deleted line pulled the rest up.
void DeleteMarkedLines(const LineViews& lines, MarkerStore& store, LineSink& kept);
// The same for a document of `lineCount` lines held elsewhere: the 0-based
// numbers of the lines that stay, in order.
std::vector<std::uint32_t> DeleteMarkedLines(int lineCount, MarkerStore& store);

// Writes every marked line of the document to `marked`, in order (the
// lines a cut or copy of the marked lines takes out). Entries beyond the
// last line name no line.
void CopyMarkedLines(const LineViews& lines, const MarkerStore& store, LineSink& marked);

// The first marked line after caretLine (up to lineCount), or none.
std::optional<int> NextMarker(const MarkerStore& store, int caretLine, int lineCount);
// The last marked line before caretLine (down to line 1), or none.
std::optional<int> PreviousMarker(const MarkerStore& store, int caretLine);

}  // namespace wirko
