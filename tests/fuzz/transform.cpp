// The transformation's document pass, any document: the line tool run as
// the frames run it (fuzz.h), on lines handed to several threads at once and
// on one line alone agree; every line gets two new columns, "###" twice or
// two numbers of four decimals, and keeps all of its own; and a point of
// Poland transformed and transformed back comes back to within a millimetre.
//
// Input: the two systems, the correction, the X column and the result
// column (a byte each), then the document.
#include <atomic>
#include <cmath>

#include "core/text/fields.h"
#include "core/text/numbers.h"
#include "core/transform/catalogue.h"
#include "core/transform/transformpass.h"
#include "fuzz.h"

namespace wirko::fuzz {
namespace {

// Latitude 48.5° to 55.5°, longitude 13.5° to 24.5°, in arcseconds: where
// every system of the list is meant to be used.
bool InPoland(const Geodetic& point) {
  return point.B >= 48.5L * 3600 && point.B <= 55.5L * 3600 && point.L >= 13.5L * 3600 &&
         point.L <= 24.5L * 3600;
}

bool IsResult(std::string_view text) {
  if (text == kFailedResult) return true;
  const std::size_t period = text.find('.');
  return period != std::string_view::npos && text.size() - period - 1 == 4 &&
         ParseNumber(text, '.').has_value();
}

}  // namespace
}  // namespace wirko::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wirko;
  using namespace wirko::fuzz;
  Input input(data, size);
  TransformOptions options;
  options.inputCode = input.Int(0, kSystemCount + 1);
  options.outputCode = input.Int(0, kSystemCount + 1);
  options.option = static_cast<CorrectionOption>(input.Byte() % 3);
  options.xColumn = input.Int(1, 6);
  options.resultColumn = input.Int(1, 8);
  const Lines lines = ParseDocument(input.Rest()).lines;

  const Lines whole = RewrittenByTheFrames(TransformLineInto, lines, options);
  // Spread over two or three threads, for one input in 32 (a thread costs
  // far more than most inputs): the same lines, each made once.
  if (size % 32 == 0) {
    Lines spread(whole.size());
    std::vector<std::atomic<int>> made(whole.size());
    SplitOverCores(whole.size(), (whole.size() + 1) / 2, [&](std::size_t begin, std::size_t end) {
      for (std::size_t i = begin; i < end; ++i) {
        TransformLineInto(lines[i], spread[i], options);
        ++made[i];
      }
    });
    for (std::size_t i = 0; i < whole.size(); ++i) FUZZ_CHECK_EQ(made[i].load(), 1);
    FUZZ_CHECK_EQ(spread, whole);
  }
  for (std::size_t i = 0; i < whole.size(); ++i) {
    std::string alone = "a line left from before, longer than most";
    TransformLineInto(lines[i], alone, options);
    FUZZ_CHECK_EQ(alone, whole[i]);
    // Two columns before the result column (or after the last), the line's
    // own around them.
    std::vector<std::string_view> expected = FieldsOf(lines[i]);
    const std::vector<std::string_view> result = FieldsOf(whole[i]);
    FUZZ_CHECK(result.size() == expected.size() + 2);
    const std::size_t at = std::min(expected.size(), static_cast<std::size_t>(options.resultColumn) - 1);
    const std::string_view x = result[at], y = result[at + 1];
    expected.insert(expected.begin() + static_cast<long>(at), {x, y});
    FUZZ_CHECK_EQ(result, expected);
    FUZZ_CHECK_SAYING(IsResult(x) && IsResult(y), Escaped(whole[i]));
    FUZZ_CHECK_EQ(x == kFailedResult, y == kFailedResult);
    if (x == kFailedResult) continue;

    // Back again, with the values before their rounding.
    const auto sourceX = ParseNumber(ExtractField(lines[i], options.xColumn).text, '.');
    const auto sourceY = ParseNumber(ExtractField(lines[i], options.xColumn + 1).text, '.');
    FUZZ_CHECK(sourceX && sourceY);
    const PlanePoint source{*sourceX, *sourceY};
    const auto geodetic = SystemInverse(options.inputCode, CorrectionNone, source);
    if (options.option != CorrectionNone || !geodetic || !InPoland(*geodetic)) continue;
    const auto there = TransformPoint(options.inputCode, options.outputCode, CorrectionNone, source);
    FUZZ_CHECK(there.has_value());
    const auto back = TransformPoint(options.outputCode, options.inputCode, CorrectionNone, *there);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK_SAYING(std::hypot(back->X - source.X, back->Y - source.Y) < 0.001L,
                      Escaped(lines[i]) + " from " + std::to_string(options.inputCode) + " to " +
                          std::to_string(options.outputCode));
  }
  return 0;
}
