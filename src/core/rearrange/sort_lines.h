#pragma once
// Sorting the lines of a document and removing neighbouring duplicates.
//
// A text sort compares lines byte by byte as unsigned Windows-1250 codes, a
// line that is a prefix of another coming first (so "A" < "B" < "a" < "ą"); no
// case folding, no locale. A number sort orders lines by the decimal number
// their leading digits form: numbered lines first by increasing number, equal
// numbers by the rest of the line after the digits; then every other line by
// its whole text (so the empty line first among them). The number sort is
// always ascending and always covers the whole document.
//
// A sort by columns orders lines by the first key (SortKey: a field compared
// as a text, a number or a point identifier, sort_keys.h), ties by the next,
// and so on; a line without a key's field comes after every line with it,
// whatever the key's direction. It takes the text sort's range.
//
// Every sort is stable: lines that compare equal keep their order. Removing
// duplicates reduces every run of equal neighbouring lines to its first line,
// over the whole document, after the sort.
//
// The results are those of repeated neighbour-swapping passes; they are
// computed in O(n log n) (duplicates in linear time), on as many threads as
// the options allow, with the same result on any number of them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/rearrange/sort_keys.h"
#include "core/text/document.h"

namespace wirko {

enum class SortKind { Text, Number };
enum class SortOrder { Ascending, Descending };

struct SortOptions {
  SortKind kind = SortKind::Text;
  SortOrder order = SortOrder::Ascending;  // a number sort ignores it
  bool removeDuplicates = false;
  // Lines `first` to `last` (1-based, both included) for a text sort, clamped
  // to the document; none: the whole document. A number sort ignores it.
  std::optional<std::pair<int, int>> range;
  // Given: the sort by columns, with the range above; `kind` and `order`
  // are not used.
  std::vector<SortKey> keys;
  char decimalSeparator = '.';  // of the Number keys
  // At most this many threads (the caller's own among them); 1 or 0: the
  // caller's alone.
  unsigned threads = 1;
};

struct SortError {
  bool failed = false;
  std::string message;  // UTF-8
  explicit operator bool() const { return failed; }
};

// Sorts `lines` in place. Fails, leaving `lines` untouched, when a number sort
// meets a line whose leading digits exceed 2147483647; the message names the
// digits: "'99999999999' nie jest prawidłową wartością całkowitą.", and
// a run of more than 20 by its first 20 and its length.
[[nodiscard]] SortError SortLines(Lines& lines, const SortOptions& options);

// The same for lines viewed in a text, without moving them: `order` gets the
// indices of the lines as SortLines would leave them (the duplicates it
// removes left out).
[[nodiscard]] SortError SortedLineOrder(const LineViews& lines, const SortOptions& options,
                                        std::vector<std::uint32_t>& order);

// Removes every line that equals (byte for byte) the line before it.
void RemoveNeighbouringDuplicates(Lines& lines);

}  // namespace wirko
