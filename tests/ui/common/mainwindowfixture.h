#pragma once
// The fixture of the command tests in the running main window: the window
// shown with its starting window closed, messages answered by a scripted
// prompter, files written into a temporary folder. A test class derives from
// QObject first and this second, and calls Start() from init() and Stop()
// from cleanup().
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "app/mainwindow.h"
#include "common/scriptedprompter.h"
#include "common/uihelpers.h"
#include "editor/editorwindow.h"

struct MainWindowFixture {
  QTemporaryDir dir;
  std::unique_ptr<ScriptedPrompter> prompter;
  std::unique_ptr<MainWindow> main;

  // QVERIFY failures return from it early.
  void Start() {
    prompter = std::make_unique<ScriptedPrompter>();
    main = std::make_unique<MainWindow>();
    main->show();
    QTRY_COMPARE(main->EditorWindows().size(), 1);
    QVERIFY(main->CloseEditorWindow(main->EditorWindows().first()));
  }

  void Stop() {
    main.reset();
    prompter.reset();
  }

  // Writes the file into the folder and opens it in a new window; nullptr
  // when it cannot be written.
  EditorWindow* Open(const char* name, const QByteArray& text) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    return WriteFileBytes(path, text) ? main->OpenEditorWindow(path) : nullptr;
  }
};
