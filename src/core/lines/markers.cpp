/*
 * Keeps one entry count per line in an array and maintains total_ as the sum of that array, so
 * counting entries needs no scan. The array reaches only as far as some marker has needed, and a
 * line past its end counts as unmarked. Editing shifts the counts with the text, while the free
 * functions walk a document's lines and ask the store about each. Deleting marked lines first
 * picks the surviving lines and only then rewrites the store.
 */
#include "core/lines/markers.h"

#include <algorithm>

namespace wirko {

namespace {
bool InRange(int line) { return line >= 1 && line <= MarkerStore::kMaxLine; }
}  // namespace

bool MarkerStore::HasMarker(int line) const { return EntriesAt(line) > 0; }

int MarkerStore::EntriesAt(int line) const {
  if (line < 1 || static_cast<size_t>(line) > counts_.size()) return 0;
  return static_cast<int>(counts_[line - 1]);
}

bool MarkerStore::AddMarker(int line) {
  if (!InRange(line) || HasMarker(line)) return false;
  if (static_cast<size_t>(line) > counts_.size()) counts_.resize(line, 0);
  counts_[line - 1] = 1;
  ++total_;
  return true;
}

// The array keeps its length here, so zeros may trail the last marked line; LastMarkedLine
// therefore scans down from the end instead of using the size.
bool MarkerStore::RemoveMarkers(int line) {
  if (!HasMarker(line)) return false;
  total_ -= counts_[line - 1];
  counts_[line - 1] = 0;
  return true;
}

void MarkerStore::Clear() {
  counts_.clear();
  total_ = 0;
}

int MarkerStore::LastMarkedLine() const {
  for (size_t i = counts_.size(); i > 0; --i)
    if (counts_[i - 1]) return static_cast<int>(i);
  return 0;
}

std::vector<int> MarkerStore::MarkedLines() const {
  std::vector<int> result;
  for (size_t i = 0; i < counts_.size(); ++i)
    if (counts_[i]) result.push_back(static_cast<int>(i + 1));
  return result;
}

void MarkerStore::LinesInserted(int afterLine, int count) {
  // When afterLine is at or past the array's end, no entry lies below the insertion and nothing
  // has to move.
  if (count <= 0 || afterLine < 0 || static_cast<size_t>(afterLine) >= counts_.size()) return;
  counts_.insert(counts_.begin() + afterLine, static_cast<size_t>(count), 0u);
  // Entries pushed past the largest line number we keep are dropped.
  if (counts_.size() > static_cast<size_t>(kMaxLine)) {
    // The dropped counts must leave total_ before the resize discards them.
    for (size_t i = kMaxLine; i < counts_.size(); ++i) total_ -= counts_[i];
    counts_.resize(kMaxLine);
  }
}

void MarkerStore::LinesRemoved(int firstLine, int count) {
  if (count <= 0 || firstLine < 2) return;
  const size_t first = static_cast<size_t>(firstLine - 1);  // index of firstLine
  if (first >= counts_.size()) return;
  const size_t last = std::min(counts_.size(), first + static_cast<size_t>(count));
  uint32_t moved = 0;
  for (size_t i = first; i < last; ++i) moved += counts_[i];
  // first is at least 1 because firstLine below 2 was turned away. total_ stays as it is, since
  // entries change line but none is lost.
  counts_[first - 1] += moved;  // the line the removed text was joined into
  counts_.erase(counts_.begin() + first, counts_.begin() + last);
}

void InvertMarkers(MarkerStore& store, int lineCount) {
  for (int line = 1; line <= lineCount; ++line) {
    // RemoveMarkers clears a line with several entries in one go and reports false only for an
    // unmarked line, which is then marked.
    if (!store.RemoveMarkers(line)) store.AddMarker(line);
  }
}

void MarkerStore::KeepEntriesBeyond(int lineCount, std::size_t keptLines) {
  // Only entries beyond the old last line survive; each deleted line above
  // them pulled them up by one.
  size_t total = 0;
  if (counts_.size() > static_cast<size_t>(lineCount)) {
    std::vector<uint32_t> rest(keptLines, 0u);
    rest.insert(rest.end(), counts_.begin() + lineCount, counts_.end());
    for (uint32_t c : rest) total += c;
    counts_ = std::move(rest);
  } else {
    counts_.clear();
  }
  total_ = total;
}

void DeleteMarkedLines(const LineViews& lines, MarkerStore& store, LineSink& keptLines) {
  const int lineCount = static_cast<int>(lines.size());
  size_t kept = 0;
  for (int line = 1; line <= lineCount; ++line) {
    if (store.HasMarker(line)) continue;
    keptLines.StartLine();
    keptLines.Append(lines[static_cast<size_t>(line - 1)]);
    ++kept;
  }
  // Must follow the loop, which still reads the old markers.
  store.KeepEntriesBeyond(lineCount, kept);
}

std::vector<std::uint32_t> DeleteMarkedLines(int lineCount, MarkerStore& store) {
  std::vector<std::uint32_t> kept;
  for (int line = 1; line <= lineCount; ++line)
    if (!store.HasMarker(line)) kept.push_back(static_cast<std::uint32_t>(line - 1));
  store.KeepEntriesBeyond(lineCount, kept.size());
  return kept;
}

void CopyMarkedLines(const LineViews& lines, const MarkerStore& store, LineSink& marked) {
  // Entries beyond the document are cut off here, so the index into lines stays in range.
  const int last = std::min(static_cast<int>(lines.size()), store.LastMarkedLine());
  for (int line = 1; line <= last; ++line) {
    if (!store.HasMarker(line)) continue;
    marked.StartLine();
    marked.Append(lines[static_cast<size_t>(line - 1)]);
  }
}

std::optional<int> NextMarker(const MarkerStore& store, int caretLine, int lineCount) {
  const int last = std::min(lineCount, store.LastMarkedLine());
  for (int line = std::max(caretLine + 1, 1); line <= last; ++line)
    if (store.HasMarker(line)) return line;
  return std::nullopt;
}

std::optional<int> PreviousMarker(const MarkerStore& store, int caretLine) {
  for (int line = std::min(caretLine - 1, store.LastMarkedLine()); line >= 1; --line)
    if (store.HasMarker(line)) return line;
  return std::nullopt;
}

}  // namespace wirko
