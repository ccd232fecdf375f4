#pragma once
// The lines a column tool works on in an editor window: the selected lines
// when text is selected, else the whole document; never the file's end.
// A line-local tool (core/text/linetool.h) rewrites them as one change of
// the document, through its tool path.
#include <optional>
#include <string>
#include <utility>

#include "document/opendocument.h"
#include "editor/editorwindow.h"

// Lines first..last (1-based, inclusive).
using LineRange = std::pair<int, int>;

// The selected lines, when text is selected: from the line of the
// selection's start to the line of its end (also when the end stands at the
// start of its line), cut to the lines of data. None without a selection.
std::optional<LineRange> SelectedLines(const EditorWindow* editor);

// `tool` with `options` over lines first..last of the document (every line
// when `range` is none); the other lines stay as they are.
template <typename Tool, typename Options>
  requires wirko::LineTool<Tool, Options>
void RewriteLines(OpenDocument& document, const std::optional<LineRange>& range, Tool tool,
                  const Options& options) {
  if (!range) {
    RewriteEachLine(document, tool, options);
    return;
  }
  document.RunWholeDocumentTool([&](const ToolInput& input) {
    WholeDocumentChange change;
    // A piece at a time, as the document asks for them: the lines outside
    // the range go as they are, and the undo step keeps what changed.
    change.rewrite = [&lines = input.lines, tool, options, range = *range](int from, int to,
                                                                           NewDocumentText& text) mutable {
      std::string room;
      for (int line = from; line <= to; ++line) {
        const std::string_view old = lines[static_cast<std::size_t>(line - 1)];
        text.StartLine();
        if (line < range.first || line > range.second)
          text.Append(old);
        else
          wirko::AppendRewrittenLine(tool, old, options, room, text);
      }
    };
    return change;
  });
}

// The same over the selected lines of the window, or its whole document.
template <typename Tool, typename Options>
  requires wirko::LineTool<Tool, Options>
void RewriteSelectedLines(EditorWindow* editor, Tool tool, const Options& options) {
  RewriteLines(editor->Document(), SelectedLines(editor), tool, options);
}
