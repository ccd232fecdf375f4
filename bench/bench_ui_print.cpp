// Printing a document of a million lines (about 40 MB): counting its pages
// (what the print dialog waits for), opening the preview, and printing a
// page range near its end to a PDF file.
#include <benchmark/benchmark.h>

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "editor/edcontrol.h"
#include "print/documentprint.h"
#include "print/printpreviewform.h"

namespace {

constexpr int kLines = 1'000'000;
constexpr int kFontSize = 10;

QsciScintilla& BigEditor() {
  static QsciScintilla* editor = [] {
    auto* ed = new QsciScintilla;
    ed->setUtf8(true);
    std::string text;
    text.reserve(static_cast<std::size_t>(kLines) * 48);
    char line[96];
    for (int i = 1; i <= kLines; ++i) {
      const int n = std::snprintf(line, sizeof line, "%7d %11.2f %11.2f\t%6.2f \xc5\x81\r\n", i,
                                  5'500'000.0 + i * 0.37, 7'400'000.0 + i * 0.53, 100.0 + i % 50);
      text.append(line, static_cast<std::size_t>(n));
    }
    ed->SendScintilla(QsciScintillaBase::SCI_SETTEXT, text.c_str());
    return ed;
  }();
  return *editor;
}

void BM_CountPages(benchmark::State& state) {
  QsciScintilla& editor = BigEditor();
  DocumentPrint print;
  int pages = 0;
  for (auto _ : state) {
    print.TakeDocument(&editor, kFontSize);
    pages = print.PageCount();
  }
  state.counters["pages"] = pages;
}
BENCHMARK(BM_CountPages)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenPreview(benchmark::State& state) {
  QsciScintilla& editor = BigEditor();
  DocumentPrint print;
  PrintPreviewForm form;
  for (auto _ : state) form.Prepare(print, &editor, kFontSize);
  state.counters["pages"] = form.PageCount();
}
BENCHMARK(BM_OpenPreview)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PreviewLastThenFirstPage(benchmark::State& state) {
  QsciScintilla& editor = BigEditor();
  DocumentPrint print;
  PrintPreviewForm form;
  form.Prepare(print, &editor, kFontSize);
  for (auto _ : state) form.lastButton->click(), form.firstButton->click();
}
BENCHMARK(BM_PreviewLastThenFirstPage)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PrintLastTwoPages(benchmark::State& state) {
  QsciScintilla& editor = BigEditor();
  QTemporaryDir dir;
  DocumentPrint print;
  print.Printer().setOutputFileName(dir.filePath(QStringLiteral("end.pdf")));
  print.TakeDocument(&editor, kFontSize);
  const int last = print.PageCount();
  for (auto _ : state) print.Print(last - 1, last);
}
BENCHMARK(BM_PrintLastTwoPages)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InstallEditorAccessibility();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
