#include "core/transform/gausskruger.h"

#include <cmath>

#include "core/transform/trig.h"

namespace wirko {
namespace {

// The Krüger series Σ c_j·sin(2jx)·cosh(2jy) and Σ c_j·cos(2jx)·sinh(2jy),
// j = 1…4. The multiple angles come from sin 2x, cos 2x and exp 2y by the
// addition theorems: three transcendental calls instead of sixteen, the same
// terms to the last few bits of the extended format.
struct KrugerSums {
  long double sinCosh = 0;
  long double cosSinh = 0;
};

KrugerSums KrugerSeries(const std::array<long double, 4>& c, long double x, long double y) {
  const auto [s2, c2] = trig::SinCosOf(2 * x);
  const long double e2 = trig::Exp(2 * y);
  KrugerSums sums;
  long double s = s2, co = c2, ep = e2, em = 1 / e2;
  for (int j = 0; j < 4; ++j) {
    sums.sinCosh += c[j] * s * ((ep + em) / 2);
    sums.cosSinh += c[j] * co * ((ep - em) / 2);
    const long double next = s * c2 + co * s2;
    co = co * c2 - s * s2;
    s = next;
    ep *= e2;
    em /= e2;
  }
  return sums;
}

}  // namespace

std::optional<PlanePoint> GaussKrugerForward(const Geodetic& point, const ProjectionZone& zone) {
  const Ellipsoid& el = *zone.ellipsoid;
  const long double phi = point.B * kRhoInverse;

  // Conformal latitude.
  const long double es = el.e * trig::Sin(phi);
  // The power as exp(y·log x): the general pow of the extended format is
  // several times slower and no more accurate for a base this close to 1.
  const long double q = trig::Exp(el.e / 2 * std::log((1 - es) / (1 + es)));
  const long double t = trig::Tan((point.B / 2 + 162000) * kRhoInverse);
  const long double chi = 2 * trig::Atan(q * t) - kPi / 2;

  const long double dL = (point.L - 3600 * zone.L0) * kRhoInverse;

  // Spherical transverse Mercator. A plain arctangent of the quotient, so the
  // quotient itself must be finite (it is not at the poles).
  const auto [sinChi, cosChi] = trig::SinCosOf(chi);
  const auto [sinDL, cosDL] = trig::SinCosOf(dL);
  const long double ratio = sinChi / (cosChi * cosDL);
  const long double s = cosChi * sinDL;
  const long double logArg = (1 + s) / (1 - s);
  if (!AllFinite(q, t, ratio, logArg) || !(logArg > 0)) return std::nullopt;
  const long double xi1 = trig::Atan(ratio);
  const long double eta1 = std::log(logArg) / 2;

  const KrugerSums series = KrugerSeries(el.alpha, xi1, eta1);
  const long double xi = xi1 + series.sinCosh;
  const long double eta = eta1 + series.cosSinh;

  PlanePoint out{el.A * xi * zone.m0 - zone.FN, el.A * eta * zone.m0 + zone.FE};
  if (!AllFinite(out.X, out.Y)) return std::nullopt;
  return out;
}

std::optional<Geodetic> GaussKrugerInverse(const PlanePoint& point, const ProjectionZone& zone) {
  const Ellipsoid& el = *zone.ellipsoid;
  const long double xi = (point.X + zone.FN) / (el.A * zone.m0);
  const long double eta = (point.Y - zone.FE) / (el.A * zone.m0);
  if (!AllFinite(xi, eta)) return std::nullopt;

  const KrugerSums series = KrugerSeries(el.beta, xi, eta);
  const long double xi1 = xi + series.sinCosh;
  const long double eta1 = eta + series.cosSinh;
  // The forward projection yields |ξ'| < π/2 for every point of the ellipsoid;
  // a northing beyond that (past the pole) is the image of no point, and the
  // periodic functions below would fold it back into a wrong one.
  if (!AllFinite(xi1, eta1) || std::fabs(xi1) > kPi / 2) return std::nullopt;

  const long double expEta = trig::Exp(eta1);
  if (!AllFinite(expEta)) return std::nullopt;
  const long double psi = 2 * trig::Atan(expEta) - kPi / 2;

  const long double chi = std::asin(trig::Cos(psi) * trig::Sin(xi1));
  const long double ratio = trig::Tan(psi) / trig::Cos(xi1);
  if (!AllFinite(chi, ratio)) return std::nullopt;
  const long double dL = trig::Atan(ratio);

  // φ = χ + Σ δj·sin(2jχ), the multiple angles again by the addition theorem.
  const auto [s2, c2] = trig::SinCosOf(2 * chi);
  long double phi = chi;
  long double s = s2, co = c2;
  for (int j = 0; j < 4; ++j) {
    phi += el.delta[j] * s;
    const long double next = s * c2 + co * s2;
    co = co * c2 - s * s2;
    s = next;
  }

  Geodetic out{phi * kRho, dL * kRho + 3600 * zone.L0};
  if (!AllFinite(out.B, out.L)) return std::nullopt;
  return out;
}

}  // namespace wirko
