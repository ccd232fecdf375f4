#include "core/transform/gausskruger.h"

#include <cmath>

namespace wirko {

std::optional<PlanePoint> GaussKrugerForward(const Geodetic& point, const ProjectionZone& zone) {
  const Ellipsoid& el = *zone.ellipsoid;
  const long double phi = point.B * kRhoInverse;

  // Conformal latitude.
  const long double es = el.e * std::sin(phi);
  const long double q = std::pow((1 - es) / (1 + es), el.e / 2);
  const long double t = std::tan((point.B / 2 + 162000) * kRhoInverse);
  const long double chi = 2 * std::atan(q * t) - kPi / 2;

  const long double dL = (point.L - 3600 * zone.L0) * kRhoInverse;

  // Spherical transverse Mercator. A plain arctangent of the quotient, so the
  // quotient itself must be finite (it is not at the poles).
  const long double cosChi = std::cos(chi);
  const long double ratio = std::sin(chi) / (cosChi * std::cos(dL));
  const long double s = cosChi * std::sin(dL);
  const long double logArg = (1 + s) / (1 - s);
  if (!AllFinite(q, t, ratio, logArg) || !(logArg > 0)) return std::nullopt;
  const long double xi1 = std::atan(ratio);
  const long double eta1 = std::log(logArg) / 2;

  long double xi = xi1;
  long double eta = eta1;
  for (int j = 1; j <= 4; ++j) {
    const long double k = 2 * j;
    xi += el.alpha[j - 1] * std::sin(k * xi1) * std::cosh(k * eta1);
    eta += el.alpha[j - 1] * std::cos(k * xi1) * std::sinh(k * eta1);
  }

  PlanePoint out{el.A * xi * zone.m0 - zone.FN, el.A * eta * zone.m0 + zone.FE};
  if (!AllFinite(out.X, out.Y)) return std::nullopt;
  return out;
}

std::optional<Geodetic> GaussKrugerInverse(const PlanePoint& point, const ProjectionZone& zone) {
  const Ellipsoid& el = *zone.ellipsoid;
  const long double xi = (point.X + zone.FN) / (el.A * zone.m0);
  const long double eta = (point.Y - zone.FE) / (el.A * zone.m0);
  if (!AllFinite(xi, eta)) return std::nullopt;

  long double xi1 = xi;
  long double eta1 = eta;
  for (int j = 1; j <= 4; ++j) {
    const long double k = 2 * j;
    xi1 += el.beta[j - 1] * std::sin(k * xi) * std::cosh(k * eta);
    eta1 += el.beta[j - 1] * std::cos(k * xi) * std::sinh(k * eta);
  }
  // The forward projection yields |ξ'| < π/2 for every point of the ellipsoid;
  // a northing beyond that (past the pole) is the image of no point, and the
  // periodic functions below would fold it back into a wrong one.
  if (!AllFinite(xi1, eta1) || std::fabs(xi1) > kPi / 2) return std::nullopt;

  const long double expEta = std::exp(eta1);
  if (!AllFinite(expEta)) return std::nullopt;
  const long double psi = 2 * std::atan(expEta) - kPi / 2;

  const long double chi = std::asin(std::cos(psi) * std::sin(xi1));
  const long double ratio = std::tan(psi) / std::cos(xi1);
  if (!AllFinite(chi, ratio)) return std::nullopt;
  const long double dL = std::atan(ratio);

  long double phi = chi;
  for (int j = 1; j <= 4; ++j) phi += el.delta[j - 1] * std::sin(2 * j * chi);

  Geodetic out{phi * kRho, dL * kRho + 3600 * zone.L0};
  if (!AllFinite(out.B, out.L)) return std::nullopt;
  return out;
}

}  // namespace wirko
