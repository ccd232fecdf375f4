// The editor window on a document of a million lines (about 40 MB): loading,
// typing, caret moves and scrolling near its end, marker operations applied
// as one replacement, saving with Ctrl+S.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTest>

#include <Qsci/qsciscintilla.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "app/mainwindow.h"
#include "base/appstate.h"
#include "core/lines/markers.h"
#include "core/settings/ust.h"
#include "core/text/fileio.h"
#include "editor/edcontrol.h"
#include "lines/markercommands.h"
#include "editor/editorwindow.h"
#include "ui_bench.h"

namespace {

constexpr int kLines = 1'000'000;

// A coordinate list: number, X, Y, height, code — about 40 bytes a line.
const QString& BigFile() {
  static const QString path = [] {
    const QString file = BenchFolder().filePath(QStringLiteral("big.txt"));
    std::ofstream out(file.toStdString(), std::ios::binary);
    WriteCoordinateLines(out, "%7d %11.2f %11.2f %6.2f \xa3\r\n", kLines);
    return file;
  }();
  return path;
}

std::unique_ptr<EditorWindow> ShownEditor() {
  auto editor = std::make_unique<EditorWindow>(nullptr);
  editor->resize(900, 700);
  editor->show();
  QApplication::processEvents();
  return editor;
}

// The editor with the big file loaded once for all benchmarks that edit it;
// never deleted, as a window must not outlive the application object.
EditorWindow& Loaded() {
  static EditorWindow* editor = [] {
    auto e = ShownEditor();
    e->LoadFile(BigFile());
    return e.release();
  }();
  return *editor;
}

void Key(EditorWindow& editor, int key, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(editor.Control(), &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(editor.Control(), &release);
  editor.Control()->viewport()->repaint();  // the paint the user waits for
}

void BM_LoadMillionLines(benchmark::State& state) {
  for (auto _ : state) {
    auto editor = ShownEditor();
    editor->LoadFile(BigFile());
    editor->Control()->viewport()->repaint();
    benchmark::DoNotOptimize(editor->LineCount());
  }
}
BENCHMARK(BM_LoadMillionLines)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TypeNearEnd(benchmark::State& state) {
  EditorWindow& editor = Loaded();
  editor.SetCaret(kLines - 5, 10);
  for (auto _ : state) Key(editor, Qt::Key_A, QStringLiteral("a"));
}
BENCHMARK(BM_TypeNearEnd)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_EnterAndBackspaceNearEndWithMarkers(benchmark::State& state) {
  EditorWindow& editor = Loaded();
  for (int line = 1; line <= kLines; line += 2) editor.AddMarker(line);
  editor.SetCaret(kLines - 50, 5);
  for (auto _ : state) {
    Key(editor, Qt::Key_Return);
    Key(editor, Qt::Key_Backspace);
  }
  state.counters["markers"] = editor.MarkerCount();
  editor.ClearMarkers();
}
BENCHMARK(BM_EnterAndBackspaceNearEndWithMarkers)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_CaretMovesNearEnd(benchmark::State& state) {
  EditorWindow& editor = Loaded();
  editor.SetCaret(kLines - 100, 1);
  int step = 0;
  for (auto _ : state) Key(editor, (step++ / 20) % 2 ? Qt::Key_Up : Qt::Key_Down);
}
BENCHMARK(BM_CaretMovesNearEnd)->Unit(benchmark::kMillisecond)->Iterations(400);

void BM_PageScrollNearEnd(benchmark::State& state) {
  EditorWindow& editor = Loaded();
  editor.SetCaret(kLines - 2000, 1);
  int step = 0;
  for (auto _ : state) Key(editor, (step++ / 10) % 2 ? Qt::Key_PageUp : Qt::Key_PageDown);
}
BENCHMARK(BM_PageScrollNearEnd)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_InvertMarkersAndPaint(benchmark::State& state) {
  EditorWindow& editor = Loaded();
  for (auto _ : state) {
    wirko::InvertMarkers(editor.Document().Markers(), editor.LineCount());
    editor.RefreshStatusBar();
    editor.Control()->viewport()->repaint();
  }
  editor.ClearMarkers();
}
BENCHMARK(BM_InvertMarkersAndPaint)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every other line marked and deleted: lines read, filtered and written back
// in one replacement.
void BM_DeleteMarkedLinesHalf(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto editor = ShownEditor();
    editor->LoadFile(BigFile());
    for (int line = 1; line <= kLines; line += 2) editor->AddMarker(line);
    state.ResumeTiming();
    DeleteMarkedLines(editor->Document());
    editor->Control()->viewport()->repaint();
    benchmark::DoNotOptimize(editor->LineCount());
  }
}
BENCHMARK(BM_DeleteMarkedLinesHalf)->Unit(benchmark::kMillisecond)->Iterations(2);

// Ctrl+S in the main window until the file is replaced on disk: the key
// through the command table, the text taken out of the control and converted,
// the atomic write with its fsync and the new stamp. Each round first types a
// character (not timed) so that there is something to save.
void BM_SaveMillionLinesWithCtrlS(benchmark::State& state) {
  const QString path = BenchFolder().filePath(QStringLiteral("saved.txt"));
  QFile::remove(path);
  QFile::copy(BigFile(), path);
  MainWindow main({path});
  main.show();
  main.activateWindow();
  const bool shown = QTest::qWaitForWindowActive(&main) &&
                     QTest::qWaitFor([&main] { return main.ActiveEditor() != nullptr; });
  EditorWindow* editor = main.ActiveEditor();
  if (!shown || editor == nullptr || editor->LineCount() != kLines + 1) {
    state.SkipWithError("the file did not open");
    return;
  }
  AppEditorSettings().KeepBackup = false;
  editor->SetCaret(kLines - 5, 10);
  for (auto _ : state) {
    state.PauseTiming();
    Key(*editor, Qt::Key_A, QStringLiteral("a"));
    main.IdleStep();  // the command's enable state, as the event loop keeps it
    const wirko::FileStamp before = wirko::StampOf(path.toStdString());
    state.ResumeTiming();
    QTest::keyClick(editor->Control(), Qt::Key_S, Qt::ControlModifier);
    state.PauseTiming();
    if (editor->Document().IsModified() || wirko::StampOf(path.toStdString()) == before)
      state.SkipWithError("Ctrl+S did not save");
    state.ResumeTiming();
  }
  editor->Document().SetModified(false);  // no closing question
}
BENCHMARK(BM_SaveMillionLinesWithCtrlS)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
