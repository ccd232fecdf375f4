/*
 * A list such as "1,3,2,4-" is parsed into column ranges, which then rewrite a line by picking,
 * repeating or dropping its fields. Fixed examples cover the rewriting and the refused lists with
 * their messages. After them, random lists and survey lines go both through the real rewriter and
 * through a slow model built on string streams, and the two must give the same text.
 */
#include "core/rearrange/reorder_columns.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/randomsurvey.h"

namespace wirko {
namespace {

// The output starts as "leftover", so a rewriter that appended to it instead of replacing it would
// fail every case. A parse error converts to true, hence EXPECT_FALSE for success.
std::string Reordered(std::string_view line, const char* list, char separator = ' ') {
  ReorderColumnsOptions options;
  options.separator = separator;
  EXPECT_FALSE(ParseColumnList(list, options.columns)) << list;
  std::string out = "leftover";
  ReorderColumnsLineInto(line, out, options);
  return out;
}

TEST(ReorderColumns, Lines) {
  struct Case {
    const char* line;
    const char* list;
    char separator;
    const char* expected;
  };
  const Case cases[] = {
      // Swapping X and Y, deleting KOD, copying NR to the end.
      {"1 5553209.488 7401234.56 101.25 SL", "1,3,2,4-", ' ', "1 7401234.56 5553209.488 101.25 SL"},
      {"1 5553209.488 7401234.56 101.25 SL", "1-4,6-", ' ', "1 5553209.488 7401234.56 101.25"},
      {"1 5553209.488 7401234.56 101.25 SL", "2-3,1,1", ' ', "5553209.488 7401234.56 1 1"},
      // Any blanks in, one separator out.
      {"  P7\t\t5.00   6.00  ", "3,2,1", ' ', "6.00 5.00 P7"},
      {"P7 5.00 6.00", "1-", '\t', "P7\t5.00\t6.00"},
      {"P7 5.00 6.00", "2,1", ';', "5.00;P7"},
      // A field the line lacks is left out; a line of no fields stays.
      {"P7 5.00", "1,3,2,9-", ' ', "P7 5.00"},
      {"P7 5.00", "3-", ' ', ""},
      {"", "1,2", ';', ""},
      {" \t ", "2,1", ';', " \t "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Reordered(c.line, c.list, c.separator), c.expected) << c.line << " / " << c.list;
  // More fields than a line usually holds.
  std::string wide, reversed;
  // Each number is put in front of the earlier ones, so the list runs "100,99,...,1" while the
  // line runs from 1 to 100.
  for (int i = 1; i <= 100; ++i) {
    wide += std::to_string(i) + " ";
    reversed = std::to_string(i) + (i > 1 ? "," : "") + reversed;
  }
  EXPECT_EQ(Reordered(wide, "100,50,1,99-"), "100 50 1 99 100");
  EXPECT_EQ(Reordered(wide, reversed.c_str()).substr(0, 10), "100 99 98 ");
}

TEST(ReorderColumns, ListsThatNameNoColumnAreRefused) {
  struct Case {
    const char* list;
    const char* message;
  };
  const Case cases[] = {
      {"", "lista kolumn jest pusta"},
      {",", "pusty element listy kolumn"},
      {"1,,2", "pusty element listy kolumn"},
      {"1,", "pusty element listy kolumn"},
      {"0", "\"0\": kolumny liczy się od 1"},
      {"0-3", "\"0-3\": kolumny liczy się od 1"},
      {"4-2", "zakres \"4-2\" jest odwrotny"},
      {"-3", "\"-3\" nie jest numerem kolumny ani zakresem"},
      {"2-3-4", "\"2-3-4\" nie jest numerem kolumny"},
      {"1 2", "\"1 2\" nie jest numerem"},
      {"+1", "\"+1\" nie jest numerem"},
      {"x", "\"x\" nie jest numerem"},
      {"99999999999", "numer kolumny 99999999999 jest za duży"},
  };
  // Only a fragment of each message is looked for, so the cases need not repeat its full wording.
  for (const Case& c : cases) {
    std::vector<ColumnRange> columns;
    const ColumnListError error = ParseColumnList(c.list, columns);
    ASSERT_TRUE(error) << c.list;
    EXPECT_NE(error.message.find(c.message), std::string::npos) << c.list << ": " << error.message;
  }
}

// The slow model: fields split by a string stream, the list expanded into
// every column it names.
std::string ModelLine(const std::string& line, const std::vector<ColumnRange>& list,
                      char separator) {
  std::istringstream words(line);
  std::vector<std::string> fields;
  for (std::string field; words >> field;) fields.push_back(field);
  // Only a line without fields comes back as it was. A line with fields of which none is listed
  // becomes empty: "P7 5.00" with "3-" gives "".
  if (fields.empty()) return line;
  std::vector<std::string> listed;
  // The inner loop stops at the last field the line has, so an open range ends there and "9-" adds
  // nothing to a line of two fields. Columns count from 1, the vector from 0.
  for (const ColumnRange& range : list)
    for (int column = range.first;
         column <= range.last && column <= static_cast<int>(fields.size()); ++column)
      listed.push_back(fields[static_cast<std::size_t>(column - 1)]);
  std::string out;
  for (std::size_t i = 0; i < listed.size(); ++i)
    out += (i ? std::string(1, separator) : "") + listed[i];
  return out;
}

TEST(ReorderColumns, AsTheSlowModelOverRandomSurveyFiles) {
  RandomSurvey survey(1234);
  for (int round = 0; round < 300; ++round) {
    std::string list;
    // Each list has to be one the parser accepts: columns start at 1, and a range's end is its
    // start plus a drawn amount, so it is not reversed.
    for (int items = 1 + survey.Below(5); items > 0; --items) {
      const int first = 1 + survey.Below(7);
      list += std::to_string(first);
      if (survey.OneIn(3))
        list += "-" + std::to_string(first + survey.Below(3));
      else if (survey.OneIn(4))
        list += "-";
      // The comma goes only between items, because a list ending in one is refused.
      if (items > 1) list += ",";
    }
    ReorderColumnsOptions options;
    ASSERT_FALSE(ParseColumnList(list, options.columns)) << list;
    options.separator = " \t;"[survey.Below(3)];
    // One string serves all lines of the round, so text left from the previous line would show up
    // as a mismatch.
    std::string out;
    for (const std::string& line : survey.Lines(40, '.')) {
      ReorderColumnsLineInto(line, out, options);
      ASSERT_EQ(out, ModelLine(line, options.columns, options.separator))
          << "line \"" << line << "\", list " << list;
    }
  }
}

}  // namespace
}  // namespace wirko
