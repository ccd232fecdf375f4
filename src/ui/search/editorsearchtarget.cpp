#include "search/editorsearchtarget.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <utility>

#include "core/text/cp1250.h"
#include "document/controlcalls.h"
#include "document/opendocument.h"
#include "document/viewplaces.h"
#include "editor/editorwindow.h"

using wirko::TextPlace;
using wirko::TextSpan;

// ---------------------------------------------------------------- target

EditorSearchTarget* EditorSearchTarget::For(EditorWindow* editor) {
  if (editor == nullptr) return nullptr;
  if (auto* target = editor->findChild<EditorSearchTarget*>(QString(), Qt::FindDirectChildrenOnly))
    return target;
  return new EditorSearchTarget(editor);
}

EditorSearchTarget::EditorSearchTarget(EditorWindow* editor)
    : SearchTarget(editor), editor_(editor), control_(editor->Control()) {
  connect(editor, &EditorWindow::WindowClosing, this, &SearchTarget::Closed);
}

std::intptr_t EditorSearchTarget::Send(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) const {
  return ControlCalls(control_)(message, wParam, lParam);
}

ViewPlaces EditorSearchTarget::Places() const { return ViewPlaces(control_); }

const wirko::LineViews& EditorSearchTarget::DocumentLineViews() const { return editor_->Document().LineViews(); }

const wirko::LineBlocks& EditorSearchTarget::DocumentLineBlocks() const { return editor_->Document().LineBlocks(); }

TextPlace EditorSearchTarget::Caret() const {
  // The main selection's caret: the column block's own caret is not moved by
  // every way of placing the caret while the control is in column mode.
  const ViewPlaces places = Places();
  return places.TextPlaceOf(places.Caret().position);
}

void EditorSearchTarget::SetCaret(TextPlace place) {
  // Emptying the selection drops the control to a stream; the caret's move
  // leaves the mode as it was.
  const SelectionMode mode = GetSelectionMode();
  Send(QsciScintillaBase::SCI_SETEMPTYSELECTION, static_cast<std::uintptr_t>(Places().PositionOf(place)));
  if (mode != SelectionMode::Normal) SetSelectionMode(mode);
  Send(QsciScintillaBase::SCI_CHOOSECARETX);
  editor_->RefreshStatusBar();
}

TextSpan EditorSearchTarget::Selection() const {
  const ViewPlaces places = Places();
  return {places.TextPlaceOf(Send(QsciScintillaBase::SCI_GETSELECTIONSTART)),
          places.TextPlaceOf(Send(QsciScintillaBase::SCI_GETSELECTIONEND))};
}

void EditorSearchTarget::SelectSpan(TextSpan span, bool caretAtEnd) {
  const ViewPlaces places = Places();
  const ControlPosition start = places.PositionOf(span.start);
  const ControlPosition end = places.PositionOf(span.end);
  const ControlPosition anchor = caretAtEnd ? start : end;
  const ControlPosition caret = caretAtEnd ? end : start;
  // A place out of sight comes to the middle of the window, with the lines
  // around it, rather than to its edge.
  const ControlPosition line = ControlCalls(control_).LineOf(caret);
  const ControlPosition top = Send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
  const ControlPosition shown = Send(QsciScintillaBase::SCI_LINESONSCREEN);
  if (line < top || line >= top + shown)
    Send(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE,
         static_cast<std::uintptr_t>(std::max<ControlPosition>(0, line - shown / 2)));
  Send(QsciScintillaBase::SCI_SETSEL, static_cast<std::uintptr_t>(anchor), caret);
  Send(QsciScintillaBase::SCI_SCROLLRANGE, static_cast<std::uintptr_t>(anchor), caret);
  Send(QsciScintillaBase::SCI_CHOOSECARETX);
  editor_->RefreshStatusBar();
}

void EditorSearchTarget::ReplaceSpan(TextSpan span, const std::string& text) {
  // The lines the span touches, rewritten as one undoable step.
  OpenDocument& document = editor_->Document();
  const wirko::LineViews& lines = document.LineViews();
  if (span.end < span.start) std::swap(span.start, span.end);
  if (span.start.line >= lines.size()) return;
  span.end.line = std::min(span.end.line, lines.size() - 1);
  const std::string_view first = lines[span.start.line];
  const std::string_view last = lines[span.end.line];
  std::string changed(first.substr(0, std::min(span.start.column, first.size())));
  changed += text;
  changed += last.substr(std::min(span.end.column, last.size()));
  const int line = static_cast<int>(span.start.line) + 1;
  document.ReplaceLines(line, static_cast<int>(span.end.line) + 1, document.DocumentText({changed}));
  // The caret after the new text.
  SetCaret({span.start.line, std::min(span.start.column, first.size()) + text.size()});
}

std::size_t EditorSearchTarget::ReplaceAll(const wirko::TextSearcher& searcher, TextSpan region,
                                           const std::string& replacement) {
  OpenDocument& document = editor_->Document();
  const wirko::ReplaceAllResult extent = wirko::ReplaceAllExtent(document.LineViews(), searcher, region);
  if (extent.count == 0) return 0;
  // The changed lines written a piece at a time, never held whole beside
  // the document; each occurrence (as many characters as the text, each at
  // least a byte) grows the text by the replacement's length less that at
  // most.
  const std::size_t replacementBytes = wirko::Cp1250ToUtf8(replacement).size();
  const std::size_t growth =
      extent.count * (replacementBytes > searcher.length() ? replacementBytes - searcher.length() : 0);
  document.RewriteLines(
      static_cast<int>(extent.firstLine) + 1, static_cast<int>(extent.lastLine) + 1, growth,
      [&document, &searcher, region, &replacement](int from, int to, NewDocumentText& text) {
        wirko::WriteReplacedLines(document.LineViews(), searcher, region, replacement,
                                  static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - 1), text);
      });
  editor_->RefreshStatusBar();
  return extent.count;
}

SearchTarget::SelectionMode EditorSearchTarget::GetSelectionMode() const { return Places().Mode(); }

// The control's own mode only: the mode the user chose in the window stays as
// it is and is taken up again by the next key or click.
void EditorSearchTarget::SetSelectionMode(SelectionMode mode) { Places().SetMode(mode); }

int EditorSearchTarget::FirstVisibleLine() const {
  return static_cast<int>(Send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE));
}

void EditorSearchTarget::SetFirstVisibleLine(int line) {
  Send(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, static_cast<std::uintptr_t>(std::max(0, line)));
}

QWidget* EditorSearchTarget::Widget() const { return editor_; }
