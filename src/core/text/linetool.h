#pragma once
// Line-local tools: tools that rewrite each line of a document on its own,
// the new line made from the old one and the tool's options alone (rounding,
// angle notation, map sheets, the transformation, arrangement, tabulators to
// spaces). Each such tool is one function of one shape,
//
//   R NameLineInto(std::string_view line, Out& out, const NameOptions& options);
//
// which writes the new form of `line` into `out`: a std::string, whose
// whole content it replaces with the new line (the common case), or a
// TextSink, to which it appends the new line in pieces (for a tool whose
// line may grow many times over, such as a line of tabulators expanded, so
// that a long line is never held twice). R is void, or a bool that says
// whether the line's value could be read; the frames below do not use it.
// `out` never shares its bytes with `line`.
//
// The frames run such a function as it is, with its options:
// WriteEditedLines(cmd, RoundLineInto, options) in wirko-cli and
// RewriteEachLine(document, RoundLineInto, options) in the editor. Both
// give it the document's lines only, never its end (core/text/document.h).
// A tool that costs far more than reading its line (the transformation)
// says so in its options, `static constexpr bool kSplitOverCores = true;`,
// and the frames then hand it blocks of lines spread over the processor's
// cores; the result does not depend on it. Tools keep no state, so any
// tool may run on several threads at once.
#include <concepts>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/text/document.h"
#include "core/text/textsink.h"

namespace wirko {

// The two forms of the shape above.
template <typename Tool, typename Options>
concept WholeLineTool = std::invocable<Tool&, std::string_view, std::string&, const Options&>;
template <typename Tool, typename Options>
concept PiecewiseLineTool = std::invocable<Tool&, std::string_view, TextSink&, const Options&>;
template <typename Tool, typename Options>
concept LineTool = WholeLineTool<Tool, Options> || PiecewiseLineTool<Tool, Options>;

// Whether a tool's options ask for its lines to be spread over the cores.
template <typename Options>
inline constexpr bool kSplitsOverCores = requires { requires Options::kSplitOverCores; };

// The lines of a block handed to a tool at a time, when it is spread over the
// cores: large enough that a thread's start costs nothing beside its lines,
// small enough that a block's results are little memory.
inline constexpr std::size_t kLinesPerBlock = std::size_t{1} << 16;

// Runs `tool` on one line and appends the new line to `out`; `room` is the
// room a whole-line tool writes into, kept from line to line by the caller.
template <typename Tool, typename Options>
  requires LineTool<Tool, Options>
void AppendRewrittenLine(Tool& tool, std::string_view line, const Options& options, std::string& room,
                         TextSink& out) {
  if constexpr (WholeLineTool<Tool, Options>) {
    tool(line, room, options);
    out.Append(room);
  } else {
    tool(line, out, options);
  }
}

// One line rewritten, as a string.
template <typename Tool, typename Options>
  requires LineTool<Tool, Options>
std::string RewrittenLine(Tool tool, std::string_view line, const Options& options) {
  std::string out;
  if constexpr (WholeLineTool<Tool, Options>) {
    tool(line, out, options);
  } else {
    StringSink sink(out);
    tool(line, sink, options);
  }
  return out;
}

// Calls work(begin, end) over [0, count) in ranges of at least `minimum`,
// spread over the processor's cores (at most 8), and returns when all are
// done. Without a thread to be had, the ranges run here.
void SplitOverCores(std::size_t count, std::size_t minimum,
                    const std::function<void(std::size_t begin, std::size_t end)>& work);

// results[i] = `lines[i]` rewritten by `tool`, spread over the cores; the
// strings of `results` keep their room from block to block.
template <typename Tool, typename Options>
  requires LineTool<Tool, Options>
void RewriteBlockOverCores(Tool tool, std::span<const std::string_view> lines, const Options& options,
                           Lines& results) {
  results.resize(lines.size());
  // Below this many lines a second thread costs more than it saves.
  constexpr std::size_t kLinesPerThread = 20000;
  SplitOverCores(lines.size(), kLinesPerThread, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      if constexpr (WholeLineTool<Tool, Options>) {
        tool(lines[i], results[i], options);
      } else {
        results[i].clear();
        StringSink sink(results[i]);
        tool(lines[i], sink, options);
      }
    }
  });
}

}  // namespace wirko
