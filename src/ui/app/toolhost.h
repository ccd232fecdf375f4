#pragma once
// What a tool folder sees of the main window: the actions by name, the
// active editor window, the open windows and the idle step. Commands connect
// through OnCommand or OnEditorCommand, the one place commands are
// dispatched: out of memory in a command is a message, never the end of the
// run.
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

#include "editor/editorwindow.h"

class QAction;
class QWidget;
class Workspace;

// An editor window a command works on. A modal dialog or question lets the
// user close the window meanwhile: from then on the reference is empty, so a
// command checks it again after every dialog before it changes the window.
class EditorRef {
 public:
  EditorRef() = default;
  explicit EditorRef(EditorWindow* editor) : editor_(editor) {}

  // The window, or nullptr once it is closed or closing.
  EditorWindow* get() const { return editor_ && !editor_->IsClosing() ? editor_.data() : nullptr; }
  operator EditorWindow*() const { return get(); }
  EditorWindow* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  QPointer<EditorWindow> editor_;
};

class ToolHost {
 public:
  virtual ~ToolHost() = default;

  // The main window: the parent of the tools' dialogs and messages.
  virtual QWidget* HostWindow() = 0;

  // The action of the action table with that name (e.g. "usun_dupl"), or nullptr.
  virtual QAction* Action(const QString& name) const = 0;

  // Runs `command` whenever the named action is triggered. Out of memory in
  // it stops the command with a message naming the command; the windows and
  // their texts stay.
  virtual void OnCommand(const QString& actionName, std::function<void()> command) = 0;
  // The same for a command on the active editor window: nothing happens when
  // none is active.
  virtual void OnEditorCommand(const QString& actionName, std::function<void(EditorRef)> command) = 0;
  // Runs `command` the same guarded way outside an action (a dialog's button
  // that changes the document); `what` names it in the message.
  virtual void RunCommand(const QString& what, const std::function<void()>& command) = 0;

  // The editor window that has the focus inside the main window, or nullptr.
  virtual EditorWindow* ActiveEditor() const = 0;
  // Shows the active editor window maximised.
  virtual void MaximiseActiveWindow() = 0;

  // The open documents and their windows, in the one order of the tabs.
  virtual Workspace& Documents() const = 0;
  // The open editor windows in that order.
  virtual QList<EditorWindow*> EditorWindows() const = 0;
  // Creates, fills and shows a new editor window; it becomes active.
  virtual EditorWindow* OpenEditorWindow(const QString& fileName = QString(), bool objectFile = false) = 0;
  // Closes an editor window by its own closing rules; true when it closed.
  virtual bool CloseEditorWindow(EditorWindow* editor) = 0;

  // A handler run at every idle step, after the tab selection and before the
  // line counts (the scroll synchronisation step plugs in here).
  virtual void AddIdleHandler(std::function<void()> handler) = 0;
};
