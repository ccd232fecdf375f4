#pragma once
// Change of datum between GRS80 (1992, 2000, UTM) and Krasovsky (1942, 1965,
// GUGIK80): geodetic -> geocentric, a seven-parameter similarity of the
// geocentric coordinates, geocentric -> geodetic on the other ellipsoid.
#include <optional>

#include "core/transform/ellipsoid.h"
#include "core/transform/geodesy.h"

namespace wirko {

// Rounds of the Newton iteration of GeocentricToGeodetic before a point is
// given up. Points near the surface need two or three.
inline constexpr int kGeocentricMaxRounds = 50;

Geocentric GeodeticToGeocentric(const Geodetic& point, long double h, const Ellipsoid& ellipsoid);
// No value when the iteration does not converge or the arithmetic is undefined.
std::optional<Geodetic> GeocentricToGeodetic(const Geocentric& point, const Ellipsoid& ellipsoid);

// The two similarity transformations; separate published constants, each used
// only in its own direction.
Geocentric Grs80ToKrasovskySimilarity(const Geocentric& p);
Geocentric KrasovskyToGrs80Similarity(const Geocentric& p);

// The GRS80 height (m) of the Krasovsky ellipsoid's surface over Poland, for a
// point given on GRS80 in arcseconds.
long double KrasovskySurfaceHeight(const Geodetic& point);

std::optional<Geodetic> Grs80ToKrasovsky(const Geodetic& point);
std::optional<Geodetic> KrasovskyToGrs80(const Geodetic& point);

}  // namespace wirko
