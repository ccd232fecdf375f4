// Sorting, duplicate removal, column arrangement and tab expansion on a
// generated survey list of 10^6 lines in random order: point number, X, Y and
// a code separated by tabulators and spaces, one line in ten a repeat. Beside
// them the tools that rewrite columns a line at a time on the same list:
// reordering, arithmetic and renumbering.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "core/columns/column_arithmetic.h"
#include "core/columns/renumber.h"
#include "core/rearrange/arrange_columns.h"
#include "core/rearrange/expand_tabs.h"
#include "core/rearrange/reorder_columns.h"
#include "core/rearrange/sort_lines.h"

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
  RunOnCopy(s, SurveyList(), [](wirko::Lines& l) { wirko::ArrangeColumns(l, {}); });
}
void BM_ArrangeByTabs(benchmark::State& s) {
  wirko::ArrangeOptions options;
  options.separation = wirko::ColumnSeparation::Tabs;
  RunOnCopy(s, SurveyList(), [&](wirko::Lines& l) { wirko::ArrangeColumns(l, options); });
}
void BM_ExpandTabs(benchmark::State& s) {
  RunOnCopy(s, SurveyList(), [](wirko::Lines& l) { wirko::ExpandTabs(l); });
}

// A tool that writes each line into one buffer, as wirko-cli streams them.
// The lines are a copy, whose texts lie in memory in their order as they do
// in a block that wirko-cli reads (the list's own were shuffled after they
// were made), as RunOnCopy's are.
template <typename LineTool>
void RunLineByLine(benchmark::State& state, LineTool tool) {
  const wirko::Lines lines = SurveyList();
  std::string out;
  for (auto _ : state) {
    std::size_t written = 0;
    for (const std::string& line : lines) {
      tool(line, out);
      written += out.size();
    }
    benchmark::DoNotOptimize(written);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}
void BM_ReorderColumns(benchmark::State& s) {
  wirko::ReorderColumnsOptions options;
  (void)wirko::ParseColumnList("1,3,2,4-", options.columns);
  RunLineByLine(s,
                [&](std::string_view l, std::string& o) { ReorderColumnsLineInto(l, o, options); });
}
void BM_ColumnArithmetic(benchmark::State& s) {
  wirko::ColumnArithmeticOptions options;
  options.column = 2;
  options.operation = static_cast<wirko::ColumnOperation>(s.range(0));
  options.operand = *wirko::ParseExactDecimal(s.range(0) == 0 ? "0.001" : "0.5", '.');
  RunLineByLine(
      s, [&](std::string_view l, std::string& o) { ColumnArithmeticLineInto(l, o, options); });
}
void BM_RenumberFromStart(benchmark::State& s) {
  const wirko::RenumberOptions options{1, "P000001", 1};
  wirko::PointNumbering numbering(options);
  RunLineByLine(
      s, [&](std::string_view l, std::string& o) { RenumberLineInto(l, o, options, numbering); });
}
// Every point number of the list mapped to a new one (a map of 0.9 x 10^6
// lines), or only a thousand of them.
void BM_RenumberByMap(benchmark::State& s) {
  std::vector<std::string_view> numbers;
  for (const std::string& line : SurveyList())
    numbers.push_back(std::string_view(line).substr(0, line.find('\t')));
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  std::shuffle(numbers.begin(), numbers.end(), std::mt19937(7));
  numbers.resize(std::min<std::size_t>(numbers.size(), static_cast<std::size_t>(s.range(0))));
  std::string text;
  for (std::size_t i = 0; i < numbers.size(); ++i)
    text += std::string(numbers[i]) + " Q" + std::to_string(i) + "\r\n";
  wirko::RenumberMap map;
  if (wirko::RenumberMap::Read(std::move(text), map)) s.SkipWithError("map refused");
  RunLineByLine(s, [&](std::string_view l, std::string& o) { RenumberLineInto(l, o, 1, map); });
}

BENCHMARK(BM_TextSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextSortDescending)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumberSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveDuplicatesAfterSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrangeBySpaces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrangeByTabs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandTabs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReorderColumns)->Unit(benchmark::kMillisecond);
// 0: add, 1: multiply (see ColumnOperation)
BENCHMARK(BM_ColumnArithmetic)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenumberFromStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenumberByMap)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
