// Line markers, any sequence of operations: the store answers as a plain
// list of entries does, edits move entries as lines move, inverting and
// deleting the marked lines treat every line of the document once, and the
// walk to the next or previous marker finds the nearest marked line.
//
// Input: the number of the document's lines, then operations of three bytes
// each (what, a line, a count).
#include <map>
#include <optional>

#include "core/lines/markers.h"
#include "fuzz.h"

namespace wirko::fuzz {
namespace {

// Entries per line, by their definition.
using Entries = std::map<int, int>;

void CheckSame(const MarkerStore& store, const Entries& entries) {
  std::vector<int> marked;
  int total = 0;
  for (const auto& [line, count] : entries) {
    if (count == 0) continue;
    marked.push_back(line);
    total += count;
    FUZZ_CHECK_EQ(store.EntriesAt(line), count);
  }
  FUZZ_CHECK_EQ(store.MarkedLines(), marked);
  FUZZ_CHECK_EQ(store.Count(), total);
  FUZZ_CHECK_EQ(store.LastMarkedLine(), marked.empty() ? 0 : marked.back());
}

int CountAt(const Entries& entries, int line) {
  const auto found = entries.find(line);
  return found == entries.end() ? 0 : found->second;
}

}  // namespace
}  // namespace wirko::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wirko;
  using namespace wirko::fuzz;
  Input input(data, size);
  Lines lines(static_cast<std::size_t>(input.Int(0, 80)));
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = std::to_string(i + 1);
  MarkerStore store;
  Entries entries;
  for (int step = 0; step < 200; ++step) {
    const int what = input.Byte() % 9;
    const int line = input.Int(-2, 100);
    const int count = input.Int(-1, 20);
    const int lineCount = static_cast<int>(lines.size());
    switch (what) {
      case 0: {
        const bool added = store.AddMarker(line);
        FUZZ_CHECK_EQ(added, line >= 1 && CountAt(entries, line) == 0);
        if (added) entries[line] = 1;
        break;
      }
      case 1: {
        const bool removed = store.RemoveMarkers(line);
        FUZZ_CHECK_EQ(removed, CountAt(entries, line) > 0);
        entries.erase(line);
        break;
      }
      case 2: {
        FUZZ_CHECK_EQ(store.HasMarker(line), CountAt(entries, line) > 0);
        // The nearest marked line after the caret within the document, and
        // the nearest one before it.
        std::optional<int> next, previous;
        for (const auto& [at, n] : entries) {
          if (n > 0 && at > line && at <= lineCount && !next) next = at;
          if (n > 0 && at < line) previous = at;
        }
        FUZZ_CHECK(NextMarker(store, line, lineCount) == next);
        FUZZ_CHECK(PreviousMarker(store, line) == previous);
        break;
      }
      case 3: {
        // Lines inserted after `line`: the entries below move down. (After
        // the last line that holds an entry nothing moves.)
        store.LinesInserted(line, count);
        if (count > 0 && line >= 0) {
          Entries moved;
          for (const auto& [at, n] : entries) moved[at > line ? at + count : at] += n;
          entries = moved;
        }
        break;
      }
      case 4: {
        // Lines line .. line + count - 1 joined into the line before them.
        store.LinesRemoved(line, count);
        if (count > 0 && line >= 2) {
          Entries moved;
          for (const auto& [at, n] : entries) {
            if (at < line) moved[at] += n;
            else if (at < line + count) moved[line - 1] += n;
            else moved[at - count] += n;
          }
          entries = moved;
        }
        break;
      }
      case 5: {
        InvertMarkers(store, lineCount);
        for (int at = 1; at <= lineCount; ++at) {
          if (CountAt(entries, at) > 0) entries.erase(at);
          else entries[at] = 1;
        }
        break;
      }
      case 6: {
        // The marked lines of the document go; entries past its end move up
        // by the number of lines deleted.
        Lines kept;
        for (int at = 1; at <= lineCount; ++at)
          if (CountAt(entries, at) == 0) kept.push_back(lines[static_cast<std::size_t>(at) - 1]);
        const int deleted = lineCount - static_cast<int>(kept.size());
        Lines written;
        LinesSink sink(written);
        DeleteMarkedLines(ViewsOf(lines), store, sink);
        FUZZ_CHECK_EQ(written, kept);
        lines = written;
        Entries moved;
        for (const auto& [at, n] : entries)
          if (at > lineCount && n > 0) moved[at - deleted] += n;
        entries = moved;
        break;
      }
      case 7:
        store.Clear();
        entries.clear();
        break;
      case 8:
        // The document grows or shrinks (typing and deleting lines).
        lines.resize(static_cast<std::size_t>(std::max(0, line)), "x");
        break;
    }
    for (auto it = entries.begin(); it != entries.end();) it = it->second == 0 ? entries.erase(it) : std::next(it);
    CheckSame(store, entries);
  }
  return 0;
}
