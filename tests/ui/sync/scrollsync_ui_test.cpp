// The synchronisation dialog and the idle step on real editor controls.
#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "common/scriptedprompter.h"
#include "common/uihelpers.h"
#include "sync/scrollsyncdialog.h"
#include "sync/syncview.h"

namespace {

// Checks the window pairing of ScrollSync on its own, with its dialog and with real editor
// controls, but without a main window. The dialog tests queue their clicks first, open the dialog
// with ShowFor and then read the pair back from the ScrollSync object they passed in. The control
// test scrolls one editor, calls RunSyncStep with the index of the active window and compares the
// views afterwards. Window indexes count from 0 and -1 means no window.
std::unique_ptr<QsciScintilla> EditorWithLines(int count) {
  auto editor = std::make_unique<QsciScintilla>();
  editor->setUtf8(true);
  editor->SendScintilla(QsciScintillaBase::SCI_SETENDATLASTLINE, 0L);
  QString text;
  for (int i = 1; i <= count; ++i) text += QStringLiteral("line %1 of %2\r\n").arg(i).arg(count);
  // A final line break would add an empty line, so a count of 100 would give 101 lines.
  text.chop(2);
  editor->setText(text);
  editor->resize(400, 300);
  editor->show();
  return editor;
}

}  // namespace

class ScrollSyncUiTest : public QObject {
  Q_OBJECT
 private slots:
  // Index -1 clears a combo box, so the second row has a valid first window and no second one.
  void refusedChoicesExplainAndKeepThePair_data() {
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("message");
    QTest::newRow("no windows") << QStringList() << -1 << -1
                                << QStringLiteral("Nie wybrano okien do synchronizacji!");
    QTest::newRow("one list empty") << QStringList{"a", "b"} << 1 << -1
                                    << QStringLiteral("Nie wybrano okien do synchronizacji!");
    QTest::newRow("same window") << QStringList{"a", "b", "c"} << 2 << 2
                                 << QStringLiteral("Nie można synchronizować tych samych okien!");
  }
  void refusedChoicesExplainAndKeepThePair() {
    QFETCH(QStringList, captions);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, message);
    ScriptedPrompter prompter;
    wirko::ScrollSync sync;
    // Only rows with two or more captions start with a pair. The row without windows has to end at
    // -1 and -1, the others at 0 and 1.
    if (captions.size() > 1) sync.Choose(0, 1, true);
    ScrollSyncDialog dialog;
    WhenModalShown<ScrollSyncDialog>([&](ScrollSyncDialog* shown) {
      QCOMPARE(shown->firstWindowBox->count(), captions.size());
      QCOMPARE(shown->firstWindowBox->currentText(), captions.isEmpty() ? QString() : captions[0]);
      shown->firstWindowBox->setCurrentIndex(first);
      shown->secondWindowBox->setCurrentIndex(second);
      shown->okButton->click();
    });
    dialog.ShowFor(captions, sync);
    QCOMPARE(prompter.shown, QStringList{message});
    QVERIFY(!dialog.isVisible());
    QCOMPARE(sync.First(), captions.size() > 1 ? 0 : -1);
    QCOMPARE(sync.Second(), captions.size() > 1 ? 1 : -1);
  }

  void dialogShowsThePairLeftAfterAClose() {
    ScriptedPrompter prompter;
    wirko::ScrollSync sync;
    ScrollSyncDialog dialog;
    WhenModalShown<ScrollSyncDialog>([](ScrollSyncDialog* shown) {
      QCOMPARE(shown->windowTitle(), QStringLiteral("Synchronizuj okna"));
      QCOMPARE(shown->secondWindowBox->placeholderText(), QStringLiteral("Brak..."));
      shown->firstWindowBox->setCurrentIndex(0);
      shown->secondWindowBox->setCurrentIndex(2);
      shown->syncCheck->setChecked(true);
      shown->okButton->click();
    });
    dialog.ShowFor({"a", "b", "c"}, sync);
    QVERIFY(prompter.shown.isEmpty());
    QVERIFY(sync.Active());
    // The pair is 0 and 2. Closing window 1, which lies between them, moves the second index down
    // to 1 and keeps the pair active.
    sync.WindowClosed(1);
    QVERIFY(sync.Active());
    QCOMPARE(sync.Second(), 1);
    sync.WindowClosed(1);  // the second of the pair
    QVERIFY(!sync.Active());
    dialog.Fill({"a", "c"}, sync);
    QCOMPARE(dialog.firstWindowBox->currentIndex(), 0);
    QCOMPARE(dialog.secondWindowBox->currentIndex(), -1);
    QVERIFY(!dialog.syncCheck->isChecked());
  }

  void partnerFollowsWithinItsOwnDocument() {
    auto first = EditorWithLines(1000);
    auto second = EditorWithLines(100);
    auto third = EditorWithLines(1000);
    const std::vector<QsciScintillaBase*> windows{first.get(), second.get(), third.get()};
    const auto editorAt = [&](int index) { return windows.at(static_cast<std::size_t>(index)); };
    wirko::ScrollSync sync;
    sync.Choose(0, 1, true);

    first->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, 499L);
    first->setCursorPosition(499, 7);
    QVERIFY(RunSyncStep(sync, 0, editorAt));
    const wirko::SyncView end = ReadSyncView(second.get());
    QCOMPARE(end.topLine, 100);
    QCOMPARE(end.caretLine, 100);
    QCOMPARE(end.caretColumn, 8);
    QVERIFY(!RunSyncStep(sync, 0, editorAt));  // nothing changed since

    // An unrelated window leads nobody.
    third->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, 20L);
    QVERIFY(!RunSyncStep(sync, 2, editorAt));
    QCOMPARE(ReadSyncView(first.get()).topLine, 500);
    QCOMPARE(ReadSyncView(second.get()).topLine, 100);

    // The partner leads as soon as it is the active one.
    second->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, 9L);
    second->setCursorPosition(14, 2);
    QVERIFY(RunSyncStep(sync, 1, editorAt));
    QCOMPARE(ReadSyncView(first.get()), (wirko::SyncView{10, 15, 3}));

    // The same pair with synchronisation switched off: the caret move in the active window is no
    // longer passed on.
    sync.Choose(0, 1, false);
    second->setCursorPosition(40, 0);
    QVERIFY(!RunSyncStep(sync, 1, editorAt));
  }
};

QTEST_MAIN(ScrollSyncUiTest)
#include "scrollsync_ui_test.moc"
