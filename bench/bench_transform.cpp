// The transformation tool's document pass over a generated coordinate list of
// 10^6 lines (number, X, Y, a code), as the editor and wirko-cli run it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "core/text/document.h"
#include "core/text/linetool.h"
#include "core/transform/transformpass.h"

namespace {

constexpr int kLines = 1000000;

// Points spread over a 100 km square around (x0, y0), on a fixed pseudo-random
// sequence so that every run sees the same document.
wirko::Lines MakeList(double x0, double y0) {
  wirko::Lines lines;
  lines.reserve(kLines);
  unsigned long long state = 0x9E3779B97F4A7C15ull;
  auto next = [&] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  char buffer[96];
  for (int i = 1; i <= kLines; ++i) {
    std::snprintf(buffer, sizeof buffer, "%d %.3f %.3f 1", i, x0 + (next() - 0.5) * 100000,
                  y0 + (next() - 0.5) * 100000);
    lines.emplace_back(buffer);
  }
  return lines;
}

void RunPass(benchmark::State& state, int from, int to, wirko::CorrectionOption option, double x0,
             double y0) {
  const wirko::Lines lines = MakeList(x0, y0);
  wirko::TransformOptions options;
  options.inputCode = from;
  options.outputCode = to;
  options.option = option;
  // The whole document at once over the cores, as the editor runs it.
  const wirko::LineViews views(lines.begin(), lines.end());
  for (auto _ : state) {
    wirko::Lines out;
    wirko::RewriteBlockOverCores(wirko::TransformLineInto, views, options, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_Pass2000Zone7To1992(benchmark::State& state) {
  RunPass(state, 8, 10, wirko::CorrectionPolynomial, 5800000, 7500000);
}
void BM_Pass2000Zone7To1942(benchmark::State& state) {
  RunPass(state, 8, 13, wirko::CorrectionPolynomial, 5800000, 7500000);
}
void BM_Pass1965Zone1To2000Zone7Conformal(benchmark::State& state) {
  RunPass(state, 1, 8, wirko::CorrectionConformal, 5500000, 4600000);
}

BENCHMARK(BM_Pass2000Zone7To1992)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Pass2000Zone7To1942)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Pass1965Zone1To2000Zone7Conformal)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
