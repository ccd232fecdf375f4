#pragma once
// Runs the built wirko-cli as a separate process, for the batch program's tests.
#ifdef _WIN32
#include <process.h>
#include "windowsrun.h"
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

struct CliRun {
  int status = -1;
  std::string out;  // standard output, bytes as written
  std::string err;  // standard error
};

inline std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A test with a temporary folder of its own for input files and captured output.
class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("wirko_cli_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Writes the bytes to a file of the folder and returns its path.
  std::string File(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  // Runs wirko-cli with the arguments, quoted as a shell needs them.
  CliRun Run(const std::string& args) const {
    const std::filesystem::path out = dir_ / "stdout", err = dir_ / "stderr";
    const std::string command = std::string("'") + WIRKO_CLI + "' " + args + " >'" +
                                out.string() + "' 2>'" + err.string() + "'";
    CliRun run;
#ifdef _WIN32
    run.status = RunShellLikeCommand(command);
#else
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
    run.out = ReadFileBytes(out);
    run.err = ReadFileBytes(err);
    return run;
  }

  std::filesystem::path dir_;
};
