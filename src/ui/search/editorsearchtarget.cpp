#include "search/editorsearchtarget.h"

#include <QApplication>
#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/text/cp1250.h"
#include "editor/editorwindow.h"

using wirko::TextPlace;
using wirko::TextSpan;

namespace {

bool HoldsLineBreak(const std::string& line) {
  return std::memchr(line.data(), '\n', line.size()) != nullptr ||
         std::memchr(line.data(), '\r', line.size()) != nullptr;
}

}  // namespace

// ---------------------------------------------------------------- mirror

ControlLineMirror::ControlLineMirror(QsciScintilla* control, QObject* parent)
    : QObject(parent), control_(control) {
  // The control announces every insertion and deletion before it happens
  // (the document asks for these notifications and only these).
  connect(control, &QsciScintillaBase::SCN_MODIFIED, this,
          [this](int position, int type, const char*, int length, int, int, int, int, int, int) {
            if (type & QsciScintillaBase::SC_MOD_BEFOREINSERT) NoteChange(position, length, false);
            if (type & QsciScintillaBase::SC_MOD_BEFOREDELETE) NoteChange(position, length, true);
          });
}

long ControlLineMirror::Send(unsigned int message, unsigned long wParam, long lParam) const {
  return control_->SendScintilla(message, wParam, lParam);
}

void ControlLineMirror::NoteChange(long position, long length, bool deletion) {
  if (!built_ || writing_) return;  // the first read converts everything anyway
  const long count = Send(QsciScintillaBase::SCI_GETLINECOUNT);
  const long first = Send(QsciScintillaBase::SCI_LINEFROMPOSITION, position);
  const long last =
      deletion ? Send(QsciScintillaBase::SCI_LINEFROMPOSITION, position + length) : first;
  // Lines before `first` and after `last` keep their text whatever the
  // change does; counted from the ends, they stay valid across it.
  const auto head = static_cast<std::size_t>(first);
  const auto tail = static_cast<std::size_t>(std::max(0L, count - 1 - last));
  if (!stale_) {
    unchangedHead_ = head;
    unchangedTail_ = tail;
    stale_ = true;
  } else {
    unchangedHead_ = std::min(unchangedHead_, head);
    unchangedTail_ = std::min(unchangedTail_, tail);
  }
}

void ControlLineMirror::Rebuild() {
  const long length = Send(QsciScintillaBase::SCI_GETLENGTH);
  const char* text =
      reinterpret_cast<const char*>(Send(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
  lines_ = wirko::ParseDocument(
               wirko::Utf8ToCp1250(std::string_view(text ? text : "", text ? length : 0)))
               .lines;
  built_ = true;
  stale_ = false;
}

void ControlLineMirror::Refresh() {
  if (!built_) {
    Rebuild();
    return;
  }
  if (!stale_) return;
  const auto count = static_cast<std::size_t>(Send(QsciScintillaBase::SCI_GETLINECOUNT));
  const std::size_t kept = unchangedHead_ + unchangedTail_;
  if (kept >= count || kept >= lines_.size()) {
    Rebuild();
    return;
  }
  const std::size_t first = unchangedHead_;
  const std::size_t end = count - unchangedTail_;  // one past the last changed line
  const long from = Send(QsciScintillaBase::SCI_POSITIONFROMLINE, first);
  const long to = Send(QsciScintillaBase::SCI_GETLINEENDPOSITION, end - 1);
  const char* text = reinterpret_cast<const char*>(
      Send(QsciScintillaBase::SCI_GETRANGEPOINTER, from, to - from));
  wirko::Lines fresh =
      wirko::ParseDocument(wirko::Utf8ToCp1250(std::string_view(text ? text : "", text ? to - from : 0)))
          .lines;
  if (fresh.size() != end - first) {  // the control split its lines otherwise
    Rebuild();
    return;
  }
  PutLines(first, lines_.size() - unchangedTail_ - first, std::move(fresh));
  stale_ = false;
}

void ControlLineMirror::PutLines(std::size_t first, std::size_t oldCount, wirko::Lines&& lines) {
  const auto oldFirst = lines_.begin() + static_cast<std::ptrdiff_t>(first);
  const auto oldEnd = oldFirst + static_cast<std::ptrdiff_t>(oldCount);
  if (oldCount == lines.size()) {
    std::move(lines.begin(), lines.end(), oldFirst);
  } else {
    const auto at = lines_.erase(oldFirst, oldEnd);
    lines_.insert(at, std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
  }
}

const wirko::Lines& ControlLineMirror::Lines() {
  Refresh();
  return lines_;
}

void ControlLineMirror::ReplaceLines(std::size_t first, std::size_t last,
                                     wirko::Lines&& replacement, wirko::LineBreak lineBreak) {
  const bool current = built_ && !stale_ && last < lines_.size() &&
                       std::none_of(replacement.begin(), replacement.end(), HoldsLineBreak);
  const std::string utf8 = wirko::Cp1250ToUtf8(wirko::SerializeDocument(replacement, lineBreak));

  const long from = Send(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(first));
  const long to = Send(QsciScintillaBase::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(last));
  // Known lines need not be read back: the change is taken over as it is
  // written. Otherwise the notifications mark the lines for the next read.
  writing_ = current;
  Send(QsciScintillaBase::SCI_BEGINUNDOACTION);
  Send(QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(from), to);
  control_->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET,
                          static_cast<unsigned long>(utf8.size()), utf8.data());
  Send(QsciScintillaBase::SCI_ENDUNDOACTION);
  writing_ = false;
  if (current) PutLines(first, last + 1 - first, std::move(replacement));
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
      mirror_(new ControlLineMirror(editor->Control(), this)) {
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

const wirko::Lines& EditorSearchTarget::DocumentLines() const { return mirror_->Lines(); }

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
  mirror_->ReplaceLines(result.firstLine, result.lastLine, std::move(result.newLines),
                        document.LineBreak());
  if (Send(QsciScintillaBase::SCI_GETLINECOUNT) == lineCount) {
    document.Markers() = std::move(markers);
    document.NotifyMarkersChanged();
  }
  Send(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, top);
  control_->setUpdatesEnabled(true);
  QApplication::restoreOverrideCursor();
  editor_->RefreshStatusBar();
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
