#pragma once
// Key routing: a key that belongs to a command is the main window's. The
// editor control never sees it, and when the command is disabled the key
// does nothing.
#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

class CommandKeyRouter : public QObject {
  Q_OBJECT
 public:
  // Watches every key of the application meant for a widget of `mainWindow`.
  CommandKeyRouter(QWidget* mainWindow, std::function<bool(int combinedKey)> isCommandKey);
  ~CommandKeyRouter() override;

  // A key event's key with its modifiers, as QKeyCombination combines them.
  static int KeyOf(const QKeyEvent* event);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* mainWindow_;
  std::function<bool(int)> isCommandKey_;
};
