#include "app/commandkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

CommandKeyRouter::CommandKeyRouter(QWidget* mainWindow, std::function<bool(int)> isCommandKey)
    : QObject(mainWindow), mainWindow_(mainWindow), isCommandKey_(std::move(isCommandKey)) {
  qApp->installEventFilter(this);
}

CommandKeyRouter::~CommandKeyRouter() { qApp->removeEventFilter(this); }

int CommandKeyRouter::KeyOf(const QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers =
      event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                            Qt::MetaModifier);
  return QKeyCombination(modifiers, Qt::Key(event->key())).toCombined();
}

bool CommandKeyRouter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != mainWindow_) return false;
  if (!isCommandKey_(KeyOf(static_cast<QKeyEvent*>(event)))) return false;
  if (type == QEvent::ShortcutOverride) {
    // Not overridden: the shortcut map starts the command if it is enabled.
    event->ignore();
    return true;
  }
  // A key press arrives only when no enabled command took the key.
  return true;
}
