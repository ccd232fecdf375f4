#pragma once
// The search tools' view of an editor window. The document holds UTF-8 text;
// the search works on its lines as Windows-1250 views (OpenDocument's
// LineViews), where one character is one byte, so a place's byte column is
// the control's character column. Replacements go through the document's
// write primitive.
#include <QObject>

#include <cstdint>
#include <string>

#include "search/searchtarget.h"

class EditorWindow;
class QsciScintilla;
class ViewPlaces;

class EditorSearchTarget : public SearchTarget {
  Q_OBJECT
 public:
  // The window's target, made at its first use; it goes with the window and
  // tells Closed() as soon as the window closes for good.
  static EditorSearchTarget* For(EditorWindow* editor);

  const wirko::LineViews& DocumentLineViews() const override;
  const wirko::LineBlocks& DocumentLineBlocks() const override;
  wirko::TextPlace Caret() const override;
  void SetCaret(wirko::TextPlace place) override;
  wirko::TextSpan Selection() const override;
  void SelectSpan(wirko::TextSpan span, bool caretAtEnd) override;
  void ReplaceSpan(wirko::TextSpan span, const std::string& text) override;
  std::size_t ReplaceAll(const wirko::TextSearcher& searcher, wirko::TextSpan region,
                         const std::string& replacement) override;
  SelectionMode GetSelectionMode() const override;
  void SetSelectionMode(SelectionMode mode) override;
  int FirstVisibleLine() const override;
  void SetFirstVisibleLine(int line) override;
  QWidget* Widget() const override;

 private:
  explicit EditorSearchTarget(EditorWindow* editor);

  std::intptr_t Send(unsigned int message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) const;
  ViewPlaces Places() const;
  EditorWindow* editor_;
  QsciScintilla* control_;
};
