// Sorting, column arrangement, tabulator conversion and block fill in the
// running editor: the real main window, its actions, and scripted answers to
// its dialogs and questions.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <Qsci/qsciscintilla.h>

#include "common/documentwindowfixture.h"
#include "rearrange/arrangecolumnsdialog.h"
#include "rearrange/blockfilldialog.h"
#include "search/searchdialogs.h"
#include "rearrange/sortdialog.h"

namespace {

// GetLines gives Windows-1250 bytes, while the expected texts are written here as Unicode.
// Converting them makes the comparison byte for byte: "ż" takes two bytes in UTF-8 but one in
// Windows-1250, so an unconverted list would not match.
wirko::Lines Cp1250Lines(const QStringList& lines) {
  wirko::Lines out;
  for (const QString& line : lines) out.push_back(wirko::Utf8ToCp1250(line.toStdString()));
  return out;
}

}  // namespace

// QtTest runs init and cleanup around each test and each data row, so no document passes from one
// to the next. Mind the two ways of counting: EditorWindow numbers lines and columns from 1, while
// QsciScintilla's own calls, such as setSelection and insertAt, start at 0.
class RearrangeUiTest : public QObject {
  Q_OBJECT
  DocumentWindowFixture f;

  // Key presses and the paste command both depend on keyboard focus, which the window system may
  // grant late, hence the waiting checks. A check that fails here returns from this helper alone;
  // the calling test is marked as failed but runs on.
  void FocusEditor() {
    f.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.main));
    f.main->ActivateEditor(f.editor);
    QTRY_VERIFY(f.editor->Control()->hasFocus());
  }

 private slots:
  // Four lines without a final break, in an order that no sort used here leaves alone. Both
  // letters come in both cases, so the result also shows how capitals are ranked.
  void init() { f.Start("b\r\nB\r\na\r\nA"); }
  void cleanup() { f.Stop(); }

  void sortReplacesTheDocumentAndDropsMarkers();
  void failedSortKeepsDialogAndDocument();
  void cancelledSortRemovesMarkersOnly();
  void arrangementAsksBeforeTabsAndKeepsMarkers();
  void tabCommandAsksFirst();
  void tabQuestionAfterLoading();
  void pasteAsksOnlyForTabs();
  void pasteGoesToFocusedSearchField();
  void blockFillInColumnMode_data();
  void blockFillInColumnMode();
  void textFillInColumnAndNormalSelections();
  void textFillOverWholeLines_data();
  void charactersTheFileCannotHoldAreRefusedWhereTheyEnter();
  void textFillOverWholeLines();
};

// One document goes through sort, undo, redo and two partial sorts, so each step starts from the
// text the step before it left. Changing an early expectation changes the later ones too.
void RearrangeUiTest::sortReplacesTheDocumentAndDropsMarkers() {
  f.editor->AddMarker(2);
  f.editor->SetCaret(4, 1);
  f.RunDialog<SortDialog>("Sortuj", [](SortDialog* dialog) {
    dialog->ascending->setChecked(true);
    dialog->asTexts->setChecked(true);
    dialog->okButton->click();
  });
  // Texts are ordered by character code, capitals first: A (65), B (66), a (97), b (98). A
  // dictionary order would have put "a" next to "A".
  QCOMPARE(f.editor->GetLines(), (wirko::Lines{"A", "B", "a", "b"}));
  QVERIFY(!f.editor->Control()->isRedoAvailable());
  QCOMPARE(f.editor->MarkerCount(), 0);
  QVERIFY(f.editor->Document().IsModified());
  QCOMPARE(f.editor->CaretLine(), 1);
  QCOMPARE(f.editor->CaretColumn(), 1);
  // "Cofnij" gives back the point order, the marker, the caret and the
  // unmodified file; "Ponów" sorts again.
  f.main->IdleStep();
  // IdleStep runs before the command's enabled state is read; the same order is kept for "ponow"
  // and "wypelnij" below.
  QVERIFY(f.main->Action(QStringLiteral("cofnij"))->isEnabled());
  f.main->Action(QStringLiteral("cofnij"))->trigger();
  QCOMPARE(f.editor->GetLines(), f.original);
  // The marker was dropped by the sort and not by an edit of the text, so its return shows that
  // undo restores more than the control's own text history.
  QCOMPARE(MarkedLines(f.editor), QList<int>{2});
  QCOMPARE(f.editor->CaretLine(), 4);
  QVERIFY(!f.editor->Document().IsModified());
  f.main->IdleStep();
  QVERIFY(f.main->Action(QStringLiteral("ponow"))->isEnabled());
  f.main->Action(QStringLiteral("ponow"))->trigger();
  QCOMPARE(f.editor->GetLines(), (wirko::Lines{"A", "B", "a", "b"}));
  QCOMPARE(f.editor->MarkerCount(), 0);
  QCOMPARE(f.editor->CaretLine(), 1);
  QVERIFY(f.editor->Document().IsModified());

  // A text sort of the selected lines 2-3 only, descending; the dialog
  // kept its settings from the last use.
  f.editor->Control()->setSelection(1, 0, 2, 1);
  f.RunDialog<SortDialog>("Sortuj", [](SortDialog* dialog) {
    QVERIFY(dialog->asTexts->isChecked());
    dialog->descending->setChecked(true);
    dialog->okButton->click();
  });
  QCOMPARE(f.editor->GetLines(), (wirko::Lines{"A", "a", "B", "b"}));

  // Whole lines 1-2 selected: line 3 stays out.
  QsciScintilla* control = f.editor->Control();
  f.editor->SetSelectionMode(EditorWindow::SelectionMode::Lines);
  control->SendScintilla(QsciScintillaBase::SCI_SETANCHOR, 0L);
  control->SendScintilla(QsciScintillaBase::SCI_SETCURRENTPOS,
                         control->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 1L));
  f.RunDialog<SortDialog>("Sortuj", [](SortDialog* dialog) { dialog->okButton->click(); });
  QCOMPARE(f.editor->GetLines(), (wirko::Lines{"a", "A", "B", "b"}));
}

// The first line's key, 99999999999, is larger than a 32-bit integer can hold (2147483647), so the
// numeric sort has to stop. The text after the number does not matter: the message quotes the key
// without " x".
void RearrangeUiTest::failedSortKeepsDialogAndDocument() {
  SetDocumentLines(f.editor, {QStringLiteral("99999999999 x"), QStringLiteral("1 y"), QStringLiteral("2"),
                              QStringLiteral("3")});
  const wirko::Lines before = f.editor->GetLines();
  // An edit taken back leaves something to redo, and a new edit would discard it. That makes the
  // redo state a probe: if it is still there at the end, the refused sort did not write to the
  // control.
  f.editor->Control()->insertAt(QStringLiteral("#"), 2, 0);
  f.editor->Control()->undo();
  // The edit and its undo may have touched the modified flag. Clearing it here makes the later
  // check speak about the sort alone.
  f.editor->Document().SetModified(false);
  f.editor->AddMarker(1);
  bool stayedOpen = false;
  f.RunDialog<SortDialog>("Sortuj", [&stayedOpen](SortDialog* dialog) {
    dialog->asNumbers->setChecked(true);
    dialog->okButton->click();
    // Visibility has to be read inside the script, between the refused OK and Cancel; once
    // RunDialog returns, the dialog is closed either way.
    stayedOpen = dialog->isVisible();
    dialog->asTexts->setChecked(true);  // the next tests sort texts again
    dialog->cancelButton->click();
  });
  QVERIFY(stayedOpen);
  QCOMPARE(f.prompter->shown,
           QStringList{QStringLiteral("'99999999999' nie jest prawidłową wartością całkowitą.")});
  QCOMPARE(f.editor->GetLines(), before);
  QVERIFY(!f.editor->Document().IsModified());
  QVERIFY(f.editor->Control()->isRedoAvailable());
  // The markers go although nothing was sorted, just as they do after a plain Cancel.
  QCOMPARE(f.editor->MarkerCount(), 0);
}

// Opening the sort dialog costs the markers whatever the user then chooses. The text, the modified
// flag and the pending redo are checked to show that nothing else is lost.
void RearrangeUiTest::cancelledSortRemovesMarkersOnly() {
  f.editor->AddMarker(1);
  f.editor->AddMarker(3);
  f.RunDialog<SortDialog>("Sortuj", [](SortDialog* dialog) { dialog->cancelButton->click(); });
  QCOMPARE(f.editor->GetLines(), f.original);
  QCOMPARE(f.editor->MarkerCount(), 0);
  QVERIFY(!f.editor->Document().IsModified());
  // This test undoes nothing itself: the redo step is already there when it starts, and any edit
  // by the dialog would have discarded it.
  QVERIFY(f.editor->Control()->isRedoAvailable());
}

void RearrangeUiTest::arrangementAsksBeforeTabsAndKeepsMarkers() {
  SetDocumentLines(f.editor, {QStringLiteral("12\t7.25  A"), QStringLiteral("   A  B"), QStringLiteral(""),
                              QStringLiteral("x")});
  f.editor->AddMarker(2);

  // Tabulators: the question first; "Nie" leaves the document alone.
  f.prompter->attentionAnswers << false << true;
  // The queued answers are used in this order, "no" first. The modified flag must therefore equal
  // the answer: still false after the refusal, true after the consent.
  for (bool yes : {false, true}) {
    f.RunDialog<ArrangeColumnsDialog>("Uporzadkuj", [](ArrangeColumnsDialog* dialog) {
      dialog->byTabs->setChecked(true);
      dialog->okButton->click();
    });
    QCOMPARE(f.editor->Document().IsModified(), yes);
  }
  QCOMPARE(f.prompter->attentions.size(), 2);
  QVERIFY(f.prompter->attentions.first().startsWith(QStringLiteral("Zamierzasz wyrównać kolumny używając tabulacji! \r")));
  // Each run of blanks between columns becomes one tabulator, and blanks in front of the first
  // column vanish: "   A  B" turns into "A\tB". A line that is empty or has a single column stays
  // as it is.
  QCOMPARE(f.editor->GetLines(), (wirko::Lines{"12\t7.25\tA", "A\tB", "", "x"}));
  QCOMPARE(MarkedLines(f.editor), QList<int>{2});
  // A single undo must bring back both changed lines, so the arrangement has to be one undo step.
  // The redo then restores the tabulated text as the input of the next part.
  f.editor->Control()->undo();
  QCOMPARE(f.editor->GetLines(), (wirko::Lines{"12\t7.25  A", "   A  B", "", "x"}));
  f.editor->Control()->redo();

  // Spaces ask nothing.
  f.RunDialog<ArrangeColumnsDialog>("Uporzadkuj", [](ArrangeColumnsDialog* dialog) {
    dialog->bySpaces->setChecked(true);
    // Each column but the last is padded to 6 characters: "12" gets 4 blanks and "7.25" gets 2,
    // giving "12    7.25  A". The last column gets no trailing blanks.
    dialog->widthSpin->setValue(6);
    dialog->okButton->click();
  });
  QCOMPARE(f.prompter->attentions.size(), 2);
  QCOMPARE(f.editor->GetLines(), (wirko::Lines{"12    7.25  A", "A     B", "", "x"}));
  QCOMPARE(MarkedLines(f.editor), QList<int>{2});
}

// The command is triggered twice, first answered with Cancel and then with OK. The checks between
// the two must come before the second trigger, because the prompter's lists keep growing.
void RearrangeUiTest::tabCommandAsksFirst() {
  SetDocumentLines(f.editor, {QStringLiteral("\tX"), QStringLiteral("abcdefghijklm\tX"), QStringLiteral(""),
                              QStringLiteral("")});
  f.prompter->answers << QMessageBox::Cancel << QMessageBox::Ok;
  f.main->Action(QStringLiteral("TAB_SPAC"))->trigger();
  QVERIFY(!f.editor->Document().IsModified());
  QCOMPARE(f.prompter->shown, QStringList{QStringLiteral("Zamienić wszystkie tabulacje na spacje?")});
  QCOMPARE(f.prompter->captions, QStringList{QStringLiteral("Edytor")});
  f.main->Action(QStringLiteral("TAB_SPAC"))->trigger();
  // Tabulators reach to the next multiple of 14 columns and are not replaced by a fixed number of
  // blanks. At column 0 that takes 14 blanks; after the 13 letters "abcdefghijklm" a single one is
  // enough.
  QCOMPARE(f.editor->GetLines(), (wirko::Lines{std::string(14, ' ') + "X", "abcdefghijklm X", "", ""}));
  QVERIFY(f.editor->Document().IsModified());
}

// The question comes while the file is being opened. A "yes" changes the text in the editor and
// marks it modified, but the file on disk must keep its bytes until it is saved.
void RearrangeUiTest::tabQuestionAfterLoading() {
  const QByteArray bytes("1\t2\r\n3 4\r\n");
  const QString path = f.dir.filePath(QStringLiteral("taby.txt"));
  QVERIFY(WriteFileBytes(path, bytes));
  for (bool yes : {true, false}) {
    // The prompter lives through both rounds, so its answers and recorded questions are emptied to
    // let each round see just its own.
    f.prompter->attentionAnswers.clear();
    f.prompter->attentionAnswers << yes;
    EditorWindow* editor = f.main->OpenEditorWindow(path);
    QCOMPARE(f.prompter->attentions, QStringList{ScriptedPrompter::kTabConversion});
    f.prompter->attentions.clear();
    // "1" fills column 0, so the tabulator needs 13 blanks to reach column 14. The final line
    // break of the file yields a third, empty line.
    const std::string first = yes ? "1" + std::string(13, ' ') + "2" : "1\t2";
    QCOMPARE(editor->GetLines(), (wirko::Lines{first, "3 4", ""}));
    QCOMPARE(editor->Document().IsModified(), yes);
    QCOMPARE(editor->CaretLine(), 1);
    QCOMPARE(editor->CaretColumn(), 1);
    QCOMPARE(ReadFileBytes(path), bytes);
    // The converted document counts as changed; clearing the flag lets the window close with no
    // unsaved work to deal with.
    editor->Document().SetModified(false);
    QVERIFY(f.main->CloseEditorWindow(editor));
  }
  // A file without tabulators asks nothing.
  EditorWindow* plain = f.main->OpenEditorWindow(f.dir.filePath(QStringLiteral("punkty.txt")));
  QVERIFY(f.prompter->attentions.isEmpty());
  QVERIFY(!plain->Document().IsModified());
}

void RearrangeUiTest::pasteAsksOnlyForTabs() {
  QClipboard* clipboard = QApplication::clipboard();
  struct Case {
    const char* pasted;
    bool answer;
    wirko::Lines expected;
    int caretColumn;
  };
  // The paste goes into line 2 after "B", over nothing selected; the caret
  // ends at the start of the pasted text.
  const Case cases[] = {
      {"xy", false, {"\tb", "Bxy", "a", "A"}, 2},
      {"1\t2", false, {"\tb", "B1\t2", "a", "A"}, 2},
      {"1\t2", true, {std::string(14, ' ') + "b", "B1" + std::string(12, ' ') + "2", "a", "A"}, 2},
  };
  for (const Case& c : cases) {
    SetDocumentLines(f.editor, {QStringLiteral("\tb"), QStringLiteral("B"), QStringLiteral("a"),
                                QStringLiteral("A")});
    clipboard->setText(QString::fromUtf8(c.pasted));
    // The "xy" case asks nothing and leaves its answer in the queue. Without this clearing it
    // would be taken as the answer to the next case's question.
    f.prompter->attentionAnswers.clear();
    f.prompter->attentionAnswers << c.answer;
    f.prompter->attentions.clear();
    f.editor->SetCaret(2, 2);
    // Needed for both ways of pasting: the key press goes to the control, and the command pastes
    // into whichever field has the focus.
    FocusEditor();
    // Ctrl+V in the editor, the command otherwise (toolbar, menu).
    if (c.answer)
      f.main->Action(QStringLiteral("EditPaste1"))->trigger();
    else
      QTest::keyClick(f.editor->Control(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.editor->GetLines(), c.expected);
    QCOMPARE(f.prompter->attentions.size(), std::strchr(c.pasted, '\t') ? 1 : 0);
    if (!f.prompter->attentions.isEmpty())
      QVERIFY(f.prompter->attentions.first().startsWith(QStringLiteral("Wkleiłeś tekst zawierający znaki tabulacji\r\r")));
    QCOMPARE(f.editor->CaretLine(), 2);
    QCOMPARE(f.editor->CaretColumn(), c.caretColumn);
    QVERIFY(!f.editor->HasSelection());
    QVERIFY(f.editor->Document().IsModified());
  }
}

// The paste command follows the focus, not the active document. The clipboard text holds a
// tabulator on purpose: in the search field it must arrive unconverted, and the document must not
// notice it.
void RearrangeUiTest::pasteGoesToFocusedSearchField() {
  QApplication::clipboard()->setText(QStringLiteral("12\t5"));
  SearchDialog dialog(f.main);
  dialog.show();
  dialog.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  dialog.searchText->setFocus();
  QTRY_VERIFY(dialog.searchText->hasFocus());
  f.main->Action(QStringLiteral("EditPaste1"))->trigger();
  QCOMPARE(dialog.searchText->text(), QStringLiteral("12\t5"));
  QCOMPARE(f.editor->GetLines(), f.original);
  QVERIFY(!f.editor->Document().IsModified());
}

void RearrangeUiTest::blockFillInColumnMode_data() {
  QTest::addColumn<QString>("start");
  QTest::addColumn<QString>("step");
  QTest::addColumn<bool>("removeContent");
  QTest::addColumn<QStringList>("expected");
  // The four lines get 100, 110, 120, 130. With the content kept, each number goes in before
  // "JKL".
  QTest::newRow("in front") << "100" << "10" << false
                            << QStringList{"ABCDEFGHI100JKLmnop", "abcdefghi110jklMNOP",
                                           "ABCDEFGHI120JKLmnop", "abcdefghi130jklMNOP"};
  QTest::newRow("in place") << "100" << "10" << true
                            << QStringList{"ABCDEFGHI100mnop", "abcdefghi110MNOP", "ABCDEFGHI120mnop",
                                           "abcdefghi130MNOP"};
  // Numbers are written at their own width, without padding, so the lines may end up with
  // different lengths: 5, 3, 1 and then "-1" with its sign.
  QTest::newRow("downwards") << "5" << "-2" << true
                             << QStringList{"ABCDEFGHI5mnop", "abcdefghi3MNOP", "ABCDEFGHI1mnop",
                                            "abcdefghi-1MNOP"};
  // "Od:" left empty: refused, then typed.
  QTest::newRow("start typed late") << "" << "1" << true
                                    << QStringList{"ABCDEFGHI7mnop", "abcdefghi8MNOP", "ABCDEFGHI9mnop",
                                                   "abcdefghi10MNOP"};
}

// The block spans columns 10 to 13 with the end left out, which is "JKL" in each of the four
// lines. Besides the text, the test guards what a fill could disturb on the way: the marker, the
// undo history, the caret and the clipboard.
void RearrangeUiTest::blockFillInColumnMode() {
  QFETCH(QString, start);
  QFETCH(QString, step);
  QFETCH(bool, removeContent);
  QFETCH(QStringList, expected);
  SetDocumentLines(f.editor, {QStringLiteral("ABCDEFGHIJKLmnop"), QStringLiteral("abcdefghijklMNOP"),
                              QStringLiteral("ABCDEFGHIJKLmnop"), QStringLiteral("abcdefghijklMNOP")});
  const wirko::Lines before = f.editor->GetLines();
  f.editor->AddMarker(3);
  // Something else on the clipboard besides its text must stay there too.
  auto* held = new QMimeData;
  held->setText(QStringLiteral("schowek"));
  held->setData(QStringLiteral("application/x-wirko-test"), QByteArray("inne"));
  // The clipboard takes ownership of the object, so it must not be deleted here.
  QApplication::clipboard()->setMimeData(held);

  f.editor->SelectColumnBlock(1, 10, 4, 13);
  QVERIFY(f.editor->HasSelection());
  f.main->IdleStep();
  QVERIFY(f.main->Action(QStringLiteral("wypelnij"))->isEnabled());
  bool refused = false;
  f.RunDialog<BlockFillDialog>("wypelnij", [&](BlockFillDialog* dialog) {
    QTest::keyClicks(dialog->startField, start);
    QTest::keyClicks(dialog->stepField, step);
    dialog->removeContent->setChecked(removeContent);
    // An empty start types nothing, so the first OK must be refused and leave the dialog open.
    // Typing 7 and pressing OK again then gives 7, 8, 9, 10.
    if (start.isEmpty()) {
      dialog->okButton->click();
      refused = dialog->isVisible();
      QTest::keyClicks(dialog->startField, "7");
    }
    dialog->okButton->click();
  });
  QCOMPARE(refused, start.isEmpty());
  if (start.isEmpty()) QCOMPARE(f.prompter->shown, QStringList{QStringLiteral("Nie podales prawidlowych liczb")});
  QCOMPARE(f.editor->GetLines(), Cp1250Lines(expected));
  QVERIFY(f.editor->Document().IsModified());
  QCOMPARE(MarkedLines(f.editor), QList<int>{3});
  const int caretLine = f.editor->CaretLine(), caretColumn = f.editor->CaretColumn();
  // One undo has to take back all four lines at once. The caret noted after the fill must then
  // return with the redo.
  f.editor->Control()->undo();
  QCOMPARE(f.editor->GetLines(), before);
  f.editor->Control()->redo();
  QCOMPARE(f.editor->GetLines(), Cp1250Lines(expected));
  QCOMPARE(f.editor->CaretLine(), caretLine);
  QCOMPARE(f.editor->CaretColumn(), caretColumn);
  // Both formats are checked, because putting back only the plain text would lose the private one.
  const QMimeData* after = QApplication::clipboard()->mimeData();
  QCOMPARE(after->text(), QStringLiteral("schowek"));
  QCOMPARE(after->data(QStringLiteral("application/x-wirko-test")), QByteArray("inne"));
}

void RearrangeUiTest::textFillInColumnAndNormalSelections() {
  // The content check box is left alone, so these fills keep the selected text and put the new one
  // in front of it.
  auto fillWith = [this](const char* text) {
    f.main->IdleStep();
    f.RunDialog<BlockFillDialog>("wypelnij", [text](BlockFillDialog* dialog) {
      QTest::keyClicks(dialog->textField, QString::fromLatin1(text));
      dialog->okButton->click();
    });
  };
  SetDocumentLines(f.editor, {QStringLiteral("abcdef"), QStringLiteral("ABCDEF"), QStringLiteral("ab"),
                              QStringLiteral("xyz")});
  f.editor->SelectColumnBlock(1, 2, 3, 5);
  fillWith("X");
  QCOMPARE(f.editor->GetLines(), (wirko::Lines{"aXbcdef", "AXBCDEF", "aXb", "xyz"}));
  QCOMPARE(f.editor->CaretLine(), 1);
  QCOMPARE(f.editor->CaretColumn(), 2);

  // A normal selection is pasted over as a stream: every fill line ends with
  // a break, so the rest of the last selected line moves to a line of its
  // own, and the markers below move with it.
  f.editor->SetSelectionMode(EditorWindow::SelectionMode::Normal);
  f.editor->AddMarker(4);
  f.editor->Control()->setSelection(1, 1, 2, 1);
  fillWith("Y");
  QCOMPARE(f.editor->GetLines(), (wirko::Lines{"aXbcdef", "AYXBCDEF", "Ya", "Xb", "xyz"}));
  QCOMPARE(MarkedLines(f.editor), QList<int>{5});
}

void RearrangeUiTest::textFillOverWholeLines_data() {
  QTest::addColumn<bool>("lineMode");
  QTest::newRow("whole-line mode") << true;
  QTest::newRow("normal mode") << false;
}

// Lines 2-3 selected by keyboard, with their line break: the fill puts the
// text in front of each of them and the document keeps its six lines.
void RearrangeUiTest::textFillOverWholeLines() {
  QFETCH(bool, lineMode);
  SetDocumentLines(f.editor, {"l1", "l2", "l3", "l4", "l5", "l6"});
  f.editor->SetCaret(1, 1);
  FocusEditor();
  QWidget* control = f.editor->Control();
  if (lineMode) {
    QTest::keyClick(control, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(f.editor->GetSelectionMode(), EditorWindow::SelectionMode::Lines);
    QTest::keyClick(control, Qt::Key_Down);
    QTest::keyClick(control, Qt::Key_Down, Qt::ShiftModifier);
  } else {
    QTest::keyClick(control, Qt::Key_Down);
    QTest::keyClick(control, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(control, Qt::Key_Down, Qt::ShiftModifier);
  }
  f.main->IdleStep();
  f.RunDialog<BlockFillDialog>("wypelnij", [](BlockFillDialog* dialog) {
    QTest::keyClicks(dialog->textField, QStringLiteral("X "));
    dialog->okButton->click();
  });
  QCOMPARE(f.editor->GetLines(), (wirko::Lines{"l1", "X l2", "X l3", "l4", "l5", "l6"}));
}

// ñ and è have no byte in Windows-1250: typed, composed, pasted (by the
// command or by the control's own paste), dropped or filled in, they are refused with
// a notice naming them, and the document stays as it was.
void RearrangeUiTest::charactersTheFileCannotHoldAreRefusedWhereTheyEnter() {
  SetDocumentLines(f.editor, {"ab", "cd"});
  f.editor->SetCaret(1, 2);
  FocusEditor();
  QsciScintilla* control = f.editor->Control();
  const QString notice =
      QStringLiteral("Znaku „ñ” (U+00F1) nie ma w stronie kodowej Windows-1250: nie można go wstawić do dokumentu.");

  // The event is built by hand because it is its text, not a key code, that carries the letter.
  // sendEvent delivers it at once, so the notice can be checked on the next line.
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ñ"));
  QApplication::sendEvent(control, &typed);
  QCOMPARE(f.prompter->shown, QStringList{notice});

  // Input methods and dead keys deliver finished text as a commit string without a key press,
  // which is a separate way into the control.
  QInputMethodEvent composed;
  composed.setCommitString(QStringLiteral("è"));
  QApplication::sendEvent(control, &composed);
  QCOMPARE(f.prompter->shown.size(), 2);
  QVERIFY(f.prompter->shown.last().contains(QStringLiteral("„è” (U+00E8)")));

  QApplication::clipboard()->setText(QStringLiteral("xñ\ty"));
  // With everything selected, a paste that slipped through would replace the whole document, so
  // the check of the lines below could not miss it.
  control->selectAll();
  QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(f.prompter->shown.size(), 3);
  QVERIFY(f.prompter->attentions.isEmpty());  // no tabulator question either
  control->paste();  // the control's own paste (its menu, the middle button)
  // The notice may come after paste() has returned, hence the waiting comparison.
  QTRY_COMPARE(f.prompter->shown.size(), 4);
  QCOMPARE(f.prompter->shown.last(), notice);
  QCOMPARE(f.editor->GetLines(), (wirko::Lines{"ab", "cd"}));

  // A drag is taken (or the drop would never arrive) and its drop refused.
  QMimeData dragged;
  dragged.setText(QStringLiteral("xñ"));
  const QPoint at = control->viewport()->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(control->viewport(), &enter);
  QVERIFY(enter.isAccepted());
  QCOMPARE(f.prompter->shown.size(), 4);  // nothing said while dragging
  QDropEvent drop(QPointF(at), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(control->viewport(), &drop);
  QCOMPARE(f.prompter->shown.size(), 5);
  QCOMPARE(f.prompter->shown.last(), notice);
  QCOMPARE(f.editor->GetLines(), (wirko::Lines{"ab", "cd"}));

  // A fill text with ñ keeps the dialog open; a Polish one is filled in.
  f.editor->SetSelectionMode(EditorWindow::SelectionMode::Normal);
  control->setSelection(0, 0, 1, 0);
  f.main->IdleStep();
  bool keptOpen = false;
  f.RunDialog<BlockFillDialog>("wypelnij", [&](BlockFillDialog* dialog) {
    dialog->textField->setText(QStringLiteral("ñ"));
    dialog->okButton->click();
    keptOpen = dialog->isVisible();
    dialog->textField->setText(QStringLiteral("ż"));
    dialog->okButton->click();
  });
  QVERIFY(keptOpen);
  QCOMPARE(f.prompter->shown.last(), notice);
  QCOMPARE(f.editor->GetLines(), Cp1250Lines({"żab", "cd"}));
}

// The macro supplies main() with a QApplication, which widgets need. The .moc file is included
// below because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(RearrangeUiTest)
#include "rearrange_ui_test.moc"
