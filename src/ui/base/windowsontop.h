#pragma once
// The search and replace dialogs, the character-list window and the
// transformation dialog are kept on top of the program's other windows. Under
// a window manager that also covers a modal window opened meanwhile from the
// main window (a question, an input box, a tool's dialog, a file dialog): the
// window takes the keyboard unseen and the program looks frozen.
//
// Once installed, every modal window shown while a window kept on top is
// visible is kept on top as well, so it opens above them all.
class QWidget;

// Installs the rule for the whole application; calling it again does nothing.
void KeepModalWindowsAboveWindowsOnTop();

// Whether a window kept on top other than `except` is visible now.
bool WindowOnTopIsVisible(const QWidget* except = nullptr);
