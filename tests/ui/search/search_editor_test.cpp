// Search and replace, quick search and the character-list search in the
// running editor: the main window's commands on real editor windows, with
// scripted answers to their questions.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <Qsci/qsciscintilla.h>

#include "app/mainwindow.h"
#include "base/settingsstore.h"
#include "common/scriptedprompter.h"
#include "common/uihelpers.h"
#include "core/search/quicksearch.h"
#include "editor/editorwindow.h"
#include "editor/statusbar.h"
#include "search/editorsearchtarget.h"
#include "search/quicksearchdialogs.h"
#include "search/searchdialogs.h"

namespace {

// Shown without a question when the search began at the document's edge, since nothing is left to
// search. Tests compare both texts in full with what the prompter recorded.
const QString kNotFound = QStringLiteral("Tekstu nie znaleziono.");
const QString kWrap = QStringLiteral("Koniec pliku. Szukać od początku?");

// Positions passed and returned here are byte offsets in the control's UTF-8 text, not characters,
// so results meant as columns have to be converted as in Selected.
long Send(EditorWindow* editor, unsigned int message, unsigned long w = 0, long l = 0) {
  return editor->Control()->SendScintilla(message, w, l);
}

// "L:C-C" of the editor's selection (1-based line, 0-based character
// columns; "L:C-L:C" across lines), with '|' when the caret is at its end;
// "" when nothing is selected.
QString Selected(EditorWindow* editor) {
  const long caret = Send(editor, QsciScintillaBase::SCI_GETCURRENTPOS);
  const long anchor = Send(editor, QsciScintillaBase::SCI_GETANCHOR);
  // Caret and anchor coincide when nothing is selected. The null string returned compares equal to
  // the "" used in the tables.
  if (caret == anchor) return QString();
  auto place = [editor](long position) {
    const long line = Send(editor, QsciScintillaBase::SCI_LINEFROMPOSITION, position);
    const long start = Send(editor, QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    // Counting characters from the line's start turns a byte offset into a column: after "żółw ąę
    // " the offset is 13 bytes but the column is 8. Lines become 1-based here, columns stay
    // 0-based.
    return std::pair{line + 1, Send(editor, QsciScintillaBase::SCI_COUNTCHARACTERS, start, position)};
  };
  // The ends are put in document order, so an upward find reads the same as a downward one except
  // for the missing '|'.
  const auto [startLine, startColumn] = place(std::min(caret, anchor));
  const auto [endLine, endColumn] = place(std::max(caret, anchor));
  QString text = QStringLiteral("%1:%2-").arg(startLine).arg(startColumn);
  if (endLine != startLine) text += QStringLiteral("%1:").arg(endLine);
  return text + QString::number(endColumn) + (caret > anchor ? QStringLiteral("|") : QString());
}

// Whether the line (1-based) is on the screen.
bool LineInView(EditorWindow* editor, int line) {
  const long first = Send(editor, QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
  const long shown = Send(editor, QsciScintillaBase::SCI_LINESONSCREEN);
  return line - 1 >= first && line - 1 < first + shown;
}

// Lines "  1  2.5  3.5" ... numbered, with the given lines put in.
QByteArray Report(int count, const QList<QPair<int, QByteArray>>& put) {
  // Line numbers in `put` are 1-based and must lie within 1 to `count`. The filler lines hold no
  // letters, so a search for a word can hit only the lines put in. No break follows the last line,
  // so its end is the document's end.
  QList<QByteArray> lines;
  for (int i = 1; i <= count; ++i) lines << QByteArray("  ") + QByteArray::number(i) + "  2.5  3.5";
  for (const auto& [line, text] : put) lines[line - 1] = text;
  return lines.join("\r\n");
}

// Gives the single-byte form in which the test files are written and in which GetLines returns
// text; the argument must be UTF-8.
QByteArray Cp1250(const char* utf8) { return QByteArray::fromStdString(wirko::Utf8ToCp1250(utf8)); }

}  // namespace

// QtTest runs the private slots in the order declared, with init before and cleanup after each
// test, so every test gets its own prompter and main window. The directory and the stored settings
// outlive a single test.
class SearchEditorTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();

  void FindFromTheCaretAndTheWrapQuestion();
  void SearchLinesFollowEveryEdit();
  void ReplaceOneAtATimeEachAnUndoStep();
  void ReplaceAllIsOneUndoStepAndKeepsTheCaret();
  void DialogsOpenOnceAndFollowOrKeepTheirTarget();
  void TargetWindowClosedUnderEachDialog();
  void ReplaceCommandGivesAnOrphanedReplaceDialogTheActiveWindow();
  void QuickSearchKeysJumpToTheFirstHeading();
  void EmptiedQuickSearchTextIsBackAtTheNextStart();
  void CharListSearchInTheEditor();

 private:
  // A main window started on a file with these bytes; its window active.
  EditorWindow* Start(const QByteArray& bytes, const QString& name = QStringLiteral("a.txt"));
  // Needs a main window, so Start must have succeeded first. Returns null when the file cannot be
  // written.
  EditorWindow* Open(const QByteArray& bytes, const QString& name);
  SearchDialog* OpenSearchDialog();
  ReplaceDialog* OpenReplaceDialog();

  // One directory serves all tests, and files of the same name are written again by each. It is
  // removed together with the test object.
  QTemporaryDir dir_;
  // Records the messages and captions shown and hands out the queued answers in order. It is made
  // before the main window and deleted after it, so it exists for as long as the window can ask
  // something.
  ScriptedPrompter* prompter_ = nullptr;
  // Null until Start creates it. A test may delete it and call Start again to play a second run of
  // the program, but must reset it to null in between.
  MainWindow* main_ = nullptr;
};

void SearchEditorTest::init() {
  // Quick search texts stored by an earlier test would otherwise carry over, and the tests count
  // on the default ones.
  SettingsStore().DeleteKey(wirko::kSzybkoSzukajKey);
  prompter_ = new ScriptedPrompter;
}

void SearchEditorTest::cleanup() {
  // The pointer is null when a test stopped before Start made the window. Clearing the flags means
  // no document counts as unsaved while the main window is destroyed.
  if (main_)
    for (EditorWindow* editor : main_->EditorWindows()) editor->Document().SetModified(false);
  delete main_;
  // Start can return before it assigns a new window, and a stale pointer would then be deleted a
  // second time by the next cleanup.
  main_ = nullptr;
  delete prompter_;
  prompter_ = nullptr;
}

EditorWindow* SearchEditorTest::Start(const QByteArray& bytes, const QString& name) {
  const QString path = dir_.filePath(name);
  // Leaves main_ as it was, so a failed write gives the caller null and cleanup nothing new to
  // delete.
  if (!WriteFileBytes(path, bytes)) return nullptr;
  main_ = new MainWindow({path});
  // A window this size shows far fewer lines than the reports of 300 and 400 lines hold, so
  // LineInView can tell whether a find scrolled.
  main_->resize(900, 600);
  main_->show();
  // The wait runs the event loop until an editor is active, so the file need not be open yet when
  // show() returns. On a timeout the caller gets null and cleanup still deletes the window.
  if (!QTest::qWaitFor([this] { return main_->ActiveEditor() != nullptr; })) return nullptr;
  main_->ActiveEditor()->Control()->setFocus();
  return main_->ActiveEditor();
}

EditorWindow* SearchEditorTest::Open(const QByteArray& bytes, const QString& name) {
  const QString path = dir_.filePath(name);
  if (!WriteFileBytes(path, bytes)) return nullptr;
  return main_->OpenEditorWindow(path);
}

SearchDialog* SearchEditorTest::OpenSearchDialog() {
  // The dialog is not modal, so trigger() returns while it is open and it can be looked up at
  // once. A closed dialog still waiting for its deferred deletion would be found too.
  main_->Action(QStringLiteral("Szukaj"))->trigger();
  return main_->findChild<SearchDialog*>();
}

ReplaceDialog* SearchEditorTest::OpenReplaceDialog() {
  main_->Action(QStringLiteral("Zastap"))->trigger();
  return main_->findChild<ReplaceDialog*>();
}

// Runs each table row in the same dialog, then edits the text and searches on. Neither finding nor
// answering the question may change the text, the modified flag or the block mode.
void SearchEditorTest::FindFromTheCaretAndTheWrapQuestion() {
  // Polish letters before an occurrence take two bytes in the control and
  // one character in a column.
  const QByteArray text = Report(300, {{3, Cp1250("żółw ąę abc")}, {300, Cp1250("ŁĄKA xyz")}});
  // `shown` is the exact list of messages expected, so an empty one means no question may appear.
  // `lineInView` is the line of the hit or, where nothing is selected, the line where the caret
  // was left.
  struct {
    const char* name;
    const char* text;
    bool up;
    int line, column;  // the caret, 1-based
    QList<QMessageBox::StandardButton> answers;
    QStringList shown;
    QString selected;
    int lineInView;
  } cases[] = {
      {"absent, from the document's start: no question", "qqq", false, 1, 1, {}, {kNotFound}, "", 1},
      {"down, only above the caret: OK finds it", "ABC", false, 250, 4, {QMessageBox::Ok},
       {kWrap}, "3:8-11|", 3},
      {"down, only above the caret: Cancel", "abc", false, 250, 4, {QMessageBox::Cancel}, {kWrap},
       "", 250},
      {"up, at the last line's very end: OK finds it", "xyz", true, 2, 1, {QMessageBox::Ok},
       {kWrap}, "300:5-8", 300},
      {"up, Polish capitals in small letters", "łąka", true, 300, 9, {}, {}, "300:0-4", 300},
      {"down, from the middle of a line", "w ąę", false, 3, 2, {}, {}, "3:3-7|", 3},
  };
  EditorWindow* editor = Start(text);
  QVERIFY(editor);
  // Set before the first find, so that the check at the end of each row shows a find does not put
  // the mode back to normal.
  editor->SetSelectionMode(EditorWindow::SelectionMode::Column);
  SearchDialog* dialog = OpenSearchDialog();
  QVERIFY(dialog && dialog->isVisible());
  for (const auto& c : cases) {
    // The prompter lives through the whole test, so messages of the previous row would spoil the
    // exact comparison.
    prompter_->shown.clear();
    prompter_->captions.clear();
    // Must be queued before the key press, because the question is asked and answered while the
    // find runs.
    for (auto answer : c.answers) prompter_->answers.enqueue(answer);
    editor->SetCaret(c.line, c.column);
    dialog->searchText->setText(QString::fromUtf8(c.text));
    (c.up ? dialog->options.up : dialog->options.down)->setChecked(true);
    // Return in the text field has to start the find on its own, without a click on the button.
    QTest::keyClick(dialog->searchText, Qt::Key_Return);
    QVERIFY2(prompter_->shown == c.shown, qPrintable(prompter_->shown.join('/') + " " + c.name));
    QVERIFY2(Selected(editor) == c.selected, qPrintable(Selected(editor) + " " + c.name));
    QVERIFY2(LineInView(editor, c.lineInView), c.name);
    if (!c.shown.isEmpty() && c.shown.first() == kWrap)
      QCOMPARE(prompter_->captions.first(), QStringLiteral("ORBETA Edytor"));
    // The caret's panel follows the find; the chosen block mode stays.
    if (!c.selected.isEmpty())
      QCOMPARE(editor->StatusBar()->Text(EditorStatusBar::Field::Line), QStringLiteral("Wiersz: %1").arg(c.lineInView));
    QVERIFY2(editor->GetSelectionMode() == EditorWindow::SelectionMode::Column, c.name);
  }
  QCOMPARE(editor->GetLines()[2], Cp1250("żółw ąę abc").toStdString());
  QVERIFY(!editor->Document().IsModified());

  // Lines typed in above shift what the next find sees.
  editor->Control()->insertAt(QStringLiteral("abc\nżż abc\n"), 1, 0);
  editor->SetCaret(2, 1);
  dialog->options.down->setChecked(true);
  dialog->searchText->setText(QStringLiteral("abc"));
  for (const char* selected : {"2:0-3|", "3:3-6|", "5:8-11|"}) {
    QTest::keyClick(dialog->searchText, Qt::Key_Return);
    QCOMPARE(Selected(editor), QString::fromUtf8(selected));
  }
}

// Compares the lines the document keeps for searching with a fresh parse of the control's text
// after random edits. A change the document failed to take in shows up as a difference in that
// round.
void SearchEditorTest::SearchLinesFollowEveryEdit() {
  EditorWindow* editor = Start(Cp1250("ąb\r\ncd\r\n\r\nef gh\r\nij"));
  QVERIFY(editor);
  QsciScintilla* control = editor->Control();
  OpenDocument& document = editor->Document();
  SearchTarget& target = *EditorSearchTarget::For(editor);
  // Copies the views into strings of its own, so the result stays usable after later edits change
  // the text the views refer to.
  auto read = [&document] {
    const wirko::LineViews& views = document.LineViews();
    return wirko::Lines(views.begin(), views.end());
  };
  // What the text holds, read afresh from the control's own bytes.
  auto held = [control] {
    // The byte array needs a name, because the string_view on the next line points into it until
    // parsing is done.
    const QByteArray utf8 = control->text().toUtf8();
    return wirko::ParseDocument(wirko::Utf8ToCp1250(std::string_view(utf8.constData(), size_t(utf8.size())))).lines;
  };
  QCOMPARE(read(), held());
  // Insertions and deletions within a line, across lines, of line breaks
  // alone, at both ends, several before one read, making the text plain
  // ASCII and not; then undo and redo.
  const char* inserts[] = {"x", "\n", "ł\nż\n", "\r\n\r\n", "", "abc"};
  // A fixed seed gives the same edits on every run, so the round number in a failure message is
  // enough to reach the same state again.
  unsigned seed = 7;
  // A linear congruential generator whose unsigned overflow is well defined. The upper bits are
  // used because the low ones repeat quickly. The result lies in 0 to bound - 1 and bound must not
  // be 0. The first step from seed 7 gives 3429651764, whose upper half is 52332, so next(3)
  // returns 0.
  auto next = [&seed](unsigned bound) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % bound;
  };
  for (int round = 0; round < 200; ++round) {
    // One to three edits come before a single read, so changes that pile up must be taken in
    // together and in order.
    const int edits = 1 + int(next(3));
    for (int i = 0; i < edits; ++i) {
      // Read again for each edit, since the one before may have changed the length.
      const long length = control->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
      // Any byte offset from 0 to the length, the end included. Stepping back from the following
      // offset then gives the start of the character hit: in the opening "ąb", offset 1 lies
      // inside "ą", and the position before 2 is 0.
      long at = long(next(unsigned(length) + 1));
      // Never inside a character's UTF-8 bytes.
      at = control->SendScintilla(QsciScintillaBase::SCI_POSITIONBEFORE, at + 1);
      if (next(2) == 0) {
        // The message takes UTF-8 bytes. The texts include bare "\n" beside the file's "\r\n", and
        // an empty one that changes nothing.
        const QByteArray text = QString::fromUtf8(inserts[next(6)]).toUtf8();
        control->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, at, text.constData());
      } else {
        const long end = std::min(length, at + long(next(6)));
        control->SendScintilla(QsciScintillaBase::SCI_DELETERANGE, at, end - at);
      }
    }
    // Below 200 only round 0 is divisible by both 17 and 29, so there the redo directly follows
    // the undo.
    if (round % 17 == 0) control->undo();
    if (round % 29 == 0) control->redo();
    if (round % 10 == 0) {  // a range rewritten by a replace all
      const wirko::Lines lines = read();
      // `first` is below the line count, so the bound for `last` is at least 1 and `last` stays
      // between `first` and the final line. The range then runs from the start of one line to the
      // end of the other.
      const std::size_t first = next(unsigned(lines.size()));
      const std::size_t last = first + next(unsigned(lines.size() - first));
      // The byte is "ł" in code page 1250, one byte in the search lines but two in the control, so
      // each replacement of "c" changes the control's offsets while the lines keep their length.
      target.ReplaceAll(wirko::TextSearcher("c", {}), {{first, 0}, {last, lines[last].size()}}, "\xb3");
    }
    QVERIFY2(read() == held(), qPrintable(QString::number(round)));
  }
  editor->Document().SetModified(false);
}

// One button does two things: it replaces the selection if that matches the text, ignoring case,
// and then selects the next match. A click on anything else only searches.
void SearchEditorTest::ReplaceOneAtATimeEachAnUndoStep() {
  EditorWindow* editor = Start(Cp1250("x ABC y\r\nąbc z abc\r\nabc"));
  QVERIFY(editor);
  ReplaceDialog* dialog = OpenReplaceDialog();
  QVERIFY(dialog);
  dialog->searchText->setText(QStringLiteral("abc"));
  dialog->replacementText->setText(QStringLiteral("łąka"));

  // A selection that is not the text: nothing replaced, the next one found.
  editor->Control()->setSelection(0, 0, 0, 2);
  // The selection is "x ", so this click merely moves on to "ABC" at columns 2 to 5.
  dialog->replaceButton->click();
  QCOMPARE(Selected(editor), QStringLiteral("1:2-5|"));
  QVERIFY(!editor->Document().IsModified());
  dialog->replaceButton->click();  // ABC replaced, the next one selected
  QCOMPARE(Selected(editor), QStringLiteral("2:6-9|"));
  dialog->replaceButton->click();
  QCOMPARE(Selected(editor), QStringLiteral("3:0-3|"));
  // "ąbc" stays, since "ą" does not count as "a", and the last "abc" is selected but not yet
  // replaced.
  QCOMPARE(editor->GetLines(),
           (wirko::Lines{Cp1250("x łąka y").toStdString(), Cp1250("ąbc z łąka").toStdString(), "abc"}));
  QVERIFY(editor->Document().IsModified());
  QVERIFY(prompter_->shown.isEmpty());

  editor->Control()->undo();
  QCOMPARE(editor->GetLines()[1], Cp1250("ąbc z abc").toStdString());
  QCOMPARE(editor->GetLines()[0], Cp1250("x łąka y").toStdString());
  editor->Control()->undo();
  QCOMPARE(editor->GetLines()[0], std::string("x ABC y"));
  // Two undos for two replacements empty the history, so neither replacement was recorded as a
  // separate deletion and insertion.
  QVERIFY(!editor->Control()->isUndoAvailable());
}

// Checks that a replacement over many lines leaves caret, view and markers in place, although it
// lengthens the text in bytes before the caret.
void SearchEditorTest::ReplaceAllIsOneUndoStepAndKeepsTheCaret() {
  QList<QPair<int, QByteArray>> put;
  for (int line = 100; line <= 200; line += 50) put.append({line, Cp1250("aaa ą xa")});
  EditorWindow* editor = Start(Report(300, put));
  QVERIFY(editor);
  const wirko::Lines before = editor->GetLines();
  // Markers stand both on lines that get replaced (100, 150) and on lines that do not (1, 299), so
  // losing them on rewritten lines would be noticed.
  for (int line : {1, 100, 150, 299}) editor->AddMarker(line);
  // Column 6 follows "aaa ą", which is 6 bytes; once it reads "żżż ą" it is 9 bytes. Restoring the
  // caret by byte offset would therefore miss the column.
  editor->SetCaret(150, 6);
  // Taken after the caret is placed, since placing it may scroll.
  const long top = Send(editor, QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);

  ReplaceDialog* dialog = OpenReplaceDialog();
  QVERIFY(dialog);
  dialog->searchText->setText(QStringLiteral("A"));
  dialog->replacementText->setText(QStringLiteral("ż"));
  dialog->replaceAllButton->click();
  QCOMPARE(prompter_->shown, QStringList({QStringLiteral("Zamieniono 12 tekstów.")}));
  const wirko::Lines after = editor->GetLines();
  QCOMPARE(after[149], Cp1250("żżż ą xż").toStdString());
  QCOMPARE(after[0], before[0]);
  QCOMPARE(after.size(), before.size());
  QCOMPARE(editor->CaretLine(), 150);
  QCOMPARE(editor->CaretColumn(), 6);
  QCOMPARE(Send(editor, QsciScintillaBase::SCI_GETFIRSTVISIBLELINE), top);
  QCOMPARE(MarkedLines(editor), QList<int>({1, 100, 150, 299}));
  QVERIFY(editor->Document().IsModified());

  // Searching again sees the new text; one undo gives the old text back.
  dialog->searchText->setText(QStringLiteral("xż"));
  editor->SetCaret(1, 1);
  dialog->findButton->click();
  QCOMPARE(Selected(editor), QStringLiteral("100:6-8|"));
  editor->Control()->undo();
  QCOMPARE(editor->GetLines(), before);
  // All 12 replacements were undone by one call, and nothing else is left in the history.
  QVERIFY(!editor->Control()->isUndoAvailable());
  // "xa" exists again only after the undo, so a search still working on the replaced lines would
  // not find it.
  dialog->searchText->setText(QStringLiteral("xa"));
  editor->SetCaret(1, 1);
  dialog->findButton->click();
  QCOMPARE(Selected(editor), QStringLiteral("100:6-8|"));
}

// The search dialog works on whichever window is active, while the replace dialog stays with the
// window it was opened for. Both must survive a repeated command as single instances.
void SearchEditorTest::DialogsOpenOnceAndFollowOrKeepTheirTarget() {
  EditorWindow* first = Start("abc first", QStringLiteral("first.txt"));
  QVERIFY(first);
  SearchDialog* search = OpenSearchDialog();
  ReplaceDialog* replace = OpenReplaceDialog();
  QVERIFY(search && replace);
  QVERIFY(search->windowFlags() & Qt::WindowStaysOnTopHint);
  QVERIFY(!search->isModal() && !replace->isModal());
  search->searchText->setText(QStringLiteral("abc"));
  replace->searchText->setText(QStringLiteral("abc"));

  // Ctrl+F again: the same dialog, its text selected; Ctrl+R again: the same.
  first->Control()->setFocus();
  QTest::keyClick(first->Control(), Qt::Key_F, Qt::ControlModifier);
  QTest::keyClick(first->Control(), Qt::Key_R, Qt::ControlModifier);
  QCOMPARE(main_->findChildren<SearchDialog*>().size(), 1);
  QCOMPARE(main_->findChildren<ReplaceDialog*>().size(), 1);
  QCOMPARE(search->searchText->selectedText(), QStringLiteral("abc"));

  EditorWindow* second = Open("second abc", QStringLiteral("second.txt"));
  QVERIFY(second && main_->ActiveEditor() == second);
  // Both carets go to the start, so each find below hits its own window's only "abc" and the
  // selection tells which window was searched.
  second->SetCaret(1, 1);
  first->SetCaret(1, 1);
  search->findButton->click();  // the window that became active
  QCOMPARE(Selected(second), QStringLiteral("1:7-10|"));
  replace->findButton->click();  // the window it was opened for
  QCOMPARE(Selected(first), QStringLiteral("1:0-3|"));
  main_->ActivateEditor(first);
  // The caret now stands after the "a" of the only "abc" in this window, so a downward search has
  // nothing left and must ask.
  first->SetCaret(1, 2);
  search->findButton->click();
  QCOMPARE(prompter_->shown, QStringList({kWrap}));  // from the middle of `first`

  // Closing destroys a dialog: the next command opens a fresh one.
  QPointer<SearchDialog> closed = search;
  search->cancelButton->click();
  // Deferred deletions wait for the event loop, which the test does not return to here. Without
  // this call the old dialog would still exist when the command looks for one.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(closed.isNull());
  search = OpenSearchDialog();
  QVERIFY(search && search->searchText->text().isEmpty() && search->options.down->isChecked());
  closed = search;
  QTest::keyClick(search, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(closed.isNull());
}

// Opens all three search windows over an editor, closes that editor, then the last one, and
// presses their buttons each time.
void SearchEditorTest::TargetWindowClosedUnderEachDialog() {
  EditorWindow* kept = Start("abc abc\r\n12 x", QStringLiteral("kept.txt"));
  QVERIFY(kept);
  QPointer<EditorWindow> closing = Open("abc", QStringLiteral("closing.txt"));
  QVERIFY(closing && main_->ActiveEditor() == closing);
  // Both dialogs are opened while `closing` is active, which makes it the target the replace
  // dialog is tied to.
  SearchDialog* search = OpenSearchDialog();
  ReplaceDialog* replace = OpenReplaceDialog();
  QVERIFY(search && replace);
  search->searchText->setText(QStringLiteral("abc"));
  replace->searchText->setText(QStringLiteral("abc"));
  replace->replacementText->setText(QStringLiteral("zzz"));
  main_->Action(QStringLiteral("SzukListy"))->trigger();
  auto* charList = main_->findChild<CharListSearchWindow*>();
  QVERIFY(charList && charList->isVisible());

  kept->SetCaret(1, 1);
  QVERIFY(main_->CloseEditorWindow(closing));
  // The window is destroyed some time after the close call returns, so the check keeps running
  // events until the pointer clears.
  QTRY_VERIFY(closing.isNull());
  QCOMPARE(main_->ActiveEditor(), kept);
  // The remaining window contains "abc" as well, so a replace dialog that silently switched to it
  // would change its text or select something there.
  for (QPushButton* button : {replace->findButton, replace->replaceButton, replace->nextButton,
                              replace->replaceAllButton})
    button->click();
  QVERIFY(prompter_->shown.isEmpty());
  QCOMPARE(kept->GetLines(), (wirko::Lines{"abc abc", "12 x"}));
  QVERIFY(!kept->Document().IsModified());

  // The search dialog took up the window that became active.
  search->findButton->click();
  QCOMPARE(Selected(kept), QStringLiteral("1:0-3|"));
  // The caret is after the first "abc". The blank there does not count as a hit, so the "a" at
  // column 4 is next.
  charList->downButton->click();
  QCOMPARE(Selected(kept), QStringLiteral("1:4-5|"));

  // With no window left nothing searches and nothing is asked.
  QVERIFY(main_->CloseEditorWindow(kept));
  // Only once the list of editors is empty do the clicks below test the case without a target.
  QTRY_COMPARE(main_->EditorWindows().size(), 0);
  search->findButton->click();
  replace->replaceAllButton->click();
  charList->downButton->click();
  charList->upButton->click();
  main_->Action(QStringLiteral("SzybSzuk1"))->trigger();
  QVERIFY(prompter_->shown.isEmpty());
}

// A replace dialog whose window is gone keeps its texts but has no target until the command is
// given again.
void SearchEditorTest::ReplaceCommandGivesAnOrphanedReplaceDialogTheActiveWindow() {
  EditorWindow* kept = Start("abc 1\r\nabc 2", QStringLiteral("kept.txt"));
  QVERIFY(kept);
  QPointer<EditorWindow> closing = Open("abc", QStringLiteral("closing.txt"));
  QVERIFY(closing);
  QPointer<ReplaceDialog> replace = OpenReplaceDialog();
  QVERIFY(replace);
  replace->searchText->setText(QStringLiteral("abc"));
  replace->replacementText->setText(QStringLiteral("P"));
  QVERIFY(main_->CloseEditorWindow(closing));
  QTRY_VERIFY(closing.isNull());
  QVERIFY(replace->Target() == nullptr);

  // "Zastąp" again brings up the same dialog, its texts kept, now on the
  // window that is active; while that window lives it keeps it.
  QCOMPARE(OpenReplaceDialog(), replace.data());
  QVERIFY(replace->Target() != nullptr);
  QCOMPARE(replace->searchText->text(), QStringLiteral("abc"));
  replace->replaceAllButton->click();
  QCOMPARE(kept->GetLines(), (wirko::Lines{"P 1", "P 2"}));
  QCOMPARE(prompter_->shown.last(), QStringLiteral("Zamieniono 2 tekstów."));

  // The same pointer after another command proves that a living target is not exchanged, even with
  // a different window active.
  SearchTarget* target = replace->Target();
  EditorWindow* other = Open("abc", QStringLiteral("other.txt"));
  QVERIFY(other && main_->ActiveEditor() == other);
  QCOMPARE(OpenReplaceDialog(), replace.data());
  QCOMPARE(replace->Target(), target);
}

void SearchEditorTest::QuickSearchKeysJumpToTheFirstHeading() {
  const QByteArray heading = "ANALIZA STATYSTYCZNA POPRAWEK:";
  // The literal is split after an escape followed by "C", because C is a hexadecimal digit and
  // would be read as part of the escape. Each escape stands for one byte and one character, so
  // size() is also the length in columns.
  const QByteArray outliers = "WYKAZ \"ODSTAJ\xb9" "CYCH\" OBSERWACJI D\xfaUGO\xee" "CI";
  EditorWindow* editor =
      Start(Report(400, {{120, heading}, {250, heading}, {300, "  " + outliers + " 1"}}));
  QVERIFY(editor);
  editor->SetCaret(200, 3);
  editor->Control()->setFocus();
  for (int press = 0; press < 2; ++press) {
    QTest::keyClick(editor->Control(), Qt::Key_F3);
    QCOMPARE(Selected(editor), QStringLiteral("120:0-30|"));
    QVERIFY(LineInView(editor, 120));
  }
  QCOMPARE(editor->StatusBar()->Text(EditorStatusBar::Field::Line), QStringLiteral("Wiersz: 120"));
  // F7's text holds the bytes the reports print.
  QTest::keyClick(editor->Control(), Qt::Key_F7);
  QCOMPARE(Selected(editor), QStringLiteral("300:2-%1|").arg(2 + outliers.size()));

  // An absent text: the caret and the view as they were, and the notice.
  editor->SetCaret(350, 4);
  Send(editor, QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, 330);
  QTest::keyClick(editor->Control(), Qt::Key_F1);
  QCOMPARE(prompter_->shown, QStringList({QStringLiteral("Brak szukanego tekstu.")}));
  QCOMPARE(Selected(editor), QString());
  QCOMPARE(editor->CaretLine(), 350);
  QCOMPARE(editor->CaretColumn(), 4);
  QCOMPARE(Send(editor, QsciScintillaBase::SCI_GETFIRSTVISIBLELINE), 330);
  QCOMPARE(editor->GetLines()[119], heading.toStdString());
}

// Plays two runs of the program on the same settings: a text emptied in the first is stored empty,
// and the second start puts the default back while keeping the other changed text.
void SearchEditorTest::EmptiedQuickSearchTextIsBackAtTheNextStart() {
  const QByteArray document = Report(50, {{20, Cp1250("Długości boków")}, {30, "analiza"}});
  EditorWindow* editor = Start(document);
  QVERIFY(editor);
  // Must be registered before the command is triggered, because the modal dialog holds up
  // trigger() until the handler presses OK. Indexes count from 0, so keyTexts[1] belongs to F2 and
  // keyTexts[3] to F4.
  WhenModalShown<QuickSearchSettingsDialog>([](QuickSearchSettingsDialog* dialog) {
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Szybko szukaj - ustawienia"));
    QCOMPARE(dialog->keyTexts[1]->text(), QStringLiteral("DŁUGOŚCI BOKÓW"));
    dialog->keyTexts[1]->clear();
    dialog->keyTexts[3]->setText(QStringLiteral("ANALIZA"));
    dialog->okButton->click();
  });
  main_->Action(QStringLiteral("SzybSzukUst"))->trigger();
  main_->IdleStep();
  // trigger() on a disabled action does nothing, which would look like a search without a hit, so
  // the state is checked first.
  QVERIFY(main_->Action(QStringLiteral("SzybSzuk4"))->isEnabled());
  main_->Action(QStringLiteral("SzybSzuk4"))->trigger();
  QCOMPARE(Selected(editor), QStringLiteral("30:0-7|"));
  main_->Action(QStringLiteral("SzybSzuk2"))->trigger();  // empty: found nowhere
  QCOMPARE(prompter_->shown, QStringList({QStringLiteral("Brak szukanego tekstu.")}));
  QCOMPARE(SettingsStore().ReadString(wirko::kSzybkoSzukajKey, "F2"), std::string());

  // init does not run between the two starts, so the stored texts remain. The old editor pointer
  // dies with the main window and is replaced below.
  delete main_;  // the next start
  main_ = nullptr;
  prompter_->shown.clear();
  editor = Start(document);
  QVERIFY(editor);
  // The default was written back to the settings during start-up, not just used in memory. Stored
  // texts are UTF-8, unlike the document's bytes.
  QCOMPARE(SettingsStore().ReadString(wirko::kSzybkoSzukajKey, "F2"),
           std::string("DŁUGOŚCI BOKÓW"));
  main_->Action(QStringLiteral("SzybSzuk2"))->trigger();
  QCOMPARE(Selected(editor), QStringLiteral("20:0-14|"));
  main_->Action(QStringLiteral("SzybSzuk4"))->trigger();
  QCOMPARE(Selected(editor), QStringLiteral("30:0-7|"));
  QVERIFY(prompter_->shown.isEmpty());
}

// Walks through hits outside the standard characters, then hits from a typed list, then both
// messages for a search without a hit.
void SearchEditorTest::CharListSearchInTheEditor() {
  EditorWindow* editor = Start(Cp1250("12.50 1O5.2\r\n1.5 ż 3,5\r\n7,25"));
  QVERIFY(editor);
  main_->Action(QStringLiteral("SzukListy"))->trigger();
  auto* window = main_->findChild<CharListSearchWindow*>();
  QVERIFY(window && window->isVisible());
  QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
  editor->SetCaret(1, 1);

  window->downButton->click();  // the letter O
  QCOMPARE(Selected(editor), QStringLiteral("1:7-8|"));
  window->downButton->click();  // on after it: a Polish letter
  QCOMPARE(Selected(editor), QStringLiteral("2:4-5|"));
  QCOMPARE(editor->SelectedText(), Cp1250("ż").toStdString());
  // Upward search goes on from before the selected "ż" and returns to the letter O.
  window->upButton->click();
  QCOMPARE(Selected(editor), QStringLiteral("1:7-8|"));

  // From here the characters in the list are the hits instead of those outside it, so only the two
  // commas count.
  window->inList->setChecked(true);
  window->listText->setText(QStringLiteral(","));
  window->downButton->click();
  QCOMPARE(Selected(editor), QStringLiteral("2:7-8|"));
  window->downButton->click();
  QCOMPARE(Selected(editor), QStringLiteral("3:1-2|"));
  QVERIFY(prompter_->shown.isEmpty());
  prompter_->answers.enqueue(QMessageBox::No);
  window->downButton->click();
  QCOMPARE(prompter_->shown,
           QStringList({QStringLiteral("Szukanych znaków nie znaleziono. \rSzukać od początku?")}));
  // Refusing to start over drops the selection and puts the caret at its start: the hit 3:1-2 left
  // the caret in column 3 counted from 1, and now it is in column 2.
  QCOMPARE(Selected(editor), QString());
  QCOMPARE(editor->CaretLine(), 3);
  QCOMPARE(editor->CaretColumn(), 2);
  QVERIFY(!editor->Document().IsModified());

  // Esc hides the window, which keeps its list and method; the command shows it again.
  QTest::keyClick(window, Qt::Key_Escape);
  QVERIFY(!window->isVisible());
  main_->Action(QStringLiteral("SzukListy"))->trigger();
  // Unlike the search dialog, which is destroyed on Esc and comes back empty, this window is only
  // hidden, so its state is simply still there.
  QVERIFY(window->isVisible() && window->inList->isChecked());
  QCOMPARE(window->listText->text(), QStringLiteral(","));

  // From the start of a document of digits, points and blanks: the notice.
  SetDocumentLines(editor, {"12.5 3", "\t4.0", ""});
  editor->SetCaret(1, 1);
  window->notInList->setChecked(true);
  // The list names neither blank nor tab, yet the text contains both and still gives no hit. As
  // the search began at the very start, a notice appears instead of the question.
  window->listText->setText(QStringLiteral("1234567890."));
  prompter_->shown.clear();
  window->downButton->click();
  QCOMPARE(prompter_->shown, QStringList({QStringLiteral("W pliku brak szukanych znaków.")}));
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(SearchEditorTest)
#include "search_editor_test.moc"
