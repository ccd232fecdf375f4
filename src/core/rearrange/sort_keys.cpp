#include "core/rearrange/sort_keys.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "core/text/fields.h"
#include "core/text/numbers.h"

namespace wirko {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int Sign(int c) { return (c > 0) - (c < 0); }

// The end of the run that starts at `from`: digits, or bytes other than digits.
std::size_t RunEnd(std::string_view text, std::size_t from) {
  const bool digits = IsDigit(text[from]);
  std::size_t end = from + 1;
  while (end < text.size() && IsDigit(text[end]) == digits) ++end;
  return end;
}

// Two runs of digits by value, then the one with fewer leading zeros first.
int CompareDigitRuns(std::string_view a, std::string_view b) {
  const std::size_t zerosA = std::min(a.find_first_not_of('0'), a.size());
  const std::size_t zerosB = std::min(b.find_first_not_of('0'), b.size());
  const std::string_view valueA = a.substr(zerosA), valueB = b.substr(zerosB);
  if (valueA.size() != valueB.size()) return valueA.size() < valueB.size() ? -1 : 1;
  if (const int c = valueA.compare(valueB)) return Sign(c);
  return zerosA == zerosB ? 0 : (zerosA < zerosB ? -1 : 1);
}

// The first eight bytes of a text as a big-endian number, short texts padded
// with zero bytes: two such numbers compare as the texts do whenever they
// differ.
std::uint64_t BytePrefix(std::string_view text, std::size_t bytes = 8) {
  std::uint64_t key = 0;
  const std::size_t take = std::min(text.size(), bytes);
  for (std::size_t i = 0; i < bytes; ++i)
    key = (key << 8) | (i < take ? static_cast<unsigned char>(text[i]) : 0u);
  return key;
}

// The value of a run of digits, or `cap` when it reaches it.
std::uint64_t DigitValue(std::string_view digits, std::uint64_t cap) {
  std::uint64_t value = 0;
  for (const char c : digits) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (value > (cap - digit) / 10) return cap;
    value = value * 10 + digit;
  }
  return value;
}

// A number text by ParseNumber's shape, as its significant digits and the
// decimal exponent of the first of them.
struct DecimalValue {
  bool negative = false;
  bool zero = true;
  std::int64_t exponent = 0;  // of the first significant digit
  std::string_view integer, fraction;  // the digits on either side of the separator
  std::size_t first = 0, last = 0;     // significant digits [first, last) of integer + fraction

  char Digit(std::size_t k) const {
    return k < integer.size() ? integer[k] : fraction[k - integer.size()];
  }
};

DecimalValue ReadDecimal(std::string_view text, char separator) {
  DecimalValue v;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) v.negative = text[i++] == '-';
  std::size_t start = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  v.integer = text.substr(start, i - start);
  if (i < text.size() && text[i] == separator) {
    start = ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    v.fraction = text.substr(start, i - start);
  }
  std::int64_t written = 0;  // the exponent as written, held far below overflow
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    for (; i < text.size() && IsDigit(text[i]); ++i)
      written = std::min<std::int64_t>(std::int64_t{1} << 52, written * 10 + (text[i] - '0'));
    if (negativeExponent) written = -written;
  }
  const std::size_t total = v.integer.size() + v.fraction.size();
  while (v.first < total && v.Digit(v.first) == '0') ++v.first;
  if (v.first == total) return v;  // zero, whatever its sign and exponent
  v.zero = false;
  v.last = total;
  while (v.Digit(v.last - 1) == '0') --v.last;
  v.exponent = written + static_cast<std::int64_t>(v.integer.size()) -
               static_cast<std::int64_t>(v.first) - 1;
  return v;
}

// Magnitudes of two non-zero values.
int CompareMagnitudes(const DecimalValue& a, const DecimalValue& b) {
  if (a.exponent != b.exponent) return a.exponent < b.exponent ? -1 : 1;
  std::size_t i = a.first, j = b.first;
  for (; i < a.last && j < b.last; ++i, ++j)
    if (a.Digit(i) != b.Digit(j)) return a.Digit(i) < b.Digit(j) ? -1 : 1;
  return (i < a.last) - (j < b.last);
}

// A double's bits turned into an unsigned number that orders as the values.
std::uint64_t OrderedBits(double value) {
  if (value == 0) value = 0;  // -0 is 0
  const auto bits = std::bit_cast<std::uint64_t>(value);
  return bits >> 63 ? ~bits : bits | (std::uint64_t{1} << 63);
}

// The summary of a point identifier, in the order of CompareIdentifiers.
// Starting with digits: a 0 bit and their value (capped). Starting with other
// bytes: a 1 bit, up to three of them (zero padded), the run's length (4 for
// any longer run) and, after a run of at most three, the value of the digits
// that follow plus one (0 when the identifier ends there, capped). It tells
// identifiers apart exactly when it holds all of them: no leading zero, no
// capped value, nothing after the runs it holds.
KeySummary IdentifierSummary(std::string_view id) {
  constexpr std::uint64_t kFirstCap = (std::uint64_t{1} << 63) - 1;
  constexpr std::uint64_t kNextCap = (std::uint64_t{1} << 36) - 1;
  KeySummary summary;
  summary.present = true;
  const std::size_t end = RunEnd(id, 0);
  if (IsDigit(id[0])) {
    summary.value = DigitValue(id.substr(0, end), kFirstCap);
    summary.exact = end == id.size() && id[0] != '0' && summary.value < kFirstCap;
    return summary;
  }
  const std::uint64_t length = std::min<std::size_t>(end, 4);
  std::uint64_t next = 0;
  bool whole = end <= 3 && end == id.size();
  if (end <= 3 && end < id.size()) {
    const std::size_t digitsEnd = RunEnd(id, end);
    next = DigitValue(id.substr(end, digitsEnd - end), kNextCap - 1) + 1;
    whole = digitsEnd == id.size() && id[end] != '0' && next < kNextCap;
  }
  summary.value = (std::uint64_t{1} << 63) |
                  (BytePrefix(id.substr(0, std::min<std::size_t>(end, 3)), 3) << 39) | (length << 36) |
                  next;
  summary.exact = whole;
  return summary;
}

// Whether distinct numbers of the text's kind always make distinct doubles:
// at most 15 significant digits (a double holds 15 decimal digits and more)
// and a value well inside the double's range.
bool HeldExactlyByDouble(std::string_view text, long double value) {
  const long double magnitude = value < 0 ? -value : value;
  if (magnitude != 0 && !(magnitude > 1e-290L && magnitude < 1e290L)) return false;
  std::size_t first = std::string_view::npos, last = 0, position = 0;
  for (const char c : text) {
    if (c == 'e' || c == 'E') break;
    if (IsDigit(c)) {
      if (c != '0') {
        if (first == std::string_view::npos) first = position;
        last = position;
      }
      ++position;
    }
  }
  return first == std::string_view::npos || last - first < 15;
}

KeySummary SummaryOfField(std::string_view field, const SortKey& key, char separator) {
  KeySummary summary;
  if (field.empty()) return summary;
  switch (key.kind) {
    case KeyKind::Text:
      // Seven bytes and the length (8 for any longer field): exact up to seven.
      summary.value = (BytePrefix(field, 7) << 8) | std::min<std::size_t>(field.size(), 8);
      summary.present = true;
      summary.exact = field.size() <= 7;
      break;
    case KeyKind::Number: {
      const std::optional<long double> value = ParseNumber(field, separator);
      if (!value) return summary;
      summary.value = OrderedBits(static_cast<double>(*value));
      summary.present = true;
      summary.exact = HeldExactlyByDouble(field, *value);
      break;
    }
    case KeyKind::Id: summary = IdentifierSummary(field); break;
  }
  if (key.descending) summary.value = ~summary.value;
  return summary;
}

}  // namespace

int CompareIdentifiers(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const bool digitsA = IsDigit(a[i]), digitsB = IsDigit(b[j]);
    if (digitsA != digitsB) return digitsA ? -1 : 1;
    const std::size_t endA = RunEnd(a, i), endB = RunEnd(b, j);
    const std::string_view runA = a.substr(i, endA - i), runB = b.substr(j, endB - j);
    if (const int c = digitsA ? CompareDigitRuns(runA, runB) : Sign(runA.compare(runB))) return c;
    i = endA;
    j = endB;
  }
  return (i < a.size()) - (j < b.size());
}

int CompareNumberTexts(std::string_view a, std::string_view b, char separator) {
  const DecimalValue x = ReadDecimal(a, separator), y = ReadDecimal(b, separator);
  const int signX = x.zero ? 0 : (x.negative ? -1 : 1);
  const int signY = y.zero ? 0 : (y.negative ? -1 : 1);
  if (signX != signY) return signX < signY ? -1 : 1;
  if (signX == 0) return 0;
  const int magnitude = CompareMagnitudes(x, y);
  return signX > 0 ? magnitude : -magnitude;
}

int CompareByKey(std::string_view lineA, std::string_view lineB, const SortKey& key,
                 char separator) {
  const std::string_view a = ExtractField(lineA, key.column).text;
  const std::string_view b = ExtractField(lineB, key.column).text;
  bool hasA = !a.empty(), hasB = !b.empty();
  if (key.kind == KeyKind::Number) {
    hasA = hasA && ParseNumber(a, separator).has_value();
    hasB = hasB && ParseNumber(b, separator).has_value();
  }
  if (!hasA || !hasB) return hasA == hasB ? 0 : (hasA ? -1 : 1);
  int c = 0;
  switch (key.kind) {
    case KeyKind::Text: c = Sign(a.compare(b)); break;
    case KeyKind::Number: c = CompareNumberTexts(a, b, separator); break;
    case KeyKind::Id: c = CompareIdentifiers(a, b); break;
  }
  return key.descending ? -c : c;
}

KeySummary SummariseKey(std::string_view line, const SortKey& key, char separator) {
  return SummaryOfField(ExtractField(line, key.column).text, key, separator);
}

void SummariseKeys(std::string_view line, std::span<const SortKey> keys, char separator,
                   std::span<KeySummary> summaries) {
  // The fields by the rule of ExtractField: runs of bytes other than space
  // and tab, found once for all the keys.
  constexpr std::size_t kMostKeys = 8;
  std::string_view fields[kMostKeys] = {};
  const std::size_t count = std::min(keys.size(), kMostKeys);
  int last = 0;
  for (std::size_t k = 0; k < count; ++k) last = std::max(last, keys[k].column);
  const char* p = line.data();
  const char* const end = p + line.size();
  for (int number = 1; number <= last; ++number) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    if (p == end) break;
    const char* start = p;
    while (p < end && *p != ' ' && *p != '\t') ++p;
    for (std::size_t k = 0; k < count; ++k)
      if (keys[k].column == number) fields[k] = std::string_view(start, static_cast<std::size_t>(p - start));
  }
  for (std::size_t k = 0; k < keys.size(); ++k)
    summaries[k] = k < count ? SummaryOfField(fields[k], keys[k], separator)
                             : SummariseKey(line, keys[k], separator);
}

}  // namespace wirko
