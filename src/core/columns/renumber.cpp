#include "core/columns/renumber.h"

#include <algorithm>
#include <bit>

#include "core/text/cp1250.h"
#include "core/text/fields.h"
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
// table at most half full needs by chance.
constexpr std::size_t kMaxProbes = 64;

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
  const char* const begin = bytes_.data();
  const char* const end = begin + bytes_.size();
  const char* p = begin;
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
    Entry entry;
    entry.oldAt = static_cast<std::size_t>(old.text.data() - begin);
    entry.oldSize = static_cast<std::uint32_t>(old.text.size());
    entry.newGap = static_cast<std::uint32_t>(renumbered.text.data() - old.text.data());
    entry.newSize = static_cast<std::uint32_t>(renumbered.text.size());
    entries_.push_back(entry);
    if (lineEnd == end) break;
    p = lineEnd + (*lineEnd == '\r' && lineEnd + 1 != end && lineEnd[1] == '\n' ? 2 : 1);
  }
  size_ = entries_.size();
  RenumberMapError error;
  if (lookup == RenumberMapLookup::Sorted || !BuildTable(error))
    error = BuildSorted();
  else
    std::vector<Entry>().swap(entries_);  // the table holds them
  // The lines before one of the wrong fields are read too: an old number
  // repeated among them is the first fault of the map.
  return error ? error : fieldsError;
}

bool RenumberMap::BuildTable(RenumberMapError& error) {
  const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(16, entries_.size() * 2));
  const std::size_t mask = capacity - 1;
  slots_.assign(capacity, Entry());
  hashKey_ = RandomHashKey();
  for (Entry entry : entries_) {
    const std::string_view old = Old(entry);
    const std::uint64_t h = HashBytes(old, hashKey_);
    entry.tag = static_cast<std::uint32_t>(h >> 32);
    for (std::size_t slot = h & mask, probes = 1;; slot = (slot + 1) & mask, ++probes) {
      if (probes > kMaxProbes) return false;
      Entry& s = slots_[slot];
      if (s.oldSize == 0) {
        s = entry;
        break;
      }
      if (s.tag == entry.tag && Old(s) == old) {
        error = RepeatedOld(entry, s);
        return true;
      }
    }
  }
  // A number the map lacks is looked for up to the next empty slot: no run
  // of full slots may be longer than a lookup may probe.
  const std::size_t firstEmpty = static_cast<std::size_t>(
      std::find_if(slots_.begin(), slots_.end(), [](const Entry& e) { return e.oldSize == 0; }) -
      slots_.begin());
  std::size_t run = 0;
  for (std::size_t k = 1; k <= capacity; ++k) {
    run = slots_[(firstEmpty + k) & mask].oldSize == 0 ? 0 : run + 1;
    if (run >= kMaxProbes) return false;
  }
  return true;
}

RenumberMapError RenumberMap::RepeatedOld(const Entry& repeated, const Entry& earlier) const {
  auto lineOf = [&](const Entry& e) {
    return CountLineBreaks(bytes_.data(), bytes_.data() + e.oldAt) + 1;
  };
  return MapLineError(lineOf(repeated), "numer " + QuotedNumber(Old(repeated)) +
                                            " podany już w linii " +
                                            std::to_string(lineOf(earlier)));
}

RenumberMapError RenumberMap::BuildSorted() {
  std::vector<Entry>().swap(slots_);
  std::stable_sort(entries_.begin(), entries_.end(),
                   [&](const Entry& a, const Entry& b) { return Old(a) < Old(b); });
  // Equal numbers keep the map's order: the second of each run repeats the
  // first, and the one earliest in the map is named.
  const Entry* repeated = nullptr;
  const Entry* earlier = nullptr;
  for (std::size_t k = 1; k < entries_.size(); ++k) {
    if (Old(entries_[k]) != Old(entries_[k - 1])) continue;
    if (!repeated || entries_[k].oldAt < repeated->oldAt) {
      repeated = &entries_[k];
      earlier = &entries_[k - 1];
    }
  }
  if (repeated) return RepeatedOld(*repeated, *earlier);
  return {};
}

std::optional<std::string_view> RenumberMap::Find(std::string_view old) const {
  if (slots_.empty()) {
    const auto at = std::lower_bound(
        entries_.begin(), entries_.end(), old,
        [&](const Entry& e, std::string_view key) { return Old(e) < key; });
    if (at == entries_.end() || Old(*at) != old) return std::nullopt;
    return New(*at);
  }
  const std::size_t mask = slots_.size() - 1;
  const std::uint64_t h = HashBytes(old, hashKey_);
  const auto tag = static_cast<std::uint32_t>(h >> 32);
  for (std::size_t slot = h & mask;; slot = (slot + 1) & mask) {
    const Entry& s = slots_[slot];
    if (s.oldSize == 0) return std::nullopt;
    if (s.tag == tag && Old(s) == old) return New(s);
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

}  // namespace wirko
