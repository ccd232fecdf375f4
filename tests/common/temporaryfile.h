#pragma once
// A nameless temporary file for tests that read a text from a FILE*.
#include <cstdio>

#ifdef _WIN32
#include <process.h>

#include <atomic>
#include <filesystem>
#include <string>
#endif

namespace wirko {

// Open for reading and writing; it goes once closed. Null when none can be
// made.
inline std::FILE* TemporaryFile() {
#ifdef _WIN32
  // The C library's tmpfile() takes its names in the drive's root from a
  // counter of each program's own, so test programs running side by side
  // take the same name and one of them gets no file. A name of this
  // process's own in the temporary folder, deleted on closing ("D").
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("wirko-test-" + std::to_string(_getpid()) + "-" + std::to_string(counter++) + ".tmp");
  return _wfopen(path.c_str(), L"w+bD");
#else
  return std::tmpfile();
#endif
}

}  // namespace wirko
