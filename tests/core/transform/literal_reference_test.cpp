// The projection evaluated with the library's functions and the series term by
// term, as the formulas read, against the engine's faster evaluation (angle
// reduction, own kernels, multiple angles by the addition theorems).
#include <cmath>

#include <gtest/gtest.h>

#include "core/transform/catalogue.h"
#include "core/transform/gausskruger.h"

namespace wirko {
namespace {

// B and L arrive in arc seconds, so dividing by kRho gives radians. L0 is in degrees and is
// multiplied by 3600 first; 162000 is 45 degrees in seconds.
PlanePoint LiteralForward(const Geodetic& point, const ProjectionZone& zone) {
  const Ellipsoid& el = *zone.ellipsoid;
  const long double phi = point.B / kRho;
  const long double q = std::pow((1 - el.e * std::sin(phi)) / (1 + el.e * std::sin(phi)), el.e / 2);
  const long double chi = 2 * std::atan(q * std::tan((point.B / 2 + 162000) / kRho)) - kPi / 2;
  const long double dL = (point.L - 3600 * zone.L0) / kRho;
  // A plain arctangent is enough because the denominator stays positive while dL is within 90
  // degrees of the central meridian.
  const long double xi1 = std::atan(std::sin(chi) / (std::cos(chi) * std::cos(dL)));
  const long double eta1 =
      std::log((1 + std::cos(chi) * std::sin(dL)) / (1 - std::cos(chi) * std::sin(dL))) / 2;
  long double xi = xi1, eta = eta1;
  // The sums collect in xi and eta while xi1 and eta1 stay fixed; feeding the running sums back
  // into the sines would give a different series.
  for (int j = 1; j <= 4; ++j) {
    xi += el.alpha[j - 1] * std::sin(2 * j * xi1) * std::cosh(2 * j * eta1);
    eta += el.alpha[j - 1] * std::cos(2 * j * xi1) * std::sinh(2 * j * eta1);
  }
  return {el.A * xi * zone.m0 - zone.FN, el.A * eta * zone.m0 + zone.FE};
}

// Undoes the forward steps in reverse order, so FN is added and FE subtracted here.
Geodetic LiteralInverse(const PlanePoint& point, const ProjectionZone& zone) {
  const Ellipsoid& el = *zone.ellipsoid;
  const long double xi = (point.X + zone.FN) / (el.A * zone.m0);
  const long double eta = (point.Y - zone.FE) / (el.A * zone.m0);
  long double xi1 = xi, eta1 = eta;
  for (int j = 1; j <= 4; ++j) {
    xi1 += el.beta[j - 1] * std::sin(2 * j * xi) * std::cosh(2 * j * eta);
    eta1 += el.beta[j - 1] * std::cos(2 * j * xi) * std::sinh(2 * j * eta);
  }
  const long double psi = 2 * std::atan(std::exp(eta1)) - kPi / 2;
  const long double chi = std::asin(std::cos(psi) * std::sin(xi1));
  const long double dL = std::atan(std::tan(psi) / std::cos(xi1));
  long double phi = chi;
  for (int j = 1; j <= 4; ++j) phi += el.delta[j - 1] * std::sin(2 * j * chi);
  return {phi * kRho, dL * kRho + 3600 * zone.L0};
}

TEST(LiteralReference, GaussKrugerAgreesToPicometres) {
  for (int code : {8, 10, 13, 17, 19}) {
    const ProjectionZone& zone = FindSystem(code)->zone;
    // Both steps are exact in binary, so the end values are reached: 27 latitudes by 17
    // longitudes, 459 points per system.
    for (long double B = 45; B <= 58; B += 0.5L)
      for (long double dL = -6; dL <= 6; dL += 0.75L) {
        const Geodetic g{B * 3600, (zone.L0 + dL) * 3600};
        const auto fast = GaussKrugerForward(g, zone);
        const PlanePoint literal = LiteralForward(g, zone);
        ASSERT_TRUE(fast);
        // The subtraction happens in long double before the cast; doubles near 5.7 million are
        // about 1e-9 apart, coarser than the tolerance.
        EXPECT_NEAR(static_cast<double>(fast->X - literal.X), 0, 1e-10) << code;
        EXPECT_NEAR(static_cast<double>(fast->Y - literal.Y), 0, 1e-10) << code;
        // Both inverses get the same literal plane point, so a forward difference cannot leak into
        // this comparison.
        const auto back = GaussKrugerInverse(literal, zone);
        const Geodetic literalBack = LiteralInverse(literal, zone);
        ASSERT_TRUE(back);
        EXPECT_NEAR(static_cast<double>(back->B - literalBack.B), 0, 1e-11) << code;
        EXPECT_NEAR(static_cast<double>(back->L - literalBack.L), 0, 1e-11) << code;
      }
  }
}

}  // namespace
}  // namespace wirko
