#pragma once
// The search tools' view of an editor window. The control holds UTF-8 text;
// the search works on Windows-1250 lines, where one character is one byte,
// so a place's byte column is the control's character column.
#include <QObject>

#include <cstddef>

#include "core/text/document.h"
#include "search/searchtarget.h"

class EditorWindow;
class QsciScintilla;

// A Windows-1250 copy of a control's lines that follows its edits. An edit
// only notes which lines it touches; the next read converts just those lines
// again, so a search in a big document does not copy the whole text on every
// press.
class ControlLineMirror : public QObject {
 public:
  explicit ControlLineMirror(QsciScintilla* control, QObject* parent = nullptr);

  // The control's lines as they stand now.
  const wirko::Lines& Lines();

  // Puts `replacement` in place of lines first..last (0-based, inclusive) of
  // the control as one undoable change, the lines joined by `lineBreak`, and
  // takes the new lines over without reading them back.
  void ReplaceLines(std::size_t first, std::size_t last, wirko::Lines&& replacement,
                    wirko::LineBreak lineBreak);

 private:
  long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;
  void NoteChange(long position, long length, bool deletion);
  void Rebuild();
  void Refresh();
  // Puts `lines` in place of `oldCount` lines from `first` of the copy.
  void PutLines(std::size_t first, std::size_t oldCount, wirko::Lines&& lines);

  QsciScintilla* control_;
  wirko::Lines lines_;
  bool built_ = false;
  bool writing_ = false;  // ReplaceLines is writing lines it will take over
  // Lines changed since the last read: all but the first `unchangedHead_`
  // and the last `unchangedTail_` lines.
  bool stale_ = false;
  std::size_t unchangedHead_ = 0;
  std::size_t unchangedTail_ = 0;
};

class EditorSearchTarget : public SearchTarget {
  Q_OBJECT
 public:
  // The window's target, made at its first use; it goes with the window and
  // tells Closed() as soon as the window closes for good.
  static EditorSearchTarget* For(EditorWindow* editor);

  const wirko::Lines& DocumentLines() const override;
  wirko::TextPlace Caret() const override;
  void SetCaret(wirko::TextPlace place) override;
  wirko::TextSpan Selection() const override;
  void SelectSpan(wirko::TextSpan span, bool caretAtEnd) override;
  void ReplaceSpan(wirko::TextSpan span, const std::string& text) override;
  void ApplyReplaceAll(wirko::ReplaceAllResult&& result) override;
  SelectionMode GetSelectionMode() const override;
  void SetSelectionMode(SelectionMode mode) override;
  int FirstVisibleLine() const override;
  void SetFirstVisibleLine(int line) override;
  QWidget* Widget() const override;

 private:
  explicit EditorSearchTarget(EditorWindow* editor);

  long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;
  long PositionOf(wirko::TextPlace place) const;
  wirko::TextPlace PlaceOf(long position) const;

  EditorWindow* editor_;
  QsciScintilla* control_;
  ControlLineMirror* mirror_;
};
