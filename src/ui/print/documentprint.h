#pragma once
// The print component of an editor window: the printer with the settings
// this program prints with (margins in millimetres, white page, no header or
// footer text), the document given to it, and its pagination.
//
// The document is shown to the printer through a hidden view that shares the
// editor's text (nothing is copied), so the printout always uses "Courier
// New" at the size it was given and tab stops every 14 characters, whatever
// the editor's own view shows. Lines wider than the page are wrapped at the
// start of a word; a word wider than the page is cut where the page ends.
//
// Pagination comes from the text and two measurements on the printer (see
// core/view/printpages.h), so even a document of a million lines is counted
// in a moment, and printing a page range renders only those pages. The print
// dialog, the preview and the printout share one page table.
#include <Qsci/qsciprinter.h>

#include <QByteArray>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPrintDialog;
class QWidget;
class QsciScintillaBase;

class DocumentPrint {
 public:
  DocumentPrint();
  ~DocumentPrint();
  DocumentPrint(const DocumentPrint&) = delete;
  DocumentPrint& operator=(const DocumentPrint&) = delete;

  // The printer: copies (1 until a print dialog sets them), output file,
  // page layout. Kept for the life of the component.
  QsciPrinter& Printer() { return printer_; }

  // Takes the editor's document (shared with the editor while this
  // component holds it) to be printed at `fontSize` points.
  void TakeDocument(QsciScintillaBase* editor, int fontSize);
  // Takes a text (UTF-8) in place of a document, e.g. the selected text.
  void TakeText(const QByteArray& utf8, int fontSize);
  // Lets go of the document or text taken; the printer and its settings
  // stay. The editor's document is then no longer shared with a hidden view.
  void ReleaseDocument();

  // Pages of the document on the printer as it is set up now; at least 1
  // (an empty document prints one blank page).
  int PageCount();

  // Paints pages `from`..`to` (1-based, within the page count) on `painter`,
  // which is open on `device`; a page for which `render` says false is left
  // blank (the preview draws only the pages it shows).
  void PaintPages(QPainter& painter, QPagedPaintDevice& device, int from, int to,
                  const std::function<bool(int)>& render = {});

  // Prints pages `from`..`to` on the printer with its copy count. False when
  // the printer could not be started.
  bool Print(int from, int to);

 private:
  void ConfigureView(QsciScintillaBase* view) const;
  void Paginate();
  // Lays out (and with `draw` paints) the text from..to on the painter, as
  // far as the area holds it; where it got to.
  std::ptrdiff_t Format(bool draw, QPainter& painter, const QRect& area, std::ptrdiff_t from, std::ptrdiff_t to);

  QsciPrinter printer_{QPrinter::HighResolution};
  std::unique_ptr<QsciScintillaBase> view_;  // the document as printed
  // A copy of the part of the text being laid out, where the control's
  // layout cannot reach it in the document (positions past what `long`
  // holds: 2^31 on Windows).
  std::unique_ptr<QsciScintillaBase> part_;
  int fontSize_ = 10;
  std::vector<std::ptrdiff_t> pageStarts_;  // byte offsets; empty until paginated
  QByteArray paginatedFor_;       // the page set-up the table belongs to
};

// Answers the print dialog; by default the prompter runs it (Prompter::
// RunPrintDialog) and says whether the user prints.
using PrintDialogRunner = std::function<bool(QPrintDialog&)>;

enum class PrintOutcome { Printed, Cancelled, Failed };

// Tells the user that the printer could not be started.
void ReportPrintFailure(QWidget* parent);
// Tells the user that there was not memory enough to lay the pages out;
// the document and every window stay as they were.
void ReportPrintOutOfMemory(QWidget* parent);

// The command "Drukuj" on an editor: the component takes the document, the
// print dialog offers pages 1 to the page count, page ranges, printing to a
// file and, only while the editor has a selection, the selection; then the
// chosen copies of all pages, the chosen pages or the selected text (a column
// block gives only its columns) are printed. Failed when the printer could
// not be started (e.g. its output file cannot be written). Out of memory
// throws std::bad_alloc, nothing changed.
PrintOutcome PrintDocument(DocumentPrint& print, QsciScintillaBase* editor, int fontSize,
                   QWidget* parent, const PrintDialogRunner& runDialog = {});
