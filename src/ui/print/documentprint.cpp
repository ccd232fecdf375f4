#include "print/documentprint.h"

#include <Qsci/qsciscintillabase.h>

#include <QAbstractButton>
#include <QBuffer>
#include <QDebug>
#include <QGroupBox>
#include <QGuiApplication>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QScopeGuard>
#include <QTabWidget>
#include <algorithm>
#include <limits>
#include <utility>
#include <string_view>

#include "base/prompter.h"
#include "core/rearrange/expand_tabs.h"
#include "core/view/printpages.h"
#include "document/controlcalls.h"
#include "editor/edcontrol.h"

namespace {

using Sci = QsciScintillaBase;

constexpr int kTabWidth = wirko::kEditorTabWidth;

// The area the text is printed in: the page inside the margins, in the
// painter's device pixels, with the painter's origin at its top left.
QRect TextArea(const QPainter& painter) {
  return QRect(0, 0, painter.device()->width(), painter.device()->height());
}

// The control lays out a range given in `long` positions (32 bits on
// Windows): only within that.
long FormatRange(QsciScintillaBase* view, bool draw, QPainter& painter, const QRect& area,
                 long from, long to) {
  return view->SendScintilla(Sci::SCI_FORMATRANGE, draw ? 1 : 0, &painter, area, from, to);
}

constexpr ControlPosition kFormatReach = std::numeric_limits<long>::max();

// Qt's Polish catalogue leaves the double-sided printing choices and the
// page list of the print dialog in English, and gives the selection range
// the caption "Wybrane strony" (chosen pages), which is not what it prints.
// The texts are set here by the dialog's object names.
void CompletePolishTexts(QPrintDialog& dialog) {
  const std::pair<const char*, const char*> texts[] = {
      {"noDuplex", "Wyłączony"},
      {"duplexLong", "Zszycie wzdłuż dłuższej krawędzi"},
      {"duplexShort", "Zszycie wzdłuż krótszej krawędzi"},
      {"pagesRadioButton", "Strony"},
      {"printSelection", "Zaznaczenie"},
  };
  for (const auto& [name, text] : texts)
    if (auto* button = dialog.findChild<QAbstractButton*>(QLatin1String(name)))
      button->setText(QString::fromUtf8(text));
  if (auto* duplex = dialog.findChild<QGroupBox*>(QStringLiteral("duplex")))
    duplex->setTitle(QStringLiteral("Druk dwustronny"));
  if (auto* pages = dialog.findChild<QWidget*>(QStringLiteral("pagesLineEdit")))
    pages->setToolTip(QStringLiteral(
        "Numery stron lub zakresy oddzielone przecinkami; zakres to dwa numery połączone "
        "łącznikiem. Np. 3,5-7,9 drukuje strony 3, 5, 6, 7 i 9."));
}

// The printer's properties, opened from the print dialog, leave the tab of
// the printer's own options in English as well; its title is set as the
// window is shown, while the print dialog is open.
class PolishPrinterProperties : public QObject {
 public:
  PolishPrinterProperties() { qApp->installEventFilter(this); }
  ~PolishPrinterProperties() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType() ||
        std::string_view(watched->metaObject()->className()) != "QPrintPropertiesDialog")
      return false;
    auto* tabs = watched->findChild<QTabWidget*>(QStringLiteral("tabs"));
    QWidget* page = tabs != nullptr ? tabs->findChild<QWidget*>(QStringLiteral("cupsPropertiesPage")) : nullptr;
    if (page != nullptr && tabs->indexOf(page) >= 0) tabs->setTabText(tabs->indexOf(page), QStringLiteral("Zaawansowane"));
    return false;
  }
};

}  // namespace

DocumentPrint::DocumentPrint() {
  // Left 25, right 15, top 25 and bottom 25 mm. The 15 mm header and footer
  // areas lie inside the top and bottom margins and stay empty.
  printer_.setPageMargins(QMarginsF(25, 25, 15, 25), QPageLayout::Millimeter);
  printer_.setWrapMode(QsciScintilla::WrapWord);
  printer_.setMagnification(0);
  printer_.setCopyCount(1);
}

DocumentPrint::~DocumentPrint() = default;

void DocumentPrint::ConfigureView(QsciScintillaBase* view) const {
  EnsureEditorFont();
  view->SendScintilla(Sci::SCI_STYLESETFONT, Sci::STYLE_DEFAULT, "Courier New");
  view->SendScintilla(Sci::SCI_STYLESETSIZE, Sci::STYLE_DEFAULT, fontSize_);
  view->SendScintilla(Sci::SCI_STYLESETFORE, Sci::STYLE_DEFAULT, 0x000000L);
  view->SendScintilla(Sci::SCI_STYLESETBACK, Sci::STYLE_DEFAULT, 0xFFFFFFL);
  // Copies the default style into the other styles, so it has to come after the font, size and
  // colours are set.
  view->SendScintilla(Sci::SCI_STYLECLEARALL);
  for (int margin = 0; margin < 5; ++margin) view->SendScintilla(Sci::SCI_SETMARGINWIDTHN, margin, 0L);
  view->SendScintilla(Sci::SCI_SETTABWIDTH, kTabWidth);
  view->SendScintilla(Sci::SCI_SETPRINTWRAPMODE, Sci::SC_WRAP_WORD);
  view->SendScintilla(Sci::SCI_SETPRINTCOLOURMODE, Sci::SC_PRINT_COLOURONWHITE);
  view->SendScintilla(Sci::SCI_SETPRINTMAGNIFICATION, 0L);
}

void DocumentPrint::TakeDocument(QsciScintillaBase* editor, int fontSize) {
  if (!view_) view_ = std::make_unique<QsciScintillaBase>();
  fontSize_ = fontSize;
  // The view keeps its own reference to the document (a pointer: through
  // the calls of 64 bits).
  ControlCalls(view_.get())(Sci::SCI_SETDOCPOINTER, 0, ControlCalls(editor)(Sci::SCI_GETDOCPOINTER));
  ConfigureView(view_.get());
  pageStarts_.clear();
}

void DocumentPrint::TakeText(const QByteArray& utf8, int fontSize) {
  if (!view_) view_ = std::make_unique<QsciScintillaBase>();
  fontSize_ = fontSize;
  // Must come before SCI_SETTEXT: while the view still shares an editor's document, setting the
  // text would overwrite what the user is editing.
  view_->SendScintilla(Sci::SCI_SETDOCPOINTER, 0, 0L);  // a fresh document of its own
  view_->SendScintilla(Sci::SCI_SETCODEPAGE, Sci::SC_CP_UTF8);
  view_->SendScintilla(Sci::SCI_SETTEXT, utf8.constData());
  ConfigureView(view_.get());
  pageStarts_.clear();
}

void DocumentPrint::ReleaseDocument() {
  if (view_) view_->SendScintilla(Sci::SCI_SETDOCPOINTER, 0, 0L);
  pageStarts_.clear();
}

void DocumentPrint::Paginate() {
  const QRect paper = printer_.pageLayout().paintRectPixels(printer_.resolution());
  const QByteArray setup = QStringLiteral("%1 %2 %3x%4")
                               .arg(printer_.resolution()).arg(fontSize_)
                               .arg(paper.width()).arg(paper.height()).toLatin1();
  if (!pageStarts_.empty() && setup == paginatedFor_) return;
  paginatedFor_ = setup;
  pageStarts_.clear();
  if (!view_) return;
  // Pages the text alone cannot measure are laid out by the printer, which
  // takes a while when they are many.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });

  // Measured with the same font machinery the printer uses, without
  // starting a print job.
  QBuffer sink;
  sink.open(QIODevice::WriteOnly);
  QPdfWriter measure(&sink);
  measure.setResolution(printer_.resolution());
  measure.setPageLayout(printer_.pageLayout());
  QPainter painter(&measure);
  const QRect area = TextArea(painter);

  // Rows of a page and characters of a row, from two probe documents.
  QsciScintillaBase probe;
  ConfigureView(&probe);
  probe.SendScintilla(Sci::SCI_SETCODEPAGE, Sci::SC_CP_UTF8);
  const int probeRows = 5000;
  probe.SendScintilla(Sci::SCI_SETTEXT, QByteArray("x\n").repeated(probeRows).constData());
  wirko::PrintGrid grid;
  grid.tabWidth = kTabWidth;
  grid.rowsPerPage = std::max(1L, FormatRange(&probe, false, painter, area, 0, 2L * probeRows) / 2);
  const int probeCells = 20000;
  probe.SendScintilla(Sci::SCI_SETTEXT, QByteArray(probeCells, 'x').constData());
  QRect rowArea = area;
  rowArea.setHeight(area.height() / grid.rowsPerPage);  // exactly one row fits
  grid.cellsPerRow = static_cast<int>(std::max(1L, FormatRange(&probe, false, painter, rowArea, 0, probeCells)));

  const std::string_view text = ControlCalls(view_.get()).Text();
  const auto length = static_cast<ControlPosition>(text.size());
  // A page measured past the control's reach is laid out from a copy of
  // the text it can hold at most: every row full of the widest characters,
  // and a line break.
  const ControlPosition pageBytes =
      static_cast<ControlPosition>(grid.rowsPerPage) * (4 * static_cast<ControlPosition>(grid.cellsPerRow) + 2) + 64;
  const auto starts = wirko::PageStarts(text, grid, [&](std::size_t start) {
    const auto from = static_cast<ControlPosition>(start);
    const ControlPosition to = length > kFormatReach ? std::min(length, from + pageBytes) : length;
    return static_cast<std::size_t>(Format(false, painter, area, from, to));
  });
  pageStarts_.assign(starts.begin(), starts.end());
  if (pageStarts_.empty()) pageStarts_.push_back(0);  // one blank page
}

int DocumentPrint::PageCount() {
  Paginate();
  return static_cast<int>(pageStarts_.size());
}

void DocumentPrint::PaintPages(QPainter& painter, QPagedPaintDevice& device, int from, int to,
                               const std::function<bool(int)>& render) {
  Paginate();
  if (!view_) return;
  const int count = static_cast<int>(pageStarts_.size());
  from = std::clamp(from, 1, count);
  to = std::clamp(to, from, count);
  const ControlPosition length = ControlCalls(view_.get()).Length();
  const QRect area = TextArea(painter);
  for (int page = from; page <= to; ++page) {
    if (page > from) device.newPage();
    if (render && !render(page)) continue;
    const ControlPosition start = pageStarts_[page - 1];
    const ControlPosition end = page < count ? pageStarts_[page] : length;
    if (start >= end) continue;
    const ControlPosition reached = Format(true, painter, area, start, end);
    if (reached != end)
      qWarning("print: page %d ends at %lld, not at %lld as paginated", page, static_cast<long long>(reached),
               static_cast<long long>(end));
  }
}

ControlPosition DocumentPrint::Format(bool draw, QPainter& painter, const QRect& area, ControlPosition from,
                                     ControlPosition to) {
  if (to <= kFormatReach) return FormatRange(view_.get(), draw, painter, area, static_cast<long>(from), static_cast<long>(to));
  // Beyond it the part is laid out from a copy of its own: a page's worth
  // of text, which lays out as it does in the document (a page begins with
  // a line or a row of its own).
  if (!part_) {
    part_ = std::make_unique<QsciScintillaBase>();
    part_->SendScintilla(Sci::SCI_SETCODEPAGE, Sci::SC_CP_UTF8);
  }
  ConfigureView(part_.get());
  const ControlCalls calls(part_.get());
  const std::string_view bytes = ControlCalls(view_.get()).Range(from, to - from);
  calls(Sci::SCI_CLEARALL);
  calls(Sci::SCI_APPENDTEXT, bytes.size(), bytes.data());
  return from + FormatRange(part_.get(), draw, painter, area, 0, static_cast<long>(bytes.size()));
}

bool DocumentPrint::Print(int from, int to) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
  Paginate();
  QPainter painter;
  if (!painter.begin(&printer_)) return false;
  // Where the print system cannot make the copies, every copy is printed.
  const int runs = printer_.supportsMultipleCopies() ? 1 : std::max(1, printer_.copyCount());
  for (int run = 0; run < runs; ++run) {
    // PaintPages does not begin a new page for its first one, so the break between copies is made
    // here. Two copies of pages 1 to 3 come out as 1 2 3 1 2 3.
    if (run > 0) printer_.newPage();
    PaintPages(painter, printer_, from, to);
  }
  return painter.end();
}

void ReportPrintFailure(QWidget* parent) {
  Prompts().Notice(parent, QStringLiteral("Nie udało się wydrukować dokumentu."));
}

void ReportPrintOutOfMemory(QWidget* parent) {
  Prompts().Notice(parent, QStringLiteral("Za mało pamięci, aby przygotować wydruk dokumentu."),
                   QString(), Prompter::Kind::Error);
}

PrintOutcome PrintDocument(DocumentPrint& print, QsciScintillaBase* editor, int fontSize, QWidget* parent,
                   const PrintDialogRunner& runDialog) {
  print.TakeDocument(editor, fontSize);
  const int count = print.PageCount();
  const bool hasSelection = editor->SendScintilla(Sci::SCI_GETSELECTIONEMPTY) == 0;

  QsciPrinter& printer = print.Printer();
  printer.setPrintRange(QPrinter::AllPages);
  printer.setFromTo(1, count);
  QPrintDialog dialog(&printer, parent);
  dialog.setMinMax(1, count);
  QAbstractPrintDialog::PrintDialogOptions options =
      QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile |
      QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize;
  if (hasSelection) options |= QAbstractPrintDialog::PrintSelection;
  dialog.setOptions(options);
  CompletePolishTexts(dialog);
  const PolishPrinterProperties propertiesInPolish;
  const bool accepted = runDialog ? runDialog(dialog) : Prompts().RunPrintDialog(dialog);
  if (!accepted) return PrintOutcome::Cancelled;
  const auto outcome = [](bool printed) { return printed ? PrintOutcome::Printed : PrintOutcome::Failed; };

  if (static_cast<QPrinter&>(printer).printRange() == QPrinter::Selection && hasSelection) {
    // The selected text as the editor gives it in its selection mode: a
    // column block gives each of its rows ended by a line break.
    const ControlCalls calls(editor);
    const auto size = static_cast<qsizetype>(calls(Sci::SCI_GETSELTEXT, 0, nullptr));
    QByteArray selected(std::max<qsizetype>(1, size), '\0');
    calls(Sci::SCI_GETSELTEXT, 0, selected.data());
    selected.truncate(static_cast<qsizetype>(qstrnlen(selected.constData(), static_cast<size_t>(selected.size()))));
    print.TakeText(selected, fontSize);
    return outcome(print.Print(1, print.PageCount()));
  }
  // The page set-up chosen in the dialog may paginate differently.
  const int last = print.PageCount();
  if (static_cast<QPrinter&>(printer).printRange() == QPrinter::PageRange) {
    const int from = std::clamp(printer.fromPage(), 1, last);
    const int to = printer.toPage() < 1 ? last : std::clamp(printer.toPage(), from, last);
    return outcome(print.Print(from, to));
  }
  return outcome(print.Print(1, last));
}
