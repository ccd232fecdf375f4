/*
 * Converts the control's selection into 1-based lines; Scintilla counts from zero.
 */
#include "app/toollines.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

#include "document/controlcalls.h"

std::optional<LineRange> SelectedLines(const EditorWindow* editor) {
  if (!editor->HasSelection()) return std::nullopt;
  const ControlCalls calls(editor->Control());
  auto lineOf = [&calls](ControlPosition position) { return static_cast<int>(calls.LineOf(position)) + 1; };
  const int first = lineOf(calls(QsciScintillaBase::SCI_GETSELECTIONSTART));
  const int last =
      std::min(lineOf(calls(QsciScintillaBase::SCI_GETSELECTIONEND)), editor->Document().DataLineCount());
  return LineRange(first, std::max(first, last));
}
