#include "document/opendocument.h"

#include <QDir>
#include <QList>
#include <QPointer>
#include <QScopeGuard>
#include <Qsci/qsciscintillabase.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "base/filenames.h"
#include "base/waitcursor.h"
#include "core/rearrange/expand_tabs.h"
#include "core/search/textsearch.h"
#include "core/text/cp1250.h"
#include "core/text/hugepages.h"
#include "core/text/linelength.h"
#include "core/text/linereader.h"
#include "core/text/places.h"
#include "document/viewplaces.h"

namespace {

using Sci = QsciScintillaBase;

long SendTo(QsciScintillaBase* editor, unsigned int msg, unsigned long w = 0, long l = 0) {
  return editor->SendScintilla(msg, w, l);
}

// Takes the out-of-memory state a Scintilla editor keeps and clears it.
bool RanOutOfMemory(QsciScintillaBase* editor) {
  const bool failed = SendTo(editor, Sci::SCI_GETSTATUS) == Sci::SC_STATUS_BADALLOC;
  SendTo(editor, Sci::SCI_SETSTATUS, 0);
  return failed;
}

// The edits between construction and destruction under an undo rule: one
// undo step, or no undo history at all afterwards.
class UndoScope {
 public:
  UndoScope(QsciScintillaBase* editor, UndoRule rule) : editor_(editor), rule_(rule) {
    if (rule_ == UndoRule::KeepHistory)
      SendTo(editor_, Sci::SCI_BEGINUNDOACTION);
    else
      SendTo(editor_, Sci::SCI_SETUNDOCOLLECTION, 0);
  }
  ~UndoScope() {
    if (rule_ == UndoRule::KeepHistory) {
      SendTo(editor_, Sci::SCI_ENDUNDOACTION);
    } else {
      SendTo(editor_, Sci::SCI_SETUNDOCOLLECTION, 1);
      SendTo(editor_, Sci::SCI_EMPTYUNDOBUFFER);
    }
  }
  UndoScope(const UndoScope&) = delete;
  UndoScope& operator=(const UndoScope&) = delete;

 private:
  QsciScintillaBase* editor_;
  UndoRule rule_;
};

// Each view's caret (line and column) and first line across a change of
// the text, painting suspended meanwhile.
class KeptViewPlaces {
 public:
  explicit KeptViewPlaces(const QList<QsciScintillaBase*>& views) {
    for (QsciScintillaBase* view : views) {
      view->setUpdatesEnabled(false);
      const ViewPlaces places(view);
      places_.push_back({view, places.PositionOf(places.Caret()), SendTo(view, Sci::SCI_GETFIRSTVISIBLELINE)});
    }
  }
  ~KeptViewPlaces() {
    for (const Place& place : places_) {
      SendTo(place.view, Sci::SCI_SETFIRSTVISIBLELINE, place.top);
      ViewPlaces(place.view).PutCaret(place.caret);
      SendTo(place.view, Sci::SCI_SETFIRSTVISIBLELINE, place.top);
      place.view->setUpdatesEnabled(true);
    }
  }
  KeptViewPlaces(const KeptViewPlaces&) = delete;
  KeptViewPlaces& operator=(const KeptViewPlaces&) = delete;

 private:
  struct Place {
    QsciScintillaBase* view;
    wirko::TextPosition caret;
    long top;
  };
  std::vector<Place> places_;
};

// A block of Windows-1250 bytes as UTF-8 in `buffer`, which is reused from
// block to block; as long as the block when it is plain ASCII.
std::string_view Utf8OfBlock(std::string_view block, std::string& buffer) {
  if (buffer.size() < 3 * block.size()) buffer.resize(3 * block.size());
  const char* end = wirko::WriteCp1250AsUtf8(buffer.data(), block);
  return std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
}

}  // namespace

// ---------------------------------------------------------------- new text

NewDocumentText::NewDocumentText(wirko::LineBreak lineBreak, std::size_t expectedBytes)
    : lineBreak_(wirko::LineBreakBytes(lineBreak)) {
  if (expectedBytes == 0) return;
  utf8_.reserve(expectedBytes);
  wirko::AdviseHugePages(utf8_.data(), utf8_.capacity());
}

// Tools write many small pieces: each goes straight into room made ahead,
// the buffer growing by half at a time.
char* NewDocumentText::Room(std::size_t bytes) {
  if (utf8_.size() - used_ < bytes) {
    const std::size_t wanted = std::max({used_ + bytes, utf8_.size() + utf8_.size() / 2, utf8_.capacity(),
                                         std::size_t{1} << 16});
    utf8_.resize(wanted);
  }
  return utf8_.data() + used_;
}

void NewDocumentText::StartLine() {
  if (started_) {
    char* at = Room(lineBreak_.size());
    std::copy(lineBreak_.begin(), lineBreak_.end(), at);
    used_ += lineBreak_.size();
  }
  started_ = true;
}

void NewDocumentText::Append(std::string_view windows1250) {
  char* at = Room(3 * windows1250.size());
  used_ = static_cast<std::size_t>(wirko::WriteCp1250AsUtf8(at, windows1250) - utf8_.data());
}

std::string& NewDocumentText::Utf8() {
  utf8_.resize(used_);
  return utf8_;
}

// ---------------------------------------------------------------- document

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
  wirko::LineBreakKinds loadedLineBreaks;
  wirko::MarkerStore markers;

  // The lines as the tools and the search read them (see LineViews()).
  wirko::LineViews lineViews;
  std::string convertedText;  // the Windows-1250 text they point into, beyond ASCII
  bool lineViewsStale = true;

  // Text changes made by the document itself (loading, replacements) are
  // neither followed by the markers nor counted as the user's edits.
  int ownChange = 0;
  struct OwnChange {
    explicit OwnChange(Private& d) : d_(d) { ++d_.ownChange; }
    ~OwnChange() { --d_.ownChange; }
    OwnChange(const OwnChange&) = delete;
    OwnChange& operator=(const OwnChange&) = delete;
    Private& d_;
  };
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

  // Set while the document rewrites itself piece by piece from its own line
  // views: they stay until it is done.
  bool holdLineViews = false;

  void ForgetLineViews() {
    if (lineViewsStale || holdLineViews) return;
    lineViewsStale = true;
    // Their memory goes at once: the next reader makes them again anyway.
    wirko::LineViews().swap(lineViews);
    std::string().swap(convertedText);
  }

  void BeforeChange(int position) {
    FinishPendingEdit();
    ForgetLineViews();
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

  // Makes a new, empty Scintilla document the home's (the old one is kept
  // by whoever else holds it) and sets what a document keeps of its own:
  // nothing styled, so no style byte beside each character; UTF-8; the
  // line break; the tab width, and spaces for the tabulator key.
  void MakeNewText(long reserveBytes) {
    const long text = Send(Sci::SCI_CREATEDOCUMENT, 0, Sci::SC_DOCUMENTOPTION_STYLES_NONE);
    Send(Sci::SCI_SETDOCPOINTER, 0, text);
    Send(Sci::SCI_RELEASEDOCUMENT, 0, text);  // the home's reference is the one kept
    Send(Sci::SCI_SETCODEPAGE, Sci::SC_CP_UTF8);
    Send(Sci::SCI_SETEOLMODE, EolMode());
    Send(Sci::SCI_SETTABWIDTH, wirko::kEditorTabWidth);
    Send(Sci::SCI_SETUSETABS, 0);
    Send(Sci::SCI_SETTABINDENTS, 0);
    if (reserveBytes > 0) Send(Sci::SCI_ALLOCATE, static_cast<unsigned long>(reserveBytes));
    RanOutOfMemory(home.get());  // a reservation that failed only costs time later
  }

  // Shows the home's text in every view: loading ends so.
  void ShowHomeTextInViews() {
    const long text = Send(Sci::SCI_GETDOCPOINTER);
    for (QsciScintillaBase* view : LiveViews()) {
      SendTo(view, Sci::SCI_SETDOCPOINTER, 0, text);
      SendTo(view, Sci::SCI_GOTOPOS, 0);
    }
    ForgetLineViews();
  }

  // Reads a text into a new Scintilla document, piece by piece through
  // `feed` (which calls back with each piece of UTF-8), and puts it in place
  // of the old one only once it is complete. False, with the old text still
  // in place, when `feed` fails or memory runs out.
  template <typename Feed>
  bool LoadText(long reserveBytes, Feed feed) {
    FinishPendingEdit();  // the markers follow the old text's last edit first
    const long oldText = Send(Sci::SCI_GETDOCPOINTER);
    Send(Sci::SCI_ADDREFDOCUMENT, 0, oldText);  // kept alive until the end
    bool complete = false;
    try {
      const OwnChange own(*this);
      MakeNewText(reserveBytes);
      const UndoScope noHistory(home.get(), UndoRule::ClearHistory);
      complete = feed([this](std::string_view utf8) {
        if (!utf8.empty())
          home->SendScintilla(Sci::SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.data());
        return !RanOutOfMemory(home.get());
      });
    } catch (const std::bad_alloc&) {
      complete = false;
    }
    if (complete) {
      ShowHomeTextInViews();
    } else {
      Send(Sci::SCI_SETDOCPOINTER, 0, oldText);  // the new text goes
      RanOutOfMemory(home.get());
    }
    Send(Sci::SCI_RELEASEDOCUMENT, 0, oldText);
    return complete;
  }

  // Makes room for a text of `bytes`; std::bad_alloc, with nothing
  // changed, when memory runs out.
  void Reserve(long bytes) {
    Send(Sci::SCI_ALLOCATE, static_cast<unsigned long>(bytes + 1));
    if (RanOutOfMemory(home.get())) throw std::bad_alloc();
  }

  // The text's bytes from..to replaced by `utf8` (undo grouping is the
  // caller's). False when memory ran out on the way (the text may then be
  // changed in part).
  bool Replace(long from, long to, std::string_view utf8) {
    {
      const OwnChange own(*this);
      Send(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(from), to);
      home->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.data());
    }
    bool failed = RanOutOfMemory(home.get());
    for (QsciScintillaBase* view : LiveViews()) failed = RanOutOfMemory(view) || failed;
    return !failed;
  }

  // After a new text has taken the old one's place: its line-break kind, no
  // markers.
  void TookNewText(wirko::LineBreak kind) {
    lineBreak = kind;
    Send(Sci::SCI_SETEOLMODE, EolMode());
    markers.Clear();
  }

  long LineStart(int line) const { return Send(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line - 1)); }
  long LineEnd(int line) const { return Send(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line - 1)); }
};

OpenDocument::OpenDocument(QObject* parent) : QObject(parent), d(std::make_unique<Private>()) {
  d->owner = this;
  d->home = std::make_unique<QsciScintillaBase>();
  d->MakeNewText(0);
  // Only the "before" notifications: QScintilla's accessibility support
  // counts characters from the start of the document for every "after"
  // notification it sees, which makes each edit of a big file slow.
  d->Send(Sci::SCI_SETMODEVENTMASK, Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE);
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
  // Kept as the system writes it (C:\dane\xy.sta on Windows), for every
  // caption, question and message that shows it.
  d->fileName = QDir::toNativeSeparators(fileName);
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


const wirko::LineViews& OpenDocument::LineViews() const {
  d->FinishPendingEdit();
  if (d->lineViewsStale) {
    d->lineViews = wirko::Cp1250LineViews(d->Text(), d->convertedText);
    d->lineViewsStale = false;
  }
  return d->lineViews;
}

wirko::Lines OpenDocument::Lines() const {
  const wirko::LineViews& views = LineViews();
  return wirko::Lines(views.begin(), views.end());
}

int OpenDocument::LineCount() const { return static_cast<int>(d->Send(Sci::SCI_GETLINECOUNT)); }

int OpenDocument::DataLineCount() const {
  const int count = LineCount();
  return d->LineStart(count) == d->LineEnd(count) ? count - 1 : count;
}

std::string OpenDocument::Line(int line) const {
  if (line < 1 || line > LineCount()) return std::string();
  const long start = d->Send(Sci::SCI_POSITIONFROMLINE, line - 1);
  const long end = d->Send(Sci::SCI_GETLINEENDPOSITION, line - 1);
  const char* text = reinterpret_cast<const char*>(d->Send(Sci::SCI_GETRANGEPOINTER, start, end - start));
  return text ? wirko::Utf8ToCp1250(std::string_view(text, static_cast<size_t>(end - start))) : std::string();
}

namespace {

FileFailure LineTooLong(const QString& fileName, std::size_t line) {
  return FileFailure{QStringLiteral("Plik %1 nie został otwarty: wiersz %2 ma ponad %3 znaków, a edytor "
                                    "pokazuje wiersze do %3 znaków.")
                         .arg(fileName)
                         .arg(line)
                         .arg(wirko::kMaxShownLineLength),
                     true, true};
}

FileFailure ReadFailureOf(const wirko::FileError& error) {
  return FileFailure{QString::fromStdString(error.message), true, error.fault == wirko::FileFault::NotAFile};
}

}  // namespace

std::optional<FileFailure> OpenDocument::LoadFile(const QString& name) {
  const QString fileName = QDir::toNativeSeparators(name);
  const std::string path = SystemFileName(name);
  switch (wirko::KindOf(path)) {
    case wirko::PathKind::Missing: return FileFailure{QStringLiteral("Plik nie istnieje"), false};
    case wirko::PathKind::Folder:
      return FileFailure{QStringLiteral("Nie można otworzyć pliku %1: to jest folder").arg(fileName), true, true};
    case wirko::PathKind::Special:
      return FileFailure{QStringLiteral("Nie można otworzyć pliku %1: to nie jest zwykły plik").arg(fileName), true,
                         true};
    case wirko::PathKind::File: break;
  }
  // A change made while the file is read is a change after this stamp.
  const wirko::FileStamp before = wirko::StampOf(path);
  // The room for the text is taken at once for the whole file. Where that
  // room would matter, the line lengths are read alone first, so that a file
  // that cannot be shown never gets that far; a smaller file costs no more
  // than its room when it is refused during the one reading below.
  constexpr std::uint64_t kLengthsFirstBytes = std::uint64_t{64} << 20;
  if (before.size > kLengthsFirstBytes) {
    wirko::OverlongLineScan lengths(wirko::kMaxShownLineLength);
    const wirko::FileError error = wirko::ReadFileBlocks(path, [&](std::string_view block) {
      lengths.Feed(block);
      return !lengths.Exceeded();
    });
    if (error) return ReadFailureOf(error);
    if (lengths.Exceeded()) return LineTooLong(fileName, lengths.ExceedingLine());
  }
  // Each block is checked again for a line the editor cannot show (the file
  // may have grown meanwhile), scanned for its line breaks, converted and
  // added to the new text: the file is never held whole beside it.
  wirko::LineBreakCensus breaks;
  wirko::OverlongLineScan overlong(wirko::kMaxShownLineLength);
  wirko::FileError readError;
  std::string utf8;
  bool plainAscii = true;
  const bool complete = d->LoadText(static_cast<long>(before.size + before.size / 64), [&](auto append) {
    bool appended = true;
    readError = wirko::ReadFileBlocks(path, [&](std::string_view block) {
      overlong.Feed(block);
      if (overlong.Exceeded()) return false;
      breaks.Feed(block);
      const std::string_view converted = Utf8OfBlock(block, utf8);
      plainAscii = plainAscii && converted.size() == block.size();
      appended = append(converted);
      return appended;
    });
    return appended && !readError && !overlong.Exceeded();
  });
  if (readError) return ReadFailureOf(readError);
  if (overlong.Exceeded()) return LineTooLong(fileName, overlong.ExceedingLine());
  if (!complete) return FileFailure{QStringLiteral("Za mało pamięci, aby wczytać plik ") + fileName};
  // The text keeps the file's own line breaks; saving rebuilds them from
  // the lines.
  d->loadedLineBreaks = breaks.Kinds();
  d->TookNewText(d->loadedLineBreaks.Written());
  d->Send(Sci::SCI_SETSAVEPOINT);
  emit MarkersChanged();
  SetModified(false);
  d->stamp = before;
  SetFileName(fileName);
  emit TextReplaced();
  // A plain ASCII text (a coordinate list) is searched where it stands: its
  // lines' views cost 16 bytes a line and no copy, and are made now, so that
  // the first search is as quick as any other.
  if (plainAscii) LineViews();
  return std::nullopt;
}

const wirko::LineBreakKinds& OpenDocument::LoadedLineBreaks() const { return d->loadedLineBreaks; }

std::optional<FileFailure> OpenDocument::SaveFile(const QString& name, bool keepBackup) {
  const QString fileName = QDir::toNativeSeparators(name);
  const std::string path = SystemFileName(name);
  try {
    if (wirko::FileError error = wirko::WriteFileAtomic(path, Bytes(), keepBackup))
      return FileFailure{QString::fromStdString(error.message), true, false,
                         error.fault == wirko::FileFault::ReadOnly};
  } catch (const std::bad_alloc&) {
    return FileFailure{QStringLiteral("Za mało pamięci, aby zapisać plik ") + fileName};
  }
  d->Send(Sci::SCI_SETSAVEPOINT);
  SetModified(false);
  d->stamp = wirko::StampOf(path);
  if (fileName != d->fileName) SetFileName(fileName);
  return std::nullopt;
}

bool OpenDocument::LoadBytes(std::string_view bytes) {
  const bool complete = d->LoadText(static_cast<long>(bytes.size()), [bytes](auto append) {
    // A megabyte at a time, so that no whole copy is made.
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    std::string utf8;
    for (std::size_t at = 0; at < bytes.size(); at += kPiece)
      if (!append(Utf8OfBlock(bytes.substr(at, kPiece), utf8))) return false;
    return true;
  });
  if (!complete) return false;
  d->loadedLineBreaks = wirko::LineBreakKindsOf(bytes);
  d->TookNewText(d->loadedLineBreaks.Written());
  emit MarkersChanged();
  emit TextReplaced();
  return true;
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


std::string OpenDocument::DocumentText(const wirko::Lines& lines) const {
  NewDocumentText text(d->lineBreak);
  for (const std::string& line : lines) text.AddLine(line);
  return std::move(text.Utf8());
}

void OpenDocument::ReplaceLines(int first, int last, std::string_view utf8, UndoRule undo,
                                std::optional<wirko::MarkerStore> markers) {
  WaitCursor wait;
  d->FinishPendingEdit();
  const int count = LineCount();
  first = std::clamp(first, 1, count);
  last = std::clamp(last, first, count);
  const long from = d->LineStart(first);
  const long to = d->LineEnd(last);
  // Room for the new text first: when memory runs out, nothing has changed.
  d->Reserve(d->Send(Sci::SCI_GETLENGTH) - (to - from) + static_cast<long>(utf8.size()));
  bool complete = false;
  {
    const KeptViewPlaces places(d->LiveViews());
    const UndoScope scope(d->home.get(), undo);
    complete = d->Replace(from, to, utf8);
  }
  // The document's own change moves no marker: they stay on their line
  // numbers (following one big edit would pile them up where it starts).
  if (markers) d->markers = std::move(*markers);
  SetModified(true);
  emit TextReplaced();
  emit MarkersChanged();
  if (!complete) throw std::bad_alloc();
}

void OpenDocument::RewriteLines(int first, int last, std::size_t growth, const LineRewrite& rewrite,
                                UndoRule undo) {
  // Some thousand lines a piece: small against the text, large enough that
  // the pieces cost nothing beside it.
  constexpr int kPieceLines = 4096;
  WaitCursor wait;
  d->FinishPendingEdit();
  const int count = LineCount();
  first = std::clamp(first, 1, count);
  last = std::clamp(last, first, count);
  // All the room at once, so that the text never moves while it is
  // rewritten: a piece changes only what lies after the pieces still to
  // come, and the views of their lines stay where they are. Views made
  // before the room was (the text moved) are made again.
  const char* before = d->Text().data();
  d->Reserve(d->Send(Sci::SCI_GETLENGTH) + static_cast<long>(growth));
  if (d->Text().data() != before) d->ForgetLineViews();
  LineViews();
  bool complete = true;
  {
    const KeptViewPlaces places(d->LiveViews());
    const UndoScope scope(d->home.get(), undo);
    d->holdLineViews = true;
    const auto release = qScopeGuard([this] {
      d->holdLineViews = false;
      d->ForgetLineViews();
      // Whatever has been rewritten counts, also when a piece failed. The
      // markers stay on their line numbers, as in ReplaceLines.
      SetModified(true);
    });
    for (int to = last; to >= first && complete; to -= kPieceLines) {
      const int from = std::max(first, to - kPieceLines + 1);
      NewDocumentText text(d->lineBreak);
      rewrite(from, to, text);
      complete = d->Replace(d->LineStart(from), d->LineEnd(to), text.Utf8());
    }
  }
  emit TextReplaced();
  emit MarkersChanged();
  if (!complete) throw std::bad_alloc();
}

void OpenDocument::RunWholeDocumentTool(const WholeDocumentTool& tool, UndoRule undo) {
  WaitCursor wait;
  const auto textBytes = static_cast<std::size_t>(d->Send(Sci::SCI_GETLENGTH));
  LineViews();
  // The tool sees the lines of data only: the view of the file's end is held
  // back while it runs (and put back however it ends).
  const int dataLines = static_cast<int>(wirko::DataLineCount(d->lineViews));
  WholeDocumentChange change;
  {
    std::optional<std::string_view> end;
    if (dataLines < static_cast<int>(d->lineViews.size())) {
      end = d->lineViews.back();
      d->lineViews.pop_back();
    }
    const auto restore = qScopeGuard([this, &end] {
      if (end) d->lineViews.push_back(*end);
    });
    change = tool(ToolInput{d->lineViews, d->lineBreak, Markers(), textBytes});
  }
  if (change.failed) return;
  if (change.lines || change.text) {
    // The new lines take the place of the lines of data, and the file's end
    // follows them again; when no line is left, the end goes too and the text
    // is empty. (The whole text is replaced, end and all: an edit that stops
    // short of the text's end would leave the control to move the starts of
    // the lines after it at the next keystroke.)
    const bool noLines = change.text ? !change.text->HasLines() : change.lines->empty();
    if (dataLines < LineCount() && !noLines) {
      if (change.text)
        change.text->StartLine();
      else
        change.lines->emplace_back();
    }
    std::string utf8 = change.text ? std::move(change.text->Utf8()) : DocumentText(*change.lines);
    change.lines.reset();
    ReplaceLines(1, LineCount(), utf8, undo, std::move(change.markers));
    return;
  }
  if (change.markers) d->markers = std::move(*change.markers);
  // A run that leaves the text as it is still ends the undo history when the
  // rule says so.
  if (undo == UndoRule::ClearHistory) d->Send(Sci::SCI_EMPTYUNDOBUFFER);
  SetModified(true);
  emit MarkersChanged();
}
