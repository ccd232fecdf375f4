#pragma once
// The wait cursor for as long as this object lives: a command that makes the
// user wait shows it once, however it ends (an early return, an exception).
// Nested ones stack as Qt's override cursors do.
#include <QGuiApplication>

class WaitCursor {
 public:
  WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};
