// Sorting, any document: a sort is a sorted permutation of the lines it
// covers (stable: equal lines keep their order), the other lines stay where
// they are, removing duplicates leaves no two equal neighbours and drops
// only such lines, the order of lines viewed in a text is the order the
// lines are moved into, and a number sort fails exactly on a leading number
// beyond 32 bits, leaving the lines untouched.
//
// Input: the kind, order and duplicate removal (a byte), the range (two
// bytes, or none), then the document.
#include <algorithm>

#include "core/rearrange/sort_lines.h"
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
  const Lines original = ParseDocument(input.Rest()).lines;

  const std::size_t touched = LinesToolsTouch(original);
  const bool number = options.kind == SortKind::Number;
  // The lines a sort covers: a number sort all, a text sort its range,
  // clamped to the document.
  std::size_t from = 0, to = touched;
  if (!number && options.range) {
    from = static_cast<std::size_t>(std::clamp(first, 1, static_cast<int>(touched) + 1) - 1);
    to = static_cast<std::size_t>(std::clamp(last, 0, static_cast<int>(touched)));
    to = std::max(from, to);
  }
  bool fails = false;
  if (number)
    for (std::size_t i = 0; i < touched; ++i) fails = fails || TooLarge(KeyOf(original[i]));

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
    int c;
    if (number) {
      c = CompareNumberKeys(KeyOf(original[index]), KeyOf(original[next]));
    } else {
      const int bytes = std::string_view(original[index]).compare(original[next]);
      c = (bytes > 0) - (bytes < 0);
      if (options.order == SortOrder::Descending) c = -c;
    }
    FUZZ_CHECK(c < 0 || (c == 0 && index < next));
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
