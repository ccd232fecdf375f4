// The line selection tools on an editor window of the running main window,
// with the input boxes and notices answered by script.
#include <QAction>
#include <QtTest>
#include <Qsci/qsciscintilla.h>
#include <memory>

#include "app/mainwindow.h"
#include "common/scriptedprompter.h"
#include "core/text/cp1250.h"
#include "editor/editorwindow.h"
#include "common/uihelpers.h"

// Drives the line tools through the main window's actions and reads the outcome from line markers,
// caret, selection, the modified flag and the texts recorded by a scripted prompter. init builds a
// new prompter and window for each test and waits for an active editor. A test then fills the
// document, queues the answers it needs in the prompter's inputs, and calls Run, which triggers
// the action. Answers must be queued before Run, because the tool asks for them while the action
// runs.
class LineToolsUiTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void markingKeepsUndoHistoryAndModifies();
  void textToolsAskAndReport();
  void emptyDocumentAndCancelChangeNothing();
  void countLeavesTextAndCaret();
  void goToLine();
  void selectWholeColumn();

 private:
  // Replaces the document; no markers, not modified.
  void Document(const QStringList& lines);
  // A missing or disabled action fails the check and returns from Run before trigger is reached.
  // The idle step comes first, so the enabled state is read after it.
  void Run(const char* action) {
    main->IdleStep();
    QAction* a = main->Action(QString::fromLatin1(action));
    QVERIFY(a != nullptr && a->isEnabled());
    a->trigger();
  }
  QList<int> Marked() const { return MarkedLines(editor); }

  // Declared before the window so that it outlives it, which is also the order cleanup uses.
  std::unique_ptr<ScriptedPrompter> prompter;
  std::unique_ptr<MainWindow> main;
  // Not owned here; init sets it again for each test's window.
  EditorWindow* editor = nullptr;
};

void LineToolsUiTest::init() {
  prompter = std::make_unique<ScriptedPrompter>();
  main = std::make_unique<MainWindow>();
  main->show();
  QTRY_VERIFY(main->ActiveEditor() != nullptr);
  editor = main->ActiveEditor();
}

void LineToolsUiTest::cleanup() {
  // Closing a modified document asks whether to save, so the flags are cleared before the window
  // goes away.
  for (EditorWindow* e : main->EditorWindows()) e->Document().SetModified(false);
  main.reset();
  prompter.reset();
}

void LineToolsUiTest::Document(const QStringList& lines) { SetDocumentLines(editor, lines); }

void LineToolsUiTest::markingKeepsUndoHistoryAndModifies() {
  Document({"A", "B", "A", "A"});
  editor->Control()->setCursorPosition(1, 1);
  editor->Control()->insert(QStringLiteral("x"));  // line 2 is now "Bx"; an undoable edit
  QVERIFY(editor->Control()->isUndoAvailable());
  // The typing set the flag; clearing it lets the check after the run prove that marking alone
  // sets it.
  editor->Document().SetModified(false);

  Run("usun_dupl");
  QCOMPARE(Marked(), (QList<int>{3, 4}));
  QVERIFY(editor->Document().IsModified());
  main->IdleStep();
  QVERIFY(main->Action(QStringLiteral("cofnij"))->isEnabled());  // the typing before it
  QVERIFY(prompter->shown.isEmpty());  // these tools report nothing

  Run("zostaw_dupl");
  QCOMPARE(Marked(), (QList<int>{2}));  // markers of the previous run are gone
  QCOMPARE(editor->MarkerCount(), 1);

  // Closing asks whether to save although no character changed.
  main->CloseEditorWindow(editor);  // unanswered: Cancel
  // Nothing was shown before, so the single entry is the save question.
  QCOMPARE(prompter->shown.size(), 1);
  QVERIFY(prompter->shown.first().contains(QStringLiteral("nie został zapisany")));
  QVERIFY(main->EditorWindows().contains(editor));
}

void LineToolsUiTest::textToolsAskAndReport() {
  Document({"xx AB", "ab", "   \t", ",", "cab"});
  prompter->inputs << "ab";
  Run("usun_tekst");
  // The match is case-sensitive and may lie inside a word: "cab" counts, "xx AB" does not.
  QCOMPARE(Marked(), (QList<int>{2, 5}));
  QCOMPARE(prompter->captions.first(), QStringLiteral("Ciąg znaków"));
  // The prompter records the input box's prompt as well as the notice, in the order they appeared.
  QCOMPARE(prompter->shown, (QStringList{"Ciąg znaków:", "Zaznaczono 2 linii"}));

  prompter->shown.clear();
  prompter->inputs << "ab";
  Run("zostaw_tekst");
  QCOMPARE(Marked(), (QList<int>{1, 3, 4}));
  QCOMPARE(prompter->shown.last(), QStringLiteral("Zaznaczono 3 linii"));

  prompter->shown.clear();
  Run("usunpuste");
  // A line of spaces and a tab counts as empty, a lone comma does not.
  QCOMPARE(Marked(), (QList<int>{3}));
  QVERIFY(prompter->shown.isEmpty());

  // Polish letters reach the core as Windows-1250 and match the document's.
  Document({"Łąka 1", "łąka 2"});
  prompter->inputs << "Łą";
  Run("usun_tekst");
  // Case matters for Polish letters too: "łąka 2" stays unmarked.
  QCOMPARE(Marked(), (QList<int>{1}));
}

void LineToolsUiTest::emptyDocumentAndCancelChangeNothing() {
  Document({""});
  // This marker would disappear if a tool cleared the old markers before noticing that there is no
  // text.
  editor->AddMarker(1);
  for (const char* action : {"usun_dupl", "zostaw_dupl", "usunpuste", "usun_tekst",
                             "zostaw_tekst", "idzdo"})
    Run(action);
  QVERIFY(prompter->shown.isEmpty());  // not even the input boxes
  QCOMPARE(editor->MarkerCount(), 1);
  QVERIFY(!editor->Document().IsModified());

  Document({"a", "b"});
  editor->AddMarker(2);
  prompter->inputs << QString();  // cancelled
  Run("usun_tekst");
  QCOMPARE(Marked(), (QList<int>{2}));
  QVERIFY(!editor->Document().IsModified());
  QCOMPARE(prompter->shown, QStringList{"Ciąg znaków:"});
}

void LineToolsUiTest::countLeavesTextAndCaret() {
  Document({"aaaa", "b aa", "c"});
  editor->SetCaret(3, 2);
  prompter->inputs << "aa";
  Run("policz");
  QCOMPARE(prompter->captions.first(), QStringLiteral("Policz wystąpienia ciągu znaków"));
  // Matches do not overlap: "aaaa" gives 2 and "b aa" gives 1, so 3 on 2 lines.
  QCOMPARE(prompter->shown.last(), QStringLiteral("Tekst wystąpił 3 razy w 2 liniach."));
  QCOMPARE(editor->GetLines(), (wirko::Lines{"aaaa", "b aa", "c"}));
  QCOMPARE(editor->CaretLine(), 3);
  QCOMPARE(editor->CaretColumn(), 2);
  // Counting goes through the editor's replace-all of the text by itself.
  QVERIFY(editor->Document().IsModified());
  QVERIFY(editor->Control()->isUndoAvailable());

  prompter->inputs << "zz";
  // Cleared so that the last check shows that a count without matches leaves the document
  // unmodified.
  editor->Document().SetModified(false);
  Run("policz");
  QCOMPARE(prompter->shown.last(), QStringLiteral("Tekst wystąpił 0 razy w 0 liniach."));
  QVERIFY(!editor->Document().IsModified());
}

void LineToolsUiTest::goToLine() {
  Document({"1", "2", "3", "4", "5"});
  prompter->inputs << "7" << "0" << "x" << "4";
  Run("idzdo");
  Run("idzdo");
  Run("idzdo");
  QCOMPARE(editor->CaretLine(), 1);
  QCOMPARE(prompter->captions.first(), QStringLiteral("Idź do linii"));
  QCOMPARE(prompter->shown,
           (QStringList{"Idź do linii numer:", "7 jest poza zakresem.", "Idź do linii numer:",
                        "0 jest poza zakresem.", "Idź do linii numer:",
                        "x nie jest numerem wiersza."}));
  // Starts away from column 1, so the final check shows that the jump also resets the column.
  editor->SetCaret(2, 2);
  Run("idzdo");
  QCOMPARE(editor->CaretLine(), 4);
  QCOMPARE(editor->CaretColumn(), 1);
}

void LineToolsUiTest::selectWholeColumn() {
  QStringList lines;
  // Padding to three digits puts "abcdefgh" at column 5 on every line, from "001 abcdefgh" to "100
  // abcdefgh".
  for (int i = 1; i <= 100; ++i) lines << QStringLiteral("%1 abcdefgh").arg(i, 3, 10, QLatin1Char('0'));
  Document(lines);
  editor->SetSelectionMode(EditorWindow::SelectionMode::Normal);
  // Columns 5 to 9 selected on line 20, from right to left.
  editor->Control()->setSelection(19, 8, 19, 4);
  Run("Blok_ZaznaczKolumne");
  QCOMPARE(editor->GetSelectionMode(), EditorWindow::SelectionMode::Column);
  QsciScintilla* ed = editor->Control();
  // Turns a Scintilla position into a point with the column as x and the line as y, both from 0.
  auto where = [ed](long pos) {
    int line = 0, index = 0;
    ed->lineIndexFromPosition(static_cast<int>(pos), &line, &index);
    return QPoint(index, line);
  };
  const QPoint a = where(ed->SendScintilla(QsciScintillaBase::SCI_GETRECTANGULARSELECTIONANCHOR));
  const QPoint c = where(ed->SendScintilla(QsciScintillaBase::SCI_GETRECTANGULARSELECTIONCARET));
  // The block starts at the left edge on the first line and ends at the right edge on the last,
  // although the selection was made from right to left.
  QCOMPARE(a, QPoint(4, 0));
  QCOMPARE(c, QPoint(8, 99));
  QCOMPARE(QString::fromStdString(editor->SelectedText()).count(QStringLiteral("abcd")), 100);

  // Without a selection: a block of width zero at the caret's column.
  editor->SetSelectionMode(EditorWindow::SelectionMode::Normal);
  // SetCaret counts from 1, so column 3 is index 2 in the points below.
  editor->SetCaret(50, 3);
  Run("Blok_ZaznaczKolumne");
  QCOMPARE(where(ed->SendScintilla(QsciScintillaBase::SCI_GETRECTANGULARSELECTIONANCHOR)),
           QPoint(2, 0));
  QCOMPARE(where(ed->SendScintilla(QsciScintillaBase::SCI_GETRECTANGULARSELECTIONCARET)),
           QPoint(2, 99));
}

QTEST_MAIN(LineToolsUiTest)
#include "linetools_ui_test.moc"
