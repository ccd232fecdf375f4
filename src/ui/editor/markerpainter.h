#pragma once
// Paints what the document knows of its lines in an editor control: the
// marked lines (a green background) as the document's MarkerStore holds them,
// and the line numbers with leading zeros in the gutter. Before every paint
// the lines in view are brought in step, so a change of many markers costs
// nothing until its lines are seen. It attaches itself to the control for as
// long as it lives.
#include <QMetaObject>

#include <cstdint>
#include <utility>

#include "document/controlcalls.h"

class EdControl;
class OpenDocument;

class MarkerPainter {
 public:
  // Defines the control's mark for marked lines and its gutter: one text
  // margin for the line numbers, hidden until they are shown.
  MarkerPainter(EdControl& control, const OpenDocument& document);
  ~MarkerPainter();
  MarkerPainter(const MarkerPainter&) = delete;
  MarkerPainter& operator=(const MarkerPainter&) = delete;

  // Drops every mark of the control at once (after the store was cleared).
  void ClearMarks();
  // Paints the text area again, with the marks brought in step.
  void Repaint();
  // Whether the control paints the line (1-based) as marked; brings the
  // visible lines in step first.
  bool LinePaintedMarked(int line);

  void ToggleLineNumbers();
  // The gutter's font and colour; its width follows the font.
  void StyleGutter();

 private:
  std::intptr_t Send(unsigned int msg, std::uintptr_t w = 0, std::intptr_t l = 0) const;
  // The 0-based lines from the first in view to the last (past it).
  std::pair<ControlPosition, ControlPosition> VisibleLines() const;
  void SyncVisible();
  void SyncLines(ControlPosition first, ControlPosition last);
  void SyncLineNumbers(ControlPosition first, ControlPosition last);

  EdControl& control_;
  const OpenDocument& document_;
  bool lineNumbers_ = false;
  int marginDigits_ = 0;  // the digits the gutter's width is set for
  QMetaObject::Connection beforePaint_;
};
