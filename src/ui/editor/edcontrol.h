#pragma once
// The editor control of an editor window: QScintilla that signals before it
// paints and after a key or a click, lets a key handler take a key before it
// does, and leaves the keys of the main window's commands alone.
// Text that Windows-1250 cannot hold never enters it: typed or composed
// characters, pastes and drops holding one are refused with a notice naming
// the character.
#include <Qsci/qsciscintilla.h>

#include <cstdint>
#include <functional>

#include "document/controlcalls.h"

class QKeyEvent;

// Takes a key press before the control does.
class EdKeyHandler {
 public:
  virtual ~EdKeyHandler() = default;
  // True when it handled the key: the control then does nothing with it.
  virtual bool HandleKey(const QKeyEvent& event) = 0;
};

class EdControl : public QsciScintilla {
  Q_OBJECT
 public:
  explicit EdControl(QWidget* parent = nullptr);

  // The keys of the main window's commands: the control never handles them,
  // not even while their command is disabled. None when the predicate is
  // empty.
  void SetCommandKeys(std::function<bool(const QKeyEvent*)> isCommandKey);
  // Asked first for every key press that is not a command key; nullptr for
  // none. The handler is not owned and must outlive the control or be reset.
  void SetKeyHandler(EdKeyHandler* handler);

  // A new line typed takes the indentation of the nearest line above it that
  // is not empty, as QScintilla's own auto-indent does, but with positions
  // of 64 bits (QScintilla's are cut to 32 bits on Windows, past 2 GiB of
  // text the indentation of some other line).
  void SetKeepsIndentation(bool keeps) { keepsIndentation_ = keeps; }

  // The control's messages with 64-bit positions (document/controlcalls.h).
  std::intptr_t Send(unsigned int msg, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) const {
    return calls_(msg, wParam, lParam);
  }
  const ControlCalls& Calls() const { return calls_; }

 signals:
  // Before every paint of the text area.
  void AboutToPaint();
  // After the control handled a key press itself (not a command's key, one
  // the key handler took, or a refused character).
  void KeyPressHandled();
  // After the control handled a mouse button press.
  void MousePressHandled();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool IsCommandShortcut(const QKeyEvent* event) const;
  void KeepIndentation(int added);
  ControlCalls calls_{this};
  bool keepsIndentation_ = false;
  std::function<bool(const QKeyEvent*)> isCommandKey_;
  EdKeyHandler* keyHandler_ = nullptr;
  bool dragging_ = false;  // a drag is over the control: no notice until dropped
};

// Installs an accessibility factory that gives QScintilla editors a plain
// widget interface. QScintilla's own text interface counts characters from
// the start of the document on every caret move, which makes a big document
// sluggish; the plain interface costs nothing. Safe to call more than once;
// call it before the first editor is created.
void InstallEditorAccessibility();

// Makes sure "Courier New" resolves to a fixed-pitch font where the font
// itself is not installed (its metric-compatible substitute when there is
// one), and that the editor's characters are whole pixels wide. Called
// before the first window is made; safe to call more than once.
void EnsureEditorFont();
