/*
 * Wraps a Scintilla control as one document window: loading, saving, caret, selection, view
 * options, status bar and line markers. Documents come in as CP1250 bytes, live in the control as
 * UTF-8 and are turned back to CP1250 whenever text is taken out. Markers live in a store beside
 * the control; an announced edit is recorded first and applied to the store later, and the paint
 * hook copies the result to the visible lines. Public methods count lines and columns from 1, the
 * control from 0. Code that touches the store must settle a pending edit first.
 */
#include "editor/tedytor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <new>

#include "app/appstate.h"
#include "app/mainform.h"
#include "app/prompter.h"
#include "app/tzakladki.h"
#include "core/settings/ust.h"
#include "core/text/cp1250.h"
#include "editor/edcontrol.h"

namespace {

constexpr int kMarkerNumber = 1;          // the control's mark for marked lines
constexpr int kLineNumberMargin = 0;
const QColor kMarkerBackground(0, 128, 0);
const QColor kGutterBackground(227, 227, 227);  // the light 3D colour
const QColor kGuideColour(0, 0, 255);
const char* const kFontName = "Courier New";
// The control refuses (aborts on) virtual space of 800000 columns or more.
constexpr long kMaxVirtualSpace = 799999;

QString FileNamePart(const QString& path) { return QFileInfo(path).fileName(); }

std::string ToLocal(const QString& path) { return path.toUtf8().toStdString(); }

}  // namespace

// The window's working state, plus the calls that keep the control and the marker store in step.
// Line parameters here are 0-based while the store counts from 1, hence the added 1 where a line
// is handed over.
struct TEDYTOR::Private {
  TMainForm* main = nullptr;
  EdControl* ed = nullptr;
  QLabel* panels[5] = {};
  wirko::MarkerStore markers;
  wirko::LineBreak lineBreak = wirko::LineBreak::CrLf;

  // Text changes made by the window itself (loading, whole replacement) are
  // neither followed by the markers nor counted as the user's edits.
  int ownChange = 0;
  // An edit announced by the control and not yet accounted for in the
  // markers: the control tells before it changes the text, so the number of
  // lines it added or removed is known only afterwards.
  bool pending = false;
  int pendingLine = 0;        // 0-based line where the change starts
  long pendingLineCount = 0;  // line count before the change

  bool lineNumbers = false;
  bool specialChars = false;
  int guideColumn = 0;
  // Digits the gutter was last measured for; 0 forces a new measurement at the next sync.
  int marginDigits = 0;
  bool checkingFile = false;
  // What the user picked, kept apart from the control's own mode, which falls back to stream after
  // keyboard moves.
  SelectionMode chosenMode = SelectionMode::Normal;

  long Send(unsigned int msg, unsigned long w = 0, long l = 0) const { return ed->Send(msg, w, l); }

  void FinishPendingEdit() {
    if (!pending) return;
    pending = false;
    const long delta = Send(QsciScintillaBase::SCI_GETLINECOUNT) - pendingLineCount;
    if (delta > 0) markers.LinesInserted(pendingLine + 1, static_cast<int>(delta));
    if (delta < 0) markers.LinesRemoved(pendingLine + 2, static_cast<int>(-delta));
  }

  // The control is told about a change before it happens (see the event
  // mask in the constructor).
  void BeforeChange(int position) {
    // One command can announce several changes, such as a replacement that deletes and then
    // inserts. The earlier one is settled before its line and count are overwritten.
    FinishPendingEdit();
    if (ownChange) return;
    pending = true;
    pendingLine = static_cast<int>(Send(QsciScintillaBase::SCI_LINEFROMPOSITION, position));
    pendingLineCount = Send(QsciScintillaBase::SCI_GETLINECOUNT);
  }

  // Only the visible lines are kept in step; lines scrolled into view are
  // handled by the paint that shows them.
  void SyncLines(long first, long last) {
    FinishPendingEdit();
    const unsigned long bit = 1ul << kMarkerNumber;
    for (long line = first; line < last; ++line) {
      const bool want = markers.HasMarker(static_cast<int>(line + 1));
      const bool have = (Send(QsciScintillaBase::SCI_MARKERGET, line) & bit) != 0;
      // Added only when absent, because the control keeps a separate copy for each SCI_MARKERADD
      // on a line.
      if (want && !have) Send(QsciScintillaBase::SCI_MARKERADD, line, kMarkerNumber);
      if (!want && have) {
        // Joined lines can carry several copies of the mark.
        for (int i = 0; i < 64 && (Send(QsciScintillaBase::SCI_MARKERGET, line) & bit); ++i)
          Send(QsciScintillaBase::SCI_MARKERDELETE, line, kMarkerNumber);
      }
    }
  }

  std::pair<long, long> VisibleLines() const {
    const long count = Send(QsciScintillaBase::SCI_GETLINECOUNT);
    const long first = Send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    const long last = std::min(count, first + Send(QsciScintillaBase::SCI_LINESONSCREEN) + 2);
    return {first, last};
  }

  void SyncVisible() {
    auto [first, last] = VisibleLines();
    SyncLines(first, last);
    if (lineNumbers) SyncLineNumbers(first, last);
  }

  // Line numbers with leading zeros: the gutter is a text margin whose texts
  // are written for the visible lines only.
  void SyncLineNumbers(long first, long last) {
    const long count = Send(QsciScintillaBase::SCI_GETLINECOUNT);
    // At least four digits, and one more for each power of ten from 10000 up: 9999 lines give 4,
    // 12345 give 5, 100000 give 6.
    int digits = 4;
    for (long n = count; n >= 10000; n /= 10) ++digits;
    if (digits != marginDigits) {
      marginDigits = digits;
      const QByteArray sample(digits, '0');
      const long width = ed->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH,
                                           QsciScintillaBase::STYLE_LINENUMBER, sample.constData());
      Send(QsciScintillaBase::SCI_SETMARGINWIDTHN, kLineNumberMargin, width + 8);
    }
    for (long line = first; line < last; ++line) {
      const QByteArray text = QByteArray::number(static_cast<qlonglong>(line + 1))
                                  .rightJustified(digits, '0');
      char current[32] = {};
      const long length = Send(QsciScintillaBase::SCI_MARGINGETTEXT, line);
      if (length > 0 && length < 31)
        ed->SendScintilla(QsciScintillaBase::SCI_MARGINGETTEXT, line, current);
      // Writing a margin text makes the control redraw its margin, so lines that already show the
      // right number are skipped; this code runs from the paint hook.
      if (text != QByteArray(current)) {
        ed->SendScintilla(QsciScintillaBase::SCI_MARGINSETTEXT, line, text.constData());
        Send(QsciScintillaBase::SCI_MARGINSETSTYLE, line, QsciScintillaBase::STYLE_LINENUMBER);
      }
    }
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
      ed->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()),
                        utf8.data());
    Send(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1);
    Send(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    --ownChange;
    // The status reveals a failed allocation, and the length catches text that arrived short. Both
    // lengths are in bytes.
    const bool complete = Send(QsciScintillaBase::SCI_GETSTATUS) != QsciScintillaBase::SC_STATUS_BADALLOC &&
                          Send(QsciScintillaBase::SCI_GETLENGTH) == static_cast<long>(utf8.size());
    // The control keeps its error status until it is reset, and a stale one would make the next
    // call here report failure.
    Send(QsciScintillaBase::SCI_SETSTATUS, 0);
    return complete;
  }

  // Copies by length and not up to the first NUL, so NUL bytes survive. The pointer leads into the
  // control's own buffer and holds only until the next change, hence the immediate copy.
  std::string ControlText() const {
    const long length = Send(QsciScintillaBase::SCI_GETLENGTH);
    const char* text = reinterpret_cast<const char*>(Send(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    return text ? std::string(text, static_cast<size_t>(length)) : std::string();
  }

  int EolMode() const {
    switch (lineBreak) {
      case wirko::LineBreak::Lf: return QsciScintillaBase::SC_EOL_LF;
      case wirko::LineBreak::Cr: return QsciScintillaBase::SC_EOL_CR;
      default: return QsciScintillaBase::SC_EOL_CRLF;
    }
  }

  // (position, virtual space) of a 1-based character column of a 0-based line.
  std::pair<long, long> PositionOf(long line, int column) const {
    const long start = Send(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    const long end = Send(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
    const long chars = Send(QsciScintillaBase::SCI_COUNTCHARACTERS, start, end);
    // Columns below 1 count as 1. In a line of 3 characters, column 3 gives wanted 2 and a real
    // position; column 6 gives wanted 5, so the line's end plus 2 columns of virtual space.
    const long wanted = std::max(0, column - 1);
    if (wanted >= chars) return {end, std::min(wanted - chars, kMaxVirtualSpace)};
    return {Send(QsciScintillaBase::SCI_POSITIONRELATIVE, start, wanted), 0};
  }

  void ApplySelectionMode(SelectionMode mode) {
    int sci = QsciScintillaBase::SC_SEL_STREAM;
    if (mode == SelectionMode::Lines) sci = QsciScintillaBase::SC_SEL_LINES;
    if (mode == SelectionMode::Column) sci = QsciScintillaBase::SC_SEL_RECTANGLE;
    // Setting a mode also switches on "caret moves extend the selection";
    // setting the same mode a second time switches that off again.
    Send(QsciScintillaBase::SCI_SETSELECTIONMODE, sci);
    Send(QsciScintillaBase::SCI_SETSELECTIONMODE, sci);
  }
};

// Builds the window in an order that matters: the panels exist before ClearMarkers refreshes them,
// and the event mask and hooks are in place before any text arrives. With a null main the window
// takes no tab.
TEDYTOR::TEDYTOR(TMainForm* main) : QWidget(nullptr), d(new Private) {
  d->main = main;
  InstallEditorAccessibility();
  EnsureEditorFont();

  auto* ed = new EdControl(this);
  d->ed = ed;
  ED = ed;
  ed->commandWindow = main;
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setSizeGripEnabled(false);
  const int widths[5] = {100, 100, 130, 130, 50};
  const char* texts[5] = {"Wiersz:", "Kolumna:", "Ilość wierszy:", "Ilość markerów: 0", "Blok zwykły"};
  for (int i = 0; i < 5; ++i) {
    auto* panel = new QLabel(QString::fromUtf8(texts[i]), StatusBar1);
    panel->setFrameShape(QFrame::StyledPanel);
    // The last panel reaches to the right end of the bar.
    if (i < 4) {
      panel->setFixedWidth(widths[i]);
      StatusBar1->addWidget(panel);
    } else {
      panel->setMinimumWidth(widths[i]);
      StatusBar1->addWidget(panel, 1);
    }
    d->panels[i] = panel;
  }
  d->panels[1]->setLayoutDirection(Qt::RightToLeft);
  d->panels[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(ED, 1);
  layout->addWidget(StatusBar1);

  // Only the "before" notifications: QScintilla's accessibility support
  // counts characters from the start of the document for every "after"
  // notification it sees, which makes each edit of a big file slow.
  d->Send(QsciScintillaBase::SCI_SETMODEVENTMASK,
          QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE);
  connect(ed, &QsciScintillaBase::SCN_MODIFIED, this,
          [this](int position, int type, const char*, int, int, int, int, int, int, int) {
            if (!(type & (QsciScintillaBase::SC_MOD_BEFOREINSERT |
                          QsciScintillaBase::SC_MOD_BEFOREDELETE)))
              return;
            d->BeforeChange(position);
            if (!d->ownChange) Modified = true;
          });
  // The control sends this after the text or selection has changed, when the new line count can be
  // read.
  connect(ed, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { d->FinishPendingEdit(); });
  ed->beforePaint = [this] { d->SyncVisible(); };
  // The control knows column selections by keyboard only with Alt+Shift; in
  // column mode Shift alone stretches the block, as the mode promises.
  ed->keyHook = [this](QKeyEvent* event) {
    if (d->chosenMode != SelectionMode::Column || event->modifiers() != Qt::ShiftModifier)
      return false;
    unsigned int command = 0;
    switch (event->key()) {
      case Qt::Key_Left: command = QsciScintillaBase::SCI_CHARLEFTRECTEXTEND; break;
      case Qt::Key_Right: command = QsciScintillaBase::SCI_CHARRIGHTRECTEXTEND; break;
      case Qt::Key_Up: command = QsciScintillaBase::SCI_LINEUPRECTEXTEND; break;
      case Qt::Key_Down: command = QsciScintillaBase::SCI_LINEDOWNRECTEXTEND; break;
      case Qt::Key_Home: command = QsciScintillaBase::SCI_VCHOMERECTEXTEND; break;
      case Qt::Key_End: command = QsciScintillaBase::SCI_LINEENDRECTEXTEND; break;
      case Qt::Key_PageUp: command = QsciScintillaBase::SCI_PAGEUPRECTEXTEND; break;
      case Qt::Key_PageDown: command = QsciScintillaBase::SCI_PAGEDOWNRECTEXTEND; break;
      default: return false;
    }
    d->Send(command);
    return true;
  };
  // Keyboard selection and plain caret moves drop the control back to stream
  // mode; the mode the user chose stays until another is chosen (a lines
  // selection made by keyboard is widened to whole lines again).
  ed->afterKey = [this] {
    if (d->chosenMode == SelectionMode::Normal ||
        d->Send(QsciScintillaBase::SCI_GETSELECTIONMODE) != QsciScintillaBase::SC_SEL_STREAM)
      return;
    // In column mode a non-empty stream selection is left alone: applying the mode would turn text
    // selected as a stream into a block.
    if (d->chosenMode == SelectionMode::Lines || d->Send(QsciScintillaBase::SCI_GETSELECTIONEMPTY))
      d->ApplySelectionMode(d->chosenMode);
  };
  ed->afterMousePress = [this] {
    if (d->chosenMode != SelectionMode::Normal && !(QApplication::keyboardModifiers() & Qt::AltModifier))
      d->ApplySelectionMode(d->chosenMode);
  };

  // Settings of the control.
  ed->setUtf8(true);
  d->Send(QsciScintillaBase::SCI_SETEOLMODE, d->EolMode());
  ed->setAutoIndent(true);
  ed->setTabWidth(14);
  ed->setIndentationsUseTabs(false);
  ed->setTabIndents(false);
  d->Send(QsciScintillaBase::SCI_SETENDATLASTLINE, 0);
  d->Send(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, 0);
  // Lets the caret and rectangles stand beyond a line's end, which PositionOf and CaretColumn rely
  // on.
  d->Send(QsciScintillaBase::SCI_SETVIRTUALSPACEOPTIONS,
          QsciScintillaBase::SCVS_RECTANGULARSELECTION | QsciScintillaBase::SCVS_USERACCESSIBLE);
  d->Send(QsciScintillaBase::SCI_SETMARGINTYPEN, kLineNumberMargin, QsciScintillaBase::SC_MARGIN_TEXT);
  d->Send(QsciScintillaBase::SCI_SETMARGINWIDTHN, kLineNumberMargin, 0);
  for (int margin = 1; margin < 5; ++margin)
    d->Send(QsciScintillaBase::SCI_SETMARGINWIDTHN, margin, 0);
  d->Send(QsciScintillaBase::SCI_MARKERDEFINE, kMarkerNumber, QsciScintillaBase::SC_MARK_BACKGROUND);
  // The control takes colours with red in the lowest byte: (0, 128, 0) becomes 128 << 8 = 32768.
  d->Send(QsciScintillaBase::SCI_MARKERSETBACK, kMarkerNumber,
          kMarkerBackground.red() | (kMarkerBackground.green() << 8) | (kMarkerBackground.blue() << 16));
  ed->setEdgeColor(kGuideColour);
  ed->setEdgeMode(QsciScintilla::EdgeNone);
  ApplyFontSize();

  ed->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ed, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Cofnij"), ED, [this] { ED->undo(); });
    menu.addAction(QStringLiteral("Wytnij"), ED, [this] { ED->cut(); });
    menu.addAction(QStringLiteral("Kopiuj"), ED, [this] { ED->copy(); });
    menu.addAction(QStringLiteral("Wklej"), ED, [this] { PasteFromClipboard(); });
    menu.exec(ED->mapToGlobal(at));
  });
  ED->installEventFilter(this);
  ED->viewport()->installEventFilter(this);
  setFocusProxy(ED);

  // A new window: no markers, the next tab, not an object file.
  ClearMarkers();
  if (d->main) {
    // Counts the other windows, leaving this one out in case the list already holds it. With two
    // others open the index is 2, as tabs are numbered from 0.
    int others = 0;
    for (TEDYTOR* window : d->main->EditorWindows())
      if (window != this) ++others;
    TabIndex = others;
    d->main->Tabs()->AddTab();
  }
  IsObjectFile = false;
  Closing = false;
}

TEDYTOR::~TEDYTOR() {
  // The control outlives this object's own part; nothing of it may call back.
  disconnect(ED, nullptr, this, nullptr);
  ED->removeEventFilter(this);
  ED->viewport()->removeEventFilter(this);
  // The hooks capture this and read d, so they have to be emptied before d is deleted. The control
  // is a child widget and dies later, in the base destructor.
  d->ed->beforePaint = nullptr;
  d->ed->afterMousePress = nullptr;
  d->ed->keyHook = nullptr;
  d->ed->afterKey = nullptr;
  delete d;
  d = nullptr;
}

// Refreshes the caret panels when a key or mouse button is let go, after the control has moved the
// caret. The event is passed on unconsumed.
bool TEDYTOR::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == ED || watched == ED->viewport()) &&
      (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease))
    RefreshCaretPanels();
  return QWidget::eventFilter(watched, event);
}

void TEDYTOR::RefreshCaretPanels() {
  SetStatusPanel(0, QStringLiteral("Wiersz: %1").arg(CaretLine()));
  SetStatusPanel(1, QStringLiteral("Kolumna: %1").arg(CaretColumn()));
}

// ---------------------------------------------------------------- files

bool TEDYTOR::LoadFile(const QString& fileName) {
  // Stays false on a missing file, a read error or lack of memory. FileName is left alone here: a
  // caller that opens a new file has to set it, or SaveFile will ask for a name.
  bool loaded = false;
  const std::string path = ToLocal(fileName);
  std::string bytes;
  if (!wirko::FileExists(path)) {
    Prompts().Notice(this, QStringLiteral("Plik nie istnieje"));
  } else if (wirko::FileError error = wirko::ReadWholeFile(path, bytes)) {
    Prompts().Notice(this, QString::fromStdString(error.message), QString(), Prompter::Kind::Error);
  } else if (!ShowFileBytes(bytes)) {
    // Never leave part of a file in the window, where saving would cut it.
    d->SetControlText(std::string());
    Prompts().Notice(this, QStringLiteral("Za mało pamięci, aby wczytać plik ") + fileName, QString(),
                     Prompter::Kind::Error);
  } else {
    d->Send(QsciScintillaBase::SCI_SETSAVEPOINT);
    d->Send(QsciScintillaBase::SCI_GOTOPOS, 0);
    Modified = false;
    FileTime = wirko::StampOf(path);
    setWindowTitle(fileName);
    if (d->main) {
      d->main->SetApplicationTitle(FileNamePart(fileName));
      d->main->Tabs()->SetTabCaption(TabIndex, FileNamePart(fileName));
    }
    AskTabConversionAfterLoad();
    loaded = true;
  }
  RefreshCaretPanels();
  SetStatusPanel(2, QStringLiteral("Ilość wierszy: %1").arg(LineCount()));
  ClearMarkers();
  return loaded;
}

// Converts the file and shows it. Lack of memory comes back as false, whether thrown during the
// conversion or reported by the control. The argument is consumed: it is empty once the conversion
// has succeeded.
bool TEDYTOR::ShowFileBytes(std::string& bytes) {
  try {
    const wirko::LineBreak lineBreak = wirko::ParseDocument(bytes).lineBreak;
    const std::string utf8 = wirko::Cp1250ToUtf8(bytes);
    // Assigning a fresh string gives the buffer back before the control allocates its own copy;
    // clear() would usually keep it.
    bytes = std::string();
    // The control keeps the file's own line breaks; saving rebuilds them
    // from the lines.
    if (!d->SetControlText(utf8)) return false;
    d->lineBreak = lineBreak;
    d->Send(QsciScintillaBase::SCI_SETEOLMODE, d->EolMode());
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void TEDYTOR::AskTabConversionAfterLoad() {
  // The question whether to turn the document's tabulators into spaces
  // belongs here once the tabulator conversion exists.
}

void TEDYTOR::SaveFile(bool keepBackup) {
  // Without a name the user is asked for one, and an empty answer ends here with nothing written.
  // SaveFileAs then does the bookkeeping, and keepBackup doesn't apply.
  if (FileName.isEmpty()) {
    const QString name = Prompts().SaveFileName(this, QString());
    if (!name.isEmpty()) SaveFileAs(name);
    return;
  }
  if (!WriteDocument(FileName, keepBackup)) return;
  Modified = false;
  // Takes the stamp of our own write; with the old one CheckFileChanged would see a foreign change
  // at the next activation.
  FileTime = wirko::StampOf(ToLocal(FileName));
}

bool TEDYTOR::SaveFileAs(const QString& fileName) {
  if (wirko::FileExists(ToLocal(fileName))) {
    const auto answer = Prompts().Ask(
        this, QStringLiteral("Plik ") + fileName + QStringLiteral(" istnieje. Kliknij OK aby nadpisać."),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer != QMessageBox::Yes) return false;
  }
  // Name, title and stamp change only after a successful write, so a failure keeps the window tied
  // to its earlier file.
  if (!WriteDocument(fileName, false)) return false;
  Modified = false;
  setWindowTitle(fileName);
  FileName = fileName;
  FileTime = wirko::StampOf(ToLocal(fileName));
  if (d->main) {
    d->main->Tabs()->SetTabCaption(TabIndex, FileNamePart(fileName));
    d->main->SetApplicationTitle(FileNamePart(fileName));
  }
  return true;
}

bool TEDYTOR::WriteDocument(const QString& fileName, bool keepBackup) {
  const std::string bytes = wirko::SerializeDocument(GetLines(), d->lineBreak);
  if (wirko::FileError error = wirko::WriteFileAtomic(ToLocal(fileName), bytes, keepBackup)) {
    Prompts().Notice(this, QString::fromStdString(error.message), QString(), Prompter::Kind::Error);
    return false;
  }
  return true;
}

void TEDYTOR::CheckFileChanged() {
  if (FileName.isEmpty() || d->checkingFile) return;
  const wirko::FileStamp now = wirko::StampOf(ToLocal(FileName));
  if (!now.exists || now == FileTime) return;
  // The question is a dialog, and closing it can activate this window again and lead back here
  // through HandleActivation.
  d->checkingFile = true;
  ED->setUpdatesEnabled(false);
  const auto answer = Prompts().Ask(this,
                                    QStringLiteral("W międzyczasie plik został zmodyfikowany.\n"
                                                   "Odczytać nową wersję z dysku?"),
                                    QMessageBox::Yes | QMessageBox::No);
  if (answer == QMessageBox::Yes) {
    const long long offset = CaretOffset();
    LoadFile(FileName);
    FileTime = wirko::StampOf(ToLocal(FileName));
    SetCaretOffset(offset);
  } else {
    // Taking over the new stamp keeps the question from returning at each activation until the
    // file changes again.
    FileTime = now;
  }
  ED->setUpdatesEnabled(true);
  d->checkingFile = false;
}

// Offsets count every line break as two characters, whatever the file uses.
long long TEDYTOR::CaretOffset() const {
  const long line = d->Send(QsciScintillaBase::SCI_LINEFROMPOSITION,
                            d->Send(QsciScintillaBase::SCI_GETCURRENTPOS));
  long long offset = 0;
  for (long i = 0; i < line; ++i) {
    const long start = d->Send(QsciScintillaBase::SCI_POSITIONFROMLINE, i);
    const long end = d->Send(QsciScintillaBase::SCI_GETLINEENDPOSITION, i);
    offset += d->Send(QsciScintillaBase::SCI_COUNTCHARACTERS, start, end) + 2;
  }
  return offset + CaretColumn() - 1;
}

void TEDYTOR::SetCaretOffset(long long offset) {
  const long count = d->Send(QsciScintillaBase::SCI_GETLINECOUNT);
  for (long line = 0; line < count; ++line) {
    const long start = d->Send(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    const long end = d->Send(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
    const long chars = d->Send(QsciScintillaBase::SCI_COUNTCHARACTERS, start, end);
    // The last line takes whatever is left: a longer offset ends there.
    if (offset <= chars || line == count - 1) {
      SetCaret(static_cast<int>(line + 1), static_cast<int>(std::min<long long>(offset, chars)) + 1);
      return;
    }
    offset -= chars + 2;
    if (offset < 0) {  // inside a line break: its end
      SetCaret(static_cast<int>(line + 1), static_cast<int>(chars) + 1);
      return;
    }
  }
}

void TEDYTOR::HandleActivation() {
  if (d->main) d->main->SetApplicationTitle(FileNamePart(windowTitle()));
  CheckFileChanged();
}

// ---------------------------------------------------------------- closing

void TEDYTOR::closeEvent(QCloseEvent* event) {
  // Set once an earlier close has been agreed, so the question and the tab removal don't run
  // twice.
  if (Closing) {
    event->accept();
    return;
  }
  if (Modified) {
    const auto answer = Prompts().Ask(
        this, QStringLiteral("Plik ") + windowTitle() + QStringLiteral(" nie został zapisany. Zapisać?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer != QMessageBox::Yes && answer != QMessageBox::No) {
      event->ignore();
      return;
    }
    if (answer == QMessageBox::Yes) SaveFile(AppEditorSettings().KeepBackup);
  }
  Closing = true;
  if (d->main) {
    // Indexes above the removed tab move down by one: closing tab 1 of 0 to 3 turns 2 and 3 into 1
    // and 2. Windows that are already closing are passed over.
    for (TEDYTOR* window : d->main->EditorWindows())
      if (window != this && !window->Closing && window->TabIndex > TabIndex) --window->TabIndex;
    d->main->Tabs()->RemoveTab(TabIndex);
  }
  emit WindowClosing(TabIndex);
  event->accept();
}

void TEDYTOR::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  ED->setFocus();
}

// ---------------------------------------------------------------- status bar

void TEDYTOR::SetModified(bool modified) { Modified = modified; }

QString TEDYTOR::StatusPanel(int index) const {
  return index >= 0 && index < 5 ? d->panels[index]->text() : QString();
}

void TEDYTOR::SetStatusPanel(int index, const QString& text) {
  if (index >= 0 && index < 5 && d->panels[index]->text() != text) d->panels[index]->setText(text);
}

void TEDYTOR::RefreshStatusBar() {
  RefreshCaretPanels();
  SetStatusPanel(2, QStringLiteral("Ilość wierszy: %1").arg(LineCount()));
  SetStatusPanel(3, QStringLiteral("Ilość markerów: %1").arg(MarkerCount()));
}

// ---------------------------------------------------------------- view

void TEDYTOR::ApplyFontSize() {
  const QByteArray name(kFontName);
  const int size = AppEditorSettings().FontSize;
  for (int style : {int(QsciScintillaBase::STYLE_DEFAULT), 0}) {
    d->ed->SendScintilla(QsciScintillaBase::SCI_STYLESETFONT, style, name.constData());
    d->Send(QsciScintillaBase::SCI_STYLESETSIZE, style, size);
  }
  d->ed->SendScintilla(QsciScintillaBase::SCI_STYLESETFONT, QsciScintillaBase::STYLE_LINENUMBER,
                       "Terminal");
  d->Send(QsciScintillaBase::SCI_STYLESETSIZE, QsciScintillaBase::STYLE_LINENUMBER, 8);
  d->Send(QsciScintillaBase::SCI_STYLESETBACK, QsciScintillaBase::STYLE_LINENUMBER,
          kGutterBackground.red() | (kGutterBackground.green() << 8) | (kGutterBackground.blue() << 16));
  d->marginDigits = 0;  // the gutter width follows the font
  if (d->lineNumbers) d->SyncVisible();
}

void TEDYTOR::MarkAsObjectFile() {
  IsObjectFile = true;
  if (d->main) d->main->Tabs()->RebuildTabIcons();
}

// The guide goes just before the caret's column: from column 73 it stands after 72 columns. In
// column 1 the result is 0, which also means off, so no guide appears.
void TEDYTOR::ToggleColumnGuide() {
  if (d->guideColumn != 0) {
    d->guideColumn = 0;
  } else {
    d->guideColumn = CaretColumn() - 1;
  }
  if (d->guideColumn > 0) {
    d->Send(QsciScintillaBase::SCI_SETEDGECOLUMN, d->guideColumn);
    ED->setEdgeMode(QsciScintilla::EdgeLine);
  } else {
    ED->setEdgeMode(QsciScintilla::EdgeNone);
  }
}

bool TEDYTOR::ColumnGuideShown() const { return d->guideColumn != 0; }

void TEDYTOR::ToggleLineNumbers() {
  d->lineNumbers = !d->lineNumbers;
  if (d->lineNumbers) {
    // Hiding set the width to 0 but left marginDigits as it was; without this reset an unchanged
    // digit count would skip the measurement and the gutter would stay hidden.
    d->marginDigits = 0;
    d->SyncVisible();
  } else {
    d->Send(QsciScintillaBase::SCI_SETMARGINWIDTHN, kLineNumberMargin, 0);
  }
}

bool TEDYTOR::LineNumbersShown() const { return d->lineNumbers; }

void TEDYTOR::ToggleSpecialChars() {
  d->specialChars = !d->specialChars;
  d->Send(QsciScintillaBase::SCI_SETVIEWWS,
          d->specialChars ? QsciScintillaBase::SCWS_VISIBLEALWAYS : QsciScintillaBase::SCWS_INVISIBLE);
  d->Send(QsciScintillaBase::SCI_SETVIEWEOL, d->specialChars ? 1 : 0);
}

bool TEDYTOR::SpecialCharsShown() const { return d->specialChars; }

void TEDYTOR::PasteFromClipboard() { ED->paste(); }

// Puts the caret at the start of the line, scrolling first when the line isn't well inside the
// window. The topmost line counts as outside, so it is moved towards the middle too.
void TEDYTOR::ShowLine(int line) {
  const long top = d->Send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE) + 1;
  const long visible = d->Send(QsciScintillaBase::SCI_LINESONSCREEN);
  if (!(line > top && line < top + visible)) {
    // Half the window above the line, halves rounded to the even neighbour.
    const long half = std::lrint(std::nearbyint(visible / 2.0));
    const long first = std::max(1L, line - half);
    d->Send(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, first - 1);
  }
  SetCaret(line, 1);
}

// ---------------------------------------------------------------- text

wirko::Lines TEDYTOR::GetLines() const {
  // Settled here so that the lines and the marker store handed out next describe the same text.
  d->FinishPendingEdit();
  return wirko::ParseDocument(wirko::Utf8ToCp1250(d->ControlText())).lines;
}

wirko::LineBreak TEDYTOR::GetLineBreak() const { return d->lineBreak; }

int TEDYTOR::LineCount() const { return static_cast<int>(d->Send(QsciScintillaBase::SCI_GETLINECOUNT)); }

// Reads one line without its break and without copying the whole text. Lines outside 1 to
// LineCount() give an empty string, the same as an empty line does.
std::string TEDYTOR::GetLine(int line) const {
  if (line < 1 || line > LineCount()) return std::string();
  const long start = d->Send(QsciScintillaBase::SCI_POSITIONFROMLINE, line - 1);
  const long end = d->Send(QsciScintillaBase::SCI_GETLINEENDPOSITION, line - 1);
  const char* text = reinterpret_cast<const char*>(
      d->Send(QsciScintillaBase::SCI_GETRANGEPOINTER, start, end - start));
  return text ? wirko::Utf8ToCp1250(std::string_view(text, static_cast<size_t>(end - start)))
              : std::string();
}

// Swaps the whole text while caret and scroll position are put back. The store isn't adjusted for
// the change, so the caller must have fitted the markers to the new lines already. Undo can't go
// back beyond this point.
void TEDYTOR::SetLines(const wirko::Lines& lines) {
  d->FinishPendingEdit();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ED->setUpdatesEnabled(false);
  const int line = CaretLine();
  const int column = CaretColumn();
  const long top = d->Send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
  d->SetControlText(wirko::Cp1250ToUtf8(wirko::SerializeDocument(lines, d->lineBreak)));
  d->Send(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, top);
  SetCaret(line, column);
  // SetCaret may scroll to make the caret visible, so the first line is set once more.
  d->Send(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, top);
  ED->setUpdatesEnabled(true);
  QApplication::restoreOverrideCursor();
  Modified = true;
  RepaintMarkers();
}

// ---------------------------------------------------------------- caret

int TEDYTOR::CaretLine() const {
  return static_cast<int>(d->Send(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                  d->Send(QsciScintillaBase::SCI_GETCURRENTPOS))) + 1;
}

// Counts characters and not bytes: after "ąb", three bytes in UTF-8, the column is 3. Virtual
// space is added, so a caret 2 columns beyond the end of "abc" is in column 6.
int TEDYTOR::CaretColumn() const {
  const long pos = d->Send(QsciScintillaBase::SCI_GETCURRENTPOS);
  const long start = d->Send(QsciScintillaBase::SCI_POSITIONFROMLINE,
                             d->Send(QsciScintillaBase::SCI_LINEFROMPOSITION, pos));
  const long main = d->Send(QsciScintillaBase::SCI_GETMAINSELECTION);
  const long virtualSpace = d->Send(QsciScintillaBase::SCI_GETSELECTIONNCARETVIRTUALSPACE, main);
  return static_cast<int>(d->Send(QsciScintillaBase::SCI_COUNTCHARACTERS, start, pos) + virtualSpace) + 1;
}

// Drops any selection and places the caret. A line outside the document is moved to the nearest
// one, while a column past the line's end becomes virtual space.
void TEDYTOR::SetCaret(int line, int column) {
  line = std::clamp(line, 1, LineCount());
  auto [pos, virtualSpace] = d->PositionOf(line - 1, column);
  d->Send(QsciScintillaBase::SCI_SETSELECTION, pos, pos);
  if (virtualSpace > 0) {
    // SCI_SETSELECTION has left a single selection, number 0. Caret and anchor get the same space,
    // as otherwise a selection of empty columns would appear.
    d->Send(QsciScintillaBase::SCI_SETSELECTIONNCARETVIRTUALSPACE, 0, virtualSpace);
    d->Send(QsciScintillaBase::SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0, virtualSpace);
  }
  d->Send(QsciScintillaBase::SCI_SCROLLCARET);
  d->Send(QsciScintillaBase::SCI_CHOOSECARETX);
}

TEDYTOR::SelectionMode TEDYTOR::GetSelectionMode() const {
  switch (d->Send(QsciScintillaBase::SCI_GETSELECTIONMODE)) {
    case QsciScintillaBase::SC_SEL_LINES: return SelectionMode::Lines;
    case QsciScintillaBase::SC_SEL_RECTANGLE:
    case QsciScintillaBase::SC_SEL_THIN: return SelectionMode::Column;
    default:
      // Without a selection the control always reports a stream; the mode
      // the user chose is still the one the next selection takes.
      return HasSelection() ? SelectionMode::Normal : d->chosenMode;
  }
}

void TEDYTOR::SetSelectionMode(SelectionMode mode) {
  d->chosenMode = mode;
  d->ApplySelectionMode(mode);
}

std::string TEDYTOR::SelectedText() const {
  // The size counts a closing NUL, so 1 means nothing is selected: "abc" gives 4, and the last
  // byte is cut off after the copy.
  const long size = d->Send(QsciScintillaBase::SCI_GETSELTEXT, 0, 0);
  if (size <= 1) return std::string();
  std::string buffer(static_cast<size_t>(size), '\0');
  d->ed->SendScintilla(QsciScintillaBase::SCI_GETSELTEXT, 0ul, buffer.data());
  buffer.resize(static_cast<size_t>(size - 1));
  return wirko::Utf8ToCp1250(buffer);
}

bool TEDYTOR::HasSelection() const { return d->Send(QsciScintillaBase::SCI_GETSELECTIONEMPTY) == 0; }

// Columns past the end of a short line are allowed: column 5 on a line "ab" is its end plus 2
// columns of virtual space.
void TEDYTOR::SelectColumnBlock(int line1, int col1, int line2, int col2) {
  const int count = LineCount();
  auto [anchor, anchorSpace] = d->PositionOf(std::clamp(line1, 1, count) - 1, col1);
  auto [caret, caretSpace] = d->PositionOf(std::clamp(line2, 1, count) - 1, col2);
  d->chosenMode = SelectionMode::Column;
  d->Send(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONANCHOR, anchor);
  // Setting a position clears its virtual space, so the space has to follow the position.
  d->Send(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONANCHORVIRTUALSPACE, anchorSpace);
  d->Send(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONCARET, caret);
  d->Send(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONCARETVIRTUALSPACE, caretSpace);
}

// ---------------------------------------------------------------- markers

bool TEDYTOR::HasMarker(int line) const {
  d->FinishPendingEdit();
  return d->markers.HasMarker(line);
}

bool TEDYTOR::AddMarker(int line) {
  d->FinishPendingEdit();
  return d->markers.AddMarker(line);
}

bool TEDYTOR::RemoveMarkers(int line) {
  d->FinishPendingEdit();
  return d->markers.RemoveMarkers(line);
}

void TEDYTOR::ClearMarkers() {
  d->FinishPendingEdit();
  d->markers.Clear();
  d->Send(QsciScintillaBase::SCI_MARKERDELETEALL, kMarkerNumber);
  RefreshStatusBar();
  RepaintMarkers();
}

int TEDYTOR::MarkerCount() const {
  d->FinishPendingEdit();
  return d->markers.Count();
}

void TEDYTOR::RepaintMarkers() { ED->viewport()->update(); }

// The store is up to date at the moment of the call. A reference kept across an edit may lag
// behind until something settles that edit.
wirko::MarkerStore& TEDYTOR::Markers() {
  d->FinishPendingEdit();
  return d->markers;
}

void TEDYTOR::SyncAllMarkers() { d->SyncLines(0, d->Send(QsciScintillaBase::SCI_GETLINECOUNT)); }

bool TEDYTOR::LinePaintedMarked(int line) {
  d->SyncVisible();
  d->SyncLines(line - 1, std::min<long>(line, LineCount()));
  return (d->Send(QsciScintillaBase::SCI_MARKERGET, line - 1) & (1ul << kMarkerNumber)) != 0;
}
