/*
 * Brings the window's tab strip, line counts and actions into line with the current state each
 * time the event loop is about to wait. Step() does the work in a fixed order: tab, added
 * handlers, line counts, then UpdateActions(), so the action states reflect what the handlers
 * changed. The pieces are borrowed pointers and must outlive the loop's last step.
 */
#include "app/idleloop.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QToolBar>
#include <QWidget>
#include <Qsci/qsciscintilla.h>

#include <algorithm>

#include "app/commandbars.h"
#include "app/tabstrip.h"
#include "app/windowarea.h"
#include "document/opendocument.h"
#include "document/workspace.h"
#include "editor/editorwindow.h"

namespace {

// Workspace windows of another type are skipped, so positions in this list need not match tab
// indexes.
QList<EditorWindow*> EditorWindowsOf(const Workspace& workspace) {
  QList<EditorWindow*> windows;
  for (QWidget* window : workspace.Windows())
    if (auto* editor = qobject_cast<EditorWindow*>(window)) windows.append(editor);
  return windows;
}

}  // namespace

IdleLoop::IdleLoop(const WindowPieces& pieces, QObject* parent) : QObject(parent), pieces_(pieces) {
  // aboutToBlock comes from the dispatcher of this object's thread, once pending events are
  // handled.
  connection_ = connect(QAbstractEventDispatcher::instance(thread()), &QAbstractEventDispatcher::aboutToBlock,
                        this, [this] { Step(); });
}

IdleLoop::~IdleLoop() { disconnect(connection_); }

// Handlers run in the order added. A handler must not add another: growing the vector would
// invalidate the loop in Step() that is calling it.
void IdleLoop::AddHandler(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }

void IdleLoop::Step() {
  // A handler that runs a nested event loop would bring aboutToBlock here again; the inner call
  // returns at once.
  if (running_) return;
  running_ = true;
  if (EditorWindow* editor = pieces_.area->ActiveEditor()) {
    const int index = pieces_.workspace->IndexOfWindow(editor);
    // With the active editor at index 2 and tab 0 current, tab 2 is selected; a negative index
    // leaves the strip alone.
    if (index >= 0 && pieces_.tabs->currentIndex() != index) pieces_.tabs->SelectTabQuietly(index);
  }
  for (const auto& handler : handlers_) handler();
  for (EditorWindow* editor : EditorWindowsOf(*pieces_.workspace)) editor->RefreshLineCount();
  UpdateActions();
  running_ = false;
}

void IdleLoop::UpdateActions() {
  EditorWindow* editor = pieces_.area->ActiveEditor();
  const QList<EditorWindow*> windows = EditorWindowsOf(*pieces_.workspace);
  auto blockRule = [editor](EditorWindow::SelectionMode, const char*) { return editor != nullptr; };
  for (const auto& [action, rule] : pieces_.bars->Rules()) {
    bool enabled = true;
    switch (rule) {
      case EnableRule::Always: break;
      case EnableRule::Window: enabled = editor != nullptr; break;
      case EnableRule::WindowModified: enabled = editor != nullptr && editor->Document().IsModified(); break;
      case EnableRule::WindowTextModified:
        enabled = editor != nullptr && editor->Document().IsModified();
        break;
      case EnableRule::AnyModified:
        // With no windows open this is false, so the action is disabled.
        enabled = std::any_of(windows.begin(), windows.end(),
                              [](const EditorWindow* w) { return w->Document().IsModified(); });
        break;
      case EnableRule::CanUndo:
        enabled = editor != nullptr && editor->Control()->isUndoAvailable();
        break;
      case EnableRule::CanRedo:
        enabled = editor != nullptr && editor->Control()->isRedoAvailable();
        break;
      case EnableRule::Selection: enabled = editor != nullptr && editor->HasSelection(); break;
      case EnableRule::FocusedSelection: {
        // Asks the widget with the keyboard focus, not the active editor: focus in any other kind
        // of widget disables the action.
        auto* focused = qobject_cast<QsciScintilla*>(QApplication::focusWidget());
        enabled = focused != nullptr && focused->hasSelectedText();
        break;
      }
      case EnableRule::AnyWindow: enabled = !windows.isEmpty(); break;
      case EnableRule::ToolbarShown:
        // isHidden() reports an explicit hide, so a bar stays checked while the main window itself
        // is not on screen. setChecked() does not emit triggered, so no command runs.
        if (QToolBar* bar = pieces_.bars->SwitchedToolbar(action)) action->setChecked(!bar->isHidden());
        break;
      case EnableRule::TabsShown: action->setChecked(!pieces_.tabPanel->isHidden()); break;
      case EnableRule::BlockNormal:
        enabled = blockRule(EditorWindow::SelectionMode::Normal, "Blok zwykły");
        break;
      case EnableRule::BlockLines:
        enabled = blockRule(EditorWindow::SelectionMode::Lines, "Blok liniowy");
        break;
      case EnableRule::BlockColumn:
        enabled = blockRule(EditorWindow::SelectionMode::Column, "Blok kolumnowy");
        break;
    }
    if (action->isEnabled() != enabled) action->setEnabled(enabled);
  }
}
