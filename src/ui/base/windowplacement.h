#pragma once
// At start-up the main window is shown before the window manager has placed
// it: a box opened then (a file refused, the tabulator question) would be
// centred on where the window was before, not where it is seen.
#include <functional>

class QWidget;

// Runs `then` from the event loop once `window` is on the screen where it
// stays: when it is exposed, at once when it already is (or is hidden), and
// after a second at most.
void WhenPlaced(QWidget* window, std::function<void()> then);
