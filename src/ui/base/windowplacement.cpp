/*
 * Holds a step back until a window is exposed or a second has passed. WhenPlaced posts the step at
 * once when there is nothing to wait for; otherwise a PlacementWatch, owned by the window's
 * QWindow, routes both the expose event and the timer to Finish.
 */
#include "base/windowplacement.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace {

// Watches a window until it is exposed or the time is up, then runs the
// step once and goes.
class PlacementWatch : public QObject {
 public:
  PlacementWatch(QWidget* widget, QWindow* window, std::function<void()> then)
      : QObject(window), widget_(widget), then_(std::move(then)) {
    window->installEventFilter(this);
    QTimer::singleShot(1000, this, [this] { Finish(); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) Finish();
    return false;
  }

 private:
  void Finish() {
    if (!then_) return;
    // Emptying then_ makes a later call return at the check above: this object lives on until
    // deleteLater takes effect.
    std::function<void()> then = std::exchange(then_, nullptr);
    // The widget is the timer's context, so the step is dropped if the widget dies first.
    if (widget_) QTimer::singleShot(0, widget_.data(), std::move(then));
    deleteLater();
  }

  QPointer<QWidget> widget_;
  std::function<void()> then_;
};

}  // namespace

void WhenPlaced(QWidget* window, std::function<void()> then) {
  QWindow* handle = window->windowHandle();
  if (handle == nullptr || !window->isVisible() || handle->isExposed()) {
    QTimer::singleShot(0, window, std::move(then));
    return;
  }
  new PlacementWatch(window, handle, std::move(then));
}
