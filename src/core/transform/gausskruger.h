#pragma once
// The Gauss-Krüger (transverse Mercator) projection through the conformal
// sphere with four-term Krüger series, in both directions. Neither direction
// iterates; both return no value when the arithmetic is undefined or not
// finite, which fails the point being transformed.
#include <optional>

#include "core/transform/ellipsoid.h"
#include "core/transform/geodesy.h"

namespace wirko {

struct ProjectionZone {
  long double L0 = 0;            // central meridian, degrees
  long double m0 = 1;            // scale factor on the central meridian
  long double FE = 0;            // false easting, added to the easting, m
  long double FN = 0;            // northing offset, subtracted from the northing, m
  const Ellipsoid* ellipsoid = &kGrs80;
};

std::optional<PlanePoint> GaussKrugerForward(const Geodetic& point, const ProjectionZone& zone);
std::optional<Geodetic> GaussKrugerInverse(const PlanePoint& point, const ProjectionZone& zone);

}  // namespace wirko
