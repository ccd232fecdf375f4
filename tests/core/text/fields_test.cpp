#include "core/text/fields.h"

#include <gtest/gtest.h>

namespace wirko {
namespace {

struct FieldCase {
  const char* line;
  int n;
  const char* text;
  int start, end;  // expected positions; -1 when the call must leave them alone
};

TEST(Fields, ExtractFieldEdgeCases) {
  const FieldCase cases[] = {
      {"12 7.25  8.5", 1, "12", 1, 3},
      {"12 7.25  8.5", 2, "7.25", 4, 8},
      {"12 7.25  8.5", 3, "8.5", 10, 13},   // last field without a trailing blank: L + 1
      {"12 7.25  8.5", 4, "", 15, 15},      // beyond the last field: L + 2 with L = 13
      {"12 7.25  8.5  ", 3, "8.5", 10, 13}, // trailing blanks: the first trailing blank
      {"   A B", 1, "A", 4, 5},
      {"A \t \t B", 2, "B", 7, 8},          // runs of spaces and tabs separate once
      {"A \t \t B", 3, "", 10, 10},
      {" \t  ", 1, "", 6, 6},               // blanks only: length + 2
      {"", 1, "", -1, -1},                  // empty line: positions untouched
      {"A B", 0, "", -1, -1},               // n < 1: positions untouched
      {"A B", -3, "", -1, -1},
  };
  for (const auto& c : cases) {
    FieldLookup f = ExtractField(c.line, c.n);
    EXPECT_EQ(f.text, c.text) << c.line << " / " << c.n;
    EXPECT_EQ(f.positioned, c.start != -1) << c.line << " / " << c.n;
    EXPECT_EQ(f.start, c.start) << c.line << " / " << c.n;
    EXPECT_EQ(f.end, c.end) << c.line << " / " << c.n;
  }
}

TEST(Fields, ExtractTail) {
  EXPECT_EQ(ExtractTail("1 22  333  ", 2), "22  333  ");
  EXPECT_EQ(ExtractTail("  a\tb", 1), "a\tb");
  EXPECT_EQ(ExtractTail("1 22  333  ", 4), "");
  EXPECT_EQ(ExtractTail("1 2", 0), "");
  EXPECT_EQ(ExtractTail("", 1), "");
}

TEST(Fields, InsertFieldBefore) {
  struct Case {
    const char* line;
    const char* text;
    int n, position;
    const char* result;
  } cases[] = {
      {"A 1 2", "X", 2, -1, "A  X 1 2"},
      {"A 1 2", "X", 5, -1, "A 1 2 X "},   // fewer fields: appended with a trailing space
      {"", "X", 1, -1, " X "},
      {"  A", "X Y", 1, -1, "   X Y A"},
      {"A 1 2", "X", 1, 3, "A  X 1 2"},    // explicit position
      {"A 1 2", "X", 1, 99, "A 1 2 X "},   // position beyond the end
  };
  for (const auto& c : cases) {
    std::string line = c.line;
    InsertFieldBefore(line, c.text, c.n, c.position);
    EXPECT_EQ(line, c.result) << c.line << " / " << c.n;
  }
}

}  // namespace
}  // namespace wirko
