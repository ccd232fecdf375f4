#pragma once
// The two reference ellipsoids of the state coordinate systems with their
// derived constants. The series coefficients are fixed published numbers, not
// computed at run time.
#include <array>

namespace wirko {

struct Ellipsoid {
  long double a;   // semi-major axis, m
  long double f;   // flattening
  long double e;   // first eccentricity
  long double A;   // radius of the rectifying sphere, m
  std::array<long double, 4> alpha;  // forward Krüger coefficients
  std::array<long double, 4> beta;   // inverse Krüger coefficients (negative)
  std::array<long double, 4> delta;  // conformal -> geodetic latitude series
  long double b;   // semi-minor axis a·(1 − f)
  long double e2;  // e·e
};

extern const Ellipsoid kGrs80;
extern const Ellipsoid kKrasovsky;

}  // namespace wirko
