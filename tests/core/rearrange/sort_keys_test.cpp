// The sort by columns against a slow model written from its definition, the
// key summaries against the full comparisons, and the sorts on several
// threads against the same sorts on one.
#include "core/rearrange/sort_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "common/surveylines.h"
#include "core/rearrange/parallel_sort.h"
#include "core/rearrange/sort_lines.h"
#include "core/text/numbers.h"

namespace wirko {
namespace {

// The lines are taken by value because SortLines sorts in place; the caller's list stays as it was
// for comparison. A SortError that converts to false means success.
Lines SortedBy(Lines lines, SortOptions options) {
  EXPECT_FALSE(SortLines(lines, options));
  return lines;
}

SortOptions Keys(std::vector<SortKey> keys) {
  SortOptions options;
  options.keys = std::move(keys);
  return options;
}

constexpr SortKey Id(int column, bool descending = false) {
  return {column, KeyKind::Id, descending};
}
constexpr SortKey Num(int column, bool descending = false) {
  return {column, KeyKind::Number, descending};
}
constexpr SortKey Txt(int column, bool descending = false) {
  return {column, KeyKind::Text, descending};
}

struct KeyedCase {
  const char* name;
  Lines input;
  SortOptions options;
  Lines expected;
};

TEST(SortByColumns, Examples) {
  SortOptions comma = Keys({Num(2)});
  comma.decimalSeparator = ',';
  // Only neighbours are merged. Sorted by column 1 the input becomes 4 b, 4 b, 5 a, 5 b, 5 b, 5 a,
  // and the last "5 a" survives because "5 b" stands between it and its equal.
  SortOptions firstOfRuns = Keys({Num(1)});
  firstOfRuns.removeDuplicates = true;
  SortOptions lines2To4 = Keys({Id(1)});
  // Both ends count from 1 and are included: P10, P2 and P1 are sorted while P9 and P0 stay put.
  lines2To4.range = std::pair{2, 4};
  const KeyedCase cases[] = {
      {"point numbers in their natural order",
       {"P10 a", "10a b", "2 c", "P2 d", "1 e", "10 f"}, Keys({Id(1)}),
       {"1 e", "2 c", "10 f", "10a b", "P2 d", "P10 a"}},
      {"equal values: fewer leading zeros first, then the next run",
       {"007", "07b", "7", "07", "7a", "0"}, Keys({Id(1)}),
       {"0", "7", "7a", "07", "07b", "007"}},
      {"a digit run before other bytes, shorter run first",
       {"PA", "P1", "P", "_1", "P01A"}, Keys({Id(1)}),
       {"P", "P1", "P01A", "PA", "_1"}},
      {"ids descending, lines without the field still last",
       {"", "2", "x y", "P2", "10"}, Keys({Id(1, true)}),
       {"x y", "P2", "10", "2", ""}},
      {"text byte by byte, unsigned",
       {"1 b", "2 \xB9", "3 B", "4 a", "5"}, Keys({Txt(2)}),
       {"3 B", "4 a", "1 b", "2 \xB9", "5"}},
      {"numbers by value; not a number and missing after, in their own order",
       {"a 3", "b", "c 1e1", "d x", "e -0", "f 10", "g 0", "h +2.5"}, Keys({Num(2)}),
       {"e -0", "g 0", "h +2.5", "a 3", "c 1e1", "f 10", "b", "d x"}},
      {"numbers descending: the same lines last",
       {"a 3", "b", "c 1e1", "d x", "e -0", "f 10", "g 0", "h +2.5"}, Keys({Num(2, true)}),
       {"c 1e1", "f 10", "a 3", "h +2.5", "e -0", "g 0", "b", "d x"}},
      {"the decimal comma; a period is then no number",
       {"a 1,5", "b 1.2", "c -1,25", "d 1,25"}, comma,
       {"c -1,25", "d 1,25", "a 1,5", "b 1.2"}},
      {"exact values beyond a double's digits",
       {"a 5553209.48800000000001", "b 5553209.488", "c 5553209.4880000000000099"}, Keys({Num(2)}),
       {"b 5553209.488", "c 5553209.4880000000000099", "a 5553209.48800000000001"}},
      {"ties by the next key, :desc on that key only",
       {"2 K 1", "1 K 5", "2 L 0", "1 K 7", "2 K 3"}, Keys({Txt(2), Num(3, true)}),
       {"1 K 7", "1 K 5", "2 K 3", "2 K 1", "2 L 0"}},
      {"lines lacking the first key ordered by the next one",
       {"3", "1 x", "2", "0 y"}, Keys({Txt(2), Num(1)}),
       {"1 x", "0 y", "2", "3"}},
      {"stable: equal keys keep their order; blanks and tabs separate fields",
       {"5\tb", "  3 z", "5  a", "\t3\ty"}, Keys({Num(1)}),
       {"  3 z", "\t3\ty", "5\tb", "5  a"}},
      {"duplicates: the first of each run of equal whole lines",
       {"5 a", "4 b", "5 b", "5 b", "4 b", "5 a"}, firstOfRuns,
       {"4 b", "5 a", "5 b", "5 a"}},
      {"only the lines of the range", {"P9", "P10", "P2", "P1", "P0"}, lines2To4,
       {"P9", "P1", "P2", "P10", "P0"}},
  };
  for (const KeyedCase& c : cases) EXPECT_EQ(SortedBy(c.input, c.options), c.expected) << c.name;
}

// --- The model: the definition, step by step, over lists of fields. ---

std::vector<std::string> ModelFields(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  // The added space closes the last field, which would otherwise be lost at the end of the line.
  // Blanks in a row meet an empty field and add nothing.
  for (const char c : line + " ") {
    if (c == ' ' || c == '\t') {
      if (!field.empty()) fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  return fields;
}

// A number's exact value as sign × digits × 10^scale.
struct ModelNumber {
  // Zero keeps sign 0 and no digits, however it is written, so "-0", "0.0" and "-0e5" are equal.
  int sign = 0;
  std::string digits;  // no leading zeros
  long scale = 0;
};

// The text must already have passed ParseNumber, as ModelCompareKey makes sure; nothing is
// validated here. With a decimal comma "-1,25" gives sign -1, digits "125" and scale -2.
ModelNumber ModelValue(const std::string& text, char separator) {
  ModelNumber n;
  std::size_t i = 0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  bool fraction = false;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == separator) {
      fraction = true;
      continue;
    }
    n.digits += text[i];
    // Every digit behind the separator is worth a tenth of the one before, so 5553209.488 ends as
    // 5553209488 with scale -3.
    if (fraction) --n.scale;
  }
  // The exponent may carry its own sign, which stol reads: "1e-400" gives scale -400. The value
  // itself never passes through a double, so it can neither overflow nor round.
  if (i < text.size()) n.scale += std::stol(text.substr(i + 1));
  // If all digits are zeros the search finds nothing, the count is cut to the length and the
  // string ends up empty, which the next line turns into sign 0.
  n.digits.erase(0, std::min(n.digits.find_first_not_of('0'), n.digits.size()));
  n.sign = n.digits.empty() ? 0 : (negative ? -1 : 1);
  return n;
}

int ModelCompareNumbers(const std::string& a, const std::string& b, char separator) {
  ModelNumber x = ModelValue(a, separator), y = ModelValue(b, separator);
  if (x.sign != y.sign) return x.sign < y.sign ? -1 : 1;
  if (x.sign == 0) return 0;
  // Both written with the same, smaller scale: whole numbers of digits.
  const long scale = std::min(x.scale, y.scale);
  // Trailing zeros make up for the larger scale. For 2.5 and 10 the digits become "25" and "100",
  // both at scale -1.
  x.digits += std::string(static_cast<std::size_t>(x.scale - scale), '0');
  y.digits += std::string(static_cast<std::size_t>(y.scale - scale), '0');
  // Without leading zeros the longer string is the larger number, and at equal length byte order
  // is numeric order.
  int c = x.digits.size() != y.digits.size() ? (x.digits.size() < y.digits.size() ? -1 : 1)
                                             : x.digits.compare(y.digits);
  // The string compare may return any positive or negative int. Reducing it to -1, 0 or 1 lets the
  // tests compare results for equality.
  c = (c > 0) - (c < 0);
  // Between two negative numbers the larger magnitude is the smaller value, so the sign flips the
  // result.
  return x.sign * c;
}

bool ModelIsDigit(char c) { return c >= '0' && c <= '9'; }

std::vector<std::string> ModelRuns(const std::string& id) {
  std::vector<std::string> runs;
  for (const char c : id) {
    // A run ends where digits meet other bytes: "P01A" splits into "P", "01" and "A". The check
    // for no runs comes first because back() needs an element.
    if (runs.empty() || ModelIsDigit(runs.back().back()) != ModelIsDigit(c)) runs.emplace_back();
    runs.back() += c;
  }
  return runs;
}

// The first pair of runs that differs decides. Digit runs compare by value and then by leading
// zeros, other runs byte by byte.
int ModelCompareIds(const std::string& a, const std::string& b) {
  const std::vector<std::string> x = ModelRuns(a), y = ModelRuns(b);
  for (std::size_t k = 0; k < x.size() && k < y.size(); ++k) {
    const bool dx = ModelIsDigit(x[k][0]), dy = ModelIsDigit(y[k][0]);
    // Runs alternate in kind, so the kinds can differ only at the first run, as with "10" before
    // "P2".
    if (dx != dy) return dx ? -1 : 1;
    if (dx) {
      // A run of nothing but zeros counts as all leading zeros and leaves an empty value, which is
      // shorter and so smaller than any other.
      const std::size_t zx = x[k].find_first_not_of('0') == std::string::npos ? x[k].size()
                                                                                : x[k].find_first_not_of('0');
      const std::size_t zy = y[k].find_first_not_of('0') == std::string::npos ? y[k].size()
                                                                                : y[k].find_first_not_of('0');
      const std::string vx = x[k].substr(zx), vy = y[k].substr(zy);
      // Comparing lengths and then digits works for runs too long for any integer type.
      if (vx.size() != vy.size()) return vx.size() < vy.size() ? -1 : 1;
      if (vx != vy) return vx < vy ? -1 : 1;
      // Leading zeros decide before the next run is looked at, which is why "7a" comes before
      // "07".
      if (zx != zy) return zx < zy ? -1 : 1;
    } else if (x[k] != y[k]) {
      // std::string orders chars as unsigned bytes, so \xB9 sorts after the ASCII letters.
      return x[k] < y[k] ? -1 : 1;
    }
  }
  // All shared runs are equal here, so the id that ends first comes first: "7" before "7a".
  return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

int ModelCompareKey(const std::string& lineA, const std::string& lineB, const SortKey& key,
                    char separator) {
  const std::vector<std::string> fa = ModelFields(lineA), fb = ModelFields(lineB);
  const auto n = static_cast<std::size_t>(key.column);
  // For a number key, a field that does not parse counts as missing, just like a column the line
  // does not reach.
  auto has = [&](const std::vector<std::string>& f) {
    return f.size() >= n &&
           (key.kind != KeyKind::Number || ParseNumber(f[n - 1], separator).has_value());
  };
  const bool ha = has(fa), hb = has(fb);
  // This returns before the descending flip, so lines without the key stay last in both
  // directions. Two such lines tie and leave the decision to the next key.
  if (!ha || !hb) return ha == hb ? 0 : (ha ? -1 : 1);
  const std::string &a = fa[n - 1], &b = fb[n - 1];
  int c = key.kind == KeyKind::Number ? ModelCompareNumbers(a, b, separator)
          : key.kind == KeyKind::Id   ? ModelCompareIds(a, b)
                                      : (a < b ? -1 : a > b ? 1 : 0);
  return key.descending ? -c : c;
}

// Neighbour-swapping passes over the range, then the whole list's runs of
// equal lines reduced to one.
Lines ModelSort(Lines lines, const SortOptions& options) {
  std::size_t first = 0, last = lines.size();
  if (options.range) {
    // The range counts from 1 with its end included, the loop from 0 with its end excluded: {2, 4}
    // becomes 1 and 4.
    first = static_cast<std::size_t>(options.range->first - 1);
    last = static_cast<std::size_t>(options.range->second);
  }
  // Ties on every key give false, so equal lines are never swapped. That keeps the model stable
  // and lets the passes come to an end.
  auto after = [&](const std::string& a, const std::string& b) {
    for (const SortKey& key : options.keys)
      if (const int c = ModelCompareKey(a, b, key, options.decimalSeparator)) return c > 0;
    return false;
  };
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (std::size_t k = first; k + 1 < last; ++k)
      if (after(lines[k], lines[k + 1])) {
        std::swap(lines[k], lines[k + 1]);
        swapped = true;
      }
  }
  if (options.removeDuplicates) {
    // The index stays put after an erase, so a run of three or more shrinks to its first line.
    // This covers the whole list, also outside a sorted range.
    for (std::size_t k = 0; k + 1 < lines.size();) {
      if (lines[k + 1] == lines[k]) lines.erase(lines.begin() + static_cast<long>(k) + 1);
      else ++k;
    }
  }
  return lines;
}

SortKey RandomKey(SurveyLines& survey) {
  const KeyKind kinds[] = {KeyKind::Text, KeyKind::Number, KeyKind::Id};
  // Elements in braces are evaluated left to right, so the three draws happen in a fixed order
  // whatever the compiler.
  return {1 + static_cast<int>(survey.Pick(5)), kinds[survey.Pick(3)], survey.Pick(2) == 0};
}

TEST(SortByColumns, AgreesWithTheModelOnRandomSurveyFiles) {
  SurveyLines survey(27);
  for (int round = 0; round < 1500; ++round) {
    // Short documents keep the model's quadratic passes cheap over the many rounds.
    const Lines lines = survey.Document(survey.Pick(25));
    SortOptions options;
    for (unsigned k = 1 + survey.Pick(3); k > 0; --k) options.keys.push_back(RandomKey(survey));
    options.decimalSeparator = survey.Pick(2) ? '.' : ',';
    options.removeDuplicates = survey.Pick(3) == 0;
    if (!lines.empty() && survey.Pick(3) == 0) {
      const int a = 1 + static_cast<int>(survey.Pick(lines.size()));
      // The end stays within the list: with 10 lines and a start of 8, Pick(3) adds at most 2.
      options.range = std::pair{a, a + static_cast<int>(survey.Pick(lines.size() - a + 1))};
    }
    const Lines expected = ModelSort(lines, options);
    ASSERT_EQ(SortedBy(lines, options), expected) << "round " << round;
    // The order of lines viewed in a text gives the same.
    const LineViews views(lines.begin(), lines.end());
    std::vector<std::uint32_t> order;
    ASSERT_FALSE(SortedLineOrder(views, options, order));
    Lines inOrder;
    // The order holds indexes into the unsorted lines. With duplicates removed it has to leave out
    // their indexes too, or the lists would differ in length.
    for (std::uint32_t index : order) inOrder.push_back(lines[index]);
    ASSERT_EQ(inOrder, expected) << "round " << round;
  }
}

// The sort decides most comparisons by summaries of the keys; they must
// never contradict the full comparison, also on fields made to meet at the
// summary's limits (zero bytes, runs of three and four bytes, seven and
// eight bytes, long digits, 15 and 16 significant digits).
TEST(SortByColumns, KeySummariesAgreeWithTheComparisons) {
  SurveyLines survey(5);
  // Built by count, since a literal "\0" would be read as an empty string.
  const std::string zero(1, '\0');
  std::vector<std::string> fields = {"P", "P" + zero, "P" + zero + "3", "P5", "PA", "PA5",
                                     "PAB", "PAB1", "PABC", "PABC1", "PABD", "PA" + zero + zero,
                                     "99999999999999999999", "099999999999999999999", "18446744073709551616",
                                     "P68719476735", "P68719476736", "P99999999999", "P099", "1e400",
                                     "-1e400", "1e-400", "-1e-400", "0", "-0", "9223372036854775807a",
                                     "9223372036854775808", "9223372036854775807", "00", "P0", "P00",
                                     "P" + std::string(11, '9'), "P" + std::string(10, '9'),
                                     "ABCDEFG", "ABCDEFGH", "ABCDEFG" + zero, "ABCDEF", "ABCDEFGHI",
                                     "1.00000000000001", "1.000000000000001", "1.0000000000000011",
                                     "1.0000000000000012", "123456789012345", "1234567890123456",
                                     "1234567890123457", "5553209.488", "5553209.4880", "1e290", "1e291",
                                     "0.0", "-0e5", "1e-290", "1.1e-290", "9007199254740992", "9007199254740993"};
  for (int i = 0; i < 300; ++i) fields.push_back(i % 2 ? survey.Identifier() : survey.Number());
  for (const KeyKind kind : {KeyKind::Text, KeyKind::Number, KeyKind::Id}) {
    for (const bool descending : {false, true}) {
      const SortKey key{1, kind, descending};
      // Every ordered pair is tried, each field with itself as well, so swapping the two sides is
      // checked too.
      for (const std::string& a : fields) {
        for (const std::string& b : fields) {
          const KeySummary sa = SummariseKey(a, key, '.'), sb = SummariseKey(b, key, '.');
          const int c = CompareByKey(a, b, key, '.');
          ASSERT_EQ(c, ModelCompareKey(a, b, key, '.')) << a << " / " << b;
          ASSERT_EQ(sa.present, !ModelFields(a).empty() && (kind != KeyKind::Number ||
                                                            ParseNumber(a, '.').has_value()));
          if (!sa.present || !sb.present) continue;
          // Differing values must settle the order alone, with the descending direction already in
          // them. Equal values prove a tie only if both are exact; otherwise they say nothing, and
          // the full comparison has to decide.
          if (sa.value != sb.value) {
            ASSERT_EQ(c, sa.value < sb.value ? -1 : 1) << a << " / " << b;
          } else if (sa.exact && sb.exact) {
            ASSERT_EQ(c, 0) << a << " / " << b;
          }
        }
      }
    }
  }
}

TEST(SortByColumns, KeysOfALineSummarisedInOnePassAsOneByOne) {
  SurveyLines survey(12);
  for (int round = 0; round < 2000; ++round) {
    const std::string line = survey.Line();
    std::vector<SortKey> keys;
    // The random keys may name the same column twice or go backwards through the line, and each
    // must still fill the slot at its own position.
    for (unsigned k = 1 + survey.Pick(4); k > 0; --k) keys.push_back(RandomKey(survey));
    std::vector<KeySummary> together(keys.size());
    SummariseKeys(line, keys, ',', together);
    for (std::size_t k = 0; k < keys.size(); ++k) {
      const KeySummary alone = SummariseKey(line, keys[k], ',');
      ASSERT_EQ(together[k].value, alone.value) << line;
      ASSERT_EQ(together[k].present, alone.present) << line;
      ASSERT_EQ(together[k].exact, alone.exact) << line;
    }
  }
}

TEST(ParallelSort, GivesTheOneThreadOrder) {
  std::mt19937 random(3);
  struct Item {
    unsigned key, index;
  };
  // The index breaks ties among the many equal keys, so only one sorted order exists. That makes
  // the unstable std::sort a valid reference.
  auto less = [](const Item& a, const Item& b) {
    return a.key != b.key ? a.key < b.key : a.index < b.index;
  };
  // The sizes include empty input and fewer items than threads; 4099 leaves a remainder for each
  // thread count above 1.
  for (const std::size_t size : {0u, 1u, 2u, 7u, 100u, 1000u, 4099u}) {
    std::vector<Item> items;
    for (unsigned i = 0; i < size; ++i) items.push_back({static_cast<unsigned>(random() % 50), i});
    std::vector<Item> expected = items;
    std::sort(expected.begin(), expected.end(), less);
    for (const unsigned threads : {1u, 2u, 3u, 5u, 8u, 13u}) {
      for (const std::size_t minPerThread : {1u, 3u, 64u}) {
        std::vector<Item> sorted = items;
        ParallelSort(std::span<Item>(sorted), less, threads, minPerThread);
        // An index identifies its item, so comparing indexes alone is enough.
        ASSERT_TRUE(std::equal(sorted.begin(), sorted.end(), expected.begin(), expected.end(),
                               [](const Item& a, const Item& b) { return a.index == b.index; }))
            << size << " items, " << threads << " threads, " << minPerThread << " at least";
      }
    }
  }
}

// Every kind of sort, on enough lines to take several threads.
TEST(ParallelSort, LineSortsGiveTheOneThreadOrder) {
  SurveyLines survey(9);
  const Lines lines = survey.Document(3 * kMinItemsPerThread + 123);
  const LineViews views(lines.begin(), lines.end());
  SortOptions textDown;
  textDown.order = SortOrder::Descending;
  // The first 4 and the last 5 lines lie outside the range and must keep their places.
  textDown.range = std::pair{5, static_cast<int>(lines.size()) - 5};
  SortOptions numbers;
  numbers.kind = SortKind::Number;
  numbers.removeDuplicates = true;
  SortOptions keyed = Keys({Id(1), Num(2, true), Txt(5)});
  keyed.decimalSeparator = ',';
  for (SortOptions options : {SortOptions{}, textDown, numbers, keyed, Keys({Num(3)})}) {
    std::vector<std::uint32_t> alone, together;
    // The reference is taken before a thread count is set. The loop variable is a copy, so setting
    // it does not touch the list of options.
    ASSERT_FALSE(SortedLineOrder(views, options, alone));
    for (const unsigned threads : {3u, 16u}) {
      options.threads = threads;
      ASSERT_FALSE(SortedLineOrder(views, options, together));
      ASSERT_EQ(together, alone) << threads << " threads";
    }
  }
}

TEST(ParallelSort, TooLargeNumberIsTheFirstOneOnAnyNumberOfThreads) {
  Lines lines(3 * kMinItemsPerThread, "12 a");
  // The number nearer the end is too large as well, but the error has to name the earlier one,
  // even if another thread meets the later one first.
  lines[lines.size() - 2] = "99999999999 x";
  lines[lines.size() / 3] = "2147483648";
  SortOptions numbers;
  numbers.kind = SortKind::Number;
  numbers.threads = 8;
  // Kept to check that a refused sort leaves the lines as they were.
  const Lines original = lines;
  const SortError error = SortLines(lines, numbers);
  ASSERT_TRUE(error);
  EXPECT_EQ(error.message, "'2147483648' nie jest prawidłową wartością całkowitą.");
  EXPECT_EQ(lines, original);
}

}  // namespace
}  // namespace wirko
