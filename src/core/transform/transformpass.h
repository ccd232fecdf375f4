#pragma once
// The document pass of the transformation tool: every line gets the
// transformed X and Y of two adjacent columns inserted as two new columns,
// or "###" twice when the line holds no transformable point. The editor's
// dialog and the batch program both call TransformLines.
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
};

// A point that cannot be transformed gets this in place of X and of Y.
inline constexpr std::string_view kFailedResult = kFailedValue;

// A result as written into the document: rounded once, half away from zero, to
// 10 significant digits and at most 4 decimals, then padded to 4 decimals,
// always with the period.
std::string FormatTransformResult(long double value);

// One line with its results inserted: the characters before the result
// column, two spaces, X, two spaces, Y, two spaces, the rest of the line.
std::string TransformLine(std::string_view line, const TransformOptions& options);

// Every line of the document, in order (pass the lines with std::move to let
// the result reuse their list). Numbers are read and written with the period
// whatever the program's separator; the editor keeps the period as its
// separator for the rest of the run after a transformation. Large documents are split over the
// processor's cores; the result does not depend on it.
Lines TransformLines(Lines lines, const TransformOptions& options);
// The same for lines viewed in a text (e.g. a large document a block at a
// time), giving the transformed lines.
template <LineViewList Views>
Lines TransformLines(const Views& lines, const TransformOptions& options);

}  // namespace wirko
