#include "core/rearrange/sort_lines.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/rearrange/parallel_sort.h"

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

template <typename Entry>
std::vector<std::uint32_t> IndicesOf(std::span<const Entry> entries, unsigned threads) {
  std::vector<std::uint32_t> order(entries.size());
  ForEachPart(entries.size(), threads, [&](std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end; ++k) order[k] = entries[k].index;
  });
  return order;
}

// The indices of lines [first, last) in their sorted order.
template <typename LineList>
std::vector<std::uint32_t> TextSortOrder(const LineList& lines, size_t first, size_t last,
                                         bool descending, unsigned threads) {
  struct Entry {
    std::uint64_t prefix;
    std::uint32_t index;
  };
  const std::unique_ptr<Entry[]> room = UninitialisedItems<Entry>(last - first);
  const std::span<Entry> entries(room.get(), last - first);
  ForEachPart(entries.size(), threads, [&](std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end; ++k)
      entries[k] = {PrefixKey(lines[first + k]), static_cast<std::uint32_t>(first + k)};
  });
  // Equal lines keep their order: the index breaks every tie.
  auto before = [&](const Entry& a, const Entry& b) {
    if (a.prefix != b.prefix) return descending ? a.prefix > b.prefix : a.prefix < b.prefix;
    const int c = CompareBytes(lines[a.index], lines[b.index]);
    if (c != 0) return descending ? c > 0 : c < 0;
    return a.index < b.index;
  };
  ParallelSort(entries, before, threads);
  return IndicesOf<Entry>(entries, threads);
}

// The indices of lines [first, last) ordered by the keys. Each entry holds
// the summaries of the first `Held` keys, which decide most comparisons
// without the lines; the fields are read again only where they do not.
template <std::size_t Held, typename LineList>
std::vector<std::uint32_t> KeyedSortOrder(const LineList& lines, size_t first, size_t last,
                                          const std::vector<SortKey>& keys, char separator,
                                          unsigned threads) {
  struct Entry {
    std::uint64_t summaries[Held];
    std::uint32_t index;
    std::uint32_t flags;  // for key k: kMissing << 2k, kExact << 2k
  };
  constexpr std::uint32_t kMissing = 1, kExact = 2;
  const std::unique_ptr<Entry[]> room = UninitialisedItems<Entry>(last - first);
  const std::span<Entry> entries(room.get(), last - first);
  ForEachPart(entries.size(), threads, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      Entry& entry = entries[i];
      entry.index = static_cast<std::uint32_t>(first + i);
      entry.flags = 0;
      KeySummary held[Held];
      SummariseKeys(lines[first + i], std::span(keys).first(Held), separator, held);
      for (std::size_t k = 0; k < Held; ++k) {
        const KeySummary& summary = held[k];
        entry.summaries[k] = summary.value;
        entry.flags |= ((summary.present ? 0 : kMissing) | (summary.exact ? kExact : 0)) << (2 * k);
      }
    }
  });
  auto before = [&](const Entry& a, const Entry& b) {
    for (std::size_t k = 0; k < Held; ++k) {
      const std::uint32_t flagsA = a.flags >> (2 * k), flagsB = b.flags >> (2 * k);
      const bool missingA = flagsA & kMissing, missingB = flagsB & kMissing;
      if (missingA != missingB) return missingB;  // lines without the field last
      if (missingA) continue;                     // both without it: equal in this key
      if (a.summaries[k] != b.summaries[k]) return a.summaries[k] < b.summaries[k];
      if (flagsA & flagsB & kExact) continue;
      if (const int c = CompareByKey(lines[a.index], lines[b.index], keys[k], separator)) return c < 0;
    }
    for (std::size_t k = Held; k < keys.size(); ++k)
      if (const int c = CompareByKey(lines[a.index], lines[b.index], keys[k], separator)) return c < 0;
    return a.index < b.index;
  };
  ParallelSort(entries, before, threads);
  return IndicesOf<Entry>(entries, threads);
}

template <typename LineList>
std::vector<std::uint32_t> KeyedSortOrder(const LineList& lines, size_t first, size_t last,
                                          const std::vector<SortKey>& keys, char separator,
                                          unsigned threads) {
  switch (keys.size()) {
    case 1: return KeyedSortOrder<1>(lines, first, last, keys, separator, threads);
    case 2: return KeyedSortOrder<2>(lines, first, last, keys, separator, threads);
    default: return KeyedSortOrder<3>(lines, first, last, keys, separator, threads);
  }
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
SortError NumberSortOrder(const LineList& lines, unsigned threads,
                          std::vector<std::uint32_t>& order) {
  struct Entry {
    std::uint64_t number;  // lines without a number after every number
    std::uint64_t restPrefix;
    std::uint32_t index;
    std::uint32_t restStart;  // where the rest begins in the line
  };
  constexpr std::uint64_t kNoNumber = std::uint64_t{1} << 32;
  const std::unique_ptr<Entry[]> room = UninitialisedItems<Entry>(lines.size());
  const std::span<Entry> entries(room.get(), lines.size());
  // The first line whose number does not fit, whichever part finds it.
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::atomic<std::size_t> tooLargeAt{kNone};
  ForEachPart(lines.size(), threads, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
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
      if (tooLarge) {
        std::size_t known = tooLargeAt.load();
        while (i < known && !tooLargeAt.compare_exchange_weak(known, i)) {
        }
        return;
      }
      const std::string_view rest = line.substr(digits);
      entries[i] = {digits > 0 ? static_cast<std::uint64_t>(value) : kNoNumber, PrefixKey(rest),
                    static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(digits)};
    }
  });
  if (const std::size_t at = tooLargeAt.load(); at != kNone) {
    const std::string_view line = lines[at];
    const std::size_t digits = std::min(line.find_first_not_of("0123456789"), line.size());
    return {true, TooLargeNumberMessage(line.substr(0, digits))};
  }
  auto restOf = [&](const Entry& e) { return std::string_view(lines[e.index]).substr(e.restStart); };
  ParallelSort(entries, [&](const Entry& a, const Entry& b) {
    if (a.number != b.number) return a.number < b.number;
    if (a.restPrefix != b.restPrefix) return a.restPrefix < b.restPrefix;
    const int c = CompareBytes(restOf(a), restOf(b));
    if (c != 0) return c < 0;
    return a.index < b.index;
  }, threads);
  order = IndicesOf<Entry>(entries, threads);
  return {};
}

// The order of lines [first, last) by the text sort or the sort by columns.
template <typename LineList>
std::vector<std::uint32_t> RangeSortOrder(const LineList& lines, size_t first, size_t last,
                                          const SortOptions& options) {
  if (!options.keys.empty())
    return KeyedSortOrder(lines, first, last, options.keys, options.decimalSeparator,
                          options.threads);
  return TextSortOrder(lines, first, last, options.order == SortOrder::Descending, options.threads);
}

// Lines [first, last) of a text sort, clamped to the document.
std::pair<size_t, size_t> TextSortRange(size_t count, const SortOptions& options) {
  if (!options.range) return {0, count};
  const long n = static_cast<long>(count);
  return {static_cast<size_t>(std::clamp<long>(options.range->first, 1, n + 1) - 1),
          static_cast<size_t>(std::clamp<long>(options.range->second, 0, n))};
}

// A number sort when no key is given.
bool IsNumberSort(const SortOptions& options) {
  return options.keys.empty() && options.kind == SortKind::Number;
}

}  // namespace

SortError SortLines(Lines& lines, const SortOptions& options) {
  std::vector<std::uint32_t> order;
  if (IsNumberSort(options)) {
    if (SortError error = NumberSortOrder(lines, options.threads, order)) return error;
    Permute(lines, 0, order);
  } else {
    const auto [first, last] = TextSortRange(lines.size(), options);
    if (last > first + 1) Permute(lines, first, RangeSortOrder(lines, first, last, options));
  }
  if (options.removeDuplicates) RemoveNeighbouringDuplicates(lines);
  return {};
}

SortError SortedLineOrder(const LineViews& lines, const SortOptions& options,
                          std::vector<std::uint32_t>& order) {
  if (IsNumberSort(options)) {
    if (SortError error = NumberSortOrder(lines, options.threads, order)) return error;
  } else {
    const auto [first, last] = TextSortRange(lines.size(), options);
    order.clear();
    order.reserve(lines.size());
    for (std::uint32_t i = 0; i < first; ++i) order.push_back(i);
    if (last > first + 1) {
      const std::vector<std::uint32_t> sorted = RangeSortOrder(lines, first, last, options);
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
