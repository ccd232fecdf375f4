#pragma once
// The document pass of the transformation tool: every line gets the
// transformed X and Y of two adjacent columns inserted as two new columns,
// or "###" twice when the line holds no transformable point: a line-local
// tool (core/text/linetool.h) that the editor's dialog and the batch program
// both run, spread over the processor's cores.
#include <string>
#include <string_view>

#include "core/text/document.h"
#include "core/text/fields.h"
#include "core/transform/correction1965.h"

namespace wirko {

struct TransformOptions {
  int inputCode = 0;   // system codes 1…21
  int outputCode = 0;
  CorrectionOption option = CorrectionPolynomial;
  int xColumn = 2;       // Y is the column after it
  int resultColumn = 5;  // the results are inserted before this column

  // A point costs far more than reading its line.
  static constexpr bool kSplitOverCores = true;
};

// A point that cannot be transformed gets this in place of X and of Y.
inline constexpr std::string_view kFailedResult = kFailedValue;

// A result as written into the document: rounded once, half away from zero, to
// 10 significant digits and at most 4 decimals, then padded to 4 decimals,
// always with the period.
std::string FormatTransformResult(long double value);

// One line with its results inserted: the characters before the result
// column, two spaces, X, two spaces, Y, two spaces, the rest of the line.
// Numbers are read and written with the period whatever the program's
// separator; the editor keeps the period as its separator for the rest of
// the run after a transformation.
void TransformLineInto(std::string_view line, std::string& out, const TransformOptions& options);

}  // namespace wirko
