// Sorting, arranging and the tabulator conversion offered after loading, in
// the editor window on a document of a million lines, and typing right after.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>

#include <Qsci/qsciscintilla.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "editor/edcontrol.h"
#include "editor/editorwindow.h"
#include "rearrange/rearrangeactions.h"
#include "ui_bench.h"

namespace {

constexpr int kLines = 1'000'000;

// A coordinate list in shuffled point order, its columns separated by
// tabulators or spaces: about 40 bytes a line.
QString BigFile(bool tabs) {
  const QString file = BenchFolder().filePath(tabs ? QStringLiteral("tabs.txt") : QStringLiteral("spaces.txt"));
  if (QFile::exists(file)) return file;
  std::ofstream out(file.toStdString(), std::ios::binary);
  const char* format = tabs ? "%d\t%.2f\t%.2f\t%.2f\t\xa3\r\n" : "%7d %11.2f %11.2f %6.2f \xa3\r\n";
  char line[96];
  for (int i = 1; i <= kLines; ++i) {
    const int number = static_cast<int>((i * 7919LL) % kLines) + 1;
    const int n = std::snprintf(line, sizeof line, format, number, 5'500'000.0 + i * 0.37,
                                7'400'000.0 + i * 0.53, 100.0 + i % 50);
    out.write(line, n);
  }
  return file;
}

std::unique_ptr<EditorWindow> LoadedEditor(bool tabs) {
  auto editor = std::make_unique<EditorWindow>(nullptr);
  editor->resize(900, 700);
  editor->show();
  QApplication::processEvents();
  editor->LoadFile(BigFile(tabs));
  editor->Control()->viewport()->repaint();
  return editor;
}

void TypeNearEnd(EditorWindow& editor, benchmark::State& state) {
  editor.SetCaret(kLines - 5, 10);
  QElapsedTimer timer;
  timer.start();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QApplication::sendEvent(editor.Control(), &press);
  editor.Control()->viewport()->repaint();
  state.counters["type_ms"] = static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Each run: the command and the repaint the user waits for; then one
// character typed near the end (its time as a counter).
template <typename Command>
void RunOnLoadedDocument(benchmark::State& state, bool tabs, Command command) {
  for (auto _ : state) {
    state.PauseTiming();
    auto editor = LoadedEditor(tabs);
    state.ResumeTiming();
    command(*editor);
    editor->Control()->viewport()->repaint();
    state.PauseTiming();
    TypeNearEnd(*editor, state);
    editor.reset();
    state.ResumeTiming();
  }
}

void BM_SortTexts(benchmark::State& state) {
  RunOnLoadedDocument(state, false, [](EditorWindow& editor) { SortDocument(&editor, {}); });
}
BENCHMARK(BM_SortTexts)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SortNumbersRemovingDuplicates(benchmark::State& state) {
  wirko::SortOptions options;
  options.kind = wirko::SortKind::Number;
  options.removeDuplicates = true;
  RunOnLoadedDocument(state, false, [&options](EditorWindow& editor) { SortDocument(&editor, options); });
}
BENCHMARK(BM_SortNumbersRemovingDuplicates)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ArrangeBySpaces(benchmark::State& state) {
  RunOnLoadedDocument(state, true, [](EditorWindow& editor) { ArrangeDocument(&editor, {}); });
}
BENCHMARK(BM_ArrangeBySpaces)->Unit(benchmark::kMillisecond)->Iterations(2);

// The conversion the question after loading offers.
void BM_ExpandTabsAfterLoading(benchmark::State& state) {
  RunOnLoadedDocument(state, true, [](EditorWindow& editor) { ExpandTabsInDocument(&editor); });
}
BENCHMARK(BM_ExpandTabsAfterLoading)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
