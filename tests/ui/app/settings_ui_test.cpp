// The settings dialog against settings kept in a temporary place and a
// package installation in a temporary folder.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <Qsci/qsciscintilla.h>
#include <memory>

#include "base/appstate.h"
#include "app/mainwindow.h"
#include "base/settingsstore.h"
#include "settings/settingsdialog.h"
#include "common/scriptedprompter.h"
#include "core/package/orbeta.h"
#include "core/settings/ust.h"
#include "editor/editorwindow.h"
#include "package/orbetaactions.h"
#include "package/objectchooser.h"

// Drives the settings dialog inside a running main window and checks three places after a change:
// the settings in memory, the stored keys and the font size the editor uses. The one-time setup
// redirects the store and builds a package with the objects A and B. Before each test both keys
// are deleted and a scripted prompter is installed, so the window built by StartMain() meets an
// empty store. The tests then fill in the form that FormUstawienia() returns, leave it by OK,
// Anuluj or the close box, and compare.
class SettingsUiTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void firstStartWritesTheDefaults();
  void anulujKeepsTheFileListButStoresTheFontSize();
  void okStoresEverything();
  void closeBoxAndDeletedKey();
  void commandShowsTheDialogModally();

 private:
  void StartMain();
  // Asks Scintilla for the size of its default style instead of reading the settings, so a size
  // that was stored but not applied to the open editor is noticed.
  int EditorFontSize(EditorWindow* editor) const {
    return int(editor->Control()->SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE,
                                         QsciScintillaBase::STYLE_DEFAULT));
  }
  // Reads through a QSettings of its own, so the value comes from the store and not from the
  // program's settings in memory. A missing key gives an invalid QVariant, which toInt() also
  // turns into 0.
  QVariant Stored(const QString& key) const {
    QSettings settings(QStringLiteral("Orbeta"), QStringLiteral("Wirko"));
    return settings.value(key);
  }

  QTemporaryDir tmp;
  std::unique_ptr<MainWindow> main;
  std::unique_ptr<ScriptedPrompter> prompter;
};

void SettingsUiTest::initTestCase() {
  QVERIFY(tmp.isValid());
  // Where native settings are files, this moves them into the temporary folder. It acts only on
  // QSettings objects made later, so it has to precede them.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, tmp.filePath("config"));
  QDir().mkpath(tmp.filePath("bin"));
  SetOrbetaProgramDirectory(tmp.filePath("bin"));
  const QString catalogue = QDir::toNativeSeparators(tmp.filePath("Obiekty"));
  QFile ini(tmp.filePath("Orbeta.ini"));
  QVERIFY(ini.open(QIODevice::WriteOnly));
  // Obiekty is the folder of objects and Path one object in it, A, the name the tests expect to
  // find selected at the start.
  ini.write(("[General]\r\nObiekty=" + catalogue + "\r\nPath=" + catalogue + QDir::separator() +
             "A\r\n").toUtf8());
  ini.close();
  for (const char* object : {"A", "B"}) QDir().mkpath(tmp.filePath("Obiekty/") + object);
}

// Whatever the previous test stored is removed here, and the prompter is in place before a window
// exists that could ask something.
void SettingsUiTest::init() {
  SettingsStore().DeleteKey(wirko::kUstawieniaKey);
  SettingsStore().DeleteKey(wirko::kOrbetaKey);
  SettingsStore().Flush();
  prompter = std::make_unique<ScriptedPrompter>();
}

// The window goes first, while the prompter can still answer a question asked on closing;
// destroying the prompter brings back the platform's own.
void SettingsUiTest::cleanup() {
  main.reset();
  prompter.reset();
}

// QTRY_COMPARE processes events until the starting editor is there; the tests rely on it when they
// use EditorWindows()[0].
void SettingsUiTest::StartMain() {
  main = std::make_unique<MainWindow>();
  main->show();
  QTRY_COMPARE(main->EditorWindows().size(), 1);
}

void SettingsUiTest::firstStartWritesTheDefaults() {
  // A value that is not the default, so the 10 checked below must have been set by the start of
  // the window.
  AppEditorSettings().FontSize = 30;
  StartMain();
  QCOMPARE(AppEditorSettings().FontSize, 10);
  QCOMPARE(AppEditorSettings().KeepBackup, false);
  // Visible in the user's configuration at once, under the names of the keys.
  QCOMPARE(Stored("Ustawienia/WielkoscCzcionki").toInt(), 10);
  QCOMPARE(Stored("Ustawienia/KopiaZapasowa").toInt(), 0);
  QCOMPARE(Stored("Orbeta/LadujAktywny").toInt(), 1);
  QCOMPARE(Stored("Orbeta/3").toString(), QStringLiteral("katy"));
  QCOMPARE(EditorFontSize(main->EditorWindows()[0]), 10);

  SettingsDialog* form = FormUstawienia();
  QVERIFY(form != nullptr && !form->isVisible());
  QCOMPARE(form->windowTitle(), QStringLiteral("Ustawienia"));
  QCOMPARE(form->PageControl1->count(), 3);
  QCOMPARE(form->PageControl1->tabText(2), QStringLiteral("Orbeta"));
  QCOMPARE(form->PageControl1->currentIndex(), 2);
  QCOMPARE(form->WybierzOrbeta->parentWidget(), form->PageControl1->widget(2));
  // pos() is relative to the parent, so this is the place inside the tab page checked just before.
  QCOMPARE(form->WybierzOrbeta->pos(), QPoint(160, 60));
}

// Anuluj splits the form: the font size and the backup flag are stored, while the file list, the
// load flag and the object stay as they were. Every field gets a new value, so each one shows to
// which side it belongs.
void SettingsUiTest::anulujKeepsTheFileListButStoresTheFontSize() {
  StartMain();
  SettingsDialog* form = FormUstawienia();
  form->show();
  QCOMPARE(form->FontSize->value(), 10);
  // 31 names joined by newlines; a newline after the last one would make split() return 32 parts.
  QCOMPARE(form->Memo1->toPlainText().split('\n').size(), 31);
  QVERIFY(form->LadujAktywny->isChecked());
  QCOMPARE(form->WybierzOrbeta->SelectedName(), QStringLiteral("A"));

  form->FontSize->setValue(14);
  form->KopiaZapasowa->setChecked(true);
  form->Memo1->setPlainText(QStringLiteral("katy\nxy1"));
  form->LadujAktywny->setChecked(false);
  form->WybierzOrbeta->Select(QStringLiteral("B"));
  form->AnulujButton->click();
  QVERIFY(!form->isVisible());

  QCOMPARE(AppEditorSettings().FontSize, 14);
  QCOMPARE(AppEditorSettings().KeepBackup, true);
  QCOMPARE(Stored("Ustawienia/WielkoscCzcionki").toInt(), 14);
  QCOMPARE(Stored("Ustawienia/KopiaZapasowa").toInt(), 1);
  QCOMPARE(EditorFontSize(main->EditorWindows()[0]), 14);

  QVERIFY(AppSurveyPackage().FileNames == wirko::DefaultObjectFileNames());
  QVERIFY(AppSurveyPackage().LoadActive);
  QCOMPARE(QString::fromStdString(AppSurveyPackage().ObjectName), QStringLiteral("A"));
  QCOMPARE(Stored("Orbeta/IlePlikow").toInt(), 31);
}

void SettingsUiTest::okStoresEverything() {
  StartMain();
  SettingsDialog* form = FormUstawienia();
  form->show();
  // Set in the spin box's inner line edit, because setValue() takes only numbers.
  form->FontSize->findChild<QLineEdit*>()->setText(QStringLiteral("abc"));  // not a number: 4
  // The newline at the end must not become an empty fourth name: three names are stored, and the
  // memo later shows the text without it.
  form->Memo1->setPlainText(QStringLiteral("katy\nxy1\nwy.osn\n"));
  form->LadujAktywny->setChecked(false);
  form->WybierzOrbeta->Select(QStringLiteral("B"));
  form->OKButton->click();

  QCOMPARE(AppEditorSettings().FontSize, 4);
  QCOMPARE(EditorFontSize(main->EditorWindows()[0]), 4);
  QVERIFY((AppSurveyPackage().FileNames == std::vector<std::string>{"katy", "xy1", "wy.osn"}));
  QVERIFY(!AppSurveyPackage().LoadActive);
  QCOMPARE(QString::fromStdString(AppSurveyPackage().ObjectName), QStringLiteral("B"));
  QCOMPARE(Stored("Orbeta/IlePlikow").toInt(), 3);
  QCOMPARE(Stored("Orbeta/NazwaObiektu").toString(), QStringLiteral("B"));
  QCOMPARE(Stored("Orbeta/LadujAktywny").toInt(), 0);

  // Shown again, the dialog reflects what was stored; OK with no object
  // selected empties the object name.
  form->show();
  QCOMPARE(form->FontSize->value(), 4);
  QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("katy\nxy1\nwy.osn"));
  QVERIFY(!form->LadujAktywny->isChecked());
  QCOMPARE(form->WybierzOrbeta->SelectedName(), QStringLiteral("B"));
  // Put in as text, since setValue() would limit the number itself; 99 has to be stored as 50.
  form->FontSize->findChild<QLineEdit*>()->setText(QStringLiteral("99"));
  form->WybierzOrbeta->Select(QString());
  form->OKButton->click();
  QCOMPARE(AppEditorSettings().FontSize, 50);
  QCOMPARE(AppSurveyPackage().ObjectName, std::string());
  QCOMPARE(Stored("Orbeta/NazwaObiektu").toString(), QString());
}

// The close box acts like Anuluj: the size 20 is stored, but the list cut to one name is dropped
// and the 31 names remain.
void SettingsUiTest::closeBoxAndDeletedKey() {
  StartMain();
  SettingsDialog* form = FormUstawienia();
  form->show();
  form->FontSize->setValue(20);
  form->Memo1->setPlainText(QStringLiteral("katy"));
  form->close();
  QCOMPARE(Stored("Ustawienia/WielkoscCzcionki").toInt(), 20);
  QCOMPARE(EditorFontSize(main->EditorWindows()[0]), 20);
  QCOMPARE(AppSurveyPackage().FileNames.size(), size_t(31));

  // The key deleted while the program runs: the dialog shows the defaults
  // and the key is there again.
  SettingsStore().DeleteKey(wirko::kUstawieniaKey);
  SettingsStore().Flush();
  // The spin box last held 20, so the 10 checked next must have been read anew for this showing.
  form->show();
  QCOMPARE(form->FontSize->value(), 10);
  QVERIFY(!form->KopiaZapasowa->isChecked());
  QCOMPARE(Stored("Ustawienia/WielkoscCzcionki").toInt(), 10);
  form->AnulujButton->click();
}

void SettingsUiTest::commandShowsTheDialogModally() {
  StartMain();
  bool wasModal = false;
  // trigger() does not return until the modal dialog is closed, so the answer is queued before it
  // and runs in the dialog's own event loop. The result goes into wasModal and is checked
  // afterwards; it stays false if the dialog was not up yet.
  QTimer::singleShot(0, [&wasModal] {
    SettingsDialog* form = FormUstawienia();
    wasModal = form->isVisible() && form->isModal();
    form->FontSize->setValue(16);
    form->AnulujButton->click();
  });
  main->Action(QStringLiteral("Ustawienia"))->trigger();
  QVERIFY(wasModal);
  QCOMPARE(AppEditorSettings().FontSize, 16);
}

QTEST_MAIN(SettingsUiTest)
#include "settings_ui_test.moc"
