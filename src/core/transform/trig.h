#pragma once
// Sine, cosine and tangent of the extended format for the angles the
// projections meet (within a few turns). The library functions reduce any
// argument above π/4 with their exact multi-word algorithm, which costs more
// than the function itself; here the reduction to [−π/4, π/4] uses π/2 split
// in two words, exact to about 1e-19 rad (a picometre on the Earth), and the
// library only sees the reduced argument. Arguments beyond ±1e5 rad go to the
// library as they are.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "core/transform/geodesy.h"

namespace wirko::trig {

struct SinCos {
  long double sin;
  long double cos;
};

// π/2 = kHalfPiHigh + kHalfPiLow; kHalfPiHigh has 32 significant bits, so that
// k·kHalfPiHigh is exact for the small k used here.
inline constexpr long double kHalfPiHigh = 1.570796326734125614166259765625L;
inline constexpr long double kHalfPiLow = 6.07710050650619260147514420986e-11L;

inline bool Reduce(long double x, long double& r, long long& quadrant) {
  if (!(std::fabs(x) <= 1e5L)) return false;
  if constexpr (std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= 10) {
    // Nearest multiple k of π/2 without a conversion to an integer (which
    // costs a control-word switch on the x87): adding 1.5·2^63 leaves k in the
    // low bits of the 64-bit significand.
    constexpr long double kShift = 0x1.8p63L;
    const long double shifted = x * (2 / kPi) + kShift;
    const long double k = shifted - kShift;
    std::uint64_t significand;
    std::memcpy(&significand, &shifted, sizeof significand);
    r = (x - k * kHalfPiHigh) - k * kHalfPiLow;
    quadrant = static_cast<long long>(significand & 3);
  } else {
    const long double k = std::nearbyint(x * (2 / kPi));
    r = (x - k * kHalfPiHigh) - k * kHalfPiLow;
    quadrant = static_cast<long long>(k) & 3;
  }
  return true;
}

inline SinCos SinCosOf(long double x) {
  long double r;
  long long q;
  if (!Reduce(x, r, q)) return {std::sin(x), std::cos(x)};
  const long double s = std::sin(r);
  const long double c = std::cos(r);
  switch (q) {
    case 0: return {s, c};
    case 1: return {c, -s};
    case 2: return {-s, -c};
    default: return {-c, s};
  }
}

inline long double Sin(long double x) {
  long double r;
  long long q;
  if (!Reduce(x, r, q)) return std::sin(x);
  const long double v = (q & 1) ? std::cos(r) : std::sin(r);
  return (q & 2) ? -v : v;
}

inline long double Cos(long double x) {
  long double r;
  long long q;
  if (!Reduce(x, r, q)) return std::cos(x);
  const long double v = (q & 1) ? std::sin(r) : std::cos(r);
  return ((q + 1) & 2) ? -v : v;
}

inline long double Tan(long double x) {
  long double r;
  long long q;
  if (!Reduce(x, r, q)) return std::tan(x);
  const long double t = std::tan(r);
  return (q & 1) ? -1 / t : t;
}

}  // namespace wirko::trig
