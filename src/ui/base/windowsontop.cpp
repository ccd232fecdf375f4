#include "base/windowsontop.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// Sees the show event of every window before the window is mapped, so the
// flag reaches the window manager with the window's first appearance. The
// widget's own flags are left alone: changing them would hide the window
// being shown.
class ModalAboveOnTop : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow() || !widget->isModal()) return false;
    QWindow* handle = widget->windowHandle();
    if (handle != nullptr && !handle->flags().testFlag(Qt::WindowStaysOnTopHint) &&
        WindowOnTopIsVisible(widget))
      handle->setFlag(Qt::WindowStaysOnTopHint, true);
    return false;
  }
};

}  // namespace

bool WindowOnTopIsVisible(const QWidget* except) {
  for (const QWidget* window : QApplication::topLevelWidgets())
    if (window != except && window->isVisible() &&
        window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
      return true;
  return false;
}

void KeepModalWindowsAboveWindowsOnTop() {
  static QPointer<ModalAboveOnTop> filter;
  if (filter != nullptr || qApp == nullptr) return;
  filter = new ModalAboveOnTop(qApp);
  qApp->installEventFilter(filter);
}
