/*
 * Describes each coordinate system as one row of a constant table and carries points between
 * systems by way of latitude and longitude in arcseconds. A row's projection kind decides which of
 * its two parameter sets is read, and its ellipsoid pointer decides whether a datum change is
 * needed. Corrections of the 1965 zones sit on the plane side: removed before the inverse
 * projection, applied after the forward one. A stage that yields no value ends the transformation.
 */
#include "core/transform/catalogue.h"

#include "core/transform/datum.h"

namespace wirko {
namespace {

using Projection = CoordinateSystem::Projection;

// The ellipsoid pointer is stored twice, for the datum comparison and for the projection formulas,
// and the two must agree.
constexpr CoordinateSystem GaussKruger(int code, std::string_view entry, const Ellipsoid* datum,
                                       long double L0, long double m0, long double FE,
                                       long double FN, int epsg) {
  return CoordinateSystem{code, entry, datum, Projection::GaussKruger,
                          ProjectionZone{L0, m0, FE, FN, datum}, nullptr, 0, epsg};
}

// The zone member keeps its defaults, which name GRS80, so it must not be used for these rows.
constexpr CoordinateSystem Stereographic(int code, std::string_view entry, const StereographicZone* zone,
                               int zone1965, int epsg) {
  return CoordinateSystem{code,   entry, &kKrasovsky, Projection::QuasiStereographic,
                          ProjectionZone{}, zone, zone1965, epsg};
}

// Projected like the other Gauss-Krüger rows, but the nonzero zone1965 makes the correction option
// apply.
constexpr CoordinateSystem Zone1965Five() {
  return CoordinateSystem{5, "1965 strefa 5", &kKrasovsky, Projection::GaussKruger,
                          kZone1965Five, nullptr, 5, 2175};
}

}  // namespace

// Row order matters, since code 10 is read from index 9. A row left out at the end would compile
// as a zeroed entry with null pointers.
constinit const CoordinateSystem SystemCatalogue[kSystemCount] = {
    Stereographic(1, "1965 strefa 1", &kStereographicZones1965[0], 1, 3120),
    Stereographic(2, "1965 strefa 2", &kStereographicZones1965[1], 2, 2172),
    Stereographic(3, "1965 strefa 3", &kStereographicZones1965[2], 3, 2173),
    Stereographic(4, "1965 strefa 4", &kStereographicZones1965[3], 4, 2174),
    Zone1965Five(),
    GaussKruger(6, "2000 strefa 15 (5)", &kGrs80, 15, 0.999923L, 5500000, 0, 2176),
    GaussKruger(7, "2000 strefa 18 (6)", &kGrs80, 18, 0.999923L, 6500000, 0, 2177),
    GaussKruger(8, "2000 strefa 21 (7)", &kGrs80, 21, 0.999923L, 7500000, 0, 2178),
    GaussKruger(9, "2000 strefa 24 (8)", &kGrs80, 24, 0.999923L, 8500000, 0, 2179),
    GaussKruger(10, "1992", &kGrs80, 19, 0.9993L, 500000, 5300000, 2180),
    GaussKruger(11, "1942 pasy 3 stopniowe poł. 15", &kKrasovsky, 15, 1, 5500000, 0, 3329),
    GaussKruger(12, "1942 pasy 3 stopniowe poł. 18", &kKrasovsky, 18, 1, 6500000, 0, 3330),
    GaussKruger(13, "1942 pasy 3 stopniowe poł. 21", &kKrasovsky, 21, 1, 7500000, 0, 3331),
    GaussKruger(14, "1942 pasy 3 stopniowe poł. 24", &kKrasovsky, 24, 1, 8500000, 0, 3332),
    GaussKruger(15, "1942 pasy 6 stopniowe poł. 15", &kKrasovsky, 15, 1, 3500000, 0, 3333),
    GaussKruger(16, "1942 pasy 6 stopniowe poł. 21", &kKrasovsky, 21, 1, 4500000, 0, 3334),
    GaussKruger(17, "1942 pasy 6 stopniowe poł. 27", &kKrasovsky, 27, 1, 5500000, 0, 3335),
    GaussKruger(18, "UTM poł. 15", &kGrs80, 15, 0.9996L, 3500000, 0, 0),
    GaussKruger(19, "UTM poł. 21", &kGrs80, 21, 0.9996L, 4500000, 0, 0),
    GaussKruger(20, "UTM poł. 27", &kGrs80, 27, 0.9996L, 5500000, 0, 0),
    Stereographic(21, "GUGIK80", &kGugik80Zone, 0, 0),
};

const CoordinateSystem* FindSystem(int code) {
  if (code < 1 || code > kSystemCount) return nullptr;
  return &SystemCatalogue[code - 1];
}

const CoordinateSystem* FindSystemByEpsg(int epsg) {
  // Zero marks rows without a code; unguarded, a search for 0 would return system 18.
  if (epsg <= 0) return nullptr;
  for (const CoordinateSystem& system : SystemCatalogue)
    if (system.epsg == epsg) return &system;
  return nullptr;
}

std::optional<Geodetic> SystemInverse(int code, CorrectionOption option, const PlanePoint& point) {
  const CoordinateSystem* system = FindSystem(code);
  if (!system) return std::nullopt;
  PlanePoint plane = point;
  // Outside the 1965 zones the option is ignored, so callers may pass any.
  if (system->zone1965 != 0 && option != CorrectionNone) {
    const auto mathematical = RemoveCorrection(system->zone1965, option, point);
    if (!mathematical) return std::nullopt;
    plane = *mathematical;
  }
  if (system->projection == Projection::QuasiStereographic)
    return QuasiStereographicInverse(plane, *system->stereo);
  return GaussKrugerInverse(plane, system->zone);
}

std::optional<PlanePoint> SystemForward(int code, CorrectionOption option, const Geodetic& point) {
  const CoordinateSystem* system = FindSystem(code);
  if (!system) return std::nullopt;
  const auto plane = system->projection == Projection::QuasiStereographic
                         ? QuasiStereographicForward(point, *system->stereo)
                         : GaussKrugerForward(point, system->zone);
  // The empty check comes first because the correction dereferences the plane point.
  if (!plane || system->zone1965 == 0 || option == CorrectionNone) return plane;
  return ApplyCorrection(system->zone1965, option, *plane);
}

std::optional<PlanePoint> TransformPoint(int inputCode, int outputCode, CorrectionOption option,
                                         const PlanePoint& point) {
  const CoordinateSystem* input = FindSystem(inputCode);
  const CoordinateSystem* output = FindSystem(outputCode);
  if (!input || !output || !AllFinite(point.X, point.Y)) return std::nullopt;

  auto geodetic = SystemInverse(inputCode, option, point);
  if (!geodetic) return std::nullopt;
  // Compares addresses, not parameters: 5 to 10 changes datum, 11 to 1 does not. With two
  // ellipsoids in the table, an input not on GRS80 is on Krasovsky.
  if (input->datum != output->datum) {
    geodetic = input->datum == &kGrs80 ? Grs80ToKrasovsky(*geodetic) : KrasovskyToGrs80(*geodetic);
    if (!geodetic) return std::nullopt;
  }
  // One option serves both ends, and equal codes still make the full round trip.
  return SystemForward(outputCode, option, *geodetic);
}

}  // namespace wirko
