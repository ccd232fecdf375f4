/*
 * Keeps a control's line marks and gutter texts in step with the document, doing the work just
 * before each paint. The control's paint signal runs SyncVisible, which takes the range in view,
 * corrects its marks from the document's marker store and, while line numbers are on, its margin
 * texts. The marks are thus only a copy: Repaint merely asks for a paint, and that paint brings
 * them up to date. The gutter's width is set only when the digit count differs from the remembered
 * one, so code that needs a new width resets that count to 0 first.
 */
#include "editor/markerpainter.h"

#include <QByteArray>
#include <QColor>

#include <algorithm>

#include "core/lines/markers.h"
#include "document/opendocument.h"
#include "editor/edcontrol.h"

namespace {

constexpr int kMarkerNumber = 1;  // the control's mark for marked lines
constexpr int kLineNumberMargin = 0;
const QColor kMarkerBackground(0, 128, 0);
const QColor kGutterBackground(227, 227, 227);  // the light 3D colour

// Scintilla takes a colour with red in the lowest byte and blue in the third, so (0, 128, 0)
// becomes 128 << 8 = 32768.
std::intptr_t Rgb(const QColor& colour) { return colour.red() | (colour.green() << 8) | (colour.blue() << 16); }

}  // namespace

MarkerPainter::MarkerPainter(EdControl& control, const OpenDocument& document)
    : control_(control), document_(document) {
  Send(QsciScintillaBase::SCI_SETMARGINTYPEN, kLineNumberMargin, QsciScintillaBase::SC_MARGIN_TEXT);
  Send(QsciScintillaBase::SCI_SETMARGINWIDTHN, kLineNumberMargin, 0);
  for (int margin = 1; margin < 5; ++margin) Send(QsciScintillaBase::SCI_SETMARGINWIDTHN, margin, 0);
  Send(QsciScintillaBase::SCI_MARKERDEFINE, kMarkerNumber, QsciScintillaBase::SC_MARK_BACKGROUND);
  Send(QsciScintillaBase::SCI_MARKERSETBACK, kMarkerNumber, Rgb(kMarkerBackground));
  beforePaint_ = QObject::connect(&control_, &EdControl::AboutToPaint, &control_, [this] { SyncVisible(); });
}

// The connection's context object is the control, not this painter, so it must be cut here or a
// later paint would call into a destroyed object.
MarkerPainter::~MarkerPainter() { QObject::disconnect(beforePaint_); }

std::intptr_t MarkerPainter::Send(unsigned int msg, std::uintptr_t w, std::intptr_t l) const {
  return control_.Send(msg, w, l);
}

void MarkerPainter::ClearMarks() { Send(QsciScintillaBase::SCI_MARKERDELETEALL, kMarkerNumber); }

void MarkerPainter::Repaint() { control_.viewport()->update(); }

bool MarkerPainter::LinePaintedMarked(int line) {
  SyncVisible();
  SyncLines(line - 1, std::min<ControlPosition>(line, document_.LineCount()));
  return (Send(QsciScintillaBase::SCI_MARKERGET, static_cast<std::uintptr_t>(line - 1)) &
          (std::intptr_t{1} << kMarkerNumber)) != 0;
}

void MarkerPainter::ToggleLineNumbers() {
  lineNumbers_ = !lineNumbers_;
  if (lineNumbers_) {
    // Hiding set the width to 0 but left the digit count; 0 never equals a real count of at least
    // four, so the sync opens the margin again.
    marginDigits_ = 0;
    SyncVisible();
  } else {
    Send(QsciScintillaBase::SCI_SETMARGINWIDTHN, kLineNumberMargin, 0);
  }
}

void MarkerPainter::StyleGutter() {
  Send(QsciScintillaBase::SCI_STYLESETFONT, QsciScintillaBase::STYLE_LINENUMBER,
       reinterpret_cast<std::intptr_t>("Terminal"));
  Send(QsciScintillaBase::SCI_STYLESETSIZE, QsciScintillaBase::STYLE_LINENUMBER, 8);
  Send(QsciScintillaBase::SCI_STYLESETBACK, QsciScintillaBase::STYLE_LINENUMBER, Rgb(kGutterBackground));
  marginDigits_ = 0;
  if (lineNumbers_) SyncVisible();
}

std::pair<ControlPosition, ControlPosition> MarkerPainter::VisibleLines() const {
  const ControlPosition count = control_.Calls().LineCount();
  const ControlPosition first = Send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
  // Scintilla counts only whole lines on screen, so two more cover one cut off at the bottom.
  const ControlPosition last = std::min(count, first + Send(QsciScintillaBase::SCI_LINESONSCREEN) + 2);
  return {first, last};
}

// Only the visible lines are kept in step; lines scrolled into view are
// handled by the paint that shows them.
void MarkerPainter::SyncVisible() {
  auto [first, last] = VisibleLines();
  SyncLines(first, last);
  if (lineNumbers_) SyncLineNumbers(first, last);
}

void MarkerPainter::SyncLines(ControlPosition first, ControlPosition last) {
  const wirko::MarkerStore& markers = document_.Markers();
  const std::intptr_t bit = std::intptr_t{1} << kMarkerNumber;
  for (ControlPosition line = first; line < last; ++line) {
    const bool want = markers.HasMarker(static_cast<int>(line + 1));
    const auto at = static_cast<std::uintptr_t>(line);
    // Asking first matters because each MARKERADD puts another copy on the line.
    const bool have = (Send(QsciScintillaBase::SCI_MARKERGET, at) & bit) != 0;
    if (want && !have) Send(QsciScintillaBase::SCI_MARKERADD, at, kMarkerNumber);
    if (!want && have) {
      // Joined lines can carry several copies of the mark.
      for (int i = 0; i < 64 && (Send(QsciScintillaBase::SCI_MARKERGET, at) & bit); ++i)
        Send(QsciScintillaBase::SCI_MARKERDELETE, at, kMarkerNumber);
    }
  }
}

// Line numbers with leading zeros: the gutter is a text margin whose texts
// are written for the visible lines only.
void MarkerPainter::SyncLineNumbers(ControlPosition first, ControlPosition last) {
  const ControlPosition count = control_.Calls().LineCount();
  int digits = 4;
  // At least four digits: 9999 lines need 4, 10000 need 5 and 123456 need 6.
  for (ControlPosition n = count; n >= 10000; n /= 10) ++digits;
  if (digits != marginDigits_) {
    marginDigits_ = digits;
    const QByteArray sample(digits, '0');
    const std::intptr_t width =
        control_.Send(QsciScintillaBase::SCI_TEXTWIDTH, QsciScintillaBase::STYLE_LINENUMBER,
                      reinterpret_cast<std::intptr_t>(sample.constData()));
    Send(QsciScintillaBase::SCI_SETMARGINWIDTHN, kLineNumberMargin, width + 8);
  }
  for (ControlPosition line = first; line < last; ++line) {
    const auto at = static_cast<std::uintptr_t>(line);
    const QByteArray text = QByteArray::number(static_cast<qlonglong>(line + 1)).rightJustified(digits, '0');
    char current[32] = {};
    const std::intptr_t length = Send(QsciScintillaBase::SCI_MARGINGETTEXT, at);
    // Only a text that fits the zeroed buffer with its terminator is fetched; otherwise the buffer
    // stays empty, differs from the wanted number and the text is written anew.
    if (length > 0 && length < 31)
      Send(QsciScintillaBase::SCI_MARGINGETTEXT, at, reinterpret_cast<std::intptr_t>(current));
    if (text != QByteArray(current)) {
      Send(QsciScintillaBase::SCI_MARGINSETTEXT, at, reinterpret_cast<std::intptr_t>(text.constData()));
      Send(QsciScintillaBase::SCI_MARGINSETSTYLE, at, QsciScintillaBase::STYLE_LINENUMBER);
    }
  }
}
