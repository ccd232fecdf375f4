#include "core/transform/transformpass.h"

#include <algorithm>
#include <cmath>

#include "core/text/fields.h"
#include "core/text/numbers.h"
#include "core/transform/catalogue.h"

namespace wirko {
namespace {

// Plane coordinates of any real map lie well within 10^8 m. The correction
// polynomials of the 1965 zones, evaluated far outside their zone, give
// numbers like 1.9E+28 that would be written as if they were coordinates;
// such a result (or one that is not finite) fails the point instead.
constexpr long double kMaxPlausibleCoordinate = 1e8L;

bool IsPlausibleMapPoint(const PlanePoint& point) {
  return std::isfinite(point.X) && std::isfinite(point.Y) &&
         std::fabs(point.X) <= kMaxPlausibleCoordinate && std::fabs(point.Y) <= kMaxPlausibleCoordinate;
}

}  // namespace

std::string FormatTransformResult(long double value) { return FormatFixed(value, 10, 4, '.'); }

void TransformLineInto(std::string_view line, std::string& out, const TransformOptions& options) {
  std::string x(kFailedResult);
  std::string y(kFailedResult);
  const FieldLookup xField = ExtractField(line, options.xColumn);
  const FieldLookup yField = ExtractField(line, options.xColumn + 1);
  const auto xValue = ParseNumber(xField.text, '.');
  const auto yValue = ParseNumber(yField.text, '.');
  if (xValue && yValue) {
    if (const auto result =
            TransformPoint(options.inputCode, options.outputCode, options.option,
                           PlanePoint{*xValue, *yValue});
        result && IsPlausibleMapPoint(*result)) {
      x = FormatTransformResult(result->X);
      y = FormatTransformResult(result->Y);
    }
  }

  if (options.replaceSource && yField.found()) {
    // (A column Y means a column X before it.)
    const auto xStart = static_cast<size_t>(xField.start - 1);
    const auto yStart = static_cast<size_t>(yField.start - 1);
    out.assign(line.substr(0, xStart));
    out.append(x);
    out.append(line.substr(xStart + xField.text.size(), yStart - xStart - xField.text.size()));
    out.append(y);
    out.append(line.substr(yStart + yField.text.size()));
    return;
  }

  // The insertion point: the first character of the result column (of X,
  // for results in its place), or past the end when the line has fewer
  // columns (or none).
  const FieldLookup at = options.replaceSource ? xField : ExtractField(line, options.resultColumn);
  size_t split = 0;
  if (at.positioned) split = std::min(static_cast<size_t>(std::max(at.start, 1) - 1), line.size());
  out.clear();
  out.reserve(line.size() + x.size() + y.size() + 6);
  out.append(line.substr(0, split));
  out.append("  ").append(x).append("  ").append(y).append("  ");
  out.append(line.substr(split));
}

}  // namespace wirko
