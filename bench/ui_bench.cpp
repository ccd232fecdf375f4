/*
 * Runs the registered benchmarks in an offscreen Qt application and supplies what they share: a
 * temporary folder, a writer of coordinate lines, a loaded window and a prompter that waits for
 * nobody.
 */
#include "ui_bench.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>

#include "base/prompter.h"
#include "editor/edcontrol.h"
#include "editor/editorwindow.h"

namespace {

// Ask returns Yes without looking at the buttons offered; the input, file and print dialogs return
// false or an empty result.
class YesPrompter : public Prompter {
 public:
  void Notice(QWidget*, const QString&, const QString&, Kind) override {}
  QMessageBox::StandardButton Ask(QWidget*, const QString&, QMessageBox::StandardButtons, const QString&,
                                  Kind) override {
    return QMessageBox::Yes;
  }
  bool Input(QWidget*, const QString&, const QString&, QString&) override { return false; }
  bool AskTabConversion(QWidget*) override { return false; }
  bool AskAttention(QWidget*, const QString&) override { return true; }
  QStringList OpenFileNames(QWidget*, const QString&) override { return {}; }
  QString SaveFileName(QWidget*, const QString&) override { return {}; }
  bool RunPrintDialog(QPrintDialog&) override { return false; }
};

}  // namespace

Prompter& YesSayingPrompter() {
  static YesPrompter prompter;
  return prompter;
}

QTemporaryDir& BenchFolder() {
  static QTemporaryDir dir;
  return dir;
}

void WriteCoordinateLines(std::ostream& out, const char* format, int count) {
  char line[96];
  for (int i = 1; i <= count; ++i) {
    // The height repeats every 50 lines: i = 49 gives 149, i = 50 gives 100 again.
    const int n = std::snprintf(line, sizeof line, format, i, 5'500'000.0 + i * 0.37,
                                7'400'000.0 + i * 0.53, 100.0 + i % 50);
    out.write(line, n);
  }
}

std::unique_ptr<EditorWindow> LoadedEditorWindow(const QString& file) {
  auto editor = std::make_unique<EditorWindow>(nullptr);
  editor->resize(900, 700);
  editor->show();
  editor->LoadFile(file);
  // Handles the events queued by showing and loading before the caller gets the window.
  QApplication::processEvents();
  return editor;
}

int main(int argc, char** argv) {
  // Qt chooses its platform plugin while the application is constructed, so the variable has to be
  // set first.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InstallEditorAccessibility();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
