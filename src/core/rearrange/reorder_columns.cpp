/*
 * Turns a typed column list into ranges, then rebuilds lines from the fields those ranges name.
 * ParseColumnList checks the list once and fills the ranges; ReorderColumnsLineInto takes them
 * through its options and works on one line per call, keeping no state between calls. Fields are
 * held as views into the input line, so that line must stay alive and must not share storage with
 * the output string.
 */
#include "core/rearrange/reorder_columns.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace wirko {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The fields of one line, up to those a list needs: the usual few held in
// place, so that a line costs no allocation.
class LineFields {
 public:
  void Add(std::string_view field) {
    if (count_ < kHeld)
      held_[count_] = field;
    else
      more_.push_back(field);
    ++count_;
  }
  std::size_t size() const { return count_; }
  std::string_view operator[](std::size_t i) const {
    return i < kHeld ? held_[i] : more_[i - kHeld];
  }

 private:
  static constexpr std::size_t kHeld = 32;
  std::array<std::string_view, kHeld> held_;
  std::vector<std::string_view> more_;
  std::size_t count_ = 0;
};

std::string Quoted(std::string_view item) { return "\"" + std::string(item) + "\""; }

// A column number of the list: plain digits, from 1 on.
ColumnListError ParseColumnNumber(std::string_view digits, std::string_view item, int& number) {
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // from_chars itself accepts a minus sign, so the first character is checked too: "2--3" is
  // refused here, and "1-2-3" because parsing stops before the end.
  if (digits.empty() || digits.front() < '0' || digits.front() > '9' ||
      end != digits.data() + digits.size())
    return {true, Quoted(item) + " nie jest numerem kolumny ani zakresem (np. 3, 2-4, 5-)"};
  if (ec == std::errc::result_out_of_range)
    return {true, "numer kolumny " + std::string(digits) + " jest za duży"};
  if (number == 0) return {true, Quoted(item) + ": kolumny liczy się od 1"};
  return {};
}

}  // namespace

// On failure, ranges parsed before the refused item remain in columns, so use them only after
// success.
ColumnListError ParseColumnList(std::string_view text, std::vector<ColumnRange>& columns) {
  columns.clear();
  if (text.empty()) return {true, "lista kolumn jest pusta"};
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = std::min(text.find(',', from), text.size());
    const std::string_view item = text.substr(from, comma - from);
    // A trailing comma ends up here too: for "1," the second item starts at text.size() and is
    // empty.
    if (item.empty())
      return {true,
              "pusty element listy kolumn (dwa przecinki obok siebie "
              "lub przecinek na początku albo końcu)"};
    ColumnRange range;
    const std::size_t dash = item.find('-');
    if (ColumnListError error = ParseColumnNumber(item.substr(0, dash), item, range.first))
      return error;
    if (dash == std::string_view::npos) {
      range.last = range.first;
    } else if (dash + 1 == item.size()) {
      range.last = kToLastColumn;
    } else {
      if (ColumnListError error = ParseColumnNumber(item.substr(dash + 1), item, range.last))
        return error;
      if (range.last < range.first)
        return {true, "zakres " + Quoted(item) + " jest odwrotny (początek za końcem)"};
    }
    columns.push_back(range);
    if (comma == text.size()) return {};
    from = comma + 1;
  }
}

void ReorderColumnsLineInto(std::string_view line, std::string& out,
                            const ReorderColumnsOptions& options) {
  // The highest column listed bounds the scan: "3,1" stops after three fields, while an open range
  // reads the whole line. With no ranges it stays 0, and the line is copied unchanged.
  int needed = 0;
  for (const ColumnRange& range : options.columns) needed = std::max(needed, range.last);
  LineFields fields;
  const std::size_t size = line.size();
  for (std::size_t pos = 0; pos < size && fields.size() < static_cast<std::size_t>(needed);) {
    while (pos < size && IsBlank(line[pos])) ++pos;
    if (pos == size) break;
    const std::size_t start = pos;
    while (pos < size && !IsBlank(line[pos])) ++pos;
    fields.Add(line.substr(start, pos - start));
  }
  if (fields.size() == 0) {
    out.assign(line);
    return;
  }
  out.clear();
  bool first = true;
  for (const ColumnRange& range : options.columns) {
    // Clamping ends an open range at the last field: "2-" on three fields gives columns 2 and 3. A
    // range starting past the end adds nothing.
    const std::size_t last = std::min(static_cast<std::size_t>(range.last), fields.size());
    for (std::size_t column = static_cast<std::size_t>(range.first); column <= last; ++column) {
      // Written only before a field that exists, so "1,5,2" on "a b" leaves no doubled separator.
      if (!first) out.push_back(options.separator);
      first = false;
      out.append(fields[column - 1]);
    }
  }
}

}  // namespace wirko
