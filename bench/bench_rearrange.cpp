// Sorting, duplicate removal, column arrangement and tab expansion on a
// generated survey list of 10^6 lines in random order: point number, X, Y and
// a code separated by tabulators and spaces, one line in ten a repeat. The
// sorts on all the machine's cores also on 10^7 lines, as an order of lines
// viewed in one text (wall-clock time, with the CPU time of every thread).
// Beside them the tools that rewrite columns a line at a time on the same
// list: reordering, arithmetic and renumbering.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <thread>

#include "core/columns/column_arithmetic.h"
#include "core/columns/renumber.h"
#include "core/rearrange/arrange_columns.h"
#include "core/rearrange/expand_tabs.h"
#include "core/rearrange/reorder_columns.h"
#include "core/rearrange/sort_lines.h"
#include "linepass.h"

namespace {

constexpr int kLines = 1'000'000;

wirko::Lines MakeSurveyList(int count) {
  std::mt19937 random(2024);
  wirko::Lines out;
  out.reserve(static_cast<std::size_t>(count));
  char buf[80];
  for (int i = 0; i < count; ++i) {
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
}

const wirko::Lines& SurveyList() {
  static const wirko::Lines lines = MakeSurveyList(kLines);
  return lines;
}

// A survey list held as one text, as wirko-cli holds its input.
struct SurveyText {
  std::string bytes;
  wirko::LineViews lines;
  explicit SurveyText(int count) {
    const wirko::Lines list = MakeSurveyList(count);
    bytes = wirko::SerializeDocument(list, wirko::LineBreak::Lf);
    lines = wirko::SplitLineViews(bytes);
  }
};

const SurveyText& SurveyTextOf(int count) {
  static const SurveyText million(1'000'000);
  if (count == 1'000'000) return million;
  static const SurveyText tenMillion(10'000'000);
  return tenMillion;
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
    // The lines are moved into a block that ends before the clock restarts, so freeing a million
    // strings is not measured.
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
wirko::SortOptions TwoKeys() {
  wirko::SortOptions options;
  options.keys = {{4, wirko::KeyKind::Text, false}, {2, wirko::KeyKind::Number, true}};
  return options;
}
wirko::SortOptions IdKeys() {
  wirko::SortOptions options;
  options.keys = {{4, wirko::KeyKind::Id, false}, {1, wirko::KeyKind::Number, false}};
  return options;
}
void BM_SortByCodeThenXDescending(benchmark::State& s) {
  const wirko::SortOptions options = TwoKeys();
  RunOnCopy(s, SurveyList(), [&](wirko::Lines& l) { (void)wirko::SortLines(l, options); });
}
void BM_SortByCodeIdThenNumber(benchmark::State& s) {
  const wirko::SortOptions options = IdKeys();
  RunOnCopy(s, SurveyList(), [&](wirko::Lines& l) { (void)wirko::SortLines(l, options); });
}

// The order of lines of a text sort, a number sort and a sort by two
// columns, on one thread or on every core: range(0) lines, range(1) 1 for
// one thread, 0 for every core, range(2) the kind.
void BM_SortedLineOrder(benchmark::State& state) {
  const SurveyText& text = SurveyTextOf(static_cast<int>(state.range(0)));
  wirko::SortOptions options = state.range(2) == 2 ? TwoKeys() : wirko::SortOptions{};
  if (state.range(2) == 1) options.kind = wirko::SortKind::Number;
  options.threads = state.range(1) == 1 ? 1 : std::thread::hardware_concurrency();
  std::vector<std::uint32_t> order;
  for (auto _ : state) {
    (void)wirko::SortedLineOrder(text.lines, options, order);
    benchmark::DoNotOptimize(order.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.lines.size()));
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
// A map of `count` of the list's point numbers (at most every one, 0.9 x
// 10^6) in random order to new ones, in lines "OLD NEW" with CR LF.
std::string MapOfPointNumbers(std::size_t count) {
  std::vector<std::string_view> numbers;
  for (const std::string& line : SurveyList())
    numbers.push_back(std::string_view(line).substr(0, line.find('\t')));
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  std::shuffle(numbers.begin(), numbers.end(), std::mt19937(7));
  numbers.resize(std::min(numbers.size(), count));
  std::string text;
  for (std::size_t i = 0; i < numbers.size(); ++i)
    text += std::string(numbers[i]) + " Q" + std::to_string(i) + "\r\n";
  return text;
}

// Every point number of the list mapped to a new one, or only a thousand of
// them: range(0) the map's numbers, range(1) 0 for a line at a time (as the
// editor looks them up), 1 for blocks of lines (as wirko-cli does, the
// lookups of a block made together).
void BM_RenumberByMap(benchmark::State& s) {
  wirko::RenumberMap map;
  if (wirko::RenumberMap::Read(MapOfPointNumbers(static_cast<std::size_t>(s.range(0))), map))
    s.SkipWithError("map refused");
  if (s.range(1) == 0) {
    RunLineByLine(s, [&](std::string_view l, std::string& o) { RenumberLineInto(l, o, 1, map); });
    return;
  }
  const wirko::Lines lines = SurveyList();
  const std::vector<std::string_view> views(lines.begin(), lines.end());
  wirko::Lines results;
  for (auto _ : s) {
    std::size_t written = 0;
    for (std::size_t at = 0; at < views.size(); at += wirko::kLinesPerBlock) {
      const std::size_t count = std::min(wirko::kLinesPerBlock, views.size() - at);
      wirko::RenumberLinesInto(std::span(views).subspan(at, count), results, 1, map);
      for (const std::string& line : results) written += line.size();
    }
    benchmark::DoNotOptimize(written);
  }
  s.SetItemsProcessed(s.iterations() * static_cast<int64_t>(lines.size()));
}
// Reading the map of every point number (0.9 x 10^6 lines) into its table.
void BM_ReadRenumberMap(benchmark::State& s) {
  const std::string text = MapOfPointNumbers(kLines);
  for (auto _ : s) {
    wirko::RenumberMap map;
    if (wirko::RenumberMap::Read(text, map)) s.SkipWithError("map refused");
    benchmark::DoNotOptimize(map.size());
  }
  s.SetItemsProcessed(s.iterations() * static_cast<int64_t>(std::count(text.begin(), text.end(), '\n')));
}

BENCHMARK(BM_TextSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextSortDescending)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumberSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByCodeThenXDescending)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByCodeIdThenNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortedLineOrder)
    ->ArgNames({"lines", "one_thread", "kind"})
    ->ArgsProduct({{1'000'000, 10'000'000}, {1, 0}, {0, 1, 2}})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveDuplicatesAfterSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrangeBySpaces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrangeByTabs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandTabs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReorderColumns)->Unit(benchmark::kMillisecond);
// 0: add, 1: multiply (see ColumnOperation)
BENCHMARK(BM_ColumnArithmetic)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenumberFromStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenumberByMap)
    ->ArgNames({"numbers", "blocks"})
    ->ArgsProduct({{1000, 100000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRenumberMap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
