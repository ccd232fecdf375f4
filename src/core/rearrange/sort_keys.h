#pragma once
// The comparisons of a sort by columns: one field of each line (a column:
// fields are runs of characters other than space and tab) compared as a
// text, a number or a point identifier. Each returns <0, 0 or >0 as the
// first argument comes before, with or after the second.
#include <cstdint>
#include <span>
#include <string_view>

namespace wirko {

enum class KeyKind {
  Text,    // byte by byte, unsigned, a prefix first
  Number,  // by value; a field that is no number counts as missing
  Id,      // natural order of point identifiers (CompareIdentifiers)
};

struct SortKey {
  int column = 1;  // 1-based field number
  KeyKind kind = KeyKind::Text;
  bool descending = false;  // this key only; missing fields stay last
};

// Point identifiers in their natural order: each is cut into runs of digits
// and runs of other bytes, compared run by run; two digit runs by their value
// and, when equal, the one with fewer leading zeros first; two other runs byte
// by byte; a digit run before another run; and an identifier whose runs all
// equal the start of the other's first. So 1 < 2 < 10 < 10a < P2 < P10, and
// 7 < 07 < 007. Only equal bytes compare equal.
int CompareIdentifiers(std::string_view a, std::string_view b);

// Two texts that ParseNumber accepts with `separator`, compared by their
// exact decimal values (0 and -0.0 are equal, so are 1.5 and 1.50E0).
int CompareNumberTexts(std::string_view a, std::string_view b, char separator);

// Field `key.column` of two lines by the key: a line without the field (for
// a Number key, or with a field that is no number) comes after every line
// that has one, in either direction; two such lines are equal.
int CompareByKey(std::string_view lineA, std::string_view lineB, const SortKey& key,
                 char separator);

// A 64-bit summary of a line's key, for deciding most comparisons without
// the field: when two lines both have the field and their summaries differ,
// the lines compare as the summaries do (descending keys included); when
// their summaries are equal and both `exact`, their keys are equal; else
// equal summaries decide nothing.
struct KeySummary {
  std::uint64_t value = 0;
  bool present = false;  // the line has the field (a number, for a Number key)
  bool exact = false;
};
KeySummary SummariseKey(std::string_view line, const SortKey& key, char separator);
// The same for several keys of one line, read in one pass over it.
void SummariseKeys(std::string_view line, std::span<const SortKey> keys, char separator,
                   std::span<KeySummary> summaries);

}  // namespace wirko
