// Loading the survey object's files from a package installation in a
// temporary folder, with the settings in a temporary place.
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <Qsci/qsciscintilla.h>
#include <memory>

#include "base/appstate.h"
#include "app/mainwindow.h"
#include "base/settingsstore.h"
#include "app/tabstrip.h"
#include "common/scriptedprompter.h"
#include "core/package/orbeta.h"
#include "editor/editorwindow.h"
#include "package/orbetaactions.h"
#include "package/objectchooser.h"

// Builds a small package installation in a temporary folder and checks which files the load action
// opens from it, which windows it closes first, and when it asks. initTestCase writes the folders
// once for all tests, and init removes the settings key, so that start-up begins from defaults. A
// test then writes the settings it needs, calls StartMain and only after that Load. OpenFiles
// turns the open windows into a list of names that can be compared in order.
class OrbetaUiTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void loadOpensTheObjectFilesInListOrder();
  void secondLoadClosesOnlyTheObjectWindows();
  void declinedQuestionChangesNothing();
  void chosenObjectWhenNotLoadingTheActiveOne();
  void objectListAndDialogFolder();

 private:
  void Write(const QString& path, const QByteArray& bytes = "1 2 3\r\n");
  void StartMain();
  QStringList OpenFiles() const;
  void Load() { main->Action(QStringLiteral("OrbetaLaduj"))->trigger(); }

  QTemporaryDir tmp;
  QString catalogue;
  // Members are destroyed in reverse order, which would take the prompter first; cleanup therefore
  // resets the main window explicitly before it.
  std::unique_ptr<MainWindow> main;
  std::unique_ptr<ScriptedPrompter> prompter;
};

// Creates the missing parent folders too, so callers need not make them. The file is closed when
// the local object goes out of scope.
void OrbetaUiTest::Write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

void OrbetaUiTest::initTestCase() {
  QVERIFY(tmp.isValid());
  // Has to come before the first settings object is made, since setPath does not affect existing
  // ones.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, tmp.filePath("config"));
  // ROOT/bin is taken for the program's directory; ROOT/Orbeta.ini names the
  // catalogue ROOT/Obiekty and its active object "Aktywny".
  QDir().mkpath(tmp.filePath("bin"));
  SetOrbetaProgramDirectory(tmp.filePath("bin"));
  catalogue = QDir::toNativeSeparators(tmp.filePath("Obiekty"));
  Write(tmp.filePath("Orbeta.ini"), ("[General]\r\nObiekty=" + catalogue + "\r\nPath=" + catalogue +
                                     QDir::separator() + "Aktywny\r\n").toUtf8());
  // Only "katy" and "xy1" of the list exist in the active object.
  Write(tmp.filePath("Obiekty/Aktywny/xy1"));
  Write(tmp.filePath("Obiekty/Aktywny/katy"));
  // A file that is in the object's folder but not in the list of names, so it must not be opened.
  Write(tmp.filePath("Obiekty/Aktywny/notatki.txt"));
  QDir().mkpath(tmp.filePath("Obiekty/Aktywny/dlugosci"));  // a directory, not a file
  // The same name as the directory above, but here a real file, which gives the object "inny" one
  // file to load.
  Write(tmp.filePath("Obiekty/inny/dlugosci"));
  // An object without files still has to appear in the object list.
  QDir().mkpath(tmp.filePath("Obiekty/Bez plików"));
  // Lies beside the catalogue, not in it: it serves as an ordinary file and as a target for an
  // object name that leads outside.
  Write(tmp.filePath("inny.txt"));
}

void OrbetaUiTest::init() {
  SettingsStore().DeleteKey(wirko::kOrbetaKey);
  prompter = std::make_unique<ScriptedPrompter>();
}

void OrbetaUiTest::cleanup() {
  // The main window is made by the tests and not by init, so it is null if a test ends before
  // StartMain.
  if (main)
    for (EditorWindow* editor : main->EditorWindows()) editor->Document().SetModified(false);
  main.reset();
  prompter.reset();
}

// Kept apart from init so that a test can write settings before the main window reads them.
void OrbetaUiTest::StartMain() {
  main = std::make_unique<MainWindow>();
  main->show();
  QTRY_COMPARE(main->EditorWindows().size(), 1);  // the first, empty window
}

QStringList OrbetaUiTest::OpenFiles() const {
  QStringList names;
  // A document without a file name is listed by its window caption, which is how the first window
  // becomes "Nowy1".
  for (EditorWindow* editor : main->EditorWindows())
    names << (editor->Document().FileName().isEmpty() ? editor->Caption()
                                         : QFileInfo(editor->Document().FileName()).fileName());
  return names;
}

void OrbetaUiTest::loadOpensTheObjectFilesInListOrder() {
  StartMain();
  Load();
  // "dlugosci" is passed over because it is a directory here, and "notatki.txt" because it is not
  // in the list.
  QCOMPARE(OpenFiles(), (QStringList{"Nowy1", "katy", "xy1"}));
  const QList<EditorWindow*> windows = main->EditorWindows();
  QCOMPARE(QDir::toNativeSeparators(windows[1]->Document().FileName()),
           catalogue + QDir::separator() + "Aktywny" + QDir::separator() + "katy");
  QVERIFY(!windows[0]->Document().IsObjectFile());
  QVERIFY(!main->Tabs()->IsEmblemIcon(main->TabIndexOf(windows[0])));
  for (EditorWindow* editor : windows.mid(1)) {
    QVERIFY(editor->Document().IsObjectFile());
    QVERIFY(main->Tabs()->IsEmblemIcon(main->TabIndexOf(editor)));
  }
  // The file loaded last ends up active.
  QCOMPARE(main->ActiveEditor(), windows[2]);
  QVERIFY(main->MdiArea()->currentSubWindow()->isMaximized());
  QVERIFY(prompter->shown.isEmpty());  // nothing modified, nothing asked
}

void OrbetaUiTest::secondLoadClosesOnlyTheObjectWindows() {
  StartMain();
  Load();
  EditorWindow* other = main->OpenEditorWindow(tmp.filePath("inny.txt"));
  // The order is now Nowy1, katy, xy1, inny.txt, so indexes 1 and 2 are the object's windows.
  const QList<EditorWindow*> first = main->EditorWindows();
  QCOMPARE(first.size(), 4);
  first[1]->Control()->insert(QStringLiteral("zmiana "));  // an object file, changed
  other->Control()->insert(QStringLiteral("zmiana "));     // another file, changed
  QVERIFY(first[1]->Document().IsModified() && other->Document().IsModified());

  // A single answer is queued, for the one question expected about all modified windows together.
  prompter->answers.enqueue(QMessageBox::Yes);
  Load();
  QCOMPARE(prompter->shown,
           QStringList{"Część plików została zmodyfikowana i nie jest zapisana\n"
                       "Modyfikacje zostaną utracone\n"
                       "Czy wczytać ORBETA mimo to?"});
  // Closing the object's windows asked nothing more; the other windows stay
  // with their changes, and the object's files come again after them.
  QCOMPARE(OpenFiles(), (QStringList{"Nowy1", "inny.txt", "katy", "xy1"}));
  QVERIFY(other->Document().IsModified());
  const QList<EditorWindow*> second = main->EditorWindows();
  // The old pointers are only compared here; their windows have been closed and must not be used.
  QVERIFY(!second.contains(first[1]) && !second.contains(first[2]));
  QCOMPARE(main->Tabs()->count(), 4);
  for (EditorWindow* editor : second)
    QCOMPARE(main->Tabs()->IsEmblemIcon(main->TabIndexOf(editor)), editor->Document().IsObjectFile());

  // The unchanged windows of a new load close without any question.
  other->Document().SetModified(false);
  Load();
  // Still the one question from the load before.
  QCOMPARE(prompter->shown.size(), 1);
  QCOMPARE(OpenFiles(), (QStringList{"Nowy1", "inny.txt", "katy", "xy1"}));
}

void OrbetaUiTest::declinedQuestionChangesNothing() {
  StartMain();
  // The modified window is an ordinary one: the question is asked for it as well, not just for
  // object files.
  main->EditorWindows()[0]->Document().SetModified(true);
  prompter->answers.enqueue(QMessageBox::No);
  Load();
  QCOMPARE(prompter->shown.size(), 1);
  QCOMPARE(OpenFiles(), QStringList{"Nowy1"});
}

void OrbetaUiTest::chosenObjectWhenNotLoadingTheActiveOne() {
  // Written before StartMain, because these values are read at start-up. The file names are stored
  // under the keys "1" to "3", with their number in "IlePlikow".
  SettingsStore().WriteString(wirko::kOrbetaKey, "NazwaObiektu", "inny");
  SettingsStore().WriteInteger(wirko::kOrbetaKey, "LadujAktywny", 0);
  SettingsStore().WriteInteger(wirko::kOrbetaKey, "IlePlikow", 3);
  SettingsStore().WriteString(wirko::kOrbetaKey, "1", "xy1");
  SettingsStore().WriteString(wirko::kOrbetaKey, "2", "dlugosci");
  SettingsStore().WriteString(wirko::kOrbetaKey, "3", "katy");
  StartMain();
  Load();
  // Of the three names only "dlugosci" exists in "inny"; "xy1" and "katy" exist only in the active
  // object and must not be taken from there.
  QCOMPARE(OpenFiles(), (QStringList{"Nowy1", "dlugosci"}));
  QVERIFY(main->EditorWindows()[1]->Document().FileName().contains(QStringLiteral("inny")));

  // An object name that leads out of the catalogue opens nothing.
  AppSurveyPackage().ObjectName = "..";
  // Seen from the catalogue's parent folder both names lead to existing files, so the empty result
  // cannot come from files that are missing.
  AppSurveyPackage().FileNames = {"inny.txt", "Obiekty/inny/dlugosci"};
  Load();
  // The window of "dlugosci" from the first load is closed even though no new file opens.
  QCOMPARE(OpenFiles(), QStringList{"Nowy1"});
}

void OrbetaUiTest::objectListAndDialogFolder() {
  StartMain();
  // The settings key was written at start-up with the defaults.
  QVERIFY(SettingsStore().ReadString(wirko::kOrbetaKey, "NazwaObiektu") == "Aktywny");
  // The default list has 31 names, and the last is stored under the key "31".
  QVERIFY(SettingsStore().ReadInteger(wirko::kOrbetaKey, "IlePlikow") == 31);
  QVERIFY(SettingsStore().ReadString(wirko::kOrbetaKey, "31") == "wy.gps");

  ObjectChooser list;
  QCOMPARE(list.currentText(), QString());
  QCOMPARE(list.placeholderText(), QStringLiteral("Brak"));
  list.Fill(QStringLiteral("inny"));
  QStringList items;
  for (int i = 0; i < list.count(); ++i) items << list.itemText(i);
  // The entries are the folders of the catalogue, whether or not they hold files.
  QCOMPARE(items, (QStringList{"Aktywny", "Bez plików", "inny"}));
  QCOMPARE(list.SelectedName(), QStringLiteral("inny"));
  list.Select(QStringLiteral("INNY"));  // names compare exactly
  QCOMPARE(list.SelectedName(), QString());
  list.Fill(QString());
  QCOMPARE(list.SelectedName(), QString());

  QCOMPARE(ActiveObjectDirectory(), catalogue + QDir::separator() + "Aktywny");
  main->Action(QStringLiteral("FileOpen1"))->trigger();  // cancelled by the prompter
  // The dialog's folder is set to the active object even though the dialog was cancelled.
  QCOMPARE(main->OpenDialogFolder(), ActiveObjectDirectory());
  // With the ini file out of the way, both the active folder and the list must come out empty,
  // which shows that the file is looked up at each call and not remembered.
  QFile::rename(tmp.filePath("Orbeta.ini"), tmp.filePath("Orbeta.bak"));
  QCOMPARE(ActiveObjectDirectory(), QString());
  list.Fill(QStringLiteral("inny"));
  QCOMPARE(list.count(), 0);
  // Put back because initTestCase writes it only once for the whole run.
  QFile::rename(tmp.filePath("Orbeta.bak"), tmp.filePath("Orbeta.ini"));
}

QTEST_MAIN(OrbetaUiTest)
#include "orbeta_ui_test.moc"
