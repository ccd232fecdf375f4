#include "core/columns/map_sheets.h"

#include <algorithm>
#include <cmath>

#include "core/text/fields.h"
#include "core/text/numbers.h"

namespace wirko {
namespace {

struct Zone1965 {
  long double x0, y0;  // south-west corner of the zone's 1:100000 grid
  int topRow;          // northernmost 1:100000 row, counted from the south from 0
  int kergRow;         // largest row (from the north) of the register numbering
  int kergColumn;      // largest column of the register numbering
  int kergWidth;       // 1:10000 sheets in a row of the register
};

constexpr Zone1965 kSheetZones1965[5] = {
    {5280000, 4352000, 9, 9, 7, 64}, {5640000, 4352000, 8, 7, 6, 56},
    {5840000, 3264000, 7, 7, 6, 56}, {5440000, 3520000, 8, 8, 5, 48},
    {760000, 128000, 5, 5, 2, 24},
};

// Sheet sizes (X extent, Y extent) in metres, the same in both systems.
constexpr long double kSheet100kX = 40000, kSheet100kY = 64000;
constexpr long double kSheet10kX = 5000, kSheet10kY = 8000;
constexpr long double kSheet2kX = 1000, kSheet2kY = 1600;

constexpr long double kGrid2000X = 4920000;
constexpr long double kGrid2000Y = 332000;  // plus the zone digit in millions

// A point's offset (northing, easting) inside the sheet being divided.
struct Offset {
  long double x, y;
};

// Divides a coordinate difference by a sheet size, truncated, and keeps the
// remainder. The count is clamped to [0, parts - 1] so that rounding of an
// offset just below a sheet edge cannot leave the sheet.
int Divide(long double& offset, long double size, int parts) {
  int count = static_cast<int>(std::trunc(offset / size));
  count = std::clamp(count, 0, parts - 1);
  offset -= count * size;
  return count;
}

// Quadrant of a sheet of size (sizeX, sizeY) divided 2 x 2: 1 north-west,
// 2 north-east, 3 south-west, 4 south-east. The offset moves into it.
int Quadrant(Offset& offset, long double sizeX, long double sizeY) {
  // The truncated quotient by half the size is 1 exactly when the offset
  // reaches the half; a comparison is exact and cheaper than a division.
  const bool north = offset.x >= sizeX / 2;
  const bool east = offset.y >= sizeY / 2;
  if (north) offset.x -= sizeX / 2;
  if (east) offset.y -= sizeY / 2;
  return (north ? 1 : 3) + (east ? 1 : 0);
}

// Number 1 to 25 of the 1:2000 sheet in a 1:10000 sheet, row by row from the
// north-west corner.
int FiveByFive(Offset& offset) {
  const int row = Divide(offset.x, kSheet2kX, 5);  // from the south
  const int column = Divide(offset.y, kSheet2kY, 5);
  return 5 * (4 - row) + column + 1;
}

char Digit(int d) { return static_cast<char>('0' + d); }

// Appends the finer levels inside a 1:10000 sheet. `separated` puts a period
// before every level after the 1:2000 number (the 2000 system); the 1965
// system writes them one after another.
void AppendFineLevels(std::string& text, Offset offset, int scale, bool separated) {
  if (scale >= 10000) return;
  text += '.';
  if (scale == 5000) {
    text += Digit(Quadrant(offset, kSheet10kX, kSheet10kY));
    return;
  }
  const int n = FiveByFive(offset);  // always two digits
  text += Digit(n / 10);
  text += Digit(n % 10);
  if (scale <= 1000) {
    if (separated) text += '.';
    text += Digit(Quadrant(offset, kSheet2kX, kSheet2kY));
  }
  if (scale <= 500) {
    if (separated) text += '.';
    text += Digit(Quadrant(offset, kSheet2kX / 2, kSheet2kY / 2));
  }
}

// A point decomposed in a 1965 zone down to its 1:10000 sheet.
struct Sheet1965 {
  int rowFromSouth = 0;  // f
  int column = 0;        // g
  int q1 = 0, q2 = 0, q3 = 0;
  Offset inSheet10k{0, 0};
};

bool Decompose1965(const Zone1965& zone, long double x, long double y, Sheet1965& sheet) {
  Offset offset{x - zone.x0, y - zone.y0};
  if (offset.x < 0 || offset.y < 0) return false;
  const long double f = std::trunc(offset.x / kSheet100kX);
  const long double g = std::trunc(offset.y / kSheet100kY);
  // The column is one digit of the sheet number: a point ten or more sheets
  // east of the grid's origin would get the number of another sheet.
  if (f > zone.topRow || g > 9) return false;
  sheet.rowFromSouth = static_cast<int>(f);
  sheet.column = static_cast<int>(g);
  offset.x -= f * kSheet100kX;
  offset.y -= g * kSheet100kY;
  sheet.q1 = Quadrant(offset, kSheet100kX, kSheet100kY);
  sheet.q2 = Quadrant(offset, kSheet100kX / 2, kSheet100kY / 2);
  sheet.q3 = Quadrant(offset, kSheet100kX / 4, kSheet100kY / 4);
  sheet.inSheet10k = offset;
  return true;
}

std::string Designation1965(int zoneNumber, int scale, long double x, long double y) {
  const Zone1965& zone = kSheetZones1965[zoneNumber - 1];
  Sheet1965 sheet;
  if (!Decompose1965(zone, x, y, sheet)) return std::string(kOutsideArea);
  const int main = 100 * zoneNumber + 10 * (zone.topRow - sheet.rowFromSouth) + sheet.column;
  std::string text = std::to_string(main);
  if (scale >= 100000) return text;
  text += '.';
  text += Digit(sheet.q1);
  if (scale >= 50000) return text;
  text += Digit(sheet.q2);
  if (scale >= 25000) return text;
  text += Digit(sheet.q3);
  AppendFineLevels(text, sheet.inSheet10k, scale, false);
  return text;
}

std::string DesignationKerg(int zoneNumber, long double x, long double y) {
  const Zone1965& zone = kSheetZones1965[zoneNumber - 1];
  Sheet1965 sheet;
  if (!Decompose1965(zone, x, y, sheet)) return std::string(kOutsideArea);
  const int rowFromNorth = zone.topRow - sheet.rowFromSouth;
  if (rowFromNorth > zone.kergRow || sheet.column > zone.kergColumn)
    return std::string(kOutsideArea);
  auto rowBit = [](int q) { return q >= 3 ? 1 : 0; };
  auto columnBit = [](int q) { return q % 2 == 0 ? 1 : 0; };
  const int row = 8 * rowFromNorth + 4 * rowBit(sheet.q1) + 2 * rowBit(sheet.q2) + rowBit(sheet.q3);
  const int column =
      8 * sheet.column + 4 * columnBit(sheet.q1) + 2 * columnBit(sheet.q2) + columnBit(sheet.q3);
  return std::to_string(zone.kergWidth * row + column + 1);
}

std::string Designation2000(int code, int scale, long double x, long double y) {
  const long double low = (code - 1) * 1000000.0L;  // code 6: 5 000 000 ...
  if (y < low || y > low + 999999) return std::string(kOutsideArea);
  if (x < kGrid2000X || x > 7000000 || y <= 5000000) return std::string(kOutsideArea);
  // The zone digit: strictly inside a million; a Y on a whole million
  // belongs to no zone.
  const long double million = std::floor(y / 1000000);
  if (y == million * 1000000) return std::string(kOutsideArea);
  const int zone = static_cast<int>(million);
  Offset offset{x - kGrid2000X, y - zone * 1000000.0L - kGrid2000Y};
  // West of the zone's grid the column number would be negative.
  if (offset.y < 0) return std::string(kOutsideArea);
  const int row = static_cast<int>(std::trunc(offset.x / kSheet10kX));
  const int column = static_cast<int>(std::trunc(offset.y / kSheet10kY));
  offset.x -= row * kSheet10kX;
  offset.y -= column * kSheet10kY;
  // Row at most 416 and column at most 83 inside the accepted area, so the
  // three and two characters the designation holds are always enough.
  std::string text = std::to_string(zone) + "." + std::to_string(row).substr(0, 3) + "." +
                     std::to_string(column).substr(0, 2);
  AppendFineLevels(text, offset, scale, true);
  return text;
}

}  // namespace

bool IsSheetScheme(int code) {
  return std::any_of(kSheetSchemes.begin(), kSheetSchemes.end(),
                     [code](const SheetScheme& s) { return s.code == code; });
}

bool IsSheetScale(int scale) {
  return std::find(kSheetScales.begin(), kSheetScales.end(), scale) != kSheetScales.end();
}

int SchemeScale(int code, int scale) {
  if (IsKergScheme(code)) return 10000;
  if (Is2000Scheme(code) && scale > 10000) return 10000;
  return scale;
}

std::string SheetDesignation(int code, int scale, long double x, long double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return std::string(kOutsideArea);
  if (Is1965Scheme(code)) return Designation1965(code, scale, x, y);
  if (Is2000Scheme(code)) return Designation2000(code, SchemeScale(code, scale), x, y);
  if (IsKergScheme(code)) return DesignationKerg(code - 100, x, y);
  return std::string(kOutsideArea);
}

char SheetRunSeparator(const SheetOptions& options) {
  return Is2000Scheme(options.schemeCode) ? '.' : options.decimalSeparator;
}

bool InsertSheetDesignationInto(std::string_view line, std::string& out, const SheetOptions& options) {
  const char separator = SheetRunSeparator(options);
  const std::optional<long double> x = ParseNumber(ExtractField(line, options.xColumn).text, separator);
  const std::optional<long double> y =
      ParseNumber(ExtractField(line, options.xColumn + 1).text, separator);
  if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y)) {
    out.assign(line);
    return false;
  }
  std::string designation = SheetDesignation(options.schemeCode, options.scale, *x, *y);
  if (designation == kOutsideArea) designation = kOutsideAreaField;
  LineWithFieldBefore(line, designation, options.resultColumn, out);
  return true;
}

}  // namespace wirko
