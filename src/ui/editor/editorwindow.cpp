#include "editor/editorwindow.h"

#include <QCloseEvent>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "base/appstate.h"
#include "base/filenames.h"
#include "base/prompter.h"
#include "core/rearrange/expand_tabs.h"
#include "core/text/cp1250.h"
#include "core/text/places.h"
#include "document/viewplaces.h"
#include "editor/edcontrol.h"
#include "editor/markerpainter.h"
#include "editor/selectionmodes.h"
#include "editor/statusbar.h"
#include "editor/statusprogress.h"

namespace {

const QColor kGuideColour(0, 0, 255);
const char* const kFontName = "Courier New";

}  // namespace

struct EditorWindow::Private {
  EdControl* ed = nullptr;
  OpenDocument* document = nullptr;
  EditorStatusBar* statusBar = nullptr;
  std::unique_ptr<StatusProgress> progress;  // the document's long steps, in the status bar
  std::unique_ptr<SelectionModes> modes;
  std::unique_ptr<MarkerPainter> painter;
  bool closing = false;
  bool loadedOnce = false;  // a file was read into the document

  bool specialChars = false;
  int guideColumn = 0;
  bool checkingFile = false;
  EditorHook pasteHook;
  EditorHook loadedHook;

  std::intptr_t Send(unsigned int msg, std::uintptr_t w = 0, std::intptr_t l = 0) const {
    return ed->Send(msg, w, l);
  }
  ViewPlaces Places() const { return ViewPlaces(ed); }
};

EditorWindow::EditorWindow(QWidget* parent) : QWidget(parent), d(std::make_unique<Private>()) {
  InstallEditorAccessibility();
  EnsureEditorFont();

  auto* ed = new EdControl(this);
  d->ed = ed;
  d->document = new OpenDocument(this);
  d->document->AttachView(ed);
  // The control's marks and gutter, and its selection modes.
  d->painter = std::make_unique<MarkerPainter>(*ed, *d->document);
  d->modes = std::make_unique<SelectionModes>(*ed);
  auto* statusBar = new EditorStatusBar(this);
  d->statusBar = statusBar;
  d->progress = std::make_unique<StatusProgress>(statusBar);
  d->document->SetProgress(d->progress.get());

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(ed, 1);
  layout->addWidget(statusBar);

  // Whole changes of the document's markers or text show at once.
  connect(d->document, &OpenDocument::MarkersChanged, this, [this] {
    RefreshStatusBar();
    RepaintMarkers();
  });
  connect(d->document, &OpenDocument::TextReplaced, this, [this] { RefreshStatusBar(); });
  // Told once the undo command that ran out of memory has returned.
  connect(
      d->document, &OpenDocument::UndoFailed, this,
      [this] {
        Prompts().Notice(this,
                         QStringLiteral("Za mało pamięci, aby cofnąć lub ponowić zmianę do końca; historia zmian "
                                        "została usunięta."),
                         QString(), Prompter::Kind::Error);
      },
      Qt::QueuedConnection);
  // The selection mode's panel follows every change of the selection,
  // whatever made it.
  connect(ed, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
    if (updated & QsciScintillaBase::SC_UPDATE_SELECTION) d->statusBar->ShowSelectionMode(GetSelectionMode());
  });
  // The title is the document's caption with Qt's modified marker ("[*]"),
  // both taken from the document whenever they change.
  RefreshTitle();
  connect(d->document, &OpenDocument::FileNameChanged, this, &EditorWindow::RefreshTitle);
  connect(d->document, &OpenDocument::ModifiedChanged, this, &QWidget::setWindowModified);

  // Settings of the control.
  ed->setUtf8(true);
  ed->SetKeepsIndentation(true);
  ed->setTabWidth(wirko::kEditorTabWidth);
  ed->setIndentationsUseTabs(false);
  ed->setTabIndents(false);
  d->Send(QsciScintillaBase::SCI_SETENDATLASTLINE, 0);
  d->Send(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, 0);
  d->Send(QsciScintillaBase::SCI_SETVIRTUALSPACEOPTIONS,
          QsciScintillaBase::SCVS_RECTANGULARSELECTION | QsciScintillaBase::SCVS_USERACCESSIBLE);
  ed->setEdgeColor(kGuideColour);
  ed->setEdgeMode(QsciScintilla::EdgeNone);
  ApplyFontSize();

  ed->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ed, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Cofnij"), d->ed, [this] { d->ed->undo(); });
    menu.addAction(QStringLiteral("Wytnij"), d->ed, [this] { d->ed->cut(); });
    menu.addAction(QStringLiteral("Kopiuj"), d->ed, [this] { d->ed->copy(); });
    menu.addAction(QStringLiteral("Wklej"), d->ed, [this] { PasteFromClipboard(); });
    menu.exec(d->ed->mapToGlobal(at));
  });
  d->ed->installEventFilter(this);
  d->ed->viewport()->installEventFilter(this);
  setFocusProxy(d->ed);

  // A new window: no markers.
  ClearMarkers();
}

EditorWindow::~EditorWindow() {
  // The control outlives this object's own part; nothing of it may call back
  // (the painter and the selection modes detach themselves as they go).
  disconnect(d->ed, nullptr, this, nullptr);
  disconnect(d->ed, nullptr, d->document, nullptr);
  d->document->SetProgress(nullptr);
  d->ed->removeEventFilter(this);
  d->ed->viewport()->removeEventFilter(this);
  d->ed->SetCommandKeys(nullptr);
}

OpenDocument& EditorWindow::Document() const { return *d->document; }
QsciScintilla* EditorWindow::Control() const { return d->ed; }
EditorStatusBar* EditorWindow::StatusBar() const { return d->statusBar; }
void EditorWindow::SetCommandKeys(std::function<bool(const QKeyEvent*)> isCommandKey) {
  d->ed->SetCommandKeys(std::move(isCommandKey));
}
bool EditorWindow::IsClosing() const { return d->closing; }

QString EditorWindow::Caption() const { return d->document->Caption(); }

void EditorWindow::RefreshTitle() {
  // A "[*]" of the caption itself is written doubled so that Qt shows it as
  // it is; the last one is the marker.
  QString title = Caption();
  title.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
  setWindowTitle(title + QLatin1String("[*]"));
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* event) {
  // Works on releases, when the control has already handled the press and moved its caret. The
  // event is only watched and goes on to the base class.
  if ((watched == d->ed || watched == d->ed->viewport()) &&
      (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease))
    RefreshCaretPanels();
  return QWidget::eventFilter(watched, event);
}

void EditorWindow::RefreshCaretPanels() {
  d->statusBar->ShowCaret(CaretLine(), CaretColumn());
  d->statusBar->ShowSelectionMode(GetSelectionMode());
}

// ---------------------------------------------------------------- files

bool EditorWindow::LoadFile(const QString& fileName) {
  // A load lets the window's events through while it shows its progress;
  // none may start another step meanwhile.
  if (d->document->IsBusy()) return false;
  const std::optional<FileFailure> failure = d->document->LoadFile(fileName);
  if (failure) {
    // A load the user stopped is said where its progress was.
    if (failure->stopped)
      d->statusBar->showMessage(failure->message, 5000);
    else
      Prompts().Notice(this, failure->message, QString(),
                       failure->error ? Prompter::Kind::Error : Prompter::Kind::Information);
    // A new window for a file that cannot be shown, or whose load was
    // stopped, does not stay: no empty window carries the file's name, where
    // a save would overwrite it. A window holding text the user typed stays
    // with it.
    if (failure->refused && !d->loadedOnce && !d->document->IsModified()) {
      close();
      return false;
    }
  } else {
    d->loadedOnce = true;
    // What the user should know before changing the file, in one notice:
    // a file that looks like no Windows-1250 text, and one that saving
    // writes with one kind of line break, so that it would not come back
    // byte for byte.
    QStringList warnings;
    const wirko::ForeignTextSigns& signs = d->document->LoadedTextSigns();
    if (signs.nulBytes)
      warnings << QStringLiteral("Plik %1 zawiera bajty o wartości 0: to chyba nie jest plik tekstowy.\n"
                                 "Zmieniony i zapisany może przestać nadawać się do użytku.")
                      .arg(fileName);
    else if (signs.utf8)
      warnings << QStringLiteral("Plik %1 jest chyba zapisany w kodowaniu UTF-8, a Wirko czyta i zapisuje "
                                 "pliki w kodowaniu Windows-1250: polskie litery widać jako inne znaki.\n"
                                 "Zapisany bez zmian pozostanie taki sam.")
                      .arg(fileName);
    const wirko::LineBreakKinds& breaks = d->document->LoadedLineBreaks();
    if (breaks.Mixed())
      warnings << QStringLiteral("Plik %1 ma różne znaki końca wiersza: %2.\n"
                                 "Po zapisaniu będzie miał wszędzie %3.")
                      .arg(fileName, QString::fromStdString(wirko::LineBreakKindNames(breaks)),
                           QString::fromUtf8(wirko::LineBreakName(breaks.Written())));
    if (!warnings.isEmpty())
      Prompts().Notice(this, warnings.join(QStringLiteral("\n\n")), QString(),
                       signs.nulBytes || signs.utf8 ? Prompter::Kind::Warning : Prompter::Kind::Information);
    if (d->loadedHook) d->loadedHook(this);
  }
  ClearMarkers();
  RefreshTitle();  // the name is the window's even when the file cannot be read
  return !failure;
}

bool EditorWindow::SaveFile(bool keepBackup) {
  OpenDocument& document = *d->document;
  if (document.FileName().isEmpty()) {
    const QString name = Prompts().SaveFileName(this, QString());
    return !name.isEmpty() && SaveFileAs(name);
  }
  if (!MayOverwriteChangeOnDisk()) return false;
  return WriteDocument(document.FileName(), keepBackup);
}

bool EditorWindow::MayOverwriteChangeOnDisk() {
  // The file as it is now against what was loaded or last saved: another
  // program's change would be lost without a word.
  const OpenDocument& document = *d->document;
  const wirko::FileStamp now = wirko::StampOf(SystemFileName(document.FileName()));
  if (!now.exists || now == document.FileStamp()) return true;
  const auto answer = Prompts().Ask(
      this,
      QStringLiteral("W międzyczasie plik %1 został zmodyfikowany.\n"
                     "Zapisać mimo to? To, co zapisał w nim inny program, zostanie utracone.")
          .arg(document.FileName()),
      QMessageBox::Yes | QMessageBox::No);
  return answer == QMessageBox::Yes;
}

bool EditorWindow::SaveFileAs(const QString& fileName) {
  if (wirko::FileExists(SystemFileName(fileName))) {
    const auto answer = Prompts().Ask(this,
                                      QStringLiteral("Plik ") + QDir::toNativeSeparators(fileName) +
                                          QStringLiteral(" istnieje. Kliknij OK aby nadpisać."),
                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer != QMessageBox::Yes) return false;
  }
  return WriteDocument(fileName, false);
}

bool EditorWindow::WriteDocument(const QString& fileName, bool keepBackup) {
  const std::optional<FileFailure> failure = d->document->SaveFile(fileName, keepBackup);
  if (!failure) return true;
  // The file stays as it was and the text stays unsaved; it may go to
  // another file (another disk, a folder that may be written).
  const auto answer = Prompts().Ask(
      this, failure->message + QStringLiteral(".\nZapisać dokument pod inną nazwą („Zapisz jako”)?"),
      QMessageBox::Yes | QMessageBox::No, QString(), Prompter::Kind::Warning);
  if (answer != QMessageBox::Yes) return false;
  const QString name = Prompts().SaveFileName(this, QFileInfo(fileName).absolutePath());
  return !name.isEmpty() && SaveFileAs(name);
}

void EditorWindow::CheckFileChanged() {
  OpenDocument& document = *d->document;
  if (document.FileName().isEmpty() || d->checkingFile || document.IsBusy()) return;
  const wirko::FileStamp now = wirko::StampOf(SystemFileName(document.FileName()));
  if (!now.exists || now == document.FileStamp()) return;
  d->checkingFile = true;
  d->ed->setUpdatesEnabled(false);
  const auto answer = Prompts().Ask(this,
                                    QStringLiteral("W międzyczasie plik został zmodyfikowany.\n"
                                                   "Odczytać nową wersję z dysku?"),
                                    QMessageBox::Yes | QMessageBox::No);
  if (answer == QMessageBox::Yes) {
    const long long offset = CaretOffset();
    LoadFile(document.FileName());
    document.SetFileStamp(wirko::StampOf(SystemFileName(document.FileName())));
    SetCaretOffset(offset);
  } else {
    document.SetFileStamp(now);
  }
  d->ed->setUpdatesEnabled(true);
  d->checkingFile = false;
}

// Offsets count every line break as two characters, whatever the file uses.
long long EditorWindow::CaretOffset() const {
  const ViewPlaces places = d->Places();
  const wirko::TextPosition caret = places.PositionOf(places.Caret());
  long long offset = 0;
  for (int line = 1; line < caret.line; ++line) offset += places.LineLength(line) + 2;
  return offset + caret.column - 1;
}

void EditorWindow::SetCaretOffset(long long offset) {
  const ViewPlaces places = d->Places();
  const int count = LineCount();
  for (int line = 1; line <= count; ++line) {
    const ControlPosition chars = places.LineLength(line);
    // The last line takes whatever is left: a longer offset ends there.
    if (offset <= chars || line == count) {
      SetCaret(line, static_cast<int>(std::min<long long>(offset, chars)) + 1);
      return;
    }
    offset -= chars + 2;
    if (offset < 0) {  // inside a line break: its end
      SetCaret(line, static_cast<int>(chars) + 1);
      return;
    }
  }
}

// ---------------------------------------------------------------- closing

void EditorWindow::closeEvent(QCloseEvent* event) {
  if (d->closing) {
    event->accept();
    return;
  }
  if (d->document->IsModified()) {
    const auto answer = Prompts().Ask(
        this, QStringLiteral("Plik ") + Caption() + QStringLiteral(" nie został zapisany. Zapisać?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer != QMessageBox::Yes && answer != QMessageBox::No) {
      event->ignore();
      return;
    }
    // A save that fails or is cancelled keeps the window and its edits.
    if (answer == QMessageBox::Yes && !SaveFile(AppEditorSettings().KeepBackup)) {
      event->ignore();
      return;
    }
  }
  d->closing = true;
  emit WindowClosing();
  event->accept();
}

void EditorWindow::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  d->ed->setFocus();
}

// ---------------------------------------------------------------- status bar

void EditorWindow::RefreshStatusBar() {
  RefreshCaretPanels();
  RefreshLineCount();
  d->statusBar->ShowMarkerCount(MarkerCount());
}

void EditorWindow::RefreshLineCount() {
  d->statusBar->ShowLineCount(LineCount());
}

// ---------------------------------------------------------------- view

void EditorWindow::ApplyFontSize() {
  const QByteArray name(kFontName);
  const int size = AppEditorSettings().FontSize;
  for (int style : {int(QsciScintillaBase::STYLE_DEFAULT), 0}) {
    d->Send(QsciScintillaBase::SCI_STYLESETFONT, static_cast<std::uintptr_t>(style),
            reinterpret_cast<std::intptr_t>(name.constData()));
    d->Send(QsciScintillaBase::SCI_STYLESETSIZE, static_cast<std::uintptr_t>(style), size);
  }
  d->painter->StyleGutter();
}

void EditorWindow::ToggleColumnGuide() {
  if (d->guideColumn != 0) {
    d->guideColumn = 0;
  } else {
    // The guide goes to the left of the caret: with the caret in column 81 it stands after 80
    // characters. In column 1 the result is 0, so the guide stays off.
    d->guideColumn = CaretColumn() - 1;
  }
  if (d->guideColumn > 0) {
    d->Send(QsciScintillaBase::SCI_SETEDGECOLUMN, d->guideColumn);
    d->ed->setEdgeMode(QsciScintilla::EdgeLine);
  } else {
    d->ed->setEdgeMode(QsciScintilla::EdgeNone);
  }
}

bool EditorWindow::ColumnGuideShown() const { return d->guideColumn != 0; }

void EditorWindow::ToggleLineNumbers() { d->painter->ToggleLineNumbers(); }

void EditorWindow::ToggleSpecialChars() {
  d->specialChars = !d->specialChars;
  d->Send(QsciScintillaBase::SCI_SETVIEWWS,
          d->specialChars ? QsciScintillaBase::SCWS_VISIBLEALWAYS : QsciScintillaBase::SCWS_INVISIBLE);
  d->Send(QsciScintillaBase::SCI_SETVIEWEOL, d->specialChars ? 1 : 0);
}

void EditorWindow::PasteFromClipboard() {
  if (d->pasteHook)
    d->pasteHook(this);
  else
    d->ed->paste();
}

void EditorWindow::SetPasteHook(EditorHook hook) { d->pasteHook = std::move(hook); }
void EditorWindow::SetLoadedHook(EditorHook hook) { d->loadedHook = std::move(hook); }

void EditorWindow::ShowLine(int line) {
  const ControlPosition top = d->Send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE) + 1;
  const ControlPosition visible = d->Send(QsciScintillaBase::SCI_LINESONSCREEN);
  if (!(line > top && line < top + visible)) {
    // Half the window above the line, halves rounded to the even neighbour.
    const auto half = static_cast<ControlPosition>(std::nearbyint(static_cast<double>(visible) / 2.0));
    const ControlPosition first = std::max<ControlPosition>(1, line - half);
    d->Send(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, static_cast<std::uintptr_t>(first - 1));
  }
  SetCaret(line, 1);
}

// ---------------------------------------------------------------- text

wirko::Lines EditorWindow::GetLines() const { return d->document->Lines(); }

int EditorWindow::LineCount() const { return d->document->LineCount(); }

std::string EditorWindow::GetLine(int line) const { return d->document->Line(line); }

// ---------------------------------------------------------------- caret

int EditorWindow::CaretLine() const { return Caret().line; }
int EditorWindow::CaretColumn() const { return Caret().column; }
wirko::TextPosition EditorWindow::Caret() const {
  const ViewPlaces places = d->Places();
  return places.PositionOf(places.Caret());
}

void EditorWindow::SetCaret(int line, int column) { d->modes->PlaceCaret(d->Places().PlaceOf({line, column})); }

EditorWindow::SelectionMode EditorWindow::GetSelectionMode() const { return d->modes->Current(); }

void EditorWindow::SetSelectionMode(SelectionMode mode) {
  d->modes->Choose(mode);
  d->statusBar->ShowSelectionMode(GetSelectionMode());
}

std::string EditorWindow::SelectedText() const {
  const std::intptr_t size = d->Send(QsciScintillaBase::SCI_GETSELTEXT, 0, 0);
  if (size <= 1) return std::string();
  std::string buffer(static_cast<size_t>(size), '\0');
  d->Send(QsciScintillaBase::SCI_GETSELTEXT, 0, reinterpret_cast<std::intptr_t>(buffer.data()));
  buffer.resize(static_cast<size_t>(size - 1));
  return wirko::Utf8ToCp1250(buffer);
}

bool EditorWindow::HasSelection() const { return d->Send(QsciScintillaBase::SCI_GETSELECTIONEMPTY) == 0; }

void EditorWindow::SelectColumnBlock(int line1, int col1, int line2, int col2) {
  const ViewPlaces places = d->Places();
  d->modes->SelectColumnBlock(places.PlaceOf({line1, col1}), places.PlaceOf({line2, col2}));
}

// ---------------------------------------------------------------- markers

bool EditorWindow::HasMarker(int line) const { return d->document->Markers().HasMarker(line); }

// Changes the document's store alone; the control's own mark follows when SyncLines() next covers
// the line.
bool EditorWindow::AddMarker(int line) { return d->document->Markers().AddMarker(line); }

bool EditorWindow::RemoveMarkers(int line) { return d->document->Markers().RemoveMarkers(line); }

void EditorWindow::ClearMarkers() {
  d->document->Markers().Clear();
  d->painter->ClearMarks();
  RefreshStatusBar();
  RepaintMarkers();
}

int EditorWindow::MarkerCount() const { return d->document->Markers().Count(); }

void EditorWindow::RepaintMarkers() { d->painter->Repaint(); }

bool EditorWindow::LinePaintedMarked(int line) { return d->painter->LinePaintedMarked(line); }
