#include "search/editorsearchtarget.h"

#include <QApplication>
#include <Qsci/qsciscintilla.h>

#include <algorithm>

#include "core/text/cp1250.h"
#include "document/opendocument.h"
#include "editor/editorwindow.h"

using wirko::TextPlace;
using wirko::TextSpan;

// ---------------------------------------------------------------- lines

DocumentSearchLines::DocumentSearchLines(const OpenDocument& document, QsciScintillaBase* control,
                                         QObject* parent)
    : QObject(parent), document_(document) {
  // The control announces every insertion and deletion before it happens
  // (the document asks for these notifications and only these).
  connect(control, &QsciScintillaBase::SCN_MODIFIED, this,
          [this](int, int type, const char*, int, int, int, int, int, int, int) {
            if (type & (QsciScintillaBase::SC_MOD_BEFOREINSERT |
                        QsciScintillaBase::SC_MOD_BEFOREDELETE))
              stale_ = true;
          });
}

const wirko::LineViews& DocumentSearchLines::Lines() {
  const std::string_view text = document_.Utf8Text();
  if (stale_ || text.data() != readText_.data() || text.size() != readText_.size()) {
    lines_ = wirko::LineViews();  // the old views go before the new ones are made
    lines_ = wirko::Cp1250LineViews(text, converted_);
    readText_ = text;
    stale_ = false;
  }
  return lines_;
}

// ---------------------------------------------------------------- target

EditorSearchTarget* EditorSearchTarget::For(EditorWindow* editor) {
  if (editor == nullptr) return nullptr;
  if (auto* target = editor->findChild<EditorSearchTarget*>(QString(), Qt::FindDirectChildrenOnly))
    return target;
  return new EditorSearchTarget(editor);
}

EditorSearchTarget::EditorSearchTarget(EditorWindow* editor)
    : SearchTarget(editor),
      editor_(editor),
      control_(editor->Control()),
      lines_(new DocumentSearchLines(editor->Document(), editor->Control(), this)) {
  connect(editor, &EditorWindow::WindowClosing, this, &SearchTarget::Closed);
}

long EditorSearchTarget::Send(unsigned int message, unsigned long wParam, long lParam) const {
  return control_->SendScintilla(message, wParam, lParam);
}

long EditorSearchTarget::PositionOf(TextPlace place) const {
  const long count = Send(QsciScintillaBase::SCI_GETLINECOUNT);
  const long line = std::min(static_cast<long>(place.line), count - 1);
  const long start = Send(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
  const long end = Send(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
  if (place.line >= static_cast<std::size_t>(count)) return end;
  if (place.column == 0) return start;
  // A column beyond the line's text is its end.
  const long position = Send(QsciScintillaBase::SCI_POSITIONRELATIVE, start, static_cast<long>(place.column));
  return position <= start || position > end ? end : position;
}

TextPlace EditorSearchTarget::PlaceOf(long position) const {
  const long line = Send(QsciScintillaBase::SCI_LINEFROMPOSITION, position);
  const long start = Send(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
  return {static_cast<std::size_t>(line),
          static_cast<std::size_t>(Send(QsciScintillaBase::SCI_COUNTCHARACTERS, start, position))};
}

const wirko::LineViews& EditorSearchTarget::DocumentLineViews() const { return lines_->Lines(); }

TextPlace EditorSearchTarget::Caret() const {
  // The main selection's caret: the column block's own caret is not moved by
  // every way of placing the caret while the control is in column mode.
  return PlaceOf(Send(QsciScintillaBase::SCI_GETSELECTIONNCARET,
                      static_cast<unsigned long>(Send(QsciScintillaBase::SCI_GETMAINSELECTION))));
}

void EditorSearchTarget::SetCaret(TextPlace place) {
  // Emptying the selection drops the control to a stream; the caret's move
  // leaves the mode as it was.
  const SelectionMode mode = GetSelectionMode();
  Send(QsciScintillaBase::SCI_SETEMPTYSELECTION, PositionOf(place));
  if (mode != SelectionMode::Normal) SetSelectionMode(mode);
  Send(QsciScintillaBase::SCI_CHOOSECARETX);
  editor_->RefreshStatusBar();
}

TextSpan EditorSearchTarget::Selection() const {
  return {PlaceOf(Send(QsciScintillaBase::SCI_GETSELECTIONSTART)),
          PlaceOf(Send(QsciScintillaBase::SCI_GETSELECTIONEND))};
}

void EditorSearchTarget::SelectSpan(TextSpan span, bool caretAtEnd) {
  const long start = PositionOf(span.start);
  const long end = PositionOf(span.end);
  const long anchor = caretAtEnd ? start : end;
  const long caret = caretAtEnd ? end : start;
  // A place out of sight comes to the middle of the window, with the lines
  // around it, rather than to its edge.
  const long line = Send(QsciScintillaBase::SCI_LINEFROMPOSITION, caret);
  const long top = Send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
  const long shown = Send(QsciScintillaBase::SCI_LINESONSCREEN);
  if (line < top || line >= top + shown)
    Send(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(std::max(0L, line - shown / 2)));
  Send(QsciScintillaBase::SCI_SETSEL, anchor, caret);
  Send(QsciScintillaBase::SCI_SCROLLRANGE, anchor, caret);
  Send(QsciScintillaBase::SCI_CHOOSECARETX);
  editor_->RefreshStatusBar();
}

void EditorSearchTarget::ReplaceSpan(TextSpan span, const std::string& text) {
  const std::string utf8 = wirko::Cp1250ToUtf8(text);
  Send(QsciScintillaBase::SCI_BEGINUNDOACTION);
  Send(QsciScintillaBase::SCI_SETTARGETRANGE, PositionOf(span.start), PositionOf(span.end));
  control_->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET,
                          static_cast<unsigned long>(utf8.size()), utf8.data());
  Send(QsciScintillaBase::SCI_ENDUNDOACTION);
  Send(QsciScintillaBase::SCI_SETEMPTYSELECTION, Send(QsciScintillaBase::SCI_GETTARGETEND));
  Send(QsciScintillaBase::SCI_CHOOSECARETX);
  editor_->RefreshStatusBar();
}

void EditorSearchTarget::ApplyReplaceAll(wirko::ReplaceAllResult&& result) {
  if (result.count == 0 || result.newLines.empty()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  control_->setUpdatesEnabled(false);
  OpenDocument& document = editor_->Document();
  const long top = Send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
  const long lineCount = Send(QsciScintillaBase::SCI_GETLINECOUNT);
  // Markers stay on their line numbers, as they do for every tool that
  // rewrites lines; following the one big edit would pile them up.
  wirko::MarkerStore markers = document.Markers();
  ReplaceLines(result.firstLine, result.lastLine, result.newLines, document.LineBreak());
  if (Send(QsciScintillaBase::SCI_GETLINECOUNT) == lineCount) {
    document.Markers() = std::move(markers);
    document.NotifyMarkersChanged();
  }
  Send(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, top);
  control_->setUpdatesEnabled(true);
  QApplication::restoreOverrideCursor();
  editor_->RefreshStatusBar();
}

void EditorSearchTarget::ReplaceLines(std::size_t first, std::size_t last,
                                      const wirko::Lines& replacement, wirko::LineBreak lineBreak) {
  const std::string utf8 = wirko::Cp1250ToUtf8(wirko::SerializeDocument(replacement, lineBreak));
  const long from = Send(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(first));
  const long to = Send(QsciScintillaBase::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(last));
  Send(QsciScintillaBase::SCI_BEGINUNDOACTION);
  Send(QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(from), to);
  control_->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET,
                          static_cast<unsigned long>(utf8.size()), utf8.data());
  Send(QsciScintillaBase::SCI_ENDUNDOACTION);
}

SearchTarget::SelectionMode EditorSearchTarget::GetSelectionMode() const {
  switch (Send(QsciScintillaBase::SCI_GETSELECTIONMODE)) {
    case QsciScintillaBase::SC_SEL_LINES: return SelectionMode::Lines;
    case QsciScintillaBase::SC_SEL_RECTANGLE:
    case QsciScintillaBase::SC_SEL_THIN: return SelectionMode::Column;
    default: return SelectionMode::Normal;
  }
}

void EditorSearchTarget::SetSelectionMode(SelectionMode mode) {
  // The control's own mode only: the mode the user chose in the window stays
  // as it is and is taken up again by the next key or click.
  int sci = QsciScintillaBase::SC_SEL_STREAM;
  if (mode == SelectionMode::Lines) sci = QsciScintillaBase::SC_SEL_LINES;
  if (mode == SelectionMode::Column) sci = QsciScintillaBase::SC_SEL_RECTANGLE;
  // Setting a mode also makes caret moves extend the selection; setting the
  // same mode again undoes that.
  Send(QsciScintillaBase::SCI_SETSELECTIONMODE, static_cast<unsigned long>(sci));
  Send(QsciScintillaBase::SCI_SETSELECTIONMODE, static_cast<unsigned long>(sci));
}

int EditorSearchTarget::FirstVisibleLine() const {
  return static_cast<int>(Send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE));
}

void EditorSearchTarget::SetFirstVisibleLine(int line) {
  Send(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(std::max(0, line)));
}

QWidget* EditorSearchTarget::Widget() const { return editor_; }
