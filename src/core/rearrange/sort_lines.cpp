#include "core/rearrange/sort_lines.h"

#include <algorithm>
#include <cstdint>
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

void TextSort(Lines& lines, size_t first, size_t last, bool descending) {
  if (last - first < 2) return;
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
  Permute(lines, first, order);
}

constexpr std::int64_t kLargestNumber = 2147483647;

SortError NumberSort(Lines& lines) {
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
    const std::string& line = lines[i];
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
    if (tooLarge)
      return {true, "'" + line.substr(0, digits) + "' nie jest prawidłową wartością całkowitą."};
    const std::string_view rest = std::string_view(line).substr(digits);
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
  std::vector<std::uint32_t> order;
  order.reserve(entries.size());
  for (const Entry& e : entries) order.push_back(e.index);
  Permute(lines, 0, order);
  return {};
}

}  // namespace

SortError SortLines(Lines& lines, const SortOptions& options) {
  if (options.kind == SortKind::Number) {
    if (SortError error = NumberSort(lines)) return error;
  } else {
    size_t first = 0, last = lines.size();
    if (options.range) {
      const long count = static_cast<long>(lines.size());
      first = static_cast<size_t>(std::clamp<long>(options.range->first, 1, count + 1) - 1);
      last = static_cast<size_t>(std::clamp<long>(options.range->second, 0, count));
    }
    if (first < last) TextSort(lines, first, last, options.order == SortOrder::Descending);
  }
  if (options.removeDuplicates) RemoveNeighbouringDuplicates(lines);
  return {};
}

void RemoveNeighbouringDuplicates(Lines& lines) {
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
}

}  // namespace wirko
