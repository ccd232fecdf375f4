#include "app/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <new>

#include "app/commandbars.h"
#include "app/commandkeys.h"
#include "app/icons.h"
#include "app/idleloop.h"
#include "app/shellcommands.h"
#include "app/tabstrip.h"
#include "app/toolhooks.h"
#include "app/toolregistry.h"
#include "app/windowarea.h"
#include "base/droppedfiles.h"
#include "base/filenames.h"
#include "base/prompter.h"
#include "base/windowplacement.h"
#include "base/windowsontop.h"
#include "core/text/fileio.h"
#include "document/opendocument.h"
#include "document/workspace.h"
#include "editor/edcontrol.h"
#include "editor/editorwindow.h"

struct MainWindow::Private {
  QStringList arguments;
  QWidget* panel1 = nullptr;
  Workspace* workspace = nullptr;
  TabStrip* tabs = nullptr;
  WindowArea* area = nullptr;
  std::unique_ptr<CommandBars> bars;
  IdleLoop* idle = nullptr;
  QString applicationTitle = QStringLiteral("Wirko");
  DialogStartFolders folders;
  bool firstActivation = true;
  QPointer<EditorWindow> lastActivated;
  QSet<QString> commandNames;  // the actions given a command
};

MainWindow::MainWindow(QStringList arguments, QWidget* parent)
    : QMainWindow(parent), d(std::make_unique<Private>()) {
  // The editor's font settles the application's font: before any window.
  EnsureEditorFont();
  d->arguments = std::move(arguments);
  KeepModalWindowsAboveWindowsOnTop();
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Brano "));
  setWindowIconText(d->applicationTitle);
  setWindowIcon(EmblemIcon());
  setAcceptDrops(true);
  resize(1000, 700);

  // Panel1 with the tab strip above the editor windows.
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  d->panel1 = new QWidget(central);
  d->panel1->setObjectName(QStringLiteral("Panel1"));
  d->panel1->setFixedHeight(24);
  auto* panelLayout = new QVBoxLayout(d->panel1);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  d->workspace = new Workspace(this);
  d->tabs = new TabStrip(d->workspace, d->panel1);
  connect(d->tabs, &TabStrip::TabChosen, this, [this](int index) {
    if (EditorWindow* editor = FindEditorWindow(index)) ActivateEditor(editor);
  });
  connect(d->workspace, &Workspace::Renamed, this, [this](QWidget* window) {
    if (auto* editor = qobject_cast<EditorWindow*>(window); editor != nullptr && editor == ActiveEditor())
      SetApplicationTitle(QFileInfo(editor->Caption()).fileName());
  });
  d->tabs->SetIconSource(EmblemIcon(), PageIcon());
  panelLayout->addWidget(d->tabs);
  layout->addWidget(d->panel1);
  d->area = new WindowArea(central);
  layout->addWidget(d->area->Mdi(), 1);
  setCentralWidget(central);

  d->bars = std::make_unique<CommandBars>(this);
  for (QMenu* menu : d->bars->Menus()) connect(menu, &QMenu::aboutToShow, this, [this] { IdleStep(); });
  new CommandKeyRouter(this, [bars = d->bars.get()](int key) { return bars->IsCommandKey(key); });
  d->idle = new IdleLoop({d->area, d->workspace, d->tabs, d->panel1, d->bars.get()}, this);
  InstallShellCommands(*this, *d->area, *d->bars, d->panel1, d->folders);

  connect(d->area->Mdi(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* frame) {
    // A window that becomes the active one (not the same one again when the
    // main window itself is re-activated).
    auto* editor = frame ? qobject_cast<EditorWindow*>(frame->widget()) : nullptr;
    if (editor == nullptr || editor->IsClosing() || editor == d->lastActivated) return;
    d->lastActivated = editor;
    d->workspace->Activate(&editor->Document());
    SetApplicationTitle(QFileInfo(editor->Caption()).fileName());
    editor->CheckFileChanged();
  });
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    if (s != Qt::ApplicationActive) return;
    if (EditorWindow* editor = ActiveEditor()) editor->CheckFileChanged();
  });

  // Each tool connects its actions and creates its long-lived dialogs.
  InstallMarkerActions(*this);
  InstallLineToolActions(*this);
  InstallValidationActions(*this);
  InstallOrbetaActions(*this);
  InstallSettingsActions(*this);
  InstallRearrangeActions(*this);
  InstallScrollSyncActions(*this);
  InstallPrintActions(*this);
  InstallSearchActions(*this);
  InstallRegisteredTools(*this);
}

MainWindow::~MainWindow() {
  // No idle step and no key routing while the parts go.
  delete d->idle;
  d->idle = nullptr;
  for (auto* router : findChildren<CommandKeyRouter*>(QString(), Qt::FindDirectChildrenOnly)) delete router;
  // The editor windows go first, while the tab strip and the rest still exist.
  delete d->area->Mdi();
  d->area = nullptr;
  // The children that go after this see no parts.
  d.reset();
}

QAction* MainWindow::Action(const QString& name) const { return d ? d->bars->Action(name) : nullptr; }

bool MainWindow::HasCommand(const QString& actionName) const { return d->commandNames.contains(actionName); }

TabStrip* MainWindow::Tabs() const { return d->tabs; }
Workspace& MainWindow::Documents() const { return *d->workspace; }
QMdiArea* MainWindow::MdiArea() const { return d && d->area ? d->area->Mdi() : nullptr; }
QString MainWindow::ApplicationTitle() const { return d->applicationTitle; }
QString MainWindow::OpenDialogFolder() const { return d->folders.open; }
QString MainWindow::SaveDialogFolder() const { return d->folders.save; }

void MainWindow::SetApplicationTitle(const QString& title) {
  // The taskbar shows the icon text; the caption stays the main window's.
  d->applicationTitle = title;
  setWindowIconText(title);
}

void MainWindow::AddIdleHandler(std::function<void()> handler) { d->idle->AddHandler(std::move(handler)); }

void MainWindow::IdleStep() {
  if (d && d->idle != nullptr && d->area != nullptr) d->idle->Step();
}

// --- Command dispatch --------------------------------------------------------

void MainWindow::RunCommand(const QString& what, const std::function<void()>& command) {
  try {
    command();
  } catch (const std::bad_alloc&) {
    // Whatever the command had begun is left as the failed step left it; a
    // wait cursor it set goes, and the message names the command.
    while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
    Prompts().Notice(this,
                     QStringLiteral("Za mało pamięci, aby wykonać polecenie „%1”.\n"
                                    "Zamknij inne programy lub okna i spróbuj ponownie.")
                         .arg(what),
                     QString(), Prompter::Kind::Error);
  }
}

void MainWindow::OnCommand(const QString& actionName, std::function<void()> command) {
  QAction* action = Action(actionName);
  // A command for a name the action table lacks could never run: a mistake
  // every start of the program shows at once.
  if (action == nullptr) qFatal("No action \"%s\" in the action table for a command", qPrintable(actionName));
  d->commandNames.insert(actionName);
  connect(action, &QAction::triggered, this, [this, action, command = std::move(command)] {
    RunCommand(action->text().remove(QLatin1Char('&')), command);
  });
}

void MainWindow::OnEditorCommand(const QString& actionName, std::function<void(EditorRef)> command) {
  OnCommand(actionName, [this, command = std::move(command)] {
    if (EditorWindow* editor = ActiveEditor()) command(EditorRef(editor));
  });
}

// --- Editor windows ---------------------------------------------------------

EditorWindow* MainWindow::ActiveEditor() const { return d && d->area ? d->area->ActiveEditor() : nullptr; }

QList<EditorWindow*> MainWindow::EditorWindows() const {
  QList<EditorWindow*> windows;
  if (!d || d->workspace == nullptr) return windows;
  for (QWidget* window : d->workspace->Windows())
    if (auto* editor = qobject_cast<EditorWindow*>(window)) windows.append(editor);
  return windows;
}

EditorWindow* MainWindow::FindEditorWindow(int tabIndex) const {
  return qobject_cast<EditorWindow*>(d->workspace->WindowAt(tabIndex));
}

int MainWindow::TabIndexOf(const EditorWindow* editor) const {
  return d->workspace->IndexOfWindow(editor);
}

EditorWindow* MainWindow::OpenEditorWindow(const QString& fileName, bool objectFile) {
  const QPointer<EditorWindow> previous = ActiveEditor();
  auto* editor = new EditorWindow;
  CommandBars* bars = d->bars.get();
  editor->SetCommandKeys(
      [bars](const QKeyEvent* event) { return bars->IsCommandKey(CommandKeyRouter::KeyOf(event)); });
  d->workspace->Add(&editor->Document(), editor);
  // A window that closes for good leaves the list at once (the frame goes
  // later); the windows after it move up a place.
  connect(editor, &EditorWindow::WindowClosing, d->workspace,
          [workspace = d->workspace, editor] { workspace->Remove(&editor->Document()); });
  d->area->Add(editor, [bars](int key) { return bars->IsCommandKey(key); });

  OpenDocument& document = editor->Document();
  if (!fileName.isEmpty()) {
    {
      // The name is the window's even when the file cannot be read; its tab
      // gets the caption only once the file is loaded.
      const QSignalBlocker quiet(&document);
      document.SetFileName(fileName);
    }
    document.SetFileStamp(wirko::StampOf(SystemFileName(fileName)));
    editor->LoadFile(fileName);
    editor->ApplyFontSize();
    if (objectFile) document.MarkAsObjectFile();
    // A file refused at opening takes its new window along; the area would
    // then activate a window of its own choosing once the frame is gone. The
    // window that was active before stays the active one.
    if (editor->IsClosing() && previous)
      QTimer::singleShot(0, this, [this, previous] {
        if (previous && !previous->IsClosing()) ActivateEditor(previous);
      });
  } else {
    const QString caption = QStringLiteral("Nowy%1").arg(EditorWindows().size());
    document.SetUntitledName(caption);
    d->tabs->SetTabCaption(TabIndexOf(editor), caption);
    SetApplicationTitle(caption);
    editor->ApplyFontSize();
  }
  return editor;
}

void MainWindow::MaximiseActiveWindow() { d->area->Maximise(ActiveEditor()); }

void MainWindow::ActivateEditor(EditorWindow* editor) { d->area->Activate(editor); }

bool MainWindow::CloseEditorWindow(EditorWindow* editor) { return d->area->Close(editor); }

void MainWindow::closeEvent(QCloseEvent* event) {
  // Every window by its own closing rules, the one at the back first; the
  // application closes only if none of them was kept open.
  if (d->area->CloseAll())
    event->accept();
  else
    event->ignore();
}

QMenu* MainWindow::createPopupMenu() {
  // The right-click menu of the toolbar area: the toolbar switches.
  QMenu* popup = d->bars->CreateToolbarPopup(this);
  IdleStep();
  return popup;
}

// --- Start-up ----------------------------------------------------------------

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Without a window manager the window may never be activated: the first
  // activation then runs as soon as the window is on the screen, so that
  // what the command line's file brings up (a refusal, the tabulator
  // question) is centred on the window where it is seen.
  if (d->firstActivation) WhenPlaced(this, [this] { FirstActivate(); });
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
  if (!DroppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QStringList files = DroppedFiles(event->mimeData());
  if (files.isEmpty()) return;
  event->acceptProposedAction();
  // Opened once the drop is over, so that a question while loading (a file
  // that cannot be read, the tabulator question) does not hold the file
  // manager's drag.
  QTimer::singleShot(0, this, [this, files] {
    for (const QString& file : files) OpenEditorWindow(file, false);
  });
}

bool MainWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && d && d->firstActivation)
    WhenPlaced(this, [this] { FirstActivate(); });
  return QMainWindow::event(event);
}

void MainWindow::FirstActivate() {
  if (!d || !d->firstActivation) return;
  d->firstActivation = false;
  QString folder;
  if (!d->arguments.isEmpty()) {
    const QString file = AbsoluteFileName(d->arguments.first());
    OpenEditorWindow(file, false);
    folder = QFileInfo(file).absolutePath();
  } else {
    OpenEditorWindow();
    folder = QDir::currentPath();
  }
  MaximiseActiveWindow();
  d->folders.open = folder;
  d->folders.save = folder;
}
