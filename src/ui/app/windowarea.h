#pragma once
// The client area of the main window and the geometry of the editor windows
// in it: where a new window goes, activation, maximising, tiling, cascading,
// minimising and the minimised windows' row, closing back to front.
#include <QList>
#include <QObject>
#include <functional>

class EditorWindow;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

class WindowArea : public QObject {
  Q_OBJECT
 public:
  explicit WindowArea(QWidget* parent);

  QMdiArea* Mdi() const { return mdi_; }

  // Puts an editor window into a new frame of three quarters of the client
  // area, wholly inside it, and makes it active. The frame's own menu gives
  // up every key for which `isCommandKey` holds.
  void Add(EditorWindow* editor, const std::function<bool(int combinedKey)>& isCommandKey);
  // The frame of an editor window, or nullptr.
  static QMdiSubWindow* FrameOf(const QWidget* editor);

  // The active editor window (not one that is closing), or nullptr.
  EditorWindow* ActiveEditor() const;
  // Brings a window to the front, restored when minimised, with the focus.
  void Activate(EditorWindow* editor);
  void Maximise(EditorWindow* editor);
  // Closes a window by its own closing rules; true when it closed.
  bool Close(EditorWindow* editor);
  // Closes every window by its own rules, the one at the back first; true
  // when none of them was kept open.
  bool CloseAll();

  void Cascade();
  // The windows shown (neither hidden nor minimised) in the given order, as
  // rows one above the other (horizontal) or columns side by side.
  void Tile(const QList<EditorWindow*>& order, bool horizontal);
  void MinimiseAll();
  // Minimised windows in rows along the bottom of the client area.
  void ArrangeMinimised(const QList<EditorWindow*>& order);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QMdiArea* mdi_;
};
