// The column tools, marking by a column, taking out the marked lines and
// finding the last search again, in the running editor: what their dialogs
// refuse (naming the field, the dialog staying open, the document as it
// was), the lines they apply to, and their keys.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>
#include <Qsci/qsciscintilla.h>

#include <functional>

#include "base/documentnumbers.h"
#include "columns/arithmeticdialog.h"
#include "columns/renumberdialog.h"
#include "common/mainwindowfixture.h"
#include "lines/columnmarkdialog.h"
#include "rearrange/reordercolumnsdialog.h"
#include "rearrange/sortdialog.h"
#include "search/searchdialogs.h"

namespace {

const QByteArray kPoints =
    "NR X Y H KOD\r\n"
    "5 5553209.488 7401230.010 209.90 KR\r\n"
    "6 5553210.120 7401234.560\r\n"
    "5 5553209.490 7401230.020 209.91 SL\r\n"
    "7 5553211.300 7401235.800 210.00 KR\r\n";

}  // namespace

// Qt Test calls init before each test slot and cleanup after it, so every test starts from its own
// Start and from kPoints as written above. The tests trigger the main window's actions by name,
// answer the dialogs through Run or WhenModalShown, and compare the whole document's bytes. What
// must not change, such as line breaks, spacing and untouched lines, is therefore checked together
// with what must.
class ColumnToolsUiTest : public QObject, MainWindowFixture {
  Q_OBJECT

 private slots:
  void init() {
    // The period is fixed here because the tests depend on it: "0,5" has to be refused as an
    // operand and "-0.125" accepted.
    SetDocumentDecimalSeparator('.');
    Start();
    editor_ = Open("punkty.txt", kPoints);
    QVERIFY(editor_ != nullptr);
  }
  void cleanup() {
    // Tests leave changed documents behind, among them the new ones the marker commands open, so
    // the flag is cleared on every editor and none is still modified when Stop runs.
    for (EditorWindow* editor : main->EditorWindows()) editor->Document().SetModified(false);
    Stop();
  }

  void badValuesAreRefusedNamingTheField();
  void selectedLinesOnlyAndValuesKept();
  void sortKeysSetAsideThePlainChoices();
  void markingByColumnAmongTheSelectedLines();
  void takingOutMarkedLines();
  void findNextAndPreviousOnTheirKeys();

 private:
  // Shows the action's dialog and lets `fill` fill it in; OK is pressed
  // unless `fill` closed the dialog. Returns whether the dialog was still
  // open after OK.
  template <typename Dialog>
  bool Run(const char* action, std::function<void(Dialog*)> fill) {
    // True means that OK was pressed and the dialog refused to close. False covers both a dialog
    // that accepted its values and one that `fill` cancelled.
    bool stayedOpen = false;
    // This has to be set up before the action is triggered, because a modal dialog holds up
    // trigger() until it closes. That wait also keeps the reference to stayedOpen valid while the
    // dialog is up.
    WhenModalShown<Dialog>([fill, &stayedOpen](Dialog* dialog) {
      fill(dialog);
      if (!dialog->isVisible()) return;
      dialog->okButton->click();
      stayedOpen = dialog->isVisible();
    });
    main->Action(QLatin1String(action))->trigger();
    return stayedOpen;
  }
  QByteArray Bytes() const { return QByteArray::fromStdString(editor_->Document().Bytes()); }

  EditorWindow* editor_ = nullptr;
};

void ColumnToolsUiTest::badValuesAreRefusedNamingTheField() {
  struct Refusal {
    std::function<bool()> run;
    const char* notice;  // its start
  } refusals[] = {
      {[this] {
         return Run<ReorderColumnsDialog>("Kolumny", [](ReorderColumnsDialog* d) { d->columnList->setText("1,,3"); });
       },
       "Kolumny: pusty element listy kolumn"},
      {[this] {
         return Run<ReorderColumnsDialog>("Kolumny", [](ReorderColumnsDialog* d) { d->columnList->setText("3-2"); });
       },
       "Kolumny: "},
      {[this] {
         // "1-" is a well-formed list (column 1 and all after it), so the refusal can come only
         // from the empty separator field.
         return Run<ReorderColumnsDialog>("Kolumny", [](ReorderColumnsDialog* d) {
           d->columnList->setText("1-");
           d->byCharacter->setChecked(true);
           d->separatorCharacter->clear();
         });
       },
       "Znak: podaj jeden znak"},
      {[this] {
         return Run<ArithmeticDialog>("Dzialania", [](ArithmeticDialog* d) {
           d->multiply->setChecked(true);
           d->operand->setText("0,5");  // the separator is the period
         });
       },
       "Liczba: \"0,5\" nie jest liczbą (separator dziesiętny \".\")"},
      {[this] { return Run<RenumberDialog>("Numeruj", [](RenumberDialog* d) { d->start->setText("P"); }); },
       "Kolejno od: \"P\": numer początkowy musi kończyć się cyframi"},
      {[this] {
         return Run<RenumberDialog>("Numeruj", [this](RenumberDialog* d) {
           d->byMap->setChecked(true);
           d->mapFile->setText(dir.filePath("brak.txt"));
         });
       },
       "Według pliku: "},
  };
  for (const Refusal& refusal : refusals) {
    // Emptied before each case, so that the size of 1 below means this dialog gave exactly one
    // notice.
    prompter->shown.clear();
    QVERIFY2(refusal.run(), refusal.notice);
    QCOMPARE(prompter->shown.size(), 1);
    // The expected starts hold Polish letters in UTF-8, hence fromUtf8. Only the start is
    // compared: for "3-2" and the missing map file that is just the field's name.
    QVERIFY2(prompter->shown.first().startsWith(QString::fromUtf8(refusal.notice)), qPrintable(prompter->shown.first()));
    QCOMPARE(Bytes(), kPoints);
    // Equal bytes alone would not show an edit that was made and reverted; the flag must be
    // untouched too.
    QVERIFY(!editor_->Document().IsModified());
  }
  // A map line that is not "OLD NEW" is named with its line.
  const QString map = dir.filePath("zamiana.txt");
  // The first line is a good pair and the second has a third field, so the notice must give the
  // number of the faulty line, counted from 1, and not simply that of the first line.
  QVERIFY(WriteFileBytes(map, "5 P5\r\n6 P6 x\r\n"));
  prompter->shown.clear();
  QVERIFY(Run<RenumberDialog>("Numeruj", [&map](RenumberDialog* d) { d->mapFile->setText(map); }));
  QVERIFY2(prompter->shown.value(0).contains(QStringLiteral("linia 2")), qPrintable(prompter->shown.value(0)));
  QCOMPARE(Bytes(), kPoints);
}

void ColumnToolsUiTest::selectedLinesOnlyAndValuesKept() {
  // Lines 2 to 3 selected (the selection ends in line 3).
  const QByteArray before = Bytes();
  editor_->Control()->setSelection(1, 0, 2, 1);
  QVERIFY(!Run<ArithmeticDialog>("Dzialania", [](ArithmeticDialog* d) {
    d->column->setValue(4);
    d->add->setChecked(true);
    d->operand->setText("-0.125");
  }));
  QCOMPARE(Bytes(), QByteArray("NR X Y H KOD\r\n"
                               "5 5553209.488 7401230.010 209.775 KR\r\n"
                               "6 5553210.120 7401234.560 ### \r\n"
                               "5 5553209.490 7401230.020 209.91 SL\r\n"
                               "7 5553211.300 7401235.800 210.00 KR\r\n"));
  QVERIFY(editor_->Document().IsModified());
  // One undo step, the text before it kept.
  const QByteArray after = Bytes();
  editor_->Control()->undo();
  QCOMPARE(Bytes(), before);
  editor_->Control()->redo();
  QCOMPARE(Bytes(), after);

  // Without a selection, every line; the dialog shows what was last typed.
  editor_->SetCaret(1, 1);
  QVERIFY(!Run<ReorderColumnsDialog>("Kolumny", [](ReorderColumnsDialog* d) {
    QVERIFY(d->columnList->text().isEmpty());
    d->columnList->setText(" 1,3,2,5- ");
    d->byTab->setChecked(true);
  }));
  QVERIFY(!Run<ArithmeticDialog>("Dzialania", [](ArithmeticDialog* d) {
    QCOMPARE(d->column->value(), 4);
    QCOMPARE(d->operand->text(), QStringLiteral("-0.125"));
    // Cancelled, so the bytes compared next are the work of the column reordering alone.
    d->cancelButton->click();
  }));
  QCOMPARE(Bytes(), QByteArray("NR\tY\tX\tKOD\r\n"
                               "5\t7401230.010\t5553209.488\tKR\r\n"
                               "6\t7401234.560\t5553210.120\r\n"
                               "5\t7401230.020\t5553209.490\tSL\r\n"
                               "7\t7401235.800\t5553211.300\tKR\r\n"));
  QVERIFY(!Run<ReorderColumnsDialog>("Kolumny", [](ReorderColumnsDialog* d) {
    QCOMPARE(d->columnList->text(), QStringLiteral(" 1,3,2,5- "));
    QVERIFY(d->byTab->isChecked());
    d->cancelButton->click();
  }));
}

void ColumnToolsUiTest::sortKeysSetAsideThePlainChoices() {
  // The sort dialog exists before it is ever shown, so its fields can be set and read here without
  // opening it.
  auto* dialog = main->findChild<SortDialog*>();
  QVERIFY(dialog != nullptr);
  QGroupBox* order = dialog->findChild<QGroupBox*>(QStringLiteral("kolejnosc"));
  QGroupBox* kind = dialog->findChild<QGroupBox*>(QStringLiteral("porownanie"));
  QVERIFY(order->isEnabled() && kind->isEnabled());
  QVERIFY(dialog->Options().keys.empty());  // the plain sort
  QCOMPARE(dialog->keys[0].column->text(), QStringLiteral("brak"));
  QVERIFY(!dialog->keys[0].kind->isEnabled());

  // A key in the second row only: it is the sort's one key.
  dialog->keys[1].column->setValue(1);
  dialog->keys[1].kind->setCurrentIndex(2);
  dialog->keys[1].direction->setCurrentIndex(1);
  QVERIFY(!order->isEnabled() && !kind->isEnabled());
  const wirko::SortOptions options = dialog->Options();
  // The empty first row is skipped and not passed on as a key with column 0.
  QCOMPARE(options.keys.size(), std::size_t(1));
  QCOMPARE(options.keys[0].column, 1);
  QCOMPARE(options.keys[0].kind, wirko::KeyKind::Id);
  QVERIFY(options.keys[0].descending);

  // Lines 2 to 5, by point number downwards; the heading stays first.
  editor_->Control()->setSelection(1, 0, 4, 3);
  // The dialog is shown with the key set above still in its second row, so pressing OK is enough.
  // The two lines of point 5 keep their order (209.90 before 209.91) although the sort is
  // descending: direction reverses the comparison, not the order of equal lines.
  WhenModalShown<SortDialog>([](SortDialog* d) { d->okButton->click(); });
  main->Action(QStringLiteral("Sortuj"))->trigger();
  QCOMPARE(Bytes(), QByteArray("NR X Y H KOD\r\n"
                               "7 5553211.300 7401235.800 210.00 KR\r\n"
                               "6 5553210.120 7401234.560\r\n"
                               "5 5553209.488 7401230.010 209.90 KR\r\n"
                               "5 5553209.490 7401230.020 209.91 SL\r\n"));
  // Column 0 switches the row off, and with no key left the plain choices are available again.
  dialog->keys[1].column->setValue(0);
  QVERIFY(order->isEnabled() && kind->isEnabled());
}

void ColumnToolsUiTest::markingByColumnAmongTheSelectedLines() {
  editor_->AddMarker(1);
  QVERIFY(!Run<ColumnMarkDialog>("DuplikatyKolumny", [](ColumnMarkDialog* d) {
    QCOMPARE(d->windowTitle(), QStringLiteral("Zaznacz duplikaty w kolumnie"));
    d->column->setValue(1);
  }));
  QCOMPARE(MarkedLines(editor_), QList<int>{4});
  // Among lines 3 to 5 point 5 is single; the markers found replace the others.
  editor_->Control()->setSelection(2, 0, 4, 1);
  QVERIFY(!Run<ColumnMarkDialog>("PojedynczeKolumny", [](ColumnMarkDialog* d) {
    QCOMPARE(d->windowTitle(), QStringLiteral("Zaznacz pojedyncze w kolumnie"));
    QCOMPARE(d->column->value(), 1);
  }));
  QCOMPARE(MarkedLines(editor_), (QList<int>{3, 4, 5}));
  QCOMPARE(Bytes(), kPoints);
}

void ColumnToolsUiTest::takingOutMarkedLines() {
  // Nothing marked (a marker on the file's end marks no line): a notice only.
  editor_->AddMarker(6);
  main->Action(QStringLiteral("MarkerWytnijDoPliku"))->trigger();
  QCOMPARE(prompter->shown.value(0), QStringLiteral("Żadna linia nie ma markera."));
  QCOMPARE(main->EditorWindows().size(), 1);
  QCOMPARE(Bytes(), kPoints);

  for (int line : {2, 4}) editor_->AddMarker(line);
  main->Action(QStringLiteral("MarkerWytnijDoPliku"))->trigger();
  EditorWindow* taken = main->ActiveEditor();
  QCOMPARE(main->EditorWindows().size(), 2);
  QCOMPARE(QByteArray::fromStdString(taken->Document().Bytes()),
           QByteArray("5 5553209.488 7401230.010 209.90 KR\r\n5 5553209.490 7401230.020 209.91 SL\r\n"));
  QVERIFY(taken->Document().FileName().isEmpty());
  // The new document has no file name and counts as modified, since its lines are no longer in the
  // source and are not saved anywhere yet.
  QVERIFY(taken->Document().IsModified());
  QCOMPARE(Bytes(), QByteArray("NR X Y H KOD\r\n6 5553210.120 7401234.560\r\n7 5553211.300 7401235.800 210.00 KR\r\n"));

  // A text without a final line break gives one without it; the source stays.
  EditorWindow* lf = Open("lf.txt", "a\nb\nc");
  // Marked from the bottom up on purpose: the lines must come out in document order, "a" before
  // "c", not in the order of marking.
  lf->AddMarker(3);
  lf->AddMarker(1);
  main->Action(QStringLiteral("MarkerKopiujDoPliku"))->trigger();
  QCOMPARE(QByteArray::fromStdString(main->ActiveEditor()->Document().Bytes()), QByteArray("a\nc"));
  QCOMPARE(QByteArray::fromStdString(lf->Document().Bytes()), QByteArray("a\nb\nc"));
  QCOMPARE(MarkedLines(lf), (QList<int>{1, 3}));
  QVERIFY(!lf->Document().IsModified());
}

void ColumnToolsUiTest::findNextAndPreviousOnTheirKeys() {
  QCOMPARE(main->Action(QStringLiteral("SzukajNastepny"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+F3")));
  QCOMPARE(main->Action(QStringLiteral("SzukajPoprzedni"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+F3")));
  editor_->Control()->setFocus();
  auto caretLine = [this] { return editor_->CaretLine(); };
  // No search yet: the key opens the search dialog.
  QTest::keyClick(editor_->Control(), Qt::Key_F3, Qt::ControlModifier);
  auto* dialog = main->findChild<SearchDialog*>();
  QTRY_VERIFY(dialog != nullptr && dialog->isVisible());
  dialog->searchText->setText(QStringLiteral("KR"));
  dialog->Find();
  QCOMPARE(caretLine(), 2);
  dialog->close();
  // A closed search dialog is deleted, possibly a little later, so the test waits until it is
  // gone. The searches that follow must work from what was remembered, without the dialog.
  QTRY_VERIFY(main->findChild<SearchDialog*>() == nullptr);
  main->activateWindow();
  // Shortcuts are matched in the active window, so the keys are sent only once the main window is
  // active again.
  QTRY_VERIFY(main->isActiveWindow());
  editor_->Control()->setFocus();
  QTest::keyClick(editor_->Control(), Qt::Key_F3, Qt::ControlModifier);
  QCOMPARE(caretLine(), 5);
  QCOMPARE(editor_->Control()->selectedText(), QStringLiteral("KR"));
  QTest::keyClick(editor_->Control(), Qt::Key_F3, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(caretLine(), 2);  // the occurrence before the one found, not it again
  // At the end the dialog's question: Cancel stays, OK searches from the top.
  prompter->shown.clear();
  QTest::keyClick(editor_->Control(), Qt::Key_F3, Qt::ControlModifier);
  QTest::keyClick(editor_->Control(), Qt::Key_F3, Qt::ControlModifier);
  QCOMPARE(prompter->shown, QStringList{QStringLiteral("Koniec pliku. Szukać od początku?")});
  QCOMPARE(caretLine(), 5);
  // The answer must be queued before the key press, because the question is asked while the key is
  // being handled.
  prompter->answers.enqueue(QMessageBox::Ok);
  QTest::keyClick(editor_->Control(), Qt::Key_F3, Qt::ControlModifier);
  QCOMPARE(caretLine(), 2);
  QCOMPARE(Bytes(), kPoints);
}

// The test class is defined in this source file, so the code moc generates for its Q_OBJECT has to
// be included after it.
QTEST_MAIN(ColumnToolsUiTest)
#include "column_tools_ui_test.moc"
