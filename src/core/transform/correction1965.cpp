/*
 * Converts 1965 plane coordinates between their mathematical and corrected forms. ApplyCorrection
 * and RemoveCorrection both go through Correct, which checks the zone, picks the method and
 * rejects results that are not finite. The conformal method uses a complex polynomial in zones 1
 * to 4 and a similarity in zone 5; the general method uses a pair of real polynomials in all five
 * zones. Each direction has its own constants, so removing a correction is a direct evaluation,
 * with no iteration.
 */
#include "core/transform/correction1965.h"

namespace wirko {

// Apply and remove are separate polynomials, so a round trip comes back very close to the start
// but not exactly. c[1].re is near 1/s (250000 for s = 0.000004), which undoes the scaling and
// makes the whole mapping almost the identity plus a small shift.
const ConformalCorrection kConformalCorrections[4][2] = {
    {{5467000, 4637000, 0.000004L,
      {{-0.03340167621577065L, 0.04302727092288429L},
       {249999.9472248466L, 0.2841593453968246L},
       {0.1214822794519258L, -0.05082253105845426L},
       {-0.04295955938547134L, 0.01461951494207546L},
       {-0.3172163540082451L, 0.3675237943165958L},
       {0.3489594480544658L, -0.4158803715756131L},
       {-0.1561907297649505L, 0.5307069502578784L}}},
     {5467000, 4637000, 0.000004L,
      {{0.03340178426648935L, -0.04302745540538037L},
       {250000.0527747342L, -0.2841595629437397L},
       {-0.1214826557880932L, 0.05082289811399823L},
       {0.04295974591472364L, -0.01462019182435701L},
       {0.3172151716162325L, -0.3675293851309888L},
       {-0.3489550399532163L, 0.4158875560708269L},
       {0.1561882520152792L, -0.5307111764956306L}}}},
    {{5806000, 4603000, 0.000005L,
      {{-0.06209662135063505L, 0.1747785672678384L},
       {200000.1169362477L, -0.3627250469301453L},
       {-0.04695637835718934L, 0.1122836753674319L},
       {-0.1631727332307064L, -0.05748691243568283L},
       {0.09839226631868964L, 0.01549114756325055L},
       {-0.01231719368992591L, -0.003609265660030901L},
       {0.01356018155366265L, -0.09322372877701708L}}},
     {5806000, 4603000, 0.000005L,
      {{0.06209687782760201L, -0.1747783227324409L},
       {199999.8830627354L, 0.362724417161617L},
       {0.04695732954471835L, -0.1122835462178213L},
       {0.1631715377639032L, 0.05748798185390257L},
       {-0.09839126391557999L, -0.01549226372171511L},
       {0.01231709001741704L, 0.003609586315584357L},
       {-0.01356104821336337L, 0.09322356806158394L}}}},
    {{5999000, 3501000, 0.000004L,
      {{-0.1257168170418405L, -0.2187591575330421L},
       {250000.0411063001L, -0.4125361863770056L},
       {0.7213538031386957L, -1.173838417595244L},
       {1.263952325591855L, -0.6032014573466404L},
       {1.334630302001913L, -0.3036284540371411L},
       {1.165912604915088L, -0.1551744087950569L},
       {0.6914861435607991L, 0.2824351659242815L}}},
     {5999000, 3501000, 0.000004L,
      {{0.1257167362996199L, 0.2187591860123365L},
       {249999.9588916813L, 0.4125357594716193L},
       {-0.7213579286803711L, 1.173834257363342L},
       {-1.26396014462225L, 0.6031878499620579L},
       {-1.334627669324667L, 0.3036070552596696L},
       {-1.165903092615384L, 0.155158755215186L},
       {-0.6914771339543959L, -0.282438168509082L}}}},
    {{5627000, 3703000, 0.000004L,
      {{0.09728897372072819L, -0.09348434173549706L},
       {249999.5233861737L, -0.04197069325082878L},
       {-0.04379126023350294L, 0.1772767260379862L},
       {0.1239566739272333L, 0.08397628427422858L},
       {-0.01042585697359768L, -0.1803939281064229L},
       {0.1568331817578197L, -0.001643789895664443L},
       {-0.0120007824323203L, 0.08028648976314635L}}},
     {5627000, 3703000, 0.000004L,
      {{-0.09728915225499032L, 0.09348448565039304L},
       {250000.4766144818L, 0.041970929851502L},
       {0.04379227459832826L, -0.1772776113575069L},
       {-0.1239583420588916L, -0.08397717475466619L},
       {0.01042563635856124L, 0.1803955823286215L},
       {-0.1568343554253314L, 0.001644176779339403L},
       {0.01200132678221892L, -0.08028731151824332L}}}},
};

// Computes origin + c[0] + c[1]z + … + c[6]z^6, with X as the real part and Y as the imaginary
// part. In zone 1, applying to a point 1000 m from the origin in X gives z = 0.004, and the linear
// term returns about 999.9998 m of it.
PlanePoint EvaluateConformalCorrection(const ConformalCorrection& k, const PlanePoint& point) {
  const Complex z{(point.X - k.X0) * k.s, (point.Y - k.Y0) * k.s};
  PlanePoint out{k.X0 + k.c[0].re, k.Y0 + k.c[0].im};
  Complex P{1, 0};
  for (int i = 1; i <= 6; ++i) {
    // P holds z^i from here on; the two sums below are the real and imaginary parts of P * c[i].
    P = P * z;
    out.X = out.X + P.re * k.c[i].re - P.im * k.c[i].im;
    out.Y = out.Y + P.im * k.c[i].re + P.re * k.c[i].im;
  }
  return out;
}

// Shifts to one fixed point, multiplies by m(1 + i·epsilon) and shifts to the other, so the first
// fixed point lands exactly on the second. Applying to a point 1000 m further in X gives offsets
// of about 1000.0012 m in X and 0.0020 m in Y.
PlanePoint Zone5Similarity(bool apply, const PlanePoint& point) {
  // Fixed points of the mathematical and of the corrected coordinates.
  constexpr long double kMathX = 864349.7468L, kMathY = 237397.7296L;
  constexpr long double kCorrX = 864350.1916L, kCorrY = 237397.6725L;
  if (apply) {
    constexpr long double epsilon = 0.00000197073L, m = 1.0000011614L;
    const long double dx = point.X - kMathX, dy = point.Y - kMathY;
    return PlanePoint{(dx - epsilon * dy) * m + kCorrX, (epsilon * dx + dy) * m + kCorrY};
  }
  // Opposite rotation and nearly reciprocal scale: together with the apply branch they cancel to a
  // few parts in 10^12, not exactly.
  constexpr long double epsilon = -0.00000197073L, m = 0.9999988386L;
  const long double dx = point.X - kCorrX, dy = point.Y - kCorrY;
  return PlanePoint{(dx - epsilon * dy) * m + kMathX, (epsilon * dx + dy) * m + kMathY};
}

// Does not check the zone, which indexes both tables; Correct does so before calling. The result
// only views the coefficients through a span and does not own them.
PolynomialCorrection Polynomial1965(int zone, bool apply) {
  struct Scalars {
    int n;
    long double s, x0, y0, X0, Y0;
  };
  // Within a zone the two rows swap their origins: the output origin of apply is the input origin
  // of remove. Keep them paired when changing a value.
  static constexpr Scalars kScalars[5][2] = {
      {{16, 0.00000316701285208058L, 5517488.50603L, 4598889.1111L, 5517488.53158L, 4598889.14168L},
       {16, 0.00000316700906695084L, 5517488.53158L, 4598889.14168L, 5517488.50603L, 4598889.1111L}},
      {{16, 0.00000366728860991941L, 5796241.28401L, 4559496.86327L, 5796241.21486L, 4559496.99075L},
       {16, 0.00000366728281183833L, 5796241.21486L, 4559496.99075L, 5796241.28401L, 4559496.86327L}},
      {{16, 0.00000376506426727652L, 5970419.49328L, 3548547.30784L, 5970419.3611L, 3548547.29359L},
       {16, 0.00000376507921820784L, 5970419.3611L, 3548547.29359L, 5970419.49328L, 3548547.30784L}},
      {{16, 0.00000338504778871894L, 5619707.60717L, 3751470.35185L, 5619707.74836L, 3751470.26874L},
       {16, 0.00000338505646756076L, 5619707.74836L, 3751470.26874L, 5619707.60717L, 3751470.35185L}},
      {{12, 0.00000468604484483043L, 908669.91787L, 244104.09992L, 908670.18005L, 244104.06678L},
       {12, 0.0000046860488749539L, 908670.18005L, 244104.06678L, 908669.91787L, 244104.09992L}},
  };
  const Scalars& k = kScalars[zone - 1][apply ? 0 : 1];
  return PolynomialCorrection{k.n, k.s, k.x0, k.y0, k.X0, k.Y0,
                              kPoly1965Coefficients[zone - 1][apply ? 0 : 1]};
}

// Evaluates two polynomials in u and v over the terms with p + q <= n. That takes (n + 1)(n + 2) /
// 2 coefficients, 153 for n = 16 and 91 for n = 12, and the span must hold at least that many
// because nothing checks its size.
PlanePoint EvaluatePolynomialCorrection(const PolynomialCorrection& k, const PlanePoint& point) {
  // Scaling keeps high powers manageable: in zone 1 an offset of 100 km becomes about 0.317, whose
  // 16th power is near 1e-8, while the raw offset would reach 1e80.
  const long double u = (point.X - k.x0) * k.s;
  const long double v = (point.Y - k.y0) * k.s;
  PlanePoint out{k.X0, k.Y0};
  // The table runs over (p, q) in the order of the loops below.
  const PolynomialCoefficient* c = k.coefficients.data();
  long double pu = 1;
  for (int p = 0; p <= k.n; ++p) {
    long double pv = 1;
    // The pointer advances once per term and is not reset between rows. For n = 2 the order is
    // (0,0), (0,1), (0,2), (1,0), (1,1), (2,0); a table in another order would pair coefficients
    // with the wrong powers.
    for (int q = 0; q <= k.n - p; ++q, ++c) {
      out.X = out.X + pu * pv * c->a;
      out.Y = out.Y + pu * pv * c->b;
      pv = pv * v;
    }
    pu = pu * u;
  }
  return out;
}

namespace {

std::optional<PlanePoint> Correct(int zone, CorrectionOption option, bool apply,
                                  const PlanePoint& point) {
  // Comes before the switch because zone - 1 indexes the tables below. A bad zone therefore gives
  // no value even with CorrectionNone.
  if (zone < 1 || zone > 5) return std::nullopt;
  PlanePoint out = point;
  switch (option) {
    case CorrectionNone:
      break;
    case CorrectionConformal:
      // The conformal table has only four rows, so zone 5 must branch off before the index is
      // formed.
      out = zone == 5 ? Zone5Similarity(apply, point)
                      : EvaluateConformalCorrection(kConformalCorrections[zone - 1][apply ? 0 : 1],
                                                    point);
      break;
    case CorrectionPolynomial:
      out = EvaluatePolynomialCorrection(Polynomial1965(zone, apply), point);
      break;
    // Reached by an integer cast to the enum with some other value.
    default:
      return std::nullopt;
  }
  // Also covers CorrectionNone, so an infinite or NaN input is not passed through.
  if (!AllFinite(out.X, out.Y)) return std::nullopt;
  return out;
}

}  // namespace

// From mathematical to corrected coordinates, for use after the forward projection.
std::optional<PlanePoint> ApplyCorrection(int zone, CorrectionOption option,
                                          const PlanePoint& point) {
  return Correct(zone, option, true, point);
}

// From corrected to mathematical coordinates, for use before the inverse projection.
std::optional<PlanePoint> RemoveCorrection(int zone, CorrectionOption option,
                                           const PlanePoint& point) {
  return Correct(zone, option, false, point);
}

}  // namespace wirko
