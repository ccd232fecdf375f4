#include "app/toollines.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

std::optional<LineRange> SelectedLines(const EditorWindow* editor) {
  if (!editor->HasSelection()) return std::nullopt;
  QsciScintilla* control = editor->Control();
  auto lineOf = [control](long position) {
    return static_cast<int>(control->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, position)) + 1;
  };
  const int first = lineOf(control->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART));
  const int last = std::min(lineOf(control->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND)),
                            editor->Document().DataLineCount());
  return LineRange(first, std::max(first, last));
}
