// The search and replace dialogs, quick search and the character-list window
// on a fake editor, with scripted answers to their questions.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "common/memorysettingsstorage.h"
#include "common/scriptedprompter.h"
#include "core/text/cp1250.h"
#include "search/quicksearchdialogs.h"
#include "search/searchdialogs.h"
#include "search/searchflow.h"

using wirko::TextPlace;
using wirko::TextSpan;

namespace {

// An editor as the search tools see it: lines, caret, anchor, and a count of
// the undo steps its changes make.
class FakeTarget : public SearchTarget {
 public:
  // Lines are kept as Windows-1250, where one character is one byte, so columns count characters:
  // "żółw" is 4 columns wide, but would be 7 in UTF-8.
  explicit FakeTarget(const QStringList& lines) {
    for (const QString& line : lines) lines_.push_back(wirko::Utf8ToCp1250(line.toStdString()));
  }

  const wirko::Lines& DocumentLines() const override { return lines_; }
  TextPlace Caret() const override { return caret; }
  // Moving the caret takes the anchor along, so any selection is gone afterwards.
  void SetCaret(TextPlace place) override { caret = anchor = place; }
  // The span comes back in document order whichever side the caret is on; with caret and anchor in
  // one place it is empty.
  TextSpan Selection() const override {
    return anchor < caret ? TextSpan{anchor, caret} : TextSpan{caret, anchor};
  }
  // The mode is noted at the moment of selecting, because the search restores the old mode before
  // a test can look.
  void SelectSpan(TextSpan span, bool caretAtEnd) override {
    modeWhenSelecting = mode;
    anchor = caretAtEnd ? span.start : span.end;
    caret = caretAtEnd ? span.end : span.start;
  }
  // Handles a span within one line; a longer one fails the check. The caret ends behind the
  // inserted text, so replacing columns 2-5 by 4 characters leaves it at column 6.
  void ReplaceSpan(TextSpan span, const std::string& text) override {
    QVERIFY(span.start.line == span.end.line);
    std::string& line = lines_[span.start.line];
    line.replace(span.start.column, span.end.column - span.start.column, text);
    SetCaret({span.start.line, span.start.column + text.size()});
    ++undoSteps;
  }
  std::size_t ReplaceAll(const wirko::TextSearcher& searcher, TextSpan region,
                         const std::string& replacement) override {
    wirko::ReplaceAllResult result = wirko::ReplaceAll(lines_, searcher, region, replacement);
    // The count is read before the result is moved away. However many places change, they make one
    // undo step, and none at all when nothing was found. The caret is left alone.
    const std::size_t count = result.count;
    wirko::ApplyReplacement(lines_, std::move(result));
    if (count > 0) ++undoSteps;
    return count;
  }
  SelectionMode GetSelectionMode() const override { return mode; }
  void SetSelectionMode(SelectionMode newMode) override { mode = newMode; }
  int FirstVisibleLine() const override { return firstVisible; }
  void SetFirstVisibleLine(int line) override { firstVisible = line; }
  QWidget* Widget() const override { return nullptr; }

  // Stands in for an editor being closed. The signal has to be emitted before the object is
  // deleted, so that the dialogs can let go of their pointer.
  void Close() { emit Closed(); }

  // "L:C-C" of the selection (1-based line, 0-based columns), caret side
  // marked with '|'.
  QString Selected() const {
    // The end's line is not shown, so this suits selections within one line. An empty selection
    // also ends in '|', as in "2:7-7|", because the caret then equals the end.
    const TextSpan span = Selection();
    return QStringLiteral("%1:%2-%3%4")
        .arg(span.start.line + 1)
        .arg(span.start.column)
        .arg(span.end.column)
        .arg(caret == span.end ? "|" : "");
  }
  QStringList Lines() const {
    QStringList out;
    for (const auto& line : lines_) out << QString::fromStdString(wirko::Cp1250ToUtf8(line));
    return out;
  }

  // Public so that tests can compare the caret directly. Lines and columns count from 0 here,
  // unlike the line number that Selected() prints.
  TextPlace caret, anchor;
  // Column mode is the starting state on purpose: it lets a test see both the switch to normal
  // mode for selecting and the return afterwards.
  SelectionMode mode = SelectionMode::Column;
  SelectionMode modeWhenSelecting = SelectionMode::Column;
  int firstVisible = 0;
  int undoSteps = 0;

 private:
  wirko::Lines lines_;
};

// The options not named here keep their defaults; tests that need a replacement, match case or a
// region set them on the returned request.
SearchRequest Request(const QString& text, bool up = false) {
  SearchRequest request;
  request.text = text;
  request.up = up;
  return request;
}

const QString kNotFound = QStringLiteral("Tekstu nie znaleziono.");
const QString kWrap = QStringLiteral("Koniec pliku. Szukać od początku?");

}  // namespace

// The prompter is not handed to the dialogs: it collects their messages simply by existing, so a
// test creates it before anything that may ask. No main window is needed, since the dialogs talk
// to a SearchTarget.
class SearchDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  void FindAndTheEndOfTheDocument();
  void ReplaceTwoPressesWithoutMatchCase();
  void ReplaceWhenTheSelectionDiffers();
  void ReplaceAllLeavesTheCaret();
  void DialogsStartEmptyAndEnterFindsOnlyInTheSearchDialog();
  void DialogsWithTheirTargetClosed();
  void QuickSearchSelectsTheFirstHeading();
  void QuickSearchSettingsStoreTheTexts();
  void CharListSearch();
  void MessagesOpenAboveTheDialogThatRaisedThem();
  void ReplacementWithACharacterTheFileCannotHoldIsRefused();
};

// A search runs from the caret to the edge of the document. The question whether to go on appears
// only when some text was left out, so a search that began at the edge reports failure at once.
void SearchDialogsTest::FindAndTheEndOfTheDocument() {
  struct {
    const char* name;
    QStringList lines;
    QString text;
    bool up;
    TextPlace caret;
    QList<QMessageBox::StandardButton> answers;
    // All messages in order. A search that fails after the wrap gives two: first the question,
    // then the failure.
    QStringList shown;
    QString selected;  // "" when nothing is selected
  } cases[] = {
      {"absent from the edge: no question", {"abc", "def", "ghi"}, "xyz", false, {0, 0}, {},
       {kNotFound}, ""},
      {"above the caret, OK", {"abc", "def", "ghi"}, "b", false, {1, 1}, {QMessageBox::Ok},
       {kWrap}, "1:1-2|"},
      {"above the caret, Cancel", {"abc", "def", "ghi"}, "b", false, {1, 1},
       {QMessageBox::Cancel}, {kWrap}, ""},
      {"up, at the very end of the last line, OK", {"abc", "def", "ghi"}, "hi", true, {1, 1},
       {QMessageBox::Ok}, {kWrap}, "3:1-3"},
      {"up from the end: no question", {"abc", "def"}, "x", true, {1, 3}, {}, {kNotFound}, ""},
      {"absent after the wrap", {"abc", "def"}, "x", false, {1, 1}, {QMessageBox::Ok},
       {kWrap, kNotFound}, ""},
      {"empty text from the middle", {"abc"}, "", false, {0, 1}, {QMessageBox::Ok},
       {kWrap, kNotFound}, ""},
      {"Polish capitals", {"żółw", "ŻÓŁW"}, "ŻÓŁW", false, {0, 1}, {}, {}, "2:0-4|"},
  };
  // For an upward hit the caret is put at the start of the selection, ready to go on upwards; that
  // is why "3:1-3" has no '|' while the downward hits do.
  for (const auto& c : cases) {
    ScriptedPrompter prompter;
    for (auto answer : c.answers) prompter.answers.enqueue(answer);
    FakeTarget target(c.lines);
    target.SetCaret(c.caret);
    const bool found = FindNext(target, Request(c.text, c.up));
    // An empty expected selection stands for "not found", so this one column checks the return
    // value too.
    QCOMPARE(found, !c.selected.isEmpty());
    QVERIFY2(prompter.shown == c.shown, c.name);
    if (found) {
      QVERIFY2(target.Selected() == c.selected, qPrintable(target.Selected()));
      // The target starts in column mode. The match must be selected in normal mode, and the check
      // after this block wants column mode back whether or not anything was found.
      QVERIFY(target.modeWhenSelecting == SearchTarget::SelectionMode::Normal);
    } else {
      QVERIFY2(target.Selection().empty(), c.name);
    }
    QVERIFY(target.mode == SearchTarget::SelectionMode::Column);  // restored
    if (!prompter.shown.isEmpty() && prompter.shown.first() == kWrap)
      QCOMPARE(prompter.captions.first(), QStringLiteral("ORBETA Edytor"));
  }
}

// One press of the replace button does two things: it replaces the selected occurrence and selects
// the next one. Case is ignored here, so "ABC" counts as an occurrence of "abc".
void SearchDialogsTest::ReplaceTwoPressesWithoutMatchCase() {
  ScriptedPrompter prompter;
  FakeTarget target({"x ABC y", "abc z abc"});
  ReplaceDialog dialog(&target);
  dialog.searchText->setText(QStringLiteral("abc"));
  dialog.replacementText->setText(QStringLiteral("łąka"));

  dialog.findButton->click();
  QCOMPARE(target.Selected(), QStringLiteral("1:2-5|"));
  dialog.replaceButton->click();  // replaces ABC, selects the next one
  QCOMPARE(target.Lines(), QStringList({"x łąka y", "abc z abc"}));
  QCOMPARE(target.Selected(), QStringLiteral("2:0-3|"));
  // "łąka z " is 7 characters long, so the remaining "abc" is found at columns 7-10.
  dialog.replaceButton->click();
  QCOMPARE(target.Lines(), QStringList({"x łąka y", "łąka z abc"}));
  QCOMPARE(target.Selected(), QStringLiteral("2:7-10|"));
  // Each replacement is an undo step of its own; the selecting in between adds none.
  QCOMPARE(target.undoSteps, 2);
  QVERIFY(prompter.shown.isEmpty());

  // Upwards, with the caret after the selected occurrence: it is replaced
  // all the same, and the search goes on above it (none: the question).
  dialog.options.up->setChecked(true);
  // The replacement contains the search text twice, as a trap. An upward search starting behind
  // it, at column 13, would find "abc" at 10-13 and replace its own work. The caret must therefore
  // go to column 7, where the replaced text began.
  dialog.replacementText->setText(QStringLiteral("abcabc"));
  dialog.replaceButton->click();
  QCOMPARE(target.Lines(), QStringList({"x łąka y", "łąka z abcabc"}));
  QCOMPARE(target.Selected(), QStringLiteral("2:7-7|"));
  QCOMPARE(prompter.shown, QStringList({kWrap}));

  // Inside "aaa" the selection "aa" at 1 is no occurrence (they begin at 0
  // and 2 only): nothing is replaced.
  FakeTarget overlap({"aaa"});
  overlap.SelectSpan({{0, 1}, {0, 3}}, true);
  SearchRequest request = Request(QStringLiteral("aa"));
  request.replacement = QStringLiteral("b");
  // Judging by the selected letters alone would replace here and give "ab". The selection has to
  // be an occurrence that the search itself would deliver.
  ReplaceSelected(overlap, request);
  QCOMPARE(overlap.Lines(), QStringList({"aaa"}));
}

void SearchDialogsTest::ReplaceWhenTheSelectionDiffers() {
  ScriptedPrompter prompter;
  FakeTarget target({"abc x abc"});
  target.SelectSpan({{0, 0}, {0, 2}}, true);  // "ab"
  SearchRequest request = Request(QStringLiteral("abc"));
  request.replacement = QStringLiteral("Q");
  // The selected "ab" is not the whole search text, so the press acts as a plain search. It goes
  // on from the end of the selection and finds the "abc" at columns 6-9.
  ReplaceSelected(target, request);
  QCOMPARE(target.Lines(), QStringList({"abc x abc"}));
  QCOMPARE(target.Selected(), QStringLiteral("1:6-9|"));
  QCOMPARE(target.undoSteps, 0);

  // With match case a selection in other letters differs too.
  FakeTarget upper({"ABC abc"});
  upper.SelectSpan({{0, 0}, {0, 3}}, true);
  request.matchCase = true;
  // The same request with match case on: "ABC" is no longer an occurrence and stays, and the next
  // hit is the lower-case one at columns 4-7.
  ReplaceSelected(upper, request);
  QCOMPARE(upper.Lines(), QStringList({"ABC abc"}));
  QCOMPARE(upper.Selected(), QStringLiteral("1:4-7|"));
}

// Three hits in "aaa" and one in "xa" make the 4 of the message. The hits touch each other, so the
// replaced text must not be searched again or skipped over.
void SearchDialogsTest::ReplaceAllLeavesTheCaret() {
  ScriptedPrompter prompter;
  FakeTarget target({"aaa", "xa"});
  target.SetCaret({1, 1});
  ReplaceDialog dialog(&target);
  dialog.searchText->setText(QStringLiteral("a"));
  dialog.replacementText->setText(QStringLiteral("b"));
  dialog.replaceAllButton->click();
  QCOMPARE(target.Lines(), QStringList({"bbb", "xb"}));
  QCOMPARE(prompter.shown, QStringList({QStringLiteral("Zamieniono 4 tekstów.")}));
  // The caret stays on the same line and column, although text before it was changed.
  QVERIFY(target.caret == (TextPlace{1, 1}));
  QCOMPARE(target.undoSteps, 1);

  // Selection only: within the selection; nothing found reports 0.
  FakeTarget selected({"a a", "a"});
  selected.SelectSpan({{0, 1}, {1, 0}}, true);
  SearchRequest request = Request(QStringLiteral("a"));
  request.replacement = QStringLiteral("ż");
  request.selectionOnly = true;
  ReplaceAllOccurrences(selected, request);
  QCOMPARE(selected.Lines(), QStringList({"a ż", "a"}));
  // This second request has no region and no hit; the count is reported even when it is 0.
  ReplaceAllOccurrences(selected, Request(QStringLiteral("q")));
  QCOMPARE(prompter.shown.last(), QStringLiteral("Zamieniono 0 tekstów."));
}

void SearchDialogsTest::DialogsStartEmptyAndEnterFindsOnlyInTheSearchDialog() {
  ScriptedPrompter prompter;
  FakeTarget target({"abc abc"});
  // Closing such a dialog destroys it, so it is made with new and watched through a QPointer. A
  // dialog on the stack, as in the other tests, must not be closed.
  QPointer<SearchDialog> search = new SearchDialog;
  search->SetTarget(&target);
  QCOMPARE(search->windowTitle(), QStringLiteral("Szukaj..."));
  QVERIFY(search->windowFlags() & Qt::WindowStaysOnTopHint);
  QVERIFY(!search->isModal());
  QVERIFY(search->searchText->text().isEmpty());
  QVERIFY(!search->options.matchCase->isChecked() && !search->options.wholeWords->isChecked() &&
          !search->options.selectionOnly->isChecked());
  QVERIFY(search->options.down->isChecked());
  QCOMPARE(search->options.direction->title(), QStringLiteral("Kierunek szukania"));
  search->show();
  search->searchText->setText(QStringLiteral("abc"));
  // Both Return and the keypad's Enter must search. The second press goes on from the end of the
  // first hit, from 0-3 to 4-7.
  QTest::keyClick(search->searchText, Qt::Key_Return);
  QCOMPARE(target.Selected(), QStringLiteral("1:0-3|"));
  QTest::keyClick(search->searchText, Qt::Key_Enter);
  QCOMPARE(target.Selected(), QStringLiteral("1:4-7|"));
  search->cancelButton->click();  // closing destroys it
  // The deletion is only posted when the dialog closes, and no event loop runs here to carry it
  // out, so it is forced before the pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(search.isNull());

  QPointer<ReplaceDialog> replace = new ReplaceDialog(&target);
  QCOMPARE(replace->windowTitle(), QStringLiteral("Zastąp..."));
  QVERIFY(replace->searchText->text().isEmpty() && replace->replacementText->text().isEmpty());
  QVERIFY(replace->options.down->isChecked());
  replace->show();
  // The search dialog left the second "abc" selected. Clearing that makes an empty selection after
  // Return mean that the key did nothing.
  target.SetCaret({0, 0});
  replace->searchText->setText(QStringLiteral("abc"));
  QTest::keyClick(replace->searchText, Qt::Key_Return);
  QVERIFY(target.Selection().empty());
  replace->nextButton->click();  // "Dalej" finds, as "Szukaj"
  QCOMPARE(target.Selected(), QStringLiteral("1:0-3|"));
  replace->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(replace.isNull());
}

// Both dialogs hold a plain pointer to an editor that may go away while they stay open. They have
// to drop it on the Closed signal; otherwise the clicks below would use a deleted object.
void SearchDialogsTest::DialogsWithTheirTargetClosed() {
  ScriptedPrompter prompter;
  auto* first = new FakeTarget({"abc"});
  FakeTarget second({"abc abc"});
  SearchDialog search;
  search.SetTarget(first);
  search.searchText->setText(QStringLiteral("abc"));
  ReplaceDialog replace(first);
  replace.searchText->setText(QStringLiteral("abc"));
  replace.replacementText->setText(QStringLiteral("x"));

  first->Close();
  delete first;
  search.findButton->click();
  // Each button of the replace dialog is tried, since each reaches for the target. Without one
  // they do nothing, not even show a message.
  for (QPushButton* button : {replace.findButton, replace.replaceButton, replace.nextButton,
                              replace.replaceAllButton})
    button->click();
  QVERIFY(prompter.shown.isEmpty());
  QVERIFY(search.Target() == nullptr && replace.Target() == nullptr);
  QCOMPARE(second.Lines(), QStringList({"abc abc"}));

  // The search dialog takes up the next active window; the replace dialog does not.
  search.SetTarget(&second);
  // A new target is enough to make the same dialog work again, with the text typed earlier still
  // in its field.
  search.findButton->click();
  QCOMPARE(second.Selected(), QStringLiteral("1:0-3|"));
  second.Close();
  // Had the closed editor still been in use, this press would have moved the selection on to
  // columns 4-7.
  search.findButton->click();
  QCOMPARE(second.Selected(), QStringLiteral("1:0-3|"));
}

void SearchDialogsTest::QuickSearchSelectsTheFirstHeading() {
  ScriptedPrompter prompter;
  QStringList report;
  for (int i = 1; i <= 300; ++i) report << QStringLiteral("  %1  2.5  3.5").arg(i);
  report[119] = QStringLiteral("ANALIZA STATYSTYCZNA POPRAWEK:");
  report[250] = QStringLiteral("ANALIZA STATYSTYCZNA POPRAWEK:");
  FakeTarget target(report);
  target.SetCaret({200, 3});
  wirko::MemorySettingsStorage store;
  wirko::QuickSearchTexts texts;
  texts.Load(store);
  // The second press must land on the same heading again and not go on to the next one.
  for (int press = 0; press < 2; ++press) {
    QuickSearchIn(target, texts.SearchText(3));
    QCOMPARE(target.Selected(), QStringLiteral("120:0-30|"));
    QVERIFY(target.mode == SearchTarget::SelectionMode::Column);
  }
  // Lower case finds the heading; an absent text puts the view back.
  QuickSearchIn(target, "analiza statystyczna");
  QCOMPARE(target.Selected(), QStringLiteral("120:0-20|"));
  target.SetCaret({200, 3});
  // The view is scrolled away from the top first, so that a search which moved it and did not put
  // it back would be noticed.
  target.firstVisible = 180;
  QuickSearchIn(target, texts.SearchText(2));
  QVERIFY(target.caret == (TextPlace{200, 3}) && target.Selection().empty());
  QCOMPARE(target.firstVisible, 180);
  // The one message is from the absent text; the three successful searches said nothing.
  QCOMPARE(prompter.shown, QStringList({QStringLiteral("Brak szukanego tekstu.")}));
}

void SearchDialogsTest::QuickSearchSettingsStoreTheTexts() {
  wirko::MemorySettingsStorage store;
  wirko::QuickSearchTexts texts;
  // The store is still empty, so loading fills in the default texts.
  texts.Load(store);
  QuickSearchSettingsDialog dialog(texts, store);
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Szybko szukaj - ustawienia"));
  dialog.show();
  // The fields are counted from 0 and the keys from 1: index 1 belongs to F2, index 6 to F7.
  QCOMPARE(dialog.keyTexts[1]->text(), QStringLiteral("DŁUGOŚCI BOKÓW"));
  QCOMPARE(dialog.keyTexts[6]->text(),
           QStringLiteral("WYKAZ \"ODSTAJąCYCH\" OBSERWACJI DúUGOîCI"));

  dialog.keyTexts[0]->setText(QStringLiteral("porzucone"));
  dialog.cancelButton->click();
  // The defaults are kept in Windows-1250 and the loaded texts in UTF-8, hence the conversion
  // before comparing.
  QCOMPARE(texts.texts[0], wirko::Cp1250ToUtf8(wirko::QuickSearchDefault(1)));

  dialog.show();
  // The dialog is used again after Cancel, so showing it has to refill the fields; otherwise the
  // abandoned text would still be there.
  QCOMPARE(dialog.keyTexts[0]->text().toStdString(), texts.texts[0]);
  dialog.keyTexts[1]->clear();
  dialog.keyTexts[2]->setText(QStringLiteral("wyniki"));
  dialog.okButton->click();
  // An emptied field is accepted and takes effect at once, in the texts in use as well as in the
  // store. It is the next loading that puts the default in its place.
  QVERIFY(texts.texts[1].empty());
  QCOMPARE(store.ReadString(wirko::kSzybkoSzukajKey, "F2"), std::string());
  QCOMPARE(store.ReadString(wirko::kSzybkoSzukajKey, "F3"), std::string("wyniki"));

  wirko::QuickSearchTexts nextStart;  // the emptied F2 is back at the next start
  nextStart.Load(store);
  QCOMPARE(nextStart.texts[1], std::string("DŁUGOŚCI BOKÓW"));
  QCOMPARE(nextStart.texts[2], std::string("wyniki"));
}

void SearchDialogsTest::CharListSearch() {
  ScriptedPrompter prompter;
  FakeTarget target({"12.50 1O5.2", "3,5 7,25", ""});
  FakeTarget digits({"12.5 3", "\t4.0", ""});
  SearchTarget* active = &target;
  // The window gets a function and not a fixed target, and asks it for the active editor. The
  // variable is captured by reference, so changing it below is like switching editors.
  CharListSearchWindow window([&active] { return active; });
  QCOMPARE(window.windowTitle(), QStringLiteral("Szukaj listy znaków"));
  QCOMPARE(window.listText->text(), QStringLiteral("1234567890."));
  QVERIFY(window.notInList->isChecked());
  window.show();

  window.downButton->click();  // the letter O
  // With "not in list" ticked, the first character outside "1234567890." is wanted. The blank at
  // column 5 is outside it too but is passed over, so the hit is the letter O at column 7.
  QCOMPARE(target.Selected(), QStringLiteral("1:7-8|"));
  window.downButton->click();  // continues after it
  QCOMPARE(target.Selected(), QStringLiteral("2:1-2|"));
  window.upButton->click();  // back before it
  QCOMPARE(target.Selected(), QStringLiteral("1:7-8|"));

  window.inList->setChecked(true);  // a comma only, downwards
  window.listText->setText(QStringLiteral(","));
  window.downButton->click();
  QCOMPARE(target.Selected(), QStringLiteral("2:1-2|"));
  window.downButton->click();
  QCOMPARE(target.Selected(), QStringLiteral("2:5-6|"));
  QVERIFY(prompter.shown.isEmpty());

  // Past the last comma: the question; Yes searches from the start.
  const QString wrap = QStringLiteral("Szukanych znaków nie znaleziono. \rSzukać od początku?");
  prompter.answers.enqueue(QMessageBox::Yes);
  window.downButton->click();
  QCOMPARE(prompter.shown, QStringList({wrap}));
  QCOMPARE(target.Selected(), QStringLiteral("2:1-2|"));
  // No leaves the caret at the selection's start.
  target.SelectSpan({{1, 5}, {1, 6}}, true);
  prompter.answers.enqueue(QMessageBox::No);
  window.downButton->click();
  QVERIFY(target.caret == (TextPlace{1, 5}) && target.Selection().empty());

  // From the start of a document of digits, points and blanks: no question.
  active = &digits;
  window.notInList->setChecked(true);
  window.listText->setText(QStringLiteral("1234567890."));
  prompter.shown.clear();
  // The second editor has a tabulator too, which counts as blank. The search began at the top, so
  // nothing is left to offer and the plain message comes instead of the question.
  window.downButton->click();
  QCOMPARE(prompter.shown, QStringList({QStringLiteral("W pliku brak szukanych znaków.")}));

  // "Anuluj" hides the window and keeps its contents; no editor, no search.
  window.cancelButton->click();
  QVERIFY(!window.isVisible());
  QCOMPARE(window.listText->text(), QStringLiteral("1234567890."));
  active = nullptr;
  window.downButton->click();
  // The count is still the one message from before: without an editor the button stays silent.
  QCOMPARE(prompter.shown.size(), 1);
}

// The dialogs stay on top of the main window: their messages must belong to
// them, or the message opens hidden behind the dialog.
void SearchDialogsTest::MessagesOpenAboveTheDialogThatRaisedThem() {
  ScriptedPrompter prompter;
  FakeTarget target({"abc"});
  SearchDialog search;
  search.SetTarget(&target);
  search.searchText->setText(QStringLiteral("q"));
  search.findButton->click();
  ReplaceDialog replace(&target);
  replace.searchText->setText(QStringLiteral("q"));
  replace.findButton->click();
  replace.replaceAllButton->click();
  FakeTarget digits({"12"});
  CharListSearchWindow list([&digits] { return &digits; });
  list.downButton->click();
  // In step with the list of messages: entry by entry, the window that must own it. The replace
  // dialog appears twice, once for the search and once for the count.
  const QList<QWidget*> expected{&search, &replace, &replace, &list};
  QCOMPARE(prompter.shown, QStringList({kNotFound, kNotFound, QStringLiteral("Zamieniono 0 tekstów."),
                                        QStringLiteral("W pliku brak szukanych znaków.")}));
  QCOMPARE(prompter.raisedFrom, expected);
}

void SearchDialogsTest::ReplacementWithACharacterTheFileCannotHoldIsRefused() {
  ScriptedPrompter prompter;
  FakeTarget target({"a b a"});
  ReplaceDialog dialog(&target);
  dialog.searchText->setText(QStringLiteral("a"));
  dialog.replacementText->setText(QStringLiteral("è"));
  dialog.replaceAllButton->click();
  // With an occurrence selected, the replace button would really have something to replace, so the
  // unchanged text shows a refusal and not a missing hit.
  target.SelectSpan({{0, 0}, {0, 1}}, true);
  dialog.replaceButton->click();
  QCOMPARE(target.Lines(), QStringList{"a b a"});
  // One notice for each of the two presses, and no count or "not found" message after them.
  QCOMPARE(prompter.shown.size(), 2);
  QVERIFY(prompter.shown.first().startsWith(QStringLiteral("Znaku „è” (U+00E8) nie ma")));
  QCOMPARE(prompter.raisedFrom.first(), &dialog);
}

// Supplies main() with a QApplication for the dialogs; the .moc include that follows belongs to
// the Q_OBJECT test class defined above.
QTEST_MAIN(SearchDialogsTest)
#include "search_dialogs_test.moc"
