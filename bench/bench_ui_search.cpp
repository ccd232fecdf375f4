// Search in an editor window holding a million-line coordinate list (about
// 40 MB; also one with a Polish letter on every line) whose last line is a
// report heading: find, the character-list
// search and quick search from the top to that line, and replace all of a
// text on every line with the control's update, undone in one step.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <Qsci/qsciscintilla.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "base/prompter.h"
#include "editor/edcontrol.h"
#include "editor/editorwindow.h"
#include "search/editorsearchtarget.h"
#include "search/searchflow.h"
#include "ui_bench.h"

namespace {

constexpr int kLines = 1'000'000;
constexpr const char* kHeading = "ANALIZA STATYSTYCZNA POPRAWEK:";

// Messages are counted, never shown.
class CountingPrompter : public Prompter {
 public:
  void Notice(QWidget*, const QString&, const QString&, Kind) override { ++notices; }
  QMessageBox::StandardButton Ask(QWidget*, const QString&, QMessageBox::StandardButtons,
                                  const QString&, Kind) override {
    ++notices;
    return QMessageBox::Cancel;
  }
  bool Input(QWidget*, const QString&, const QString&, QString&) override { return false; }
  bool AskTabConversion(QWidget*) override {
    ++notices;
    return false;
  }
  bool AskAttention(QWidget*, const QString&) override {
    ++notices;
    return false;
  }
  QStringList OpenFileNames(QWidget*, const QString&) override { return {}; }
  QString SaveFileName(QWidget*, const QString&) override { return {}; }
  bool RunPrintDialog(QPrintDialog&) override { return false; }
  int notices = 0;
};

CountingPrompter& Messages() {
  static CountingPrompter prompter;
  return prompter;
}

// A coordinate list of lines of `format`, the heading on the last line.
QString WriteReport(const char* name, const char* format) {
  const QString file = BenchFolder().filePath(QString::fromUtf8(name));
  std::ofstream out(file.toStdString(), std::ios::binary);
  WriteCoordinateLines(out, format, kLines - 1);
  out << kHeading;
  return file;
}

// Numbered points with X, Y and a height.
const QString& BigFile() {
  static const QString path = WriteReport("report.txt", "%7d %11.2f %11.2f %6.2f\r\n");
  return path;
}

// The same with a Polish letter in a point code on every line (Windows-1250).
const QString& BigPolishFile() {
  static const QString path = WriteReport("report8.txt", "%7d %11.2f %11.2f %6.2f p\xb3t\r\n");
  return path;
}

std::unique_ptr<EditorWindow> LoadedEditor(const QString& file = BigFile()) {
  SetPrompter(&Messages());
  return LoadedEditorWindow(file);
}

// Never deleted, as a window must not outlive the application object.
EditorWindow& Shared() {
  static EditorWindow* editor = LoadedEditor().release();
  return *editor;
}

void Repaint(EditorWindow& editor) { editor.Control()->viewport()->repaint(); }

SearchRequest Request(const char* text, const char* replacement = "") {
  SearchRequest request;
  request.text = QString::fromUtf8(text);
  request.replacement = QString::fromUtf8(replacement);
  return request;
}

// Whether the selection is on the last line.
void CheckOnLastLine(benchmark::State& state, EditorWindow& editor) {
  if (editor.CaretLine() != kLines) state.SkipWithError("not found on the last line");
}

void BM_FindToLastLine(benchmark::State& state) {
  EditorWindow& editor = Shared();
  SearchTarget& target = *EditorSearchTarget::For(&editor);
  target.DocumentLineViews();  // the first search's reading is measured below
  for (auto _ : state) {
    target.SetCaret({0, 0});
    FindNext(target, Request("POPRAWEK"));
    Repaint(editor);
  }
  CheckOnLastLine(state, editor);
}
BENCHMARK(BM_FindToLastLine)->Unit(benchmark::kMillisecond)->Iterations(20);

// A text beyond ASCII: each search converts the blocks of lines it reads.
void BM_FindToLastLineBeyondAscii(benchmark::State& state) {
  static EditorWindow* editor = LoadedEditor(BigPolishFile()).release();
  SearchTarget& target = *EditorSearchTarget::For(editor);
  for (auto _ : state) {
    target.SetCaret({0, 0});
    FindNext(target, Request("POPRAWEK"));
    Repaint(*editor);
  }
  CheckOnLastLine(state, *editor);
}
BENCHMARK(BM_FindToLastLineBeyondAscii)->Unit(benchmark::kMillisecond)->Iterations(20);

// A character typed near the top first: the search reads that line again.
void BM_FindToLastLineAfterAnEdit(benchmark::State& state) {
  EditorWindow& editor = Shared();
  SearchTarget& target = *EditorSearchTarget::For(&editor);
  for (auto _ : state) {
    state.PauseTiming();
    editor.Control()->insertAt(QStringLiteral("x"), 10, 3);
    state.ResumeTiming();
    target.SetCaret({0, 0});
    FindNext(target, Request("POPRAWEK"));
    Repaint(editor);
    state.PauseTiming();
    CheckOnLastLine(state, editor);
    editor.Control()->undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FindToLastLineAfterAnEdit)->Unit(benchmark::kMillisecond)->Iterations(20);

// The first search in a freshly opened window splits the text into lines.
void BM_FirstFindAfterOpening(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto editor = LoadedEditor();
    SearchTarget& target = *EditorSearchTarget::For(editor.get());
    state.ResumeTiming();
    FindNext(target, Request("POPRAWEK"));
    Repaint(*editor);
    state.PauseTiming();
    CheckOnLastLine(state, *editor);
    editor.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstFindAfterOpening)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_CharListToStrayLetter(benchmark::State& state) {
  EditorWindow& editor = Shared();
  SearchTarget& target = *EditorSearchTarget::For(&editor);
  for (auto _ : state) {
    target.SetCaret({0, 0});
    SearchCharListIn(target, "1234567890.", wirko::CharListMethod::NotInList, true);
    Repaint(editor);
  }
  CheckOnLastLine(state, editor);
}
BENCHMARK(BM_CharListToStrayLetter)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_QuickSearchToLastLine(benchmark::State& state) {
  EditorWindow& editor = Shared();
  SearchTarget& target = *EditorSearchTarget::For(&editor);
  for (auto _ : state) {
    editor.SetCaret(kLines / 2, 1);
    QuickSearchIn(target, kHeading);
    Repaint(editor);
  }
  CheckOnLastLine(state, editor);
}
BENCHMARK(BM_QuickSearchToLastLine)->Unit(benchmark::kMillisecond)->Iterations(20);

// "." by "," on every line (three times a line), the control updated and
// painted; one undo then gives the old text back.
void BM_ReplaceAllOnEveryLine(benchmark::State& state) {
  EditorWindow& editor = Shared();
  SearchTarget& target = *EditorSearchTarget::For(&editor);
  const std::string firstLine = editor.GetLine(1);
  for (auto _ : state) {
    ReplaceAllOccurrences(target, Request(".", ","));
    Repaint(editor);
    state.PauseTiming();
    const bool replaced = editor.GetLine(1).find(',') != std::string::npos;
    editor.Control()->undo();
    if (!replaced || editor.GetLine(1) != firstLine || editor.LineCount() != kLines)
      state.SkipWithError("not replaced, or not undone in one step");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReplaceAllOnEveryLine)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
