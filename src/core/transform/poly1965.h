#pragma once
// The coefficient tables of the general (polynomial) correction of the 1965
// system, generated at build time from data/poly1965/*.csv (see PROVENANCE.md
// there). Rows are ordered by p, then q, over the full triangle p + q <= n.
#include <span>

namespace wirko {

struct PolynomialCoefficient {
  int p;
  int q;
  long double a;  // coefficient of the X output
  long double b;  // coefficient of the Y output
};

// [zone − 1][0 = apply (mathematical -> corrected), 1 = remove].
extern const std::span<const PolynomialCoefficient> kPoly1965Coefficients[5][2];

}  // namespace wirko
