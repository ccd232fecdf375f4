/*
 * Checks SortLines, which sorts lines in place, and SortedLineOrder, which gives the same result
 * as indexes of the lines to keep. A table of small cases fixes the rules for text order, leading
 * numbers, ranges and duplicates, and two tests fix what an unusable leading number reports. Slow
 * bubble sorts then act as a second opinion: thousands of random line lists go through them and
 * through both functions, and the results must be equal. A result that converts to true is an
 * error, so success is asserted with ASSERT_FALSE.
 */
#include "core/rearrange/sort_lines.h"

#include <gtest/gtest.h>

#include <random>

namespace wirko {
namespace {

struct SortCase {
  const char* name;
  Lines input;
  SortOptions options;
  Lines expected;
};

SortOptions Sorting(SortKind kind, SortOrder order, bool removeDuplicates,
                    std::optional<std::pair<int, int>> range) {
  SortOptions options;
  options.kind = kind;
  options.order = order;
  options.removeDuplicates = removeDuplicates;
  // The range counts lines from 1 and includes both ends: {3, 5} is the third to the fifth line.
  // With nullopt the whole list is sorted.
  options.range = range;
  return options;
}

class SortLinesCases : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortLinesCases, GivesTheExpectedOrder) {
  Lines lines = GetParam().input;
  ASSERT_FALSE(SortLines(lines, GetParam().options));
  EXPECT_EQ(lines, GetParam().expected);
}

const SortOptions kTextUp = Sorting(SortKind::Text, SortOrder::Ascending, false, std::nullopt);
const SortOptions kTextDown = Sorting(SortKind::Text, SortOrder::Descending, false, std::nullopt);
// A number sort goes by the value of the leading digits, then by the text after them, with lines
// without digits last. So "010 B" counts as 10 and comes before "10 X", because " B" is less than
// " X".
const SortOptions kNumbers = Sorting(SortKind::Number, SortOrder::Ascending, false, std::nullopt);

// The limit is on the value and not on the count of digits: twenty digits with leading zeros are
// just 1 and sort before 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Examples, SortLinesCases,
    ::testing::Values(
        SortCase{"UpperCaseBeforeLowerCase", {"b", "B", "a", "A"}, kTextUp, {"A", "B", "a", "b"}},
        SortCase{"Descending", {"b", "B", "a", "A"}, kTextDown, {"b", "a", "B", "A"}},
        // Bytes compare unsigned: ą (0xB9) after z; a prefix comes first.
        SortCase{"BytesAndPrefixes", {"z", "\xB9", "ab", "a", ""}, kTextUp, {"", "a", "ab", "z", "\xB9"}},
        SortCase{"NumbersThenTheRestByText",
                 {"10 X", "9 Y", "9 A", "P1", "", "010 B"},
                 kNumbers,
                 {"9 A", "9 Y", "010 B", "10 X", "", "P1"}},
        // Signs and blanks before the digits mean no number.
        SortCase{"SignsAndBlanksHaveNoNumber",
                 {"-5", " 3", "7", "+1", "007a", "7"},
                 kNumbers,
                 {"7", "7", "007a", " 3", "+1", "-5"}},
        SortCase{"NumberSortIgnoresOrderAndRange",
                 {"5", "4", "3", "2", "1"},
                 Sorting(SortKind::Number, SortOrder::Descending, false, std::pair{3, 5}),
                 {"1", "2", "3", "4", "5"}},
        SortCase{"TextSortOfLines3To5",
                 {"z", "y", "c", "b", "a", "x"},
                 Sorting(SortKind::Text, SortOrder::Ascending, false, std::pair{3, 5}),
                 {"z", "y", "a", "b", "c", "x"}},
        // The range of lines 4-5 changes nothing; duplicates go everywhere.
        SortCase{"DuplicatesOutsideTheRange",
                 {"a", "a", "b", "a", "a"},
                 Sorting(SortKind::Text, SortOrder::Ascending, true, std::pair{4, 5}),
                 {"a", "b", "a"}},
        SortCase{"NumberSortWithDuplicates",
                 {"2 b", "1", "2 b", "x", "1", "x"},
                 Sorting(SortKind::Number, SortOrder::Ascending, true, std::nullopt),
                 {"1", "2 b", "x"}},
        SortCase{"LargestNumberStillSorts",
                 {"2147483647 a", "00000000000000000001"},
                 kNumbers,
                 {"00000000000000000001", "2147483647 a"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SortLines, TooLargeLeadingNumberStopsTheSortUnchanged) {
  // Two lines have a number above 2147483647, and the message quotes the one that comes first.
  // Neither the order nor the duplicates may change when the sort fails.
  const Lines original = {"3 c", "99999999999 x", "1 a", "2147483648"};
  Lines lines = original;
  SortError error = SortLines(lines, Sorting(SortKind::Number, SortOrder::Ascending, true, std::nullopt));
  ASSERT_TRUE(error);
  EXPECT_EQ(error.message, "'99999999999' nie jest prawidłową wartością całkowitą.");
  EXPECT_EQ(lines, original);
  std::vector<std::uint32_t> order;
  EXPECT_TRUE(SortedLineOrder(LineViews(original.begin(), original.end()),
                              Sorting(SortKind::Number, SortOrder::Ascending, true, std::nullopt), order));
}

// A number of any length makes a message of a few dozen characters.
TEST(SortLines, TooLongLeadingNumberIsQuotedByItsStartAndLength) {
  // 20 and 99980 digits make the 100000 of the message; the " x" is not part of the number.
  const Lines digits = {"1 a", "12345678901234567890" + std::string(99980, '7') + " x"};
  Lines lines = digits;
  SortError error = SortLines(lines, Sorting(SortKind::Number, SortOrder::Ascending, false, std::nullopt));
  ASSERT_TRUE(error);
  EXPECT_EQ(error.message,
            "'12345678901234567890…' (liczba cyfr: 100000) nie jest prawidłową wartością całkowitą.");
  // Twenty digits are still quoted whole, with no ellipsis and no count.
  lines = {std::string(20, '9')};
  EXPECT_EQ(SortLines(lines, Sorting(SortKind::Number, SortOrder::Ascending, false, std::nullopt)).message,
            "'" + std::string(20, '9') + "' nie jest prawidłową wartością całkowitą.");
}

// The sorts as neighbour-swapping passes, exactly as first written.
void BubbleTextSort(Lines& lines, size_t a, size_t b, bool descending) {
  // Both a and b are indexes inside the range, so k stops before b because k + 1 is touched too.
  // Equal lines are never swapped, or the passes would not end.
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (size_t k = a; k < b; ++k) {
      // string_view compares characters as unsigned bytes, so 0xB9 is greater than z even where
      // char is signed.
      const int c = std::string_view(lines[k]).compare(lines[k + 1]);
      if (descending ? c < 0 : c > 0) {
        std::swap(lines[k], lines[k + 1]);
        swapped = true;
      }
    }
  }
}

void BubbleNumberSort(Lines& lines) {
  struct Record {
    std::string line;
    // -1 stands for a line without leading digits. Digits alone never give a negative value, so it
    // cannot clash with a real number.
    long number;
    std::string rest;
  };
  std::vector<Record> records;
  for (const std::string& line : lines) {
    size_t digits = 0;
    while (digits < line.size() && isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
    if (digits == 0) records.push_back({line, -1, line});
    else records.push_back({line, std::stol(line.substr(0, digits)), line.substr(digits)});
  }
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (size_t k = 0; k + 1 < records.size(); ++k) {
      const Record &first = records[k], &second = records[k + 1];
      // Lines such as "010" and "10" have equal numbers and equal rests, so they keep their input
      // order, and the tested sort has to keep it too.
      const bool after = (first.number == -1 && second.number != -1) ||
                         (first.number != -1 && second.number != -1 && first.number > second.number) ||
                         (first.number == second.number && first.rest > second.rest);
      if (after) {
        std::swap(records[k], records[k + 1]);
        swapped = true;
      }
    }
  }
  for (size_t k = 0; k < records.size(); ++k) lines[k] = records[k].line;
}

void BubbleRemoveDuplicates(Lines& lines) {
  // k moves on only when the next line differs, so three equal neighbours shrink to one. Writing k
  // + 1 < size() avoids the wrap that size() - 1 would have on an empty list.
  for (size_t k = 0; k + 1 < lines.size();) {
    if (lines[k + 1] == lines[k]) lines.erase(lines.begin() + static_cast<long>(k) + 1);
    else ++k;
  }
}

TEST(SortLines, AgreesWithNeighbourSwappingPasses) {
  // The fixed seed gives the same rounds on each run, so a round that fails can be repeated.
  std::mt19937 random(11);
  const std::string alphabet = "0019 aAb\xB9\t-";
  for (int round = 0; round < 3000; ++round) {
    Lines lines(random() % 9);
    for (std::string& line : lines) {
      // Five characters and the "10" put before some lines give at most 7 digits, which fit an
      // int, so no round may end in an error.
      line.resize(random() % 6);
      for (char& c : line) c = alphabet[random() % alphabet.size()];
      // Many lines share a start, so prefixes and equal numbers meet often.
      if (random() % 3 == 0) line = "10" + line;
    }
    SortOptions options;
    options.kind = random() % 2 ? SortKind::Number : SortKind::Text;
    options.order = random() % 2 ? SortOrder::Descending : SortOrder::Ascending;
    options.removeDuplicates = random() % 2;
    Lines expected = lines;
    if (options.kind == SortKind::Number) {
      BubbleNumberSort(expected);
    } else if (!lines.empty()) {
      size_t a = 0, b = lines.size() - 1;
      if (random() % 2) {
        a = random() % lines.size();
        // b lies between a and the last line, so the range is never reversed. Indexes 2 and 4
        // become the lines {3, 5}.
        b = a + random() % (lines.size() - a);
        options.range = std::pair{static_cast<int>(a) + 1, static_cast<int>(b) + 1};
      }
      BubbleTextSort(expected, a, b, options.order == SortOrder::Descending);
    }
    if (options.removeDuplicates) BubbleRemoveDuplicates(expected);
    // The same sort as an order of lines viewed in a text.
    const Lines original = lines;
    // The views point into the copy, and the order holds indexes into the views; a removed
    // duplicate simply has no index there.
    const LineViews views(original.begin(), original.end());
    std::vector<std::uint32_t> order;
    ASSERT_FALSE(SortedLineOrder(views, options, order));
    Lines inOrder;
    for (std::uint32_t index : order) inOrder.emplace_back(views[index]);
    ASSERT_EQ(inOrder, expected) << "round " << round;
    ASSERT_FALSE(SortLines(lines, options));
    ASSERT_EQ(lines, expected) << "round " << round;
  }
}

}  // namespace
}  // namespace wirko
