/*
 * Binds action names to lambdas that do a command's work or hand it to the main window, the window
 * area or the editor. Commands on one window go through `onEditor`, which supplies an EditorRef
 * for the active window; the rest go through `on`. The lambdas run long after InstallShellCommands
 * has returned and hold `main`, `area`, `bars` and `folders` by reference, so these must outlive
 * the connections. The menu and the toolbar switch actions are looked up during installation, so
 * the bars must be built before it.
 */
#include "app/shellcommands.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QToolBar>
#include <Qsci/qsciscintilla.h>

#include <memory>

#include "app/aboutdialog.h"
#include "app/commandbars.h"
#include "app/mainwindow.h"
#include "app/windowarea.h"
#include "base/appstate.h"
#include "base/dialogfolders.h"
#include "base/prompter.h"
#include "core/settings/ust.h"
#include "document/opendocument.h"
#include "editor/editorwindow.h"

namespace {

// The window menu ends with one entry per open window, in tab order, the
// active one checked; rebuilt each time the menu opens.
void FollowWindowList(MainWindow& main, QMenu* menu) {
  // Shared so that the list survives from one opening of the menu to the next: the connected
  // lambda owns it, and only the entries added here are taken out again, not the menu's fixed
  // ones.
  auto entries = std::make_shared<QList<QAction*>>();
  QObject::connect(menu, &QMenu::aboutToShow, &main, [&main, menu, entries] {
    main.IdleStep();
    for (QAction* entry : *entries) {
      menu->removeAction(entry);
      // removeAction takes the entry off the menu at once but does not delete it; the deletion
      // waits for the event loop and ends the entry's connection too.
      entry->deleteLater();
    }
    entries->clear();
    const QList<EditorWindow*> windows = main.EditorWindows();
    if (windows.isEmpty()) return;
    // The separator is kept with the entries, so the next opening removes it as well; with no
    // window open neither is added.
    entries->append(menu->addSeparator());
    EditorWindow* active = main.ActiveEditor();
    int number = 1;
    for (EditorWindow* editor : windows) {
      QString caption = editor->Caption();
      caption.replace(QLatin1Char('&'), QLatin1String("&&"));
      // The first nine windows get a digit as access key: the third one, "a&b.txt", becomes "&3
      // a&&b.txt" and shows as "3 a&b.txt". The caption is put in last, so a "%1" in a file name
      // is not taken for a placeholder.
      auto* entry = menu->addAction(number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(caption) : caption);
      ++number;
      entry->setCheckable(true);
      entry->setChecked(editor == active);
      // Held as an EditorRef rather than a plain pointer, because the entry outlives this opening
      // and its window may be closed before it is triggered.
      const EditorRef target(editor);
      QObject::connect(entry, &QAction::triggered, &main, [&main, target] {
        if (target) main.ActivateEditor(target);
      });
      entries->append(entry);
    }
  });
}

}  // namespace

void InstallShellCommands(MainWindow& main, WindowArea& area, CommandBars& bars, QWidget* tabPanel,
                          DialogStartFolders& folders) {
  auto on = [&main](const char* name, std::function<void()> command) {
    main.OnCommand(QString::fromUtf8(name), std::move(command));
  };
  auto onEditor = [&main](const char* name, std::function<void(EditorRef)> command) {
    main.OnEditorCommand(QString::fromUtf8(name), std::move(command));
  };

  // Files.
  on("FileNew1", [&main] { main.OpenEditorWindow(); });
  on("FileOpen1", [&main, &folders] {
    const QString objectFolder = ObjectDirectoryForDialogs();
    // A known object folder replaces the last folder used at every opening of the dialog, so the
    // remembered one counts only while there is none.
    if (!objectFolder.isEmpty()) folders.open = objectFolder;
    const QStringList files = Prompts().OpenFileNames(&main, folders.open);
    for (const QString& file : files) main.OpenEditorWindow(file, false);
    // Files chosen together are represented by the first; a cancelled dialog gives an empty list
    // and skips this step.
    if (!files.isEmpty()) folders.open = QFileInfo(files.first()).absolutePath();
  });
  onEditor("Zamknij", [&main](EditorRef editor) { main.CloseEditorWindow(editor); });
  onEditor("FileSave1", [](EditorRef editor) { editor->SaveFile(AppEditorSettings().KeepBackup); });
  onEditor("FileSaveAs1", [&main, &folders](EditorRef editor) {
    const QString objectFolder = ObjectDirectoryForDialogs();
    if (!objectFolder.isEmpty()) folders.save = objectFolder;
    const QString file = Prompts().SaveFileName(&main, folders.save);
    // The window may have been closed while the dialog was up, so the reference is tested again
    // here, before the folder is remembered and the file written.
    if (file.isEmpty() || !editor) return;
    folders.save = QFileInfo(file).absolutePath();
    editor->SaveFileAs(file);
  });
  on("FileSaveAll", [&main] {
    for (EditorWindow* editor : main.EditorWindows()) editor->SaveFile(AppEditorSettings().KeepBackup);
  });
  on("FileExit1", [&main] { main.close(); });

  // Editing.
  onEditor("cofnij", [](EditorRef editor) { editor->Control()->undo(); });
  onEditor("ponow", [](EditorRef editor) { editor->Control()->redo(); });
  onEditor("EditCut1", [](EditorRef editor) { editor->Control()->cut(); });
  // Goes by the keyboard focus instead of the active editor window: whichever Scintilla control
  // has the focus is copied from, and with another widget focused nothing happens.
  on("EditCopy1", [] {
    if (auto* focused = qobject_cast<QsciScintilla*>(QApplication::focusWidget())) focused->copy();
  });
  onEditor("EditPaste1", [](EditorRef editor) { editor->PasteFromClipboard(); });
  onEditor("wszystko", [](EditorRef editor) { editor->Control()->selectAll(true); });

  // Selection modes. The whole-column selection itself is connected by the
  // line tools, after this switch to column selection.
  const struct {
    const char* action;
    EditorWindow::SelectionMode mode;
  } modes[] = {{"Blok_w", EditorWindow::SelectionMode::Normal},
               {"Blok_l", EditorWindow::SelectionMode::Lines},
               {"Blok_k", EditorWindow::SelectionMode::Column},
               {"Blok_ZaznaczKolumne", EditorWindow::SelectionMode::Column}};
  // The mode is copied into each lambda, since the local `modes` array is gone by the time a
  // command runs.
  for (const auto& entry : modes)
    onEditor(entry.action, [mode = entry.mode](EditorRef editor) { editor->SetSelectionMode(mode); });

  // View switches.
  onEditor("Zankispec", [](EditorRef editor) { editor->ToggleSpecialChars(); });
  onEditor("numery", [](EditorRef editor) { editor->ToggleLineNumbers(); });
  onEditor("WlaczZnaczn", [](EditorRef editor) { editor->ToggleColumnGuide(); });
  // isHidden tells whether the panel itself was switched off; isVisible would also be false while
  // a parent is not shown.
  on("Zakladki", [tabPanel] { tabPanel->setVisible(tabPanel->isHidden()); });
  for (const ToolbarRow& table : ToolbarTable()) {
    QAction* action = bars.Action(QString::fromUtf8(table.switchAction));
    // A table row whose switch has no action gets no command.
    if (action == nullptr) continue;
    on(table.switchAction, [&bars, action] {
      // The toolbar is looked up at each trigger, not at installation, so one that is absent now
      // may still be switched later.
      QToolBar* bar = bars.SwitchedToolbar(action);
      if (bar == nullptr) return;
      const bool show = bar->isHidden();
      bar->setVisible(show);
      // The check mark is set from the bar's new state, so the two agree even if they differed
      // before the trigger.
      action->setChecked(show);
    });
  }

  // Windows.
  on("WindowCascade1", [&area] { area.Cascade(); });
  // Tiling and the minimised row follow the order of EditorWindows, whereas Cascade and
  // MinimiseAll take the order from the MDI area.
  on("WindowTileHorizontal1", [&main, &area] { area.Tile(main.EditorWindows(), true); });
  on("WindowTileVertical1", [&main, &area] { area.Tile(main.EditorWindows(), false); });
  on("WindowMinimizeAll1", [&area] { area.MinimiseAll(); });
  on("WindowArrangeAll1", [&main, &area] { area.ArrangeMinimised(main.EditorWindows()); });
  FollowWindowList(main, bars.Menu(QStringLiteral("Okno1")));

  // The About box is created hidden with the main window.
  auto* about = new AboutDialog(&main);
  on("HelpAbout1", [about] { about->exec(); });
}
