// "Drukuj" and "Podgląd wydruku" in the running main window: they work on the
// active window, each window keeps its own printer settings, and a printer
// that cannot start is reported.
#include <QAction>
#include <QLabel>
#include <QPrintDialog>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "app/mainwindow.h"
#include "common/mainwindowfixture.h"
#include "common/pdftext.h"
#include "common/uihelpers.h"
#include "editor/editorwindow.h"
#include "print/documentprint.h"
#include "print/printactions.h"
#include "print/printpreviewform.h"

namespace {

// Runs the print and preview actions on text built here as numbered CRLF lines, then reads the
// resulting PDF files back to check page counts and first lines. Each test starts and stops its
// own main window through the fixture. Setting an output file name on a window's printer sends its
// pages to a PDF, so this must be done before the action is triggered. Dialog scripts and handlers
// for modal windows are likewise set up first, since the trigger returns only after the dialog or
// preview has closed.
QByteArray NumberedLines(const char* word, int count) {
  QByteArray text;
  for (int i = 1; i <= count; ++i) text += word + (" " + QByteArray::number(i)) + "\r\n";
  return text;
}

// Gives an empty string when no line is found on page 1, so a comparison fails instead of reading
// past the list.
QString PdfFirstLine(const QString& pdf) {
  const QStringList lines = PdfLines(pdf, 1, 1);
  return lines.isEmpty() ? QString() : lines.first();
}

}  // namespace

// QObject has to stay the first base class, as moc requires.
class PrintCommandsTest : public QObject, MainWindowFixture {
  Q_OBJECT

  QString Pdf(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

  // Runs "Podglad" and lets `look` look at the preview before it closes;
  // false when no preview was shown.
  bool Preview(const std::function<void(PrintPreviewForm*)>& look) {
    bool shown = false;
    // Registered before the trigger; the lambda sets the local flag by reference while the preview
    // is open.
    WhenModalShown<PrintPreviewForm>([&](PrintPreviewForm* form) {
      shown = true;
      look(form);
    });
    main->Action(QStringLiteral("Podglad"))->trigger();
    return shown;
  }

 private slots:
  void init() { Start(); }
  void cleanup() { Stop(); }

  void withoutAWindowNothingIsPrintedOrPreviewed() {
    main->IdleStep();
    QVERIFY(!main->Action(QStringLiteral("drukuj"))->isEnabled());
    QVERIFY(main->Action(QStringLiteral("Podglad"))->isEnabled());
    bool shown = false;
    // If a preview did open, it would block the trigger below; this timer would fire inside its
    // event loop, note it and close it.
    QTimer::singleShot(100, [&shown] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        shown = true;
        modal->close();
      }
    });
    main->Action(QStringLiteral("Podglad"))->trigger();
    // Outlasts the 100 ms timer, which writes to a local variable and so must fire before the test
    // returns.
    QTest::qWait(150);
    QVERIFY(!shown);
    QVERIFY(prompter->shown.isEmpty());
    Open("a.txt", "a\r\n");
    main->IdleStep();
    QVERIFY(main->Action(QStringLiteral("drukuj"))->isEnabled());
  }

  void copiesChosenForAWindowAreItsPreviewsCopies() {
    EditorWindow* other = Open("inne.txt", NumberedLines("inny", 3));
    EditorWindow* list = Open("wykaz.txt", NumberedLines("wiersz", 400));
    QVERIFY(other && list);
    QCOMPARE(main->ActiveEditor(), list);

    // The print dialog offers the pages of the active window; the second to
    // the last page go out twice.
    int lastPage = 0;
    PrintComponentOf(list).Printer().setOutputFileName(Pdf("dialog.pdf"));
    // Takes the place of the user in the dialog; returning true accepts it.
    prompter->printDialogs.enqueue([&](QPrintDialog& dialog) {
      lastPage = dialog.maxPage();
      QPrinter* printer = dialog.printer();
      printer->setPrintRange(QPrinter::PageRange);
      printer->setFromTo(2, lastPage);
      printer->setCopyCount(2);
      return true;
    });
    main->Action(QStringLiteral("drukuj"))->trigger();
    // At least three pages are needed for the range from page 2 to the last to hold more than one
    // page.
    QVERIFY(lastPage >= 3);
    // The range leaves out page 1 and each page goes out twice: with 3 pages, 2 * 2 = 4.
    QCOMPARE(PdfPages(Pdf("dialog.pdf")), 2 * (lastPage - 1));
    QVERIFY(PdfFirstLine(Pdf("dialog.pdf")).startsWith(QStringLiteral("wiersz ")));
    // Printing began on page 2, so the first line printed cannot be the document's first.
    QVERIFY(PdfFirstLine(Pdf("dialog.pdf")) != QStringLiteral("wiersz 1"));

    // The preview of the same window prints all its pages with those copies;
    // another window's preview prints one.
    PrintComponentOf(list).Printer().setOutputFileName(Pdf("preview.pdf"));
    QVERIFY(Preview([&](PrintPreviewForm* form) {
      QCOMPARE(form->pageLabel->text(), QStringLiteral("1 z %1").arg(lastPage));
      form->printButton->click();
    }));
    // The copy count carried over from the dialog but the page range did not: with 3 pages, 6 come
    // out.
    QCOMPARE(PdfPages(Pdf("preview.pdf")), 2 * lastPage);

    // The preview works on the active window, so the other one has to be activated first.
    main->ActivateEditor(other);
    PrintComponentOf(other).Printer().setOutputFileName(Pdf("other.pdf"));
    QVERIFY(Preview([](PrintPreviewForm* form) {
      QCOMPARE(form->pageLabel->text(), QStringLiteral("1 z 1"));
      form->printButton->click();
    }));
    // One page, once: the two copies belong to the first window's printer only.
    QCOMPARE(PdfPages(Pdf("other.pdf")), 1);
    QCOMPARE(PdfFirstLine(Pdf("other.pdf")), QStringLiteral("inny 1"));
    QVERIFY(prompter->shown.isEmpty());
  }

  void printDialogAcceptedAsItStandsPrintsEverything() {
#ifdef Q_OS_WIN
    QSKIP("Windows shows its own print dialog, which a test cannot accept");
#endif
    EditorWindow* list = Open("wykaz.txt", NumberedLines("wiersz", 5));
    PrintComponentOf(list).Printer().setOutputFileName(Pdf("all.pdf"));
    // No script is queued here, so the real dialog opens and is accepted unchanged.
    WhenModalShown<QPrintDialog>([](QPrintDialog* dialog) { dialog->accept(); });
    main->Action(QStringLiteral("drukuj"))->trigger();
    QCOMPARE(PdfPages(Pdf("all.pdf")), 1);
    QCOMPARE(PdfFirstLine(Pdf("all.pdf")), QStringLiteral("wiersz 1"));
  }

  void aPrinterThatCannotStartIsReported() {
    EditorWindow* list = Open("wykaz.txt", NumberedLines("wiersz", 5));
    // The test never creates the folder "brak", so the output file cannot be opened and printing
    // cannot start.
    PrintComponentOf(list).Printer().setOutputFileName(dir.filePath(QStringLiteral("brak/wydruk.pdf")));
    prompter->printDialogs.enqueue([](QPrintDialog&) { return true; });
    main->Action(QStringLiteral("drukuj"))->trigger();
    QCOMPARE(prompter->shown, QStringList{"Nie udało się wydrukować dokumentu."});
    // The window's printer still points to the same path, so printing from the preview fails too
    // and adds a second notice.
    QVERIFY(Preview([](PrintPreviewForm* form) { form->printButton->click(); }));
    QCOMPARE(prompter->shown.size(), 2);
    QCOMPARE(prompter->shown.last(), QStringLiteral("Nie udało się wydrukować dokumentu."));
  }
};

QTEST_MAIN(PrintCommandsTest)
#include "print_commands_test.moc"
