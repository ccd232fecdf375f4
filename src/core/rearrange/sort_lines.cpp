#include "core/rearrange/sort_lines.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wirko {
namespace {

// The first eight bytes of a text as a big-endian number, short texts padded
// with zero bytes: two such numbers compare as the texts do whenever they
// differ, so most comparisons never touch the lines themselves.
std::uint64_t PrefixKey(std::string_view text) {
  std::uint64_t key = 0;
  const size_t take = std::min<size_t>(text.size(), 8);
  for (size_t i = 0; i < 8; ++i)
    key = (key << 8) | (i < take ? static_cast<unsigned char>(text[i]) : 0u);
  return key;
}

// std::string_view compares as unsigned bytes, a prefix first.
int CompareBytes(std::string_view a, std::string_view b) { return a.compare(b); }

// Rebuilds lines [first, first + order.size()) in the given order of indices.
void Permute(Lines& lines, size_t first, const std::vector<std::uint32_t>& order) {
  std::vector<std::string> sorted;
  sorted.reserve(order.size());
  for (std::uint32_t index : order) sorted.push_back(std::move(lines[index]));
  std::move(sorted.begin(), sorted.end(), lines.begin() + static_cast<long>(first));
}

// The indices of lines [first, last) in their sorted order.
template <typename LineList>
std::vector<std::uint32_t> TextSortOrder(const LineList& lines, size_t first, size_t last,
                                         bool descending) {
  struct Entry {
    std::uint64_t prefix;
    std::uint32_t index;
  };
  std::vector<Entry> entries;
  entries.reserve(last - first);
  for (size_t i = first; i < last; ++i)
    entries.push_back({PrefixKey(lines[i]), static_cast<std::uint32_t>(i)});
  // Equal lines keep their order: the index breaks every tie.
  auto before = [&](const Entry& a, const Entry& b) {
    if (a.prefix != b.prefix) return descending ? a.prefix > b.prefix : a.prefix < b.prefix;
    const int c = CompareBytes(lines[a.index], lines[b.index]);
    if (c != 0) return descending ? c > 0 : c < 0;
    return a.index < b.index;
  };
  std::sort(entries.begin(), entries.end(), before);
  std::vector<std::uint32_t> order;
  order.reserve(entries.size());
  for (const Entry& e : entries) order.push_back(e.index);
  return order;
}

constexpr std::int64_t kLargestNumber = 2147483647;

// Names the digits of a leading number that does not fit; a run too long to
// read (a message box, a terminal line) is quoted by its start and length.
std::string TooLargeNumberMessage(std::string_view digits) {
  constexpr std::size_t kQuoted = 20;
  std::string quoted(digits.substr(0, kQuoted));
  if (digits.size() > kQuoted)
    quoted += "…' (liczba cyfr: " + std::to_string(digits.size()) + ")";
  else
    quoted += "'";
  return "'" + quoted + " nie jest prawidłową wartością całkowitą.";
}

// The indices of all lines in their sorted order.
template <typename LineList>
SortError NumberSortOrder(const LineList& lines, std::vector<std::uint32_t>& order) {
  struct Entry {
    std::uint64_t number;  // lines without a number after every number
    std::uint64_t restPrefix;
    std::uint32_t index;
    std::uint32_t restStart;  // where the rest begins in the line
  };
  constexpr std::uint64_t kNoNumber = std::uint64_t{1} << 32;
  std::vector<Entry> entries;
  entries.reserve(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    size_t digits = 0;
    std::int64_t value = 0;
    bool tooLarge = false;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') {
      if (!tooLarge) {
        value = value * 10 + (line[digits] - '0');
        tooLarge = value > kLargestNumber;
      }
      ++digits;
    }
    if (tooLarge) return {true, TooLargeNumberMessage(line.substr(0, digits))};
    const std::string_view rest = line.substr(digits);
    entries.push_back({digits > 0 ? static_cast<std::uint64_t>(value) : kNoNumber, PrefixKey(rest),
                       static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(digits)});
  }
  auto restOf = [&](const Entry& e) { return std::string_view(lines[e.index]).substr(e.restStart); };
  std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
    if (a.number != b.number) return a.number < b.number;
    if (a.restPrefix != b.restPrefix) return a.restPrefix < b.restPrefix;
    const int c = CompareBytes(restOf(a), restOf(b));
    if (c != 0) return c < 0;
    return a.index < b.index;
  });
  order.clear();
  order.reserve(entries.size());
  for (const Entry& e : entries) order.push_back(e.index);
  return {};
}

// Lines [first, last) of a text sort, clamped to the document.
std::pair<size_t, size_t> TextSortRange(size_t count, const SortOptions& options) {
  if (!options.range) return {0, count};
  const long n = static_cast<long>(count);
  return {static_cast<size_t>(std::clamp<long>(options.range->first, 1, n + 1) - 1),
          static_cast<size_t>(std::clamp<long>(options.range->second, 0, n))};
}

}  // namespace

SortError SortLines(Lines& lines, const SortOptions& options) {
  std::vector<std::uint32_t> order;
  if (options.kind == SortKind::Number) {
    if (SortError error = NumberSortOrder(lines, order)) return error;
    Permute(lines, 0, order);
  } else {
    const auto [first, last] = TextSortRange(lines.size(), options);
    if (last > first + 1)
      Permute(lines, first, TextSortOrder(lines, first, last, options.order == SortOrder::Descending));
  }
  if (options.removeDuplicates) RemoveNeighbouringDuplicates(lines);
  return {};
}

SortError SortedLineOrder(const LineViews& lines, const SortOptions& options,
                          std::vector<std::uint32_t>& order) {
  if (options.kind == SortKind::Number) {
    if (SortError error = NumberSortOrder(lines, order)) return error;
  } else {
    const auto [first, last] = TextSortRange(lines.size(), options);
    order.clear();
    order.reserve(lines.size());
    for (std::uint32_t i = 0; i < first; ++i) order.push_back(i);
    if (last > first + 1) {
      const std::vector<std::uint32_t> sorted =
          TextSortOrder(lines, first, last, options.order == SortOrder::Descending);
      order.insert(order.end(), sorted.begin(), sorted.end());
    } else {
      for (std::uint32_t i = first; i < last; ++i) order.push_back(i);
    }
    for (auto i = static_cast<std::uint32_t>(std::max(first, last)); i < lines.size(); ++i)
      order.push_back(i);
  }
  if (options.removeDuplicates) {
    order.erase(std::unique(order.begin(), order.end(),
                            [&](std::uint32_t a, std::uint32_t b) { return lines[a] == lines[b]; }),
                order.end());
  }
  return {};
}

void RemoveNeighbouringDuplicates(Lines& lines) {
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
}

}  // namespace wirko
