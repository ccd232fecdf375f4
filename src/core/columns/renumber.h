#pragma once
// Renumbering points: field N of every line that has one gets the next
// number of a sequence (P007, P008 ... P999, P1000), or its new number from a
// map of old numbers to new ones. Only field N changes; the rest of the line
// stays byte for byte, and a line without field N stays as it is.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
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
  // found[i] = Find(olds[i]) for each (the spans of one length), with the
  // table's slots fetched from memory some lookups ahead, so that a table
  // larger than the processor's caches is waited for once, not once a line.
  void FindEach(std::span<const std::string_view> olds,
                std::span<std::optional<std::string_view>> found) const;
  // Whether FindEach pays for gathering the lookups: its table is larger
  // than a processor core's own cache (a map of more than about 30 000
  // numbers); a smaller one is looked up faster a line at a time.
  bool LookupsPayTogether() const;
  std::size_t size() const { return size_; }

 private:
  // An old number and its new one: once read, each map line is kept in
  // bytes_ as OLD, a space, NEW and a line feed (the last line's feed only
  // where it has room), one after another in the map's order, so that the
  // line feeds before an entry count the lines before it.
  struct Entry {
    std::uint64_t atAndTag;  // the entry's offset (kOffsetBits: a text of up to a terabyte),
                             // then the hash's upper bits
    std::uint32_t oldSize;   // 0 only in an empty slot of the table
    std::uint32_t newSize;
  };
  static constexpr int kOffsetBits = 40;
  static constexpr std::uint64_t kOffsetMask = (std::uint64_t{1} << kOffsetBits) - 1;
  static std::size_t OffsetOf(const Entry& e) { return e.atAndTag & kOffsetMask; }
  std::string_view Old(const Entry& e) const { return {bytes_.data() + OffsetOf(e), e.oldSize}; }
  std::string_view New(const Entry& e) const {
    return {bytes_.data() + OffsetOf(e) + e.oldSize + 1, e.newSize};
  }
  enum class Insertion { Placed, Repeated, TooFar };
  RenumberMapError Build(std::string bytes, RenumberMapLookup lookup);
  // Places `entry` (its tag set) in the table, starting at `slot`; on a
  // repeated old number `earlier` is the entry there.
  Insertion Insert(const Entry& entry, std::size_t slot, Entry& earlier);
  // Whether a number the map lacks is found missing within the probes a
  // lookup may take: no run of full slots is longer.
  bool RunsAreShort() const;
  // The entries sorted by their old numbers, refusing one given twice.
  RenumberMapError BuildSorted();
  RenumberMapError RepeatedOld(const Entry& repeated, const Entry& earlier) const;
  const Entry* Probe(std::string_view old, std::uint64_t hash) const;

  std::string bytes_;
  std::size_t size_ = 0;
  std::vector<Entry> sorted_;  // the sorted lookup's entries, or empty
  // The hash table of the other: a power of two of slots, at most half full.
  struct FreeSlots {
    void operator()(Entry* table) const { std::free(table); }
  };
  std::unique_ptr<Entry[], FreeSlots> slots_;
  std::size_t slotMask_ = 0;
  HashKey hashKey_{};
};

// RenumberLineInto for each line of a block: results[i] is lines[i] with its
// field N renumbered, the lookups made together (RenumberMap::FindEach).
void RenumberLinesInto(std::span<const std::string_view> lines, std::vector<std::string>& results,
                       int column, const RenumberMap& map);

// One line: field N replaced by its new number when the map has one.
// Returns whether it had.
bool RenumberLineInto(std::string_view line, std::string& out, int column, const RenumberMap& map);

}  // namespace wirko
