#pragma once
// The quasi-stereographic projection of the 1965 zones 1-4 and GUGIK80: a
// Gauss-Krüger projection about the zone's centre followed by a complex
// tangent mapping; the inverse is the complex arctangent followed by the
// inverse Gauss-Krüger projection. All on the Krasovsky ellipsoid.
#include <optional>

#include "core/transform/gausskruger.h"
#include "core/transform/geodesy.h"

namespace wirko {

struct Complex {
  long double re = 0;
  long double im = 0;
};

inline Complex operator*(const Complex& a, const Complex& b) {
  return Complex{a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

// z + z³/3 + 2z⁵/15 + 17z⁷/315 + 62z⁹/2835 and z − z³/3 + z⁵/5 − z⁷/7 + z⁹/9,
// each summed over k = 1…9 with the powers formed by repeated multiplication.
Complex TangentSeries(const Complex& z);
Complex ArctangentSeries(const Complex& z);

struct StereographicZone {
  long double B0;  // centre latitude, arcseconds
  long double L0;  // centre longitude, degrees
  long double X0;  // northing of the centre, m
  long double Y0;  // easting of the centre, m
  long double m0;  // scale factor at the centre
};

inline constexpr StereographicZone kGugik80Zone{187800, 19 + 10.0L / 60, 500000, 500000,
                                                0.9997142857L};
// 1965 zones 1 to 4 (index 0 is zone 1).
inline constexpr StereographicZone kStereographicZones1965[4] = {
    {182250, 21 + 5.0L / 60, 5467000, 4637000, 0.9998L},
    {190807, 21 + 30.0L / 60 + 10.0L / 3600, 5806000, 4603000, 0.9998L},
    {192900, 17 + 30.0L / 3600, 5999000, 3501000, 0.9998L},
    {186015, 16 + 40.0L / 60 + 20.0L / 3600, 5627000, 3703000, 0.9998L},
};
// 1965 zone 5 is a plain Gauss-Krüger zone.
inline constexpr ProjectionZone kZone1965Five{18 + 57.5L / 60, 0.999983L, 237000, 4700000,
                                              &kKrasovsky};

// Values derived from a zone each time it is used.
long double GaussianSphereRadius(const StereographicZone& zone);   // R
long double CentreMeridianDistance(const StereographicZone& zone); // x_c
ProjectionZone AuxiliaryZone(const StereographicZone& zone);

std::optional<PlanePoint> QuasiStereographicForward(const Geodetic& point,
                                                    const StereographicZone& zone);
std::optional<Geodetic> QuasiStereographicInverse(const PlanePoint& point,
                                                  const StereographicZone& zone);

}  // namespace wirko
