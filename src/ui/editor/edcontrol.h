#pragma once
// The editor control of an editor window: QScintilla with the few hooks the
// window needs (marker painting before each paint, keys that belong to the
// main window's commands). Text that Windows-1250 cannot hold never enters
// it: typed or composed characters, pastes and drops holding one are
// refused with a notice naming the character.
#include <Qsci/qsciscintilla.h>

#include <functional>

class QKeyEvent;

class EdControl : public QsciScintilla {
 public:
  explicit EdControl(QWidget* parent = nullptr);

  // Runs before every paint of the text area (brings the visible lines'
  // marks up to date).
  std::function<void()> beforePaint;
  // Runs after a mouse button press (re-applies the chosen selection mode,
  // which a click would otherwise reset to a stream selection).
  std::function<void()> afterMousePress;
  // Runs before a key press reaches the control; true when it handled it.
  std::function<bool(QKeyEvent*)> keyHook;
  // Runs after the control handled a key press.
  std::function<void()> afterKey;
  // Tells the keys of the main window's commands, which never reach the
  // editor.
  std::function<bool(const QKeyEvent*)> isCommandKey;

  long Send(unsigned int msg, unsigned long wParam = 0, long lParam = 0) const {
    return const_cast<EdControl*>(this)->SendScintilla(msg, wParam, lParam);
  }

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
  bool dragging_ = false;  // a drag is over the control: no notice until dropped
};

// Installs an accessibility factory that gives QScintilla editors a plain
// widget interface. QScintilla's own text interface counts characters from
// the start of the document on every caret move, which makes a big document
// sluggish; the plain interface costs nothing. Safe to call more than once;
// call it before the first editor is created.
void InstallEditorAccessibility();

// Makes sure "Courier New" resolves to its metric-compatible substitute where
// the font itself is not installed. Safe to call more than once.
void EnsureEditorFont();
