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

// A list of lines as a document holds them: one text, one view a line into it
// (lines scattered over the heap would measure the cache, not the tool).
class TextLines {
 public:
  explicit TextLines(const wirko::Lines& lines) {
    std::size_t size = 0;
    for (const std::string& line : lines) size += line.size();
    text_.reserve(size);
    for (const std::string& line : lines) text_ += line;
    std::size_t at = 0;
    for (const std::string& line : lines) {
      views_.emplace_back(text_.data() + at, line.size());
      at += line.size();
    }
  }
  TextLines(const TextLines&) = delete;
  TextLines& operator=(const TextLines&) = delete;
  operator const wirko::LineViews&() const { return views_; }

 private:
  std::string text_;
  wirko::LineViews views_;
};
