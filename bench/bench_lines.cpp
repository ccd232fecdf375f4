// Line selection tools (also duplicate point numbers by column 1), occurrence count and file validation on a generated
// coordinate list of 10^6 lines (about 40 bytes a line, one line in ten a
// repeat of an earlier one).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/lines/linetools.h"
#include "core/lines/markers.h"
#include "core/package/validation.h"
#include "core/text/numbers.h"

#include "linepass.h"

namespace {

// Times the marking, counting, validating and deleting of lines on lists built once and then
// shared read-only. RunTool drives the cases that only read the coordinate list and return a
// result. Angle validation has its own list and loop, while inverting and deleting start from a
// marker store filled with the duplicates. Inverting changes one store again and again; deleting
// gets a fresh copy for each iteration.
constexpr int kLines = 1'000'000;

const wirko::Lines& CoordinateList() {
  static const wirko::Lines lines = [] {
    wirko::Lines out;
    out.reserve(kLines);
    unsigned seed = 2024;
    // Unsigned arithmetic wraps, and the fixed seed gives the same list on every run.
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    char buf[64];
    for (int i = 0; i < kLines; ++i) {
      // The test on i comes first because the list is still empty at 0, and the modulo by its size
      // below would divide by zero.
      if (i > 0 && next() % 10 == 0) {
        // Copies the whole line, point number included, so a repeat is a duplicate both as a line
        // and by column 1. The source may itself be a repeat.
        out.push_back(out[next() % out.size()]);
        continue;
      }
      double x = 5'500'000.0 + (next() % 10'000'000) / 100.0;
      double y = 7'400'000.0 + (next() % 10'000'000) / 100.0;
      // A new line takes its position as its number, so numbers recur only through the copies
      // above. The widths make 40 characters, well within the buffer.
      std::snprintf(buf, sizeof buf, "%7d %14.2f %14.2f  P", i + 1, x, y);
      out.emplace_back(buf);
    }
    return out;
  }();
  return lines;
}

const wirko::Lines& AngleList() {
  static const wirko::Lines lines = [] {
    wirko::Lines out;
    out.reserve(kLines);
    char buf[64];
    for (int i = 0; i < kLines; ++i) {
      // The angle grows by 0.0001 a line, from 0.0000 to 99.9999 on the last; the modulo would
      // wrap only after 4000000 lines, before reaching 400.
      std::snprintf(buf, sizeof buf, "%7d %7d %7d %12.4f  kom", i + 1, i + 2, i + 3,
                    (i % 4000000) / 10000.0);
      out.emplace_back(buf);
    }
    return out;
  }();
  return lines;
}

template <typename Tool>
void RunTool(benchmark::State& state, Tool tool) {
  // Fetched before the loop, so that building the list on first use is not timed.
  const wirko::Lines& lines = CoordinateList();
  for (auto _ : state) {
    // The result lives inside the loop body, so releasing it is part of the measured time.
    auto result = tool(lines);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}

void BM_MarkDuplicates(benchmark::State& s) { RunTool(s, wirko::MarkDuplicates); }
void BM_MarkSingles(benchmark::State& s) { RunTool(s, wirko::MarkSingles); }
void BM_MarkDuplicatesByColumn(benchmark::State& s) {
  RunTool(s, [](const wirko::Lines& l) { return wirko::MarkDuplicatesByColumn(l, 1); });
}
void BM_MarkSinglesByColumn(benchmark::State& s) {
  RunTool(s, [](const wirko::Lines& l) { return wirko::MarkSinglesByColumn(l, 1); });
}
void BM_MarkEmptyLines(benchmark::State& s) { RunTool(s, wirko::MarkEmptyLines); }
void BM_MarkLinesWithText(benchmark::State& s) {
  // Matches an X such as 5501234.56, and also a Y such as 7455012.00 or the point number 55012.
  RunTool(s, [](const wirko::Lines& l) { return wirko::MarkLinesWithText(l, "55012"); });
}
void BM_MarkLinesWithoutText(benchmark::State& s) {
  RunTool(s, [](const wirko::Lines& l) { return wirko::MarkLinesWithoutText(l, "55012"); });
}
void BM_CountOccurrences(benchmark::State& s) {
  RunTool(s, [](const wirko::Lines& l) { return wirko::CountOccurrences(l, "00"); });
}
void BM_ValidateCoordinates(benchmark::State& s) {
  RunTool(s, [](const wirko::Lines& l) {
    return wirko::FindAllFaults(wirko::CheckKind::Coordinates, l, '.');
  });
}
void BM_ValidateAngles(benchmark::State& state) {
  // RunTool is tied to the coordinate list, so this case repeats its loop on the angle list.
  const wirko::Lines& lines = AngleList();
  for (auto _ : state) {
    auto faults = wirko::FindAllFaults(wirko::CheckKind::Angles, lines, '.');
    benchmark::DoNotOptimize(faults);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}

// Markers on the duplicates (one line in ten), as after "mark duplicates".
wirko::MarkerStore DuplicateMarkers() {
  wirko::MarkerStore store;
  for (int line : wirko::MarkDuplicates(CoordinateList())) store.AddMarker(line);
  return store;
}

void BM_InvertMarkers(benchmark::State& state) {
  wirko::MarkerStore store = DuplicateMarkers();
  const int lineCount = static_cast<int>(CoordinateList().size());
  for (auto _ : state) {
    // The store is not reset, so each pass inverts what the last one left: about a tenth of the
    // lines marked before one pass, about nine tenths before the next.
    wirko::InvertMarkers(store, lineCount);
    benchmark::DoNotOptimize(store.Count());
  }
  state.SetItemsProcessed(state.iterations() * lineCount);
}

// The lines that stay written into one new text, as the editor writes them.
class NewText final : public wirko::LineSink {
 public:
  explicit NewText(std::string& text) : text_(text) {}
  void StartLine() override {
    // The break goes before every line but the first, so lines "a" and "b" give "a\nb" with no
    // break at the end. An empty line still gets its break.
    if (started_) text_ += '\n';
    started_ = true;
  }
  void Append(std::string_view piece) override { text_.append(piece); }

 private:
  // Held by reference: the string must outlive the sink, and the caller reads the result from it.
  std::string& text_;
  bool started_ = false;
};

void BM_DeleteMarkedLines(benchmark::State& state) {
  const wirko::MarkerStore marked = DuplicateMarkers();
  const TextLines lines(CoordinateList());
  std::string text;
  for (auto _ : state) {
    state.PauseTiming();
    // Each iteration starts from the full set of markers, whatever the deletion does to its store;
    // the copy is made while timing is paused.
    wirko::MarkerStore store = marked;
    text.clear();
    state.ResumeTiming();
    // A new sink goes with the cleared text; one kept from the previous iteration would begin the
    // text with a line break.
    NewText kept(text);
    wirko::DeleteMarkedLines(lines, store, kept);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(CoordinateList().size()));
}

BENCHMARK(BM_MarkDuplicates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkSingles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkDuplicatesByColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkSinglesByColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkEmptyLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkLinesWithText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkLinesWithoutText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountOccurrences)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvertMarkers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteMarkedLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValidateCoordinates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValidateAngles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
