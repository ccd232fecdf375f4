#include "document/opendocument.h"

#include <QApplication>
#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <new>

#include "core/text/cp1250.h"

struct OpenDocument::Private {
  OpenDocument* owner = nullptr;
  QsciScintilla* control = nullptr;
  QString fileName;
  wirko::FileStamp stamp;
  bool modified = false;
  bool objectFile = false;
  wirko::LineBreak lineBreak = wirko::LineBreak::CrLf;
  wirko::MarkerStore markers;

  // Text changes made by the document itself (loading, whole replacement) are
  // neither followed by the markers nor counted as the user's edits.
  int ownChange = 0;
  // An edit announced by the control and not yet accounted for in the
  // markers: the control tells before it changes the text, so the number of
  // lines it added or removed is known only afterwards.
  bool pending = false;
  int pendingLine = 0;        // 0-based line where the change starts
  long pendingLineCount = 0;  // line count before the change

  long Send(unsigned int msg, unsigned long w = 0, long l = 0) const {
    return control->SendScintilla(msg, w, l);
  }

  void FinishPendingEdit() {
    if (!pending) return;
    pending = false;
    const long delta = Send(QsciScintillaBase::SCI_GETLINECOUNT) - pendingLineCount;
    if (delta > 0) markers.LinesInserted(pendingLine + 1, static_cast<int>(delta));
    if (delta < 0) markers.LinesRemoved(pendingLine + 2, static_cast<int>(-delta));
  }

  void BeforeChange(int position) {
    FinishPendingEdit();
    if (ownChange) return;
    pending = true;
    pendingLine = static_cast<int>(Send(QsciScintillaBase::SCI_LINEFROMPOSITION, position));
    pendingLineCount = Send(QsciScintillaBase::SCI_GETLINECOUNT);
    owner->SetModified(true);
  }

  int EolMode() const {
    switch (lineBreak) {
      case wirko::LineBreak::Lf: return QsciScintillaBase::SC_EOL_LF;
      case wirko::LineBreak::Cr: return QsciScintillaBase::SC_EOL_CR;
      default: return QsciScintillaBase::SC_EOL_CRLF;
    }
  }

  std::string ControlText() const {
    const long length = Send(QsciScintillaBase::SCI_GETLENGTH);
    const char* text = reinterpret_cast<const char*>(Send(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    return text ? std::string(text, static_cast<size_t>(length)) : std::string();
  }

  // Replaces the control's whole text by UTF-8 bytes (NUL bytes included),
  // without undo history. False when the control ran out of memory and
  // holds only part of the text.
  bool SetControlText(const std::string& utf8) {
    FinishPendingEdit();
    ++ownChange;
    Send(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0);
    Send(QsciScintillaBase::SCI_CLEARALL);
    if (!utf8.empty())
      control->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()),
                             utf8.data());
    Send(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1);
    Send(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    --ownChange;
    const bool complete = Send(QsciScintillaBase::SCI_GETSTATUS) != QsciScintillaBase::SC_STATUS_BADALLOC &&
                          Send(QsciScintillaBase::SCI_GETLENGTH) == static_cast<long>(utf8.size());
    Send(QsciScintillaBase::SCI_SETSTATUS, 0);
    return complete;
  }

  // The same as one undoable step.
  void ReplaceControlTextUndoably(const std::string& utf8) {
    FinishPendingEdit();
    ++ownChange;
    Send(QsciScintillaBase::SCI_BEGINUNDOACTION);
    Send(QsciScintillaBase::SCI_SETTARGETRANGE, 0, Send(QsciScintillaBase::SCI_GETLENGTH));
    control->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()),
                           utf8.data());
    Send(QsciScintillaBase::SCI_ENDUNDOACTION);
    --ownChange;
  }

  // The caret as a 0-based line and a character column (virtual space
  // included), and back.
  std::pair<long, long> Caret() const {
    const long pos = Send(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long line = Send(QsciScintillaBase::SCI_LINEFROMPOSITION, pos);
    const long start = Send(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    const long main = Send(QsciScintillaBase::SCI_GETMAINSELECTION);
    return {line, Send(QsciScintillaBase::SCI_COUNTCHARACTERS, start, pos) +
                      Send(QsciScintillaBase::SCI_GETSELECTIONNCARETVIRTUALSPACE, main)};
  }

  void PutCaret(long line, long column) {
    line = std::clamp(line, 0L, Send(QsciScintillaBase::SCI_GETLINECOUNT) - 1);
    const long start = Send(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    const long end = Send(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
    const long chars = Send(QsciScintillaBase::SCI_COUNTCHARACTERS, start, end);
    const long pos = column >= chars ? end : Send(QsciScintillaBase::SCI_POSITIONRELATIVE, start, column);
    Send(QsciScintillaBase::SCI_SETSELECTION, pos, pos);
    if (column > chars) {
      // The control refuses virtual space of 800000 columns or more.
      const long space = std::min(column - chars, 799999L);
      Send(QsciScintillaBase::SCI_SETSELECTIONNCARETVIRTUALSPACE, 0, space);
      Send(QsciScintillaBase::SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0, space);
    }
    Send(QsciScintillaBase::SCI_CHOOSECARETX);
  }
};

OpenDocument::OpenDocument(QsciScintilla* control, QObject* parent)
    : QObject(parent), d(new Private) {
  d->owner = this;
  d->control = control;
  // Only the "before" notifications: QScintilla's accessibility support
  // counts characters from the start of the document for every "after"
  // notification it sees, which makes each edit of a big file slow.
  d->Send(QsciScintillaBase::SCI_SETMODEVENTMASK,
          QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE);
  d->Send(QsciScintillaBase::SCI_SETEOLMODE, d->EolMode());
  connect(control, &QsciScintillaBase::SCN_MODIFIED, this,
          [this](int position, int type, const char*, int, int, int, int, int, int, int) {
            if (type & (QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE))
              d->BeforeChange(position);
          });
  connect(control, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { d->FinishPendingEdit(); });
}

OpenDocument::~OpenDocument() {
  delete d;
  d = nullptr;
}

QsciScintilla* OpenDocument::Control() const { return d->control; }

const QString& OpenDocument::FileName() const { return d->fileName; }

void OpenDocument::SetFileName(const QString& fileName) {
  d->fileName = fileName;
  emit FileNameChanged();
}

const wirko::FileStamp& OpenDocument::FileStamp() const { return d->stamp; }
void OpenDocument::SetFileStamp(const wirko::FileStamp& stamp) { d->stamp = stamp; }

bool OpenDocument::IsModified() const { return d->modified; }
void OpenDocument::SetModified(bool modified) {
  if (d->modified == modified) return;
  d->modified = modified;
  emit ModifiedChanged(modified);
}

bool OpenDocument::IsObjectFile() const { return d->objectFile; }

void OpenDocument::MarkAsObjectFile() {
  d->objectFile = true;
  emit ObjectFileMarked();
}

wirko::LineBreak OpenDocument::LineBreak() const { return d->lineBreak; }

wirko::Lines OpenDocument::Lines() const {
  d->FinishPendingEdit();
  return wirko::ParseDocument(wirko::Utf8ToCp1250(d->ControlText())).lines;
}

wirko::Document OpenDocument::Contents() const {
  wirko::Document document;
  document.lines = Lines();
  document.lineBreak = d->lineBreak;
  return document;
}

int OpenDocument::LineCount() const {
  return static_cast<int>(d->Send(QsciScintillaBase::SCI_GETLINECOUNT));
}

std::string OpenDocument::Line(int line) const {
  if (line < 1 || line > LineCount()) return std::string();
  const long start = d->Send(QsciScintillaBase::SCI_POSITIONFROMLINE, line - 1);
  const long end = d->Send(QsciScintillaBase::SCI_GETLINEENDPOSITION, line - 1);
  const char* text = reinterpret_cast<const char*>(
      d->Send(QsciScintillaBase::SCI_GETRANGEPOINTER, start, end - start));
  return text ? wirko::Utf8ToCp1250(std::string_view(text, static_cast<size_t>(end - start)))
              : std::string();
}

bool OpenDocument::LoadBytes(std::string& bytes) {
  bool complete = false;
  try {
    const wirko::LineBreak lineBreak = wirko::ParseDocument(bytes).lineBreak;
    const std::string utf8 = wirko::Cp1250ToUtf8(bytes);
    bytes = std::string();
    // The control keeps the file's own line breaks; saving rebuilds them
    // from the lines.
    complete = d->SetControlText(utf8);
    if (complete) {
      d->lineBreak = lineBreak;
      d->Send(QsciScintillaBase::SCI_SETEOLMODE, d->EolMode());
    }
  } catch (const std::bad_alloc&) {
    complete = false;
  }
  // Never leave part of a file in the control, where saving would cut it.
  if (!complete) d->SetControlText(std::string());
  d->markers.Clear();
  emit MarkersChanged();
  return complete;
}

std::string OpenDocument::Bytes() const {
  // Straight from the control's own buffer into the file's bytes: no copy of
  // the text and no list of lines on the way.
  d->FinishPendingEdit();
  const long length = d->Send(QsciScintillaBase::SCI_GETLENGTH);
  const char* text = reinterpret_cast<const char*>(d->Send(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
  if (text == nullptr) return std::string();
  return wirko::Utf8TextToFileBytes(std::string_view(text, static_cast<size_t>(length)), d->lineBreak);
}

wirko::MarkerStore& OpenDocument::Markers() {
  d->FinishPendingEdit();
  return d->markers;
}

const wirko::MarkerStore& OpenDocument::Markers() const {
  d->FinishPendingEdit();
  return d->markers;
}

void OpenDocument::NotifyMarkersChanged() { emit MarkersChanged(); }

void OpenDocument::ReplaceText(const wirko::Lines& lines, UndoRule undo) {
  d->control->setUpdatesEnabled(false);
  const auto [line, column] = d->Caret();
  const long top = d->Send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
  const std::string utf8 = wirko::Cp1250ToUtf8(wirko::SerializeDocument(lines, d->lineBreak));
  if (undo == UndoRule::ClearHistory)
    d->SetControlText(utf8);
  else
    d->ReplaceControlTextUndoably(utf8);
  d->Send(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, top);
  d->PutCaret(line, column);
  d->Send(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, top);
  d->control->setUpdatesEnabled(true);
  emit TextReplaced();
}

void OpenDocument::RunWholeDocumentTool(const WholeDocumentTool& tool, UndoRule undo) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  WholeDocumentChange change = tool(Contents(), Markers());
  if (change.failed) {
    QApplication::restoreOverrideCursor();
    return;
  }
  if (change.lines) ReplaceText(*change.lines, undo);
  if (change.markers) d->markers = std::move(*change.markers);
  // A run that leaves the text as it is still ends the undo history when the
  // rule says so.
  if (!change.lines && undo == UndoRule::ClearHistory) d->Send(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
  SetModified(true);
  QApplication::restoreOverrideCursor();
  emit MarkersChanged();
}
