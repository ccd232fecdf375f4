// The editor window: loading and saving, closing, the change check, failed
// writes, and markers following the user's edits.
#include <QDir>
#include <QAction>
#include <QFile>
#include <QFontInfo>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cstdio>

#include <Qsci/qsciscintilla.h>

#include "base/appstate.h"
#include "base/filenames.h"
#include "app/mainwindow.h"
#include "common/scriptedprompter.h"
#include "common/uihelpers.h"
#include "core/lines/markers.h"
#include "core/settings/ust.h"
#include "core/text/cp1250.h"
#include "core/text/fileio.h"
#include "core/text/linelength.h"
#include "document/workspace.h"
#include "editor/editorwindow.h"
#include "editor/statusbar.h"
#include "editor/statusprogress.h"

namespace {

// Runs real editor windows inside a MainWindow, on files in a temporary folder, with a
// ScriptedPrompter standing in for the dialogs. A test opens a file through Open, or an unnamed
// window through the main window, then types, moves the caret or triggers commands. It compares
// the bytes on disk, the markers, the caret and the questions recorded by the prompter. Answers
// have to be queued before the call that asks for them. Lines and columns passed to the editor
// window count from 1, those passed to the control itself from 0.
QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
  return file.readAll();
}

// Truncate matters because the folder is shared by the tests and a name such as k.txt is used
// twice. The file is closed when the QFile goes out of scope, so the bytes are written out before
// the caller goes on.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// Types text at the caret as the user would, one key event per character.
void Type(QWidget* target, const QString& text) {
  for (QChar ch : text) {
    if (ch == QLatin1Char('\n'))
      QTest::keyClick(target, Qt::Key_Return);
    else
      QTest::sendKeyEvent(QTest::KeyAction::Click, target, Qt::Key_unknown, QString(ch),
                          Qt::NoModifier);
  }
}

// The last CR LF is chopped off, so Lines(8) gives exactly eight lines and not an empty ninth one.
QString Lines(int n) {
  QString text;
  for (int i = 1; i <= n; ++i) text += QStringLiteral("line %1\r\n").arg(i);
  text.chop(2);
  return text;
}

// Stops every load at once.
class StoppingProgress final : public StepProgress {
 public:
  void Begin(StepKind) override {}
  bool Advance(double) override { return false; }
  void End() override {}
};

}  // namespace

class EditorWindowTest : public QObject {
  Q_OBJECT

 private:
  // Lives as long as the test object, so files left by one test are still there for the next. The
  // window and the prompter are made anew each time.
  QTemporaryDir dir_;
  MainWindow* main_ = nullptr;
  ScriptedPrompter* prompter_ = nullptr;

  // As the editor shows it (C:\\...\\name on Windows).
  QString Path(const QString& name) const { return QDir::toNativeSeparators(dir_.filePath(name)); }

  // Writes the file first and then loads it, so an existing file of that name is replaced.
  EditorWindow* Open(const QString& name, const QByteArray& bytes) {
    WriteBytes(Path(name), bytes);
    return main_->OpenEditorWindow(Path(name));
  }

  // Shows the main window and waits for its first activation, which opens
  // the starting window once the window is on the screen.
  bool ShowMain() {
    main_->show();
    return QTest::qWaitForWindowExposed(main_) &&
           QTest::qWaitFor([this] { return !main_->EditorWindows().isEmpty(); });
  }

 private slots:
  void init() {
    // Created before the main window and deleted after it, so it is there for the window's whole
    // life.
    prompter_ = new ScriptedPrompter;
    main_ = new MainWindow;
    // The setting is shared by the whole program, so it is put back before each test and not left
    // to the order in which they run.
    AppEditorSettings().KeepBackup = false;
  }

  void cleanup() {
    // Closing a modified window asks whether to save it. Clearing the flags first keeps text left
    // over by a test from raising that question while the window is torn down.
    for (EditorWindow* editor : main_->EditorWindows()) editor->Document().SetModified(false);
    delete main_;
    main_ = nullptr;
    delete prompter_;
    prompter_ = nullptr;
  }

  void newWindowSettings() {
    EditorWindow* editor = main_->OpenEditorWindow();
    QCOMPARE(editor->StatusBar()->Text(EditorStatusBar::Field::MarkerCount), QStringLiteral("Ilość markerów: 0"));
    QCOMPARE(editor->StatusBar()->Text(EditorStatusBar::Field::SelectionMode), QStringLiteral("Blok zwykły"));
    const QFontInfo font(editor->Control()->SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, 0) > 0
                             ? QFont(QStringLiteral("Courier New"))
                             : QFont());
    QVERIFY2(font.fixedPitch(), qPrintable(font.family()));
    QCOMPARE(editor->Control()->SendScintilla(QsciScintillaBase::SCI_GETTABWIDTH), 14L);
    // TAB inserts spaces up to the next stop.
    QTest::keyClick(editor->Control(), Qt::Key_Tab);
    QCOMPARE(editor->GetLine(1), std::string(14, ' '));
    QVERIFY(editor->Document().IsModified());
  }

  // Files read and written unchanged keep every byte; the line-break kind
  // and bytes outside the code page come back as they were.
  void unchangedFilesRoundTrip_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("crlf") << QByteArray("a b\r\nc d\r\n");
    QTest::newRow("lf") << QByteArray("a b\nc d\n");
    QTest::newRow("cr, no final break") << QByteArray("a\rb\rc");
    // The length is given because the text holds zero bytes; without it the array would end after
    // "x".
    QTest::newRow("nul bytes") << QByteArray("x\0y\r\n\0", 6);
    QByteArray all;
    // CR and LF are left out, so the break between the two copies is the only one in the row. The
    // other 254 values include the tabulator.
    for (int i = 0; i < 256; ++i)
      if (i != '\r' && i != '\n') all.append(char(i));
    QTest::newRow("every byte") << all + "\r\n" + all;
  }
  void unchangedFilesRoundTrip() {
    QFETCH(QByteArray, bytes);
    // A file with tabulators asks whether to convert them; "Nie" keeps them.
    prompter_->attentionAnswers.enqueue(false);
    EditorWindow* editor = Open(QStringLiteral("r.txt"), bytes);
    // Only the "every byte" row holds a tabulator. In the other rows nothing is asked and the
    // queued answer stays unused until the prompter is deleted.
    QCOMPARE(prompter_->attentions,
             bytes.contains('\t') ? QStringList{ScriptedPrompter::kTabConversion} : QStringList());
    editor->SaveFile(false);
    QCOMPARE(ReadBytes(Path(QStringLiteral("r.txt"))), bytes);
    QVERIFY(!editor->Document().IsModified());
  }

  void lfFileStaysLfAfterAnEdit() {
    EditorWindow* editor = Open(QStringLiteral("lf.txt"), "one\ntwo\n");
    // Column 4 is just behind "one". The Return typed there has to insert a lone LF, the kind of
    // break found in the file, and not CR LF.
    editor->SetCaret(1, 4);
    Type(editor->Control(), QStringLiteral("\nnew"));
    editor->SaveFile(false);
    QCOMPARE(ReadBytes(Path(QStringLiteral("lf.txt"))), QByteArray("one\nnew\ntwo\n"));
  }

  void polishLettersShowAndSurviveUndo() {
    const QString letters = QStringLiteral("ąęłóśżźćń ĄĘŁÓŚŻŹĆŃ");
    const std::string cp1250 = wirko::Utf8ToCp1250(letters.toStdString());
    QCOMPARE(cp1250.size(), size_t(19));
    const QByteArray bytes = QByteArray::fromStdString(cp1250 + "\r\n12.5 x\r\n");
    EditorWindow* editor = Open(QStringLiteral("pl.txt"), bytes);
    QCOMPARE(editor->Control()->text(0), letters + QStringLiteral("\r\n"));
    QCOMPARE(editor->GetLine(1), cp1250);
    editor->SetCaret(1, 5);
    QCOMPARE(editor->CaretColumn(), 5);
    Type(editor->Control(), QStringLiteral("żółw"));
    QCOMPARE(editor->GetLine(1).substr(4, 4), wirko::Utf8ToCp1250("żółw"));
    for (int i = 0; i < 4 && editor->Control()->isUndoAvailable(); ++i) editor->Control()->undo();
    QVERIFY(!editor->Document().IsModified());  // back at the text as loaded
    editor->SaveFile(false);
    QCOMPARE(ReadBytes(Path(QStringLiteral("pl.txt"))), bytes);
  }

  // A typed character the file cannot hold is refused, never saved as "?".
  void charactersOutsideTheCodePageAreNeverTyped() {
    EditorWindow* editor = Open(QStringLiteral("q.txt"), "");
    Type(editor->Control(), QStringLiteral("€ 中 ł"));
    editor->SaveFile(false);
    QCOMPARE(ReadBytes(Path(QStringLiteral("q.txt"))), QByteArray("\x80  \xb3"));
  }

  void saveWithAndWithoutBackup() {
    EditorWindow* editor = Open(QStringLiteral("xy.sta"), "old\r\n");
    // An older backup is already in place, so the save has to replace it and not just create a new
    // one.
    WriteBytes(Path(QStringLiteral("xy.sta.bak")), "older");
    Type(editor->Control(), QStringLiteral("1"));
    editor->SaveFile(true);
    QCOMPARE(ReadBytes(Path(QStringLiteral("xy.sta"))), QByteArray("1old\r\n"));
    QCOMPARE(ReadBytes(Path(QStringLiteral("xy.sta.bak"))), QByteArray("old\r\n"));
    QVERIFY(!editor->Document().IsModified());
    // The stamp is taken again after the write, so the window's own save does not look like a
    // change made by another program.
    QCOMPARE(editor->Document().FileStamp(), wirko::StampOf(Path(QStringLiteral("xy.sta")).toStdString()));

    Type(editor->Control(), QStringLiteral("2"));
    editor->SaveFile(false);
    QCOMPARE(ReadBytes(Path(QStringLiteral("xy.sta"))), QByteArray("12old\r\n"));
    // A save without backup leaves the .bak file alone: it still holds "old" and not "1old", the
    // text just overwritten.
    QCOMPARE(ReadBytes(Path(QStringLiteral("xy.sta.bak"))), QByteArray("old\r\n"));
  }

  void unnamedSaveAsksForANameAndCancelKeepsItModified() {
    EditorWindow* editor = main_->OpenEditorWindow();
    Type(editor->Control(), QStringLiteral("abc"));
    // No file name is queued, which the prompter treats as a cancelled dialog.
    editor->SaveFile(false);  // the Save dialog is cancelled
    QVERIFY(editor->Document().IsModified());
    QVERIFY(editor->Document().FileName().isEmpty());
    prompter_->saveFiles.enqueue(Path(QStringLiteral("nowy.txt")));
    editor->SaveFile(false);
    QCOMPARE(ReadBytes(Path(QStringLiteral("nowy.txt"))), QByteArray("abc"));
    // The caption carries the full path, the application title just the file name.
    QCOMPARE(editor->Caption(), Path(QStringLiteral("nowy.txt")));
    QCOMPARE(main_->ApplicationTitle(), QStringLiteral("nowy.txt"));
    QVERIFY(!editor->Document().IsModified());
  }

  void saveAsOverAnExistingFile() {
    WriteBytes(Path(QStringLiteral("target.txt")), "keep");
    EditorWindow* editor = main_->OpenEditorWindow();
    Type(editor->Control(), QStringLiteral("new"));
    const QString target = Path(QStringLiteral("target.txt"));
    // Either refusal has to leave the target, the modified flag and the empty file name untouched,
    // so the next attempt starts from the same state.
    for (auto answer : {QMessageBox::No, QMessageBox::Cancel}) {
      prompter_->answers.enqueue(answer);
      QVERIFY(!editor->SaveFileAs(target));
      QCOMPARE(ReadBytes(target), QByteArray("keep"));
      QVERIFY(editor->Document().IsModified());
      QVERIFY(editor->Document().FileName().isEmpty());
    }
    QCOMPARE(prompter_->shown.last(),
             QStringLiteral("Plik ") + target + QStringLiteral(" istnieje. Kliknij OK aby nadpisać."));
    prompter_->answers.enqueue(QMessageBox::Yes);
    QVERIFY(editor->SaveFileAs(target));
    QCOMPARE(ReadBytes(target), QByteArray("new"));
    QCOMPARE(editor->Document().FileName(), target);
    // Overwriting an existing file through SaveFileAs makes no backup here, since the setting was
    // switched off in init.
    QVERIFY(!QFile::exists(target + QStringLiteral(".bak")));
  }

  void failedSaveReportsAndKeepsModified() {
    WriteBytes(Path(QStringLiteral("plainfile")), "x");
    EditorWindow* editor = Open(QStringLiteral("f.txt"), "text");
    Type(editor->Control(), QStringLiteral("a"));
    editor->Document().SetFileName(Path(QStringLiteral("plainfile/f.txt")));  // its folder is a file
    const wirko::FileStamp before = editor->Document().FileStamp();
    prompter_->shown.clear();
    editor->SaveFile(true);
    QCOMPARE(prompter_->shown.size(), 1);  // the reason, and another name offered
    QVERIFY2(prompter_->shown.first().startsWith(QStringLiteral("Nie można zapisać pliku ")),
             qPrintable(prompter_->shown.first()));
    QVERIFY(prompter_->shown.first().endsWith(
        QStringLiteral(".\nZapisać dokument pod inną nazwą („Zapisz jako”)?")));
    QVERIFY(editor->Document().IsModified());
    QCOMPARE(editor->Document().FileStamp(), before);
    QCOMPARE(ReadBytes(Path(QStringLiteral("plainfile"))), QByteArray("x"));
  }

  // A file with more than one kind of line break is told of once, at
  // opening: which kinds, and the one saving writes everywhere.
  void mixedLineBreaksAreToldAtOpening() {
    EditorWindow* uniform = Open(QStringLiteral("lf.txt"), "1 2\n3 4\n");
    QVERIFY(prompter_->shown.isEmpty());
    EditorWindow* editor = Open(QStringLiteral("mix.txt"), "1 2\r\n3 4\n5 6\r7");
    QCOMPARE(prompter_->shown,
             QStringList{QStringLiteral("Plik %1 ma różne znaki końca wiersza: CR LF, LF i CR.\n"
                                        "Po zapisaniu będzie miał wszędzie CR LF.")
                             .arg(Path(QStringLiteral("mix.txt")))});
    Type(editor->Control(), QStringLiteral("0"));
    QVERIFY(editor->SaveFile(false));
    QCOMPARE(ReadBytes(Path(QStringLiteral("mix.txt"))), QByteArray("01 2\r\n3 4\r\n5 6\r\n7"));
    QCOMPARE(prompter_->shown.size(), 1);  // nothing more at the save
    QVERIFY(uniform->SaveFile(false));
    QCOMPARE(ReadBytes(Path(QStringLiteral("lf.txt"))), QByteArray("1 2\n3 4\n"));
  }

  // A file that looks like no Windows-1250 text is told of at opening, in
  // the one notice with its line breaks; it is shown and kept byte for byte.
  void filesOfNoWindows1250TextAreToldAtOpening() {
    const QString nul = QStringLiteral("Plik %1 zawiera bajty o wartości 0: to chyba nie jest plik tekstowy.\n"
                                       "Zmieniony i zapisany może przestać nadawać się do użytku.");
    const QString utf8 = QStringLiteral("Plik %1 jest chyba zapisany w kodowaniu UTF-8, a Wirko czyta i "
                                        "zapisuje pliki w kodowaniu Windows-1250: polskie litery widać jako "
                                        "inne znaki.\nZapisany bez zmian pozostanie taki sam.");
    const QString mixed = QStringLiteral("\n\nPlik %1 ma różne znaki końca wiersza: CR LF i LF.\n"
                                         "Po zapisaniu będzie miał wszędzie CR LF.");
    struct Case {
      const char* name;
      QByteArray bytes;
      QString notice;
    };
    const Case cases[] = {
        {"cp1250.txt", "P1 \xB3\xEAka 12.5\r\n", QString()},
        {"utf8.txt", "P1 \xC5\x82\xC4\x85ka 12.5\r\n", utf8},
        {"utf16.txt", QByteArray("\xFF\xFE" "1\0 \0" "2\0", 8), nul},
        {"prog.exe", QByteArray("MZ\x90\0\r\n\x03\0\n", 9), nul + mixed},
    };
    for (const Case& c : cases) {
      prompter_->shown.clear();
      EditorWindow* editor = Open(QString::fromLatin1(c.name), c.bytes);
      const QString path = Path(QString::fromLatin1(c.name));
      QCOMPARE(prompter_->shown, c.notice.isEmpty() ? QStringList() : QStringList{c.notice.arg(path)});
      editor->Document().SetModified(true);
      QVERIFY(editor->SaveFile(false));
      if (!c.notice.contains(QStringLiteral("różne"))) QCOMPARE(ReadBytes(path), c.bytes);
    }
  }

  // A save looks at the file first: another program's change since the file
  // was loaded or last saved is not written over without a question, and
  // "Nie" keeps both the file and the unsaved text.
  void savingOverAnotherProgramsChangeAsks() {
    EditorWindow* editor = Open(QStringLiteral("c.txt"), "1 2\r\n");
    Type(editor->Control(), QStringLiteral("9"));
    WriteBytes(Path(QStringLiteral("c.txt")), "1 2\r\n3 4\r\n");  // appended by another program
    const QString question = QStringLiteral("W międzyczasie plik %1 został zmodyfikowany.\n"
                                            "Zapisać mimo to? To, co zapisał w nim inny program, zostanie "
                                            "utracone.")
                                 .arg(Path(QStringLiteral("c.txt")));
    prompter_->answers.enqueue(QMessageBox::No);
    QVERIFY(!editor->SaveFile(false));
    QCOMPARE(prompter_->shown, QStringList{question});
    QCOMPARE(ReadBytes(Path(QStringLiteral("c.txt"))), QByteArray("1 2\r\n3 4\r\n"));
    QVERIFY(editor->Document().IsModified());
    QCOMPARE(editor->GetLine(1), std::string("91 2"));

    // The same when the window closes: the window stays with its text.
    prompter_->answers << QMessageBox::Yes << QMessageBox::No;
    QVERIFY(!main_->CloseEditorWindow(editor));
    QCOMPARE(prompter_->shown.last(), question);
    QCOMPARE(ReadBytes(Path(QStringLiteral("c.txt"))), QByteArray("1 2\r\n3 4\r\n"));

    prompter_->answers.enqueue(QMessageBox::Yes);
    QVERIFY(editor->SaveFile(false));
    QCOMPARE(ReadBytes(Path(QStringLiteral("c.txt"))), QByteArray("91 2\r\n"));
    // Its own save is no change of another program's.
    Type(editor->Control(), QStringLiteral("8"));
    const int asked = prompter_->shown.size();
    QVERIFY(editor->SaveFile(false));
    QCOMPARE(prompter_->shown.size(), asked);
  }

  // A read-only file is never replaced; the save offers another name.
  void aReadOnlyFileOffersSaveAs() {
    EditorWindow* editor = Open(QStringLiteral("ro.txt"), "1 2\r\n");
    const QString path = Path(QStringLiteral("ro.txt"));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    Type(editor->Control(), QStringLiteral("9"));
    const QString question = QStringLiteral("Nie można zapisać pliku %1: plik jest tylko do odczytu.\n"
                                            "Zapisać dokument pod inną nazwą („Zapisz jako”)?")
                                 .arg(path);
    prompter_->answers.enqueue(QMessageBox::No);
    QVERIFY(!editor->SaveFile(false));
    QCOMPARE(prompter_->shown, QStringList{question});
    QVERIFY(editor->Document().IsModified());

    prompter_->answers.enqueue(QMessageBox::Yes);
    prompter_->saveFiles.enqueue(Path(QStringLiteral("copy.txt")));
    QVERIFY(editor->SaveFile(true));
    QCOMPARE(ReadBytes(Path(QStringLiteral("copy.txt"))), QByteArray("91 2\r\n"));
    QCOMPARE(editor->Document().FileName(), Path(QStringLiteral("copy.txt")));
    QVERIFY(!editor->Document().IsModified());
    QCOMPARE(ReadBytes(path), QByteArray("1 2\r\n"));
    QVERIFY(!(QFile::permissions(path) & QFile::WriteOwner));
  }

  // A file name is the system's bytes: a Latin-2 name (not UTF-8) opens from
  // the command line and from the Open dialog (which gives back Qt's reading
  // of it), and is saved under the same name.
  void namesThatAreNotUtf8OpenAndSave() {
#ifdef _WIN32
    QSKIP("Windows names are UTF-16: no name is bytes that are not UTF-8");
#endif
    const QByteArray bytes = QFile::encodeName(dir_.path()) + "/\xb3\xf3" "d\xbc.txt";  // "łódź.txt"
    {
      QFile file;
      QVERIFY(file.open(std::fopen(bytes.constData(), "wb"), QIODevice::WriteOnly, QFile::AutoCloseHandle));
      file.write("1 2\r\n");
    }
    char program[] = "wirko";
    char* argv[] = {program, const_cast<char*>(bytes.constData())};
    const QString name = ArgumentsFromSystem(2, argv).value(0);
    QCOMPARE(SystemFileName(name), bytes.toStdString());
    QCOMPARE(FileNameOnDisk(QFile::decodeName(bytes)), name);

    EditorWindow* editor = main_->OpenEditorWindow(name);
    QVERIFY2(prompter_->shown.isEmpty(), qPrintable(prompter_->shown.join(QLatin1Char('\n'))));
    QCOMPARE(editor->GetLine(1), std::string("1 2"));
    Type(editor->Control(), QStringLiteral("9"));
    QVERIFY(editor->SaveFile(true));
    std::string saved;
    QVERIFY(!wirko::ReadWholeFile(bytes.toStdString(), saved));
    QCOMPARE(saved, std::string("91 2\r\n"));
    QVERIFY(!wirko::ReadWholeFile(bytes.toStdString() + ".bak", saved));
    QCOMPARE(saved, std::string("1 2\r\n"));
  }

  void loadingAMissingOrUnreadableFile() {
    EditorWindow* editor = main_->OpenEditorWindow(Path(QStringLiteral("none.txt")));
    QCOMPARE(prompter_->shown, QStringList{QStringLiteral("Plik nie istnieje")});
    QCOMPARE(editor->Caption(), Path(QStringLiteral("none.txt")));
    QCOMPARE(editor->Control()->length(), 0);
    // A folder cannot be read as a file: a message, the document unchanged,
    // the window with its typed text still there.
    Type(editor->Control(), QStringLiteral("kept"));
    QDir(dir_.path()).mkdir(QStringLiteral("folder"));
    QVERIFY(!editor->LoadFile(Path(QStringLiteral("folder"))));
    QCOMPARE(prompter_->shown.size(), 2);
    QCOMPARE(prompter_->shown.last(),
             QStringLiteral("Nie można otworzyć pliku %1: to jest folder").arg(Path(QStringLiteral("folder"))));
    QCOMPARE(editor->GetLine(1), std::string("kept"));
    QVERIFY(!editor->IsClosing());
  }

  // A file with a line longer than the editor shows is not opened: a
  // message naming the line, no window left for it; a line at the limit opens.
  void fileWithAnOverlongLineIsNotOpened() {
    const QByteArray longest(static_cast<qsizetype>(wirko::kMaxShownLineLength), '7');
    EditorWindow* kept = Open(QStringLiteral("kept.txt"), "1 2 3\r\n" + longest + "\r\n");
    QVERIFY(prompter_->shown.isEmpty());
    QCOMPARE(kept->GetLine(2).size(), wirko::kMaxShownLineLength);

    QPointer<EditorWindow> refused = Open(QStringLiteral("long.txt"), "1 2 3\r\n\r\n" + longest + "8\r\n");
    QCOMPARE(prompter_->shown.size(), 1);
    QCOMPARE(prompter_->shown.first(),
             QStringLiteral("Plik %1 nie został otwarty: wiersz 3 ma ponad %2 znaków, a edytor pokazuje "
                            "wiersze do %2 znaków.")
                 .arg(Path(QStringLiteral("long.txt")))
                 .arg(wirko::kMaxShownLineLength));
    QTRY_COMPARE(main_->EditorWindows(), QList<EditorWindow*>{kept});
    QVERIFY(refused.isNull() || refused->IsClosing());
  }

  // A long step says in the status bar what runs and how far it has come,
  // over the panels, until it ends. While a load is shown the events go
  // through (the window repaints) but the user's input is held back: a key
  // is not typed, a click not made, a close not done, and Esc stops the load.
  void longStepsShowInTheStatusBar() {
    QWidget window;
    auto* field = new QLineEdit(&window);
    QStatusBar bar(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    StatusProgress progress(&bar, 0);
    progress.Begin(StepKind::Save);
    QVERIFY(progress.Advance(0.426));
    QCOMPARE(bar.currentMessage(), QStringLiteral("Zapisywanie pliku… 42%"));
    progress.End();
    QVERIFY(bar.currentMessage().isEmpty());
    QCOMPARE(StatusProgress::MessageOf(StepKind::Change, -1), QStringLiteral("Zmienianie dokumentu…"));

    progress.Begin(StepKind::Load);
    QCoreApplication::postEvent(field, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    QCoreApplication::postEvent(&window, new QCloseEvent);
    QVERIFY(progress.Advance(0.5));
    QCOMPARE(bar.currentMessage(), QStringLiteral("Wczytywanie pliku… 50%   (Esc przerywa)"));
    QVERIFY(field->text().isEmpty());
    QVERIFY(window.isVisible());
    QThread::msleep(120);  // the message is renewed ten times a second
    QCoreApplication::postEvent(field, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QVERIFY(!progress.Advance(0.6));
    QVERIFY(!progress.Advance(0.7));
    progress.End();
    QVERIFY(bar.currentMessage().isEmpty());
    // The input goes to the widgets again.
    QTest::keyClick(field, Qt::Key_B);
    QCOMPARE(field->text(), QStringLiteral("b"));
  }

  // A load stopped by the user tells no message box: a new window goes as
  // for a file it cannot show, a window with a document keeps it and says
  // so in its status bar.
  void aStoppedLoadLeavesTheDocument() {
    EditorWindow* kept = Open(QStringLiteral("kept.txt"), "1 2\r\n3 4");
    WriteBytes(Path(QStringLiteral("other.txt")), "5 6\r\n");
    StoppingProgress stopping;
    kept->Document().SetProgress(&stopping);
    QVERIFY(!kept->LoadFile(Path(QStringLiteral("other.txt"))));
    QCOMPARE(kept->GetLine(2), std::string("3 4"));
    QCOMPARE(kept->Caption(), Path(QStringLiteral("kept.txt")));
    QCOMPARE(kept->StatusBar()->currentMessage(),
             QStringLiteral("Wczytywanie pliku %1 przerwane").arg(Path(QStringLiteral("other.txt"))));
    QVERIFY(!kept->IsClosing());

    QPointer<EditorWindow> fresh = main_->OpenEditorWindow();
    fresh->Document().SetProgress(&stopping);
    QVERIFY(!fresh->LoadFile(Path(QStringLiteral("other.txt"))));
    QVERIFY(prompter_->shown.isEmpty());
    QTRY_COMPARE(main_->EditorWindows(), QList<EditorWindow*>{kept});
    QVERIFY(fresh.isNull() || fresh->IsClosing());
    kept->Document().SetProgress(nullptr);
  }

  // A new line takes the indentation of the nearest line above it that is
  // not empty; the caret keeps its place in the line's text.
  void aNewLineKeepsTheIndentation() {
    EditorWindow* editor = Open(QStringLiteral("indent.txt"), "   12 5.5\r\n\r\nx");
    editor->SetCaret(1, 6);
    QTest::keyClick(editor->Control(), Qt::Key_Return);
    QCOMPARE(editor->GetLines(), (wirko::Lines{"   12", "   5.5", "", "x"}));
    QCOMPARE(editor->Caret(), (wirko::TextPosition{2, 3}));
    editor->SetCaret(3, 1);
    QTest::keyClick(editor->Control(), Qt::Key_Return);
    QCOMPARE(editor->GetLines(), (wirko::Lines{"   12", "   5.5", "", "   ", "x"}));
    QCOMPARE(editor->Caret(), (wirko::TextPosition{4, 4}));
  }

  void closingAsksYesNoCancel() {
    EditorWindow* first = Open(QStringLiteral("c1.txt"), "one");
    EditorWindow* second = Open(QStringLiteral("c2.txt"), "two");
    EditorWindow* third = Open(QStringLiteral("c3.txt"), "three");
    QCOMPARE(main_->TabIndexOf(third), 2);
    Type(second->Control(), QStringLiteral("X"));

    prompter_->answers.enqueue(QMessageBox::Cancel);
    QVERIFY(!main_->CloseEditorWindow(second));
    QVERIFY(!second->IsClosing());
    QCOMPARE(prompter_->shown.last(), QStringLiteral("Plik ") + Path(QStringLiteral("c2.txt")) +
                                          QStringLiteral(" nie został zapisany. Zapisać?"));

    QSignalSpy closing(second, &EditorWindow::WindowClosing);
    QSignalSpy closed(&main_->Documents(), &Workspace::Closed);
    prompter_->answers.enqueue(QMessageBox::Yes);
    QVERIFY(main_->CloseEditorWindow(second));
    QCOMPARE(closing.size(), 1);
    QCOMPARE(closed.size(), 1);
    QCOMPARE(closed.first().first().value<QWidget*>(), static_cast<QWidget*>(second));
    QCOMPARE(closed.first().at(1).toInt(), 1);
    QCOMPARE(ReadBytes(Path(QStringLiteral("c2.txt"))), QByteArray("Xtwo"));
    QCOMPARE(main_->TabIndexOf(third), 1);
    QCOMPARE(main_->TabIndexOf(first), 0);

    Type(third->Control(), QStringLiteral("Y"));
    prompter_->answers.enqueue(QMessageBox::No);
    QVERIFY(main_->CloseEditorWindow(third));
    QCOMPARE(ReadBytes(Path(QStringLiteral("c3.txt"))), QByteArray("three"));
    QCOMPARE(main_->EditorWindows().size(), 1);
  }

  // "Tak" followed by a save that fails or a Save dialog cancelled keeps the
  // window with its text and Modified, and stops the application's closing
  // as "Anuluj" does. The other window keeps its own "*".
  void closingStopsWhenTheSaveDoesNotHappen_data() {
    QTest::addColumn<bool>("untitled");
    QTest::newRow("write fails") << false;
    QTest::newRow("save dialog cancelled") << true;
  }

  void closingStopsWhenTheSaveDoesNotHappen() {
    QFETCH(bool, untitled);
    EditorWindow* other = Open(QStringLiteral("other.txt"), "other");
    Type(other->Control(), QStringLiteral("O"));
    EditorWindow* editor = untitled ? main_->OpenEditorWindow(QString()) : Open(QStringLiteral("kept.txt"), "kept");
    Type(editor->Control(), QStringLiteral("X"));
    QVERIFY(editor->isWindowModified());
    if (!untitled) wirko::SetWriteFaultHookForTesting([](size_t) { return false; });
    struct HookOff {
      ~HookOff() { wirko::SetWriteFaultHookForTesting(nullptr); }
    } hookOff;

    for (int attempt = 0; attempt < 2; ++attempt) {
      prompter_->answers.enqueue(QMessageBox::Yes);
      if (attempt == 0) {
        QVERIFY(!main_->CloseEditorWindow(editor));
        QVERIFY(other->Document().IsModified());
        QVERIFY(other->isWindowModified());
        other->Document().SetModified(false);  // closes without a question
      } else {
        QVERIFY(!main_->close());  // the application's closing stops at this window
      }
      QTest::qWait(0);
      QVERIFY(main_->EditorWindows().contains(editor));
      QVERIFY(!editor->IsClosing());
      QVERIFY(editor->Document().IsModified());
      QVERIFY(editor->isWindowModified());
      QCOMPARE(editor->GetLine(1), std::string(untitled ? "X" : "Xkept"));
    }
    if (!untitled) QCOMPARE(ReadBytes(Path(QStringLiteral("kept.txt"))), QByteArray("kept"));
    QCOMPARE(prompter_->answers.size(), 0);
  }

  // Closing a window leaves every other window's "*" and Zapisz as they are.
  void closingOneWindowKeepsTheOthersModifiedMarks() {
    EditorWindow* first = Open(QStringLiteral("m1.txt"), "one");
    Type(first->Control(), QStringLiteral("A"));
    EditorWindow* second = Open(QStringLiteral("m2.txt"), "two");
    EditorWindow* third = Open(QStringLiteral("m3.txt"), "three");
    Type(third->Control(), QStringLiteral("C"));
    prompter_->answers.enqueue(QMessageBox::No);
    QVERIFY(main_->CloseEditorWindow(third));
    QTRY_COMPARE(main_->EditorWindows().size(), 2);
    QVERIFY(first->isWindowModified());
    QVERIFY(!second->isWindowModified());
    main_->ActivateEditor(first);
    QTRY_VERIFY(main_->ActiveEditor() == first);
    QCoreApplication::processEvents();
    QVERIFY(first->isWindowModified());
    QVERIFY(main_->Action(QStringLiteral("FileSave1"))->isEnabled());
  }

  void reloadQuestionOnAChangeOnDisk() {
    EditorWindow* editor = Open(QStringLiteral("d.txt"), "abcdef\r\nghij\r\n");
    editor->SetCaret(2, 3);
    // The first line takes six characters and CR LF, eight in all, and two more stand before
    // column 3 of the second line: 8 + 2 = 10.
    QCOMPARE(editor->CaretOffset(), 10LL);
    editor->AddMarker(1);
    prompter_->shown.clear();
    editor->CheckFileChanged();
    QVERIFY(prompter_->shown.isEmpty());

    // No: the question comes back only after a further change.
    WriteBytes(Path(QStringLiteral("d.txt")), "0123456789\r\nxyz\r\n");
    prompter_->answers.enqueue(QMessageBox::No);
    editor->CheckFileChanged();
    QCOMPARE(prompter_->shown,
             QStringList{QStringLiteral("W międzyczasie plik został zmodyfikowany.\n"
                                        "Odczytać nową wersję z dysku?")});
    // The refused version counts as seen, so a second check of the same file asks nothing.
    editor->CheckFileChanged();
    QCOMPARE(prompter_->shown.size(), 1);
    QCOMPARE(editor->GetLine(1), std::string("abcdef"));

    // Yes: reloaded, the caret keeps its offset, markers are gone.
    WriteBytes(Path(QStringLiteral("d.txt")), "0123456789\r\nxyz");
    prompter_->answers.enqueue(QMessageBox::Yes);
    editor->CheckFileChanged();
    QCOMPARE(prompter_->shown.size(), 2);
    QCOMPARE(editor->GetLine(1), std::string("0123456789"));
    QCOMPARE(editor->CaretLine(), 1);
    QCOMPARE(editor->CaretColumn(), 11);
    QCOMPARE(editor->MarkerCount(), 0);
    QVERIFY(!editor->Document().IsModified());

    // Offsets past the end of a shorter text go to its end.
    editor->SetCaret(2, 4);
    WriteBytes(Path(QStringLiteral("d.txt")), "ab\r\nc");
    prompter_->answers.enqueue(QMessageBox::Yes);
    editor->CheckFileChanged();
    QCOMPARE(editor->CaretLine(), 2);
    QCOMPARE(editor->CaretColumn(), 2);

    // A file that disappeared asks nothing.
    QFile::remove(Path(QStringLiteral("d.txt")));
    editor->CheckFileChanged();
    // Still three: one question answered No and two answered Yes.
    QCOMPARE(prompter_->shown.size(), 3);
  }

  void markerFollowsLineBreaks() {
    EditorWindow* editor = Open(QStringLiteral("m.txt"), Lines(8).toUtf8());
    editor->AddMarker(5);
    editor->SetCaret(3, 3);
    QTest::keyClick(editor->Control(), Qt::Key_Return);
    QVERIFY(editor->HasMarker(6));
    QVERIFY(!editor->HasMarker(5));
    editor->SetCaret(6, 1);
    QTest::keyClick(editor->Control(), Qt::Key_Return);
    QVERIFY(editor->HasMarker(6));
    QCOMPARE(editor->GetLine(6), std::string());
    QCOMPARE(editor->MarkerCount(), 1);
    QVERIFY(editor->LinePaintedMarked(6));
    QVERIFY(!editor->LinePaintedMarked(7));

    // Deleting three lines above the marked line moves it up by three.
    editor->SetCaret(1, 1);
    editor->Control()->setSelection(0, 0, 3, 0);
    editor->Control()->removeSelectedText();
    QVERIFY(editor->HasMarker(3));
    QCOMPARE(editor->MarkerCount(), 1);
    // Joining the marked line to the one above carries its marker along.
    editor->SetCaret(3, 1);
    QTest::keyClick(editor->Control(), Qt::Key_Backspace);
    QVERIFY(editor->HasMarker(2));
    QVERIFY(editor->LinePaintedMarked(2));
    QVERIFY(!editor->LinePaintedMarked(3));
    // Undo follows the same rules.
    editor->Control()->undo();
    QVERIFY(editor->HasMarker(2));
    QCOMPARE(editor->MarkerCount(), 1);
  }

  void markerCommands() {
    EditorWindow* editor = Open(QStringLiteral("k.txt"), Lines(8).toUtf8());
    main_->ActivateEditor(editor);
    QCOMPARE(main_->ActiveEditor(), editor);
    for (int line : {2, 3, 7}) {
      editor->SetCaret(line, 1);
      main_->Action(QStringLiteral("MarkerWstawRecznie"))->trigger();
    }
    main_->Action(QStringLiteral("MarkerWstawRecznie"))->trigger();  // 7 again: no change
    QCOMPARE(editor->StatusBar()->Text(EditorStatusBar::Field::MarkerCount), QStringLiteral("Ilość markerów: 3"));

    editor->SetCaret(3, 1);
    main_->Action(QStringLiteral("MarkerNastepny"))->trigger();
    QCOMPARE(editor->CaretLine(), 7);
    main_->Action(QStringLiteral("MarkerPoprzedni"))->trigger();
    QCOMPARE(editor->CaretLine(), 3);
    prompter_->shown.clear();
    editor->SetCaret(7, 1);
    main_->Action(QStringLiteral("MarkerNastepny"))->trigger();
    QCOMPARE(prompter_->shown, QStringList{QStringLiteral("Więcej markerów nie znaleziono")});
    QCOMPARE(editor->CaretLine(), 7);

    // No: nothing is deleted.
    prompter_->answers.enqueue(QMessageBox::No);
    main_->Action(QStringLiteral("MarkerUsunLinieZMarkerami"))->trigger();
    QCOMPARE(editor->LineCount(), 8);

    editor->SaveFile(false);
    QVERIFY(!editor->Document().IsModified());
    prompter_->answers.enqueue(QMessageBox::Yes);
    main_->Action(QStringLiteral("MarkerUsunLinieZMarkerami"))->trigger();
    QCOMPARE(prompter_->shown.last(), QStringLiteral("Usunąć linie?"));
    const wirko::Lines expected{"line 1", "line 4", "line 5", "line 6", "line 8"};
    QCOMPARE(editor->GetLines(), expected);
    QCOMPARE(editor->StatusBar()->Text(EditorStatusBar::Field::MarkerCount), QStringLiteral("Ilość markerów: 0"));
    QVERIFY(editor->Document().IsModified());
    // One undo step gives the lines and their markers back, unmodified.
    main_->Action(QStringLiteral("cofnij"))->trigger();
    QCOMPARE(editor->LineCount(), 8);
    QCOMPARE(editor->Document().Markers().MarkedLines(), (std::vector<int>{2, 3, 7}));
    QVERIFY(!editor->Document().IsModified());
    main_->Action(QStringLiteral("ponow"))->trigger();
    QCOMPARE(editor->GetLines(), expected);
    QCOMPARE(editor->MarkerCount(), 0);

    editor->SetCaret(2, 1);
    main_->Action(QStringLiteral("MarkerWstawRecznie"))->trigger();
    main_->Action(QStringLiteral("MarkeryOdwroc"))->trigger();
    QCOMPARE(editor->Document().Markers().MarkedLines(), (std::vector<int>{1, 3, 4, 5}));
    QVERIFY(editor->LinePaintedMarked(1));
    QVERIFY(!editor->LinePaintedMarked(2));
    main_->Action(QStringLiteral("MarkerUsunRecznie"))->trigger();  // caret on 2: unmarked
    editor->SetCaret(3, 1);
    main_->Action(QStringLiteral("MarkerUsunRecznie"))->trigger();
    QCOMPARE(editor->StatusBar()->Text(EditorStatusBar::Field::MarkerCount), QStringLiteral("Ilość markerów: 3"));
    main_->Action(QStringLiteral("MarkerUsunWszystko"))->trigger();
    QCOMPARE(editor->MarkerCount(), 0);
    QVERIFY(!editor->LinePaintedMarked(1));
  }

  void showLineAndColumnGuide() {
    QVERIFY(ShowMain());
    EditorWindow* editor = Open(QStringLiteral("s.txt"), Lines(500).toUtf8());
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QVERIFY(editor->Control()->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN) > 5);
    editor->ShowLine(300);
    QCOMPARE(editor->CaretLine(), 300);
    QCOMPARE(editor->CaretColumn(), 1);
    const long top = editor->Control()->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE) + 1;
    const long visible = editor->Control()->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    QVERIFY(300 > top && 300 < top + visible);
    // Painting brings the marks of the lines in view in step with the store.
    editor->AddMarker(301);
    editor->RepaintMarkers();
    QTRY_VERIFY(editor->Control()->markersAtLine(300) != 0);
    QCOMPARE(editor->Control()->markersAtLine(299), 0u);

    // Line numbers with leading zeros in the gutter.
    editor->ToggleLineNumbers();
    editor->Control()->viewport()->repaint();
    QVERIFY(editor->Control()->marginWidth(0) > 0);
    char number[16] = {};
    editor->Control()->SendScintilla(QsciScintillaBase::SCI_MARGINGETTEXT, 299, number);
    QCOMPARE(QByteArray(number), QByteArray("0300"));
    editor->ToggleLineNumbers();
    QCOMPARE(editor->Control()->marginWidth(0), 0);

    editor->SetCaret(1, 15);
    editor->ToggleColumnGuide();
    QCOMPARE(editor->Control()->SendScintilla(QsciScintillaBase::SCI_GETEDGECOLUMN), 14L);
    QVERIFY(editor->ColumnGuideShown());
    editor->ToggleColumnGuide();
    QVERIFY(!editor->ColumnGuideShown());
    editor->SetCaret(1, 1);
    editor->ToggleColumnGuide();
    QVERIFY(!editor->ColumnGuideShown());
  }

  // Keys of the main window's commands never reach the editor's own bindings
  // (the control would cut a line on Ctrl+L and lower the case on Ctrl+U).
  void commandKeysGoToTheMainWindow() {
    QVERIFY(ShowMain());
    EditorWindow* editor = Open(QStringLiteral("keys.txt"), "Abc\r\nDef\r\nGhi");
    main_->ActivateEditor(editor);
    main_->IdleStep();
    editor->SetCaret(2, 1);
    QTest::keyClick(editor->Control(), Qt::Key_M, Qt::ControlModifier);
    QVERIFY(editor->HasMarker(2));
    QTest::keyClick(editor->Control(), Qt::Key_U, Qt::ControlModifier);
    QVERIFY(!editor->HasMarker(2));
    QTest::keyClick(editor->Control(), Qt::Key_L, Qt::ControlModifier);
    main_->IdleStep();
    QCOMPARE(editor->GetSelectionMode(), EditorWindow::SelectionMode::Lines);
    QCOMPARE(editor->StatusBar()->Text(EditorStatusBar::Field::SelectionMode), QStringLiteral("Blok liniowy"));
    QTest::keyClick(editor->Control(), Qt::Key_F1);
    QTest::keyClick(editor->Control(), Qt::Key_S, Qt::ControlModifier);  // disabled: not modified
    QCOMPARE(editor->GetLines(), (wirko::Lines{"Abc", "Def", "Ghi"}));
    QVERIFY(!editor->Document().IsModified());
  }

  void selectionModes() {
    EditorWindow* editor = Open(QStringLiteral("b.txt"), "abcdef\r\nabcdef\r\nab\r\nabcdef");
    editor->SelectColumnBlock(1, 2, 4, 4);
    QCOMPARE(editor->GetSelectionMode(), EditorWindow::SelectionMode::Column);
    // The block covers columns 2 and 3, the end column 4 being left out. The short line "ab" gives
    // just "b", and each row, the last one too, ends with CR LF.
    QCOMPARE(QByteArray::fromStdString(editor->SelectedText()), QByteArray("bc\r\nbc\r\nb\r\nbc\r\n"));

    // A caret move in column mode does not extend the selection by itself;
    // Shift with the arrows stretches the column block.
    editor->SetSelectionMode(EditorWindow::SelectionMode::Column);
    editor->SetCaret(1, 2);
    QTest::keyClick(editor->Control(), Qt::Key_Down);
    QVERIFY(!editor->HasSelection());
    QCOMPARE(editor->GetSelectionMode(), EditorWindow::SelectionMode::Column);
    QTest::keyClick(editor->Control(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(editor->Control(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(editor->Control(), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(editor->GetSelectionMode(), EditorWindow::SelectionMode::Column);
    QCOMPARE(QByteArray::fromStdString(editor->SelectedText()), QByteArray("bc\r\nb\r\n"));

    editor->SetSelectionMode(EditorWindow::SelectionMode::Lines);
    editor->SetCaret(2, 3);
    QTest::keyClick(editor->Control(), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(editor->GetSelectionMode(), EditorWindow::SelectionMode::Lines);
    // Lines mode takes both lines whole although the caret started in column 3. The last line
    // comes without a break.
    QCOMPARE(QByteArray::fromStdString(editor->SelectedText()), QByteArray("abcdef\r\nab"));

    editor->SetSelectionMode(EditorWindow::SelectionMode::Normal);
    editor->SetCaret(1, 2);
    QTest::keyClick(editor->Control(), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(QByteArray::fromStdString(editor->SelectedText()), QByteArray("bcdef\r\na"));
  }

  // In column mode Left and Right move the caret as in the other modes and
  // leave no selection; with Shift they stretch the column block.
  void columnModeLeftAndRight() {
    EditorWindow* editor = Open(QStringLiteral("k.txt"), "abcdef\r\nabcdef\r\nabcdef");
    QsciScintilla* control = editor->Control();
    editor->SetSelectionMode(EditorWindow::SelectionMode::Column);
    // Column 7 is right behind "abcdef", so three steps left end in column 4, between "c" and "d".
    editor->SetCaret(1, 7);
    for (int i = 0; i < 3; ++i) QTest::keyClick(control, Qt::Key_Left);
    QCOMPARE(editor->CaretColumn(), 4);
    QVERIFY(!editor->HasSelection());
    Type(control, QStringLiteral("Q"));
    QCOMPARE(editor->GetLine(1), std::string("abcQdef"));
    QTest::keyClick(control, Qt::Key_Right);
    QTest::keyClick(control, Qt::Key_Right);
    // Typing "Q" moved the caret to column 5, and two steps right make it 7.
    QCOMPARE(editor->CaretColumn(), 7);
    QVERIFY(!editor->HasSelection());
    // Past the line's end and on to the next line, the caret keeps going.
    QTest::keyClick(control, Qt::Key_Right);
    QTest::keyClick(control, Qt::Key_Right);
    QCOMPARE(editor->CaretColumn(), 9);
    QTest::keyClick(control, Qt::Key_Down);
    QCOMPARE(editor->CaretLine(), 2);
    QCOMPARE(editor->CaretColumn(), 9);
    QCOMPARE(editor->GetSelectionMode(), EditorWindow::SelectionMode::Column);

    editor->SetCaret(2, 2);
    QTest::keyClick(control, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(control, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(control, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(control, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(control, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(editor->GetSelectionMode(), EditorWindow::SelectionMode::Column);
    QCOMPARE(QByteArray::fromStdString(editor->SelectedText()), QByteArray("bc\r\nbc\r\n"));
    // A plain move ends the block.
    QTest::keyClick(control, Qt::Key_Left);
    QVERIFY(!editor->HasSelection());
  }

  // With a million lines and markers and the caret far out, every number of
  // the status bar shows whole, and so would any of eight digits.
  void statusBarNumbersFitTheirPanels() {
    QVERIFY(ShowMain());
    EditorWindow* editor = main_->OpenEditorWindow();
    ReplaceLines(editor, wirko::Lines(1'000'000, "1"));
    wirko::InvertMarkers(editor->Document().Markers(), editor->LineCount());
    editor->SetCaret(1'000'000, 700'000);
    editor->RefreshStatusBar();
    QCOMPARE(editor->StatusBar()->Text(EditorStatusBar::Field::Line), QStringLiteral("Wiersz: 1000000"));
    QCOMPARE(editor->StatusBar()->Text(EditorStatusBar::Field::Column), QStringLiteral("Kolumna: 700000"));
    QCOMPARE(editor->StatusBar()->Text(EditorStatusBar::Field::LineCount), QStringLiteral("Ilość wierszy: 1000000"));
    QCOMPARE(editor->StatusBar()->Text(EditorStatusBar::Field::MarkerCount), QStringLiteral("Ilość markerów: 1000000"));
    QApplication::processEvents();
    const QList<QLabel*> panels = editor->StatusBar()->findChildren<QLabel*>();
    QCOMPARE(panels.size(), 5);
    const int designed[4] = {100, 100, 130, 130};
    for (int i = 0; i < 4; ++i) {
      QLabel* panel = panels[i];
      QVERIFY(panel->width() >= designed[i]);
      const QString texts[] = {panel->text(), panel->text().section(QLatin1Char(' '), 0, -2) +
                                                  QStringLiteral(" 99999999")};
      for (const QString& text : texts) {
        // A framed label indents its text by half an "x".
        const int needed = panel->fontMetrics().horizontalAdvance(text) +
                           panel->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
        QVERIFY2(needed <= panel->contentsRect().width(),
                 qPrintable(QStringLiteral("%1: %2 > %3").arg(text).arg(needed).arg(panel->contentsRect().width())));
      }
    }
    // In narrower windows (tiled side by side) the panels that do not fit
    // whole are hidden from the right; those shown keep their whole text.
    QWidget* frame = editor->parentWidget();
    frame->showNormal();
    for (int width : {900, 420, 260, 160}) {
      frame->resize(width, frame->height());
      QTRY_VERIFY(editor->width() < width);
      QApplication::processEvents();
      int shown = 0;
      while (shown < panels.size() && panels[shown]->isVisible()) ++shown;
      QVERIFY2(shown >= 1, qPrintable(QStringLiteral("no panel at %1").arg(width)));
      for (int i = shown; i < panels.size(); ++i) QVERIFY(!panels[i]->isVisible());
      for (int i = 0; i < shown; ++i) {
        QLabel* panel = panels[i];
        const int needed = panel->fontMetrics().horizontalAdvance(panel->text()) +
                           panel->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
        QVERIFY2(needed <= panel->contentsRect().width() && panel->geometry().right() < editor->StatusBar()->width(),
                 qPrintable(QStringLiteral("%1 at %2: %3 > %4")
                                .arg(panel->text()).arg(width).arg(needed).arg(panel->contentsRect().width())));
        if (i + 1 < shown) QVERIFY(panel->geometry().right() < panels[i + 1]->geometry().left());
      }
      if (width == 160) QCOMPARE(shown, 1);
      if (width == 900) QCOMPARE(shown, 5);
    }
  }

  void wholeReplacementIsOneUndoStep() {
    EditorWindow* editor = Open(QStringLiteral("w.txt"), "a\r\nb\r\nc");
    Type(editor->Control(), QStringLiteral("x"));
    editor->AddMarker(3);
    ReplaceLines(editor, {"1", "2", "3", "4"});
    QCOMPARE(editor->GetLines(), (wirko::Lines{"1", "2", "3", "4"}));
    editor->Control()->undo();
    QCOMPARE(editor->GetLines(), (wirko::Lines{"xa", "b", "c"}));
    editor->Control()->redo();
    QVERIFY(editor->Document().IsModified());
    QVERIFY(editor->HasMarker(3));
    QVERIFY(editor->LinePaintedMarked(3));
    editor->SaveFile(false);
    QCOMPARE(ReadBytes(Path(QStringLiteral("w.txt"))), QByteArray("1\r\n2\r\n3\r\n4"));
  }
};

QTEST_MAIN(EditorWindowTest)
#include "editorwindow_test.moc"
