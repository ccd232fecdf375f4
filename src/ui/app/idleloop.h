#pragma once
// The idle step of the main window, run whenever the event loop is about to
// wait: the active window's tab selected, the tools' idle handlers (the
// scroll synchronisation), every window's line count, and the enable and
// check states of the actions.
#include <QObject>
#include <functional>
#include <vector>

class CommandBars;
class TabStrip;
class WindowArea;
class Workspace;
class QWidget;

class IdleLoop : public QObject {
  Q_OBJECT
 public:
  struct WindowPieces {
    WindowArea* area;
    Workspace* workspace;
    TabStrip* tabs;
    QWidget* tabPanel;  // the panel that holds the tab strip
    CommandBars* bars;
  };
  IdleLoop(const WindowPieces& pieces, QObject* parent);
  ~IdleLoop() override;

  void AddHandler(std::function<void()> handler);
  // Runs the step at once (a menu about to open, tests).
  void Step();

 private:
  void UpdateActions();

  WindowPieces pieces_;
  std::vector<std::function<void()>> handlers_;
  QMetaObject::Connection connection_;
  bool running_ = false;
};
