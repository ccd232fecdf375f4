#pragma once
// A whole-document pass of a line-local tool as the frames make it: every
// line rewritten into one new text, the lines joined by line breaks.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "core/text/document.h"
#include "core/text/linetool.h"

template <typename Tool, typename Options>
void RunLinePass(benchmark::State& state, const wirko::LineViews& lines, Tool tool, const Options& options) {
  std::string text;
  std::string room;
  for (auto _ : state) {
    text.clear();
    wirko::StringSink sink(text);
    for (std::string_view line : lines) {
      wirko::AppendRewrittenLine(tool, line, options, room, sink);
      text += '\n';
    }
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}

// The views of a list of lines, kept for the whole run.
inline wirko::LineViews ViewsOf(const wirko::Lines& lines) { return wirko::LineViews(lines.begin(), lines.end()); }
