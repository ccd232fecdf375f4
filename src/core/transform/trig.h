#pragma once
// Sine, cosine and tangent of the extended format for the angles the
// projections meet (within a few turns), several times faster than the
// library's: the library reduces any argument above π/4 with its exact
// multi-word algorithm and then evaluates a general kernel. Here the reduction
// to [−π/4, π/4] uses π/2 split in two words, exact to about 1e-19 rad (a
// picometre on the Earth), followed by a Taylor polynomial exact to the last
// bit or two of the format. Arguments beyond ±1e5 rad go to the library.
#include <array>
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

// Taylor series on the reduced argument |r| ≤ π/4: sin to r^19 and cos to
// r^18 leave remainders below 5e-21, a tenth of the format's last bit.
// 1/n! is exact up to the one rounding of the quotient (n! ≤ 20! is exact).
constexpr long double InverseFactorial(int n) {
  long double f = 1;
  for (int i = 2; i <= n; ++i) f *= i;
  return 1 / f;
}

inline long double KernelSin(long double r) {
  constexpr long double c3 = -InverseFactorial(3), c5 = InverseFactorial(5),
                        c7 = -InverseFactorial(7), c9 = InverseFactorial(9),
                        c11 = -InverseFactorial(11), c13 = InverseFactorial(13),
                        c15 = -InverseFactorial(15), c17 = InverseFactorial(17),
                        c19 = -InverseFactorial(19);
  const long double z = r * r;
  const long double p =
      c3 + z * (c5 + z * (c7 + z * (c9 + z * (c11 + z * (c13 + z * (c15 + z * (c17 + z * c19)))))));
  return r + r * z * p;
}

inline long double KernelCos(long double r) {
  constexpr long double c4 = InverseFactorial(4), c6 = -InverseFactorial(6),
                        c8 = InverseFactorial(8), c10 = -InverseFactorial(10),
                        c12 = InverseFactorial(12), c14 = -InverseFactorial(14),
                        c16 = InverseFactorial(16), c18 = -InverseFactorial(18);
  const long double z = r * r;
  const long double p =
      c4 + z * (c6 + z * (c8 + z * (c10 + z * (c12 + z * (c14 + z * (c16 + z * c18))))));
  return (1 - z / 2) + z * z * p;
}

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
  const long double s = KernelSin(r);
  const long double c = KernelCos(r);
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
  const long double v = (q & 1) ? KernelCos(r) : KernelSin(r);
  return (q & 2) ? -v : v;
}

inline long double Cos(long double x) {
  long double r;
  long long q;
  if (!Reduce(x, r, q)) return std::cos(x);
  const long double v = (q & 1) ? KernelSin(r) : KernelCos(r);
  return ((q + 1) & 2) ? -v : v;
}

inline long double Tan(long double x) {
  long double r;
  long long q;
  if (!Reduce(x, r, q)) return std::tan(x);
  const long double s = KernelSin(r);
  const long double c = KernelCos(r);
  return (q & 1) ? -c / s : s / c;
}

// e^x: x = k·ln 2 + r with |r| ≤ ln 2 / 2, a Taylor polynomial in r and the
// power of two set in the exponent field.
// Beyond ±1000 (overflow and underflow included) the library's.
inline long double Exp(long double x) {
  if constexpr (std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= 10) {
    if (std::fabs(x) <= 1000) {
      constexpr long double kLn2High = 0.69314718060195446014404296875L;  // 32 bits
      constexpr long double kLn2Low = -4.20091507268108472918234319245e-11L;
      constexpr long double kInverseLn2 = 1.442695040888963407359924681L;
      constexpr long double kShift = 0x1.8p63L;
      const long double shifted = x * kInverseLn2 + kShift;
      const long double k = shifted - kShift;
      std::uint64_t significand;
      std::memcpy(&significand, &shifted, sizeof significand);
      const auto n = static_cast<std::int64_t>(significand - 0xC000000000000000ull);
      const long double r = (x - k * kLn2High) - k * kLn2Low;
      // Degree 16 (remainder below 5e-23), as even and odd halves in r² so
      // that the two chains of multiplications overlap.
      static constexpr auto c = [] {
        std::array<long double, 17> t{};
        for (int i = 0; i < 17; ++i) t[i] = InverseFactorial(i);
        return t;
      }();
      const long double z = r * r;
      long double even = c[16];
      long double odd = c[15];
      for (int i = 14; i >= 0; i -= 2) {
        even = even * z + c[i];
        if (i > 0) odd = odd * z + c[i - 1];
      }
      const long double p = even + r * odd;
      // 2^n: significand 1.0, biased exponent 16383 + n.
      unsigned char bytes[sizeof(long double)] = {};
      const std::uint64_t one = 0x8000000000000000ull;
      const std::uint16_t exponent = static_cast<std::uint16_t>(16383 + n);
      std::memcpy(bytes, &one, sizeof one);
      std::memcpy(bytes + 8, &exponent, sizeof exponent);
      long double scale;
      std::memcpy(&scale, bytes, sizeof scale);
      return p * scale;
    }
  }
  return std::exp(x);
}

// arctan x: for |x| > 1 through π/2 − arctan(1/x); then about the nearest
// multiple c of 1/8, arctan a = arctan c + arctan((a − c)/(1 + a·c)) with the
// second argument below 1/16 and a Taylor polynomial to t^17 (remainder below
// 1e-24). Non-finite arguments go to the library.
inline long double Atan(long double x) {
  if constexpr (std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= 10) {
    if (std::isfinite(x)) {
      static constexpr long double kAtanEighths[9] = {
          0.0L,
          0.124354994546761435031354849163871026L,
          0.244978663126864154172082481211275811L,
          0.3587706702705722203959200639264605L,
          0.463647609000806116214256231461214402L,
          0.55859931534356243597150821640166127L,
          0.643501108793284386802809228717322638L,
          0.718829999621624505417014151525904654L,
          0.785398163397448309615660845819875721L,
      };
      constexpr long double kShift = 0x1.8p63L;
      long double a = std::fabs(x);
      const bool inverted = a > 1;
      if (inverted) a = 1 / a;
      const long double shifted = a * 8 + kShift;
      const long double c = (shifted - kShift) / 8;
      std::uint64_t significand;
      std::memcpy(&significand, &shifted, sizeof significand);
      const auto i = static_cast<int>(significand & 15);  // 0…8
      const long double t = (a - c) / (1 + a * c);
      const long double z = t * t;
      const long double p =
          -1.0L / 3 + z * (1.0L / 5 + z * (-1.0L / 7 + z * (1.0L / 9 + z * (-1.0L / 11 + z * (1.0L / 13 + z * (-1.0L / 15 + z * (1.0L / 17)))))));
      long double r = kAtanEighths[i] + (t + t * z * p);
      if (inverted) r = (kHalfPiHigh - r) + kHalfPiLow;
      return x < 0 ? -r : r;
    }
  }
  return std::atan(x);
}

}  // namespace wirko::trig
