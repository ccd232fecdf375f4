/*
 * Checks both ways of renumbering field N of a line: by a running PointNumbering, and by a
 * RenumberMap read from text. Renumbered and Mapped apply RenumberLineInto to a list of lines; the
 * first carries one numbering from line to line, so order matters, while the second only looks
 * numbers up. Fixed cases cover the growth of numbers, the refusal of faulty maps and both
 * lookups. The last test compares random survey lines with a model made of ReplaceField, FieldOf,
 * a 64-bit counter and a std::map.
 */
#include "core/columns/renumber.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <regex>

#include "common/randomsurvey.h"

namespace wirko {
namespace {

std::vector<std::string> Renumbered(const std::vector<std::string>& lines,
                                    const RenumberOptions& options) {
  // One numbering serves the whole list: it must move on only at lines that have the column, or
  // the numbers would show gaps.
  PointNumbering numbering(options);
  std::vector<std::string> out(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i)
    RenumberLineInto(lines[i], out[i], options, numbering);
  return out;
}

// A heading is numbered like any other line with the field: "NR" takes P007, and the two blank
// lines use up no number, so "2" gets P010.
TEST(Renumber, SequenceFromTheTop) {
  const std::vector<std::string> lines = {
      "NR X Y", "7 1.00 2.00", "", "  15a\t3.00   4.00  ", "   ", "2"};
  EXPECT_EQ(Renumbered(lines, {1, "P007", 1}),
            (std::vector<std::string>{"P007 X Y", "P008 1.00 2.00", "", "  P009\t3.00   4.00  ",
                                      "   ", "P010"}));
  // Lines without field N are skipped and not counted; only field N changes.
  EXPECT_EQ(
      Renumbered(lines, {2, "100", 10}),
      (std::vector<std::string>{"NR 100 Y", "7 110 2.00", "", "  15a\t120   4.00  ", "   ", "2"}));
}

// Only the digits at the end count, and earlier ones belong to the prefix: "12A05" with step 3
// goes on to 12A08. The long start of nines does not fit 64 bits and must still carry into a new
// digit.
TEST(Renumber, TheDigitsAreALeastWidth) {
  struct Case {
    const char* start;
    std::uint32_t step;
    std::vector<std::string> numbers;
  };
  const Case cases[] = {
      {"P998", 1, {"P998", "P999", "P1000", "P1001"}},
      {"0", 5, {"0", "5", "10", "15"}},
      {"12A05", 3, {"12A05", "12A08", "12A11", "12A14"}},
      {"99", 4294967295u, {"99", "4294967394", "8589934689", "12884901984"}},
      {"x-0000", 2500, {"x-0000", "x-2500", "x-5000", "x-7500"}},
      {"999999999999999999999999",
       1,
       {"999999999999999999999999", "1000000000000000000000000", "1000000000000000000000001",
        "1000000000000000000000002"}},
  };
  for (const Case& c : cases) {
    PointNumbering numbering({1, c.start, c.step});
    for (std::uint32_t k = 0; k < c.numbers.size(); ++k) {
      EXPECT_EQ(numbering.Current(), c.numbers[k]) << c.start;
      numbering.Advance();
      // A numbering started k numbers on, as a piece of a document's lines is.
      PointNumbering jumped({1, c.start, c.step});
      // The argument counts numbers, not units: from "12A05" with step 3, k = 2 must give 12A11,
      // the same as two calls of Advance.
      jumped.AdvanceBy(k);
      EXPECT_EQ(jumped.Current(), c.numbers[k]) << c.start << " + " << k;
    }
  }
  EXPECT_EQ(StartNumberProblem("P007"), "");
  EXPECT_EQ(StartNumberProblem("7"), "");
  // A start has to end in a digit and hold no blank; "P 7" written into a line would read back as
  // two fields.
  for (const char* bad : {"", "P", "P007a", "P 7", "7\t"})
    EXPECT_NE(StartNumberProblem(bad), "") << bad;
}

std::vector<std::string> Mapped(const std::vector<std::string>& lines, int column,
                                const RenumberMap& map) {
  std::vector<std::string> out(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) RenumberLineInto(lines[i], out[i], column, map);
  return out;
}

TEST(Renumber, ByAMapInBothLookups) {
  for (RenumberMapLookup lookup : {RenumberMapLookup::Hashed, RenumberMapLookup::Sorted}) {
    RenumberMap map;
    // Read returns an error that tests false on success. The text mixes leading, doubled and
    // trailing blanks, and none of them may end up in a number.
    ASSERT_FALSE(RenumberMap::Read("1 101\r\n  P2\t\tP200  \r\n3 1\r\n1a 7\r\n", map, lookup));
    EXPECT_EQ(map.size(), 4u);
    // No chains: 3 becomes 1, and that 1 stays.
    EXPECT_EQ(
        Mapped({"1 5.00 6.00", "P2  5 6", "3 x", "1a", "10 1", "", "4"}, 1, map),
        (std::vector<std::string>{"101 5.00 6.00", "P200  5 6", "1 x", "7", "10 1", "", "4"}));
    EXPECT_EQ(map.Find("P2").value_or("-"), "P200");
    // The whole number has to match; the beginning of "P2" finds nothing.
    EXPECT_FALSE(map.Find("P").has_value());
    EXPECT_FALSE(map.Find("").has_value());
  }
}

TEST(Renumber, AMapIsRefusedNamingItsFirstFaultyLine) {
  struct Case {
    const char* map;
    std::size_t line;
    const char* message;
  };
  // Where a map has several faults, the one on the earliest line is expected, whichever kind it
  // is. The last map's literals are split after \xAF because a hex escape would otherwise take in
  // the digit that follows.
  const Case cases[] = {
      {"1 2\n3\n4 5 6", 2, "linia 2: potrzebne są dwa pola, STARY NOWY, a jest ich 1"},
      {"1 2\n4 5 6\n", 2, "linia 2: potrzebne są dwa pola, STARY NOWY, a jest ich 3"},
      {"1 2\n\n3 4", 2, "linia 2: potrzebne są dwa pola, STARY NOWY, a jest ich 0"},
      {"", 1, "linia 1: potrzebne są dwa pola, STARY NOWY, a jest ich 0"},
      {"5 6\n1 2\n3 4\n1 7\n3 8\n5 9", 4, "linia 4: numer \"1\" podany już w linii 2"},
      // A number repeated before a line of the wrong fields is the first fault.
      {"1 2\n3 4\n1 5\nx\n", 3, "linia 3: numer \"1\" podany już w linii 1"},
      {"\xAF"
       "1 2\n\xAF"
       "1 3",
       2, "linia 2: numer \"Ż1\" podany już w linii 1"},
  };
  for (RenumberMapLookup lookup : {RenumberMapLookup::Hashed, RenumberMapLookup::Sorted}) {
    for (const Case& c : cases) {
      RenumberMap map;
      const RenumberMapError error = RenumberMap::Read(c.map, map, lookup);
      ASSERT_TRUE(error) << c.map;
      EXPECT_EQ(error.line, c.line) << c.map;
      EXPECT_EQ(error.message, c.message) << c.map;
      // A refused map holds nothing, not even the good lines before the fault.
      EXPECT_EQ(map.size(), 0u);
    }
  }
  // The empty line after the final line break is no line of the map.
  RenumberMap map;
  EXPECT_FALSE(RenumberMap::Read("1 2\n", map));
  EXPECT_EQ(map.size(), 1u);
}

// The slow model: fields found by a regular expression, the counter a
// 64-bit integer written with printf, the map a std::map.
std::string ReplaceField(const std::string& line, int column, const std::string& text) {
  static const std::regex field("[^ \t]+");
  int k = 0;
  for (auto it = std::sregex_iterator(line.begin(), line.end(), field);
       it != std::sregex_iterator(); ++it)
    if (++k == column)
      return line.substr(0, static_cast<std::size_t>(it->position())) + text +
             line.substr(static_cast<std::size_t>(it->position() + it->length()));
  return line;
}

// An empty result can only mean that the column is missing, since the pattern needs at least one
// character.
std::string FieldOf(const std::string& line, int column) {
  static const std::regex field("[^ \t]+");
  int k = 0;
  for (auto it = std::sregex_iterator(line.begin(), line.end(), field);
       it != std::sregex_iterator(); ++it)
    if (++k == column) return it->str();
  return "";
}

TEST(Renumber, AsTheSlowModelOverRandomSurveyFiles) {
  RandomSurvey survey(31415);
  for (int round = 0; round < 200; ++round) {
    const std::vector<std::string> lines = survey.Lines(60, '.');
    const int column = 1 + survey.Below(4);
    if (survey.OneIn(2)) {
      // None of these prefixes ends in a digit, so the digits printed after them are the whole
      // part that counts up.
      const std::string prefix = survey.OneIn(2) ? "" : survey.OneIn(2) ? "P" : "1A";
      const int width = 1 + survey.Below(4);
      unsigned long long value = static_cast<unsigned long long>(survey.Below(1200));
      const auto step = static_cast<std::uint32_t>(1 + survey.Below(survey.OneIn(3) ? 1000 : 3));
      char start[64];
      // The width in printf is a minimum too, so the model grows as the numbering should: width 3
      // turns 7 into 007 and leaves 1000 whole.
      std::snprintf(start, sizeof start, "%s%0*llu", prefix.c_str(), width, value);
      const std::vector<std::string> out = Renumbered(lines, {column, start, step});
      for (std::size_t i = 0; i < lines.size(); ++i) {
        // The line must come back unchanged, and the counter is not advanced for it.
        if (FieldOf(lines[i], column).empty()) {
          EXPECT_EQ(out[i], lines[i]);
          continue;
        }
        char number[64];
        std::snprintf(number, sizeof number, "%s%0*llu", prefix.c_str(), width, value);
        ASSERT_EQ(out[i], ReplaceField(lines[i], column, number)) << "start " << start;
        value += step;
      }
    } else {
      // A map of some of the file's own numbers, and of some it lacks.
      std::map<std::string, std::string> model;
      std::string text;
      for (int k = survey.Below(30); k > 0; --k) {
        const std::string old =
            survey.OneIn(2) ? FieldOf(lines[static_cast<std::size_t>(survey.Below(60))], column)
                            : survey.PointNumber();
        // Read would refuse a line with one field or a repeated old number, so neither gets into
        // the text.
        if (old.empty() || model.count(old)) continue;
        model[old] = survey.PointNumber();
        text += survey.Blanks() + old + survey.Blanks() + model[old] +
                (survey.OneIn(2) ? "\r\n" : "\n");
      }
      // An empty text is refused as a map, so such a round has nothing to compare.
      if (model.empty()) continue;
      RenumberMap map;
      ASSERT_FALSE(RenumberMap::Read(text, map));
      const std::vector<std::string> out = Mapped(lines, column, map);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        // A line without the column looks up "", which is never a key of the model, and so is
        // expected unchanged.
        const auto found = model.find(FieldOf(lines[i], column));
        ASSERT_EQ(out[i],
                  found == model.end() ? lines[i] : ReplaceField(lines[i], column, found->second));
      }
    }
  }
}

}  // namespace
}  // namespace wirko
