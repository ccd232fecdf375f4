#include "core/lines/linetools.h"

#include <algorithm>
#include <bit>

#include "core/text/bytesearch.h"
#include "core/text/cp1250.h"
#include "core/text/numbers.h"
#include "core/text/fields.h"
#include "core/text/keyedhash.h"

namespace wirko {

namespace {

// The first occurrence of text in line at or after `from`, or npos, in time
// linear in line + text length where string_view::find may compare the text
// at every position of the line.
std::size_t Find(std::string_view line, std::string_view text, std::size_t from = 0) {
  if (from > line.size()) return std::string_view::npos;
  const std::size_t at = FindBytes(line.substr(from), text);
  return at == std::string_view::npos ? at : from + at;
}

bool Contains(std::string_view line, std::string_view text) { return LineHasText(line, text); }
bool IsBlank(std::string_view line) { return IsBlankLine(line); }

template <typename LineList, typename Pred>
LineNumbers Select(const LineList& lines, Pred pred) {
  LineNumbers found;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (pred(lines[i])) found.push_back(static_cast<int>(i + 1));
  }
  return found;
}

// The same answer as the hash table's by sorting: O(n log n) comparisons
// whatever the lines are, for when the table meets far more collisions than
// chance would give.
template <typename LineList>
std::vector<std::uint32_t> FirstEqualLinesBySorting(const LineList& lines) {
  std::vector<std::uint32_t> order(lines.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t a, std::uint32_t b) {
                     return std::string_view(lines[a]) < std::string_view(lines[b]);
                   });
  std::vector<std::uint32_t> first(lines.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    const bool sameAsPrevious =
        k > 0 && std::string_view(lines[order[k]]) == std::string_view(lines[order[k - 1]]);
    first[order[k]] = sameAsPrevious ? first[order[k - 1]] : order[k];
  }
  return first;
}

// For every line, the index of the first line equal to it: one hash table
// lookup per line instead of a comparison with every earlier line.
template <typename LineList>
std::vector<std::uint32_t> FirstEqualLines(const LineList& lines) {
  struct Slot {
    std::uint32_t index;  // kEmpty or the first line with these contents
    std::uint32_t tag;    // upper hash bits, to skip most byte comparisons
  };
  constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
  const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(16, lines.size() * 2));
  const std::size_t mask = capacity - 1;
  std::vector<Slot> slots(capacity, Slot{kEmpty, 0});
  std::vector<std::uint32_t> first(lines.size());
  const HashKey key = RandomHashKey();
  // At most half full, a table probes about two slots a line; many times that
  // means the lines collide by design, and sorting takes over.
  std::size_t probeBudget = 16 * lines.size() + 4096;
  // Each line's slot is asked for a few lines before it is looked at: the
  // table is far larger than the caches, and its slots are read at random.
  constexpr std::size_t kAhead = 8;
  std::uint64_t hashes[kAhead];
  for (std::size_t k = 0; k < std::min(kAhead, lines.size()); ++k) {
    hashes[k] = HashBytes(lines[k], key);
    __builtin_prefetch(&slots[hashes[k] & mask]);
  }
  for (std::uint32_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const std::uint64_t h = hashes[i % kAhead];
    if (i + kAhead < lines.size()) {
      const std::uint64_t later = HashBytes(lines[i + kAhead], key);
      hashes[i % kAhead] = later;
      __builtin_prefetch(&slots[later & mask]);
    }
    const auto tag = static_cast<std::uint32_t>(h >> 32);
    for (std::size_t slot = h & mask;; slot = (slot + 1) & mask) {
      if (probeBudget-- == 0) return FirstEqualLinesBySorting(lines);
      Slot& entry = slots[slot];
      if (entry.index == kEmpty) {
        entry = {i, tag};
        first[i] = i;
        break;
      }
      if (entry.tag == tag && lines[entry.index] == line) {
        first[i] = entry.index;
        break;
      }
    }
  }
  return first;
}

template <typename LineList>
bool IsEmptyTextOf(const LineList& lines) {
  return lines.empty() || (lines.size() == 1 && lines.front().empty());
}

template <typename LineList>
LineNumbers MarkDuplicatesOf(const LineList& lines) {
  const std::vector<std::uint32_t> first = FirstEqualLines(lines);
  LineNumbers marked;
  for (std::uint32_t i = 0; i < first.size(); ++i) {
    if (first[i] != i) marked.push_back(static_cast<int>(i + 1));
  }
  return marked;
}

template <typename LineList>
LineNumbers MarkSinglesOf(const LineList& lines) {
  const std::vector<std::uint32_t> first = FirstEqualLines(lines);
  // Whether the contents of a first occurrence appear again later.
  std::vector<bool> repeated(lines.size(), false);
  for (std::uint32_t i = 0; i < first.size(); ++i) {
    if (first[i] != i) repeated[first[i]] = true;
  }
  LineNumbers marked;
  for (std::uint32_t i = 0; i < first.size(); ++i) {
    if (!repeated[first[i]]) marked.push_back(static_cast<int>(i + 1));
  }
  return marked;
}

// Duplicates or singles among the lines' fields `column`, as line numbers.
template <typename LineList>
LineNumbers MarkByColumnOf(const LineList& lines, int column, bool singles) {
  if (IsEmptyTextOf(lines)) return {};
  std::vector<std::string_view> fields;
  std::vector<std::uint32_t> lineOfField;
  fields.reserve(lines.size());
  lineOfField.reserve(lines.size());
  for (std::uint32_t i = 0; i < lines.size(); ++i) {
    const std::string_view field = ExtractField(lines[i], column).text;
    if (field.empty()) continue;
    fields.push_back(field);
    lineOfField.push_back(i);
  }
  LineNumbers marked = singles ? MarkSinglesOf(fields) : MarkDuplicatesOf(fields);
  for (int& number : marked) number = static_cast<int>(lineOfField[number - 1] + 1);
  return marked;
}

template <typename LineList>
LineNumbers MarkEmptyLinesOf(const LineList& lines) {
  return Select(lines, [](std::string_view line) { return IsBlank(line); });
}

template <typename LineList>
LineNumbers MarkLinesWithTextOf(const LineList& lines, std::string_view text) {
  return Select(lines, [&](std::string_view line) { return Contains(line, text); });
}

template <typename LineList>
LineNumbers MarkLinesWithoutTextOf(const LineList& lines, std::string_view text) {
  return Select(lines, [&](std::string_view line) { return !Contains(line, text); });
}

template <typename LineList>
LineNumbers LinesToMarkOf(MarkTool tool, const LineList& lines, std::string_view text) {
  switch (tool) {
    case MarkTool::Duplicates: return MarkDuplicatesOf(lines);
    case MarkTool::Singles: return MarkSinglesOf(lines);
    case MarkTool::Empty: return MarkEmptyLinesOf(lines);
    case MarkTool::WithText: return MarkLinesWithTextOf(lines, text);
    case MarkTool::WithoutText: break;
  }
  return MarkLinesWithoutTextOf(lines, text);
}

template <typename LineList>
OccurrenceCount CountOccurrencesOf(const LineList& lines, std::string_view text) {
  OccurrenceCount result;
  for (const std::string_view line : lines) AddOccurrencesInLine(line, text, result);
  return result;
}

}  // namespace

bool IsBlankLine(std::string_view line) {
  // Only delimiters (kBlanks: space and tab), looked at byte by byte: most
  // lines are told at their first.
  static_assert(kBlanks == " \t");
  for (const char c : line)
    if (c != ' ' && c != '\t') return false;
  return true;
}

bool LineHasText(std::string_view line, std::string_view text) {
  return !text.empty() && Find(line, text) != std::string_view::npos;
}

bool MarksLine(MarkTool tool, std::string_view line, std::string_view text) {
  switch (tool) {
    case MarkTool::Empty: return IsBlankLine(line);
    case MarkTool::WithText: return LineHasText(line, text);
    case MarkTool::WithoutText: return !LineHasText(line, text);
    case MarkTool::Duplicates:
    case MarkTool::Singles: break;
  }
  return false;
}

void AddOccurrencesInLine(std::string_view line, std::string_view text, OccurrenceCount& count) {
  if (text.empty()) return;
  // Each further search starts past the last match, so the work on one
  // line stays linear in its length however many matches it has.
  std::size_t pos = Find(line, text);
  if (pos == std::string_view::npos) return;
  ++count.lines;
  while (pos != std::string_view::npos) {
    ++count.occurrences;
    pos = Find(line, text, pos + text.size());
  }
}

void AddOccurrencesInRun(std::string_view run, std::string_view text, OccurrenceCount& count) {
  if (text.empty() || HoldsLineBreak(text)) return;
  // The run is searched as a whole; the occurrences of one line are counted
  // within it, so that they are the line's own, left to right.
  std::size_t pos = Find(run, text);
  while (pos != std::string_view::npos) {
    const auto lineEnd = static_cast<std::size_t>(
        FindLineBreak(run.data() + pos + text.size(), run.data() + run.size()) - run.data());
    ++count.lines;
    const std::string_view line = run.substr(0, lineEnd);
    for (; pos != std::string_view::npos; pos = Find(line, text, pos + text.size()))
      ++count.occurrences;
    pos = Find(run, text, lineEnd);
  }
}

bool IsEmptyText(const Lines& lines) { return IsEmptyTextOf(lines); }
template <LineViewList Views>
bool IsEmptyText(const Views& lines) {
  return IsEmptyTextOf(lines);
}
template bool IsEmptyText(const LineViews&);
LineNumbers MarkDuplicates(const Lines& lines) { return MarkDuplicatesOf(lines); }
LineNumbers MarkSingles(const Lines& lines) { return MarkSinglesOf(lines); }
LineNumbers MarkDuplicatesByColumn(const Lines& lines, int column) {
  return MarkByColumnOf(lines, column, /*singles=*/false);
}
LineNumbers MarkSinglesByColumn(const Lines& lines, int column) {
  return MarkByColumnOf(lines, column, /*singles=*/true);
}
template <LineViewList Views>
LineNumbers MarkDuplicatesByColumn(const Views& lines, int column) {
  return MarkByColumnOf(lines, column, /*singles=*/false);
}
template <LineViewList Views>
LineNumbers MarkSinglesByColumn(const Views& lines, int column) {
  return MarkByColumnOf(lines, column, /*singles=*/true);
}
template LineNumbers MarkDuplicatesByColumn(const LineViews&, int);
template LineNumbers MarkSinglesByColumn(const LineViews&, int);
LineNumbers MarkEmptyLines(const Lines& lines) { return MarkEmptyLinesOf(lines); }
LineNumbers MarkLinesWithText(const Lines& lines, std::string_view text) {
  return MarkLinesWithTextOf(lines, text);
}
LineNumbers MarkLinesWithoutText(const Lines& lines, std::string_view text) {
  return MarkLinesWithoutTextOf(lines, text);
}
LineNumbers LinesToMark(MarkTool tool, const Lines& lines, std::string_view text) {
  return LinesToMarkOf(tool, lines, text);
}
template <LineViewList Views>
LineNumbers LinesToMark(MarkTool tool, const Views& lines, std::string_view text) {
  return LinesToMarkOf(tool, lines, text);
}
template LineNumbers LinesToMark(MarkTool, const LineViews&, std::string_view);

std::string SearchTextFromUtf8(std::string_view utf8) {
  std::size_t unmapped = 0;
  std::string bytes = Utf8ToCp1250(utf8, &unmapped);
  return unmapped == 0 ? bytes : std::string();
}

std::string MarkedLinesMessage(std::size_t count) {
  return "Zaznaczono " + std::to_string(count) + " linii";
}

OccurrenceCount CountOccurrences(const Lines& lines, std::string_view text) {
  return CountOccurrencesOf(lines, text);
}
template <LineViewList Views>
OccurrenceCount CountOccurrences(const Views& lines, std::string_view text) {
  return CountOccurrencesOf(lines, text);
}
template OccurrenceCount CountOccurrences(const LineViews&, std::string_view);

std::string OccurrenceMessage(const OccurrenceCount& count) {
  static const std::string head = "Tekst wystąpił ";
  return head + std::to_string(count.occurrences) + " razy w " + std::to_string(count.lines) +
         " liniach.";
}

GoToLineResult ParseGoToLine(std::string_view typed, int lineCount) {
  GoToLineResult result;
  const std::optional<std::int32_t> value = ParseInteger(typed);
  if (!value) {
    result.status = GoToLineResult::Status::NotANumber;
    result.message = Cp1250ToUtf8(typed) + " nie jest numerem wiersza.";
  } else if (*value < 1 || *value > lineCount) {
    result.status = GoToLineResult::Status::OutOfRange;
    result.message = Cp1250ToUtf8(typed) + " jest poza zakresem.";
  } else {
    result.status = GoToLineResult::Status::Ok;
    result.line = *value;
  }
  return result;
}

ColumnBlock WholeColumnBlock(TextPosition anchor, TextPosition caret, int lineCount) {
  auto earlier = [](const TextPosition& a, const TextPosition& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  };
  const TextPosition& first = earlier(caret, anchor) ? caret : anchor;
  const TextPosition& last = earlier(caret, anchor) ? anchor : caret;
  return ColumnBlock{{1, first.column}, {std::max(lineCount, 1), last.column}};
}

}  // namespace wirko
