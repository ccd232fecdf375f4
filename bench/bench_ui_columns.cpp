// The column tools in the editor window on a point list of a million lines
// "NR X Y H KOD", beside wirko-cli doing the same on the same file in the
// same run: the sorts by columns, reordering columns, column arithmetic,
// renumbering, duplicate point numbers, taking the marked lines into a new
// document and results in place. Each editor job is the command with the
// repaint the user waits for, in CPU time of every thread; wirko-cli's CPU
// time end to end (reading, the tool, writing the result) is the counter
// cli_cpu_s, the best of three runs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QProcess>

#include <Qsci/qsciscintilla.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>

#include "app/mainwindow.h"
#include "app/toollines.h"
#include "base/documentnumbers.h"
#include "columns/renumberdialog.h"
#include "core/columns/column_arithmetic.h"
#include "core/columns/rounding.h"
#include "core/rearrange/reorder_columns.h"
#include "editor/editorwindow.h"
#include "lines/markercommands.h"
#include "rearrange/rearrangeactions.h"
#include "ui_bench.h"

namespace {

constexpr int kLines = 1'000'000;

// Point numbers in shuffled order, some with a prefix, 71 429 of them given
// a second time; X, Y, H and a code: about 45 bytes a line, CR LF.
const QString& PointList() {
  static const QString path = [] {
    const QString file = BenchFolder().filePath(QStringLiteral("punkty.txt"));
    std::ofstream out(file.toStdString(), std::ios::binary);
    static const char* const kCodes[] = {"KR", "SL", "ZL", "PKT"};
    char line[128];
    for (int i = 1; i <= kLines; ++i) {
      const int point = static_cast<int>((i * 7919LL) % (kLines - kLines / 10)) + 1;
      const int n = std::snprintf(line, sizeof line, "%s%d %.3f %.3f %.2f %s\r\n", i % 7 == 0 ? "P" : "", point,
                                  5'500'000.0 + (i * 4099LL % kLines) * 0.371, 7'400'000.0 + i * 0.529,
                                  100.0 + i % 50 + 0.01 * (i % 97), kCodes[i % 4]);
      out.write(line, n);
    }
    return file;
  }();
  return path;
}

MainWindow& Main() {
  static MainWindow* main = [] {
    auto* window = new MainWindow;
    window->resize(1000, 700);
    window->show();
    QApplication::processEvents();
    for (EditorWindow* editor : window->EditorWindows()) window->CloseEditorWindow(editor);
    return window;
  }();
  return *main;
}

void CloseAll() {
  for (EditorWindow* editor : Main().EditorWindows()) {
    editor->Document().SetModified(false);
    Main().CloseEditorWindow(editor);
  }
  QApplication::processEvents();
}

double ChildrenCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// wirko-cli's CPU time for the job on the file, its output thrown away.
double CliCpuSeconds(QStringList args) {
  const QString cli = QApplication::applicationDirPath() + QStringLiteral("/../src/cli/wirko-cli");
  args << PointList();
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    const double before = ChildrenCpuSeconds();
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(cli, args);
    process.waitForFinished(-1);
    if (process.exitCode() != 0) return -1;
    best = std::min(best, ChildrenCpuSeconds() - before);
  }
  return best;
}

// Each run: the file opened (not timed), then the command and the repaint.
void RunOnPointList(benchmark::State& state, const QStringList& cliArgs,
                    const std::function<void(EditorWindow&)>& command) {
  SetDocumentDecimalSeparator('.');
  for (auto _ : state) {
    state.PauseTiming();
    CloseAll();
    EditorWindow* editor = Main().OpenEditorWindow(PointList());
    Main().MaximiseActiveWindow();
    editor->Control()->viewport()->repaint();
    state.ResumeTiming();
    command(*editor);
    if (EditorWindow* active = Main().ActiveEditor()) active->Control()->viewport()->repaint();
  }
  // (After the timed loop: none of this is the editor's time.)
  CloseAll();
  state.counters["cli_cpu_s"] = CliCpuSeconds(cliArgs);
}

void Benchmark(const char* name, QStringList cliArgs, std::function<void(EditorWindow&)> command) {
  benchmark::RegisterBenchmark(name, [cliArgs, command](benchmark::State& state) {
    RunOnPointList(state, cliArgs, command);
  })->Unit(benchmark::kMillisecond)->Iterations(2)->MeasureProcessCPUTime();
}

wirko::SortOptions Keys(std::vector<wirko::SortKey> keys) {
  wirko::SortOptions options;
  options.keys = std::move(keys);
  return options;
}

const bool kRegistered = [] {
  using wirko::KeyKind;
  Benchmark("SortByPointNumber", {"sort", "--key", "1:id"},
            [](EditorWindow& e) { SortDocument(&e, Keys({{1, KeyKind::Id, false}})); });
  Benchmark("SortByCodeThenXDown", {"sort", "--key", "5", "--key", "2:number:desc"}, [](EditorWindow& e) {
    SortDocument(&e, Keys({{5, KeyKind::Text, false}, {2, KeyKind::Number, true}}));
  });
  Benchmark("ColumnsSwapXY", {"columns", "1,3,2,4-"}, [](EditorWindow& e) {
    wirko::ReorderColumnsOptions options;
    wirko::ParseColumnList("1,3,2,4-", options.columns);
    RewriteSelectedLines(&e, wirko::ReorderColumnsLineInto, options);
  });
  Benchmark("ComputeAdd", {"compute", "--column", "4", "--add", "-0.125"}, [](EditorWindow& e) {
    wirko::ColumnArithmeticOptions options;
    options.column = 4;
    options.operand = *wirko::ParseExactDecimal("-0.125", '.');
    RewriteSelectedLines(&e, wirko::ColumnArithmeticLineInto, options);
  });
  Benchmark("RenumberFromP1", {"renumber", "--column", "1", "--start", "P1"}, [](EditorWindow& e) {
    wirko::RenumberOptions options;
    options.start = "P1";
    RenumberLines(&e, options, nullptr);
  });
  Benchmark("MarkDuplicatePointNumbers", {"mark", "duplicates", "--column", "1"},
            [](EditorWindow& e) { MarkByColumn(&e, wirko::MarkTool::Duplicates, 1); });
  Benchmark("DuplicatesIntoNewDocument", {"mark", "duplicates", "--column", "1", "--keep"}, [](EditorWindow& e) {
    MarkByColumn(&e, wirko::MarkTool::Duplicates, 1);
    TakeMarkedLinesToNewDocument(Main(), &e, false);
  });
  // What every whole-document rewrite costs before its tool: each line
  // written as it is into a new text, and the control taking it in.
  Benchmark("EveryLineAsItIs", {"columns", "1-"}, [](EditorWindow& e) {
    RewriteEachLine(
        e.Document(), [](std::string_view line, std::string& out, const wirko::RoundOptions&) { out.assign(line); },
        wirko::RoundOptions{});
  });
  Benchmark("RoundInPlace", {"round", "--column", "4", "--decimals", "1", "--replace"}, [](EditorWindow& e) {
    wirko::RoundOptions options{4, 4, 1};
    options.replaceSource = true;
    RewriteEachLine(e.Document(), wirko::RoundLineInto, options);
  });
  return true;
}();

}  // namespace
