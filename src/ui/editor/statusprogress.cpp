#include "editor/statusprogress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStatusBar>

#include <algorithm>
#include <cmath>

namespace {

// A step's message is renewed ten times a second.
constexpr qint64 kRenewedEveryMs = 100;

// Holds back the user's input while a load lets the events through: the
// load must not be started over, the window closed or the text typed into
// under it. Esc is taken as the wish to stop.
class InputHold final : public QObject {
 public:
  explicit InputHold(bool& stopped) : stopped_(stopped) { qApp->installEventFilter(this); }
  ~InputHold() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) stopped_ = true;
        return true;
      case QEvent::ShortcutOverride:
        // Taken as the widget's own, so that no shortcut runs; the key
        // press that follows is held back above.
        event->accept();
        return true;
      case QEvent::KeyRelease:
      case QEvent::Shortcut:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::TouchCancel:
      case QEvent::TabletPress:
      case QEvent::TabletMove:
      case QEvent::TabletRelease:
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
      case QEvent::InputMethod:
      case QEvent::Close:
        event->ignore();
        return true;
      default: return false;
    }
  }

 private:
  bool& stopped_;
};

}  // namespace

StatusProgress::StatusProgress(QStatusBar* bar, int shownAfterMs) : bar_(bar), shownAfterMs_(shownAfterMs) {}

StatusProgress::~StatusProgress() = default;

void StatusProgress::Begin(StepKind kind) {
  kind_ = kind;
  running_ = true;
  showing_ = false;
  stopped_ = false;
  started_.start();
}

bool StatusProgress::Advance(double done) {
  if (!running_) return true;
  if (stopped_) return false;
  if (started_.elapsed() < shownAfterMs_) return true;
  if (showing_ && shown_.elapsed() < kRenewedEveryMs) return true;
  Show(done);
  if (kind_ == StepKind::Load) LetEventsThrough();
  return !stopped_;
}

void StatusProgress::End() {
  running_ = false;
  if (showing_ && bar_) {
    bar_->clearMessage();
    bar_->repaint();
  }
  showing_ = false;
}

QString StatusProgress::MessageOf(StepKind kind, double done) {
  QString what;
  switch (kind) {
    case StepKind::Load: what = QStringLiteral("Wczytywanie pliku"); break;
    case StepKind::Save: what = QStringLiteral("Zapisywanie pliku"); break;
    case StepKind::Change: what = QStringLiteral("Zmienianie dokumentu"); break;
    case StepKind::Undo: what = QStringLiteral("Cofanie zmiany"); break;
    case StepKind::Redo: what = QStringLiteral("Ponawianie zmiany"); break;
  }
  QString message = what + QStringLiteral("…");
  if (done >= 0)
    message += QStringLiteral(" %1%").arg(static_cast<int>(std::floor(std::clamp(done, 0.0, 1.0) * 100)));
  if (kind == StepKind::Load) message += QStringLiteral("   (Esc przerywa)");
  return message;
}

void StatusProgress::Show(double done) {
  showing_ = true;
  shown_.start();
  if (!bar_) return;
  bar_->showMessage(MessageOf(kind_, done));
  // Painted at once: the step goes on without the event loop.
  bar_->repaint();
}

void StatusProgress::LetEventsThrough() {
  const InputHold hold(stopped_);
  QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}
