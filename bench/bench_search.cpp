// Search, replace all, character-list search and quick search on a generated
// report of 10^6 lines (about 40 bytes a line, 40 MB): the text searched for
// stands only on the last line, as the worst case for a search from the top.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/search/charlist.h"
#include "core/search/quicksearch.h"
#include "core/search/textsearch.h"

namespace {

constexpr int kLines = 1'000'000;

const wirko::Lines& Report() {
  static const wirko::Lines lines = [] {
    wirko::Lines out;
    out.reserve(kLines);
    unsigned seed = 2024;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    char buf[64];
    for (int i = 0; i < kLines - 1; ++i) {
      double x = 5'500'000.0 + (next() % 10'000'000) / 100.0;
      double y = 7'400'000.0 + (next() % 10'000'000) / 100.0;
      std::snprintf(buf, sizeof buf, "%7d %14.2f %14.2f 12.5", i + 1, x, y);
      out.emplace_back(buf);
    }
    out.emplace_back("ANALIZA STATYSTYCZNA POPRAWEK: 1O5.2 2.5");
    return out;
  }();
  return lines;
}

void SetBytes(benchmark::State& state) {
  int64_t bytes = 0;
  for (const auto& line : Report()) bytes += static_cast<int64_t>(line.size()) + 2;
  state.SetBytesProcessed(state.iterations() * bytes);
}

void Find(benchmark::State& state, const char* text, wirko::SearchOptions options) {
  const wirko::Lines& lines = Report();
  const wirko::TextSearcher searcher(text, options);
  const wirko::TextSpan region = wirko::WholeDocument(lines);
  for (auto _ : state) {
    auto found = wirko::FindOccurrence(lines, searcher, region, wirko::SearchDirection::Forward);
    if (!found || found->start.line != kLines - 1) state.SkipWithError("not on the last line");
    benchmark::DoNotOptimize(found);
  }
  SetBytes(state);
}

void BM_FindToLastLine(benchmark::State& s) { Find(s, "STATYSTYCZNA", {}); }
void BM_FindToLastLineMatchCase(benchmark::State& s) { Find(s, "STATYSTYCZNA", {true, false}); }
// "2.5" stands in every line inside "12.5": every candidate fails the
// whole-word test but the one on the last line.
void BM_FindWholeWordThroughFailingCandidates(benchmark::State& s) {
  Find(s, "2.5", {false, true});
}

void BM_FindBackwardToFirstLine(benchmark::State& state) {
  const wirko::Lines& lines = Report();
  const wirko::TextSearcher searcher(lines.front().substr(0, 12), {});
  for (auto _ : state) {
    auto found = wirko::FindOccurrence(lines, searcher, wirko::WholeDocument(lines),
                                       wirko::SearchDirection::Backward);
    benchmark::DoNotOptimize(found);
  }
  SetBytes(state);
}

void BM_QuickSearch(benchmark::State& state) {
  const wirko::Lines& lines = Report();
  for (auto _ : state) {
    auto found = wirko::QuickSearch(lines, "analiza statystyczna poprawek:");
    if (!found) state.SkipWithError("not found");
    benchmark::DoNotOptimize(found);
  }
  SetBytes(state);
}

void BM_CharListToStrayLetter(benchmark::State& state) {
  const wirko::Lines& lines = Report();
  // Digits, points and blanks everywhere but the heading on the last line.
  const wirko::CharListMatcher matcher(wirko::kDefaultCharList, wirko::CharListMethod::NotInList);
  for (auto _ : state) {
    auto found = wirko::FindListedCharDown(lines, matcher, wirko::DocumentStart());
    if (!found || found->line != kLines - 1) state.SkipWithError("not on the last line");
    benchmark::DoNotOptimize(found);
  }
  SetBytes(state);
}

// "12.5" ends every line: 10^6 replacements, the new lines made in one pass.
void BM_ReplaceAllOnEveryLine(benchmark::State& state) {
  const wirko::Lines& lines = Report();
  const wirko::TextSearcher searcher("12.5", {});
  for (auto _ : state) {
    auto result = wirko::ReplaceAll(lines, searcher, wirko::WholeDocument(lines), "12.50");
    if (result.count < kLines - 1) state.SkipWithError("too few replacements");
    state.PauseTiming();
    { auto discard = std::move(result); }
    state.ResumeTiming();
  }
  SetBytes(state);
}

BENCHMARK(BM_FindToLastLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindToLastLineMatchCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindWholeWordThroughFailingCandidates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindBackwardToFirstLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CharListToStrayLetter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAllOnEveryLine)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
