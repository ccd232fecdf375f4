#include "core/columns/map_sheets.h"

#include <gtest/gtest.h>

#include "common/rewrittenlines.h"
#include "core/text/numbers.h"

namespace wirko {
namespace {

constexpr const char* kOut = "Poza obszarem";

struct SheetCase {
  int code;
  int scale;
  long double x, y;
  const char* expected;
};

void ExpectDesignations(const std::vector<SheetCase>& cases) {
  for (const SheetCase& c : cases)
    EXPECT_EQ(SheetDesignation(c.code, c.scale, c.x, c.y), c.expected)
        << "code " << c.code << " 1:" << c.scale << " X " << static_cast<double>(c.x) << " Y "
        << static_cast<double>(c.y);
}

TEST(MapSheets, Zone1965EveryScale) {
  ExpectDesignations({
      {1, 100000, 5605000, 4500000, "112"},
      {1, 50000, 5605000, 4500000, "112.3"},
      {1, 25000, 5605000, 4500000, "112.34"},
      {1, 10000, 5605000, 4500000, "112.341"},
      {1, 5000, 5605000, 4500000, "112.341.4"},
      {1, 2000, 5605000, 4500000, "112.341.23"},
      {1, 1000, 5605000, 4500000, "112.341.234"},
      {1, 500, 5605000, 4500000, "112.341.2343"},
      // The zone's origin: southernmost row, westernmost column.
      {1, 10000, 5280000, 4352000, "190.333"},
      {1, 500, 5280000, 4352000, "190.333.2133"},
      // 1:2000 numbers below 10 keep two digits.
      {1, 2000, 5283000, 4353600, "190.333.07"},
      {1, 1000, 5283999.9L, 4355199.9L, "190.333.072"},
      {2, 10000, 5650000, 4400000, "280.423"},
      {5, 100000, 999999.99L, 128000, "500"},
  });
}

TEST(MapSheets, Zone1965Edges) {
  ExpectDesignations({
      {1, 10000, 5279999, 4352000, kOut},  // 1 m south of the origin
      {1, 10000, 5280000, 4351999, kOut},  // 1 m west of it
      {1, 10000, 5679999, 4352000, "100.111"},
      {1, 10000, 5680000, 4352000, kOut},  // f = 10 in zone 1
      {5, 10000, 1000000, 128000, kOut},   // f = 6 in zone 5
      {1, 100000, 5280000, 4352000 + 9 * 64000, "199"},
      // Ten sheets east of the origin the column is no longer one digit.
      {1, 100000, 5280000, 4352000 + 10 * 64000, kOut},
  });
}

TEST(MapSheets, Zone2000EveryScale) {
  ExpectDesignations({
      {7, 10000, 5595000, 6548000, "6.135.27"},
      {7, 5000, 5595000, 6548000, "6.135.27.3"},
      {7, 2000, 5595000, 6548000, "6.135.27.21"},
      {7, 1000, 5595000, 6548000, "6.135.27.21.3"},
      {7, 500, 5595000, 6548000, "6.135.27.21.3.3"},
      {7, 500, 5599999, 6555999, "6.135.27.05.2.2"},
      // Column below 10 with one digit, 1:2000 number with two.
      {6, 2000, 4923000, 5333600, "5.0.0.07"},
      {9, 10000, 7000000, 8332000, "8.416.0"},
      // Coarser scales are not divided in this system.
      {7, 50000, 5595000, 6548000, "6.135.27"},
  });
}

TEST(MapSheets, Zone2000Edges) {
  ExpectDesignations({
      {7, 10000, 5500000, 5500000, kOut},  // "2000 strefa 2" with a zone 5 point
      {6, 10000, 4919999, 5500000, kOut},
      {6, 10000, 7000000.5L, 5500000, kOut},
      {6, 10000, 5500000, 5000000, kOut},
      {6, 10000, 5500000, 5999999.5L, kOut},
      // A whole million belongs to no zone.
      {7, 10000, 5500000, 6000000, kOut},
      {8, 10000, 5500000, 7000000, kOut},
      {9, 10000, 5500000, 8000000, kOut},
      // West of the zone's grid the column would be negative.
      {7, 10000, 5500000, 6331999, kOut},
      {7, 10000, 5500000, 6332000, "6.116.0"},
  });
}

TEST(MapSheets, KergRegisterNumbers) {
  ExpectDesignations({
      {101, 10000, 5605000, 4500000, "915"},
      {101, 10000, 5280000, 4352000, "5057"},
      {101, 500, 5605000, 4500000, "915"},  // always of 1:10000 sheets
      {101, 10000, 5679999, 4352000, "1"},
      // Zone 2, row 8 from the north: a 1965 sheet, but no register number.
      {102, 10000, 5650000, 4400000, kOut},
      {101, 10000, 5279999, 4352000, kOut},
      {101, 10000, 5280000, 4352000 + 8 * 64000, kOut},  // beyond column 7
  });
}

TEST(MapSheets, ScaleRules) {
  EXPECT_EQ(SchemeScale(1, 50000), 50000);
  EXPECT_EQ(SchemeScale(6, 25000), 10000);
  EXPECT_EQ(SchemeScale(9, 500), 500);
  EXPECT_EQ(SchemeScale(103, 500), 10000);
  EXPECT_TRUE(IsSheetScheme(105));
  EXPECT_FALSE(IsSheetScheme(10));
  EXPECT_FALSE(IsSheetScale(3000));
}

TEST(MapSheets, Lines) {
  const SheetOptions options;  // zone 1, 1:10000, X in column 2, result before column 5
  struct Case {
    const char* line;
    const char* expected;
  };
  const Case cases[] = {
      {"1 5605000 4500000", "1 5605000 4500000 112.341 "},
      {"1 5605000.00 4500000.00 101.5 x", "1 5605000.00 4500000.00 101.5  112.341 x"},
      {"2 0 0", "2 0 0 Poza_obszarem "},
      // Lines without readable coordinates stay as they were.
      {"Nr X Y", "Nr X Y"},
      {"3 5605000", "3 5605000"},
      {"4 5605000 abc 7", "4 5605000 abc 7"},
      {"", ""},
      {"   ", "   "},
  };
  for (const Case& c : cases) {
    std::string line;
    EXPECT_EQ(InsertSheetDesignationInto(c.line, line, options), std::string(c.line) != c.expected) << c.line;
    EXPECT_EQ(line, c.expected);
  }
}

TEST(MapSheets, RunWith2000ZoneReadsWithThePeriod) {
  SheetOptions options;
  options.decimalSeparator = ',';
  Lines lines = {"1 5605000,5 4500000", "2 5605000.5 4500000"};
  lines = RewrittenLines(InsertSheetDesignationInto, lines, options);
  EXPECT_EQ(lines, (Lines{"1 5605000,5 4500000 112.341 ", "2 5605000.5 4500000"}));
  EXPECT_EQ(SheetRunSeparator(options), ',');

  options.schemeCode = 7;
  options.resultColumn = 4;
  lines = {"1 5595000,5 6548000", "2 5595000.5 6548000"};
  lines = RewrittenLines(InsertSheetDesignationInto, lines, options);
  EXPECT_EQ(lines, (Lines{"1 5595000,5 6548000", "2 5595000.5 6548000 6.135.27 "}));
  EXPECT_EQ(SheetRunSeparator(options), '.');
}

}  // namespace
}  // namespace wirko
