#include "app/mainwindow.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

#include "base/appstate.h"
#include "app/aboutdialog.h"
#include "app/actiontable.h"
#include "base/dialogfolders.h"
#include "app/icons.h"
#include "base/prompter.h"
#include "app/toolhooks.h"
#include "app/tabstrip.h"
#include "core/settings/ust.h"
#include "core/text/fileio.h"
#include "document/opendocument.h"
#include "document/workspace.h"
#include "editor/editorwindow.h"

namespace {

MainWindow* instance = nullptr;

int KeyOf(const QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers =
      event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                            Qt::MetaModifier);
  return QKeyCombination(modifiers, Qt::Key(event->key())).toCombined();
}

// The name of the toolbar each switch shows and hides.
const char* const kSwitches[][2] = {
    {"PKZPlik", "ToolBar5"},     {"PKZEdycja", "ToolBarEDYCJA"}, {"PKZBloki", "ToolBarBLOKI"},
    {"PKZNarzedzia", "ToolBar4"}, {"PKZopcje", "ToolBar2"},       {"PKZmarkery", "ToolBar7"},
    {"PKZGeo", "ToolBar8"},       {"PKZSzybkoSzuk", "ToolBar3"},  {"PKZOrbeta", "ToolBar6"},
};

}  // namespace

struct MainWindow::Private {
  QStringList arguments;
  QMdiArea* mdi = nullptr;
  QWidget* panel1 = nullptr;
  Workspace* workspace = nullptr;
  TabStrip* tabs = nullptr;
  AboutDialog* about = nullptr;
  QMenu* windowMenu = nullptr;
  QList<QAction*> windowListEntries;
  QHash<QString, QAction*> actions;
  QList<QPair<QAction*, EnableRule>> rules;
  QHash<QAction*, QToolBar*> switchedBars;
  QHash<QString, QToolBar*> toolbars;
  QSet<int> commandKeys;  // every key that belongs to a command
  std::vector<std::function<void()>> idleHandlers;
  QMetaObject::Connection idleConnection;
  QString applicationTitle = QStringLiteral("Wirko");
  QString openFolder, saveFolder;
  bool firstActivation = true;
  bool inIdle = false;
  QPointer<EditorWindow> lastActivated;
};

MainWindow::MainWindow(QStringList arguments, QWidget* parent)
    : QMainWindow(parent), d(new Private) {
  instance = this;
  d->arguments = std::move(arguments);
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Brano "));
  setWindowIconText(d->applicationTitle);
  setWindowIcon(EmblemIcon());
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
  connect(d->workspace, &Workspace::Renamed, this, [this](int index) {
    if (index == d->workspace->ActiveIndex())
      if (EditorWindow* editor = FindEditorWindow(index))
        SetApplicationTitle(QFileInfo(editor->Caption()).fileName());
  });
  d->tabs->SetIconSource(EmblemIcon(), PageIcon());
  panelLayout->addWidget(d->tabs);
  layout->addWidget(d->panel1);
  d->mdi = new QMdiArea(central);
  d->mdi->setObjectName(QStringLiteral("MdiArea"));
  d->mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  d->mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  layout->addWidget(d->mdi, 1);
  setCentralWidget(central);

  BuildActions();
  BuildMenus();
  BuildToolbars();
  ConnectOwnActions();

  d->about = new AboutDialog(this);

  qApp->installEventFilter(this);
  d->idleConnection = connect(QAbstractEventDispatcher::instance(thread()),
                              &QAbstractEventDispatcher::aboutToBlock, this, [this] { IdleStep(); });
  connect(d->mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* frame) {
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
  InstallMarkerActions(this);
  InstallLineToolActions(this);
  InstallValidationActions(this);
  InstallOrbetaActions(this);
  InstallSettingsActions(this);
  InstallTransformActions(this);
  InstallColumnToolActions(this);
  InstallRearrangeActions(this);
  InstallScrollSyncActions(this);
  InstallPrintActions(this);
  InstallSearchActions(this);
}

MainWindow::~MainWindow() {
  disconnect(d->idleConnection);
  qApp->removeEventFilter(this);
  // The editor windows go first, while the tab strip and the rest still exist.
  delete d->mdi;
  d->mdi = nullptr;
  delete d;
  d = nullptr;
  if (instance == this) instance = nullptr;
}

MainWindow* MainWindow::Instance() { return instance; }

QAction* MainWindow::Action(const QString& name) const { return d->actions.value(name); }

TabStrip* MainWindow::Tabs() const { return d->tabs; }
Workspace* MainWindow::Documents() const { return d->workspace; }
QMdiArea* MainWindow::MdiArea() const { return d->mdi; }
QDialog* MainWindow::AboutBox() const { return d->about; }
QString MainWindow::ApplicationTitle() const { return d->applicationTitle; }
QString MainWindow::OpenDialogFolder() const { return d->openFolder; }
QString MainWindow::SaveDialogFolder() const { return d->saveFolder; }

void MainWindow::SetApplicationTitle(const QString& title) {
  // The taskbar shows the icon text; the caption stays the main window's.
  d->applicationTitle = title;
  setWindowIconText(title);
}

void MainWindow::AddIdleHandler(std::function<void()> handler) {
  d->idleHandlers.push_back(std::move(handler));
}

// --- Editor windows ---------------------------------------------------------

static QMdiSubWindow* FrameOf(const EditorWindow* editor) {
  for (QWidget* w = editor ? editor->parentWidget() : nullptr; w != nullptr; w = w->parentWidget())
    if (auto* frame = qobject_cast<QMdiSubWindow*>(w)) return frame;
  return nullptr;
}

EditorWindow* MainWindow::ActiveEditor() const {
  if (d == nullptr || d->mdi == nullptr) return nullptr;
  QMdiSubWindow* frame = d->mdi->currentSubWindow();
  auto* editor = frame ? qobject_cast<EditorWindow*>(frame->widget()) : nullptr;
  return editor != nullptr && !editor->IsClosing() ? editor : nullptr;
}

QList<EditorWindow*> MainWindow::EditorWindows() const {
  QList<EditorWindow*> windows;
  if (d == nullptr || d->workspace == nullptr) return windows;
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

// A new window beside normal ones lies wholly inside the client area: where
// the place Qt chose reaches out, it goes a title bar's height down and right
// of the window before it, or to the top left corner when that reaches out
// too.
static void KeepInside(QMdiSubWindow* frame, const QMdiSubWindow* previous, const QRect& area) {
  QRect placed(frame->pos(), frame->size().boundedTo(area.size()));
  if (!area.contains(placed) && previous != nullptr && previous->isVisible() &&
      !previous->isMinimized() && !previous->isMaximized()) {
    const int step = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame);
    placed.moveTopLeft(previous->pos() + QPoint(step, step));
  }
  if (!area.contains(placed)) placed.moveTopLeft(area.topLeft());
  if (placed != frame->geometry()) frame->setGeometry(placed);
}

EditorWindow* MainWindow::OpenEditorWindow(const QString& fileName, bool objectFile) {
  auto* editor = new EditorWindow;
  editor->SetCommandKeys(
      [this](const QKeyEvent* event) { return d != nullptr && d->commandKeys.contains(KeyOf(event)); });
  d->workspace->Add(&editor->Document(), editor);
  // A window that closes for good leaves the list at once (the frame goes
  // later); the windows after it move up a place.
  connect(editor, &EditorWindow::WindowClosing, d->workspace,
          [workspace = d->workspace, editor] { workspace->Remove(&editor->Document()); });
  QMdiSubWindow* previous = d->mdi->activeSubWindow();
  QMdiSubWindow* frame = d->mdi->addSubWindow(editor);
  frame->setAttribute(Qt::WA_DeleteOnClose);
  frame->setWindowIcon(PageIcon());
  // The frame's own menu must not take the commands' keys (its close has
  // Ctrl+W besides Ctrl+F4 on some desktops).
  if (QMenu* menu = frame->systemMenu())
    for (QAction* item : menu->actions()) {
      QList<QKeySequence> keys;
      for (const QKeySequence& key : item->shortcuts())
        if (key.isEmpty() || !d->commandKeys.contains(key[0].toCombined())) keys.append(key);
      item->setShortcuts(keys);
    }
  const QSize area = d->mdi->viewport()->size();
  if (!frame->isMaximized() && area.width() > 200 && area.height() > 150)
    frame->resize(area.width() * 3 / 4, area.height() * 3 / 4);
  frame->show();
  if (!frame->isMaximized()) KeepInside(frame, previous, d->mdi->viewport()->rect());
  d->mdi->setActiveSubWindow(frame);
  editor->setFocus();

  OpenDocument& document = editor->Document();
  if (!fileName.isEmpty()) {
    editor->SetCaption(fileName);
    {
      // The name is the window's even when the file cannot be read; its tab
      // gets the caption only once the file is loaded.
      const QSignalBlocker quiet(&document);
      document.SetFileName(fileName);
    }
    document.SetFileStamp(wirko::StampOf(fileName.toUtf8().toStdString()));
    editor->LoadFile(fileName);
    editor->ApplyFontSize();
    if (objectFile) document.MarkAsObjectFile();
  } else {
    const QString caption = QStringLiteral("Nowy%1").arg(EditorWindows().size());
    editor->SetCaption(caption);
    d->tabs->SetTabCaption(TabIndexOf(editor), caption);
    SetApplicationTitle(caption);
    editor->ApplyFontSize();
  }
  return editor;
}

void MainWindow::ActivateEditor(EditorWindow* editor) {
  QMdiSubWindow* frame = FrameOf(editor);
  if (frame == nullptr) return;
  if (frame->isMinimized()) frame->showNormal();
  d->mdi->setActiveSubWindow(frame);
  editor->Control()->setFocus();
}

bool MainWindow::CloseEditorWindow(EditorWindow* editor) {
  QPointer<EditorWindow> guard(editor);
  if (QMdiSubWindow* frame = FrameOf(editor))
    frame->close();
  else if (editor != nullptr)
    editor->close();
  return guard.isNull() || guard->IsClosing();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Every window by its own closing rules, the one at the back first; the
  // application closes only if none of them was kept open.
  bool allClosed = true;
  const QList<QMdiSubWindow*> frames = d->mdi->subWindowList(QMdiArea::StackingOrder);
  for (QMdiSubWindow* frame : frames) {
    QPointer<EditorWindow> editor = qobject_cast<EditorWindow*>(frame->widget());
    if (editor.isNull() || editor->IsClosing()) continue;
    frame->close();
    if (!editor.isNull() && !editor->IsClosing()) allClosed = false;
  }
  if (allClosed)
    event->accept();
  else
    event->ignore();
}

// --- Start-up and activation -------------------------------------------------

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Without a window manager the window may never be activated: the first
  // activation then runs as soon as the event loop turns.
  if (d->firstActivation) QTimer::singleShot(0, this, [this] { FirstActivate(); });
}

bool MainWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && d->firstActivation)
    QTimer::singleShot(0, this, [this] { FirstActivate(); });
  return QMainWindow::event(event);
}

void MainWindow::FirstActivate() {
  if (!d->firstActivation) return;
  d->firstActivation = false;
  QString folder;
  if (!d->arguments.isEmpty()) {
    const QString file = d->arguments.first();
    OpenEditorWindow(file, false);
    folder = QFileInfo(file).absolutePath();
  } else {
    OpenEditorWindow();
    folder = QDir::currentPath();
  }
  if (EditorWindow* editor = ActiveEditor())
    if (QMdiSubWindow* frame = FrameOf(editor)) frame->showMaximized();
  d->openFolder = folder;
  d->saveFolder = folder;
}

// --- Idle processing ---------------------------------------------------------

void MainWindow::IdleStep() {
  if (d == nullptr || d->inIdle || d->mdi == nullptr) return;
  d->inIdle = true;
  if (EditorWindow* editor = ActiveEditor()) {
    const int index = TabIndexOf(editor);
    if (index >= 0 && d->tabs->currentIndex() != index) d->tabs->SelectTabQuietly(index);
  }
  for (const auto& handler : d->idleHandlers) handler();
  for (EditorWindow* editor : EditorWindows()) editor->RefreshLineCount();
  UpdateActions();
  d->inIdle = false;
}

void MainWindow::UpdateActions() {
  EditorWindow* editor = ActiveEditor();
  const QList<EditorWindow*> windows = EditorWindows();
  auto blockRule = [editor](EditorWindow::SelectionMode mode, const char* name) {
    if (editor == nullptr) return false;
    if (editor->GetSelectionMode() == mode) {
      const QString text = QString::fromUtf8(name);
      if (editor->StatusPanel(4) != text) editor->SetStatusPanel(4, text);
    }
    return true;
  };
  for (const auto& [action, rule] : d->rules) {
    bool enabled = true;
    switch (rule) {
      case EnableRule::Always: break;
      case EnableRule::Window: enabled = editor != nullptr; break;
      case EnableRule::WindowModified: enabled = editor != nullptr && editor->Document().IsModified(); break;
      case EnableRule::WindowTextModified:
        enabled = editor != nullptr && editor->Control()->isModified();
        break;
      case EnableRule::AnyModified:
        enabled = std::any_of(windows.begin(), windows.end(),
                              [](const EditorWindow* w) { return w->Document().IsModified(); });
        break;
      case EnableRule::CanUndo:
        enabled = editor != nullptr && editor->Control()->isUndoAvailable();
        break;
      case EnableRule::CanRedo:
        enabled = editor != nullptr && editor->Control()->isRedoAvailable();
        break;
      case EnableRule::Selection: enabled = editor != nullptr && editor->HasSelection(); break;
      case EnableRule::FocusedSelection: {
        auto* focused = qobject_cast<QsciScintilla*>(QApplication::focusWidget());
        enabled = focused != nullptr && focused->hasSelectedText();
        break;
      }
      case EnableRule::AnyWindow: enabled = !windows.isEmpty(); break;
      case EnableRule::ToolbarShown:
        if (QToolBar* bar = d->switchedBars.value(action)) action->setChecked(!bar->isHidden());
        break;
      case EnableRule::TabsShown: action->setChecked(!d->panel1->isHidden()); break;
      case EnableRule::BlockNormal:
        enabled = blockRule(EditorWindow::SelectionMode::Normal, "Blok zwykły");
        break;
      case EnableRule::BlockLines:
        enabled = blockRule(EditorWindow::SelectionMode::Lines, "Blok liniowy");
        break;
      case EnableRule::BlockColumn:
        enabled = blockRule(EditorWindow::SelectionMode::Column, "Blok kolumnowy");
        break;
    }
    if (action->isEnabled() != enabled) action->setEnabled(enabled);
  }
}

// --- Keys --------------------------------------------------------------------

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // A key that belongs to a command is the main window's: the editor control
  // never sees it, and when the command is disabled the key does nothing.
  const QEvent::Type type = event->type();
  if (type == QEvent::Hide) {
    // An editor window closed directly rather than through its frame takes
    // the frame along.
    if (auto* editor = qobject_cast<EditorWindow*>(watched); editor != nullptr && editor->IsClosing())
      if (QMdiSubWindow* frame = FrameOf(editor))
        QTimer::singleShot(0, frame, [frame] {
          if (frame->isVisible()) frame->close();
        });
    return false;
  }
  if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != this) return false;
  if (!d->commandKeys.contains(KeyOf(static_cast<QKeyEvent*>(event)))) return false;
  if (type == QEvent::ShortcutOverride) {
    // Not overridden: the shortcut map starts the command if it is enabled.
    event->ignore();
    return true;
  }
  // A key press arrives only when no enabled command took the key.
  return true;
}

// --- Actions, menus, toolbars -----------------------------------------------

void MainWindow::BuildActions() {
  for (const ActionSpec& entry : ActionTable()) {
    auto* action = new QAction(this);
    const QString name = QString::fromUtf8(entry.name);
    action->setObjectName(name);
    action->setText(QString::fromUtf8(entry.text));
    const QString hint = QString::fromUtf8(entry.hint);
    action->setProperty("hint", hint);
    if (!hint.isEmpty()) {
      const int bar = hint.indexOf(QLatin1Char('|'));
      action->setToolTip(bar < 0 ? hint : hint.left(bar));
      action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
    }
    if (entry.key[0] != '\0') {
      const QKeySequence key(QString::fromLatin1(entry.key), QKeySequence::PortableText);
      action->setShortcut(key);
      action->setShortcutContext(Qt::WindowShortcut);
      d->commandKeys.insert(key[0].toCombined());
    }
    if (entry.icon[0] != '\0') action->setIcon(CommandIcon(QString::fromUtf8(entry.icon)));
    if (name.startsWith(QLatin1String("SzybSzuk")) && name.size() == 9)
      action->setIcon(QuickSearchIcon(name.back().digitValue()));
    if (entry.rule == EnableRule::ToolbarShown || entry.rule == EnableRule::TabsShown) {
      action->setCheckable(true);
      action->setChecked(true);
    }
    action->setIconVisibleInMenu(true);
    addAction(action);  // the main window's shortcuts, whatever shows the action
    d->actions.insert(name, action);
    d->rules.append({action, entry.rule});
  }
  // Ctrl+F is also shown for block fill, but the key always starts the search.
  Action(QStringLiteral("wypelnij"))->setShortcutContext(Qt::WidgetShortcut);
}

// A second menu item for an action: mirrors its text, picture and enable
// state and starts it; `shown` false gives a hidden item.
static QAction* MenuItemFor(QAction* action, QObject* parent, bool shown) {
  auto* item = new QAction(parent);
  item->setObjectName(action->objectName() + QStringLiteral("_item"));
  auto sync = [item, action] {
    item->setText(action->text());
    item->setIcon(action->icon());
    item->setEnabled(action->isEnabled());
    item->setStatusTip(action->statusTip());
  };
  sync();
  QObject::connect(action, &QAction::changed, item, sync);
  QObject::connect(item, &QAction::triggered, action, [action] { action->trigger(); });
  item->setVisible(shown);
  return item;
}

void MainWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  auto add = [this](QMenu* menu, std::initializer_list<const char*> names) {
    for (const char* name : names) {
      if (name[0] == '-')
        menu->addSeparator();
      else
        menu->addAction(Action(QString::fromUtf8(name)));
    }
  };
  auto menu = [this, bar](const char* title, const char* objectName) {
    QMenu* m = bar->addMenu(QString::fromUtf8(title));
    m->setObjectName(QString::fromUtf8(objectName));
    connect(m, &QMenu::aboutToShow, this, [this] { IdleStep(); });
    return m;
  };

  add(menu("Plik", "Plik1"), {"FileNew1", "FileOpen1", "Zamknij", "FileSave1", "FileSaveAs1",
                              "Podglad", "drukuj", "-", "FileExit1"});
  add(menu("&Edycja", "Edycja1"), {"cofnij", "ponow", "-", "EditCut1", "EditCopy1", "EditPaste1",
                                   "-", "Szukaj", "Zastap"});
  add(menu("Blok", "Blok1"), {"Blok_w", "Blok_l", "Blok_k", "-", "wszystko", "wypelnij"});

  QMenu* tools = menu("Narzędzia", "Narzedzia1");
  add(tools, {"TAB_SPAC", "usun_dupl", "usunpuste", "idzdo", "-", "usun_tekst", "zostaw_tekst",
              "-", "policz"});
  tools->addAction(MenuItemFor(Action(QStringLiteral("Sortuj")), tools, false));
  add(tools, {"Uporzadkuj"});
  QMenu* markers = tools->addMenu(QStringLiteral("Markery"));
  markers->setObjectName(QStringLiteral("Markery1"));
  add(markers, {"MarkerWstawRecznie", "MarkerUsunRecznie", "MarkerUsunWszystko", "MarkeryOdwroc",
                "MarkerUsunLinieZMarkerami", "MarkerNastepny", "MarkerPoprzedni"});

  add(menu("Pliki ORBETA", "PlikiOrbeta1"), {"OrbetaLaduj", "SprKaty", "SprDlug", "SprAzymuty",
                                             "SPRXY"});
  // The transformation command is offered by no menu or toolbar; its key
  // (Ctrl+Shift+T) starts it.
  QMenu* geo = menu("GEO", "Geo1");
  geo->addAction(MenuItemFor(Action(QStringLiteral("Transf")), geo, false));
  add(geo, {"Godla", "Zaokraglij", "StopnieDzies"});
  add(menu("Szukaj", "Szukaj1"), {"SzybSzukUst", "SzybSzuk1", "SzybSzuk2", "SzybSzuk3",
                                  "SzybSzuk4", "SzybSzuk5", "SzybSzuk6", "SzybSzuk7",
                                  "SzybSzuk8"});

  QMenu* options = menu("Opcje", "Opcje1");
  add(options, {"Ustawienia"});
  QMenu* bars = options->addMenu(QStringLiteral("Paski narzędzi"));
  bars->setObjectName(QStringLiteral("PaskiNarzedzi1"));
  add(bars, {"PKZPlik", "PKZEdycja", "PKZBloki", "PKZNarzedzia", "PKZopcje", "PKZmarkery",
             "PKZGeo", "PKZSzybkoSzuk", "PKZOrbeta"});
  add(options, {"Zankispec", "numery", "WlaczZnaczn", "Zakladki"});
  options->addAction(MenuItemFor(Action(QStringLiteral("Ustawienia")), options, true));
  add(options, {"Synchronizuj"});

  d->windowMenu = menu("&Okno", "Okno1");
  add(d->windowMenu, {"WindowCascade1", "WindowTileHorizontal1", "WindowTileVertical1",
                      "WindowMinimizeAll1", "WindowArrangeAll1"});
  connect(d->windowMenu, &QMenu::aboutToShow, this, [this] { RebuildWindowList(); });

  add(menu("&Pomoc", "Pomoc1"), {"HelpAbout1"});
}

void MainWindow::BuildToolbars() {
  auto toolbar = [this](const char* caption, const char* objectName,
                        std::initializer_list<const char*> names) {
    auto* bar = new QToolBar(QString::fromUtf8(caption), this);
    bar->setObjectName(QString::fromUtf8(objectName));
    bar->setAllowedAreas(Qt::TopToolBarArea);
    bar->setFloatable(false);
    bar->setIconSize(QSize(20, 20));
    for (const char* name : names) {
      if (name[0] == '-')
        bar->addSeparator();
      else
        bar->addAction(Action(QString::fromUtf8(name)));
    }
    d->toolbars.insert(bar->objectName(), bar);
    return bar;
  };

  // First row.
  addToolBar(Qt::TopToolBarArea,
             toolbar("Plik", "ToolBar5",
                     {"FileNew1", "FileOpen1", "FileSave1", "drukuj", "FileSaveAll"}));
  addToolBar(Qt::TopToolBarArea,
             toolbar("Edycja", "ToolBarEDYCJA",
                     {"cofnij", "ponow", "-", "EditCut1", "EditCopy1", "EditPaste1", "-", "Szukaj",
                      "Zastap", "SzukListy"}));
  QToolBar* blocks = toolbar("Bloki", "ToolBarBLOKI", {});
  auto* modes = new QToolBar(blocks);
  modes->setObjectName(QStringLiteral("ToolBarTRYBY"));
  modes->setMovable(false);
  modes->setIconSize(blocks->iconSize());
  modes->setStyleSheet(QStringLiteral("QToolBar { border: 0px; padding: 0px; spacing: 0px; }"));
  for (const char* name : {"Blok_w", "Blok_l", "Blok_k"}) modes->addAction(Action(name));
  blocks->addWidget(modes);
  blocks->addAction(Action(QStringLiteral("Blok_ZaznaczKolumne")));
  blocks->addSeparator();
  blocks->addAction(Action(QStringLiteral("wypelnij")));
  addToolBar(Qt::TopToolBarArea, blocks);
  addToolBar(Qt::TopToolBarArea, toolbar("Pliki ORBETA", "ToolBar6",
                                         {"OrbetaLaduj", "SprKaty", "SprDlug", "SprAzymuty",
                                          "SPRXY"}));
  addToolBar(Qt::TopToolBarArea,
             toolbar("Markery", "ToolBar7",
                     {"MarkerUsunWszystko", "MarkerUsunRecznie", "MarkeryOdwroc",
                      "MarkerWstawRecznie", "MarkerUsunLinieZMarkerami", "MarkerPoprzedni",
                      "MarkerNastepny"}));
  // Second row.
  addToolBarBreak(Qt::TopToolBarArea);
  addToolBar(Qt::TopToolBarArea,
             toolbar("Szybko szukaj", "ToolBar3",
                     {"SzybSzukUst", "SzybSzuk1", "SzybSzuk2", "SzybSzuk3", "SzybSzuk4",
                      "SzybSzuk5", "SzybSzuk6", "SzybSzuk7", "SzybSzuk8"}));
  addToolBar(Qt::TopToolBarArea, toolbar("Opcje", "ToolBar2",
                                         {"Zankispec", "numery", "WlaczZnaczn", "Zakladki",
                                          "Ustawienia", "Synchronizuj"}));
  addToolBar(Qt::TopToolBarArea,
             toolbar("Narzędzia", "ToolBar4",
                     {"usun_dupl", "zostaw_dupl", "usunpuste", "TAB_SPAC", "idzdo", "-",
                      "usun_tekst", "zostaw_tekst", "-", "policz", "Uporzadkuj", "Sortuj"}));
  QToolBar* geo = toolbar("Geo", "ToolBar8", {"Godla", "StopnieDzies", "Zaokraglij"});
  geo->setMovable(false);
  addToolBar(Qt::TopToolBarArea, geo);

  for (const auto& pair : kSwitches)
    d->switchedBars.insert(Action(QString::fromUtf8(pair[0])),
                           d->toolbars.value(QString::fromUtf8(pair[1])));
}

QMenu* MainWindow::createPopupMenu() {
  // The right-click menu of the toolbar area: the nine switches.
  auto* popup = new QMenu(this);
  popup->setObjectName(QStringLiteral("PopupMenuPaski"));
  for (const char* name : {"PKZPlik", "PKZEdycja", "PKZBloki", "PKZGeo", "PKZOrbeta",
                           "PKZmarkery", "PKZNarzedzia", "PKZopcje", "PKZSzybkoSzuk"})
    popup->addAction(Action(QString::fromUtf8(name)));
  IdleStep();
  return popup;
}

void MainWindow::RebuildWindowList() {
  IdleStep();
  for (QAction* entry : d->windowListEntries) {
    d->windowMenu->removeAction(entry);
    entry->deleteLater();
  }
  d->windowListEntries.clear();
  const QList<EditorWindow*> windows = EditorWindows();
  if (windows.isEmpty()) return;
  d->windowListEntries.append(d->windowMenu->addSeparator());
  EditorWindow* active = ActiveEditor();
  int number = 1;
  for (EditorWindow* editor : windows) {
    QString caption = editor->Caption();
    caption.replace(QLatin1Char('&'), QLatin1String("&&"));
    auto* entry = d->windowMenu->addAction(
        number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(caption) : caption);
    ++number;
    entry->setCheckable(true);
    entry->setChecked(editor == active);
    QPointer<EditorWindow> target(editor);
    connect(entry, &QAction::triggered, this, [this, target] {
      if (!target.isNull() && !target->IsClosing()) ActivateEditor(target);
    });
    d->windowListEntries.append(entry);
  }
}

void MainWindow::TileWindows(bool horizontal) {
  QList<QMdiSubWindow*> frames;
  for (QMdiSubWindow* frame : d->mdi->subWindowList(QMdiArea::CreationOrder))
    if (!frame->isHidden() && !frame->isMinimized()) frames.append(frame);
  if (frames.isEmpty()) return;
  for (QMdiSubWindow* frame : frames)
    if (frame->isMaximized()) frame->showNormal();
  const QRect area = d->mdi->viewport()->rect();
  const int n = int(frames.size());
  for (int i = 0; i < n; ++i) {
    QRect r;
    if (horizontal) {
      const int top = area.height() * i / n, bottom = area.height() * (i + 1) / n;
      r = QRect(0, top, area.width(), bottom - top);
    } else {
      const int left = area.width() * i / n, right = area.width() * (i + 1) / n;
      r = QRect(left, 0, right - left, area.height());
    }
    frames[i]->setGeometry(r);
  }
}

void MainWindow::ArrangeIcons() {
  // Minimised windows in rows along the bottom of the client area.
  const QRect area = d->mdi->viewport()->rect();
  int x = 0, bottom = area.height();
  for (QMdiSubWindow* frame : d->mdi->subWindowList(QMdiArea::CreationOrder)) {
    if (!frame->isMinimized()) continue;
    const QSize size = frame->size();
    if (x > 0 && x + size.width() > area.width()) {
      x = 0;
      bottom -= size.height();
    }
    frame->move(x, bottom - size.height());
    x += size.width();
  }
}

// --- The commands of the shell -----------------------------------------------

void MainWindow::ConnectOwnActions() {
  auto on = [this](const char* name, auto handler) {
    connect(Action(QString::fromUtf8(name)), &QAction::triggered, this, handler);
  };
  auto withEditor = [this](auto body) {
    return [this, body] {
      if (EditorWindow* editor = ActiveEditor()) body(editor);
    };
  };

  on("FileNew1", [this] { OpenEditorWindow(); });
  on("FileOpen1", [this] {
    const QString objectFolder = ObjectDirectoryForDialogs();
    if (!objectFolder.isEmpty()) d->openFolder = objectFolder;
    const QStringList files = Prompts().OpenFileNames(this, d->openFolder);
    for (const QString& file : files) OpenEditorWindow(file, false);
    if (!files.isEmpty()) d->openFolder = QFileInfo(files.first()).absolutePath();
  });
  on("Zamknij", withEditor([this](EditorWindow* editor) { CloseEditorWindow(editor); }));
  on("FileSave1", withEditor([](EditorWindow* editor) { editor->SaveFile(AppEditorSettings().KeepBackup); }));
  on("FileSaveAs1", withEditor([this](EditorWindow* editor) {
       const QString objectFolder = ObjectDirectoryForDialogs();
       if (!objectFolder.isEmpty()) d->saveFolder = objectFolder;
       const QString file = Prompts().SaveFileName(this, d->saveFolder);
       if (file.isEmpty()) return;
       d->saveFolder = QFileInfo(file).absolutePath();
       editor->SaveFileAs(file);
     }));
  on("FileSaveAll", [this] {
    for (EditorWindow* editor : EditorWindows()) editor->SaveFile(AppEditorSettings().KeepBackup);
  });
  on("FileExit1", [this] { close(); });

  on("cofnij", withEditor([](EditorWindow* editor) { editor->Control()->undo(); }));
  on("ponow", withEditor([](EditorWindow* editor) { editor->Control()->redo(); }));
  on("EditCut1", withEditor([](EditorWindow* editor) { editor->Control()->cut(); }));
  on("EditCopy1", [] {
    if (auto* focused = qobject_cast<QsciScintilla*>(QApplication::focusWidget())) focused->copy();
  });
  on("EditPaste1", withEditor([](EditorWindow* editor) { editor->PasteFromClipboard(); }));
  on("wszystko", withEditor([](EditorWindow* editor) { editor->Control()->selectAll(true); }));

  auto blockNormal = withEditor(
      [](EditorWindow* editor) { editor->SetSelectionMode(EditorWindow::SelectionMode::Normal); });
  auto blockLines = withEditor(
      [](EditorWindow* editor) { editor->SetSelectionMode(EditorWindow::SelectionMode::Lines); });
  auto blockColumn = withEditor(
      [](EditorWindow* editor) { editor->SetSelectionMode(EditorWindow::SelectionMode::Column); });
  on("Blok_w", blockNormal);
  on("Blok_l", blockLines);
  on("Blok_k", blockColumn);
  // The whole-column selection itself is connected by the line tools.
  on("Blok_ZaznaczKolumne", blockColumn);

  on("Zankispec", withEditor([](EditorWindow* editor) { editor->ToggleSpecialChars(); }));
  on("numery", withEditor([](EditorWindow* editor) { editor->ToggleLineNumbers(); }));
  on("WlaczZnaczn", withEditor([](EditorWindow* editor) { editor->ToggleColumnGuide(); }));
  on("Zakladki", [this] { d->panel1->setVisible(d->panel1->isHidden()); });

  for (const auto& pair : kSwitches) {
    QAction* action = Action(QString::fromUtf8(pair[0]));
    connect(action, &QAction::triggered, this, [this, action] {
      QToolBar* bar = d->switchedBars.value(action);
      if (bar == nullptr) return;
      const bool show = bar->isHidden();
      bar->setVisible(show);
      action->setChecked(show);
    });
  }

  on("WindowCascade1", [this] {
    for (QMdiSubWindow* frame : d->mdi->subWindowList())
      if (frame->isMaximized()) frame->showNormal();
    d->mdi->cascadeSubWindows();
  });
  on("WindowTileHorizontal1", [this] { TileWindows(true); });
  on("WindowTileVertical1", [this] { TileWindows(false); });
  on("WindowMinimizeAll1", [this] {
    const QList<QMdiSubWindow*> frames = d->mdi->subWindowList(QMdiArea::StackingOrder);
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) (*it)->showMinimized();
  });
  on("WindowArrangeAll1", [this] { ArrangeIcons(); });
  on("HelpAbout1", [this] { d->about->exec(); });
}
