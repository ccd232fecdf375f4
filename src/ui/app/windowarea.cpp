/*
 * Wraps each editor window in a QMdiSubWindow and arranges these frames in the client area.
 * FrameOf climbs from an editor to its frame, and the frame's widget() leads back. Closing
 * normally starts at the frame; when an editor closes by itself, the event filter set in Add
 * closes the frame after it. No list of windows is kept here: callers pass the order where it
 * matters, otherwise the MDI area's own list serves. An editor can still exist while it closes, so
 * IsClosing is asked besides testing the pointer.
 */
#include "app/windowarea.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <Qsci/qsciscintilla.h>

#include "app/icons.h"
#include "editor/editorwindow.h"

namespace {

// A new window beside normal ones lies wholly inside the client area: where
// the place Qt chose reaches out, it goes a title bar's height down and right
// of the window before it, or to the top left corner when that reaches out
// too.
void KeepInside(QMdiSubWindow* frame, const QMdiSubWindow* previous, const QRect& area) {
  // The size is cut to the area first; otherwise a frame larger than the area could not fit at any
  // position.
  QRect placed(frame->pos(), frame->size().boundedTo(area.size()));
  if (!area.contains(placed) && previous != nullptr && previous->isVisible() &&
      !previous->isMinimized() && !previous->isMaximized()) {
    const int step = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame);
    // With a title bar of 30 and the previous frame at (100, 50), the new one goes to (130, 80).
    // If it still reaches out there, the next test moves it to the corner.
    placed.moveTopLeft(previous->pos() + QPoint(step, step));
  }
  if (!area.contains(placed)) placed.moveTopLeft(area.topLeft());
  if (placed != frame->geometry()) frame->setGeometry(placed);
}

QList<QMdiSubWindow*> FramesOf(const QList<EditorWindow*>& order) {
  QList<QMdiSubWindow*> frames;
  for (EditorWindow* editor : order)
    if (QMdiSubWindow* frame = WindowArea::FrameOf(editor)) frames.append(frame);
  return frames;
}

}  // namespace

WindowArea::WindowArea(QWidget* parent) : QObject(parent), mdi_(new QMdiArea(parent)) {
  mdi_->setObjectName(QStringLiteral("MdiArea"));
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

QMdiSubWindow* WindowArea::FrameOf(const QWidget* editor) {
  for (QWidget* w = editor ? editor->parentWidget() : nullptr; w != nullptr; w = w->parentWidget())
    if (auto* frame = qobject_cast<QMdiSubWindow*>(w)) return frame;
  return nullptr;
}

void WindowArea::Add(EditorWindow* editor, const std::function<bool(int combinedKey)>& isCommandKey) {
  // Read before addSubWindow and show, while the active frame is still the one the new window is
  // placed against.
  QMdiSubWindow* previous = mdi_->activeSubWindow();
  QMdiSubWindow* frame = mdi_->addSubWindow(editor);
  frame->setAttribute(Qt::WA_DeleteOnClose);
  frame->setWindowIcon(PageIcon());
  // An editor window closed directly rather than through its frame takes the
  // frame along.
  editor->installEventFilter(this);
  // The frame's own menu must not take the commands' keys (its close has
  // Ctrl+W besides Ctrl+F4 on some desktops).
  if (QMenu* menu = frame->systemMenu())
    for (QAction* item : menu->actions()) {
      QList<QKeySequence> keys;
      // Only the first key of a sequence is compared; shortcuts that belong to no command stay on
      // the menu.
      for (const QKeySequence& key : item->shortcuts())
        if (key.isEmpty() || !isCommandKey(key[0].toCombined())) keys.append(key);
      item->setShortcuts(keys);
    }
  const QSize area = mdi_->viewport()->size();
  // An area of 1200 by 800 gives a frame of 900 by 600. In a very small area the frame keeps the
  // size Qt gave it.
  if (!frame->isMaximized() && area.width() > 200 && area.height() > 150)
    frame->resize(area.width() * 3 / 4, area.height() * 3 / 4);
  frame->show();
  if (!frame->isMaximized()) KeepInside(frame, previous, mdi_->viewport()->rect());
  mdi_->setActiveSubWindow(frame);
  editor->setFocus();
}

bool WindowArea::eventFilter(QObject* watched, QEvent* event) {
  // Hiding alone does not mean closing, so the frame follows only an editor that reports
  // IsClosing.
  if (event->type() == QEvent::Hide)
    if (auto* editor = qobject_cast<EditorWindow*>(watched); editor != nullptr && editor->IsClosing())
      if (QMdiSubWindow* frame = FrameOf(editor))
        QTimer::singleShot(0, frame, [frame] {
          // Runs from the event loop, after the editor's own close has finished. The timer is
          // dropped if the frame is deleted first, and a frame already hidden is not closed twice.
          if (frame->isVisible()) frame->close();
        });
  return false;
}

EditorWindow* WindowArea::ActiveEditor() const {
  // currentSubWindow still names a window while another application is active, when
  // activeSubWindow would give nullptr.
  QMdiSubWindow* frame = mdi_->currentSubWindow();
  auto* editor = frame ? qobject_cast<EditorWindow*>(frame->widget()) : nullptr;
  return editor != nullptr && !editor->IsClosing() ? editor : nullptr;
}

void WindowArea::Activate(EditorWindow* editor) {
  QMdiSubWindow* frame = FrameOf(editor);
  if (frame == nullptr) return;
  if (frame->isMinimized()) frame->showNormal();
  mdi_->setActiveSubWindow(frame);
  editor->Control()->setFocus();
}

void WindowArea::Maximise(EditorWindow* editor) {
  if (QMdiSubWindow* frame = FrameOf(editor)) frame->showMaximized();
}

bool WindowArea::Close(EditorWindow* editor) {
  QPointer<EditorWindow> guard(editor);
  if (QMdiSubWindow* frame = FrameOf(editor))
    frame->close();
  else if (editor != nullptr)
    editor->close();
  // Closing may delete the editor, hence the guard, or only mark it as closing; both count as
  // closed. A window that refused is still there and gives false.
  return guard.isNull() || guard->IsClosing();
}

bool WindowArea::CloseAll() {
  bool allClosed = true;
  // Qt lists the topmost frame last, so this runs from back to front. A window that stays open
  // does not stop the others from being closed.
  for (QMdiSubWindow* frame : mdi_->subWindowList(QMdiArea::StackingOrder)) {
    QPointer<EditorWindow> editor = qobject_cast<EditorWindow*>(frame->widget());
    if (editor.isNull() || editor->IsClosing()) continue;
    frame->close();
    if (!editor.isNull() && !editor->IsClosing()) allClosed = false;
  }
  return allClosed;
}

void WindowArea::Cascade() {
  for (QMdiSubWindow* frame : mdi_->subWindowList())
    if (frame->isMaximized()) frame->showNormal();
  mdi_->cascadeSubWindows();
}

void WindowArea::Tile(const QList<EditorWindow*>& order, bool horizontal) {
  QList<QMdiSubWindow*> frames;
  for (QMdiSubWindow* frame : FramesOf(order))
    if (!frame->isHidden() && !frame->isMinimized()) frames.append(frame);
  if (frames.isEmpty()) return;
  // Maximised frames return to normal before they get their share of the area; hidden and
  // minimised ones take no share.
  for (QMdiSubWindow* frame : frames)
    if (frame->isMaximized()) frame->showNormal();
  const QRect area = mdi_->viewport()->rect();
  const int n = int(frames.size());
  for (int i = 0; i < n; ++i) {
    QRect r;
    if (horizontal) {
      // Edges are computed from the whole height, so rounding leaves no gap: 100 pixels in 3 rows
      // give edges 0, 33, 66 and 100.
      const int top = area.height() * i / n, bottom = area.height() * (i + 1) / n;
      r = QRect(0, top, area.width(), bottom - top);
    } else {
      const int left = area.width() * i / n, right = area.width() * (i + 1) / n;
      r = QRect(left, 0, right - left, area.height());
    }
    frames[i]->setGeometry(r);
  }
}

void WindowArea::MinimiseAll() {
  const QList<QMdiSubWindow*> frames = mdi_->subWindowList(QMdiArea::StackingOrder);
  // Reverse stacking order: the front window is minimised first.
  for (auto it = frames.rbegin(); it != frames.rend(); ++it) (*it)->showMinimized();
}

void WindowArea::ArrangeMinimised(const QList<EditorWindow*>& order) {
  const QRect area = mdi_->viewport()->rect();
  int x = 0, bottom = area.height();
  for (QMdiSubWindow* frame : FramesOf(order)) {
    if (!frame->isMinimized()) continue;
    const QSize size = frame->size();
    // In an area 500 wide, frames of 200 stand at 0 and 200, and the third starts a new row above.
    // Testing x > 0 keeps a frame wider than the area from leaving an empty row.
    if (x > 0 && x + size.width() > area.width()) {
      x = 0;
      bottom -= size.height();
    }
    frame->move(x, bottom - size.height());
    x += size.width();
  }
}
