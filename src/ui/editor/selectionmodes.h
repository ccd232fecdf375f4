#pragma once
// The selection modes of an editor control. The control knows a stream, a
// lines and a rectangle selection, but drops back to a stream after keyboard
// selection, caret moves and clicks, and stretches a rectangle by keyboard
// only with Alt+Shift. This keeps the mode the user chose (normal, lines,
// column) and applies it again after keys and clicks; in column mode Shift
// with a movement key stretches the column block, and Left and Right move the
// caret and leave no block. It attaches itself to the control for as long as
// it lives.
#include <QMetaObject>

#include "core/text/places.h"
#include "document/viewplaces.h"
#include "editor/edcontrol.h"

class SelectionModes : private EdKeyHandler {
 public:
  using SelectionMode = wirko::SelectionMode;

  explicit SelectionModes(EdControl& control);
  ~SelectionModes() override;
  SelectionModes(const SelectionModes&) = delete;
  SelectionModes& operator=(const SelectionModes&) = delete;

  // The mode of the selection; without a selection the control always shows
  // a stream, and the mode is the one chosen, which the next selection takes.
  SelectionMode Current() const;
  void Choose(SelectionMode mode);
  // A column block between two places of the control; column mode becomes
  // the chosen one.
  void SelectColumnBlock(ViewPlace anchor, ViewPlace caret);
  // The caret at a place, without a selection, scrolled into view. In
  // rectangle mode the control keeps the caret in its block, which is set as
  // well (a one-line block of no width).
  void PlaceCaret(ViewPlace place);

 private:
  bool HandleKey(const QKeyEvent& event) override;
  void AfterKey();
  void AfterMousePress();

  std::intptr_t Send(unsigned int msg, std::uintptr_t w = 0, std::intptr_t l = 0) const {
    return control_.Send(msg, w, l);
  }
  ViewPlaces Places() const { return ViewPlaces(&control_); }
  ViewPlace CaretPlace() const;
  // The column block's two ends.
  void SetBlock(ViewPlace anchor, ViewPlace caret);
  void MoveEmptyBlock(int step);
  void Apply(SelectionMode mode);

  EdControl& control_;
  SelectionMode chosen_ = SelectionMode::Normal;
  QMetaObject::Connection afterKey_;
  QMetaObject::Connection afterMousePress_;
};
