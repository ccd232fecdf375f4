#pragma once
// The fixture of the tool dialog tests: a main window started on a file of
// four lines, its editor window active, an undone edit waiting to be redone
// (a tool's rewrite must clear it) and the document unmodified.
#include <QAction>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include "app/mainwindow.h"
#include "common/scriptedprompter.h"
#include "common/uihelpers.h"
#include "editor/editorwindow.h"

struct DocumentWindowFixture {
  QTemporaryDir dir;
  ScriptedPrompter* prompter = nullptr;
  MainWindow* main = nullptr;
  EditorWindow* editor = nullptr;
  wirko::Lines original;

  // Call from init(); QVERIFY failures return from it early.
  void Start(const char* document) {
    const QString path = dir.filePath(QStringLiteral("punkty.txt"));
    QVERIFY(WriteFileBytes(path, document));
    prompter = new ScriptedPrompter;
    main = new MainWindow({path});
    main->show();
    QTRY_VERIFY(main->ActiveEditor() != nullptr);
    editor = main->ActiveEditor();
    original = editor->GetLines();
    QCOMPARE(original.size(), size_t(4));
    QVERIFY(!editor->Document().IsModified());
    editor->Control()->insertAt(QStringLiteral("#"), 2, 0);
    editor->Control()->undo();
    QVERIFY(editor->Control()->isRedoAvailable());
    editor->Document().SetModified(false);
  }

  // Call from cleanup().
  void Stop() {
    if (editor) editor->Document().SetModified(false);  // no closing question
    delete main;
    main = nullptr;
    editor = nullptr;
    delete prompter;
    prompter = nullptr;
  }

  // Triggers the action and lets `answer` fill in and close its dialog.
  template <typename T>
  void RunDialog(const char* action, std::function<void(T*)> answer) {
    WhenModalShown<T>(answer);
    main->Action(QLatin1String(action))->trigger();
  }
};
