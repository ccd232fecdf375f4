// The editor window on a file of one long line of coordinates: the first
// paint after loading and one keystroke with its repaint, for lines of 10^4
// to 10^6 characters (a keystroke costs about a microsecond a character). Shows up to which length the control stays responsive
// (the longest line a file may have to be opened, kMaxShownLineLength).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

#include <Qsci/qsciscintilla.h>

#include <memory>
#include <string>

#include "editor/editorwindow.h"
#include "ui_bench.h"

namespace {

std::string LongLine(long length) {
  std::string line;
  line.reserve(static_cast<size_t>(length));
  for (long i = 0; static_cast<long>(line.size()) < length; ++i)
    line += std::to_string(5500000 + i % 100000) + " 5612345.67 7412345.89 123.45 ";
  line.resize(static_cast<size_t>(length));
  return line + "\r\n";
}

std::unique_ptr<EditorWindow> ShownWith(long length) {
  auto editor = std::make_unique<EditorWindow>(nullptr);
  editor->resize(900, 700);
  editor->show();
  std::string bytes = LongLine(length);
  editor->Document().LoadBytes(bytes);  // past the length check on purpose
  return editor;
}

void BM_FirstPaintOfALongLine(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto editor = ShownWith(state.range(0));
    state.ResumeTiming();
    editor->Control()->viewport()->repaint();
  }
}
BENCHMARK(BM_FirstPaintOfALongLine)
    ->Arg(10'000)->Arg(50'000)->Arg(1'000'000)->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_KeystrokeInALongLine(benchmark::State& state) {
  auto editor = ShownWith(state.range(0));
  editor->Control()->viewport()->repaint();
  editor->SetCaret(1, 20);
  for (auto _ : state) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(editor->Control(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(editor->Control(), &release);
    editor->Control()->viewport()->repaint();
  }
}
BENCHMARK(BM_KeystrokeInALongLine)
    ->Arg(10'000)->Arg(50'000)->Arg(100'000)->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
