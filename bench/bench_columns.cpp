// The column tools over a coordinate list of 10^6 lines.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/columns/angle_notation.h"
#include "core/columns/map_sheets.h"
#include "core/columns/rounding.h"
#include "core/text/fields.h"
#include "core/text/numbers.h"
#include "linepass.h"

namespace {

// Times angle conversion, rounding and sheet designations over a million lines built once, on
// first use. Those cases pass a line function and its options to RunLinePass; the reverse angle
// conversion takes lines that the forward one has already rewritten. The column-reading case runs
// its own loop, so the others can be compared with the bare cost of lookup and parsing.
constexpr int kLines = 1000000;

// "number X Y angle" with points spread over zone 1 of the 1965 system and
// zone 6 of the 2000 system.
const wirko::Lines& CoordinateList() {
  static const wirko::Lines lines = [] {
    wirko::Lines result;
    result.reserve(kLines);
    char buffer[96];
    unsigned seed = 12345;
    // The low bits of such a generator repeat quickly, so the lowest eight are dropped before the
    // modulo. From 12345 the first step gives 3554416254, and the draw is 884438.
    auto next = [&seed] {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 8) % 1000000;
    };
    for (int i = 0; i < kLines; ++i) {
      const double x = 5280000 + next() * 0.4 + next() / 1000000.0;
      const double y = 4352000 + next() * 0.5 + next() / 1000000.0;
      // Runs from 0 to 399.9996 in steps of 0.0004, so four decimals print it exactly.
      const double angle = next() / 2500.0;
      std::snprintf(buffer, sizeof buffer, "%d %.3f %.3f %.4f", i + 1, x, y, angle);
      result.emplace_back(buffer);
    }
    return result;
  }();
  return lines;
}

void BM_DecimalToDms(benchmark::State& state) {
  wirko::AngleNotationOptions options;
  options.decimalColumn = 4;
  options.degreesColumn = 5;
  RunLinePass(state, TextLines(CoordinateList()), wirko::ConvertAngleLineInto, options);
}

void BM_DmsToDecimal(benchmark::State& state) {
  // Degrees, minutes and seconds in columns 5 to 7.
  static const wirko::Lines dms = [] {
    wirko::AngleNotationOptions options;
    options.decimalColumn = 4;
    options.degreesColumn = 5;
    wirko::Lines lines;
    // Uses the same columns as BM_DecimalToDms, outside the timed pass.
    for (const std::string& line : CoordinateList())
      lines.push_back(wirko::RewrittenLine(wirko::ConvertAngleLineInto, line, options));
    return lines;
  }();
  wirko::AngleNotationOptions options;
  // The lines already have seven columns, so 8 is the first free one.
  options.decimalColumn = 8;
  options.degreesColumn = 5;
  options.direction = wirko::AngleConversion::DmsToDecimal;
  RunLinePass(state, TextLines(dms), wirko::ConvertAngleLineInto, options);
}

void BM_Round(benchmark::State& state) {
  RunLinePass(state, TextLines(CoordinateList()), wirko::RoundLineInto, wirko::RoundOptions{2, 5, 2});
}

void BM_SheetDesignations(benchmark::State& state) {
  wirko::SheetOptions options;
  options.scale = static_cast<int>(state.range(0));
  RunLinePass(state, TextLines(CoordinateList()), wirko::InsertSheetDesignationInto, options);
}

// What every tool pays before it computes anything: looking up and reading
// the two coordinate columns of each line.
void BM_ReadTwoColumns(benchmark::State& state) {
  const wirko::Lines& lines = CoordinateList();
  for (auto _ : state) {
    long double sum = 0;
    for (const std::string& line : lines) {
      // A field that does not parse counts as 0 and the pass goes on.
      sum += wirko::ParseNumber(wirko::ExtractField(line, 2).text, '.').value_or(0);
      sum += wirko::ParseNumber(wirko::ExtractField(line, 3).text, '.').value_or(0);
    }
    // Without a use of the sum the compiler could drop the parsing.
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}

}  // namespace

// A fixed count replaces the library's own search for a suitable number of iterations.
BENCHMARK(BM_ReadTwoColumns)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DecimalToDms)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DmsToDecimal)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Round)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SheetDesignations)->Arg(10000)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
