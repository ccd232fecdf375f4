/*
 * Carries a latitude and longitude from one ellipsoid to the other by way of earth-centred
 * Cartesian coordinates. The two datum functions at the end chain the others: geodetic to
 * geocentric on the source ellipsoid, the similarity for that direction, then the iteration back
 * on the target ellipsoid. Height enters only the first step and is dropped by the last. A step
 * that ends in a non-finite number gives no value instead of a coordinate.
 */
#include "core/transform/datum.h"

#include <cmath>

#include "core/transform/trig.h"

namespace wirko {

Geocentric GeodeticToGeocentric(const Geodetic& point, long double h, const Ellipsoid& el) {
  const long double phi = point.B * kRhoInverse;
  const long double lambda = point.L * kRhoInverse;
  const auto [sinPhi, cosPhi] = trig::SinCosOf(phi);
  const auto [sinLambda, cosLambda] = trig::SinCosOf(lambda);
  // N is the length of the normal from the surface to the minor axis; the factor 1 - e2 cuts it to
  // the part ending at the equatorial plane, which Z needs.
  const long double N = el.a / std::sqrt(1 - el.e2 * sinPhi * sinPhi);
  return Geocentric{(N + h) * cosPhi * cosLambda, (N + h) * cosPhi * sinLambda,
                    (N * (1 - el.e2) + h) * sinPhi};
}

std::optional<Geodetic> GeocentricToGeodetic(const Geocentric& point, const Ellipsoid& el) {
  // Newton iteration on the distance r of the normal's foot point from the axis.
  const long double a = el.a;
  const long double k = el.b / a;
  const long double g = 1 - k * k;
  const long double p = std::sqrt(point.X * point.X + point.Y * point.Y);
  if (!AllFinite(p, point.Z)) return std::nullopt;

  long double r = p;
  bool converged = false;
  for (int round = 0; round < kGeocentricMaxRounds; ++round) {
    const long double previous = r;
    const long double w = std::sqrt((a + r) * (a - r));
    // F is zero when the normal at the ellipse point (r, k·w) passes through (p, Z); dF is its
    // derivative in r.
    const long double F = (p - g * r) * w - point.Z * r * k;
    const long double dF = -point.Z * k - g * w - r * (p - g * r) / w;
    r = r - F / dF;
    // A p above a makes the root NaN, which stops here in the first round instead of running
    // through all of them.
    if (!AllFinite(r)) return std::nullopt;
    if (std::fabs(r - previous) <= 0.00005L) {
      converged = true;
      break;
    }
  }
  if (!converged) return std::nullopt;

  const long double w = std::sqrt((a + r) * (a - r));
  // k·r/w is the cotangent of the latitude, hence the subtraction from π/2. On the axis p is 0, so
  // X/p is NaN and the point gets no value.
  const long double ratio = k * r / w;
  const long double cosLambda = point.X / p;
  if (!AllFinite(w, ratio, cosLambda)) return std::nullopt;
  Geodetic out{(kPi / 2 - trig::Atan(ratio)) * kRho, std::acos(cosLambda) * kRho};
  if (!AllFinite(out.B, out.L)) return std::nullopt;
  return out;
}

Geocentric Grs80ToKrasovskySimilarity(const Geocentric& p) {
  return Geocentric{
      p.X + 8.407644E-7L * p.X + 4.08960694E-6L * p.Y + 2.5613907E-7L * p.Z - 33.4297L,
      p.Y - 4.0896065E-6L * p.X + 8.4076292E-7L * p.Y - 1.73888787E-6L * p.Z + 146.5746L,
      p.Z - 2.5614618E-7L * p.X + 1.73888682E-6L * p.Y + 8.4077125E-7L * p.Z + 76.2865L};
}

// The shift comes off before the small rotation and scale terms, the reverse of the other
// direction, which adds it last.
Geocentric KrasovskyToGrs80Similarity(const Geocentric& p) {
  const long double dX = p.X + 33.4297L;
  const long double dY = p.Y - 146.5746L;
  const long double dZ = p.Z - 76.2865L;
  return Geocentric{dX - 8.4078048E-7L * dX - 4.08959962E-6L * dY - 2.5614575E-7L * dZ,
                    dY + 4.08960007E-6L * dX - 8.4078196E-7L * dY + 1.73888389E-6L * dZ,
                    dZ + 2.5613864E-7L * dX - 1.73888494E-6L * dY - 8.4077363E-7L * dZ};
}

long double KrasovskySurfaceHeight(const Geodetic& point) {
  // Degree-4 polynomial about 52° N, 19° E; row i is the power of u.
  static constexpr long double c[5][5] = {
      {-0.08244311L, -11.15813L, 0.07290069L, 0.02727658L, -0.00009173448L},
      {-3.832879L, 1.730576L, -0.01128601L, -0.004224062L, 0},
      {0.505063L, 0.08192812L, -0.0005328755L, 0, 0},
      {0.007024862L, -0.004238387L, 0, 0, 0},
      {-0.0006008331L, 0, 0, 0, 0}};
  // Offsets from the centre are scaled to keep the powers small: 53° N is 190800, so u = 3600 ·
  // 0.00004 = 0.144.
  const long double u = (point.B - 187200) * 0.00004L;
  const long double v = (point.L - 68400) * 0.00004L;
  long double h = 34.36941223529413L;
  long double ui = 1;
  for (int i = 0; i <= 4; ++i) {
    long double vj = 1;
    for (int j = 0; j <= 4 - i; ++j) {
      h += c[i][j] * ui * vj;
      vj *= v;
    }
    ui *= u;
  }
  return h;
}

std::optional<Geodetic> Grs80ToKrasovsky(const Geodetic& point) {
  // Lifting the point to the Krasovsky surface first means the height dropped at the end is close
  // to zero.
  const long double h = KrasovskySurfaceHeight(point);
  const Geocentric xyz = Grs80ToKrasovskySimilarity(GeodeticToGeocentric(point, h, kGrs80));
  if (!AllFinite(h, xyz.X, xyz.Y, xyz.Z)) return std::nullopt;
  return GeocentricToGeodetic(xyz, kKrasovsky);
}

std::optional<Geodetic> KrasovskyToGrs80(const Geodetic& point) {
  const Geocentric xyz = KrasovskyToGrs80Similarity(GeodeticToGeocentric(point, 0, kKrasovsky));
  if (!AllFinite(xyz.X, xyz.Y, xyz.Z)) return std::nullopt;
  return GeocentricToGeodetic(xyz, kGrs80);
}

}  // namespace wirko
