// The main window: start-up, tabs, closing the application, command keys,
// saving all windows and the toolbar switches.
#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QMimeData>
#include <QToolBar>
#include <QUrl>
#include <QtTest>
#include <Qsci/qsciscintilla.h>

#include <sys/stat.h>

#include <memory>
#include <new>

#include "app/actiontable.h"
#include "app/mainwindow.h"
#include "app/tabstrip.h"
#include "base/droppedfiles.h"
#include "core/text/fileio.h"
#include "common/scriptedprompter.h"
#include "editor/editorwindow.h"
#include "editor/statusbar.h"
#include "common/uihelpers.h"
#include "version.h"

namespace {

// Relies on the editor being the direct content of its MDI frame; with another parent the cast
// gives null. The tests use the result unchecked, so a change in how editors are embedded shows
// here first.
QMdiSubWindow* FrameOf(EditorWindow* editor) {
  return qobject_cast<QMdiSubWindow*>(editor->parentWidget());
}

// Gives the full path, or an empty string when the write fails. The path has forward slashes, so
// tests comparing it with a caption or a document's name pass it through QDir::toNativeSeparators.
// Writing a name again replaces its contents, which returningToTheApplicationChecksTheActiveFile
// needs.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  return WriteFileBytes(path, bytes) ? path : QString();
}

}  // namespace

// The tests need a real, active window, since they send keys, clicks and drag events through Qt. A
// usual test creates a ScriptedPrompter, queues its answers, calls Start and then reads the state
// of the editors, tabs and actions. State that the main window refreshes in idle time is brought
// up to date by calling IdleStep by hand before it is checked.
class MainWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindow> main;
  // One folder serves all the tests and keeps their files until the test object goes. A test must
  // therefore write the files it reads, and a name meant to be missing, such as brak.sta or
  // other.sta, must not be written by another test.
  QTemporaryDir dir;

  // Starts the main window as the program does and waits for its first window.
  bool Start(const QStringList& arguments) {
    // The list holds the arguments alone, without the program's name: the first element is the
    // file to open.
    main = std::make_unique<MainWindow>(arguments);
    main->show();
    // The first editor window need not exist yet when show() returns, so the event loop runs until
    // there is exactly one. On a timeout Start returns false and the test's QVERIFY stops it
    // there.
    if (!QTest::qWaitFor([this] { return main->EditorWindows().size() == 1; })) return false;
    main->activateWindow();
    // Qt matches shortcuts against the active window, so the tests that press command keys would
    // see nothing happen in an inactive one.
    if (!QTest::qWaitForWindowActive(main.get())) return false;
    // Sets the enabled state of the commands and the selected tab once, so a test begins with them
    // matching the first window.
    main->IdleStep();
    return true;
  }

 private slots:
  // QtTest calls this after each test function and each data row, also after a failed check. The
  // test's own ScriptedPrompter is a local and already destroyed here.
  void cleanup() { main.reset(); }

  void startWithoutArgumentOpensNowy1Maximised() {
    // Stands before Start because opening the first file can already show a message, as it does
    // for a missing file.
    ScriptedPrompter prompts;
    QVERIFY(Start({}));
    EditorWindow* editor = main->ActiveEditor();
    QVERIFY(editor != nullptr);
    QCOMPARE(editor->Caption(), QStringLiteral("Nowy1"));
    QVERIFY(editor->Document().FileName().isEmpty());
    QVERIFY(FrameOf(editor)->isMaximized());
    QCOMPARE(main->Tabs()->count(), 1);
    QCOMPARE(main->Tabs()->currentIndex(), 0);
    QCOMPARE(main->Tabs()->tabText(0), QStringLiteral("Nowy1"));
    QCOMPARE(main->ApplicationTitle(), QStringLiteral("Nowy1"));
    QVERIFY(main->windowTitle().startsWith(QStringLiteral("Brano ")));
    QVERIFY(main->windowTitle().contains(QStringLiteral("Nowy1")));
    QCOMPARE(main->SaveDialogFolder(), QDir::currentPath());
    QCOMPARE(editor->StatusBar()->Text(EditorStatusBar::Field::LineCount), QStringLiteral("Ilość wierszy: 1"));
    QVERIFY(prompts.shown.isEmpty());
  }

  void startWithFileOpensItAndIgnoresFurtherArguments() {
    ScriptedPrompter prompts;
    const QString path = WriteFile(dir, QStringLiteral("xy.sta"), "1 10.0 20.0\r\n2 11.0 21.0\r\n");
    // The second file does not exist. Had it been opened, there would be a second window or a
    // message about the missing file, and the checks below exclude both.
    QVERIFY(Start({path, dir.filePath(QStringLiteral("other.sta"))}));
    EditorWindow* editor = main->ActiveEditor();
    QCOMPARE(main->EditorWindows().size(), 1);
    QCOMPARE(editor->Document().FileName(), QDir::toNativeSeparators(path));
    QCOMPARE(editor->Caption(), QDir::toNativeSeparators(path));
    QVERIFY(FrameOf(editor)->isMaximized());
    QCOMPARE(main->Tabs()->tabText(0), QStringLiteral("xy.sta"));
    QCOMPARE(main->ApplicationTitle(), QStringLiteral("xy.sta"));
    // Two lines that both end with a line break count as three, since the empty line after the
    // last break is shown too.
    QCOMPARE(editor->LineCount(), 3);
    QCOMPARE(main->OpenDialogFolder(), QFileInfo(path).absolutePath());
    QVERIFY(prompts.shown.isEmpty());
  }

  // "wirko xy.sta" in a shell: the window shows where the file is.
  void startWithRelativeNameShowsTheFullPath() {
    ScriptedPrompter prompts;
    const QString path = WriteFile(dir, QStringLiteral("xy.sta"), "1 10.0 20.0\r\n");
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const bool started = Start({QStringLiteral("./xy.sta")});
    // The current folder belongs to the whole process. It is put back before the result is
    // checked, because a failing QVERIFY returns at once and would leave the later tests in the
    // temporary folder.
    QDir::setCurrent(before);
    QVERIFY(started);
    EditorWindow* editor = main->ActiveEditor();
    QCOMPARE(editor->Caption(), QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    QCOMPARE(editor->LineCount(), 2);
    QCOMPARE(main->Tabs()->tabText(0), QStringLiteral("xy.sta"));
    QVERIFY(prompts.shown.isEmpty());
  }

  void startWithMissingFileKeepsAnEmptyWindowNamedAfterIt() {
    ScriptedPrompter prompts;
    const QString path = dir.filePath(QStringLiteral("brak.sta"));
    QVERIFY(Start({path}));
    EditorWindow* editor = main->ActiveEditor();
    // Exactly one message, and the window stays open: the file's name is kept although there was
    // nothing to read.
    QCOMPARE(prompts.shown, QStringList{QStringLiteral("Plik nie istnieje")});
    QCOMPARE(editor->Caption(), QDir::toNativeSeparators(path));
    QCOMPARE(editor->Document().FileName(), QDir::toNativeSeparators(path));
    // The tab has no text in this case, while the caption and the document's name hold the whole
    // path.
    QCOMPARE(main->Tabs()->tabText(0), QString());
    QVERIFY(editor->Control()->text().isEmpty());
  }

  // Files dragged from the file manager open in windows of their own,
  // wherever they are dropped, named as the system writes their paths; a
  // dragged text is no file.
  void droppedFilesOpenInWindowsOfTheirOwn() {
    ScriptedPrompter prompts;
    QVERIFY(Start({}));
    const QString a = WriteFile(dir, QStringLiteral("upuszczony a.txt"), "a\r\n");
    const QString b = WriteFile(dir, QStringLiteral("b.sta"), "b\r\n");
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
    // With the same paths present as URLs and as text, the result must still be two files and not
    // four.
    files.setText(a + QLatin1Char('\n') + b);  // as some file managers add
    QCOMPARE(DroppedFiles(&files).size(), 2);
    // Dropped on the editor: it leaves them to the main window.
    EditorWindow* first = main->ActiveEditor();
    // The control is a scroll area, and the mouse and drag events of a scroll area arrive at its
    // viewport, so they are sent there.
    QWidget* onto = first->Control()->viewport();
    // QApplication delivers a drop to the widget that accepted the drag enter event. Without this
    // event first, the drop below would reach no one.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(onto, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(onto, &dropped);
    // Opening may finish after the drop event has returned, so the count is waited for: the first
    // window and the two dropped files make three.
    QVERIFY(QTest::qWaitFor([this] { return main->EditorWindows().size() == 3; }));
    const QList<EditorWindow*> windows = main->EditorWindows();
    QCOMPARE(windows[1]->Caption(), QDir::toNativeSeparators(a));
    QCOMPARE(windows[2]->Caption(), QDir::toNativeSeparators(b));
    // Lines are numbered from one here, unlike windows and tabs, and the text comes without its
    // line break.
    QCOMPARE(windows[2]->GetLine(1), std::string("b"));
    QVERIFY(first->Control()->text().isEmpty());

    QMimeData text;
    text.setText(QStringLiteral("1 2 3"));
    QVERIFY(DroppedFiles(&text).isEmpty());
    QVERIFY(prompts.shown.isEmpty());
  }

  void aboutBoxNamesVersionAndLicence() {
    ScriptedPrompter prompts;
    QVERIFY(Start({}));
    QStringList texts;
    // The handler is set up before the command is triggered, because trigger() does not return
    // while the modal box is open. The label texts are copied inside it, and accept() then ends
    // the box.
    WhenModalShown<QDialog>([&](QDialog* about) {
      for (const char* name : {"ProductName", "Version", "Licence"})
        if (auto* label = about->findChild<QLabel*>(QLatin1String(name))) texts << label->text();
      about->accept();
    });
    main->Action(QStringLiteral("HelpAbout1"))->trigger();
    // A label that is not found adds nothing to the list, so a missing one shows as a smaller size
    // before the entries are indexed.
    QCOMPARE(texts.size(), 3);
    QCOMPARE(texts[0], QStringLiteral("ORBETA Edytor"));
    QCOMPARE(texts[1], QStringLiteral("Wersja " WIRKO_VERSION));
    QVERIFY2(texts[2].contains(QStringLiteral("GNU GPL w wersji 3 lub późniejszej")), qPrintable(texts[2]));
  }

  void openDialogOpensEveryChosenFileInOrder() {
    ScriptedPrompter prompts;
    QVERIFY(Start({}));
    const QString a = WriteFile(dir, QStringLiteral("a.txt"), "a\n");
    const QString b = WriteFile(dir, QStringLiteral("b.txt"), "b\n");
    // One queue entry answers one dialog, so this is a single dialog in which two files were
    // chosen.
    prompts.openFiles.enqueue({a, b});
    main->Action(QStringLiteral("FileOpen1"))->trigger();
    const QList<EditorWindow*> windows = main->EditorWindows();
    QCOMPARE(windows.size(), 3);
    QCOMPARE(windows[1]->Document().FileName(), QDir::toNativeSeparators(a));
    QCOMPARE(windows[2]->Document().FileName(), QDir::toNativeSeparators(b));
    QCOMPARE(main->ActiveEditor(), windows[2]);
    // The opened window is active at once; the selected tab is compared only after an idle step
    // has matched it to that window.
    main->IdleStep();
    QCOMPARE(main->Tabs()->currentIndex(), 2);
  }

  void closingTheMiddleWindowRenumbersTabsAndKeepsIcons() {
    ScriptedPrompter prompts;
    QVERIFY(Start({}));
    EditorWindow* second = main->OpenEditorWindow();
    EditorWindow* third = main->OpenEditorWindow();
    third->Document().MarkAsObjectFile();
    QCOMPARE(main->Tabs()->count(), 3);
    QVERIFY(main->Tabs()->IsEmblemIcon(2));
    QVERIFY(!main->Tabs()->IsEmblemIcon(0) && !main->Tabs()->IsEmblemIcon(1));

    QVERIFY(main->CloseEditorWindow(second));
    // Closing index 1 moves the third window from tab 2 to tab 1. Its name Nowy3 and its emblem
    // must move along: a name built from the new index would read Nowy2, and an icon kept by index
    // would be lost.
    QCOMPARE(main->TabIndexOf(third), 1);
    QCOMPARE(main->Tabs()->count(), 2);
    QCOMPARE(main->Tabs()->tabText(0), QStringLiteral("Nowy1"));
    QCOMPARE(main->Tabs()->tabText(1), QStringLiteral("Nowy3"));
    QVERIFY(!main->Tabs()->IsEmblemIcon(0));
    QVERIFY(main->Tabs()->IsEmblemIcon(1));
    // The frame may leave the MDI area later than the editor leaves the window list, so this count
    // is waited for.
    QTRY_COMPARE(main->MdiArea()->subWindowList().size(), 2);
    QCOMPARE(main->FindEditorWindow(1), third);

    // Clicking a tab brings its window to the front; idle time keeps the
    // active window's tab selected.
    main->IdleStep();
    QCOMPARE(main->Tabs()->currentIndex(), 1);
    // The click has to activate the window by itself: no idle step runs before the next check.
    QTest::mouseClick(main->Tabs(), Qt::LeftButton, {}, main->Tabs()->tabRect(0).center());
    QCOMPARE(main->ActiveEditor(), main->FindEditorWindow(0));
    main->ActivateEditor(third);
    main->IdleStep();
    QCOMPARE(main->Tabs()->currentIndex(), 1);
  }

  // A minimised window comes back when its tab is clicked, whether its tab is
  // the selected one or not.
  void clickingTheTabOfAMinimisedWindowRestoresIt_data() {
    QTest::addColumn<bool>("minimiseActive");
    QTest::newRow("the active window") << true;
    QTest::newRow("a window behind") << false;
  }

  void clickingTheTabOfAMinimisedWindowRestoresIt() {
    QFETCH(bool, minimiseActive);
    ScriptedPrompter prompts;
    QVERIFY(Start({}));
    EditorWindow* first = main->ActiveEditor();
    EditorWindow* second = main->OpenEditorWindow();
    // The first window starts maximised. Both get normal frames, so that only the one minimised
    // below has a special state.
    for (EditorWindow* editor : {first, second}) FrameOf(editor)->showNormal();
    EditorWindow* minimised = minimiseActive ? second : first;
    FrameOf(minimised)->showMinimized();
    main->IdleStep();
    const int index = main->TabIndexOf(minimised);
    // Clicking the tab that is already selected changes no index, and QTabBar then emits no
    // currentChanged. Restoring the window must therefore not depend on that signal alone, which
    // is why both data rows are needed.
    QTest::mouseClick(main->Tabs(), Qt::LeftButton, {}, main->Tabs()->tabRect(index).center());
    QVERIFY(!FrameOf(minimised)->isMinimized());
    QVERIFY(FrameOf(minimised)->isVisible());
    QCOMPARE(main->ActiveEditor(), minimised);
    main->IdleStep();
    QCOMPARE(main->Tabs()->currentIndex(), index);
  }

  // Windows opened while none is maximised lie wholly inside the client area.
  void windowsOpenedBesideNormalOnesLieInsideTheClientArea() {
    ScriptedPrompter prompts;
    QVERIFY(Start({}));
    // The first window starts maximised and would not meet the condition under test, that none is.
    FrameOf(main->ActiveEditor())->showNormal();
    const QRect area = main->MdiArea()->viewport()->rect();
    for (int i = 0; i < 8; ++i) {
      EditorWindow* editor = main->OpenEditorWindow();
      QVERIFY(!FrameOf(editor)->isMaximized());
      const QRect frame = FrameOf(editor)->geometry();
      // Checked right after each opening, so the message gives the index and the geometry of the
      // first window that leaves the area.
      QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("window %1 at %2,%3 %4x%5 in %6x%7")
                                                    .arg(i).arg(frame.x()).arg(frame.y())
                                                    .arg(frame.width()).arg(frame.height())
                                                    .arg(area.width()).arg(area.height())));
    }
  }

  // Ctrl+Shift+T starts the transformation command, which no menu or toolbar
  // shows.
  void transformationHasAKeyButNoMenuItem() {
    ScriptedPrompter prompts;
    const QString path = WriteFile(dir, QStringLiteral("t.txt"), "1 5500000.00 7400000.00\r\n");
    QVERIFY(Start({path}));
    QAction* transform = main->Action(QStringLiteral("Transf"));
    // The action may be attached to other widgets, and must be to at least one for its key to
    // work. Just menus and toolbars are excluded.
    for (QObject* shown : transform->associatedObjects())
      if (auto* widget = qobject_cast<QWidget*>(shown))
        QVERIFY2(qobject_cast<QMenu*>(widget) == nullptr && qobject_cast<QToolBar*>(widget) == nullptr,
                 qPrintable(widget->objectName()));
    // The search by text also finds a separate action with the same wording, which the check of
    // associated widgets would miss.
    for (QMenu* menu : main->findChildren<QMenu*>())
      for (QAction* item : menu->actions())
        if (item->isVisible()) QVERIFY(item->text() != QStringLiteral("Transformacja"));
    EditorWindow* editor = main->ActiveEditor();
    editor->Control()->setFocus();
    QSignalSpy spy(transform, &QAction::triggered);
    // The key opens a modal dialog, so keyClick would not return without a handler that closes it.
    // Rejecting it leaves the text as it was, which the last check confirms.
    WhenModalShown<QDialog>([](QDialog* dialog) { dialog->reject(); });
    QTest::keyClick(editor->Control(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(editor->Control()->text(), QStringLiteral("1 5500000.00 7400000.00\r\n"));
  }

  // The title of a window shows Qt's modified marker while its document is
  // modified; the caption itself stays the file's path.
  void modifiedMarkerFollowsTheDocument() {
    ScriptedPrompter prompts;
    const QString path = WriteFile(dir, QStringLiteral("m.txt"), "1 2\r\n");
    QVERIFY(Start({path}));
    EditorWindow* editor = main->ActiveEditor();
    QMdiSubWindow* frame = FrameOf(editor);
    // QWidget::windowTitle() returns the text with its [*] placeholder still in it. The title of
    // the native window handle has the placeholder replaced by an asterisk or by nothing, as the
    // user sees it.
    auto shown = [this] { return main->windowHandle()->title(); };
    QVERIFY(!frame->isWindowModified());
    QVERIFY(!shown().contains(QLatin1Char('*')));
    QTest::keyClick(editor->Control(), Qt::Key_X);
    QVERIFY(editor->Document().IsModified());
    QVERIFY(frame->isWindowModified());
    QVERIFY2(shown().contains(QStringLiteral("m.txt*")), qPrintable(shown()));
    // Saving was disabled while the document was unchanged, and triggering a disabled action does
    // nothing. The idle step enables it after the key press.
    main->IdleStep();
    main->Action(QStringLiteral("FileSave1"))->trigger();
    QVERIFY(!editor->Document().IsModified());
    QVERIFY(!frame->isWindowModified());
    QVERIFY2(!shown().contains(QLatin1Char('*')), qPrintable(shown()));
    // A tool's change counts as well; the caption keeps its text.
    ReplaceLines(editor, {"3 4"});
    QVERIFY(frame->isWindowModified());
    QCOMPARE(editor->Caption(), QDir::toNativeSeparators(path));
    editor->Document().SetModified(false);
    QVERIFY(!frame->isWindowModified());
  }

  // Ctrl+Q with a save that fails (a full disk): the application stays, and
  // the title still shows the text as unsaved.
  void exitWithAFailedSaveKeepsTheModifiedMarker() {
    ScriptedPrompter prompts;
    const QString path = WriteFile(dir, QStringLiteral("q.txt"), "1 2\r\n");
    QVERIFY(Start({path}));
    EditorWindow* editor = main->ActiveEditor();
    QTest::keyClick(editor->Control(), Qt::Key_X);
    auto shown = [this] { return main->windowHandle()->title(); };
    wirko::SetWriteFaultHookForTesting([](size_t) { return false; });
    // The hook outlives this test, and a failing check returns from the middle of the function.
    // The destructor removes the hook on either way out, so that later tests can write files
    // again.
    struct HookOff {
      ~HookOff() { wirko::SetWriteFaultHookForTesting(nullptr); }
    } hookOff;
    // The exit is tried twice on the same unsaved text, first with the window maximised and then
    // with a normal frame. The main window's title is checked for the file's marker only in the
    // first round, the frame's own flag in both.
    for (bool maximised : {true, false}) {
      if (!maximised) FrameOf(editor)->showNormal();
      // Agrees to save the changes. The save then fails, and its message is the last one shown.
      prompts.answers.enqueue(QMessageBox::Yes);
      main->IdleStep();
      main->Action(QStringLiteral("FileExit1"))->trigger();
      // Lets a close that was only posted take effect, so that the visibility check would notice
      // it.
      QCoreApplication::processEvents();
      QVERIFY(main->isVisible());
      QCOMPARE(prompts.shown.last(),
               QStringLiteral("Nie można zapisać pliku %1: brak miejsca na dysku.\n"
                              "Zapisać dokument pod inną nazwą („Zapisz jako”)?")
                   .arg(QDir::toNativeSeparators(path)));
      QVERIFY(editor->Document().IsModified());
      QVERIFY(FrameOf(editor)->isWindowModified());
      if (maximised) QVERIFY2(shown().contains(QStringLiteral("q.txt*")), qPrintable(shown()));
    }
    // The failed saves must not have emptied or shortened the file that was there before.
    QCOMPARE(ReadFileBytes(path), QByteArray("1 2\r\n"));
  }

  // A file that is refused at opening (a line too long to show, a pipe)
  // leaves no window, and the window that was active stays active.
  void aRefusedFileLeavesTheActiveWindowActive() {
    ScriptedPrompter prompts;
    const QString a = WriteFile(dir, QStringLiteral("a.txt"), "a\n");
    const QString b = WriteFile(dir, QStringLiteral("b.txt"), "b\n");
    // A single line of 60000 characters without a line break.
    const QString tooLong = WriteFile(dir, QStringLiteral("long.txt"), QByteArray(60000, '1'));
#ifdef _WIN32
    const QStringList refusedFiles = {tooLong};  // (a Windows folder holds no named pipe)
#else
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    // Opening a pipe for reading normally waits for a writer, and here none comes. The file must
    // be refused before such an open, or the test would hang.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    const QStringList refusedFiles = {tooLong, pipe};
#endif
    QVERIFY(Start({a}));
    main->OpenEditorWindow(b);
    EditorWindow* second = main->ActiveEditor();
    // The first file is opened again and gets a window of its own, the third. The active one is
    // thus the middle of three, so falling back to the first or the last window after a refusal
    // would be noticed.
    main->OpenEditorWindow(a);
    for (const QString& refused : refusedFiles) {
      main->ActivateEditor(second);
      QTRY_COMPARE(main->ActiveEditor(), second);
      prompts.openFiles.enqueue({refused});
      main->Action(QStringLiteral("FileOpen1"))->trigger();
      // A window made for the refused file may exist for a moment, so both the editor list and the
      // MDI area are waited for until they are back at three.
      QTRY_COMPARE(main->EditorWindows().size(), 3);
      QTRY_COMPARE(main->MdiArea()->subWindowList().size(), 3);
      QCoreApplication::processEvents();
      QCOMPARE(main->ActiveEditor(), second);
      main->IdleStep();
      QCOMPARE(main->Tabs()->currentIndex(), 1);
    }
    QCOMPARE(prompts.shown.size(), refusedFiles.size());
  }

  void exitStopsAtTheCancelledWindowOnly() {
    ScriptedPrompter prompts;
    QVERIFY(Start({}));
    main->OpenEditorWindow();
    main->OpenEditorWindow();
    for (EditorWindow* editor : main->EditorWindows()) editor->Control()->insert(QStringLiteral("x"));
    // The answers go to the windows in order: the first closes unsaved, the second stays, and the
    // third is still asked and closes. Cancel therefore keeps its own window and the application,
    // but does not end the round of questions, which makes three messages and one window left.
    prompts.answers << QMessageBox::No << QMessageBox::Cancel << QMessageBox::No;

    QVERIFY(!main->close());
    QCOMPARE(prompts.shown.size(), 3);
    QVERIFY(main->isVisible());
    const QList<EditorWindow*> left = main->EditorWindows();
    QCOMPARE(left.size(), 1);
    QVERIFY(prompts.shown[1].contains(left[0]->Caption()));
    QCOMPARE(main->TabIndexOf(left[0]), 0);
    QCOMPARE(main->Tabs()->count(), 1);
    QVERIFY(left[0]->Document().IsModified());
    QTRY_COMPARE(main->MdiArea()->subWindowList().size(), 1);

    // Once every window agrees, the application closes.
    prompts.answers << QMessageBox::No;
    QVERIFY(main->close());
  }

  void commandKeysBelongToTheMainWindow_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("action");  // the command the key starts, if any
    QTest::addColumn<bool>("fires");
    QTest::newRow("Ctrl+S, nothing to save") << int(Qt::Key_S) << int(Qt::ControlModifier)
                                             << "FileSave1" << false;
    QTest::newRow("Ctrl+X, no selection") << int(Qt::Key_X) << int(Qt::ControlModifier)
                                          << "EditCut1" << false;
    // Scintilla itself binds Ctrl+L to cutting the current line. If the key got past the command,
    // the text would lose its first line and the comparison at the end of the test would fail.
    QTest::newRow("Ctrl+L, not the control's line cut")
        << int(Qt::Key_L) << int(Qt::ControlModifier) << "Blok_l" << true;
    QTest::newRow("Ctrl+W, not the frame's close") << int(Qt::Key_W) << int(Qt::ControlModifier)
                                                   << "Blok_w" << true;
    QTest::newRow("F1 quick search") << int(Qt::Key_F1) << 0 << "SzybSzuk1" << true;
  }

  void commandKeysBelongToTheMainWindow() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, action);
    QFETCH(bool, fires);
    ScriptedPrompter prompts;
    const QString path = WriteFile(dir, QStringLiteral("keys.txt"), "abc\r\ndef\r\n");
    QVERIFY(Start({path}));
    EditorWindow* editor = main->ActiveEditor();
    editor->Control()->setFocus();
    QSignalSpy spy(main->Action(action), &QAction::triggered);
    // The key and its modifiers travel through the data table as plain integers and are turned
    // back into Qt's types here. A key whose command is disabled must neither start it nor change
    // the text.
    QTest::keyClick(editor->Control(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(spy.count(), fires ? 1 : 0);
    QCOMPARE(editor->Control()->text(), QStringLiteral("abc\r\ndef\r\n"));
    QVERIFY(!editor->Document().IsModified());
  }

  void ctrlFAlwaysStartsTheSearch() {
    ScriptedPrompter prompts;
    const QString path = WriteFile(dir, QStringLiteral("find.txt"), "abc\r\n");
    QVERIFY(Start({path}));
    EditorWindow* editor = main->ActiveEditor();
    editor->Control()->setFocus();
    editor->Control()->selectAll(true);
    main->IdleStep();
    // The fill has to be available for the test to mean anything. If both enabled actions held
    // Ctrl+F, Qt would treat the key as ambiguous and trigger neither, so the search count would
    // be 0.
    QVERIFY(main->Action(QStringLiteral("wypelnij"))->isEnabled());
    QSignalSpy search(main->Action(QStringLiteral("Szukaj")), &QAction::triggered);
    QSignalSpy fill(main->Action(QStringLiteral("wypelnij")), &QAction::triggered);
    QTest::keyClick(editor->Control(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(search.count(), 1);
    QCOMPARE(fill.count(), 0);
    // The fill's menu item shows no key that would not start it.
    QVERIFY(main->Action(QStringLiteral("wypelnij"))->shortcut().isEmpty());
  }

  // Every command of the action table runs something: an action without a
  // command would be a menu item that silently does nothing.
  void everyActionOfTheTableHasACommand() {
    QVERIFY(Start({}));
    // Counted so that an empty table, for which the loop checks nothing, does not pass.
    int actions = 0;
    for (const ActionRow& row : ActionTable()) {
      const QString name = QString::fromUtf8(row.name);
      QVERIFY2(main->Action(name) != nullptr, row.name);
      QVERIFY2(main->HasCommand(name), row.name);
      ++actions;
    }
    QVERIFY(actions > 0);
  }

  // Out of memory in a command stops it with a message that names it; every
  // window keeps its text and its Modified flag, and the wait cursor goes.
  void outOfMemoryInACommandIsAMessage() {
    ScriptedPrompter prompts;
    QVERIFY(Start({}));
    EditorWindow* first = main->ActiveEditor();
    EditorWindow* second = main->OpenEditorWindow();
    first->Control()->insert(QStringLiteral("pierwszy"));
    second->Control()->insert(QStringLiteral("drugi"));
    // Replaces the command of an existing action. The change lives in this main window and goes
    // with it in cleanup.
    main->OnEditorCommand(QStringLiteral("Zakladki"), [](EditorRef) {
      // Set before the exception is thrown, so the command has no chance to restore the cursor and
      // the main window has to do it.
      QApplication::setOverrideCursor(Qt::WaitCursor);
      throw std::bad_alloc();
    });
    // The exception must be caught inside the main window; otherwise it would leave trigger() and
    // end the test before the checks below.
    main->Action(QStringLiteral("Zakladki"))->trigger();
    QCOMPARE(prompts.shown.size(), 1);
    QVERIFY2(prompts.shown[0].startsWith(QStringLiteral("Za mało pamięci")), qPrintable(prompts.shown[0]));
    QVERIFY2(prompts.shown[0].contains(QStringLiteral("„Zakładki”")), qPrintable(prompts.shown[0]));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(main->EditorWindows(), (QList<EditorWindow*>{first, second}));
    QCOMPARE(first->Control()->text(), QStringLiteral("pierwszy"));
    QCOMPARE(second->Control()->text(), QStringLiteral("drugi"));
    QVERIFY(first->Document().IsModified() && second->Document().IsModified());
    // The application goes on: the next command runs.
    main->Action(QStringLiteral("FileNew1"))->trigger();
    QCOMPARE(main->EditorWindows().size(), 3);
    for (EditorWindow* editor : main->EditorWindows()) editor->Document().SetModified(false);
  }

  void saveAllAsksForANameOncePerUnnamedWindowInWindowOrder() {
    ScriptedPrompter prompts;
    QVERIFY(Start({}));
    main->Action(QStringLiteral("FileNew1"))->trigger();
    const QList<EditorWindow*> windows = main->EditorWindows();
    QCOMPARE(windows.size(), 2);
    windows[0]->Control()->insert(QStringLiteral("first"));
    windows[1]->Control()->insert(QStringLiteral("second"));
    main->IdleStep();
    QVERIFY(main->Action(QStringLiteral("FileSaveAll"))->isEnabled());
    const QString a = dir.filePath(QStringLiteral("one.txt"));
    const QString b = dir.filePath(QStringLiteral("two.txt"));
    // Each unnamed window takes one name from the queue, in window order, so one.txt must receive
    // the text of the first window and two.txt that of the second.
    prompts.saveFiles << a << b;
    main->Action(QStringLiteral("FileSaveAll"))->trigger();
    QVERIFY(prompts.saveFiles.isEmpty());
    QCOMPARE(windows[0]->Document().FileName(), QDir::toNativeSeparators(a));
    QCOMPARE(windows[1]->Document().FileName(), QDir::toNativeSeparators(b));
    // The text has no line break at its end, and saving adds none.
    QCOMPARE(ReadFileBytes(a), QByteArray("first"));
    QCOMPARE(ReadFileBytes(b), QByteArray("second"));
    main->IdleStep();
    QVERIFY(!main->Action(QStringLiteral("FileSaveAll"))->isEnabled());
  }

  void toolbarSwitchHidesAndShowsItsToolbar() {
    ScriptedPrompter prompts;
    QVERIFY(Start({}));
    QAction* geo = main->Action(QStringLiteral("PKZGeo"));
    auto* bar = main->findChild<QToolBar*>(QStringLiteral("ToolBar8"));
    QVERIFY(bar != nullptr && bar->isVisible() && geo->isChecked());
    geo->trigger();
    main->IdleStep();
    // isHidden() tells that the toolbar itself was hidden, while isVisible() would also be false
    // for a toolbar in a window that is not shown.
    QVERIFY(bar->isHidden());
    QVERIFY(!geo->isChecked());
    geo->trigger();
    main->IdleStep();
    QVERIFY(bar->isVisible());
    QVERIFY(geo->isChecked());
  }

  void returningToTheApplicationChecksTheActiveFile() {
    ScriptedPrompter prompts;
    const QString path = WriteFile(dir, QStringLiteral("zmiana.txt"), "1 2 3\r\n");
    QVERIFY(Start({path}));
    // Changes the file on disk while its window is open, without going through the editor.
    QVERIFY(!WriteFile(dir, QStringLiteral("zmiana.txt"), "1 2 3\r\n4 5 6\r\n").isEmpty());
    prompts.answers << QMessageBox::Yes;
    // The signal is emitted by hand in place of a real switch between applications. The answer Yes
    // loads the new text: two lines and the empty one after the last break make three.
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    QCOMPARE(prompts.shown.size(), 1);
    QVERIFY(prompts.shown[0].startsWith(QStringLiteral("W międzyczasie plik został zmodyfikowany.")));
    QCOMPARE(main->ActiveEditor()->LineCount(), 3);

    // With no window open nothing happens.
    QVERIFY(main->CloseEditorWindow(main->ActiveEditor()));
    QVERIFY(!WriteFile(dir, QStringLiteral("zmiana.txt"), "7\r\n").isEmpty());
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    // The count is still the one from before, so the second change on disk raised no question.
    QCOMPARE(prompts.shown.size(), 1);
  }

  void windowMenuListsTheOpenWindows() {
    ScriptedPrompter prompts;
    QVERIFY(Start({}));
    main->OpenEditorWindow();
    auto* menu = main->findChild<QMenu*>(QStringLiteral("Okno1"));
    QVERIFY(menu != nullptr);
    // The menu's window entries are brought up to date when it is about to open. The signal is
    // emitted directly, so no popup has to be shown.
    emit menu->aboutToShow();
    QStringList entries;
    QAction* first = nullptr;
    for (QAction* item : menu->actions()) {
      // The window entries are told from the other items by being checkable. The test appends the
      // asterisk itself, to show which entry is checked.
      if (!item->isCheckable()) continue;
      entries << item->text() + (item->isChecked() ? QStringLiteral(" *") : QString());
      if (first == nullptr) first = item;
    }
    QCOMPARE(entries, (QStringList{QStringLiteral("&1 Nowy1"), QStringLiteral("&2 Nowy2 *")}));
    first->trigger();
    QCOMPARE(main->ActiveEditor(), main->FindEditorWindow(0));
  }

  void commandsNeedingAWindowAreDisabledWithoutOne() {
    ScriptedPrompter prompts;
    QVERIFY(Start({}));
    // Both commands are enabled while a window is open, so finding them disabled later is the
    // effect of closing it.
    QVERIFY(main->Action(QStringLiteral("Zamknij"))->isEnabled());
    QVERIFY(main->Action(QStringLiteral("WindowCascade1"))->isEnabled());
    QVERIFY(main->CloseEditorWindow(main->ActiveEditor()));
    // The frame may go later than the editor, so the idle step that refreshes the commands waits
    // until the MDI area is empty.
    QTRY_VERIFY(main->MdiArea()->subWindowList().isEmpty());
    main->IdleStep();
    for (const char* name : {"Zamknij", "FileSave1", "cofnij", "EditPaste1", "Szukaj", "Blok_k",
                             "usun_dupl", "WindowCascade1", "WindowArrangeAll1", "SzybSzuk1",
                             "Transf"})
      QVERIFY2(!main->Action(QString::fromUtf8(name))->isEnabled(), name);
    // These commands must stay available with no window open, so disabling everything would fail
    // here.
    for (const char* name : {"FileNew1", "FileOpen1", "FileExit1", "Ustawienia", "OrbetaLaduj",
                             "MarkerNastepny", "HelpAbout1"})
      QVERIFY2(main->Action(QString::fromUtf8(name))->isEnabled(), name);
  }
};

// Creates the QApplication and runs the private slots as tests. The class is declared in a source
// file, so the generated moc code has to be included after it.
QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
