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

long Rgb(const QColor& colour) { return colour.red() | (colour.green() << 8) | (colour.blue() << 16); }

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

MarkerPainter::~MarkerPainter() { QObject::disconnect(beforePaint_); }

long MarkerPainter::Send(unsigned int msg, unsigned long w, long l) const { return control_.Send(msg, w, l); }

void MarkerPainter::ClearMarks() { Send(QsciScintillaBase::SCI_MARKERDELETEALL, kMarkerNumber); }

void MarkerPainter::Repaint() { control_.viewport()->update(); }

bool MarkerPainter::LinePaintedMarked(int line) {
  SyncVisible();
  SyncLines(line - 1, std::min<long>(line, document_.LineCount()));
  return (Send(QsciScintillaBase::SCI_MARKERGET, line - 1) & (1ul << kMarkerNumber)) != 0;
}

void MarkerPainter::ToggleLineNumbers() {
  lineNumbers_ = !lineNumbers_;
  if (lineNumbers_) {
    marginDigits_ = 0;
    SyncVisible();
  } else {
    Send(QsciScintillaBase::SCI_SETMARGINWIDTHN, kLineNumberMargin, 0);
  }
}

void MarkerPainter::StyleGutter() {
  control_.SendScintilla(QsciScintillaBase::SCI_STYLESETFONT, QsciScintillaBase::STYLE_LINENUMBER, "Terminal");
  Send(QsciScintillaBase::SCI_STYLESETSIZE, QsciScintillaBase::STYLE_LINENUMBER, 8);
  Send(QsciScintillaBase::SCI_STYLESETBACK, QsciScintillaBase::STYLE_LINENUMBER, Rgb(kGutterBackground));
  marginDigits_ = 0;
  if (lineNumbers_) SyncVisible();
}

std::pair<long, long> MarkerPainter::VisibleLines() const {
  const long count = Send(QsciScintillaBase::SCI_GETLINECOUNT);
  const long first = Send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
  const long last = std::min(count, first + Send(QsciScintillaBase::SCI_LINESONSCREEN) + 2);
  return {first, last};
}

// Only the visible lines are kept in step; lines scrolled into view are
// handled by the paint that shows them.
void MarkerPainter::SyncVisible() {
  auto [first, last] = VisibleLines();
  SyncLines(first, last);
  if (lineNumbers_) SyncLineNumbers(first, last);
}

void MarkerPainter::SyncLines(long first, long last) {
  const wirko::MarkerStore& markers = document_.Markers();
  const unsigned long bit = 1ul << kMarkerNumber;
  for (long line = first; line < last; ++line) {
    const bool want = markers.HasMarker(static_cast<int>(line + 1));
    const bool have = (Send(QsciScintillaBase::SCI_MARKERGET, line) & bit) != 0;
    if (want && !have) Send(QsciScintillaBase::SCI_MARKERADD, line, kMarkerNumber);
    if (!want && have) {
      // Joined lines can carry several copies of the mark.
      for (int i = 0; i < 64 && (Send(QsciScintillaBase::SCI_MARKERGET, line) & bit); ++i)
        Send(QsciScintillaBase::SCI_MARKERDELETE, line, kMarkerNumber);
    }
  }
}

// Line numbers with leading zeros: the gutter is a text margin whose texts
// are written for the visible lines only.
void MarkerPainter::SyncLineNumbers(long first, long last) {
  const long count = Send(QsciScintillaBase::SCI_GETLINECOUNT);
  int digits = 4;
  for (long n = count; n >= 10000; n /= 10) ++digits;
  if (digits != marginDigits_) {
    marginDigits_ = digits;
    const QByteArray sample(digits, '0');
    const long width = control_.SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH, QsciScintillaBase::STYLE_LINENUMBER,
                                              sample.constData());
    Send(QsciScintillaBase::SCI_SETMARGINWIDTHN, kLineNumberMargin, width + 8);
  }
  for (long line = first; line < last; ++line) {
    const QByteArray text = QByteArray::number(static_cast<qlonglong>(line + 1)).rightJustified(digits, '0');
    char current[32] = {};
    const long length = Send(QsciScintillaBase::SCI_MARGINGETTEXT, line);
    if (length > 0 && length < 31) control_.SendScintilla(QsciScintillaBase::SCI_MARGINGETTEXT, line, current);
    if (text != QByteArray(current)) {
      control_.SendScintilla(QsciScintillaBase::SCI_MARGINSETTEXT, line, text.constData());
      Send(QsciScintillaBase::SCI_MARGINSETSTYLE, line, QsciScintillaBase::STYLE_LINENUMBER);
    }
  }
}
