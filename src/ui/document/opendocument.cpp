#include "document/opendocument.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <Qsci/qsciscintillabase.h>

#include <algorithm>
#include <new>
#include <vector>

#include "core/text/cp1250.h"
#include "core/text/linelength.h"
#include "core/text/places.h"

namespace {

using Sci = QsciScintillaBase;

std::string ToLocal(const QString& path) { return path.toUtf8().toStdString(); }

long SendTo(QsciScintillaBase* editor, unsigned int msg, unsigned long w = 0, long l = 0) {
  return editor->SendScintilla(msg, w, l);
}

// The caret of a view as a 0-based line and a character column (virtual
// space included), and back.
std::pair<long, long> CaretOf(QsciScintillaBase* view) {
  const long pos = SendTo(view, Sci::SCI_GETCURRENTPOS);
  const long line = SendTo(view, Sci::SCI_LINEFROMPOSITION, pos);
  const long start = SendTo(view, Sci::SCI_POSITIONFROMLINE, line);
  const long main = SendTo(view, Sci::SCI_GETMAINSELECTION);
  return {line, SendTo(view, Sci::SCI_COUNTCHARACTERS, start, pos) +
                    SendTo(view, Sci::SCI_GETSELECTIONNCARETVIRTUALSPACE, main)};
}

void PutCaret(QsciScintillaBase* view, long line, long column) {
  line = std::clamp(line, 0L, SendTo(view, Sci::SCI_GETLINECOUNT) - 1);
  const long start = SendTo(view, Sci::SCI_POSITIONFROMLINE, line);
  const long end = SendTo(view, Sci::SCI_GETLINEENDPOSITION, line);
  const long chars = SendTo(view, Sci::SCI_COUNTCHARACTERS, start, end);
  const long pos = column >= chars ? end : SendTo(view, Sci::SCI_POSITIONRELATIVE, start, column);
  SendTo(view, Sci::SCI_SETSELECTION, pos, pos);
  if (column > chars) {
    const long space = std::min<long>(column - chars, wirko::kMaxVirtualSpace);
    SendTo(view, Sci::SCI_SETSELECTIONNCARETVIRTUALSPACE, 0, space);
    SendTo(view, Sci::SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0, space);
  }
  SendTo(view, Sci::SCI_CHOOSECARETX);
}

}  // namespace

struct OpenDocument::Private {
  OpenDocument* owner = nullptr;
  // The text's home: a hidden editor that holds the Scintilla document for
  // as long as this object lives and hears every change of it exactly once,
  // whichever view made it.
  std::unique_ptr<QsciScintillaBase> home;
  QList<QPointer<QsciScintillaBase>> views;
  QString fileName;
  QString untitledName;
  wirko::FileStamp stamp;
  bool modified = false;
  bool objectFile = false;
  wirko::LineBreak lineBreak = wirko::LineBreak::CrLf;
  wirko::MarkerStore markers;

  // Text changes made by the document itself (loading, whole replacement) are
  // neither followed by the markers nor counted as the user's edits.
  int ownChange = 0;
  // An edit announced by Scintilla and not yet accounted for in the markers:
  // the notice comes before the text changes, so the number of lines added
  // or removed is known only afterwards.
  bool pending = false;
  int pendingLine = 0;        // 0-based line where the change starts
  long pendingLineCount = 0;  // line count before the change

  long Send(unsigned int msg, unsigned long w = 0, long l = 0) const { return SendTo(home.get(), msg, w, l); }

  void FinishPendingEdit() {
    if (!pending) return;
    pending = false;
    const long delta = Send(Sci::SCI_GETLINECOUNT) - pendingLineCount;
    if (delta > 0) markers.LinesInserted(pendingLine + 1, static_cast<int>(delta));
    if (delta < 0) markers.LinesRemoved(pendingLine + 2, static_cast<int>(-delta));
  }

  void BeforeChange(int position) {
    FinishPendingEdit();
    if (ownChange) return;
    pending = true;
    pendingLine = static_cast<int>(Send(Sci::SCI_LINEFROMPOSITION, position));
    pendingLineCount = Send(Sci::SCI_GETLINECOUNT);
    owner->SetModified(true);
  }

  int EolMode() const {
    switch (lineBreak) {
      case wirko::LineBreak::Lf: return Sci::SC_EOL_LF;
      case wirko::LineBreak::Cr: return Sci::SC_EOL_CR;
      default: return Sci::SC_EOL_CRLF;
    }
  }

  std::string_view Text() const {
    const long length = Send(Sci::SCI_GETLENGTH);
    const char* text = reinterpret_cast<const char*>(Send(Sci::SCI_GETCHARACTERPOINTER));
    return text ? std::string_view(text, static_cast<size_t>(length)) : std::string_view();
  }

  QList<QsciScintillaBase*> LiveViews() {
    QList<QsciScintillaBase*> live;
    views.removeAll(nullptr);
    for (const auto& view : views) live.append(view.data());
    return live;
  }

  // Replaces the whole text by UTF-8 bytes (NUL bytes included), without
  // undo history. False when memory ran out and only part of the text is
  // held.
  bool SetText(const std::string& utf8) {
    FinishPendingEdit();
    ++ownChange;
    Send(Sci::SCI_SETUNDOCOLLECTION, 0);
    Send(Sci::SCI_CLEARALL);
    if (!utf8.empty())
      home->SendScintilla(Sci::SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.data());
    Send(Sci::SCI_SETUNDOCOLLECTION, 1);
    Send(Sci::SCI_EMPTYUNDOBUFFER);
    --ownChange;
    bool complete = Send(Sci::SCI_GETSTATUS) != Sci::SC_STATUS_BADALLOC &&
                    Send(Sci::SCI_GETLENGTH) == static_cast<long>(utf8.size());
    Send(Sci::SCI_SETSTATUS, 0);
    for (QsciScintillaBase* view : LiveViews()) {
      if (SendTo(view, Sci::SCI_GETSTATUS) == Sci::SC_STATUS_BADALLOC) complete = false;
      SendTo(view, Sci::SCI_SETSTATUS, 0);
    }
    return complete;
  }

  // The same as one undoable step.
  void ReplaceTextUndoably(const std::string& utf8) {
    FinishPendingEdit();
    ++ownChange;
    Send(Sci::SCI_BEGINUNDOACTION);
    Send(Sci::SCI_SETTARGETRANGE, 0, Send(Sci::SCI_GETLENGTH));
    home->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.data());
    Send(Sci::SCI_ENDUNDOACTION);
    --ownChange;
  }
};

OpenDocument::OpenDocument(QObject* parent) : QObject(parent), d(std::make_unique<Private>()) {
  d->owner = this;
  d->home = std::make_unique<QsciScintillaBase>();
  // Nothing is styled: no style byte beside each character.
  const long text = d->Send(Sci::SCI_CREATEDOCUMENT, 0, Sci::SC_DOCUMENTOPTION_STYLES_NONE);
  d->Send(Sci::SCI_SETDOCPOINTER, 0, text);
  d->Send(Sci::SCI_RELEASEDOCUMENT, 0, text);  // the home's reference is the one kept
  d->Send(Sci::SCI_SETCODEPAGE, Sci::SC_CP_UTF8);
  // Only the "before" notifications: QScintilla's accessibility support
  // counts characters from the start of the document for every "after"
  // notification it sees, which makes each edit of a big file slow.
  d->Send(Sci::SCI_SETMODEVENTMASK, Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE);
  d->Send(Sci::SCI_SETEOLMODE, d->EolMode());
  connect(d->home.get(), &Sci::SCN_MODIFIED, this,
          [this](int position, int type, const char*, int, int, int, int, int, int, int) {
            if (type & (Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE)) d->BeforeChange(position);
          });
}

OpenDocument::~OpenDocument() {
  // The views keep their own references to the text; nothing of them may
  // call back into this object any more.
  for (QsciScintillaBase* view : d->LiveViews()) disconnect(view, nullptr, this, nullptr);
  disconnect(d->home.get(), nullptr, this, nullptr);
}

void OpenDocument::AttachView(QsciScintillaBase* view) {
  if (view == nullptr || d->views.contains(view)) return;
  SendTo(view, Sci::SCI_SETDOCPOINTER, 0, d->Send(Sci::SCI_GETDOCPOINTER));
  SendTo(view, Sci::SCI_SETMODEVENTMASK, Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE);
  d->views.append(view);
  // The markers catch up with an edit as soon as a view shows it.
  connect(view, &Sci::SCN_UPDATEUI, this, [this](int) { d->FinishPendingEdit(); });
}

const QString& OpenDocument::FileName() const { return d->fileName; }

void OpenDocument::SetFileName(const QString& fileName) {
  d->fileName = fileName;
  emit FileNameChanged();
}

const wirko::FileStamp& OpenDocument::FileStamp() const { return d->stamp; }
void OpenDocument::SetFileStamp(const wirko::FileStamp& stamp) { d->stamp = stamp; }

void OpenDocument::SetUntitledName(const QString& name) {
  d->untitledName = name;
  if (d->fileName.isEmpty()) emit FileNameChanged();
}

QString OpenDocument::Caption() const { return d->fileName.isEmpty() ? d->untitledName : d->fileName; }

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

std::string_view OpenDocument::Utf8Text() const { return d->Text(); }

wirko::Lines OpenDocument::Lines() const {
  d->FinishPendingEdit();
  return wirko::ParseDocument(wirko::Utf8ToCp1250(d->Text())).lines;
}

wirko::Document OpenDocument::Contents() const {
  wirko::Document document;
  document.lines = Lines();
  document.lineBreak = d->lineBreak;
  return document;
}

int OpenDocument::LineCount() const { return static_cast<int>(d->Send(Sci::SCI_GETLINECOUNT)); }

std::string OpenDocument::Line(int line) const {
  if (line < 1 || line > LineCount()) return std::string();
  const long start = d->Send(Sci::SCI_POSITIONFROMLINE, line - 1);
  const long end = d->Send(Sci::SCI_GETLINEENDPOSITION, line - 1);
  const char* text = reinterpret_cast<const char*>(d->Send(Sci::SCI_GETRANGEPOINTER, start, end - start));
  return text ? wirko::Utf8ToCp1250(std::string_view(text, static_cast<size_t>(end - start))) : std::string();
}

std::optional<FileFailure> OpenDocument::LoadFile(const QString& fileName) {
  const std::string path = ToLocal(fileName);
  std::string bytes;
  if (!wirko::FileExists(path)) return FileFailure{QStringLiteral("Plik nie istnieje"), false};
  if (wirko::FileError error = wirko::ReadWholeFile(path, bytes)) return FileFailure{QString::fromStdString(error.message)};
  if (const auto overlong = wirko::FindOverlongLine(bytes, wirko::kMaxShownLineLength))
    return FileFailure{QStringLiteral("Plik %1 nie został otwarty: wiersz %2 ma %3 znaków, a edytor "
                                      "pokazuje wiersze do %4 znaków.")
                           .arg(fileName)
                           .arg(overlong->line)
                           .arg(overlong->length)
                           .arg(wirko::kMaxShownLineLength),
                       true, true};
  if (!LoadBytes(bytes)) return FileFailure{QStringLiteral("Za mało pamięci, aby wczytać plik ") + fileName};
  d->Send(Sci::SCI_SETSAVEPOINT);
  for (QsciScintillaBase* view : d->LiveViews()) SendTo(view, Sci::SCI_GOTOPOS, 0);
  SetModified(false);
  d->stamp = wirko::StampOf(path);
  SetFileName(fileName);
  return std::nullopt;
}

std::optional<FileFailure> OpenDocument::SaveFile(const QString& fileName, bool keepBackup) {
  const std::string path = ToLocal(fileName);
  try {
    if (wirko::FileError error = wirko::WriteFileAtomic(path, Bytes(), keepBackup))
      return FileFailure{QString::fromStdString(error.message)};
  } catch (const std::bad_alloc&) {
    return FileFailure{QStringLiteral("Za mało pamięci, aby zapisać plik ") + fileName};
  }
  d->Send(Sci::SCI_SETSAVEPOINT);
  SetModified(false);
  d->stamp = wirko::StampOf(path);
  if (fileName != d->fileName) SetFileName(fileName);
  return std::nullopt;
}

bool OpenDocument::LoadBytes(std::string& bytes) {
  bool complete = false;
  try {
    const wirko::LineBreak lineBreak = wirko::ParseDocument(bytes).lineBreak;
    const std::string utf8 = wirko::Cp1250ToUtf8(bytes);
    bytes = std::string();
    // The text keeps the file's own line breaks; saving rebuilds them from
    // the lines.
    complete = d->SetText(utf8);
    if (complete) {
      d->lineBreak = lineBreak;
      d->Send(Sci::SCI_SETEOLMODE, d->EolMode());
    }
  } catch (const std::bad_alloc&) {
    complete = false;
  }
  // Never keep part of a file, which saving would cut.
  if (!complete) d->SetText(std::string());
  d->markers.Clear();
  emit MarkersChanged();
  return complete;
}

std::string OpenDocument::Bytes() const {
  // Straight from Scintilla's own buffer into the file's bytes: no copy of
  // the text and no list of lines on the way.
  d->FinishPendingEdit();
  return wirko::Utf8TextToFileBytes(d->Text(), d->lineBreak);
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
  struct ViewPlace {
    QsciScintillaBase* view;
    long line, column, top;
  };
  std::vector<ViewPlace> places;
  for (QsciScintillaBase* view : d->LiveViews()) {
    view->setUpdatesEnabled(false);
    const auto [line, column] = CaretOf(view);
    places.push_back({view, line, column, SendTo(view, Sci::SCI_GETFIRSTVISIBLELINE)});
  }
  const std::string utf8 = wirko::Cp1250ToUtf8(wirko::SerializeDocument(lines, d->lineBreak));
  if (undo == UndoRule::ClearHistory)
    d->SetText(utf8);
  else
    d->ReplaceTextUndoably(utf8);
  for (const ViewPlace& place : places) {
    SendTo(place.view, Sci::SCI_SETFIRSTVISIBLELINE, place.top);
    PutCaret(place.view, place.line, place.column);
    SendTo(place.view, Sci::SCI_SETFIRSTVISIBLELINE, place.top);
    place.view->setUpdatesEnabled(true);
  }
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
  if (!change.lines && undo == UndoRule::ClearHistory) d->Send(Sci::SCI_EMPTYUNDOBUFFER);
  SetModified(true);
  QApplication::restoreOverrideCursor();
  emit MarkersChanged();
}
