#pragma once
// What the search tools need from an editor: its lines, caret and selection,
// selecting and replacing text, and a word when it goes away. The editor
// window provides one; tests use a fake.
#include <QObject>
#include <optional>
#include <string>

#include "core/search/textsearch.h"
#include "core/text/places.h"

class QWidget;

class SearchTarget : public QObject {
  Q_OBJECT
 public:
  using SelectionMode = wirko::SelectionMode;

  using QObject::QObject;

  // The document's lines as Windows-1250 bytes: views that stay valid until
  // its text next changes.
  virtual const wirko::LineViews& DocumentLineViews() const;
  // A target that holds its lines as strings of its own gives them here and
  // DocumentLineViews() views them; one that reads its text elsewhere gives
  // DocumentLineViews() instead.
  virtual const wirko::Lines& DocumentLines() const;
  // The same lines a block at a time, for the searches that only look (all
  // of DocumentLineViews() as one block unless the target reads its text a
  // block at a time).
  virtual const wirko::LineBlocks& DocumentLineBlocks() const;

  virtual wirko::TextPlace Caret() const = 0;
  // Moves the caret there and leaves nothing selected.
  virtual void SetCaret(wirko::TextPlace place) = 0;
  // The selection from its first to its last place; empty (at the caret)
  // when nothing is selected.
  virtual wirko::TextSpan Selection() const = 0;
  // Selects the span and scrolls it into view, the caret at its end or start.
  virtual void SelectSpan(wirko::TextSpan span, bool caretAtEnd) = 0;

  // Replaces the span by the text as one ordinary undoable edit; the caret
  // then stands after the new text.
  virtual void ReplaceSpan(wirko::TextSpan span, const std::string& text) = 0;
  // Replaces every occurrence inside the region as one change, one undo
  // step; returns their number.
  virtual std::size_t ReplaceAll(const wirko::TextSearcher& searcher, wirko::TextSpan region,
                                 const std::string& replacement) = 0;

  virtual SelectionMode GetSelectionMode() const = 0;
  virtual void SetSelectionMode(SelectionMode mode) = 0;

  // The first line in view (0-based), to put the view back after a search.
  virtual int FirstVisibleLine() const = 0;
  virtual void SetFirstVisibleLine(int line) = 0;

  // The widget that message boxes about this target belong to.
  virtual QWidget* Widget() const = 0;

 signals:
  // The editor window closes for good: the target must not be used again.
  void Closed();

 private:
  mutable wirko::LineViews ownLineViews_;
  mutable std::optional<wirko::LineViewBlocks> ownLineBlocks_;
};
