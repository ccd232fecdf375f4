// The editor window on a big coordinate list: 10^7 lines by default (about
// 520 MB), WIRKO_BENCH_LINES lines (62 000 000 make a file of 3.2 GB, past
// the 2^31 positions of the control's 32-bit interface), or the file
// WIRKO_BENCH_FILE names. The list is written as bench/editor_memory.sh
// writes it (points in random order, CR LF, a report heading on the last
// line). One window holds it from the first job to the last, and the jobs
// run in order, each once: opening, going to the last line, keystrokes near
// the end, finding the heading, replace all with its undo, sort with its
// undo and redo, saving, and last the line numbers and a marker shown at the
// last line. Each job is the command with the repaint after
// it, in wall-clock time (Time) and CPU seconds of every thread (CPU);
// beside the sort and the replacement, wirko-cli doing the same on the same
// file end to end (the counters cli_wall_s and cli_cpu_s, one run). After
// each job, the peak memory of the process so far (peak_mib, and x_file: the
// same over the file's size; Linux only), so that the row of a job is the
// peak up to its end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>

#include <Qsci/qsciscintilla.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>

#include "base/appstate.h"
#include "base/prompter.h"
#include "core/settings/ust.h"
#include "editor/editorwindow.h"
#include "rearrange/rearrangeactions.h"
#include "search/editorsearchtarget.h"
#include "search/searchflow.h"
#include "ui_bench.h"

namespace {

constexpr const char* kHeading = "ANALIZA STATYSTYCZNA POPRAWEK:";

long long Lines() {
  const char* lines = std::getenv("WIRKO_BENCH_LINES");
  return lines != nullptr ? std::atoll(lines) : 10'000'000;
}

// The list: its lines of data, then the heading.
const QString& BigFile() {
  static const QString path = [] {
    if (const char* given = std::getenv("WIRKO_BENCH_FILE")) return QString::fromLocal8Bit(given);
    const QString file = BenchFolder().filePath(QStringLiteral("big.txt"));
    std::ofstream out(file.toStdString(), std::ios::binary);
    std::vector<char> buffer(std::size_t{1} << 20);
    out.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    std::mt19937_64 random(2024);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const long long lines = Lines();
    char line[128];
    for (long long i = 1; i <= lines; ++i) {
      const int n = std::snprintf(line, sizeof line, "%7lld %14.2f %14.2f %8.4f pkt\r\n",
                                  static_cast<long long>(unit(random) * static_cast<double>(lines)),
                                  5'500'000 + unit(random) * 100'000, 7'400'000 + unit(random) * 100'000,
                                  unit(random) * 400);
      out.write(line, n);
    }
    out << kHeading << "\r\n";
    return file;
  }();
  return path;
}

// Never deleted, as a window must not outlive the application object.
EditorWindow*& Shared() {
  static EditorWindow* editor = nullptr;
  return editor;
}

void Repaint(EditorWindow& editor) { editor.Control()->viewport()->repaint(); }

void Key(EditorWindow& editor, int key, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(editor.Control(), &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(editor.Control(), &release);
  Repaint(editor);
}

SearchRequest Request(const char* text, const char* replacement = "") {
  SearchRequest request;
  request.text = QString::fromUtf8(text);
  request.replacement = QString::fromUtf8(replacement);
  return request;
}

// The process's peak resident memory so far, in bytes (0 where unknown).
double PeakBytes() {
  std::ifstream status("/proc/self/status");
  std::string name;
  while (status >> name) {
    if (name == "VmHWM:") {
      double kib = 0;
      status >> kib;
      return kib * 1024;
    }
    status.ignore(1 << 10, '\n');
  }
  return 0;
}

double ChildrenCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// wirko-cli's wall-clock and CPU time for the job on the file, its output
// thrown away.
void CliCounters(benchmark::State& state, QStringList args) {
  const QString cli = QApplication::applicationDirPath() + QStringLiteral("/../src/cli/wirko-cli");
  args << BigFile();
  const double before = ChildrenCpuSeconds();
  QElapsedTimer wall;
  wall.start();
  QProcess process;
  process.setStandardOutputFile(QProcess::nullDevice());
  process.start(cli, args);
  process.waitForFinished(-1);
  state.counters["cli_wall_s"] = static_cast<double>(wall.nsecsElapsed()) / 1e9;
  state.counters["cli_cpu_s"] = process.exitCode() == 0 ? ChildrenCpuSeconds() - before : -1;
}

// A job on the shared window: skipped when the file did not open.
EditorWindow* Editor(benchmark::State& state) {
  if (Shared() == nullptr) state.SkipWithError("the file is not open");
  return Shared();
}

// A job with the peak memory after it.
template <void (*job)(benchmark::State&)>
void WithPeak(benchmark::State& state) {
  job(state);
  const double peak = PeakBytes();
  state.counters["peak_mib"] = peak / (1 << 20);
  state.counters["x_file"] = peak / static_cast<double>(std::max<qint64>(1, QFile(BigFile()).size()));
}

template <void (*job)(benchmark::State&)>
void Register(const char* name, int iterations = 1) {
  benchmark::RegisterBenchmark(name, WithPeak<job>)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(iterations)
      ->MeasureProcessCPUTime()
      ->UseRealTime();
}

void Open(benchmark::State& state) {
  SetPrompter(&YesSayingPrompter());
  const QString& file = BigFile();
  for (auto _ : state) {
    auto editor = std::make_unique<EditorWindow>(nullptr);
    editor->resize(900, 700);
    editor->show();
    QApplication::processEvents();
    if (editor->LoadFile(file)) Shared() = editor.release();
    if (Shared() != nullptr) Repaint(*Shared());
  }
  if (Shared() == nullptr) {
    state.SkipWithError("the file did not open");
    return;
  }
  state.counters["lines"] = Shared()->LineCount();
  state.counters["bytes"] = static_cast<double>(QFile(file).size());
}

void GoToLastLine(benchmark::State& state) {
  EditorWindow* editor = Editor(state);
  if (editor == nullptr) return;
  for (auto _ : state) {
    editor->ShowLine(editor->LineCount() - 1);
    Repaint(*editor);
  }
  if (editor->GetLine(editor->CaretLine()) != kHeading) state.SkipWithError("not at the heading");
}

// The gutter's line numbers shown at the last line, and a marker there: the
// control keeps a slot for every line up to the last one with a number or
// a mark (the peak counter tells what they cost).
void NumbersAndMarkerAtTheEnd(benchmark::State& state) {
  EditorWindow* editor = Editor(state);
  if (editor == nullptr) return;
  for (auto _ : state) {
    editor->ToggleLineNumbers();
    editor->AddMarker(editor->LineCount() - 1);
    editor->RepaintMarkers();
    Repaint(*editor);
  }
  editor->ClearMarkers();
  editor->ToggleLineNumbers();
}

void TypeNearEnd(benchmark::State& state) {
  EditorWindow* editor = Editor(state);
  if (editor == nullptr) return;
  editor->SetCaret(editor->LineCount() - 5, 10);
  for (auto _ : state) Key(*editor, Qt::Key_A, QStringLiteral("a"));
  for (int i = 0; i < static_cast<int>(state.iterations()); ++i) Key(*editor, Qt::Key_Backspace);
}

void EnterAndBackspaceNearEnd(benchmark::State& state) {
  EditorWindow* editor = Editor(state);
  if (editor == nullptr) return;
  editor->SetCaret(editor->LineCount() - 50, 5);
  for (auto _ : state) {
    Key(*editor, Qt::Key_Return);
    Key(*editor, Qt::Key_Backspace);
  }
}

void CaretDownNearEnd(benchmark::State& state) {
  EditorWindow* editor = Editor(state);
  if (editor == nullptr) return;
  editor->SetCaret(editor->LineCount() - 100, 1);
  int step = 0;
  for (auto _ : state) Key(*editor, (step++ / 20) % 2 ? Qt::Key_Up : Qt::Key_Down);
}

void FindHeading(benchmark::State& state) {
  EditorWindow* editor = Editor(state);
  if (editor == nullptr) return;
  SearchTarget& target = *EditorSearchTarget::For(editor);
  for (auto _ : state) {
    target.SetCaret({0, 0});
    FindNext(target, Request("POPRAWEK"));
    Repaint(*editor);
  }
  if (editor->CaretLine() != editor->LineCount() - 1) state.SkipWithError("not found on the last line");
}

void ReplaceAll(benchmark::State& state) {
  EditorWindow* editor = Editor(state);
  if (editor == nullptr) return;
  SearchTarget& target = *EditorSearchTarget::For(editor);
  for (auto _ : state) {
    ReplaceAllOccurrences(target, Request(".", ","));
    Repaint(*editor);
  }
  if (editor->GetLine(1).find(',') == std::string::npos) state.SkipWithError("nothing replaced");
  CliCounters(state, {"replace", ".", ","});
}

void Undo(benchmark::State& state) {
  EditorWindow* editor = Editor(state);
  if (editor == nullptr) return;
  for (auto _ : state) {
    editor->Control()->undo();
    Repaint(*editor);
  }
}

void Redo(benchmark::State& state) {
  EditorWindow* editor = Editor(state);
  if (editor == nullptr) return;
  for (auto _ : state) {
    editor->Control()->redo();
    Repaint(*editor);
  }
}

void Sort(benchmark::State& state) {
  EditorWindow* editor = Editor(state);
  if (editor == nullptr) return;
  const std::string first = editor->GetLine(1);
  for (auto _ : state) {
    SortDocument(editor, {});
    Repaint(*editor);
  }
  if (editor->GetLine(1) == first) state.SkipWithError("the first line stayed");
  CliCounters(state, {"sort"});
}

void Save(benchmark::State& state) {
  EditorWindow* editor = Editor(state);
  if (editor == nullptr) return;
  AppEditorSettings().KeepBackup = false;
  const QString path = BenchFolder().filePath(QStringLiteral("saved.txt"));
  for (auto _ : state) {
    if (!editor->SaveFileAs(path)) state.SkipWithError("not saved");
  }
  QFile::remove(path);
  editor->Document().SetModified(false);
}

const bool kRegistered = [] {
  Register<Open>("Open");
  Register<GoToLastLine>("GoToLastLine");
  Register<TypeNearEnd>("TypeNearEnd", 50);
  Register<EnterAndBackspaceNearEnd>("EnterAndBackspaceNearEnd", 20);
  Register<CaretDownNearEnd>("CaretDownNearEnd", 100);
  Register<FindHeading>("FindHeading");
  Register<ReplaceAll>("ReplaceAll");
  Register<Undo>("ReplaceAll/undo");
  Register<Redo>("ReplaceAll/redo");
  Register<Undo>("ReplaceAll/undone again");
  Register<Sort>("Sort");
  Register<Undo>("Sort/undo");
  Register<Redo>("Sort/redo");
  Register<TypeNearEnd>("TypeNearEndAfterTheTools", 50);
  Register<Save>("Save");
  // Last: what the control keeps for the numbers and the marks stays.
  Register<NumbersAndMarkerAtTheEnd>("NumbersAndMarkerAtTheEnd");
  return true;
}();

}  // namespace
