// The EPSG codes of the catalogue name the same projected systems as PROJ's
// definitions: reference points computed with cs2cs from geographic
// coordinates on the system's own datum (EPSG:4179 for Krasovsky, EPSG:9702
// for GRS80), northing first.
#include <gtest/gtest.h>

#include <set>

#include "core/transform/catalogue.h"

namespace wirko {
namespace {

TEST(EpsgCodes, MatchPointsProjectedByProj) {
  const struct {
    int code, epsg;
    double latitude, longitude;  // degrees
    double X, Y;
  } cases[] = {
      {1, 3120, 50.9, 21.4, 5497634.1581, 4659273.0116},
      {2, 2172, 53.3, 22.0, 5839279.4258, 4636144.2256},
      {3, 2173, 53.9, 16.5, 6034358.1991, 3467591.8899},
      {4, 2174, 51.3, 16.2, 5585855.5735, 3670071.1724},
      {5, 2175, 50.25, 19.0, 868658.9717, 239971.8024},
      {6, 2176, 51.5, 15.3, 5707315.4368, 5520830.5296},
      {7, 2177, 52.2, 17.6, 5785227.3358, 6472653.5474},
      {8, 2178, 50.1, 21.4, 5551619.1757, 7528616.5276},
      {9, 2179, 53.1, 23.2, 5885595.0372, 8446419.0076},
      {10, 2180, 54.2, 14.5, 713323.8751, 206626.1514},
      {11, 3329, 52.7, 14.8, 5841356.6522, 5486479.4516},
      {12, 3330, 53.3, 18.4, 5908185.4135, 6526668.7572},
      {13, 3331, 49.6, 20.7, 5496496.8639, 7478313.0029},
      {14, 3332, 51.2, 23.9, 5674440.2144, 8493010.3387},
      {15, 3333, 52.0, 16.9, 5765149.9147, 3630484.6343},
      {16, 3334, 51.6, 20.1, 5719322.4349, 4437639.9480},
      {17, 3335, 52.5, 24.0, 5823314.4936, 5296289.9595},
  };
  for (const auto& c : cases) {
    const CoordinateSystem* system = FindSystemByEpsg(c.epsg);
    ASSERT_NE(system, nullptr) << c.epsg;
    EXPECT_EQ(system->code, c.code) << c.epsg;
    const auto plane = SystemForward(c.code, CorrectionNone,
                                     Geodetic{c.latitude * 3600.0L, c.longitude * 3600.0L});
    ASSERT_TRUE(plane) << c.epsg;
    EXPECT_NEAR(static_cast<double>(plane->X), c.X, 0.001) << c.epsg;
    EXPECT_NEAR(static_cast<double>(plane->Y), c.Y, 0.001) << c.epsg;
  }
}

TEST(EpsgCodes, UniqueAndOnlyForExactEquivalents) {
  std::set<int> seen;
  for (const CoordinateSystem& system : SystemCatalogue) {
    if (system.epsg == 0) continue;
    EXPECT_TRUE(seen.insert(system.epsg).second) << system.epsg;
  }
  EXPECT_EQ(seen.size(), 17u);
  // UTM here has the zone in its false easting; GUGIK80 a scale factor of
  // 0.9997142857 where EPSG:3328 has 0.999714; 25833 is plain UTM zone 33.
  for (int code : {18, 19, 20, 21}) {
    EXPECT_EQ(FindSystem(code)->epsg, 0) << code;
  }
  for (int unknown : {0, -2180, 3328, 25833, 4326}) {
    EXPECT_EQ(FindSystemByEpsg(unknown), nullptr) << unknown;
  }
}

}  // namespace
}  // namespace wirko
