// The engine against the published example values, round trips and failures.
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/transform/catalogue.h"
#include "core/transform/correction1965.h"
#include "core/transform/datum.h"
#include "core/transform/gausskruger.h"
#include "core/transform/stereographic.h"
#include "core/transform/trig.h"

namespace wirko {
namespace {

// Geodetic angles B and L are in arcseconds, while a zone's L0 is in degrees and must be
// multiplied by this before it serves as a longitude.
constexpr long double kDeg = 3600;  // arcseconds per degree

// For example 21 / 3 + 1 = 8. L0 has to be 15, 18, 21 or 24: other multiples of 3 land on a system
// of another kind or outside the catalogue, where FindSystem returns null.
ProjectionZone Zone2000(int L0) {
  return FindSystem(L0 / 3 + 1)->zone;  // codes 6…9 are L0 15…24
}

// One row of the value table. The work is held as a callable so that it runs inside the loop,
// under the trace that names the row.
struct PointCase {
  std::string name;
  std::function<std::optional<PlanePoint>()> compute;
  // X is the northing and Y the easting, false easting included: 7500000 is the central meridian
  // of the 2000 zone at 21°.
  long double X;
  long double Y;
  long double tolerance;  // metres
};

// Gives lambdas and std::pair a typed value; the type of a bare braced list could not be deduced
// there.
PlanePoint P(long double x, long double y) { return PlanePoint{x, y}; }

TEST(TransformEngine, ExampleValues) {
  // This is 52°N 21°E in system 8, the place the first row projects, so rows can be checked
  // against one another: 8 -> 10 must give the same numbers as the row "1992". The results for 13
  // and 16 have the same X, and their Y values differ by exactly 3000000, the difference of the
  // false eastings.
  const PlanePoint p2000{5762899.7724L, 7500000.0000L};
  const std::vector<PointCase> cases = {
      // Gauss-Krüger on both ellipsoids.
      {"2000/21 on the central meridian",
       [] { return GaussKrugerForward({52 * kDeg, 21 * kDeg}, Zone2000(21)); }, 5762899.7724L,
       7500000.0000L, 0.0001L},
      {"2000/21 one degree east",
       [] { return GaussKrugerForward({52 * kDeg, 22 * kDeg}, Zone2000(21)); }, 5763372.0289L,
       7568671.8876L, 0.0001L},
      {"1942 3° zone 21", [] { return GaussKrugerForward({52 * kDeg, 22 * kDeg}, FindSystem(13)->zone); },
       5763917.0649L, 7568678.3181L, 0.0001L},
      {"1992", [] { return GaussKrugerForward({52 * kDeg, 21 * kDeg}, FindSystem(10)->zone); },
       461197.2429L, 637253.1611L, 0.0001L},
      // Routing through geodetic coordinates, with and without datum change.
      {"8 -> 10", [&] { return TransformPoint(8, 10, CorrectionPolynomial, p2000); }, 461197.2429L,
       637253.1611L, 0.0001L},
      {"8 -> 19", [&] { return TransformPoint(8, 19, CorrectionPolynomial, p2000); }, 5761038.2124L,
       4500000.0000L, 0.0001L},
      {"8 -> 13", [&] { return TransformPoint(8, 13, CorrectionPolynomial, p2000); }, 5763474.7320L,
       7500124.1460L, 0.0001L},
      {"8 -> 16", [&] { return TransformPoint(8, 16, CorrectionPolynomial, p2000); }, 5763474.7320L,
       4500124.1460L, 0.0001L},
      {"8 -> 7", [&] { return TransformPoint(8, 7, CorrectionPolynomial, p2000); }, 5767151.1880L,
       6705995.4606L, 0.0001L},
      {"8 -> 13 -> 8",
       [&] {
         // The two datum directions have to cancel, so the row expects its own starting point. An
         // empty first leg is passed on as nullopt and fails in the loop.
         const auto p = TransformPoint(8, 13, CorrectionNone, p2000);
         return p ? TransformPoint(13, 8, CorrectionNone, *p) : std::nullopt;
       },
       p2000.X, p2000.Y, 0.001L},
      // Quasi-stereographic and 1965 zone 5, mathematical coordinates.
      {"GUGIK80", [] { return QuasiStereographicForward({52 * kDeg, 21 * kDeg}, kGugik80Zone); },
       483048.9231L, 625866.7783L, 0.0001L},
      {"1965 zone 1",
       [] { return QuasiStereographicForward({50.5L * kDeg, 21.5L * kDeg}, kStereographicZones1965[0]); },
       5453180.5554L, 4666556.7795L, 0.0001L},
      {"1965 zone 3", [] { return QuasiStereographicForward({53 * kDeg, 16 * kDeg}, kStereographicZones1965[2]); },
       5934568.6236L, 3433315.5808L, 0.0001L},
      {"1965 zone 5", [] { return GaussKrugerForward({50.25L * kDeg, 19 * kDeg}, kZone1965Five); },
       868658.9717L, 239971.8024L, 0.0001L},
      {"zone 1 R and x_c",
       [] {
         // Two lengths, not a point: they are packed into X and Y so that the common loop can
         // compare them.
         return P(GaussianSphereRadius(kStereographicZones1965[0]), CentreMeridianDistance(kStereographicZones1965[0]));
       },
       6382390.1650L, 5610467.5770L, 0.0001L},
      // Corrections of the 1965 system.
      {"zone 1 conformal apply",
       [] { return ApplyCorrection(1, CorrectionConformal, P(5487000, 4607000)); },
       5486999.9947L, 4607000.0700L, 0.0001L},
      {"zone 1 conformal remove",
       [] { return RemoveCorrection(1, CorrectionConformal, P(5487000, 4607000)); },
       5487000.0053L, 4606999.9300L, 0.0001L},
      {"zone 1 polynomial apply",
       [] { return ApplyCorrection(1, CorrectionPolynomial, P(5487000, 4607000)); },
       5487000.0107L, 4607000.3582L, 0.0001L},
      {"zone 1 polynomial remove",
       [] { return RemoveCorrection(1, CorrectionPolynomial, P(5487000, 4607000)); },
       5486999.9892L, 4606999.6416L, 0.0001L},
      {"zone 5 conformal apply",
       [] { return ApplyCorrection(5, CorrectionConformal, P(864000, 237000)); }, 864000.4452L,
       236999.9417L, 0.0001L},
      {"zone 5 polynomial apply",
       [] { return ApplyCorrection(5, CorrectionPolynomial, P(864000, 237000)); }, 864000.4466L,
       236999.9387L, 0.0001L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = c.compute();
    ASSERT_TRUE(got.has_value());
    // EXPECT_NEAR works in double. Near 7.5 million a double steps by about 1e-9, far below the
    // tolerance of 0.0001.
    EXPECT_NEAR(static_cast<double>(got->X), static_cast<double>(c.X), static_cast<double>(c.tolerance));
    EXPECT_NEAR(static_cast<double>(got->Y), static_cast<double>(c.Y), static_cast<double>(c.tolerance));
  }
}

TEST(TransformEngine, ReducedTrigonometryMatchesTheLibrary) {
  // Within a few units of the last place (5.4e-20 below 1) of the library.
  for (long double x = -20; x <= 20; x += 0.00137L) {
    // The difference is taken in long double and only then narrowed. Narrowing each side first
    // would lose anything below about 1e-16, and a limit of 3e-19 would no longer measure the
    // error.
    EXPECT_NEAR(static_cast<double>(trig::Sin(x) - std::sin(x)), 0, 3e-19) << static_cast<double>(x);
    EXPECT_NEAR(static_cast<double>(trig::Cos(x) - std::cos(x)), 0, 3e-19) << static_cast<double>(x);
    const auto [s, c] = trig::SinCosOf(x);
    EXPECT_EQ(s, trig::Sin(x));
    EXPECT_EQ(c, trig::Cos(x));
    // Near its poles (x near π/2 + kπ) the tangent turns the last bits of an
    // angle into large differences of value: there MinGW's tanl is up to
    // 7e-17 (2·10^4 units of the last place) from the exact tangent, while
    // glibc's and trig::Tan stay within about 3 units. So the difference is
    // compared as the change of x that would explain it (the derivative is
    // 1 + tan²): measured so, both libraries and trig::Tan are within
    // 1.1e-19 rad of the exact tangent, 7e-13 m on the Earth.
    const long double t = std::tan(x);
    // With a tangent of 1000 the divisor is about 1e6, so a gap of 1e-13 in value counts as 1e-19
    // rad.
    EXPECT_NEAR(static_cast<double>((trig::Tan(x) - t) / (1 + t * t)), 0, 3e-19) << static_cast<double>(x);
  }
  EXPECT_EQ(trig::Sin(1e300L), std::sin(1e300L));
  for (long double x = -50; x <= 50; x += 0.00731L) {
    const long double e = std::exp(x);
    // The error is relative because e^x runs here from about 2e-22 to 5e21; a fixed limit would be
    // too loose at one end and out of reach at the other.
    EXPECT_NEAR(static_cast<double>((trig::Exp(x) - e) / e), 0, 3e-19) << static_cast<double>(x);
  }
  EXPECT_EQ(trig::Exp(0), 1);
  for (long double x = -40; x <= 40; x += 0.00317L)
    EXPECT_NEAR(static_cast<double>(trig::Atan(x) - std::atan(x)), 0, 3e-19) << static_cast<double>(x);
  for (long double x : {1e-30L, 0.0625L, 0.5L, 1.0L, 1e10L, 1e300L, -1e4000L})
    EXPECT_NEAR(static_cast<double>(trig::Atan(x) - std::atan(x)), 0, 3e-19) << static_cast<double>(x);
  // e^-999.5 is about 1e-434, below the smallest double, so the quotient is formed in long double
  // before narrowing. The next two arguments, 20000 and -20000, pass even the long double range
  // and must end in infinity and zero.
  EXPECT_NEAR(static_cast<double>(trig::Exp(-999.5L) / std::exp(-999.5L)), 1, 1e-18);
  EXPECT_TRUE(std::isinf(trig::Exp(20000)));
  EXPECT_EQ(trig::Exp(-20000), 0);
}

TEST(TransformEngine, CentralMeridianGivesFalseEastingExactly) {
  for (int code : {6, 7, 8, 9, 10, 11, 15, 18, 19, 20}) {
    const ProjectionZone& zone = FindSystem(code)->zone;
    const auto p = GaussKrugerForward({51 * kDeg, zone.L0 * kDeg}, zone);
    ASSERT_TRUE(p);
    // The comparison is exact: with no longitude difference nothing may be added to the false
    // easting, not even a rounding remainder. L0 times 3600 is a whole number, so the difference
    // really is zero.
    EXPECT_EQ(p->Y, zone.FE) << code;
  }
}

TEST(TransformEngine, DatumShiftAt52N21E) {
  const Geodetic grs{52 * kDeg, 21 * kDeg};
  const auto kras = Grs80ToKrasovsky(grs);
  ASSERT_TRUE(kras);
  EXPECT_NEAR(static_cast<double>(kras->B - grs.B), 0.97, 0.005);
  // The shift is in arcseconds. At 52° one second of longitude is about 19 m, so 6.51 is about 124
  // m, in line with the Y of 7500124.1460 in the row 8 -> 13 above.
  EXPECT_NEAR(static_cast<double>(kras->L - grs.L), 6.51, 0.005);
  // The GRS80 height of the Krasovsky surface puts the point on that surface:
  // going back from height zero on Krasovsky returns the same position.
  const auto back = KrasovskyToGrs80(*kras);
  ASSERT_TRUE(back);
  EXPECT_NEAR(static_cast<double>(back->B - grs.B), 0, 1e-4);
  EXPECT_NEAR(static_cast<double>(back->L - grs.L), 0, 1e-4);
}

TEST(TransformEngine, DatumChangeConvergesAllOverPoland) {
  // Points in the south-west need a third Newton round; every point of the
  // country must come through in both directions.
  for (long double B = 49; B <= 55; B += 0.25L)
    for (long double L = 14; L <= 24.5L; L += 0.25L) {
      const Geodetic g{B * kDeg, L * kDeg};
      // Only the presence of a result is checked, not its value. Quarter degrees are exact in
      // binary, so the loops do reach the far edges, 55 and 24.5.
      EXPECT_TRUE(Grs80ToKrasovsky(g)) << B << " " << L;
      EXPECT_TRUE(KrasovskyToGrs80(g)) << B << " " << L;
    }
}

TEST(TransformEngine, GaussKrugerRoundTrip) {
  for (const Ellipsoid* el : {&kGrs80, &kKrasovsky}) {
    const ProjectionZone zone{19, 0.9993L, 500000, 5300000, el};
    for (long double B = 49; B <= 55; B += 0.5L)
      for (long double dL = -3; dL <= 3; dL += 0.5L) {
        const Geodetic g{B * kDeg, (19 + dL) * kDeg};
        const auto p = GaussKrugerForward(g, zone);
        ASSERT_TRUE(p);
        const auto back = GaussKrugerInverse(*p, zone);
        ASSERT_TRUE(back);
        // 1e-5 arcseconds of latitude is about 0.3 mm on the ground. The sweep runs 3 degrees to
        // either side of the meridian, so both signs of the longitude difference are covered.
        EXPECT_NEAR(static_cast<double>(back->B - g.B), 0, 1e-5);
        EXPECT_NEAR(static_cast<double>(back->L - g.L), 0, 1e-5);
      }
  }
}

TEST(TransformEngine, QuasiStereographicZoneCentresAndRoundTrip) {
  std::vector<StereographicZone> zones(std::begin(kStereographicZones1965), std::end(kStereographicZones1965));
  zones.push_back(kGugik80Zone);
  for (const auto& zone : zones) {
    SCOPED_TRACE(static_cast<double>(zone.X0));
    // Units differ within a stereographic zone: B0 is already in arcseconds, L0 is in degrees. So
    // only L0 takes the factor here, and below dB is scaled before it is added to B0, while dL is
    // added first and scaled with L0.
    const auto centre = QuasiStereographicForward({zone.B0, zone.L0 * kDeg}, zone);
    ASSERT_TRUE(centre);
    EXPECT_NEAR(static_cast<double>(centre->X), static_cast<double>(zone.X0), 1e-6);
    EXPECT_NEAR(static_cast<double>(centre->Y), static_cast<double>(zone.Y0), 1e-6);
    // Within about 175 km of the centre.
    for (long double dB = -1.2L; dB <= 1.2L; dB += 0.3L)
      for (long double dL = -1.6L; dL <= 1.6L; dL += 0.4L) {
        const Geodetic g{zone.B0 + dB * kDeg, (zone.L0 + dL) * kDeg};
        const auto p = QuasiStereographicForward(g, zone);
        ASSERT_TRUE(p);
        const auto back = QuasiStereographicInverse(*p, zone);
        ASSERT_TRUE(back);
        EXPECT_NEAR(static_cast<double>(back->B - g.B), 0, 1e-6);
        EXPECT_NEAR(static_cast<double>(back->L - g.L), 0, 1e-6);
      }
  }
  // Zone 5 is a Gauss-Krüger zone: its central meridian maps to the false easting.
  const auto meridian5 = GaussKrugerForward({50.5L * kDeg, kZone1965Five.L0 * kDeg}, kZone1965Five);
  ASSERT_TRUE(meridian5);
  EXPECT_EQ(meridian5->Y, 237000);
}

TEST(TransformEngine, CorrectionRoundTrips) {
  struct Centre {
    int zone;
    long double X, Y;
  };
  // The polynomial fits' own origins; the conformal ones are the zone centres.
  const Centre centres[] = {{1, 5517488.5L, 4598889.1L}, {2, 5796241.3L, 4559496.9L},
                            {3, 5970419.5L, 3548547.3L}, {4, 5619707.6L, 3751470.4L},
                            {5, 908669.9L, 244104.1L}};
  for (const auto& c : centres) {
    // Zone 5 is the small one: about 50 km either way.
    const long double reach = c.zone == 5 ? 50000 : 100000;
    // Quarters of the reach give 9 steps each way, so 81 points per zone; with a reach of 100000
    // the step is 25000 m.
    for (long double dx = -reach; dx <= reach; dx += reach / 4)
      for (long double dy = -reach; dy <= reach; dy += reach / 4) {
        const PlanePoint p{c.X + dx, c.Y + dy};
        SCOPED_TRACE(::testing::Message() << "zone " << c.zone << " " << static_cast<double>(dx)
                                          << " " << static_cast<double>(dy));
        const auto poly = ApplyCorrection(c.zone, CorrectionPolynomial, p);
        ASSERT_TRUE(poly);
        // Removal is fed the corrected point, not p, and need not undo the correction to the last
        // digit. The limit is 2 mm for the polynomial kind and about a hundred times tighter for
        // the conformal one.
        const auto polyBack = RemoveCorrection(c.zone, CorrectionPolynomial, *poly);
        ASSERT_TRUE(polyBack);
        EXPECT_NEAR(static_cast<double>(polyBack->X - p.X), 0, 0.002);
        EXPECT_NEAR(static_cast<double>(polyBack->Y - p.Y), 0, 0.002);

        const auto conf = ApplyCorrection(c.zone, CorrectionConformal, p);
        ASSERT_TRUE(conf);
        const auto confBack = RemoveCorrection(c.zone, CorrectionConformal, *conf);
        ASSERT_TRUE(confBack);
        // The zone 3 fit reaches 2.5e-5 m towards its north-west edge.
        const double conformalBound = c.zone == 3 ? 3e-5 : 1e-5;
        EXPECT_NEAR(static_cast<double>(confBack->X - p.X), 0, conformalBound);
        EXPECT_NEAR(static_cast<double>(confBack->Y - p.Y), 0, conformalBound);
      }
  }
  // At the published test points the polynomial round trip is ten times closer.
  for (const auto& [zone, p] : {std::pair{1, P(5487000, 4607000)}, std::pair{5, P(864000, 237000)}}) {
    const auto back = RemoveCorrection(zone, CorrectionPolynomial,
                                       *ApplyCorrection(zone, CorrectionPolynomial, p));
    ASSERT_TRUE(back);
    EXPECT_NEAR(static_cast<double>(back->X - p.X), 0, 0.0002);
    EXPECT_NEAR(static_cast<double>(back->Y - p.Y), 0, 0.0002);
  }
}

TEST(TransformEngine, OptionNoneLeavesProjectionsAlone) {
  const Geodetic g{50.5L * kDeg, 21.5L * kDeg};
  const auto plain = QuasiStereographicForward(g, kStereographicZones1965[0]);
  const auto viaSystem = SystemForward(1, CorrectionNone, g);
  ASSERT_TRUE(plain && viaSystem);
  EXPECT_EQ(plain->X, viaSystem->X);
  EXPECT_EQ(plain->Y, viaSystem->Y);
  const auto corrected = SystemForward(1, CorrectionPolynomial, g);
  ASSERT_TRUE(corrected);
  // The order matters: projection first, correction second. Applying the correction to the plain
  // point by hand must therefore give the same X to the last bit.
  const auto expected = ApplyCorrection(1, CorrectionPolynomial, *plain);
  EXPECT_EQ(corrected->X, expected->X);
  // Options other than 0 only matter for the 1965 zones.
  const PlanePoint p{5762899.7724L, 7500000.0000L};
  EXPECT_EQ(TransformPoint(8, 13, CorrectionNone, p)->X, TransformPoint(8, 13, CorrectionConformal, p)->X);
}

TEST(TransformEngine, BetweenTwo1965ZonesBothCorrectionsApply) {
  // Remove the zone 1 correction, then apply the zone 2 one of the same kind.
  const PlanePoint p{5487000, 4607000};
  const auto viaRoute = TransformPoint(1, 2, CorrectionPolynomial, p);
  // The route by hand: p holds corrected zone 1 coordinates, so the correction comes off before
  // the inverse projection, and the zone 2 correction goes on after the forward one. No datum step
  // lies between, and the exact comparison below would reveal one.
  const auto math = RemoveCorrection(1, CorrectionPolynomial, p);
  const auto g = QuasiStereographicInverse(*math, kStereographicZones1965[0]);
  const auto expected = ApplyCorrection(2, CorrectionPolynomial, *QuasiStereographicForward(*g, kStereographicZones1965[1]));
  ASSERT_TRUE(viaRoute && expected);
  EXPECT_EQ(viaRoute->X, expected->X);
  EXPECT_EQ(viaRoute->Y, expected->Y);
}

TEST(TransformEngine, CatalogueEntries) {
  // The index is the code less one, so index 7 is code 8, the 2000 zone at 21°.
  EXPECT_EQ(SystemCatalogue[0].entry, "1965 strefa 1");
  EXPECT_EQ(SystemCatalogue[7].entry, "2000 strefa 21 (7)");
  EXPECT_EQ(SystemCatalogue[16].entry, "1942 pasy 6 stopniowe poł. 27");
  EXPECT_EQ(SystemCatalogue[20].entry, "GUGIK80");
  for (int code = 1; code <= kSystemCount; ++code) {
    EXPECT_EQ(FindSystem(code)->code, code);
    EXPECT_EQ(FindSystem(code)->zone1965 != 0, code <= 5);
  }
  EXPECT_EQ(FindSystem(0), nullptr);
  EXPECT_EQ(FindSystem(22), nullptr);
}

TEST(TransformEngine, AbsurdInputFailsThePoint) {
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const long double inf = std::numeric_limits<long double>::infinity();
  // Each row has at least one unusable coordinate, sometimes beside a good one. NaN needs its own
  // rows because ordered comparisons with it are false, so a check that only rejects what is too
  // large would let it pass.
  const PlanePoint inputs[] = {{nan, 7500000}, {5762899, nan},  {inf, 7500000}, {5762899, -inf},
                               {1e300L, 1e300L}, {1e300L, 7500000}, {5762899, 1e300L},
                               {-1e300L, 7500000}, {1e30L, 1e30L}, {1e4000L, 1}};
  for (const auto& p : inputs)
    for (int in = 1; in <= kSystemCount; ++in)
      for (int out : {1, 5, 8, 10, 13, 21}) {
        if (in == out) continue;
        for (auto option : {CorrectionNone, CorrectionConformal, CorrectionPolynomial})
          EXPECT_FALSE(TransformPoint(in, out, option, p))
              << in << "->" << out << " " << static_cast<double>(p.X) << " "
              << static_cast<double>(p.Y);
      }
  // The coordinates are ordinary ones, so the unknown code alone has to cause the failure. Codes 0
  // and 22 are ones for which FindSystem returns null.
  EXPECT_FALSE(TransformPoint(0, 8, CorrectionNone, {5762899, 7500000}));
  EXPECT_FALSE(TransformPoint(8, 22, CorrectionNone, {5762899, 7500000}));
  // Far from the ellipsoid's surface the foot-point iteration has no answer.
  EXPECT_FALSE(GeocentricToGeodetic({0, 0, 0}, kGrs80));
  // 1e12 m on each axis is more than 100000 Earth radii out. At the centre, tried just before, the
  // distance from the axis and z are both zero, so no latitude or longitude is singled out.
  EXPECT_FALSE(GeocentricToGeodetic({1e12L, 1e12L, 1e12L}, kGrs80));
}

}  // namespace
}  // namespace wirko
