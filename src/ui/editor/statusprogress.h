#pragma once
// A document's long steps shown in its editor window's status bar: once a
// step has run for a second, the bar says what runs and how far it has come
// ("Wczytywanie pliku… 40%"), over the panels, until it ends. A load may be
// stopped with Esc: while one is shown, the window's events are let through
// a few times a second so that it repaints, but every key, click and close
// meanwhile is held back, and Esc stops the load.
#include <QElapsedTimer>
#include <QPointer>

#include "document/stepprogress.h"

class QStatusBar;

class StatusProgress final : public StepProgress {
 public:
  // `shownAfterMs`: how long a step runs before it is shown.
  explicit StatusProgress(QStatusBar* bar, int shownAfterMs = 1000);
  ~StatusProgress() override;

  void Begin(StepKind kind) override;
  bool Advance(double done) override;
  void End() override;

  // The message a step shows, `done` being as Advance takes it.
  static QString MessageOf(StepKind kind, double done);

 private:
  void Show(double done);
  void LetEventsThrough();

  QPointer<QStatusBar> bar_;
  int shownAfterMs_;
  QElapsedTimer started_, shown_;
  StepKind kind_ = StepKind::Change;
  bool running_ = false;
  bool showing_ = false;
  bool stopped_ = false;
};
