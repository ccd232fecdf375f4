// Sorting, any document: a sort is a sorted permutation of the lines it
// covers (stable: equal lines keep their order) by the lines' texts, their
// leading numbers or their columns' keys compared by hand, the other lines
// stay where they are, removing duplicates leaves no two equal neighbours
// and drops only such lines, the order of lines viewed in a text is the
// order the lines are moved into, a number sort fails exactly on a leading
// number beyond 32 bits, leaving the lines untouched, and the sort spread
// over threads gives the order of one.
//
// Input: the kind, order, duplicate removal, range, keys, threads and
// separator (a byte of flags), the range (two bytes), with keys their count
// and a byte each (column, kind, direction), then the document.
#include <algorithm>
#include <span>

#include "core/rearrange/parallel_sort.h"
#include "core/rearrange/sort_lines.h"
#include "core/text/numbers.h"
#include "decimalmodel.h"
#include "fuzz.h"

namespace wirko::fuzz {
namespace {

// The number sort's key by its definition: the value of the leading digits
// (none without them), then the rest of the line.
struct NumberKey {
  bool numbered;
  std::string digits;  // without leading zeros
  std::string_view rest;
};

NumberKey KeyOf(std::string_view line) {
  std::size_t n = 0;
  while (n < line.size() && line[n] >= '0' && line[n] <= '9') ++n;
  std::string digits(line.substr(0, n));
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  return {n > 0, digits, line.substr(n)};
}

bool TooLarge(const NumberKey& key) {
  return key.digits.size() > 10 || (key.digits.size() == 10 && key.digits > "2147483647");
}

// -1, 0, 1 as a comes before, with or after b.
int CompareNumberKeys(const NumberKey& a, const NumberKey& b) {
  if (a.numbered != b.numbered) return a.numbered ? -1 : 1;
  if (a.numbered) {
    if (a.digits.size() != b.digits.size()) return a.digits.size() < b.digits.size() ? -1 : 1;
    if (const int c = a.digits.compare(b.digits)) return c < 0 ? -1 : 1;
    const int c = a.rest.compare(b.rest);
    return (c > 0) - (c < 0);
  }
  const int c = a.rest.compare(b.rest);
  return (c > 0) - (c < 0);
}


// --- A sort by columns, by its definition. ---

// A number's exact value, its digits without leading and trailing zeros:
// ±0.digits × 10^magnitude (zero: no digits). An exponent far beyond any
// value a line may hold is held at a bound.
struct ExactValue {
  bool negative = false;
  std::string digits;
  long long magnitude = 0;
};

ExactValue ValueOf(std::string_view text, char separator) {
  ExactValue v;
  std::size_t i = 0;
  if (text[i] == '+' || text[i] == '-') v.negative = text[i++] == '-';
  long long integerDigits = 0;
  bool fraction = false;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == separator) {
      fraction = true;
      continue;
    }
    v.digits += text[i];
    integerDigits += !fraction;
  }
  long long exponent = 0;
  if (i < text.size()) {
    ++i;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
    for (; i < text.size(); ++i) exponent = std::min(exponent * 10 + (text[i] - '0'), 1LL << 40);
    if (negative) exponent = -exponent;
  }
  const std::size_t lead = std::min(v.digits.find_first_not_of('0'), v.digits.size());
  v.digits.erase(0, lead);
  while (!v.digits.empty() && v.digits.back() == '0') v.digits.pop_back();
  v.magnitude = integerDigits - static_cast<long long>(lead) + exponent;
  return v;
}

int CompareValues(std::string_view a, std::string_view b, char separator) {
  const ExactValue x = ValueOf(a, separator), y = ValueOf(b, separator);
  const int sx = x.digits.empty() ? 0 : x.negative ? -1 : 1;
  const int sy = y.digits.empty() ? 0 : y.negative ? -1 : 1;
  if (sx != sy) return sx < sy ? -1 : 1;
  if (sx == 0) return 0;
  int c = x.magnitude != y.magnitude ? (x.magnitude < y.magnitude ? -1 : 1) : x.digits.compare(y.digits);
  c = (c > 0) - (c < 0);
  return sx * c;
}

// Point identifiers: runs of digits and of other bytes, compared run by run.
std::vector<std::string_view> RunsOf(std::string_view id) {
  std::vector<std::string_view> runs;
  for (std::size_t i = 0; i < id.size();) {
    const bool digit = IsDecimalDigit(id[i]);
    std::size_t j = i;
    while (j < id.size() && IsDecimalDigit(id[j]) == digit) ++j;
    runs.push_back(id.substr(i, j - i));
    i = j;
  }
  return runs;
}

int CompareIds(std::string_view a, std::string_view b) {
  const std::vector<std::string_view> x = RunsOf(a), y = RunsOf(b);
  for (std::size_t k = 0; k < x.size() && k < y.size(); ++k) {
    const bool dx = IsDecimalDigit(x[k][0]), dy = IsDecimalDigit(y[k][0]);
    if (dx != dy) return dx ? -1 : 1;
    if (dx) {
      const std::size_t zx = std::min(x[k].find_first_not_of('0'), x[k].size());
      const std::size_t zy = std::min(y[k].find_first_not_of('0'), y[k].size());
      const std::string_view vx = x[k].substr(zx), vy = y[k].substr(zy);
      if (vx.size() != vy.size()) return vx.size() < vy.size() ? -1 : 1;
      if (const int c = vx.compare(vy)) return c < 0 ? -1 : 1;
      if (zx != zy) return zx < zy ? -1 : 1;
    } else if (const int c = x[k].compare(y[k])) {
      return c < 0 ? -1 : 1;
    }
  }
  return x.size() == y.size() ? 0 : x.size() < y.size() ? -1 : 1;
}

// Two lines by a key: a line without the field (or, for a number key, with
// one that is no number) after every line with it, in either direction.
int CompareLinesByKey(std::string_view lineA, std::string_view lineB, const SortKey& key, char separator) {
  const std::vector<std::string_view> fa = FieldsOf(lineA), fb = FieldsOf(lineB);
  const auto n = static_cast<std::size_t>(key.column);
  auto has = [&](const std::vector<std::string_view>& f) {
    return f.size() >= n && (key.kind != KeyKind::Number || ParseNumber(f[n - 1], separator).has_value());
  };
  const bool ha = has(fa), hb = has(fb);
  if (!ha || !hb) return ha == hb ? 0 : ha ? -1 : 1;
  const std::string_view a = fa[n - 1], b = fb[n - 1];
  int c = key.kind == KeyKind::Number ? CompareValues(a, b, separator)
          : key.kind == KeyKind::Id   ? CompareIds(a, b)
                                      : a.compare(b);
  c = (c > 0) - (c < 0);
  return key.descending ? -c : c;
}

// -1, 0, 1 as line a comes before, with or after line b in a sort of these
// options (its stability aside).
int CompareLines(std::string_view a, std::string_view b, const SortOptions& options) {
  if (!options.keys.empty()) {
    for (const SortKey& key : options.keys)
      if (const int c = CompareLinesByKey(a, b, key, options.decimalSeparator)) return c;
    return 0;
  }
  if (options.kind == SortKind::Number) return CompareNumberKeys(KeyOf(a), KeyOf(b));
  const int c = a.compare(b);
  return options.order == SortOrder::Descending ? (c < 0) - (c > 0) : (c > 0) - (c < 0);
}

}  // namespace
}  // namespace wirko::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wirko;
  using namespace wirko::fuzz;
  Input input(data, size);
  const std::uint8_t flags = input.Byte();
  SortOptions options;
  options.kind = flags & 1 ? SortKind::Number : SortKind::Text;
  options.order = flags & 2 ? SortOrder::Descending : SortOrder::Ascending;
  options.removeDuplicates = flags & 4;
  const int first = input.Int(-2, 40), last = input.Int(-2, 40);
  if (flags & 8) options.range = std::pair{first, last};
  if (flags & 16) {
    for (int k = 1 + input.Byte() % 3; k > 0; --k) {
      const std::uint8_t key = input.Byte();
      options.keys.push_back({1 + key % 6, static_cast<KeyKind>(key / 6 % 3), (key & 0x80) != 0});
    }
  }
  options.threads = flags & 32 ? 4 : 1;
  options.decimalSeparator = flags & 64 ? ',' : '.';
  const Lines original = ToolLinesOf(ParseDocument(input.Rest()).lines);

  const bool keyed = !options.keys.empty();
  const bool number = options.kind == SortKind::Number && !keyed;
  // The lines a sort covers: a number sort all, a text or keyed sort its
  // range, clamped to the document.
  std::size_t from = 0, to = original.size();
  if (!number && options.range) {
    from = static_cast<std::size_t>(std::clamp(first, 1, static_cast<int>(to) + 1) - 1);
    to = static_cast<std::size_t>(std::clamp(last, 0, static_cast<int>(to)));
    to = std::max(from, to);
  }
  bool fails = false;
  if (number)
    for (const std::string& line : original) fails = fails || TooLarge(KeyOf(line));

  Lines lines = original;
  const SortError error = SortLines(lines, options);
  std::vector<std::uint32_t> order;
  const SortError viewsError = SortedLineOrder(ViewsOf(original), options, order);
  FUZZ_CHECK_EQ(error.failed, fails);
  FUZZ_CHECK_EQ(viewsError.failed, fails);
  if (fails) {
    FUZZ_CHECK_EQ(lines, original);
    FUZZ_CHECK_EQ(viewsError.message, error.message);
    FUZZ_CHECK(error.message.size() < 120);
    return 0;
  }
  Lines inOrder;
  for (std::uint32_t index : order) {
    FUZZ_CHECK(index < original.size());
    inOrder.push_back(original[index]);
  }
  FUZZ_CHECK_EQ(inOrder, lines);

  // Sorted again without duplicate removal: a stable sorted permutation of
  // the covered lines, the rest in place.
  SortOptions plain = options;
  plain.removeDuplicates = false;
  Lines sorted = original;
  FUZZ_CHECK(!SortLines(sorted, plain));
  FUZZ_CHECK_EQ(sorted.size(), original.size());
  std::vector<std::uint32_t> plainOrder;
  FUZZ_CHECK(!SortedLineOrder(ViewsOf(original), plain, plainOrder));
  FUZZ_CHECK_EQ(plainOrder.size(), original.size());
  std::vector<bool> seen(original.size(), false);
  for (std::size_t k = 0; k < plainOrder.size(); ++k) {
    const std::uint32_t index = plainOrder[k];
    FUZZ_CHECK(!seen[index]);
    seen[index] = true;
    FUZZ_CHECK_EQ(sorted[k], original[index]);
    if (k < from || k >= to) {
      FUZZ_CHECK_EQ(static_cast<std::size_t>(index), k);
      continue;
    }
    if (k + 1 >= to) continue;
    const std::uint32_t next = plainOrder[k + 1];
    const int c = CompareLines(original[index], original[next], options);
    FUZZ_CHECK_SAYING(c < 0 || (c == 0 && index < next),
                      Escaped(original[index]) + " before " + Escaped(original[next]));
  }

  // The covered lines sorted on two or three threads of a few lines each, by
  // the comparison above with the ties broken by the lines' order: the
  // order of the sort on one (for one input in 16: threads cost far more
  // than most inputs).
  if (to - from >= 2 && options.threads > 1 && size % 8 == 0) {
    std::vector<std::uint32_t> items(to - from);
    for (std::size_t k = from; k < to; ++k) items[k - from] = static_cast<std::uint32_t>(k);
    const auto less = [&](std::uint32_t a, std::uint32_t b) {
      const int c = CompareLines(original[a], original[b], options);
      return c != 0 ? c < 0 : a < b;
    };
    const unsigned threads = 2 + flags / 128;
    ParallelSort(std::span<std::uint32_t>(items), less, threads, 1 + (to - from) / 8);
    FUZZ_CHECK(std::equal(items.begin(), items.end(), plainOrder.begin() + static_cast<std::ptrdiff_t>(from)));
  }

  // Removing duplicates: the sorted lines without those equal to the one
  // before.
  if (options.removeDuplicates) {
    Lines expected;
    for (const std::string& line : sorted)
      if (expected.empty() || expected.back() != line) expected.push_back(line);
    FUZZ_CHECK_EQ(lines, expected);
    Lines again = lines;
    RemoveNeighbouringDuplicates(again);
    FUZZ_CHECK_EQ(again, lines);
  } else {
    FUZZ_CHECK_EQ(lines, sorted);
  }
  return 0;
}
