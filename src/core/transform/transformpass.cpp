#include "core/transform/transformpass.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <thread>
#include <vector>

#include "core/text/fields.h"
#include "core/text/numbers.h"
#include "core/transform/catalogue.h"

namespace wirko {
namespace {

// Below this many lines a second thread costs more than it saves.
constexpr size_t kLinesPerThread = 20000;
constexpr unsigned kMaxThreads = 8;

// Plane coordinates of any real map lie well within 10^8 m. The correction
// polynomials of the 1965 zones, evaluated far outside their zone, give
// numbers like 1.9E+28 that would be written as if they were coordinates;
// such a result (or one that is not finite) fails the point instead.
constexpr long double kMaxPlausibleCoordinate = 1e8L;

bool IsPlausibleMapPoint(const PlanePoint& point) {
  return std::isfinite(point.X) && std::isfinite(point.Y) &&
         std::fabs(point.X) <= kMaxPlausibleCoordinate && std::fabs(point.Y) <= kMaxPlausibleCoordinate;
}

// results[i] = the transformed lines[i], for i in [begin, end); `results` may
// be `lines` itself.
template <typename LineList>
void TransformRange(const LineList& lines, Lines& results, size_t begin, size_t end,
                    const TransformOptions& options) {
  for (size_t i = begin; i < end; ++i) results[i] = TransformLine(lines[i], options);
}

// Splits the lines over the processor's cores.
template <typename LineList>
void TransformInParallel(const LineList& lines, Lines& results, const TransformOptions& options) {
  const unsigned cores = std::max(1u, std::min(std::thread::hardware_concurrency(), kMaxThreads));
  const size_t threads = std::min<size_t>(cores, lines.size() / kLinesPerThread + 1);
  if (threads <= 1) {
    TransformRange(lines, results, 0, lines.size(), options);
    return;
  }
  std::vector<std::thread> workers;
  const size_t chunk = (lines.size() + threads - 1) / threads;
  for (size_t t = 1; t < threads; ++t) {
    const size_t begin = std::min(lines.size(), t * chunk);
    const size_t end = std::min(lines.size(), begin + chunk);
    try {
      workers.emplace_back(TransformRange<LineList>, std::cref(lines), std::ref(results), begin, end,
                           std::cref(options));
    } catch (const std::system_error&) {
      TransformRange(lines, results, begin, end, options);  // no thread to be had: do it here
    }
  }
  TransformRange(lines, results, 0, std::min(lines.size(), chunk), options);
  for (auto& worker : workers) worker.join();
}

}  // namespace

std::string FormatTransformResult(long double value) { return FormatFixed(value, 10, 4, '.'); }

std::string TransformLine(std::string_view line, const TransformOptions& options) {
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
  std::string out;
  out.reserve(line.size() + x.size() + y.size() + 6);
  out.append(line.substr(0, split));
  out.append("  ").append(x).append("  ").append(y).append("  ");
  out.append(line.substr(split));
  return out;
}

Lines TransformLines(Lines lines, const TransformOptions& options) {
  TransformInParallel(lines, lines, options);
  return lines;
}

template <LineViewList Views>
Lines TransformLines(const Views& lines, const TransformOptions& options) {
  Lines results(lines.size());
  TransformInParallel(lines, results, options);
  return results;
}
template Lines TransformLines(const LineViews&, const TransformOptions&);

}  // namespace wirko
