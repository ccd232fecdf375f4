#pragma once
// The main window: the tab strip above the client area of editor windows,
// the menus and toolbars built from the action table, and start-up. It is the
// tools' host; the shell's own commands, the window geometry, key routing and
// the idle step live in app/ files of their own.
#include <QList>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

#include "app/toolhost.h"

class QAction;
class QMenu;
class QMdiArea;
class EditorWindow;
class TabStrip;
class Workspace;

class MainWindow : public QMainWindow, public ToolHost {
  Q_OBJECT
 public:
  explicit MainWindow(QStringList arguments = {}, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The tools' view of the main window.
  QWidget* HostWindow() override { return this; }
  QAction* Action(const QString& name) const override;
  void OnCommand(const QString& actionName, std::function<void()> command) override;
  void OnEditorCommand(const QString& actionName, std::function<void(EditorRef)> command) override;
  void RunCommand(const QString& what, const std::function<void()>& command) override;
  EditorWindow* ActiveEditor() const override;
  void MaximiseActiveWindow() override;
  Workspace& Documents() const override;
  QList<EditorWindow*> EditorWindows() const override;
  EditorWindow* OpenEditorWindow(const QString& fileName = QString(), bool objectFile = false) override;
  bool CloseEditorWindow(EditorWindow* editor) override;
  void AddIdleHandler(std::function<void()> handler) override;
  // Whether the action has been given a command (OnCommand); every action
  // of the table is, once the main window is built.
  bool HasCommand(const QString& actionName) const;

  // The window at a tab index (its place in the workspace), or nullptr.
  EditorWindow* FindEditorWindow(int tabIndex) const;
  // The tab index of a window, or -1.
  int TabIndexOf(const EditorWindow* editor) const;
  // Brings an editor window to the front and makes it active.
  void ActivateEditor(EditorWindow* editor);

  TabStrip* Tabs() const;
  QMdiArea* MdiArea() const;

  // The taskbar text (application title).
  void SetApplicationTitle(const QString& title);
  QString ApplicationTitle() const;

  // Runs the idle step at once (tab selection, line counts, enable states);
  // the event loop runs it whenever it becomes idle. For tests.
  void IdleStep();

  // Starting folders of the Open and Save dialogs (set at the first
  // activation, then following the last folder used).
  QString OpenDialogFolder() const;
  QString SaveDialogFolder() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  QMenu* createPopupMenu() override;
  // Files dropped from the file manager open, each in a window of its own.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void FirstActivate();

  struct Private;
  std::unique_ptr<Private> d;
};
