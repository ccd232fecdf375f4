// Printing a document of a million lines (about 40 MB): counting its pages
// (what the print dialog waits for), opening the preview, and printing a
// page range near its end to a PDF file; then the same file open in the main
// window, from the command to its dialog on screen.
#include <benchmark/benchmark.h>

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "app/mainwindow.h"
#include "base/prompter.h"

#include "editor/edcontrol.h"
#include "print/documentprint.h"
#include "print/printpreviewform.h"
#include "ui_bench.h"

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

// Answers "Nie" to every question and shows nothing; installed while the
// benchmark's file is loading.
class NoSayingPrompter : public Prompter {
 public:
  void Notice(QWidget*, const QString&, const QString&, Kind) override {}
  QMessageBox::StandardButton Ask(QWidget*, const QString&, QMessageBox::StandardButtons buttons,
                                  const QString&, Kind) override {
    return (buttons & QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::No;
  }
  bool Input(QWidget*, const QString&, const QString&, QString&) override { return false; }
  bool AskTabConversion(QWidget*) override { return false; }
  bool AskAttention(QWidget*, const QString&) override { return false; }
  QStringList OpenFileNames(QWidget*, const QString&) override { return {}; }
  QString SaveFileName(QWidget*, const QString&) override { return {}; }
  bool RunPrintDialog(QPrintDialog&) override { return false; }
};

// The main window with the same coordinate list as a Windows-1250 file,
// opened as the user opens it.
MainWindow& MainWithBigFile() {
  static MainWindow* main = [] {
    const QString path = BenchFolder().filePath(QStringLiteral("wykaz.txt"));
    {
      std::ofstream out(path.toStdString(), std::ios::binary);
      WriteCoordinateLines(out, "%7d %11.2f %11.2f\t%6.2f \xa3\r\n", kLines);
    }
    // The file holds tabulators: the question after loading is answered
    // "Nie", so the document is printed as the file is.
    NoSayingPrompter keepTabs;
    SetPrompter(&keepTabs);
    auto* window = new MainWindow({path});
    window->show();
    while (window->ActiveEditor() == nullptr) QApplication::processEvents();
    SetPrompter(nullptr);
    return window;
  }();
  return *main;
}

// From the command to its modal dialog on screen (then closed at once).
template <typename Dialog>
void TimeCommandUntilShown(benchmark::State& state, const char* command) {
  MainWindow& main = MainWithBigFile();
  for (auto _ : state) {
    QElapsedTimer clock;
    double shownAfter = 0;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || !dialog->isVisible()) return;
      shownAfter = static_cast<double>(clock.nsecsElapsed()) / 1e9;
      poll.stop();
      dialog->reject();
    });
    poll.start();
    clock.start();
    main.Action(QString::fromLatin1(command))->trigger();
    state.SetIterationTime(shownAfter);
  }
}

void BM_PrintCommandUntilDialog(benchmark::State& state) {
  TimeCommandUntilShown<QPrintDialog>(state, "drukuj");
}
BENCHMARK(BM_PrintCommandUntilDialog)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_PreviewCommandUntilShown(benchmark::State& state) {
  TimeCommandUntilShown<PrintPreviewForm>(state, "Podglad");
}
BENCHMARK(BM_PreviewCommandUntilShown)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
