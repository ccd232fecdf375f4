#pragma once
// The main window: multiple-document frame, the action table, toolbars,
// tab strip, idle processing and start-up flows.
#include <QList>
#include <QMainWindow>
#include <QString>
#include <functional>

class QAction;
class QDialog;
class QMenu;
class QMdiArea;
class EditorWindow;
class TabStrip;
class Workspace;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(QStringList arguments = {}, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The one main window of the run (nullptr before it is created).
  static MainWindow* Instance();

  // The action of the action table with that name (e.g. "usun_dupl"), or nullptr.
  QAction* Action(const QString& name) const;

  // The editor window that has the focus inside the main window, or nullptr.
  EditorWindow* ActiveEditor() const;
  // The open documents and their windows, in the order they were opened.
  Workspace* Documents() const;
  // The open editor windows (created and not closing), in creation order.
  QList<EditorWindow*> EditorWindows() const;
  // The window at a tab index (its place in the workspace), or nullptr.
  EditorWindow* FindEditorWindow(int tabIndex) const;
  // The tab index of a window, or -1.
  int TabIndexOf(const EditorWindow* editor) const;
  // Creates, fills and shows a new editor window; it becomes active.
  EditorWindow* OpenEditorWindow(const QString& fileName = QString(), bool objectFile = false);
  // Brings an editor window to the front and makes it active.
  void ActivateEditor(EditorWindow* editor);

  TabStrip* Tabs() const;
  QMdiArea* MdiArea() const;

  // The taskbar text (application title).
  void SetApplicationTitle(const QString& title);

  // Runs the idle step at once (tab selection, line counts, enable states);
  // the event loop runs it whenever it becomes idle. For tests.
  void IdleStep();

  // Closes an editor window by its own closing rules (through its frame);
  // true when it closed, false when its closing was cancelled.
  bool CloseEditorWindow(EditorWindow* editor);

  // The current taskbar text (application title).
  QString ApplicationTitle() const;

  // Starting folders of the Open and Save dialogs (set at the first
  // activation, then following the last folder used).
  QString OpenDialogFolder() const;
  QString SaveDialogFolder() const;

  // A handler run at every idle step, after the tab selection and before the
  // line counts (the scroll synchronisation step plugs in here).
  void AddIdleHandler(std::function<void()> handler);

  // The About box, created hidden with the main window.
  QDialog* AboutBox() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  QMenu* createPopupMenu() override;

 private:
  void BuildActions();
  void BuildMenus();
  void BuildToolbars();
  void ConnectOwnActions();
  void FirstActivate();
  void UpdateActions();
  void RebuildWindowList();
  void TileWindows(bool horizontal);
  void ArrangeIcons();

  struct Private;
  Private* d;
};
