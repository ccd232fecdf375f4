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
  const auto xText = ExtractField(line, options.xColumn).text;
  const auto yText = ExtractField(line, options.xColumn + 1).text;
  const auto xValue = ParseNumber(xText, '.');
  const auto yValue = ParseNumber(yText, '.');
  if (xValue && yValue) {
    if (const auto result =
            TransformPoint(options.inputCode, options.outputCode, options.option,
                           PlanePoint{*xValue, *yValue});
        result && IsPlausibleMapPoint(*result)) {
      x = FormatTransformResult(result->X);
      y = FormatTransformResult(result->Y);
    }
  }

  // The insertion point: the first character of the result column, or past
  // the end when the line has fewer columns (or none).
  const FieldLookup at = ExtractField(line, options.resultColumn);
  size_t split = 0;
  if (at.positioned) split = std::min(static_cast<size_t>(std::max(at.start, 1) - 1), line.size());
  out.clear();
  out.reserve(line.size() + x.size() + y.size() + 6);
  out.append(line.substr(0, split));
  out.append("  ").append(x).append("  ").append(y).append("  ");
  out.append(line.substr(split));
}

}  // namespace wirko
