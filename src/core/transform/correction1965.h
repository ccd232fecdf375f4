#pragma once
// Corrections of the 1965 system: between the mathematical coordinates of the
// projections and the coordinates in use in the field. Per zone (1-5) and
// direction: apply (mathematical -> corrected) and remove (corrected ->
// mathematical). Neither checks that the point lies in its zone.
#include <optional>
#include <span>

#include "core/transform/geodesy.h"
#include "core/transform/poly1965.h"
#include "core/transform/stereographic.h"

namespace wirko {

enum CorrectionOption {
  CorrectionNone = 0,        // "Bez korekt (matematyczna)"
  CorrectionConformal = 1,   // "Konforemna"
  CorrectionPolynomial = 2,  // "Ogólna (wielomianowa) - ZALECANA"
};

// Conformal correction of zones 1-4: a complex polynomial of degree 6.
struct ConformalCorrection {
  long double X0;
  long double Y0;
  long double s;
  Complex c[7];
};
// [zone − 1][0 = apply, 1 = remove], zones 1 to 4.
extern const ConformalCorrection kConformalCorrections[4][2];
PlanePoint EvaluateConformalCorrection(const ConformalCorrection& correction,
                                       const PlanePoint& point);

// Conformal correction of zone 5: a plane similarity about two fixed points.
PlanePoint Zone5Similarity(bool apply, const PlanePoint& point);

// General correction: a pair of bivariate polynomials of degree n.
struct PolynomialCorrection {
  int n;
  long double s;
  long double x0;  // input origin
  long double y0;
  long double X0;  // output origin
  long double Y0;
  std::span<const PolynomialCoefficient> coefficients;
};
// Zone 1-5, apply or remove.
PolynomialCorrection Polynomial1965(int zone, bool apply);
PlanePoint EvaluatePolynomialCorrection(const PolynomialCorrection& correction,
                                        const PlanePoint& point);

// Zone 1-5, option CorrectionConformal or CorrectionPolynomial (CorrectionNone
// returns the point unchanged). No value when the result is not finite.
std::optional<PlanePoint> ApplyCorrection(int zone, CorrectionOption option,
                                          const PlanePoint& point);
std::optional<PlanePoint> RemoveCorrection(int zone, CorrectionOption option,
                                           const PlanePoint& point);

}  // namespace wirko
