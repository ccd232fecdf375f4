#pragma once
// Value types and angle constants shared by the whole transformation engine.
//
// Plane coordinates are X (northing) and Y (easting) in metres, X first.
// Latitude B and longitude L are carried in seconds of arc, east positive.
// All arithmetic is done in long double (80-bit extended on x86).
#include <cmath>
#include <numbers>

namespace wirko {

struct PlanePoint {
  long double X = 0;
  long double Y = 0;
};

struct Geodetic {
  long double B = 0;  // arcseconds
  long double L = 0;  // arcseconds
};

struct Geocentric {
  long double X = 0;
  long double Y = 0;
  long double Z = 0;
};

inline constexpr long double kPi = std::numbers::pi_v<long double>;
// Arcseconds per radian, and its reciprocal used for every conversion to radians.
inline constexpr long double kRho = 648000.0L / kPi;
inline constexpr long double kRhoInverse = 1.0L / kRho;

inline bool AllFinite(long double a) { return std::isfinite(a); }
template <typename... T>
inline bool AllFinite(long double a, T... rest) {
  return std::isfinite(a) && AllFinite(rest...);
}

}  // namespace wirko
