#pragma once
// The one converter between a view's own places and the core's. A view (a
// Scintilla editor showing a document) addresses its text by byte
// positions, with columns of virtual space past a line's end; the core and
// the rest of the interface speak of TextPosition (1-based line and
// character column, virtual space counted in), TextPlace (0-based line and
// byte column of the Windows-1250 lines) and SelectionMode
// (core/text/places.h).
#include "core/text/places.h"
#include "document/controlcalls.h"

class QsciScintillaBase;

// A place in a view: a byte position and the columns of virtual space past
// it (only past a line's end).
struct ViewPlace {
  ControlPosition position = 0;
  ControlPosition virtualSpace = 0;
};

class ViewPlaces {
 public:
  explicit ViewPlaces(const QsciScintillaBase* view) : calls_(view) {}

  // A view's place as a line and character column.
  wirko::TextPosition PositionOf(ViewPlace place) const;
  // The same with the column in screen cells (tabulators reach the next tab
  // stop), as a column block counts it.
  wirko::TextPosition ScreenPositionOf(ViewPlace place) const;
  // The view's place of a line and character column: the line kept within
  // the document, a column past the line's end as virtual space (at most
  // kMaxVirtualSpace).
  ViewPlace PlaceOf(wirko::TextPosition position) const;

  // The characters of a line (1-based), its break not counted.
  ControlPosition LineLength(int line) const { return LineCharacters(line - 1); }

  // A byte position as a 0-based line and byte column of the Windows-1250
  // lines, and back (a column past the line's end is its end; a line past
  // the last is the end of the text).
  wirko::TextPlace TextPlaceOf(ControlPosition position) const;
  ControlPosition PositionOf(wirko::TextPlace place) const;

  // The main selection's caret and anchor; those of the column block.
  ViewPlace Caret() const;
  ViewPlace Anchor() const;
  ViewPlace BlockCaret() const;
  ViewPlace BlockAnchor() const;
  // The caret at a place, nothing selected; the view is not scrolled.
  void PutCaret(ViewPlace place) const;
  void PutCaret(wirko::TextPosition position) const { PutCaret(PlaceOf(position)); }

  // The view's own selection mode (a rectangle, also the zero-width one
  // typing in it leaves, is a column block), and setting it; setting it
  // leaves caret moves plain moves, as they are outside selection modes.
  wirko::SelectionMode Mode() const;
  void SetMode(wirko::SelectionMode mode) const;
  bool InColumnBlock() const { return Mode() == wirko::SelectionMode::Column; }

 private:
  std::intptr_t Send(unsigned int message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) const {
    return calls_(message, wParam, lParam);
  }
  ControlPosition LineCharacters(ControlPosition line) const;

  ControlCalls calls_;
};
