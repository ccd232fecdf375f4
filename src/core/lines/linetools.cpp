#include "core/lines/linetools.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "core/text/cp1250.h"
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

}  // namespace

bool IsEmptyText(const Lines& lines) {
  return lines.empty() || (lines.size() == 1 && lines.front().empty());
}

LineNumbers MarkDuplicates(const Lines& lines) {
  std::unordered_set<std::string_view> seen;
  seen.reserve(lines.size());
  return Select(lines, [&](const std::string& line) { return !seen.insert(line).second; });
}

LineNumbers MarkSingles(const Lines& lines) {
  // Occurrences of each distinct line, capped at 2: only "more than one" matters.
  std::unordered_map<std::string_view, unsigned char> count;
  count.reserve(lines.size());
  for (const std::string& line : lines) {
    unsigned char& c = count[line];
    if (c < 2) ++c;
  }
  return Select(lines, [&](const std::string& line) { return count.find(line)->second == 1; });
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
  static const std::string head = Utf8ToCp1250("Tekst wystąpił ");
  return head + std::to_string(count.occurrences) + " razy w " + std::to_string(count.lines) +
         " liniach.";
}

GoToLineResult ParseGoToLine(std::string_view typed, int lineCount) {
  GoToLineResult result;
  std::string_view digits = typed;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  std::int32_t value = 0;
  bool converted = false;
  if (!digits.empty() && digits.front() != '+') {
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    converted = ec == std::errc() && end == digits.data() + digits.size();
    // from_chars takes a minus sign itself; a "+-5" must still fail.
    if (converted && digits.size() != typed.size() && digits.front() == '-') converted = false;
  }
  if (!converted) {
    result.status = GoToLineResult::Status::NotANumber;
    result.message = std::string(typed) + " nie jest numerem wiersza.";
  } else if (value < 1 || value > lineCount) {
    result.status = GoToLineResult::Status::OutOfRange;
    result.message = std::string(typed) + " jest poza zakresem.";
  } else {
    result.status = GoToLineResult::Status::Ok;
    result.line = value;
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
