// Duplicates and singles by one column against every pair of lines compared
// by that field, as the tools are defined.
#include <gtest/gtest.h>

#include "common/surveylines.h"
#include "core/lines/linetools.h"
#include "core/text/fields.h"

namespace wirko {
namespace {

// The first line of a repeated group is in neither list.
struct ColumnMarks {
  LineNumbers duplicates, singles;
};

ColumnMarks PairwiseByColumn(const Lines& lines, int column) {
  auto field = [&](std::size_t i) { return std::string(ExtractField(lines[i], column).text); };
  ColumnMarks marks;
  if (lines.empty() || (lines.size() == 1 && lines[0].empty())) return marks;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A line without the field takes no part, so two such lines are not duplicates of each other.
    if (field(i).empty()) continue;
    bool earlier = false, other = false;
    for (std::size_t j = 0; j < lines.size(); ++j) {
      if (j == i || field(j) != field(i)) continue;
      other = true;
      earlier |= j < i;
    }
    if (earlier) marks.duplicates.push_back(static_cast<int>(i + 1));
    if (!other) marks.singles.push_back(static_cast<int>(i + 1));
  }
  return marks;
}

TEST(MarkByColumn, Examples) {
  struct {
    const char* name;
    Lines lines;
    int column;
    LineNumbers duplicates, singles;
  } cases[] = {
      {"one point number twice", {"5 100.00 200.00", "5 100.00 200.01", "6 1 2"}, 1, {2}, {3}},
      {"a line without the field is neither", {"5 1", "", "  \t", "5", "7 1", "x"}, 2, {5}, {}},
      {"fields compare byte for byte", {"5", "05", "5.0", "P5", "p5", "5"}, 1, {6}, {2, 3, 4, 5}},
      {"three of a kind: no single among them", {"1 a", "2 a", "3 a", "4 b"}, 2, {2, 3}, {4}},
      {"blanks and tabs separate fields", {"\t12\tX", "  12 Y", "12X"}, 1, {2}, {3}},
      {"a document without any character", {""}, 1, {}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MarkDuplicatesByColumn(c.lines, c.column), c.duplicates) << c.name;
    EXPECT_EQ(MarkSinglesByColumn(c.lines, c.column), c.singles) << c.name;
    // The overloads taking views must give the same answer. The views point into the strings of
    // c.lines, which outlive them.
    const LineViews views(c.lines.begin(), c.lines.end());
    EXPECT_EQ(MarkDuplicatesByColumn(views, c.column), c.duplicates) << c.name;
    EXPECT_EQ(MarkSinglesByColumn(views, c.column), c.singles) << c.name;
  }
}

TEST(MarkByColumn, AgreesWithEveryPairOnRandomSurveyFiles) {
  SurveyLines survey(26);
  for (int round = 0; round < 600; ++round) {
    const Lines lines = survey.Document(survey.Pick(40));
    // Columns count from 1. The column is drawn without regard to the lines, so some may be too
    // short to have it.
    const int column = 1 + static_cast<int>(survey.Pick(5));
    const ColumnMarks expected = PairwiseByColumn(lines, column);
    ASSERT_EQ(MarkDuplicatesByColumn(lines, column), expected.duplicates) << "round " << round;
    ASSERT_EQ(MarkSinglesByColumn(lines, column), expected.singles) << "round " << round;
  }
}

}  // namespace
}  // namespace wirko
