#pragma once
// How far a long step of a document has come: loading or saving its file, a
// change of its own (a tool, a replace all) and the undo or redo of one. The
// document tells it as it goes; the editor window shows it in its status bar
// once the step has run for a second (editor/statusprogress.h).
enum class StepKind { Load, Save, Change, Undo, Redo };

class StepProgress {
 public:
  virtual ~StepProgress() = default;
  // A step begins; a load may be stopped by the user, nothing else.
  virtual void Begin(StepKind kind) = 0;
  // `done`: the part of the step's work done, 0 to 1, or below 0 where it is
  // not known. False once the user asked to stop a step that may be stopped.
  // Cheap unless a second has passed: it may be told often.
  virtual bool Advance(double done) = 0;
  virtual void End() = 0;
};
