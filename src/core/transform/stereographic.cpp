/*
 * Projects through an auxiliary Gauss-Krüger zone whose origin is the zone's centre, then bends
 * that plane with a complex series, northing as the real part and easting as the imaginary part.
 * The inverse undoes these steps in reverse order. Both directions must take the same radius and
 * auxiliary zone, or they would no longer match.
 */
#include "core/transform/stereographic.h"

#include <cmath>

namespace wirko {
namespace {

Complex PowerSeries(const Complex& z, const long double (&c)[9]) {
  Complex sum;
  Complex power{1, 0};
  for (int k = 0; k < 9; ++k) {
    // Multiplying before use pairs c[k] with z to the power k + 1, so there is no constant term
    // and zero maps to zero.
    power = power * z;
    sum.re += c[k] * power.re;
    sum.im += c[k] * power.im;
  }
  return sum;
}

constexpr long double kTangent[9] = {1, 0, 1.0L / 3, 0, 2.0L / 15, 0, 17.0L / 315, 0, 62.0L / 2835};
constexpr long double kArctangent[9] = {1, 0, -1.0L / 3, 0, 1.0L / 5, 0, -1.0L / 7, 0, 1.0L / 9};

}  // namespace

Complex TangentSeries(const Complex& z) { return PowerSeries(z, kTangent); }
Complex ArctangentSeries(const Complex& z) { return PowerSeries(z, kArctangent); }

long double GaussianSphereRadius(const StereographicZone& zone) {
  const long double s = std::sin(zone.B0 * kRhoInverse);
  // This equals √(M·N), the mean of the two principal radii of curvature at the centre latitude.
  return kKrasovsky.b / (1 - kKrasovsky.e2 * s * s);
}

long double CentreMeridianDistance(const StereographicZone& zone) {
  const ProjectionZone plain{0, 1, 0, 0, &kKrasovsky};
  // The centre latitude of every zone projects without fail.
  return GaussKrugerForward(Geodetic{zone.B0, 0}, plain)->X;
}

ProjectionZone AuxiliaryZone(const StereographicZone& zone) {
  // The centre's meridian distance as northing offset puts the centre at (0, 0); the scale stays 1
  // because m0 is applied after the series.
  return ProjectionZone{zone.L0, 1, 0, CentreMeridianDistance(zone), &kKrasovsky};
}

std::optional<PlanePoint> QuasiStereographicForward(const Geodetic& point,
                                                    const StereographicZone& zone) {
  const long double R = GaussianSphereRadius(zone);
  const auto xy = GaussKrugerForward(point, AuxiliaryZone(zone));
  if (!xy) return std::nullopt;
  // The series works on the dimensionless plane/(2R), and the next line multiplies by 2R again.
  // The centre gives w = 0 and so lands on (X0, Y0).
  const Complex w = TangentSeries(Complex{xy->X / (2 * R), xy->Y / (2 * R)});
  PlanePoint out{w.re * R * 2 * zone.m0 + zone.X0, w.im * R * 2 * zone.m0 + zone.Y0};
  if (!AllFinite(out.X, out.Y)) return std::nullopt;
  return out;
}

std::optional<Geodetic> QuasiStereographicInverse(const PlanePoint& point,
                                                  const StereographicZone& zone) {
  const long double R = GaussianSphereRadius(zone);
  const Complex z{(point.X - zone.X0) / (R * 2 * zone.m0), (point.Y - zone.Y0) / (R * 2 * zone.m0)};
  const Complex w = ArctangentSeries(z);
  if (!AllFinite(w.re, w.im)) return std::nullopt;
  return GaussKrugerInverse(PlanePoint{w.re * 2 * R, w.im * 2 * R}, AuxiliaryZone(zone));
}

}  // namespace wirko
