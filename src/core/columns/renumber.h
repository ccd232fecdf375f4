#pragma once
// Renumbering points: field N of every line that has one gets the next
// number of a sequence (P007, P008 ... P999, P1000), or its new number from a
// map of old numbers to new ones. Only field N changes; the rest of the line
// stays byte for byte, and a line without field N stays as it is.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/keyedhash.h"

namespace wirko {

struct RenumberOptions {
  int column = 1;  // N
  // The first number: a prefix (possibly empty) and digits, whose count is
  // the numbers' least width.
  std::string start = "1";
  std::uint32_t step = 1;  // K, at least 1
};

// Why `start` cannot begin a numbering (UTF-8), or empty when it can: it
// must end in a digit and hold no blank.
std::string StartNumberProblem(std::string_view start);

// The running number of a renumbering, passed from one line to the next.
class PointNumbering {
 public:
  // `options.start` must be one StartNumberProblem accepts.
  explicit PointNumbering(const RenumberOptions& options);

  std::string_view Current() const { return text_; }
  // The next number: `step` more, with a digit more where it needs one.
  void Advance() { AdvanceBy(1); }
  // The number `count` numbers on (count × step more), in one pass over its
  // digits: where a numbering starts in the middle of a list.
  void AdvanceBy(std::uint32_t count);

 private:
  std::string text_;  // the prefix, then at least `width` digits
  std::size_t prefixLength_;
  std::uint32_t step_;
};

// One line: field N replaced by the current number, which then advances.
// Returns whether the line had field N.
bool RenumberLineInto(std::string_view line, std::string& out, const RenumberOptions& options,
                      PointNumbering& numbering);

struct RenumberMapError {
  bool failed = false;
  std::size_t line = 0;  // 1-based, in the map's text
  std::string message;   // UTF-8, naming the line
  explicit operator bool() const { return failed; }
};

// Old point numbers and their new ones, read from a text of lines "OLD NEW"
// (Windows-1250 bytes, the lines split as a document's; the empty line after
// a final line break is no line). Looked up in constant time, or in
// logarithmic time where the numbers collide in the table far beyond chance.
enum class RenumberMapLookup {
  Hashed,  // a hash table, sorted instead where it meets too many collisions
  Sorted,  // what the table falls back to, asked for directly
};

class RenumberMap {
 public:
  // Refuses a line with other than two fields and an OLD given twice, naming
  // the line (the first such line of the text).
  static RenumberMapError Read(std::string bytes, RenumberMap& map,
                               RenumberMapLookup lookup = RenumberMapLookup::Hashed);

  // The new number of `old`, if the map has one.
  std::optional<std::string_view> Find(std::string_view old) const;
  std::size_t size() const { return size_; }

 private:
  // An old number and its new one as offsets into bytes_: the new number
  // follows the old one on its line.
  struct Entry {
    std::size_t oldAt = 0;
    std::uint32_t oldSize = 0;  // 0 only in an empty slot of the table
    std::uint32_t newGap = 0;   // from the old number's start to the new one's
    std::uint32_t newSize = 0;
    std::uint32_t tag = 0;  // in the table: upper hash bits, to skip most comparisons
  };
  std::string_view Old(const Entry& e) const { return {bytes_.data() + e.oldAt, e.oldSize}; }
  std::string_view New(const Entry& e) const {
    return {bytes_.data() + e.oldAt + e.newGap, e.newSize};
  }
  RenumberMapError Build(std::string bytes, RenumberMapLookup lookup);
  // The entries in a hash table, refusing an old number given twice; false
  // when the numbers collide so that some lookup would probe too long.
  bool BuildTable(RenumberMapError& error);
  // The entries sorted by their old numbers, refusing one given twice.
  RenumberMapError BuildSorted();
  RenumberMapError RepeatedOld(const Entry& repeated, const Entry& earlier) const;

  std::string bytes_;
  std::size_t size_ = 0;
  // In the map's order as read; then sorted, or empty once in the table.
  std::vector<Entry> entries_;
  std::vector<Entry> slots_;  // the hash table, or empty
  HashKey hashKey_{};
};

// One line: field N replaced by its new number when the map has one.
// Returns whether it had.
bool RenumberLineInto(std::string_view line, std::string& out, int column, const RenumberMap& map);

}  // namespace wirko
