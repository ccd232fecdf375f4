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
class TEDYTOR;
class TZakladki;

class TMainForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TMainForm(QStringList arguments = {}, QWidget* parent = nullptr);
  ~TMainForm() override;

  // The one main window of the run (nullptr before it is created).
  static TMainForm* Instance();

  // The action of the action table with that name (e.g. "usun_dupl"), or nullptr.
  QAction* Action(const QString& name) const;

  // The editor window that has the focus inside the main window, or nullptr.
  TEDYTOR* ActiveEditor() const;
  // The open editor windows (created and not closing), in creation order.
  QList<TEDYTOR*> EditorWindows() const;
  // Searches the open windows, last to first, for the one with that TabIndex.
  TEDYTOR* FindEditorWindow(int tabIndex) const;
  // Creates, fills and shows a new editor window; it becomes active.
  TEDYTOR* OpenEditorWindow(const QString& fileName = QString(), bool objectFile = false);
  // Brings an editor window to the front and makes it active.
  void ActivateEditor(TEDYTOR* editor);

  TZakladki* Tabs() const;
  QMdiArea* MdiArea() const;

  // The taskbar text (application title).
  void SetApplicationTitle(const QString& title);

  // Runs the idle step at once (tab selection, line counts, enable states);
  // the event loop runs it whenever it becomes idle. For tests.
  void IdleStep();

  // Closes an editor window by its own closing rules (through its frame);
  // true when it closed, false when its closing was cancelled.
  bool CloseEditorWindow(TEDYTOR* editor);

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
