// The editor on a document past the 2^31 positions of the control's 32-bit
// interface and past 10^7 lines (2.2 GB, held in the control's
// large-document mode): the places near its end as the status bar, the
// gutter, going to a line, the search, the markers, the synchronised
// scrolling and the printout give them. The document takes some 5 GB while
// it is made: the test skips itself where less than 8 GiB are available.
#include <QPainter>
#include <QPdfWriter>
#include <QtTest>
#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

#include "app/mainwindow.h"
#include "common/pdftext.h"
#include "common/scriptedprompter.h"
#include "core/view/scrollsync.h"
#include "document/controlcalls.h"
#include "editor/edcontrol.h"
#include "editor/editorwindow.h"
#include "editor/statusbar.h"
#include "print/documentprint.h"
#include "search/editorsearchtarget.h"
#include "search/searchflow.h"
#include "sync/syncview.h"

namespace {

constexpr long long kLines = 10'100'000;

// Bytes of memory the system has to give, as it says; 0 when it does not.
unsigned long long AvailableMemory() {
#ifdef _WIN32
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  return GlobalMemoryStatusEx(&status) ? status.ullAvailPhys : 0;
#else
  std::ifstream info("/proc/meminfo");
  std::string name;
  unsigned long long kib = 0;
  std::string unit;
  while (info >> name >> kib >> unit)
    if (name == "MemAvailable:") return kib * 1024;
  return 0;
#endif
}

// Line n (1-based) of the document: 218 bytes and CR LF, a point number,
// its coordinates and a long description; the line before the last says
// "KONIEC".
std::string Line(long long n) {
  char line[256];
  const int length = std::snprintf(line, sizeof line, "%9lld %12.2f %12.2f %-180s", n,
                                   5'500'000 + static_cast<double>(n % 99'991) / 7,
                                   7'400'000 + static_cast<double>(n % 99'989) / 3,
                                   n == kLines - 1 ? "KONIEC" : "opis punktu osnowy");
  return std::string(line, static_cast<std::size_t>(length));
}

}  // namespace

class BigDocumentTest : public QObject {
  Q_OBJECT

 private slots:
  void placesPastTwoGigabytes() {
    const unsigned long long available = AvailableMemory();
    if (available < (8ull << 30))
      QSKIP(qPrintable(QStringLiteral("needs 8 GiB of available memory for a document of 2.2 GB, the machine has "
                                      "%1 MiB")
                           .arg(available >> 20)));
    ScriptedPrompter prompter;
    MainWindow main;
    main.show();
    QTRY_VERIFY(main.ActiveEditor() != nullptr);
    EditorWindow* editor = main.ActiveEditor();
    OpenDocument& document = editor->Document();
    {
      std::string bytes;
      bytes.reserve(static_cast<std::size_t>(kLines) * 220);
      for (long long n = 1; n <= kLines; ++n) bytes.append(Line(n)).append("\r\n");
      QVERIFY(bytes.size() > (std::size_t{1} << 31));
      QVERIFY(document.LoadBytes(bytes));
    }
    const ControlCalls& calls = static_cast<EdControl*>(editor->Control())->Calls();
    QVERIFY(calls.LargeText());
    const int last = static_cast<int>(kLines);  // the empty line after it is the file's end
    QCOMPARE(editor->LineCount(), last + 1);
    QVERIFY(calls.LineStart(last - 1) > (ControlPosition{1} << 31));

    // "Idź do linii" and the status bar's panels.
    prompter.inputs << QString::number(last - 1);
    main.IdleStep();
    main.Action(QStringLiteral("idzdo"))->trigger();
    QCOMPARE(editor->CaretLine(), last - 1);
    editor->RefreshStatusBar();
    EditorStatusBar* bar = editor->StatusBar();
    QCOMPARE(bar->Text(EditorStatusBar::Field::Line), QStringLiteral("Wiersz: %1").arg(last - 1));
    QCOMPARE(bar->Text(EditorStatusBar::Field::Column), QStringLiteral("Kolumna: 1"));
    QCOMPARE(bar->Text(EditorStatusBar::Field::LineCount), QStringLiteral("Ilość wierszy: %1").arg(last + 1));
    QCOMPARE(calls(QsciScintillaBase::SCI_GETCURRENTPOS), calls.LineStart(last - 2));
    // The gutter numbers the lines shown, with eight digits.
    editor->ToggleLineNumbers();
    editor->Control()->viewport()->repaint();
    QVERIFY(calls(QsciScintillaBase::SCI_GETMARGINWIDTHN, 0) >=
            calls(QsciScintillaBase::SCI_TEXTWIDTH, QsciScintillaBase::STYLE_LINENUMBER, "00000000"));
    char number[32] = {};
    calls(QsciScintillaBase::SCI_MARGINGETTEXT, static_cast<std::uintptr_t>(last - 2), number);
    QCOMPARE(QString::fromLatin1(number), QString::number(last - 1));

    // The search finds the text on the line before the last from the top,
    // and a text near the top from the end backwards.
    SearchTarget& target = *EditorSearchTarget::For(editor);
    target.SetCaret({0, 0});
    SearchRequest koniec;
    koniec.text = QStringLiteral("KONIEC");
    QVERIFY(FindNext(target, koniec));
    QCOMPARE(editor->CaretLine(), last - 1);
    QCOMPARE(editor->SelectedText(), std::string("KONIEC"));
    QCOMPARE(editor->CaretColumn(), 43);
    SearchRequest second;
    second.text = QString::fromStdString(Line(2).substr(0, 30));
    second.up = true;
    QVERIFY(FindNext(target, second));
    QCOMPARE(editor->CaretLine(), 2);

    // A marker near the end is counted, painted and moved by a line break
    // typed above it, and back by its undo.
    editor->AddMarker(last - 1);
    editor->RefreshStatusBar();
    QCOMPARE(bar->Text(EditorStatusBar::Field::MarkerCount), QStringLiteral("Ilość markerów: 1"));
    QVERIFY(editor->LinePaintedMarked(last - 1));
    // The new line takes the indentation of the line above (its number's
    // blank), the caret after it; the indentation and the break are two undo
    // steps, as in any document.
    editor->SetCaret(last - 3, 5);
    QTest::keyClick(editor->Control(), Qt::Key_Return);
    QVERIFY(editor->HasMarker(last) && !editor->HasMarker(last - 1));
    QVERIFY(editor->LinePaintedMarked(last));
    QCOMPARE(editor->GetLine(last - 3), Line(last - 3).substr(0, 4));
    QCOMPARE(editor->GetLine(last - 2), " " + Line(last - 3).substr(4));
    QCOMPARE(editor->CaretLine(), last - 2);
    QCOMPARE(editor->CaretColumn(), 2);
    editor->Control()->undo();
    editor->Control()->undo();
    QCOMPARE(editor->GetLine(last - 2), Line(last - 2));
    QCOMPARE(editor->LineCount(), last + 1);

    // A second view scrolled with the first follows it to the end.
    QsciScintilla partner;
    partner.resize(400, 300);
    document.AttachView(&partner);
    editor->ShowLine(last - 100);
    const wirko::SyncView lead = ReadSyncView(editor->Control());
    const auto next = wirko::SyncStep(lead, ReadSyncView(&partner), ReadSyncLimits(&partner, lead.caretLine));
    QVERIFY(next);
    ApplySyncView(&partner, *next);
    QCOMPARE(lead.caretLine, last - 100);
    QCOMPARE(ReadSyncView(&partner), lead);

    // The last page prints the last lines.
    QTemporaryDir folder;
    DocumentPrint print;
    print.Printer().setOutputFileName(folder.filePath(QStringLiteral("end.pdf")));
    print.TakeDocument(editor->Control(), 10);
    const int pages = print.PageCount();
    QVERIFY(pages > 100'000);
    QVERIFY(print.Print(pages, pages));
    print.ReleaseDocument();
    const QStringList printed = PdfLines(folder.filePath(QStringLiteral("end.pdf")));
    // (The line is wider than the page: its description goes on below.)
    const QString lastLine = QString::fromStdString(Line(last)).simplified().left(30);
    QVERIFY2(std::any_of(printed.begin(), printed.end(),
                         [&](const QString& row) { return row.simplified().startsWith(lastLine); }),
             qPrintable(printed.join(QLatin1Char('\n'))));
    document.SetModified(false);
  }
};

QTEST_MAIN(BigDocumentTest)
#include "big_document_ui_test.moc"
