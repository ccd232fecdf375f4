// Rounding and angle notation with their results in place of the source
// columns: the Part's inserted results, moved into the sources' place.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/randomsurvey.h"
#include "common/rewrittenlines.h"
#include "core/columns/angle_notation.h"
#include "core/columns/rounding.h"

namespace wirko {
namespace {

// The fields of a line as (start, length), 0-based: the obvious way.
std::vector<std::pair<std::size_t, std::size_t>> FieldsOf(const std::string& line) {
  std::vector<std::pair<std::size_t, std::size_t>> fields;
  // Only blanks and tabs separate fields, so a decimal comma stays inside its field, and a line of
  // blanks alone gives an empty list.
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    fields.emplace_back(i, end - i);
    i = end;
  }
  return fields;
}

// The words of an inserted text (results separated by blanks).
std::vector<std::string> Words(const std::string& text) {
  // Extraction with >> skips runs of whitespace, so uneven gaps between results, as in "###  ###
  // ### ", do not matter.
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Fields first..last (1-based) of the line, with the blanks between them,
// replaced by `text`.
std::string Replaced(const std::string& line, std::size_t first, std::size_t last, const std::string& text) {
  // The line must have at least `last` fields, since the indexing is unchecked; the callers
  // compare the field count first. For field 2 of "P1\t123.4567  7" the pair is (3, 8), so from =
  // 3 and to = 11, and the tab before it and the two blanks after it survive.
  const auto fields = FieldsOf(line);
  const std::size_t from = fields[first - 1].first;
  const std::size_t to = fields[last - 1].first + fields[last - 1].second;
  return line.substr(0, from) + text + line.substr(to);
}

// As a result column this lies past the last field, so results are appended and the source line
// stays intact as a prefix. Both random tests cut the results out by line.size() and depend on
// that.
constexpr int kBeyondEveryColumn = 100;

TEST(ResultsInPlace, RoundingAsTheInsertedResultMoved) {
  RandomSurvey survey(1965);
  for (int round = 0; round < 200; ++round) {
    const char separator = survey.OneIn(3) ? ',' : '.';
    RoundOptions inserted{1 + survey.Below(5), kBeyondEveryColumn, survey.Below(6), separator};
    RoundOptions inPlace = inserted;
    inPlace.replaceSource = true;
    for (const std::string& line : survey.Lines(30, separator)) {
      const std::string appended = RewrittenLine(RoundLineInto, line, inserted);
      // The appended form is the line, a blank, the result and a blank. For "A 1.5" rounded to one
      // decimal it is "A 1.5 1.5 ", 10 characters against 5, so the result is the 10 - 5 - 2 = 3
      // characters from index 6.
      const std::string result = appended.substr(line.size() + 1, appended.size() - line.size() - 2);
      std::string expected;
      if (FieldsOf(line).size() >= static_cast<std::size_t>(inserted.sourceColumn)) {
        expected = Replaced(line, inserted.sourceColumn, inserted.sourceColumn, result);
      } else {
        // With no source field there is nothing to replace, so the in-place form must equal a
        // plain insertion at the source column: the marker is added and no field is lost.
        RoundOptions atSource = inserted;
        atSource.resultColumn = inserted.sourceColumn;
        expected = RewrittenLine(RoundLineInto, line, atSource);
      }
      ASSERT_EQ(RewrittenLine(RoundLineInto, line, inPlace), expected)
          << "line \"" << line << "\", column " << inserted.sourceColumn << ", " << inserted.decimals;
    }
  }
}

TEST(ResultsInPlace, AngleNotationAsTheInsertedResultsMoved) {
  RandomSurvey survey(1942);
  for (int round = 0; round < 200; ++round) {
    const char separator = survey.OneIn(3) ? ',' : '.';
    const int column = 1 + survey.Below(5);
    AngleNotationOptions toDms;
    toDms.decimalColumn = column;
    toDms.degreesColumn = kBeyondEveryColumn;
    toDms.decimalSeparator = separator;
    // The direction decides which column is read, the decimal one or the degrees one; the other
    // says where results go. Turning the conversion round therefore swaps the two column values.
    AngleNotationOptions toDecimal = toDms;
    toDecimal.direction = AngleConversion::DmsToDecimal;
    toDecimal.decimalColumn = kBeyondEveryColumn;
    toDecimal.degreesColumn = column;
    for (std::string line : survey.Lines(30, separator)) {
      // Whole degrees and minutes now and then, for the other direction.
      if (survey.OneIn(3)) line = std::to_string(survey.Below(400)) + ' ' + std::to_string(survey.Below(60)) + "  " + line;
      const std::size_t fields = FieldsOf(line).size();

      std::string appended = RewrittenLine(ConvertAngleLineInto, line, toDms);
      std::vector<std::string> results = Words(appended.substr(line.size()));
      // Unreadable input still gives one marker per result, so three words are due for any line,
      // and the indexing below relies on that.
      ASSERT_EQ(results.size(), 3u) << appended;
      std::string expected;
      if (fields >= static_cast<std::size_t>(column)) {
        expected = Replaced(line, column, column, results[0] + ' ' + results[1] + ' ' + results[2]);
      } else {
        AngleNotationOptions atSource = toDms;
        atSource.degreesColumn = column;
        expected = RewrittenLine(ConvertAngleLineInto, line, atSource);
      }
      AngleNotationOptions inPlace = toDms;
      inPlace.replaceSource = true;
      ASSERT_EQ(RewrittenLine(ConvertAngleLineInto, line, inPlace), expected)
          << "to SSMMSS: line \"" << line << "\", column " << column;

      appended = RewrittenLine(ConvertAngleLineInto, line, toDecimal);
      results = Words(appended.substr(line.size()));
      ASSERT_EQ(results.size(), 1u) << appended;
      // Degrees, minutes and seconds take three adjacent fields, the last at column + 2. With
      // column 2 the line "K1 123 30" has 3 fields where 4 are needed, so it gets the insertion.
      if (fields >= static_cast<std::size_t>(column) + 2) {
        expected = Replaced(line, column, column + 2, results[0]);
      } else {
        AngleNotationOptions atSource = toDecimal;
        atSource.decimalColumn = column;
        expected = RewrittenLine(ConvertAngleLineInto, line, atSource);
      }
      inPlace = toDecimal;
      inPlace.replaceSource = true;
      ASSERT_EQ(RewrittenLine(ConvertAngleLineInto, line, inPlace), expected)
          << "to decimal: line \"" << line << "\", column " << column;
    }
  }
}

TEST(ResultsInPlace, Cases) {
  struct Case {
    const char* line;
    AngleConversion direction;  // (the rounding has none)
    int column;
    const char* expected;
  };
  const Case rounding[] = {
      {"P1\t123.4567  7", {}, 2, "P1\t123.46  7"},
      {"P1 X Y", {}, 2, "P1 ### Y"},
      // No column to take the place of: appended, as the insertion writes it.
      {"P1", {}, 2, "P1 ### "},
      {"", {}, 1, " ### "},
  };
  for (const Case& c : rounding) {
    RoundOptions options{c.column, 7, 2};
    options.replaceSource = true;
    EXPECT_EQ(RewrittenLine(RoundLineInto, c.line, options), c.expected) << '"' << c.line << '"';
  }
  // 123.5 is 123 degrees and 0.5 * 60 = 30 minutes; for -10.5 the minutes carry the sign too.
  // Degrees written with a fraction, as 123.0, are not accepted and leave one marker in place of
  // the three fields.
  const Case angles[] = {
      {"K1 123.5 x", AngleConversion::DecimalToDms, 2, "K1 123 30 0.00000000 x"},
      {"K1 -10.5", AngleConversion::DecimalToDms, 2, "K1 -10 -30 0.00000000"},
      {"K1 abc x", AngleConversion::DecimalToDms, 2, "K1 ### ### ### x"},
      {"K1", AngleConversion::DecimalToDms, 2, "K1 ###  ###  ### "},
      // Degrees, minutes and seconds with the blanks between them go.
      {"K1 123  30\t0 x", AngleConversion::DmsToDecimal, 2, "K1 123.50000000 x"},
      {"K1 123.0 30 0", AngleConversion::DmsToDecimal, 2, "K1 ###"},
      // A line without the seconds loses nothing: the marker goes before them.
      {"K1 123 30", AngleConversion::DmsToDecimal, 2, "K1  ### 123 30"},
      {"", AngleConversion::DmsToDecimal, 1, " ### "},
  };
  for (const Case& c : angles) {
    AngleNotationOptions options;
    options.direction = c.direction;
    // One number serves as the source column in both directions, since the results go to the
    // source's place and not to the other column.
    options.decimalColumn = options.degreesColumn = c.column;
    options.replaceSource = true;
    EXPECT_EQ(RewrittenLine(ConvertAngleLineInto, c.line, options), c.expected) << '"' << c.line << '"';
  }
}

}  // namespace
}  // namespace wirko
