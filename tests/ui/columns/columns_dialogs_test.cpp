// The column tool dialogs over a real main window and editor window: OK
// rewrites the active document, Anuluj leaves it alone, and the dialogs keep
// their values between showings.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <Qsci/qsciscintilla.h>
#include <functional>

#include "base/documentnumbers.h"
#include "app/mainwindow.h"
#include "columns/anglenotationdialog.h"
#include "columns/sheetdialog.h"
#include "columns/roundingdialog.h"
#include "common/rewrittenlines.h"
#include "common/scriptedprompter.h"
#include "core/columns/angle_notation.h"
#include "core/columns/map_sheets.h"
#include "core/columns/rounding.h"
#include "core/text/numbers.h"
#include "editor/editorwindow.h"
#include "common/documentwindowfixture.h"
#include "common/uihelpers.h"

namespace {

// Lines are indexed from 0 below: [1] is the first point and [3] the second, with the heading and
// an empty line between them in the count. The last line has no line break.
const char kDocument[] =
    "Nr X Y Kat\n"
    "1 5605000.00 4500000.00 123.5\n"
    "\n"
    "2 5595000.12 6548000.34 -45.75";

}  // namespace

// Each test starts with kDocument in a new main window. Expected lines come from the core function
// run with the options that the dialog was given, and single lines are also compared with literal
// text, so that a change in the core function itself shows up.
class ColumnsDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void roundingOkAndCancel();
  void angleNotationOkAndPersistence();
  void mapSheetsScaleRulesOkAndCancel();
  void onlyTheActiveWindowChanges();

 private:
  template <typename T>
  void RunDialog(const char* action, std::function<void(T*)> answer) {
    fixture_.RunDialog<T>(action, answer);
  }

  DocumentWindowFixture fixture_;
  // These references bind to the fixture's own members, so they follow whatever Start puts there.
  // fixture_ has to be declared before them, as members are initialized in order of declaration.
  MainWindow*& main_ = fixture_.main;
  EditorWindow*& editor_ = fixture_.editor;
  wirko::Lines& original_ = fixture_.original;
};

void ColumnsDialogsTest::init() {
  // The map sheet test changes the separator, so it is set again for every test.
  SetDocumentDecimalSeparator('.');
  fixture_.Start(kDocument);
}

void ColumnsDialogsTest::cleanup() { fixture_.Stop(); }

void ColumnsDialogsTest::roundingOkAndCancel() {
  // Anuluj: nothing changes, but the boxes keep what was typed.
  RunDialog<RoundingDialog>("Zaokraglij", [](RoundingDialog* dialog) {
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Zaokrąglij"));
    // What is typed first goes into the first field, not to OK.
    QTRY_VERIFY2(QApplication::focusWidget() == dialog->SourceColumn ||
                     dialog->SourceColumn->isAncestorOf(QApplication::focusWidget()),
                 QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    // The values of a first showing. The checks depend on no earlier run having changed them.
    QCOMPARE(dialog->SourceColumn->value(), 1);
    QCOMPARE(dialog->ResultColumn->value(), 2);
    QCOMPARE(dialog->Decimals->value(), 4);
    QCOMPARE(dialog->Decimals->maximum(), 10);
    // These differ from the first values, so the next showing can tell kept values from defaults.
    dialog->SourceColumn->setValue(4);
    dialog->ResultColumn->setValue(5);
    dialog->Decimals->setValue(0);
    dialog->cancelButton->click();
  });
  QCOMPARE(editor_->GetLines(), original_);
  QVERIFY(!editor_->Document().IsModified());

  RunDialog<RoundingDialog>("Zaokraglij", [](RoundingDialog* dialog) {
    QCOMPARE(dialog->SourceColumn->value(), 4);
    QCOMPARE(dialog->ResultColumn->value(), 5);
    QCOMPARE(dialog->Decimals->value(), 0);
    dialog->okButton->click();
  });
  wirko::Lines expected = original_;
  // The options are source column 4, result column 5 and 0 decimals, as left in the dialog by the
  // cancelled run. expected is a copy, so original_ stays as loaded for the undo check.
  expected = RewrittenLines(wirko::RoundLineInto, expected, wirko::RoundOptions{4, 5, 0});
  QCOMPARE(editor_->GetLines(), expected);
  // 123.5 in column 4 rounds to 124, which is added as column 5 with a blank after it.
  QCOMPARE(editor_->GetLines()[1], std::string("1 5605000.00 4500000.00 123.5 124 "));
  QVERIFY(editor_->Document().IsModified());
  // One undo step: back to the file as loaded, and forth again.
  editor_->Control()->undo();
  QCOMPARE(editor_->GetLines(), original_);
  QVERIFY(!editor_->Document().IsModified());
  editor_->Control()->redo();
  // Redo has to bring back the whole result at once, as undo took it away at once.
  QCOMPARE(editor_->GetLines(), expected);
}

void ColumnsDialogsTest::angleNotationOkAndPersistence() {
  RunDialog<AngleNotationDialog>("StopnieDzies", [](AngleNotationDialog* dialog) {
    QCOMPARE(dialog->windowTitle(), QStringLiteral("SSMMSS - Dziesiętne"));
    QVERIFY(dialog->DoSSMMSS->isChecked());
    QCOMPARE(dialog->SpinDziesietne->value(), 10);
    QCOMPARE(dialog->SpinStopnie->value(), 2);
    // The labels follow the degrees column: minutes stand one column after it and seconds two, so
    // 2 gives 3 and 4, and 5 gives 6 and 7.
    QCOMPARE(dialog->LabelMinuty->text(), QStringLiteral("3"));
    QCOMPARE(dialog->LabelSekundy->text(), QStringLiteral("4"));
    dialog->SpinDziesietne->setValue(4);
    dialog->SpinStopnie->setValue(5);
    QCOMPARE(dialog->LabelMinuty->text(), QStringLiteral("6"));
    QCOMPARE(dialog->LabelSekundy->text(), QStringLiteral("7"));
    dialog->okButton->click();
  });
  // Column 4 is decimal and the result starts at column 5: 123.5 becomes 123 degrees, 30 minutes
  // (0.5 times 60) and 0 seconds in columns 5 to 7.
  wirko::Lines expected = original_;
  wirko::AngleNotationOptions options;
  options.decimalColumn = 4;
  options.degreesColumn = 5;
  expected = RewrittenLines(wirko::ConvertAngleLineInto, expected, options);
  QCOMPARE(editor_->GetLines(), expected);
  QVERIFY(editor_->Document().IsModified());
  QVERIFY(!editor_->Control()->isRedoAvailable());

  // The next showing has the values of the last run; the other direction
  // puts the decimal value back after the seconds.
  RunDialog<AngleNotationDialog>("StopnieDzies", [](AngleNotationDialog* dialog) {
    QCOMPARE(dialog->SpinDziesietne->value(), 4);
    QCOMPARE(dialog->SpinStopnie->value(), 5);
    QCOMPARE(dialog->LabelMinuty->text(), QStringLiteral("6"));
    dialog->DoDziesietne->setChecked(true);
    // Columns 5 to 7 hold degrees, minutes and seconds after the first run, so 8 is the first free
    // column.
    dialog->SpinDziesietne->setValue(8);
    dialog->okButton->click();
  });
  // degreesColumn stays 5 from above, and expected already holds the first run's result, because
  // the second run works on the converted document.
  options.decimalColumn = 8;
  options.direction = wirko::AngleConversion::DmsToDecimal;
  expected = RewrittenLines(wirko::ConvertAngleLineInto, expected, options);
  QCOMPARE(editor_->GetLines(), expected);
  // 123 + 30 / 60 + 0 / 3600 gives back 123.5, written with eight decimals in column 8.
  QCOMPARE(editor_->GetLines()[1],
           std::string("1 5605000.00 4500000.00 123.5 123  30  0.00000000  123.50000000 "));

  // Anuluj keeps the document.
  editor_->Document().SetModified(false);
  RunDialog<AngleNotationDialog>("StopnieDzies", [](AngleNotationDialog* dialog) {
    QVERIFY(dialog->DoDziesietne->isChecked());
    dialog->cancelButton->click();
  });
  QCOMPARE(editor_->GetLines(), expected);
  // The flag was cleared before this showing, so it would be set again if cancelling had touched
  // the document.
  QVERIFY(!editor_->Document().IsModified());
}

// Unlike the rounding dialog, this one forgets its choices on Anuluj and takes over new ones with
// OK. The three showings check this in turn: cancel, OK after finding the first values again, and
// a last look at what OK stored.
void ColumnsDialogsTest::mapSheetsScaleRulesOkAndCancel() {
  RunDialog<SheetDialog>("Godla", [](SheetDialog* dialog) {
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Wstaw godła"));
    QCOMPARE(dialog->ComboUklad->count(), 14);
    QCOMPARE(dialog->ComboUklad->itemText(13), QStringLiteral("Numer ewidencyjny KERG strefa 5"));
    QCOMPARE(dialog->ComboSkala->count(), 8);
    QCOMPARE(dialog->ComboUklad->currentText(), QStringLiteral("1965 strefa 1"));
    QCOMPARE(dialog->ComboSkala->currentText(), QStringLiteral("10000"));
    QCOMPARE(dialog->SpinX->value(), 2);
    // The Y column is not chosen but shown as the one after X: 2 gives 3, and 7 gives 8.
    QCOMPARE(dialog->LabelY->text(), QStringLiteral("3"));
    QCOMPARE(dialog->SpinWynik->value(), 5);
    // The 2000 zones go down to 1:10000 only; KERG is always 1:10000.
    dialog->ComboSkala->setCurrentText(QStringLiteral("50000"));
    dialog->ComboUklad->setCurrentText(QStringLiteral("2000 strefa 2"));
    // The scale was 50000 when the zone changed, so the change of system itself has to correct it;
    // the next step tries a scale that is not allowed while the zone stays.
    QCOMPARE(dialog->ComboSkala->currentText(), QStringLiteral("10000"));
    dialog->ComboSkala->setCurrentText(QStringLiteral("25000"));
    QCOMPARE(dialog->ComboSkala->currentText(), QStringLiteral("10000"));
    dialog->ComboSkala->setCurrentText(QStringLiteral("500"));
    QCOMPARE(dialog->ComboSkala->currentText(), QStringLiteral("500"));
    dialog->ComboUklad->setCurrentText(QStringLiteral("Numer ewidencyjny KERG strefa 1"));
    // The scale was 500, allowed for the 2000 zones, and moves to 10000 with the change to KERG.
    QCOMPARE(dialog->ComboSkala->currentText(), QStringLiteral("10000"));
    dialog->SpinX->setValue(7);
    QCOMPARE(dialog->LabelY->text(), QStringLiteral("8"));
    dialog->cancelButton->click();
  });
  QCOMPARE(editor_->GetLines(), original_);
  QVERIFY(!editor_->Document().IsModified());

  // Anuluj dropped the choices: the dialog shows the last settings again.
  // A 2000 zone reads with the period whatever the program's separator, and
  // leaves the period as the separator.
  SetDocumentDecimalSeparator(',');
  RunDialog<SheetDialog>("Godla", [](SheetDialog* dialog) {
    QCOMPARE(dialog->ComboUklad->currentText(), QStringLiteral("1965 strefa 1"));
    QCOMPARE(dialog->SpinX->value(), 2);
    dialog->ComboUklad->setCurrentText(QStringLiteral("2000 strefa 2"));
    dialog->ComboSkala->setCurrentText(QStringLiteral("500"));
    dialog->SpinWynik->setValue(4);
    dialog->okButton->click();
  });
  wirko::Lines expected = original_;
  wirko::SheetOptions options;
  // Scheme 7 is the choice "2000 strefa 2". The X column is left at its default, as the dialog
  // showed 2 and the test did not change it.
  options.schemeCode = 7;
  options.scale = 500;
  options.resultColumn = 4;
  expected = RewrittenLines(wirko::InsertSheetDesignationInto, expected, options);
  QCOMPARE(editor_->GetLines(), expected);
  // The designation goes in as column 4 and pushes the angle -45.75 to column 5.
  QCOMPARE(editor_->GetLines()[3], std::string("2 5595000.12 6548000.34  6.135.27.21.3.3 -45.75"));
  // The first point lies outside the zone and gets a word in place of a designation, so the
  // columns after it move in the same way as in other lines.
  QCOMPARE(editor_->GetLines()[1],
           std::string("1 5605000.00 4500000.00  Poza_obszarem 123.5"));
  QVERIFY(editor_->Document().IsModified());
  QVERIFY(!editor_->Control()->isRedoAvailable());
  // It was a comma before the dialog opened, so the period shows that OK changed it.
  QCOMPARE(DocumentDecimalSeparator(), '.');

  // OK stored the settings: they come back at the next showing.
  RunDialog<SheetDialog>("Godla", [](SheetDialog* dialog) {
    QCOMPARE(dialog->ComboUklad->currentText(), QStringLiteral("2000 strefa 2"));
    QCOMPARE(dialog->ComboSkala->currentText(), QStringLiteral("500"));
    QCOMPARE(dialog->SpinWynik->value(), 4);
    dialog->cancelButton->click();
  });
}

void ColumnsDialogsTest::onlyTheActiveWindowChanges() {
  EditorWindow* second = main_->OpenEditorWindow();
  // Activation may come later through the event loop. The tool works on the active window, so the
  // test waits before it goes on.
  QTRY_COMPARE(main_->ActiveEditor(), second);
  ReplaceLines(second, {"1 2.25"});
  RunDialog<RoundingDialog>("Zaokraglij", [](RoundingDialog* dialog) {
    dialog->SourceColumn->setValue(2);
    dialog->ResultColumn->setValue(3);
    dialog->Decimals->setValue(1);
    dialog->okButton->click();
  });
  // 2.25 lies exactly between 2.2 and 2.3 and is rounded up; a rule of rounding to the even digit
  // would give 2.2.
  QCOMPARE(second->GetLines(), wirko::Lines{"1 2.25 2.3 "});
  QCOMPARE(editor_->GetLines(), original_);
  QVERIFY(!editor_->Document().IsModified());
  // The second window was opened by this test, so the test clears its flag itself before cleanup.
  second->Document().SetModified(false);
}

QTEST_MAIN(ColumnsDialogsTest)
#include "columns_dialogs_test.moc"
