// "Synchronizuj" in the running main window: the dialog lists the open
// windows in tab order, the idle processing moves the partner, and closing
// windows renumbers or dissolves the pair.
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "app/mainwindow.h"
#include "common/mainwindowfixture.h"
#include "common/uihelpers.h"
#include "editor/editorwindow.h"
#include "sync/scrollsyncdialog.h"
#include "sync/syncview.h"

namespace {

// Lines "punkt 1" to "punkt N", the last without a line break.
QByteArray NumberedLines(int count) {
  QByteArray text;
  for (int i = 1; i <= count; ++i) text += QByteArray("punkt ") + QByteArray::number(i) + "\r\n";
  text.chop(2);
  return text;
}

// What the dialog shows when it opens.
struct DialogState {
  QStringList captions;
  int first = -1;
  int second = -1;
  bool checked = false;
};

DialogState Read(const ScrollSyncDialog* dialog) {
  DialogState state{{}, dialog->firstWindowBox->currentIndex(), dialog->secondWindowBox->currentIndex(),
                    dialog->syncCheck->isChecked()};
  for (int i = 0; i < dialog->firstWindowBox->count(); ++i)
    state.captions << dialog->firstWindowBox->itemText(i);
  return state;
}

}  // namespace

class ScrollSyncCommandsTest : public QObject, MainWindowFixture {
  Q_OBJECT

  QList<EditorWindow*> windows;

  // Windows of 1000, 100 and 1000 lines, in that tab order.
  void OpenThreeWindows() {
    for (const auto& [name, lines] : {std::pair{"a.txt", 1000}, {"b.txt", 100}, {"c.txt", 1000}}) {
      EditorWindow* window = Open(name, NumberedLines(lines));
      QVERIFY(window != nullptr);
      windows << window;
    }
    QCOMPARE(main->EditorWindows(), windows);
  }

  // Opens the dialog through the command, reads what it shows, then chooses
  // `first` and `second` (-1: no choice) and the check box, and presses OK.
  DialogState ChooseThroughDialog(int first, int second, bool on) {
    DialogState shown;
    WhenModalShown<ScrollSyncDialog>([&](ScrollSyncDialog* dialog) {
      shown = Read(dialog);
      dialog->firstWindowBox->setCurrentIndex(first);
      dialog->secondWindowBox->setCurrentIndex(second);
      dialog->syncCheck->setChecked(on);
      dialog->okButton->click();
    });
    main->Action(QStringLiteral("Synchronizuj"))->trigger();
    return shown;
  }

  // What the dialog shows, left with "Anuluj".
  DialogState Shown() {
    DialogState state;
    WhenModalShown<ScrollSyncDialog>([&](ScrollSyncDialog* dialog) {
      state = Read(dialog);
      dialog->cancelButton->click();
    });
    main->Action(QStringLiteral("Synchronizuj"))->trigger();
    return state;
  }

  QStringList Captions() const {
    QStringList captions;
    for (const EditorWindow* window : windows) captions << window->Caption();
    return captions;
  }

  // The active window scrolls to `top` with its caret at (line, column), all
  // 1-based, and the idle processing runs.
  void ScrollActive(int top, int line, int column) {
    QsciScintilla* control = main->ActiveEditor()->Control();
    control->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, top - 1);
    control->setCursorPosition(line - 1, column - 1);
    main->IdleStep();
  }

  void Close(EditorWindow* window) {
    windows.removeOne(window);
    QVERIFY(main->CloseEditorWindow(window));
  }

 private slots:
  void init() {
    windows.clear();
    Start();
  }

  void cleanup() { Stop(); }

  void listsFollowTheOpenWindowsAndRefusalsKeepThePair() {
    const DialogState empty = ChooseThroughDialog(-1, -1, true);
    QVERIFY(empty.captions.isEmpty());
    QCOMPARE(prompter->shown, QStringList{"Nie wybrano okien do synchronizacji!"});

    OpenThreeWindows();
    const DialogState three = ChooseThroughDialog(0, 1, true);
    QCOMPARE(three.captions, Captions());
    QCOMPARE(three.first, -1);
    QCOMPARE(three.second, -1);

    ChooseThroughDialog(2, 2, false);
    QCOMPARE(prompter->shown.last(), QStringLiteral("Nie można synchronizować tych samych okien!"));
    const DialogState kept = Shown();
    QCOMPARE(kept.first, 0);
    QCOMPARE(kept.second, 1);
    QVERIFY(kept.checked);
    QCOMPARE(prompter->shown.size(), 2);
  }

  void partnerFollowsTheActiveWindowOnly() {
    OpenThreeWindows();
    ChooseThroughDialog(0, 1, true);
    QVERIFY(prompter->shown.isEmpty());

    // The first scrolls to line 500; the second has only 100 lines.
    main->ActivateEditor(windows[0]);
    ScrollActive(500, 500, 4);
    QsciScintilla* second = windows[1]->Control();
    const wirko::SyncView end = ReadSyncView(second);
    QCOMPARE(end.caretLine, 100);
    QCOMPARE(end.topLine, ReadSyncLimits(second, 100).maxTopLine);

    // An unrelated window moves nobody.
    main->ActivateEditor(windows[2]);
    ScrollActive(700, 710, 1);
    QCOMPARE(ReadSyncView(windows[0]->Control()), (wirko::SyncView{500, 500, 4}));
    QCOMPARE(ReadSyncView(second), end);

    // The second leads once it is the active one.
    main->ActivateEditor(windows[1]);
    ScrollActive(10, 15, 3);
    QCOMPARE(ReadSyncView(windows[0]->Control()), (wirko::SyncView{10, 15, 3}));
  }

  void closingWindowsRenumbersOrDissolvesThePair() {
    OpenThreeWindows();
    ChooseThroughDialog(0, 2, true);
    EditorWindow* first = windows[0];
    EditorWindow* third = windows[2];

    Close(windows[1]);
    const DialogState renumbered = Shown();
    QCOMPARE(renumbered.captions, Captions());
    QCOMPARE(renumbered.first, 0);
    QCOMPARE(renumbered.second, 1);
    QVERIFY(renumbered.checked);
    main->ActivateEditor(first);
    ScrollActive(300, 301, 2);
    QCOMPARE(ReadSyncView(third->Control()), (wirko::SyncView{300, 301, 2}));

    Close(third);
    const DialogState dissolved = Shown();
    QCOMPARE(dissolved.captions, Captions());
    QCOMPARE(dissolved.first, 0);
    QCOMPARE(dissolved.second, -1);
    QVERIFY(!dissolved.checked);
  }
};

QTEST_MAIN(ScrollSyncCommandsTest)
#include "scrollsync_commands_test.moc"
