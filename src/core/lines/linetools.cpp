#include "core/lines/linetools.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/text/cp1250.h"
#include "core/text/numbers.h"
#include "core/text/fields.h"

namespace wirko {

namespace {

bool Contains(std::string_view line, std::string_view text) {
  return !text.empty() && line.find(text) != std::string_view::npos;
}

bool IsBlank(std::string_view line) {
  // The first field is empty exactly when the line holds only delimiters.
  return line.find_first_not_of(kBlanks) == std::string_view::npos;
}

template <typename Pred>
LineNumbers Select(const Lines& lines, Pred pred) {
  LineNumbers found;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (pred(lines[i])) found.push_back(static_cast<int>(i + 1));
  }
  return found;
}

std::uint64_t HashBytes(std::string_view s) {
  constexpr std::uint64_t k1 = 0x9E3779B97F4A7C15ull, k2 = 0xC2B2AE3D27D4EB4Full;
  std::uint64_t h = k1 ^ (s.size() * k2);
  const char* p = s.data();
  std::size_t n = s.size();
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    h = std::rotl(h ^ (w * k2), 31) * k1;
  }
  std::uint64_t w = 0;
  std::memcpy(&w, p, n);
  h = std::rotl(h ^ (w * k2), 31) * k1;
  h ^= h >> 33;  // final avalanche (MurmurHash3's)
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 33);
}

// For every line, the index of the first line equal to it: one hash table
// lookup per line instead of a comparison with every earlier line.
std::vector<std::uint32_t> FirstEqualLines(const Lines& lines) {
  struct Slot {
    std::uint32_t index;  // kEmpty or the first line with these contents
    std::uint32_t tag;    // upper hash bits, to skip most byte comparisons
  };
  constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
  const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(16, lines.size() * 2));
  const std::size_t mask = capacity - 1;
  std::vector<Slot> slots(capacity, Slot{kEmpty, 0});
  std::vector<std::uint32_t> first(lines.size());
  for (std::uint32_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::uint64_t h = HashBytes(line);
    const auto tag = static_cast<std::uint32_t>(h >> 32);
    for (std::size_t slot = h & mask;; slot = (slot + 1) & mask) {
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

}  // namespace

bool IsEmptyText(const Lines& lines) {
  return lines.empty() || (lines.size() == 1 && lines.front().empty());
}

LineNumbers MarkDuplicates(const Lines& lines) {
  const std::vector<std::uint32_t> first = FirstEqualLines(lines);
  LineNumbers marked;
  for (std::uint32_t i = 0; i < first.size(); ++i) {
    if (first[i] != i) marked.push_back(static_cast<int>(i + 1));
  }
  return marked;
}

LineNumbers MarkSingles(const Lines& lines) {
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

LineNumbers MarkEmptyLines(const Lines& lines) {
  return Select(lines, [](const std::string& line) { return IsBlank(line); });
}

LineNumbers MarkLinesWithText(const Lines& lines, std::string_view text) {
  return Select(lines, [&](const std::string& line) { return Contains(line, text); });
}

LineNumbers MarkLinesWithoutText(const Lines& lines, std::string_view text) {
  return Select(lines, [&](const std::string& line) { return !Contains(line, text); });
}

LineNumbers LinesToMark(MarkTool tool, const Lines& lines, std::string_view text) {
  if (IsEmptyText(lines)) return {};
  switch (tool) {
    case MarkTool::Duplicates: return MarkDuplicates(lines);
    case MarkTool::Singles: return MarkSingles(lines);
    case MarkTool::Empty: return MarkEmptyLines(lines);
    case MarkTool::WithText: return MarkLinesWithText(lines, text);
    case MarkTool::WithoutText: break;
  }
  return MarkLinesWithoutText(lines, text);
}

std::string SearchTextFromUtf8(std::string_view utf8) {
  std::size_t unmapped = 0;
  std::string bytes = Utf8ToCp1250(utf8, &unmapped);
  return unmapped == 0 ? bytes : std::string();
}

std::string MarkedLinesMessage(std::size_t count) {
  return "Zaznaczono " + std::to_string(count) + " linii";
}

OccurrenceCount CountOccurrences(const Lines& lines, std::string_view text) {
  OccurrenceCount result;
  if (text.empty()) return result;
  for (const std::string& lineText : lines) {
    std::string_view line = lineText;
    std::size_t pos = line.find(text);
    if (pos == std::string_view::npos) continue;
    ++result.lines;
    while (pos != std::string_view::npos) {
      ++result.occurrences;
      pos = line.find(text, pos + text.size());
    }
  }
  return result;
}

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
