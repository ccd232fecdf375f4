// Every kind of tool in the editor window on a coordinate list of a million
// lines in random point order (about 52 MB, as bench/editor_memory.sh
// writes it): the command with the repaint after it, its undo (Ctrl+Z's
// action, the control's undo) with the repaint, and its redo. Each run loads
// the file anew; the numbers are CPU time like the other tables'.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <Qsci/qsciscintilla.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>

#include "base/prompter.h"
#include "core/columns/rounding.h"
#include "core/transform/transformpass.h"
#include "document/opendocument.h"
#include "editor/editorwindow.h"
#include "lines/markercommands.h"
#include "rearrange/rearrangeactions.h"
#include "search/editorsearchtarget.h"
#include "search/searchflow.h"
#include "ui_bench.h"

namespace {

constexpr int kLines = 1'000'000;

// Point number, X, Y and height in 2000 zone 7, and a point code.
const QString& BigFile() {
  static const QString path = [] {
    const QString file = BenchFolder().filePath(QStringLiteral("points.txt"));
    std::ofstream out(file.toStdString(), std::ios::binary);
    char line[96];
    unsigned state = 2024;
    auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 8; };
    for (int i = 1; i <= kLines; ++i) {
      const int n = std::snprintf(line, sizeof line, "%7u %14.2f %14.2f %8.4f pkt\r\n", next() % kLines,
                                  5'500'000.0 + next() % 10'000'000 / 100.0,
                                  7'400'000.0 + next() % 10'000'000 / 100.0, next() % 4'000'000 / 10000.0);
      out.write(line, n);
    }
    out << "ANALIZA STATYSTYCZNA POPRAWEK:\r\n";
    return file;
  }();
  return path;
}

std::unique_ptr<EditorWindow> LoadedEditor() {
  SetPrompter(&YesSayingPrompter());
  return LoadedEditorWindow(BigFile());
}

void Repaint(EditorWindow& editor) { editor.Control()->viewport()->repaint(); }

using Tool = std::function<void(EditorWindow&)>;

struct NamedTool {
  const char* name;
  Tool run;
};

const std::vector<NamedTool>& Tools() {
  static const std::vector<NamedTool> tools = {
      {"sort", [](EditorWindow& editor) { SortDocument(&editor, {}); }},
      {"round", [](EditorWindow& editor) {
         // Column 4 (the height) to one decimal, the result before column 5.
         const wirko::RoundOptions options{4, 5, 1};
         RewriteEachLine(editor.Document(), wirko::RoundLineInto, options);
       }},
      {"replace", [](EditorWindow& editor) {
         SearchRequest request;
         request.text = QStringLiteral(".");
         request.replacement = QStringLiteral(",");
         ReplaceAllOccurrences(*EditorSearchTarget::For(&editor), request);
       }},
      {"arrange", [](EditorWindow& editor) { ArrangeDocument(&editor, {}); }},
      {"delete", [](EditorWindow& editor) {
         for (int line = 1; line <= kLines; line += 2) editor.AddMarker(line);
         DeleteMarkedLines(editor.Document());
       }},
      {"transform", [](EditorWindow& editor) {
         wirko::TransformOptions options;
         options.inputCode = 8;   // 2000, zone 7
         options.outputCode = 10;  // 1992
         RewriteEachLine(editor.Document(), wirko::TransformLineInto, options);  // as the command does
       }},
  };
  return tools;
}

enum class Phase { Tool, Undo, Redo };

// One run: the file loaded, then the phases before the timed one untimed.
void RunPhase(benchmark::State& state, const Tool& tool, Phase phase) {
  for (auto _ : state) {
    state.PauseTiming();
    auto editor = LoadedEditor();
    const std::string firstLine = editor->GetLine(1);
    if (phase != Phase::Tool) {
      tool(*editor);
      Repaint(*editor);
    }
    if (phase == Phase::Redo) {
      editor->Control()->undo();
      Repaint(*editor);
    }
    state.ResumeTiming();
    switch (phase) {
      case Phase::Tool: tool(*editor); break;
      case Phase::Undo: editor->Control()->undo(); break;
      case Phase::Redo: editor->Control()->redo(); break;
    }
    Repaint(*editor);
    state.PauseTiming();
    // The file's lines, its heading and the empty line after its last break.
    const bool original = editor->GetLine(1) == firstLine && editor->LineCount() == kLines + 2;
    editor.reset();
    if (original != (phase == Phase::Undo)) {
      state.SkipWithError("the text is not what the step should leave");
      break;
    }
    state.ResumeTiming();
  }
}

const bool registered = [] {
  for (const NamedTool& tool : Tools()) {
    const std::pair<const char*, Phase> phases[] = {{"", Phase::Tool}, {"/undo", Phase::Undo}, {"/redo", Phase::Redo}};
    for (const auto& [suffix, phase] : phases)
      benchmark::RegisterBenchmark((std::string("BM_") + tool.name + suffix).c_str(),
                                   [run = tool.run, phase = phase](benchmark::State& state) { RunPhase(state, run, phase); })
          ->Unit(benchmark::kMillisecond)
          ->Iterations(2);
  }
  return true;
}();

}  // namespace
