#pragma once
// The catalogue of the 21 coordinate systems, numbered by system code, and
// TransformPoint, which routes every transformation through geodetic
// coordinates: inverse of the input system, change of datum when the two
// systems lie on different ellipsoids, forward of the output system.
#include <optional>
#include <string_view>

#include "core/transform/correction1965.h"
#include "core/transform/gausskruger.h"
#include "core/transform/geodesy.h"
#include "core/transform/stereographic.h"

namespace wirko {

inline constexpr int kSystemCount = 21;

struct CoordinateSystem {
  enum class Projection { GaussKruger, QuasiStereographic };
  int code;
  std::string_view entry;  // the list entry, UTF-8
  const Ellipsoid* datum;
  Projection projection;
  ProjectionZone zone;              // Gauss-Krüger systems
  const StereographicZone* stereo;  // quasi-stereographic systems
  int zone1965;                     // 1-5 for the 1965 zones, else 0
  // The EPSG code of the same projected system (northing first, as here), or
  // 0 when none defines exactly this one. The 1965 codes are the mathematical
  // coordinates (correction option 0); no code has the UTM false eastings
  // used here, nor the GUGIK80 scale factor 0.9997142857 (EPSG:3328 has
  // 0.999714).
  int epsg = 0;
};

// Indexed by code − 1.
extern const CoordinateSystem SystemCatalogue[kSystemCount];

// The system of a code, or nullptr for a code outside 1…21.
const CoordinateSystem* FindSystem(int code);

// The system an EPSG code names, or nullptr when no system of the list has it.
const CoordinateSystem* FindSystemByEpsg(int epsg);

// The system's own operations; for the 1965 zones with the correction option.
std::optional<Geodetic> SystemInverse(int code, CorrectionOption option, const PlanePoint& point);
std::optional<PlanePoint> SystemForward(int code, CorrectionOption option, const Geodetic& point);

// The point (X, Y) of system inputCode in system outputCode, or no value when
// the arithmetic anywhere on the way is undefined or not finite, or a code is
// unknown. Pure: it keeps no state between calls.
std::optional<PlanePoint> TransformPoint(int inputCode, int outputCode, CorrectionOption option,
                                         const PlanePoint& point);

}  // namespace wirko
