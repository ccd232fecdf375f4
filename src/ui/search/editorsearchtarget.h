#pragma once
// The search tools' view of an editor window. The document holds UTF-8 text;
// the search works on Windows-1250 lines, where one character is one byte,
// so a place's byte column is the control's character column.
#include <QObject>

#include <cstddef>
#include <string>
#include <string_view>

#include "core/text/document.h"
#include "search/searchtarget.h"

class EditorWindow;
class OpenDocument;
class QsciScintilla;
class QsciScintillaBase;

// A document's lines as the search reads them, made again at the first read
// after a change of the text. A plain ASCII text (a coordinate list) is read
// where the document holds it; any other is converted once into one buffer.
class DocumentSearchLines : public QObject {
 public:
  // `control` is a view of the document: its notifications tell of changes.
  DocumentSearchLines(const OpenDocument& document, QsciScintillaBase* control,
                      QObject* parent = nullptr);

  // The document's lines as they stand now, valid until the text changes.
  const wirko::LineViews& Lines();

 private:
  const OpenDocument& document_;
  wirko::LineViews lines_;
  std::string converted_;
  // The text the lines were made from; a change also shows as another place
  // or length of the document's bytes.
  std::string_view readText_;
  bool stale_ = true;
};

class EditorSearchTarget : public SearchTarget {
  Q_OBJECT
 public:
  // The window's target, made at its first use; it goes with the window and
  // tells Closed() as soon as the window closes for good.
  static EditorSearchTarget* For(EditorWindow* editor);

  const wirko::LineViews& DocumentLineViews() const override;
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
  // Puts `replacement` in place of lines first..last (0-based, inclusive) as
  // one undoable change, the lines joined by `lineBreak`.
  void ReplaceLines(std::size_t first, std::size_t last, const wirko::Lines& replacement,
                    wirko::LineBreak lineBreak);

  EditorWindow* editor_;
  QsciScintilla* control_;
  DocumentSearchLines* lines_;
};
