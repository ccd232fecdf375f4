// The transformation dialog over a real main window and editor window.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>
#include <Qsci/qsciscintilla.h>
#include <functional>

#include "app/mainwindow.h"
#include "common/rewrittenlines.h"
#include "common/scriptedprompter.h"
#include "core/transform/transformpass.h"
#include "editor/editorwindow.h"
#include "common/documentwindowfixture.h"
#include "common/uihelpers.h"
#include "transform/transformdialog.h"

namespace {

// Four lines: a header whose columns 2 and 3 are not numbers, a row with a spare fourth field, an
// empty line, and a row without that field or a final line break. The expected texts below depend
// on these field counts.
const char kDocument[] =
    "Nr X Y\n"
    "1 5762899.7724 7500000.0000 100.0\n"
    "\n"
    "2 5487000 4607000";

const QString kSame = QStringLiteral("Niemożliwa transformacja między tymi samymi układami!");

}  // namespace

// Qt Test runs the private slots on one instance, with init before and cleanup after each test, so
// nothing a test leaves in a member may matter to the next.
class TransformDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void layoutAndHiddenAction();
  void sameEntryIsRefused();
  void typedTextChoosesNoEntry();
  void optionGroupFollowsThe1965Zones();
  void okTransformsTheActiveDocument();
  void defaultOptionIsPolynomial();
  void cancelChangesNothing();

 private:
  // Shows the dialog modally as the action does, lets `answer` work in it.
  void RunDialog(std::function<void(TransformDialog*)> answer) {
    // "Transf" is the same action name that layoutAndHiddenAction looks up on the main window.
    fixture_.RunDialog<TransformDialog>("Transf", answer);
  }

  // Must stay declared before the references below, since members are initialised in declaration
  // order. The references bind to the fixture's own fields, so they show whatever Start puts there
  // without being set again.
  DocumentWindowFixture fixture_;
  MainWindow*& main_ = fixture_.main;
  EditorWindow*& editor_ = fixture_.editor;
  ScriptedPrompter*& prompter_ = fixture_.prompter;
  wirko::Lines& original_ = fixture_.original;
  TransformDialog* dialog_ = nullptr;
};

// Starts the fixture first, because the dialog is looked up among the main window's children. A
// failed check here makes Qt Test skip the test function.
void TransformDialogTest::init() {
  fixture_.Start(kDocument);
  dialog_ = main_->findChild<TransformDialog*>();
  QVERIFY(dialog_ != nullptr);
  QVERIFY(!dialog_->isVisible());
}

void TransformDialogTest::cleanup() {
  fixture_.Stop();
  // init looks the dialog up afresh, so no pointer is carried into the next test.
  dialog_ = nullptr;
}

void TransformDialogTest::layoutAndHiddenAction() {
  // No menu or toolbar offers the command; only its key starts it.
  QAction* transform = main_->Action(QStringLiteral("Transf"));
  QCOMPARE(transform->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+T")));
  // Other objects may hold the action, as a shortcut needs some widget to carry it; only menus and
  // toolbars fail the check.
  for (QObject* shown : transform->associatedObjects())
    QVERIFY(qobject_cast<QMenu*>(shown) == nullptr && qobject_cast<QToolBar*>(shown) == nullptr);
  QCOMPARE(dialog_->windowTitle(), QStringLiteral("Transformacja między układami"));
  // 380 × 226, wider where the font needs it to show every option whole.
  QCOMPARE(dialog_->height(), 226);
  QVERIFY(dialog_->width() >= 380);
  for (QRadioButton* choice : dialog_->CorrectionChoices)
    QVERIFY(choice->width() >= choice->sizeHint().width());
  QVERIFY(dialog_->windowFlags() & Qt::WindowStaysOnTopHint);
  QCOMPARE(dialog_->InputSystem->count(), 21);
  QCOMPARE(dialog_->InputSystem->itemText(10), QStringLiteral("1942 pasy 3 stopniowe poł. 15"));
  // With no entry chosen the index is -1, and the prompt is just text in the edit field, not one
  // of the 21 entries.
  QCOMPARE(dialog_->InputSystem->currentIndex(), -1);
  QCOMPARE(dialog_->InputSystem->currentText(), QStringLiteral("Wybierz układ"));
  QCOMPARE(dialog_->OutputSystem->geometry().topLeft(), QPoint(8, 64));
  QCOMPARE(dialog_->OutputSystem->width(), dialog_->CorrectionGroup->width());
  QCOMPARE(dialog_->CorrectionGroup->title(), QStringLiteral("Opcje korekt układu 65"));
  QCOMPARE(dialog_->CorrectionChoices[2]->text(), QStringLiteral("Ogólna (wielomianowa) - ZALECANA"));
  // The default choice is already checked although the group is disabled until a 1965 zone is
  // chosen.
  QVERIFY(dialog_->CorrectionChoices[2]->isChecked());
  QVERIFY(!dialog_->CorrectionGroup->isEnabled());
  QCOMPARE(dialog_->InputXColumn->value(), 2);
  QCOMPARE(dialog_->ResultXColumn->value(), 5);
  // Each Y column is its X column plus one: 2 gives 3, and 5 gives 6.
  QCOMPARE(dialog_->InputYColumn->text(), QStringLiteral("3"));
  QCOMPARE(dialog_->ResultYColumn->text(), QStringLiteral("6"));
  QCOMPARE(dialog_->TransformButton->text(), QStringLiteral("Transformuj"));
  QCOMPARE(dialog_->CancelButton->text(), QStringLiteral("Anuluj"));
  // The Y columns follow the X columns.
  dialog_->InputXColumn->setValue(7);
  QCOMPARE(dialog_->InputYColumn->text(), QStringLiteral("8"));
  dialog_->ResultXColumn->setValue(10);
  QCOMPARE(dialog_->ResultYColumn->text(), QStringLiteral("11"));
}

void TransformDialogTest::sameEntryIsRefused() {
  // A failed check inside the lambda returns from the lambda only, so the checks after RunDialog
  // still run.
  RunDialog([this](TransformDialog* dialog) {
    dialog->InputSystem->setCurrentIndex(9);  // "1992"
    dialog->OutputSystem->setCurrentIndex(9);
    // Comparing the whole list proves that the message came exactly once.
    QCOMPARE(prompter_->shown, QStringList{kSame});
    // The list changed last loses its choice and is left blank, without the opening prompt; the
    // other list keeps its entry.
    QCOMPARE(dialog->OutputSystem->currentIndex(), -1);
    QCOMPARE(dialog->OutputSystem->currentText(), QString());
    QCOMPARE(dialog->InputSystem->currentIndex(), 9);
    // No second choice: "Wybierz układ!", and the dialog closes.
    dialog->TransformButton->click();
    QCOMPARE(prompter_->shown.last(), QStringLiteral("Wybierz układ!"));
    QVERIFY(!dialog->isVisible());
  });
  QCOMPARE(editor_->GetLines(), original_);
  QVERIFY(!editor_->Document().IsModified());
  // The first list is refused as well when it is the one changed.
  dialog_->OutputSystem->setCurrentIndex(3);
  // The input still holds 9 from the run above, so setting the output to 3 is accepted and only
  // this second change makes the pair equal.
  dialog_->InputSystem->setCurrentIndex(3);
  QCOMPARE(prompter_->shown.last(), kSame);
  QCOMPARE(dialog_->InputSystem->currentIndex(), -1);
  QCOMPARE(dialog_->OutputSystem->currentIndex(), 3);
}

void TransformDialogTest::typedTextChoosesNoEntry() {
  RunDialog([this](TransformDialog* dialog) {
    dialog->InputSystem->setCurrentIndex(0);
    dialog->OutputSystem->setCurrentIndex(7);
    QVERIFY(dialog->CorrectionGroup->isEnabled());
    dialog->InputSystem->lineEdit()->setFocus();
    QTest::keyClicks(dialog->InputSystem->lineEdit(), "xyz");
    QCOMPARE(dialog->InputSystem->currentIndex(), -1);
    // Checking just the ending leaves open whether the keys replaced the entry's text or were
    // added to it.
    QVERIFY(dialog->InputSystem->currentText().endsWith(QStringLiteral("xyz")));
    // Typing dropped entry 0, the only 1965 zone chosen, so the group is disabled again.
    QVERIFY(!dialog->CorrectionGroup->isEnabled());
    // Not even an entry's exact text, when the field is left.
    dialog->OutputSystem->lineEdit()->setFocus();
    dialog->OutputSystem->lineEdit()->selectAll();
    QTest::keyClicks(dialog->OutputSystem->lineEdit(), "1992");
    dialog->InputXColumn->setFocus();
    // Leaving the field is when an editable combo box may match its text to an entry, so the focus
    // change must have happened before the index is checked.
    QTRY_VERIFY(dialog->InputXColumn->hasFocus());
    QCOMPARE(dialog->OutputSystem->currentIndex(), -1);
    QCOMPARE(dialog->OutputSystem->currentText(), QStringLiteral("1992"));
    // Choosing from the list still works after typing.
    dialog->OutputSystem->setCurrentIndex(9);
    QCOMPARE(dialog->OutputSystem->currentIndex(), 9);
    dialog->TransformButton->click();
    // The output is now valid but the input is still -1, so one missing choice is enough for the
    // refusal.
    QCOMPARE(prompter_->shown, QStringList{QStringLiteral("Wybierz układ!")});
  });
  QCOMPARE(editor_->GetLines(), original_);
}

void TransformDialogTest::optionGroupFollowsThe1965Zones() {
  dialog_->InputSystem->setCurrentIndex(0);  // 1965 zone 1
  QVERIFY(dialog_->CorrectionGroup->isEnabled());
  dialog_->OutputSystem->setCurrentIndex(7);  // 2000 zone 7
  QVERIFY(dialog_->CorrectionGroup->isEnabled());
  // click() does nothing on a disabled button, so this has to come while a 1965 zone keeps the
  // group enabled.
  dialog_->CorrectionChoices[1]->click();
  QCOMPARE(dialog_->Options().option, wirko::CorrectionConformal);
  dialog_->InputSystem->setCurrentIndex(9);  // 1992
  QVERIFY(!dialog_->CorrectionGroup->isEnabled());
  QVERIFY(dialog_->CorrectionChoices[1]->isChecked());  // the selection is kept
  dialog_->OutputSystem->setCurrentIndex(4);  // 1965 zone 5, in the second list
  QVERIFY(dialog_->CorrectionGroup->isEnabled());
  dialog_->OutputSystem->setCurrentIndex(20);  // GUGIK80 is not a 1965 zone
  QVERIFY(!dialog_->CorrectionGroup->isEnabled());
  // A code is the list index plus one: index 9 gives 10 and index 20 gives 21.
  QCOMPARE(dialog_->Options().inputCode, 10);
  QCOMPARE(dialog_->Options().outputCode, 21);
}

void TransformDialogTest::okTransformsTheActiveDocument() {
  RunDialog([](TransformDialog* dialog) {
    dialog->InputSystem->setCurrentIndex(7);  // 2000 strefa 21 (7)
    dialog->OutputSystem->setCurrentIndex(9);  // 1992
    dialog->TransformButton->click();
  });
  QCOMPARE(prompter_->shown, QStringList());
  // Every line gains two fields, even the empty one, and ### stands where no coordinates can be
  // read. Results are appended without padding: the four-field row gets them as fields 5 and 6,
  // the three-field row as 4 and 5.
  const wirko::Lines expected = {
      "Nr X Y  ###  ###  ",
      "1 5762899.7724 7500000.0000 100.0  461197.2429  637253.1611  ",
      "  ###  ###  ",
      // Far outside the zone, but computed all the same.
      "2 5487000 4607000  106867.6773  -2231070.2770  ",
  };
  QCOMPARE(editor_->GetLines(), expected);
  QVERIFY(editor_->Document().IsModified());
  // A new edit discards the redo history, which cancelChangesNothing finds still available when
  // nothing was written.
  QVERIFY(!editor_->Control()->isRedoAvailable());
  editor_->Control()->undo();
  // One undo must alter the text and one redo must bring back the full result.
  QVERIFY(editor_->GetLines() != expected);
  editor_->Control()->redo();
  QCOMPARE(editor_->GetLines(), expected);
}

void TransformDialogTest::defaultOptionIsPolynomial() {
  RunDialog([](TransformDialog* dialog) {
    dialog->InputSystem->setCurrentIndex(0);  // 1965 strefa 1
    dialog->OutputSystem->setCurrentIndex(7);
    dialog->TransformButton->click();
  });
  // The expected text comes from running the line transformation directly on the original lines.
  // Fields not set here keep their defaults, which must agree with the untouched dialog.
  wirko::TransformOptions options;
  options.inputCode = 1;
  options.outputCode = 8;
  options.option = wirko::CorrectionPolynomial;
  QCOMPARE(editor_->GetLines(), RewrittenLines(wirko::TransformLineInto, original_, options));
  options.option = wirko::CorrectionConformal;
  // Shows that the two corrections differ on this data; otherwise the comparison above could not
  // tell which one was used.
  QVERIFY(editor_->GetLines() != RewrittenLines(wirko::TransformLineInto, original_, options));
}

void TransformDialogTest::cancelChangesNothing() {
  RunDialog([](TransformDialog* dialog) {
    dialog->InputSystem->setCurrentIndex(7);
    dialog->OutputSystem->setCurrentIndex(9);
    dialog->InputXColumn->setValue(3);
    dialog->CancelButton->click();
  });
  QCOMPARE(editor_->GetLines(), original_);
  QVERIFY(!editor_->Document().IsModified());
  // Any edit would have cleared the redo history, so this also rules out a change that was made
  // and then reverted.
  QVERIFY(editor_->Control()->isRedoAvailable());
  // The choices are kept for the next showing.
  RunDialog([](TransformDialog* dialog) {
    // The second run meets the same dialog object, so the values set before cancelling are still
    // there, with Y at 3 + 1 = 4.
    QCOMPARE(dialog->InputSystem->currentIndex(), 7);
    QCOMPARE(dialog->InputXColumn->value(), 3);
    QCOMPARE(dialog->InputYColumn->text(), QStringLiteral("4"));
    dialog->CancelButton->click();
  });
}

// Supplies main with a QApplication, which the widgets need. Because the Q_OBJECT class lives in a
// .cpp file, the moc output has to be included after it.
QTEST_MAIN(TransformDialogTest)
#include "transform_dialog_test.moc"
