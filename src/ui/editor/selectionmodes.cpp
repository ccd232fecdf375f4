#include "editor/selectionmodes.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

using wirko::kMaxVirtualSpace;

SelectionModes::SelectionModes(EdControl& control) : control_(control) {
  control_.SetKeyHandler(this);
  afterKey_ = QObject::connect(&control_, &EdControl::KeyPressHandled, &control_, [this] { AfterKey(); });
  afterMousePress_ =
      QObject::connect(&control_, &EdControl::MousePressHandled, &control_, [this] { AfterMousePress(); });
}

SelectionModes::~SelectionModes() {
  control_.SetKeyHandler(nullptr);
  QObject::disconnect(afterKey_);
  QObject::disconnect(afterMousePress_);
}

SelectionModes::SelectionMode SelectionModes::Current() const {
  const SelectionMode shown = Places().Mode();
  if (shown != SelectionMode::Normal) return shown;
  return Send(QsciScintillaBase::SCI_GETSELECTIONEMPTY) == 0 ? SelectionMode::Normal : chosen_;
}

void SelectionModes::Choose(SelectionMode mode) {
  chosen_ = mode;
  Apply(mode);
}

void SelectionModes::SelectColumnBlock(ViewPlace anchor, ViewPlace caret) {
  chosen_ = SelectionMode::Column;
  SetBlock(anchor, caret);
}

void SelectionModes::SetBlock(ViewPlace anchor, ViewPlace caret) {
  auto unsignedOf = [](ControlPosition value) { return static_cast<std::uintptr_t>(value); };
  Send(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONANCHOR, unsignedOf(anchor.position));
  Send(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONANCHORVIRTUALSPACE, unsignedOf(anchor.virtualSpace));
  Send(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONCARET, unsignedOf(caret.position));
  Send(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONCARETVIRTUALSPACE, unsignedOf(caret.virtualSpace));
}

void SelectionModes::PlaceCaret(ViewPlace place) {
  const ViewPlaces places = Places();
  places.PutCaret(place);
  if (places.InColumnBlock()) SetBlock(place, place);
  Send(QsciScintillaBase::SCI_SCROLLCARET);
  Send(QsciScintillaBase::SCI_CHOOSECARETX);
}

bool SelectionModes::HandleKey(const QKeyEvent& event) {
  if (chosen_ != SelectionMode::Column) return false;
  // The control's rectangle mode moves the caret left and right from a
  // block it no longer shows; a plain move goes from the caret itself.
  if (event.modifiers() == Qt::NoModifier && (event.key() == Qt::Key_Left || event.key() == Qt::Key_Right)) {
    MoveEmptyBlock(event.key() == Qt::Key_Left ? -1 : 1);
    return true;
  }
  if (event.modifiers() != Qt::ShiftModifier) return false;
  unsigned int command = 0;
  switch (event.key()) {
    case Qt::Key_Left: command = QsciScintillaBase::SCI_CHARLEFTRECTEXTEND; break;
    case Qt::Key_Right: command = QsciScintillaBase::SCI_CHARRIGHTRECTEXTEND; break;
    case Qt::Key_Up: command = QsciScintillaBase::SCI_LINEUPRECTEXTEND; break;
    case Qt::Key_Down: command = QsciScintillaBase::SCI_LINEDOWNRECTEXTEND; break;
    case Qt::Key_Home: command = QsciScintillaBase::SCI_VCHOMERECTEXTEND; break;
    case Qt::Key_End: command = QsciScintillaBase::SCI_LINEENDRECTEXTEND; break;
    case Qt::Key_PageUp: command = QsciScintillaBase::SCI_PAGEUPRECTEXTEND; break;
    case Qt::Key_PageDown: command = QsciScintillaBase::SCI_PAGEDOWNRECTEXTEND; break;
    default: return false;
  }
  Send(command);
  return true;
}

// Keyboard selection and plain caret moves drop the control back to stream
// mode; the mode the user chose stays until another is chosen (a lines
// selection made by keyboard is widened to whole lines again).
void SelectionModes::AfterKey() {
  if (chosen_ == SelectionMode::Normal || Places().Mode() != SelectionMode::Normal) return;
  if (chosen_ == SelectionMode::Lines || Send(QsciScintillaBase::SCI_GETSELECTIONEMPTY)) Apply(chosen_);
}

// A click starts a stream selection; Alt with a click is the control's own
// rectangle.
void SelectionModes::AfterMousePress() {
  if (chosen_ != SelectionMode::Normal && !(QApplication::keyboardModifiers() & Qt::AltModifier))
    Apply(chosen_);
}

// The caret; in rectangle mode the caret of the block.
ViewPlace SelectionModes::CaretPlace() const {
  const ViewPlaces places = Places();
  return places.InColumnBlock() ? places.BlockCaret() : places.Caret();
}

// One character left (-1) or right (+1) from the caret in column mode,
// leaving no block: left ends at the previous line's end at the start of a
// line, right goes on into the space after the line's end.
void SelectionModes::MoveEmptyBlock(int step) {
  auto [pos, virtualSpace] = CaretPlace();
  const ControlCalls& calls = control_.Calls();
  const ControlPosition line = calls.LineOf(pos);
  const ControlPosition lineEnd = calls.LineEnd(line);
  if (step < 0) {
    if (virtualSpace > 0)
      --virtualSpace;
    else if (pos > 0)
      pos = pos > calls.LineStart(line) ? Send(QsciScintillaBase::SCI_POSITIONBEFORE, static_cast<std::uintptr_t>(pos))
                                        : calls.LineEnd(line - 1);
  } else if (pos < lineEnd) {
    pos = Send(QsciScintillaBase::SCI_POSITIONAFTER, static_cast<std::uintptr_t>(pos));
  } else {
    virtualSpace = std::min<ControlPosition>(virtualSpace + 1, kMaxVirtualSpace);
  }
  PlaceCaret({pos, virtualSpace});
}

void SelectionModes::Apply(SelectionMode mode) {
  const bool empty = Send(QsciScintillaBase::SCI_GETSELECTIONEMPTY) != 0;
  const ViewPlace caret = CaretPlace();
  Places().SetMode(mode);
  // The control starts a rectangle from its last block, wherever that was:
  // without a selection the block is the caret.
  if (mode == SelectionMode::Column && empty) PlaceCaret(caret);
}
