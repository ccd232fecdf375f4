// Sorting, duplicate removal, column arrangement and tab expansion on a
// generated survey list of 10^6 lines in random order: point number, X, Y and
// a code separated by tabulators and spaces, one line in ten a repeat.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "core/rearrange/arrange_columns.h"
#include "core/rearrange/expand_tabs.h"
#include "core/rearrange/sort_lines.h"
#include "linepass.h"

namespace {

constexpr int kLines = 1'000'000;

const wirko::Lines& SurveyList() {
  static const wirko::Lines lines = [] {
    std::mt19937 random(2024);
    wirko::Lines out;
    out.reserve(kLines);
    char buf[80];
    for (int i = 0; i < kLines; ++i) {
      if (i > 0 && random() % 10 == 0) {
        out.push_back(out[random() % out.size()]);
        continue;
      }
      const double x = 5'500'000.0 + (random() % 10'000'000) / 100.0;
      const double y = 7'400'000.0 + (random() % 10'000'000) / 100.0;
      std::snprintf(buf, sizeof buf, "%u\t%.2f  %.2f\tP%u", static_cast<unsigned>(random() % 5'000'000),
                    x, y, static_cast<unsigned>(random() % 100));
      out.emplace_back(buf);
    }
    std::shuffle(out.begin(), out.end(), random);
    return out;
  }();
  return lines;
}

// Runs a tool that rewrites the lines on a fresh copy each time; the copy and
// its release are not timed.
template <typename Tool>
void RunOnCopy(benchmark::State& state, const wirko::Lines& source, Tool tool) {
  for (auto _ : state) {
    state.PauseTiming();
    wirko::Lines lines = source;
    state.ResumeTiming();
    tool(lines);
    benchmark::DoNotOptimize(lines.data());
    state.PauseTiming();
    { wirko::Lines discard = std::move(lines); }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(source.size()));
}

void BM_TextSort(benchmark::State& s) {
  RunOnCopy(s, SurveyList(), [](wirko::Lines& l) { (void)wirko::SortLines(l, {}); });
}
void BM_TextSortDescending(benchmark::State& s) {
  wirko::SortOptions options;
  options.order = wirko::SortOrder::Descending;
  RunOnCopy(s, SurveyList(), [&](wirko::Lines& l) { (void)wirko::SortLines(l, options); });
}
void BM_NumberSort(benchmark::State& s) {
  wirko::SortOptions options;
  options.kind = wirko::SortKind::Number;
  RunOnCopy(s, SurveyList(), [&](wirko::Lines& l) { (void)wirko::SortLines(l, options); });
}
void BM_RemoveDuplicatesAfterSort(benchmark::State& s) {
  static const wirko::Lines sorted = [] {
    wirko::Lines l = SurveyList();
    (void)wirko::SortLines(l, {});
    return l;
  }();
  RunOnCopy(s, sorted, wirko::RemoveNeighbouringDuplicates);
}
void BM_ArrangeBySpaces(benchmark::State& s) {
  RunLinePass(s, TextLines(SurveyList()), wirko::ArrangeLineInto, wirko::ArrangeOptions{});
}
void BM_ArrangeByTabs(benchmark::State& s) {
  wirko::ArrangeOptions options;
  options.separation = wirko::ColumnSeparation::Tabs;
  RunLinePass(s, TextLines(SurveyList()), wirko::ArrangeLineInto, options);
}
void BM_ExpandTabs(benchmark::State& s) {
  RunLinePass(s, TextLines(SurveyList()), wirko::ExpandTabsLineInto, wirko::ExpandTabsOptions{});
}

BENCHMARK(BM_TextSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextSortDescending)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumberSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveDuplicatesAfterSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrangeBySpaces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrangeByTabs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandTabs)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
