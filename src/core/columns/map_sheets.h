#pragma once
// Map sheet designations ("godła") of points: the sheet division of the 1965
// system (zones 1 to 5), of the 2000 system (four zones) and the register
// numbers of 1:10000 sheets in the 1965 zones (KERG).
#include <array>
#include <string>
#include <string_view>


namespace wirko {

struct SheetScheme {
  int code;
  std::string_view name;
};

// In the order the dialog lists them.
inline constexpr std::array<SheetScheme, 14> kSheetSchemes{{
    {1, "1965 strefa 1"}, {2, "1965 strefa 2"}, {3, "1965 strefa 3"}, {4, "1965 strefa 4"},
    {5, "1965 strefa 5"}, {6, "2000 strefa 1"}, {7, "2000 strefa 2"}, {8, "2000 strefa 3"},
    {9, "2000 strefa 4"}, {101, "Numer ewidencyjny KERG strefa 1"},
    {102, "Numer ewidencyjny KERG strefa 2"}, {103, "Numer ewidencyjny KERG strefa 3"},
    {104, "Numer ewidencyjny KERG strefa 4"}, {105, "Numer ewidencyjny KERG strefa 5"},
}};

// Scale denominators, in the order the dialog lists them.
inline constexpr std::array<int, 8> kSheetScales{500, 1000, 2000, 5000, 10000, 25000, 50000, 100000};

inline constexpr std::string_view kOutsideArea = "Poza obszarem";
inline constexpr std::string_view kOutsideAreaField = "Poza_obszarem";

bool IsSheetScheme(int code);
bool IsSheetScale(int scale);
inline bool Is1965Scheme(int code) { return code >= 1 && code <= 5; }
inline bool Is2000Scheme(int code) { return code >= 6 && code <= 9; }
inline bool IsKergScheme(int code) { return code >= 101 && code <= 105; }

// The scale a scheme is used with: the 2000 zones go down to 1:10000 only,
// the register numbers are always of 1:10000 sheets.
int SchemeScale(int code, int scale);

// The designation of the sheet at 1:scale that holds the point (X northing,
// Y easting, metres), or kOutsideArea.
std::string SheetDesignation(int code, int scale, long double x, long double y);

// One run of the map sheet tool: scheme, scale and columns.
struct SheetOptions {
  int schemeCode = 1;
  int scale = 10000;
  int xColumn = 2;  // Y is the column after it
  int resultColumn = 5;
  char decimalSeparator = '.';
};

// The separator a run reads its coordinates with: a 2000 zone always reads
// them with the period (and the editor keeps the period for the rest of the
// run afterwards), the other schemes use the options' separator.
char SheetRunSeparator(const SheetOptions& options);

// One line (a line-local tool, core/text/linetool.h): the designation
// inserted before the result column ("Poza_obszarem" for a point outside). A
// line whose X or Y cannot be read stays as it is; returns whether the line
// was changed.
bool InsertSheetDesignationInto(std::string_view line, std::string& out, const SheetOptions& options);

}  // namespace wirko
