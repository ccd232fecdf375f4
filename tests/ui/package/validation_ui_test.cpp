// The check window of package file validation on the running main window.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "base/documentnumbers.h"
#include "app/mainwindow.h"
#include "common/scriptedprompter.h"
#include "core/text/cp1250.h"
#include "core/text/numbers.h"
#include "editor/editorwindow.h"
#include "common/uihelpers.h"
#include "package/validationform.h"

// Operates the check window as a user would: an action opens it for one kind of file, one button
// checks the document from the top, another skips on to the next fault. After each click the tests
// compare the markers, the caret line, the fault text and the notices shown. The window works on
// the active editor, so a test fills the document first. The decimal separator is shared by the
// whole program, and init sets it back to a point for each test.
class ValidationUiTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void openingShowsKindAndChecksNothing();
  void checkMarksFirstFaultAndSkipAddsOnePerFault();
  void correctAndEmptyDocuments();
  void withoutEditorWindowButtonsDoNothing();

 private:
  void Document(const QStringList& lines);
  // Unlike the buttons of the window, the action only opens it and sets the kind; a test has to
  // click to start a check.
  void Open(const char* action) {
    main->IdleStep();
    main->Action(QString::fromLatin1(action))->trigger();
  }
  QList<int> Marked() const { return MarkedLines(editor); }

  std::unique_ptr<ScriptedPrompter> prompter;
  std::unique_ptr<MainWindow> main;
  EditorWindow* editor = nullptr;
  ValidationWindow* form = nullptr;
};

void ValidationUiTest::init() {
  SetDocumentDecimalSeparator('.');
  prompter = std::make_unique<ScriptedPrompter>();
  main = std::make_unique<MainWindow>();
  main->show();
  QTRY_VERIFY(main->ActiveEditor() != nullptr);
  editor = main->ActiveEditor();
  // Fetched once the main window exists. The pointer is not owned here, so cleanup does not delete
  // it.
  form = SprForm();
  QVERIFY(form != nullptr);
}

void ValidationUiTest::cleanup() {
  for (EditorWindow* e : main->EditorWindows()) e->Document().SetModified(false);
  main.reset();
  prompter.reset();
}

void ValidationUiTest::Document(const QStringList& lines) { SetDocumentLines(editor, lines); }

void ValidationUiTest::openingShowsKindAndChecksNothing() {
  QVERIFY(!form->isVisible());
  Document({"1 2"});
  Open("SprDlug");
  QVERIFY(form->isVisible());
  QVERIFY(!form->isModal());
  QCOMPARE(form->windowTitle(), QStringLiteral("Sprawdź poprawność plików"));
  QCOMPARE(form->KindHeading->text(), QStringLiteral("Sprawdź poprawność pliku typu:"));
  QCOMPARE(form->LabelTyp->text(), QStringLiteral("długości"));
  // No fault text and no marker yet: opening alone must not start a check.
  QCOMPARE(form->FaultText(), QString());
  QCOMPARE(editor->MarkerCount(), 0);
  QVERIFY(prompter->shown.isEmpty());
  QCOMPARE(form->BtnSprawdz->text(), QStringLiteral("Sprawdź plik"));
  QCOMPARE(form->BtnPomin->text(), QStringLiteral("Pomiń"));
  form->BtnAnuluj->click();
  QVERIFY(!form->isVisible());
}

void ValidationUiTest::checkMarksFirstFaultAndSkipAddsOnePerFault() {
  Document({"1 2 3 100", "1 2 3", "", "1 2 1 x", "4 5 6 50", "   ", "7 8 9 401"});
  editor->AddMarker(5);  // an earlier marker, removed by the check
  editor->SetCaret(6, 1);
  Open("SprKaty");
  QCOMPARE(form->LabelTyp->text(), QStringLiteral("katy"));

  form->BtnSprawdz->click();
  QCOMPARE(Marked(), QList<int>{2});
  QCOMPARE(editor->CaretLine(), 2);
  QCOMPARE(form->FaultText(),
           QStringLiteral("BŁĄD!!!\nKażda linia musi składać się z 4 kolumn i ewentualnego "
                          "komentarza."));

  form->BtnPomin->click();
  QCOMPARE(Marked(), (QList<int>{2, 4}));
  QCOMPARE(editor->CaretLine(), 4);
  QCOMPARE(form->FaultText(), QStringLiteral("BŁĄD!!!\nPowtarzają się numery w planie kąta"));

  form->BtnPomin->click();
  QCOMPARE(Marked(), (QList<int>{2, 4, 7}));
  QCOMPARE(form->FaultText(), QStringLiteral("BŁĄD!!!\nKąt musi byc w zakresie 0 do 400"));

  // A fault in the last line: skipping finds it again; no second marker.
  form->BtnPomin->click();
  QCOMPARE(editor->CaretLine(), 7);
  QCOMPARE(editor->MarkerCount(), 3);
  QCOMPARE(form->FaultText(), QStringLiteral("BŁĄD!!!\nKąt musi byc w zakresie 0 do 400"));

  // Checking the file again starts over with exactly one marker.
  form->BtnSprawdz->click();
  QCOMPARE(Marked(), QList<int>{2});
  QVERIFY(prompter->shown.isEmpty());
  // Unlike the line tools, the check sets markers without marking the document as modified.
  QVERIFY(!editor->Document().IsModified());
}

void ValidationUiTest::correctAndEmptyDocuments() {
  // Covers what is allowed here: a blank line, a name with Polish letters in place of a number,
  // whole-number coordinates and a comment at the end.
  Document({"101 5500000.12 7500000.34", "", "Kościół 1 2 opis"});
  Open("SPRXY");
  form->BtnSprawdz->click();
  QCOMPARE(prompter->shown, QStringList{"Plik jest poprawny."});
  QCOMPARE(editor->MarkerCount(), 0);
  QCOMPARE(form->FaultText(), QString());

  // Another decimal separator than the program's one is a fault.
  SetDocumentDecimalSeparator(',');
  form->BtnSprawdz->click();
  // With a comma as separator "5500000.12" is no longer a number, so the first line already fails.
  QCOMPARE(Marked(), QList<int>{1});
  QCOMPARE(form->FaultText(), QStringLiteral("BŁĄD!!!\nWspółrzędne nie są liczbą!"));
  SetDocumentDecimalSeparator('.');

  prompter->shown.clear();
  Document({""});
  Open("SprAzymuty");
  form->BtnSprawdz->click();
  form->BtnPomin->click();
  // On an empty document both buttons find no fault, and each gives its own notice.
  QCOMPARE(prompter->shown, (QStringList{"Plik jest poprawny.", "Plik jest poprawny."}));
}

void ValidationUiTest::withoutEditorWindowButtonsDoNothing() {
  // Two columns would be a fault for this kind, so the empty fault text at the end shows that no
  // check was run.
  Document({"1 2"});
  Open("SprKaty");
  QVERIFY(main->CloseEditorWindow(editor));
  QTRY_VERIFY(main->ActiveEditor() == nullptr);
  // The window is closed, so the pointer must not be used again; cleanup goes by the main window's
  // own list.
  editor = nullptr;
  form->BtnSprawdz->click();
  form->BtnPomin->click();
  QVERIFY(prompter->shown.isEmpty());
  QVERIFY(form->isVisible());
  QCOMPARE(form->FaultText(), QString());
  form->BtnAnuluj->click();
  QVERIFY(!form->isVisible());
}

QTEST_MAIN(ValidationUiTest)
#include "validation_ui_test.moc"
