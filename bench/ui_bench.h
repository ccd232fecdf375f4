// Shared by the benchmarks of the Qt interface. Each of them is linked with
// ui_bench.cpp, whose main() runs the registered benchmarks in an offscreen
// application with the editor's accessibility bridge installed.
#pragma once

#include <QTemporaryDir>

#include <memory>
#include <ostream>

class EditorWindow;
class Prompter;

// A folder for the generated files, removed when the program ends.
QTemporaryDir& BenchFolder();

// Writes lines 1 to `count` of a coordinate list: `format` receives the
// point number i (int), then X, Y and a height (doubles) that grow with i.
void WriteCoordinateLines(std::ostream& out, const char* format, int count);

// A shown editor window of 900 × 700 pixels holding the file.
std::unique_ptr<EditorWindow> LoadedEditorWindow(const QString& file);

// A prompter that says nothing and answers every question with Yes, for the
// benchmarks whose commands must run through without a person.
Prompter& YesSayingPrompter();
