/*
 * Works out places by asking the control at the moment of the call: first the line a position lies
 * in and that line's start, then the characters between the two. The class stores no places
 * itself, so a result fits only the text as it stood then. Moving the caret or setting the mode
 * changes the view's selection, which the reading methods report from then on.
 */
#include "document/viewplaces.h"

#include <Qsci/qsciscintillabase.h>

#include <algorithm>

using Sci = QsciScintillaBase;

ControlPosition ViewPlaces::LineCharacters(ControlPosition line) const {
  return calls_.Characters(calls_.LineStart(line), calls_.LineEnd(line));
}

wirko::TextPosition ViewPlaces::PositionOf(ViewPlace place) const {
  const ControlPosition line = calls_.LineOf(place.position);
  const ControlPosition start = calls_.LineStart(line);
  return {static_cast<int>(line) + 1, static_cast<int>(calls_.Characters(start, place.position) + place.virtualSpace) + 1};
}

wirko::TextPosition ViewPlaces::ScreenPositionOf(ViewPlace place) const {
  const ControlPosition line = calls_.LineOf(place.position);
  return {static_cast<int>(line) + 1,
          static_cast<int>(Send(Sci::SCI_GETCOLUMN, static_cast<std::uintptr_t>(place.position)) + place.virtualSpace) +
              1};
}

ViewPlace ViewPlaces::PlaceOf(wirko::TextPosition position) const {
  const ControlPosition line = std::clamp<ControlPosition>(position.line, 1, calls_.LineCount()) - 1;
  const ControlPosition start = calls_.LineStart(line);
  const ControlPosition chars = LineCharacters(line);
  const ControlPosition wanted = std::max(0, position.column - 1);
  // On a line of 6 characters, column 10 wants offset 9 and becomes the line's end plus 3 virtual
  // columns; column 7 is the end itself with 0. Without this branch the relative move below would
  // count on through the line break into the next line.
  if (wanted >= chars) return {calls_.LineEnd(line), std::min<ControlPosition>(wanted - chars, wirko::kMaxVirtualSpace)};
  return {Send(Sci::SCI_POSITIONRELATIVE, static_cast<std::uintptr_t>(start), wanted), 0};
}

wirko::TextPlace ViewPlaces::TextPlaceOf(ControlPosition position) const {
  const ControlPosition line = calls_.LineOf(position);
  const ControlPosition start = calls_.LineStart(line);
  // The count of characters serves as the byte column because Windows-1250 keeps each character in
  // one byte.
  return {static_cast<std::size_t>(line), static_cast<std::size_t>(calls_.Characters(start, position))};
}

ControlPosition ViewPlaces::PositionOf(wirko::TextPlace place) const {
  const ControlPosition count = calls_.LineCount();
  const ControlPosition line = std::min(static_cast<ControlPosition>(place.line), count - 1);
  const ControlPosition start = calls_.LineStart(line);
  const ControlPosition end = calls_.LineEnd(line);
  // The line was limited above only to keep those calls within the text; past the last line the
  // column no longer matters.
  if (place.line >= static_cast<std::size_t>(count)) return end;
  // Column 0 must return before the check below, which takes a position not beyond the start for a
  // failed move.
  if (place.column == 0) return start;
  // A column beyond the line's text is its end.
  const ControlPosition position =
      Send(Sci::SCI_POSITIONRELATIVE, static_cast<std::uintptr_t>(start), static_cast<std::intptr_t>(place.column));
  // Scintilla answers 0 when the move runs past the document's end, which the comparison with the
  // start catches, on the first line too. A move that ran into a later line lies beyond this
  // line's end.
  return position <= start || position > end ? end : position;
}

ViewPlace ViewPlaces::Caret() const {
  // A view can hold several selections, so both values are read from the main one by its index.
  const auto main = static_cast<std::uintptr_t>(Send(Sci::SCI_GETMAINSELECTION));
  return {Send(Sci::SCI_GETSELECTIONNCARET, main), Send(Sci::SCI_GETSELECTIONNCARETVIRTUALSPACE, main)};
}

ViewPlace ViewPlaces::Anchor() const {
  const auto main = static_cast<std::uintptr_t>(Send(Sci::SCI_GETMAINSELECTION));
  return {Send(Sci::SCI_GETSELECTIONNANCHOR, main), Send(Sci::SCI_GETSELECTIONNANCHORVIRTUALSPACE, main)};
}

ViewPlace ViewPlaces::BlockCaret() const {
  return {Send(Sci::SCI_GETRECTANGULARSELECTIONCARET), Send(Sci::SCI_GETRECTANGULARSELECTIONCARETVIRTUALSPACE)};
}

ViewPlace ViewPlaces::BlockAnchor() const {
  return {Send(Sci::SCI_GETRECTANGULARSELECTIONANCHOR), Send(Sci::SCI_GETRECTANGULARSELECTIONANCHORVIRTUALSPACE)};
}

void ViewPlaces::PutCaret(ViewPlace place) const {
  Send(Sci::SCI_SETSELECTION, static_cast<std::uintptr_t>(place.position), place.position);
  // One selection is left after the call above, hence index 0. Caret and anchor get the same
  // virtual space, or the columns between them would be selected.
  if (place.virtualSpace > 0) {
    Send(Sci::SCI_SETSELECTIONNCARETVIRTUALSPACE, 0, place.virtualSpace);
    Send(Sci::SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0, place.virtualSpace);
  }
  // Up and down moves then keep to the column of this place, not to an earlier one.
  Send(Sci::SCI_CHOOSECARETX);
}

wirko::SelectionMode ViewPlaces::Mode() const {
  switch (Send(Sci::SCI_GETSELECTIONMODE)) {
    case Sci::SC_SEL_LINES: return wirko::SelectionMode::Lines;
    case Sci::SC_SEL_RECTANGLE:
    case Sci::SC_SEL_THIN: return wirko::SelectionMode::Column;
    default: return wirko::SelectionMode::Normal;
  }
}

void ViewPlaces::SetMode(wirko::SelectionMode mode) const {
  int sci = Sci::SC_SEL_STREAM;
  if (mode == wirko::SelectionMode::Lines) sci = Sci::SC_SEL_LINES;
  if (mode == wirko::SelectionMode::Column) sci = Sci::SC_SEL_RECTANGLE;
  // Setting a mode also makes caret moves extend the selection; setting the
  // same mode a second time undoes that.
  Send(Sci::SCI_SETSELECTIONMODE, static_cast<std::uintptr_t>(sci));
  Send(Sci::SCI_SETSELECTIONMODE, static_cast<std::uintptr_t>(sci));
}
