// The dialogs of sorting, column arrangement and block fill and the two
// "Uwaga!" question windows, on their own: initial states, enable rules, the
// settings they hand over, and when they stay open.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include "base/questionwindows.h"
#include "common/scriptedprompter.h"
#include "common/uihelpers.h"
#include "rearrange/sortdialog.h"
#include "rearrange/arrangecolumnsdialog.h"
#include "rearrange/blockfilldialog.h"

// Drives each dialog through its own widgets, with clicks, typed keys and set values, then reads
// back what it would hand to its caller through Options(), FillLines() and result(). Every slot
// builds its dialogs afresh, so no dialog state passes from one test to the next and their order
// is free. The question windows run modally inside the Prompts() calls, so the click that answers
// them has to be arranged with WhenModalShown before the call is made.
class RearrangeDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void sortDialogSettingsAndFailedSort();
  void arrangeDialogEnableRulesAndOptions();
  void tabQuestionLinesAndPlace();
  void questionWindowBreaksLinesAtCarriageReturns();
  void fillDialogChoosesByTypingAndChecksNumbers();
};

void RearrangeDialogsTest::sortDialogSettingsAndFailedSort() {
  SortDialog dialog;
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Sortowanie"));
  QVERIFY(dialog.ascending->isChecked());
  QVERIFY(dialog.asTexts->isChecked());
  QVERIFY(!dialog.removeDuplicates->isChecked());
  QCOMPARE(dialog.Options().kind, wirko::SortKind::Text);

  dialog.descending->setChecked(true);
  dialog.asNumbers->setChecked(true);
  dialog.removeDuplicates->setChecked(true);
  const wirko::SortOptions options = dialog.Options();
  QCOMPARE(options.kind, wirko::SortKind::Number);
  QCOMPARE(options.order, wirko::SortOrder::Descending);
  QVERIFY(options.removeDuplicates);
  // No range is filled in, although kind, order and duplicates have all been changed by now.
  QVERIFY(!options.range);

  // A sort that fails keeps the dialog open; one that succeeds closes it.
  bool succeed = false;
  // Counts calls of the runner: two clicks on OK make 2, and the later Cancel must leave it at 2,
  // which shows that cancelling never sorts.
  int runs = 0;
  // The captures are references, so setting succeed later changes the answer of the runner already
  // installed.
  dialog.SetSortRunner([&](const wirko::SortOptions&) {
    ++runs;
    return succeed;
  });
  dialog.show();
  dialog.okButton->click();
  QVERIFY(dialog.isVisible());
  succeed = true;
  dialog.okButton->click();
  QVERIFY(!dialog.isVisible());
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(runs, 2);
  dialog.show();
  dialog.cancelButton->click();
  QCOMPARE(dialog.result(), int(QDialog::Rejected));
  QCOMPARE(runs, 2);
  // The settings stay for the next use.
  QVERIFY(dialog.asNumbers->isChecked());
}

void RearrangeDialogsTest::arrangeDialogEnableRulesAndOptions() {
  ArrangeColumnsDialog dialog;
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Uporządkuj kolumny"));
  QVERIFY(dialog.bySpaces->isChecked());
  QCOMPARE(dialog.widthSpin->value(), 14);
  QCOMPARE(dialog.widthSpin->minimum(), 1);
  QCOMPARE(dialog.widthSpin->maximum(), 1000);
  QCOMPARE(dialog.countSpin->value(), 3);
  QVERIFY(dialog.alignLeft->isChecked() && !dialog.alignRight->isChecked());
  QCOMPARE(dialog.alignLeft->toolTip(), QStringLiteral("Wyrównaj do lewej"));
  QCOMPARE(dialog.alignRight->toolTip(), QStringLiteral("Wyrównaj do prawej"));
  QVERIFY(!dialog.alignLeft->icon().isNull() && !dialog.alignRight->icon().isNull());
  QVERIFY(dialog.allColumns->isChecked());
  QVERIFY(!dialog.countSpin->isEnabled() && !dialog.countLabel->isEnabled());
  QVERIFY(dialog.widthSpin->isEnabled());
  wirko::ArrangeOptions options = dialog.Options();
  QCOMPARE(options.separation, wirko::ColumnSeparation::Spaces);
  // A count of 0 stands for all columns: the disabled spin box still holds 3, but its value is not
  // handed over while allColumns is checked.
  QCOMPARE(options.count, 0);
  QVERIFY(!options.alignRight);

  // Exactly one alignment button is down.
  dialog.alignRight->click();
  QVERIFY(dialog.alignRight->isChecked() && !dialog.alignLeft->isChecked());
  // Clicking the button that is already down must not release it, as a lone checkable button
  // would; otherwise no alignment would be chosen.
  dialog.alignRight->click();
  QVERIFY(dialog.alignRight->isChecked());

  dialog.allColumns->setChecked(false);
  QVERIFY(dialog.countSpin->isEnabled() && dialog.countLabel->isEnabled());
  dialog.countSpin->setValue(2);
  dialog.widthSpin->setValue(6);
  options = dialog.Options();
  QCOMPARE(options.count, 2);
  QCOMPARE(options.width, 6);
  QVERIFY(options.alignRight);

  dialog.byTabs->setChecked(true);
  // The casts give the braced list a single element type, without which the loop could not deduce
  // one from labels, spin boxes and buttons.
  for (QWidget* w : {static_cast<QWidget*>(dialog.widthLabel), static_cast<QWidget*>(dialog.widthSpin),
                     static_cast<QWidget*>(dialog.alignLeft), static_cast<QWidget*>(dialog.alignRight)})
    QVERIFY(!w->isEnabled());
  // The count follows allColumns alone, which is still unchecked here, so splitting by tabulators
  // leaves it enabled.
  QVERIFY(dialog.countSpin->isEnabled());
  QCOMPARE(dialog.Options().separation, wirko::ColumnSeparation::Tabs);
  dialog.bySpaces->setChecked(true);
  QVERIFY(dialog.widthSpin->isEnabled() && dialog.alignRight->isEnabled());
}

void RearrangeDialogsTest::tabQuestionLinesAndPlace() {
  QWidget mainWindow;
  mainWindow.setGeometry(100, 80, 900, 700);
  mainWindow.show();
  TabConversionQuestion window(&mainWindow);
  QCOMPARE(window.windowTitle(), QStringLiteral("Uwaga!"));
  // Without a close button in the title bar, the window asks to be answered with one of its two
  // buttons.
  QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
  QStringList shown;
  // The labels come back in child order, so the comparison below fixes the order of the lines as
  // well as their wording.
  for (const QLabel* label : window.findChildren<QLabel*>()) shown << label->text();
  QCOMPARE(shown, (QStringList{QStringLiteral("Plik zawiera ZNAKI TABULACJI!!!"),
                               QStringLiteral("Zanaczanie kolumnowe (bloki kolumnowe) nie działa intuicyjnie"),
                               QStringLiteral("jeśli plik zawiera tabulacje."),
                               QStringLiteral("Zalecana jest zamiana wszystkich tabulacji na spacje."),
                               QStringLiteral("Może to zająć dłuższą chwilę."),
                               QStringLiteral("Czy chcesz zamienić znaki tabulacji na spacje?")}));
  QCOMPARE(window.yesButton->text(), QStringLiteral("Tak"));
  QCOMPARE(window.noButton->text(), QStringLiteral("Nie"));
  window.show();
  // Centres are whole pixels, so rounding may shift each axis by one; a sum of 2 allows for that.
  QVERIFY((window.frameGeometry().center() - mainWindow.frameGeometry().center()).manhattanLength() <= 2);
  window.close();

  for (bool yes : {true, false}) {
    // Must come before AskTabConversion, which does not return until a button in the window is
    // pressed.
    WhenModalShown<TabConversionQuestion>([yes](TabConversionQuestion* w) { (yes ? w->yesButton : w->noButton)->click(); });
    QCOMPARE(Prompts().AskTabConversion(&mainWindow), yes);
  }
}

void RearrangeDialogsTest::questionWindowBreaksLinesAtCarriageReturns() {
  QuestionWindow window(QStringLiteral("Pierwsza\rDruga\r\rCzwarta?"));
  QCOMPARE(window.windowTitle(), QStringLiteral("Uwaga!"));
  // Each carriage return becomes one line feed, so the doubled one survives as an empty line
  // before "Czwarta?".
  QCOMPARE(window.text->text(), QStringLiteral("Pierwsza\nDruga\n\nCzwarta?"));
  QVERIFY(window.text->alignment() & Qt::AlignHCenter);
  for (bool yes : {true, false}) {
    WhenModalShown<QuestionWindow>([yes](QuestionWindow* w) { (yes ? w->yesButton : w->noButton)->click(); });
    QCOMPARE(Prompts().AskAttention(nullptr, QStringLiteral("Czy?")), yes);
  }
}

void RearrangeDialogsTest::fillDialogChoosesByTypingAndChecksNumbers() {
  // The dialog is never handed this object, yet its message is found in prompter.shown, so it has
  // to exist before OK is clicked and until the last check.
  ScriptedPrompter prompter;
  BlockFillDialog dialog;
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Wypełnij blok"));
  QVERIFY(dialog.withText->isChecked());
  QVERIFY(dialog.textField->text().isEmpty() && dialog.startField->text().isEmpty());
  QVERIFY(!dialog.removeContent->isChecked());
  dialog.show();
  // Typing at once writes the fill text.
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  // An inactive window has no focus widget to report, hence the wait just before.
  QCOMPARE(QApplication::focusWidget(), dialog.textField);

  // Typing in a number field selects withNumbers by itself; no radio button is clicked in this
  // test.
  QTest::keyClicks(dialog.stepField, "10");
  QVERIFY(dialog.withNumbers->isChecked());
  // "Od:" is still empty: the dialog says so and stays open.
  dialog.okButton->click();
  QVERIFY(dialog.isVisible());
  QCOMPARE(prompter.shown, QStringList{QStringLiteral("Nie podales prawidlowych liczb")});
  QTest::keyClicks(dialog.startField, "100");
  dialog.removeContent->setChecked(true);
  dialog.okButton->click();
  QVERIFY(!dialog.isVisible());
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  // Row k, counted from 0, gets 100 + 10 * k, so the fourth row gets 130.
  QCOMPARE(dialog.FillLines(4), (std::vector<std::string>{"100", "110", "120", "130"}));
  QVERIFY(dialog.ReplaceContent());

  BlockFillDialog text;
  text.show();
  QTest::keyClicks(text.startField, "x");
  QVERIFY(text.withNumbers->isChecked());
  QTest::keyClicks(text.textField, "X");
  QVERIFY(text.withText->isChecked());
  // The "x" typed in the start field does not hold OK back, because numbers are checked only while
  // withNumbers is chosen.
  text.okButton->click();
  QCOMPARE(text.result(), int(QDialog::Accepted));
  QCOMPARE(text.FillLines(3), (std::vector<std::string>{"X", "X", "X"}));
  // Still the one message from the first dialog: the text fill raised none.
  QCOMPARE(prompter.shown.size(), 1);
}

QTEST_MAIN(RearrangeDialogsTest)
#include "rearrange_dialogs_test.moc"
