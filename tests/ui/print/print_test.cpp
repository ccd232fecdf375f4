// Printing to PDF files, read back with poppler's tools, and the preview.
#include <Qsci/qsciscintilla.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "common/pdftext.h"
#include "common/uihelpers.h"
#include "print/documentprint.h"
#include "print/printpreviewform.h"

namespace {

QString Numbered(int count) {
  QString text;
  for (int i = 1; i <= count; ++i) text += QStringLiteral("wiersz %1\r\n").arg(i);
  return text;
}

std::unique_ptr<QsciScintilla> Editor(const QString& text) {
  auto editor = std::make_unique<QsciScintilla>();
  editor->setUtf8(true);
  editor->setText(text);
  return editor;
}

// Accepts the print dialog with the range and copies given.
PrintDialogRunner Choose(QPrinter::PrintRange range, int from = 0, int to = 0, int copies = 1,
                         QAbstractPrintDialog::PrintDialogOptions* offered = nullptr) {
  return [=](QPrintDialog& dialog) {
    if (offered) *offered = dialog.options();
    QPrinter* printer = dialog.printer();
    printer->setPrintRange(range);
    printer->setFromTo(from, to);
    printer->setCopyCount(copies);
    return true;
  };
}

// No font size fills an A4 page with exactly 60 rows; a paper of A4 width
// and a height chosen here does, at 10 points. Returns the font size, or 0.
int SixtyRowsAPage(DocumentPrint& print) {
  const int size = 10;
  auto sixty = Editor(Numbered(60));
  auto more = Editor(Numbered(61));
  for (int height = 270; height <= 320; ++height) {
    print.Printer().setPageSize(QPageSize(QSizeF(210, height), QPageSize::Millimeter));
    print.Printer().setPageMargins(QMarginsF(25, 25, 15, 25), QPageLayout::Millimeter);
    print.TakeDocument(sixty.get(), size);
    const int one = print.PageCount();
    print.TakeDocument(more.get(), size);
    if (one == 1 && print.PageCount() == 2) return size;
  }
  return 0;
}

}  // namespace

class PrintTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  QString Pdf(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

 private slots:
  void chosenPagesHoldExactlyTheirLines() {
    auto editor = Editor(Numbered(130));
    DocumentPrint print;
    const int size = SixtyRowsAPage(print);
    QVERIFY(size > 0);
    print.Printer().setOutputFileName(Pdf("pages.pdf"));
    int highest = 0;
    const PrintOutcome printed = PrintDocument(print, editor.get(), size, nullptr, [&](QPrintDialog& dialog) {
      highest = dialog.maxPage();
      return Choose(QPrinter::PageRange, 2, 3)(dialog);
    });
    QCOMPARE(printed, PrintOutcome::Printed);
    QCOMPARE(highest, 3);
    QCOMPARE(PdfPages(Pdf("pages.pdf")), 2);
    QStringList expected;
    for (int i = 61; i <= 130; ++i) expected << QStringLiteral("wiersz %1").arg(i);
    QCOMPARE(PdfLines(Pdf("pages.pdf")), expected);
    QCOMPARE(PdfLines(Pdf("pages.pdf"), 1, 1).first(), QStringLiteral("wiersz 61"));
  }

  // Texts Qt's Polish catalogue lacks or gets wrong are set by the program.
  void printDialogTextsQtLeavesInEnglish() {
#ifdef Q_OS_WIN
    QSKIP("Windows shows its own print dialog, in the system's language");
#endif
    auto editor = Editor(QStringLiteral("a\r\n"));
    editor->selectAll();
    DocumentPrint print;
    QStringList texts;
    PrintDocument(print, editor.get(), 10, nullptr, [&](QPrintDialog& dialog) {
      for (const char* name : {"printSelection", "pagesRadioButton", "noDuplex", "duplexLong", "duplexShort"})
        texts << dialog.findChild<QAbstractButton*>(QLatin1String(name))->text();
      texts << dialog.findChild<QGroupBox*>(QStringLiteral("duplex"))->title();
      // The printer's properties, opened from the dialog.
      WhenModalShown<QDialog>([&](QDialog* properties) {
        auto* tabs = properties->findChild<QTabWidget*>(QStringLiteral("tabs"));
        if (tabs != nullptr) texts << tabs->tabText(tabs->count() - 1);
      });
      dialog.findChild<QPushButton*>(QStringLiteral("properties"))->click();
      return false;
    });
    QCOMPARE(texts, (QStringList{"Zaznaczenie", "Strony", "Wyłączony", "Zszycie wzdłuż dłuższej krawędzi",
                                 "Zszycie wzdłuż krótszej krawędzi", "Druk dwustronny", "Zaawansowane"}));
  }

  void columnSelectionPrintsOnlyItsColumns() {
    auto editor = Editor(QStringLiteral("1 Ala 100.00 x\r\n2 Ęła 200.00 y\r\n3 Ola 300.00 z\r\n"));
    QAbstractPrintDialog::PrintDialogOptions offered;
    DocumentPrint print;
    QCOMPARE(PrintDocument(print, editor.get(), 10, nullptr,
                           [&](QPrintDialog& dialog) {
                             offered = dialog.options();
                             return false;
                           }),
             PrintOutcome::Cancelled);
    QVERIFY(!(offered & QAbstractPrintDialog::PrintSelection));

    // Columns 3 to 5 of lines 1 and 2 ("Ala", "Ęła").
    editor->SendScintilla(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONANCHOR, 2L);
    editor->SendScintilla(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONCARET,
                          editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 1L) + 7);
    print.Printer().setOutputFileName(Pdf("selection.pdf"));
    QCOMPARE(PrintDocument(print, editor.get(), 10, nullptr, Choose(QPrinter::Selection, 0, 0, 1, &offered)),
             PrintOutcome::Printed);
    QVERIFY(offered & QAbstractPrintDialog::PrintSelection);
    QCOMPARE(PdfLines(Pdf("selection.pdf")), (QStringList{"Ala", "Ęła"}));
  }

  void marginsFontAndWrappingOfLongLines() {
    // A line far wider than the page, made of words of 9 characters.
    QString wide;
    for (int i = 0; i < 40; ++i) wide += QStringLiteral("%1 ").arg(100000000 + i);
    auto editor = Editor(QStringLiteral("ABC\tdef\r\n") + wide + QStringLiteral("\r\nkoniec"));
    DocumentPrint print;
    print.Printer().setOutputFileName(Pdf("layout.pdf"));
    QCOMPARE(PrintDocument(print, editor.get(), 12, nullptr, Choose(QPrinter::AllPages)),
             PrintOutcome::Printed);
    const QString fonts = ToolOutput("pdffonts", {Pdf("layout.pdf")});
    QVERIFY2(fonts.contains("CourierNew") || fonts.contains("LiberationMono"), qPrintable(fonts));

    // Word boxes in points: text starts 25 mm from the left and top edges
    // and stays 15 mm clear of the right edge; the tab reaches column 15.
    const QString boxes = ToolOutput("pdftotext", {"-bbox", Pdf("layout.pdf"), "-"});
    static const QRegularExpression word(
        "<page width=\"([\\d.]+)\"|xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
        "yMax=\"[\\d.]+\">([^<]*)<");
    const double mm = 72 / 25.4;
    double pageWidth = 0, right = 0;
    QMap<QString, QPointF> firstOf;
    int wideWords = 0;
    for (auto match = word.globalMatch(boxes); match.hasNext();) {
      const auto m = match.next();
      if (!m.captured(1).isEmpty()) {
        pageWidth = m.captured(1).toDouble();
        continue;
      }
      right = std::max(right, m.captured(4).toDouble());
      if (!firstOf.contains(m.captured(5)))
        firstOf[m.captured(5)] = {m.captured(2).toDouble(), m.captured(3).toDouble()};
      if (m.captured(5).startsWith("1000000")) ++wideWords;
    }
    QVERIFY(pageWidth > 0);
    QCOMPARE(wideWords, 40);  // nothing of the wide line is lost
    QVERIFY(qAbs(firstOf["ABC"].x() - 25 * mm) < 1.0);
    QVERIFY(qAbs(firstOf["ABC"].y() - 25 * mm) < 4.0);
    const double cell = (firstOf["def"].x() - firstOf["ABC"].x()) / 14;
    QVERIFY(qAbs(cell - 0.6 * 12) < 0.1);  // the 12-point monospaced cell
    QVERIFY(right <= pageWidth - 15 * mm + 0.5);
    QVERIFY(right > pageWidth - 15 * mm - 11 * cell);  // rows are filled to the edge
    // Words are never cut: each row of the wide line starts with a word.
    QVERIFY(qAbs(firstOf["koniec"].x() - 25 * mm) < 1.0);
  }

  void paginationAgreesWithThePrinterOnEveryPage() {
    // Polish letters, tabs, long words and wrapped lines, across many pages;
    // a page that does not end where the page table says is reported.
    QString text;
    for (int i = 0; i < 400; ++i) {
      text += QStringLiteral("%1\tżółć\t%2 ").arg(i).arg(i * 1.5);
      text += QString(i % 37, QChar(u'ą')) + QStringLiteral(" x");
      if (i % 5 == 0) text += QString(i % 300, QChar(u'W'));
      text += QStringLiteral("\r\n");
    }
    for (int size : {8, 11, 17}) {
      auto editor = Editor(text);
      DocumentPrint print;
      print.Printer().setOutputFileName(Pdf("agree.pdf"));
      QTest::failOnWarning(QRegularExpression("print: page"));
      QCOMPARE(PrintDocument(print, editor.get(), size, nullptr, Choose(QPrinter::AllPages)),
               PrintOutcome::Printed);
      QCOMPARE(PdfPages(Pdf("agree.pdf")), print.PageCount());
    }
  }

  // At 72 points a row holds fewer cells than a tab stop's width: a
  // tabulator at a row's start is wider than the whole row.
  void tabulatorsWiderThanARowAgreeWithThePrinter() {
    QString text;
    for (int i = 0; i < 60; ++i)
      text += QStringList{QStringLiteral("\t"), QStringLiteral("ab\t"), QStringLiteral("\t\tx"),
                          QStringLiteral("x\t\t\ty"), QStringLiteral("abcdefghijklmnop\tq")}[i % 5] +
              QStringLiteral("\r\n");
    auto editor = Editor(text);
    DocumentPrint print;
    print.Printer().setOutputFileName(Pdf("tabs.pdf"));
    QTest::failOnWarning(QRegularExpression("print: page"));
    QCOMPARE(PrintDocument(print, editor.get(), 72, nullptr, Choose(QPrinter::AllPages)),
             PrintOutcome::Printed);
    QCOMPARE(PdfPages(Pdf("tabs.pdf")), print.PageCount());
  }

  void previewNavigationScaleAndPrinting() {
    auto editor = Editor(Numbered(130));
    DocumentPrint print;
    const int size = SixtyRowsAPage(print);
    QVERIFY(size > 0);
    PrintPreviewForm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Podgląd wydruku"));
    QCOMPARE(form.size(), QSize(684, 471));
    form.Prepare(print, editor.get(), size);
    form.show();
    for (QRadioButton* radio : {form.zoomRadio, form.wholePageRadio, form.pageWidthRadio})
      QVERIFY(!radio->isChecked());
    QCOMPARE(form.zoomSpin->value(), 100);
    QCOMPARE(form.pageLabel->text(), QStringLiteral("1 z 3"));

    struct Step {
      QPushButton* button;
      const char* label;
    };
    const Step steps[] = {{form.previousButton, "1 z 3"}, {form.nextButton, "2 z 3"},
                          {form.lastButton, "3 z 3"},     {form.nextButton, "3 z 3"},
                          {form.previousButton, "2 z 3"}, {form.firstButton, "1 z 3"}};
    for (const Step& step : steps) {
      step.button->click();
      QCOMPARE(form.pageLabel->text(), QString::fromUtf8(step.label));
      QCOMPARE(form.preview->currentPage(), form.CurrentPage());
    }

    form.wholePageRadio->setChecked(true);
    QCOMPARE(form.preview->zoomMode(), QPrintPreviewWidget::FitInView);
    form.zoomSpin->setValue(250);
    QVERIFY(form.zoomRadio->isChecked());
    QCOMPARE(form.preview->zoomMode(), QPrintPreviewWidget::CustomZoom);
    QCOMPARE(form.ScalePercent(), 250);

    // Two copies chosen in the print dialog of this window are the copies
    // the preview prints, without a dialog.
    print.Printer().setOutputFileName(Pdf("dialog.pdf"));
    QCOMPARE(PrintDocument(print, editor.get(), size, nullptr, Choose(QPrinter::PageRange, 1, 1, 2)),
             PrintOutcome::Printed);
    form.Prepare(print, editor.get(), size);
    print.Printer().setOutputFileName(Pdf("preview.pdf"));
    form.printButton->click();
    QCOMPARE(print.Printer().copyCount(), 2);
    QCOMPARE(PdfPages(Pdf("preview.pdf")), 2 * 3);
    QCOMPARE(form.pageLabel->text(), QStringLiteral("1 z 3"));
  }
};

QTEST_MAIN(PrintTest)
#include "print_test.moc"
