#include "core/columns/renumber.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/text/cp1250.h"
#include "core/text/fields.h"
#include "core/text/hugepages.h"
#include "core/text/linereader.h"

namespace wirko {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where the digits at the end of `start` begin.
std::size_t TrailingDigitsAt(std::string_view start) {
  std::size_t at = start.size();
  while (at > 0 && IsDigit(start[at - 1])) --at;
  return at;
}

// A point number as a message quotes it: in UTF-8, a long one by its start.
std::string QuotedNumber(std::string_view number) {
  constexpr std::size_t kQuoted = 20;
  std::string quoted = "\"" + Cp1250ToUtf8(number.substr(0, kQuoted));
  if (number.size() > kQuoted) quoted += "…";
  return quoted + "\"";
}

std::size_t FieldCount(std::string_view line) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < line.size();) {
    pos = line.find_first_not_of(kBlanks, pos);
    if (pos == std::string_view::npos) break;
    ++count;
    pos = line.find_first_of(kBlanks, pos);
  }
  return count;
}

RenumberMapError MapLineError(std::size_t line, const std::string& what) {
  return {true, line, "linia " + std::to_string(line) + ": " + what};
}

// A lookup in the table probes at most this many slots: far more than a
// table at most half full needs by chance. (Runs of full slots are longer
// than one might think: in a table of 2^23 slots nearly half full the
// longest is 45 to 80, and it grows with the logarithm of the size, each
// further dozen slots about ten times less likely.)
constexpr std::size_t kMaxProbes = 256;

}  // namespace

std::string StartNumberProblem(std::string_view start) {
  if (start.find_first_of(kBlanks) != std::string_view::npos)
    return "numer początkowy nie może zawierać spacji ani tabulatora";
  if (start.empty() || !IsDigit(start.back()))
    return "numer początkowy musi kończyć się cyframi (np. 1, P001, 12A05)";
  return {};
}

PointNumbering::PointNumbering(const RenumberOptions& options)
    : text_(options.start), prefixLength_(TrailingDigitsAt(options.start)), step_(options.step) {}

void PointNumbering::AdvanceBy(std::uint32_t count) {
  // At most 2^32 × 2^32: the sum of a digit and the carry stays within 64 bits.
  std::uint64_t carry = std::uint64_t{step_} * count;
  for (std::size_t i = text_.size(); carry != 0 && i-- > prefixLength_;) {
    const std::uint64_t sum = static_cast<std::uint64_t>(text_[i] - '0') + carry;
    text_[i] = static_cast<char>('0' + sum % 10);
    carry = sum / 10;
  }
  if (carry != 0) text_.insert(prefixLength_, std::to_string(carry));
}

bool RenumberLineInto(std::string_view line, std::string& out, const RenumberOptions& options,
                      PointNumbering& numbering) {
  const FieldLookup field = ExtractField(line, options.column);
  if (!field.found()) {
    out.assign(line);
    return false;
  }
  LineWithFieldReplaced(line, field, numbering.Current(), out);
  numbering.Advance();
  return true;
}

RenumberMapError RenumberMap::Read(std::string bytes, RenumberMap& map, RenumberMapLookup lookup) {
  RenumberMapError error = map.Build(std::move(bytes), lookup);
  if (error) map = RenumberMap();
  return error;
}

RenumberMapError RenumberMap::Build(std::string bytes, RenumberMapLookup lookup) {
  bytes_ = std::move(bytes);
  char* const begin = bytes_.data();
  const char* const end = begin + bytes_.size();
  bool hashed = lookup == RenumberMapLookup::Hashed;
  if (hashed) {
    // At least two slots a line of the map.
    const std::size_t lines = CountLineBreaks(begin, end) + 1;
    const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(16, lines * 2));
    // Zeros from the system, backed by huge pages as they are first written.
    slots_.reset(static_cast<Entry*>(std::calloc(capacity, sizeof(Entry))));
    if (!slots_) throw std::bad_alloc();
    AdviseHugePages(slots_.get(), capacity * sizeof(Entry));
    slotMask_ = capacity - 1;
    hashKey_ = RandomHashKey();
  }
  // Each line is placed in the table a few lines after it is read, its slot
  // fetched from memory in the meantime.
  constexpr std::size_t kAhead = 8;
  struct Pending {
    Entry entry;
    std::size_t slot;
  } pending[kAhead];
  RenumberMapError repeatError;
  auto place = [&](std::size_t k) {  // false on a repeated old number
    if (!hashed) return true;
    const Pending& next = pending[k % kAhead];
    Entry earlier;
    switch (Insert(next.entry, next.slot, earlier)) {
      case Insertion::Placed:
        return true;
      case Insertion::Repeated:
        repeatError = RepeatedOld(next.entry, earlier);
        return false;
      case Insertion::TooFar:
        break;
    }
    hashed = false;  // the numbers collide far beyond chance: sorted instead
    slots_.reset();
    return true;
  };

  char* write = begin;
  const char* p = begin;
  std::size_t count = 0;
  RenumberMapError fieldsError;
  for (std::size_t number = 1;; ++number) {
    const char* const lineEnd = FindLineBreak(p, end);
    const std::string_view line(p, static_cast<std::size_t>(lineEnd - p));
    if (lineEnd == end && line.empty() && number > 1) break;  // after the final line break
    const FieldLookup old = ExtractField(line, 1), renumbered = ExtractField(line, 2);
    if (!renumbered.found() || ExtractField(line, 3).found()) {
      fieldsError = MapLineError(number, "potrzebne są dwa pola, STARY NOWY, a jest ich " +
                                             std::to_string(FieldCount(line)));
      break;
    }
    const char* const next =
        lineEnd == end ? end
                       : lineEnd + (*lineEnd == '\r' && lineEnd + 1 != end && lineEnd[1] == '\n' ? 2 : 1);
    const std::uint64_t hash = hashed ? HashBytes(old.text, hashKey_) : 0;
    // The line kept as OLD, a space, NEW and a line feed, where the lines
    // before it end: never beyond where this one began, nor, but for its
    // feed, beyond NEW's own place.
    Entry entry{static_cast<std::uint64_t>(write - begin) | (hash >> kOffsetBits << kOffsetBits),
                static_cast<std::uint32_t>(old.text.size()),
                static_cast<std::uint32_t>(renumbered.text.size())};
    std::memmove(write, old.text.data(), old.text.size());
    write += old.text.size();
    *write++ = ' ';
    std::memmove(write, renumbered.text.data(), renumbered.text.size());
    write += renumbered.text.size();
    if (write != end) *write++ = '\n';  // (the last line's break or a blank after NEW)
    // The line kAhead before this one leaves the slot it waited in.
    if (count >= kAhead && !place(count - kAhead)) break;
    if (hashed) {
      const std::size_t slot = hash & slotMask_;
      __builtin_prefetch(&slots_[slot], 1);
      pending[count % kAhead] = {entry, slot};
    }
    ++count;
    if (lineEnd == end) break;
    p = next;
  }
  if (!repeatError) {
    // The lines still waiting; before a line of the wrong fields, a number
    // repeated among them is the first fault of the map.
    for (std::size_t k = count > kAhead ? count - kAhead : 0; k < count; ++k)
      if (!place(k)) break;
  }
  bytes_.resize(static_cast<std::size_t>(write - begin));
  size_ = count;
  if (repeatError) return repeatError;
  if (hashed && !RunsAreShort()) {
    hashed = false;
    slots_.reset();
  }
  if (!hashed) {
    if (RenumberMapError error = BuildSorted()) return error;
  }
  return fieldsError;
}

RenumberMap::Insertion RenumberMap::Insert(const Entry& entry, std::size_t slot, Entry& earlier) {
  const std::uint64_t tag = entry.atAndTag >> kOffsetBits;
  for (std::size_t probes = 1;; slot = (slot + 1) & slotMask_, ++probes) {
    if (probes > kMaxProbes) return Insertion::TooFar;
    Entry& s = slots_[slot];
    if (s.oldSize == 0) {
      s = entry;
      return Insertion::Placed;
    }
    if (s.atAndTag >> kOffsetBits == tag && Old(s) == Old(entry)) {
      earlier = s;
      return Insertion::Repeated;
    }
  }
}

bool RenumberMap::RunsAreShort() const {
  const std::size_t capacity = slotMask_ + 1;
  std::size_t firstEmpty = 0;
  while (slots_[firstEmpty].oldSize != 0) ++firstEmpty;  // at most half the slots are full
  std::size_t run = 0;
  for (std::size_t k = 1; k <= capacity; ++k) {
    run = slots_[(firstEmpty + k) & slotMask_].oldSize == 0 ? 0 : run + 1;
    if (run >= kMaxProbes) return false;
  }
  return true;
}

RenumberMapError RenumberMap::RepeatedOld(const Entry& repeated, const Entry& earlier) const {
  // Every line before an entry is kept, with its line feed.
  auto lineOf = [&](const Entry& e) {
    return static_cast<std::size_t>(
               std::count(bytes_.data(), bytes_.data() + OffsetOf(e), '\n')) +
           1;
  };
  return MapLineError(lineOf(repeated), "numer " + QuotedNumber(Old(repeated)) +
                                            " podany już w linii " +
                                            std::to_string(lineOf(earlier)));
}

RenumberMapError RenumberMap::BuildSorted() {
  sorted_.clear();
  sorted_.reserve(size_);
  const char* const begin = bytes_.data();
  const char* const end = begin + bytes_.size();
  for (const char* p = begin; sorted_.size() < size_;) {
    const char* const space = static_cast<const char*>(std::memchr(p, ' ', static_cast<std::size_t>(end - p)));
    const char* const feed = std::find(space + 1, end, '\n');
    sorted_.push_back({static_cast<std::uint64_t>(p - begin), static_cast<std::uint32_t>(space - p),
                       static_cast<std::uint32_t>(feed - space - 1)});
    p = feed + 1;
  }
  std::stable_sort(sorted_.begin(), sorted_.end(),
                   [&](const Entry& a, const Entry& b) { return Old(a) < Old(b); });
  // Equal numbers keep the map's order: the second of each run repeats the
  // first, and the one earliest in the map is named.
  const Entry* repeated = nullptr;
  const Entry* earlier = nullptr;
  for (std::size_t k = 1; k < sorted_.size(); ++k) {
    if (Old(sorted_[k]) != Old(sorted_[k - 1])) continue;
    if (!repeated || OffsetOf(sorted_[k]) < OffsetOf(*repeated)) {
      repeated = &sorted_[k];
      earlier = &sorted_[k - 1];
    }
  }
  if (repeated) return RepeatedOld(*repeated, *earlier);
  return {};
}

const RenumberMap::Entry* RenumberMap::Probe(std::string_view old, std::uint64_t hash) const {
  const std::uint64_t tag = hash >> kOffsetBits;
  for (std::size_t slot = hash & slotMask_;; slot = (slot + 1) & slotMask_) {
    const Entry& s = slots_[slot];
    if (s.oldSize == 0) return nullptr;
    if (s.atAndTag >> kOffsetBits == tag && s.oldSize == old.size() &&
        std::memcmp(bytes_.data() + OffsetOf(s), old.data(), old.size()) == 0)
      return &s;
  }
}

std::optional<std::string_view> RenumberMap::Find(std::string_view old) const {
  if (!slots_) {
    const auto at = std::lower_bound(
        sorted_.begin(), sorted_.end(), old,
        [&](const Entry& e, std::string_view key) { return Old(e) < key; });
    if (at == sorted_.end() || Old(*at) != old) return std::nullopt;
    return New(*at);
  }
  if (old.empty()) return std::nullopt;  // (no field of a map is empty)
  const Entry* const e = Probe(old, HashBytes(old, hashKey_));
  if (!e) return std::nullopt;
  return New(*e);
}

bool RenumberMap::LookupsPayTogether() const {
  constexpr std::size_t kCoreCacheBytes = std::size_t{1} << 20;
  return slots_ && (slotMask_ + 1) * sizeof(Entry) > kCoreCacheBytes;
}

void RenumberMap::FindEach(std::span<const std::string_view> olds,
                           std::span<std::optional<std::string_view>> found) const {
  if (!slots_) {
    for (std::size_t i = 0; i < olds.size(); ++i) found[i] = Find(olds[i]);
    return;
  }
  // Lookup i's slot is fetched kAhead lookups before it is read, and the
  // text of the entry in it half as many.
  constexpr std::size_t kAhead = 16, kHalf = kAhead / 2;
  std::uint64_t hashes[kAhead];
  const std::size_t n = olds.size();
  // An empty number (a line without the field) is in no map.
  for (std::size_t i = 0; i < n + kAhead; ++i) {
    if (i >= kAhead) {  // first, as lookup i takes its place among the hashes
      const std::size_t j = i - kAhead;
      const Entry* const e = olds[j].empty() ? nullptr : Probe(olds[j], hashes[j % kAhead]);
      found[j] = e ? std::optional<std::string_view>(New(*e)) : std::nullopt;
    }
    if (i >= kHalf && i - kHalf < n && !olds[i - kHalf].empty()) {
      const Entry& s = slots_[hashes[(i - kHalf) % kAhead] & slotMask_];
      if (s.oldSize != 0) __builtin_prefetch(bytes_.data() + OffsetOf(s));
    }
    if (i < n && !olds[i].empty()) {
      const std::uint64_t hash = HashBytes(olds[i], hashKey_);
      hashes[i % kAhead] = hash;
      __builtin_prefetch(&slots_[hash & slotMask_]);
    }
  }
}

bool RenumberLineInto(std::string_view line, std::string& out, int column, const RenumberMap& map) {
  const FieldLookup field = ExtractField(line, column);
  const std::optional<std::string_view> renumbered =
      field.found() ? map.Find(field.text) : std::nullopt;
  if (!renumbered) {
    out.assign(line);
    return false;
  }
  LineWithFieldReplaced(line, field, *renumbered, out);
  return true;
}

void RenumberLinesInto(std::span<const std::string_view> lines, std::vector<std::string>& results,
                       int column, const RenumberMap& map) {
  results.resize(lines.size());
  // A few hundred lines at a time, their fields and lookups on the stack.
  constexpr std::size_t kChunk = 256;
  FieldLookup fields[kChunk];
  std::string_view olds[kChunk];  // empty where a line lacks field N: found in no map
  std::optional<std::string_view> found[kChunk];
  for (std::size_t first = 0; first < lines.size(); first += kChunk) {
    const std::size_t n = std::min(kChunk, lines.size() - first);
    for (std::size_t i = 0; i < n; ++i) {
      fields[i] = ExtractField(lines[first + i], column);
      olds[i] = fields[i].text;
    }
    map.FindEach(std::span(olds, n), std::span(found, n));
    for (std::size_t i = 0; i < n; ++i) {
      if (found[i])
        LineWithFieldReplaced(lines[first + i], fields[i], *found[i], results[first + i]);
      else
        results[first + i].assign(lines[first + i]);
    }
  }
}

}  // namespace wirko
