#include "document/viewplaces.h"

#include <Qsci/qsciscintillabase.h>

#include <algorithm>

using Sci = QsciScintillaBase;

long ViewPlaces::Send(unsigned int message, unsigned long wParam, long lParam) const {
  return view_->SendScintilla(message, wParam, lParam);
}

long ViewPlaces::LineCharacters(long line) const {
  return Send(Sci::SCI_COUNTCHARACTERS, Send(Sci::SCI_POSITIONFROMLINE, line),
              Send(Sci::SCI_GETLINEENDPOSITION, line));
}

wirko::TextPosition ViewPlaces::PositionOf(ViewPlace place) const {
  const long line = Send(Sci::SCI_LINEFROMPOSITION, place.position);
  const long start = Send(Sci::SCI_POSITIONFROMLINE, line);
  return {static_cast<int>(line) + 1,
          static_cast<int>(Send(Sci::SCI_COUNTCHARACTERS, start, place.position) + place.virtualSpace) + 1};
}

wirko::TextPosition ViewPlaces::ScreenPositionOf(ViewPlace place) const {
  const long line = Send(Sci::SCI_LINEFROMPOSITION, place.position);
  return {static_cast<int>(line) + 1,
          static_cast<int>(Send(Sci::SCI_GETCOLUMN, place.position) + place.virtualSpace) + 1};
}

ViewPlace ViewPlaces::PlaceOf(wirko::TextPosition position) const {
  const long line = std::clamp<long>(position.line, 1, Send(Sci::SCI_GETLINECOUNT)) - 1;
  const long start = Send(Sci::SCI_POSITIONFROMLINE, line);
  const long chars = LineCharacters(line);
  const long wanted = std::max(0, position.column - 1);
  if (wanted >= chars)
    return {Send(Sci::SCI_GETLINEENDPOSITION, line), std::min(wanted - chars, wirko::kMaxVirtualSpace)};
  return {Send(Sci::SCI_POSITIONRELATIVE, start, wanted), 0};
}

wirko::TextPlace ViewPlaces::TextPlaceOf(long position) const {
  const long line = Send(Sci::SCI_LINEFROMPOSITION, position);
  const long start = Send(Sci::SCI_POSITIONFROMLINE, line);
  return {static_cast<std::size_t>(line), static_cast<std::size_t>(Send(Sci::SCI_COUNTCHARACTERS, start, position))};
}

long ViewPlaces::PositionOf(wirko::TextPlace place) const {
  const long count = Send(Sci::SCI_GETLINECOUNT);
  const long line = std::min(static_cast<long>(place.line), count - 1);
  const long start = Send(Sci::SCI_POSITIONFROMLINE, line);
  const long end = Send(Sci::SCI_GETLINEENDPOSITION, line);
  if (place.line >= static_cast<std::size_t>(count)) return end;
  if (place.column == 0) return start;
  // A column beyond the line's text is its end.
  const long position = Send(Sci::SCI_POSITIONRELATIVE, start, static_cast<long>(place.column));
  return position <= start || position > end ? end : position;
}

ViewPlace ViewPlaces::Caret() const {
  const long main = Send(Sci::SCI_GETMAINSELECTION);
  return {Send(Sci::SCI_GETSELECTIONNCARET, main), Send(Sci::SCI_GETSELECTIONNCARETVIRTUALSPACE, main)};
}

ViewPlace ViewPlaces::Anchor() const {
  const long main = Send(Sci::SCI_GETMAINSELECTION);
  return {Send(Sci::SCI_GETSELECTIONNANCHOR, main), Send(Sci::SCI_GETSELECTIONNANCHORVIRTUALSPACE, main)};
}

ViewPlace ViewPlaces::BlockCaret() const {
  return {Send(Sci::SCI_GETRECTANGULARSELECTIONCARET), Send(Sci::SCI_GETRECTANGULARSELECTIONCARETVIRTUALSPACE)};
}

ViewPlace ViewPlaces::BlockAnchor() const {
  return {Send(Sci::SCI_GETRECTANGULARSELECTIONANCHOR), Send(Sci::SCI_GETRECTANGULARSELECTIONANCHORVIRTUALSPACE)};
}

void ViewPlaces::PutCaret(ViewPlace place) const {
  Send(Sci::SCI_SETSELECTION, place.position, place.position);
  if (place.virtualSpace > 0) {
    Send(Sci::SCI_SETSELECTIONNCARETVIRTUALSPACE, 0, place.virtualSpace);
    Send(Sci::SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0, place.virtualSpace);
  }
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
  Send(Sci::SCI_SETSELECTIONMODE, static_cast<unsigned long>(sci));
  Send(Sci::SCI_SETSELECTIONMODE, static_cast<unsigned long>(sci));
}
