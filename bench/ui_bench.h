// Shared by the benchmarks of the Qt interface. Each of them is linked with
// ui_bench.cpp, whose main() runs the registered benchmarks in an offscreen
// application with the editor's accessibility bridge installed.
#pragma once

#include <QTemporaryDir>

#include <ostream>

// A folder for the generated files, removed when the program ends.
QTemporaryDir& BenchFolder();

// Writes lines 1 to `count` of a coordinate list: `format` receives the
// point number i (int), then X, Y and a height (doubles) that grow with i.
void WriteCoordinateLines(std::ostream& out, const char* format, int count);
