#pragma once
// wirko-cli run in the fuzz target's own process (POSIX): its main() is
// built in as WirkoCliMain, in a folder of the target's own, with its
// standard output and error written into memory and its standard input
// taken from a file or a pipe.
#include <dirent.h>
#include <fcntl.h>
#include <stdio_ext.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz.h"

int WirkoCliMain(int argc, char** argv);

namespace wirko::fuzz {

inline void WriteFile(const std::string& name, std::string_view bytes) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  FUZZ_CHECK(file != nullptr);
  FUZZ_CHECK(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
  FUZZ_CHECK(std::fclose(file) == 0);
}

class CliProcess {
 public:
  // The folder, in TMPDIR: libFuzzer ends some runs without the exit
  // handlers, and scripts/fuzz empties the TMPDIR it gives each target.
  static CliProcess& Get() {
    static CliProcess process;
    return process;
  }

  struct Run {
    int status = 0;
    std::string out;
    std::string err;
  };

  // Runs wirko-cli with `args` (its name not included) and `input` as its
  // standard input, through a pipe or as a file. Block sizes of the readers:
  // `blockBytes`.
  Run Start(const std::vector<std::string>& args, std::string_view input, bool pipeInput,
            std::size_t blockBytes) {
    std::vector<std::string> all{"wirko-cli"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    setenv("WIRKO_CLI_BLOCK_BYTES", std::to_string(blockBytes).c_str(), 1);
    __fpurge(stdin);
    std::clearerr(stdin);
    if (pipeInput) {
      int ends[2];
      FUZZ_CHECK(pipe(ends) == 0);
      FUZZ_CHECK(input.size() < 65536);  // what a pipe holds unread
      FUZZ_CHECK(write(ends[1], input.data(), input.size()) == static_cast<ssize_t>(input.size()));
      close(ends[1]);
      FUZZ_CHECK(dup2(ends[0], 0) == 0);
      close(ends[0]);
    } else {
      WriteFile(".stdin", input);
      const int file = open(".stdin", O_RDONLY);
      FUZZ_CHECK(file >= 0 && dup2(file, 0) == 0);
      close(file);
    }
    out_.str("");
    out_.clear();
    err_.str("");
    err_.clear();
    Run run;
    run.status = WirkoCliMain(static_cast<int>(all.size()), argv.data());
    run.out = out_.str();
    run.err = err_.str();
    return run;
  }

  // The folder's files (but standard input's) and their bytes.
  static std::map<std::string, std::string> Files() {
    std::map<std::string, std::string> files;
    DIR* folder = opendir(".");
    FUZZ_CHECK(folder != nullptr);
    while (const dirent* entry = readdir(folder)) {
      const std::string name = entry->d_name;
      if (name == "." || name == ".." || name == ".stdin") continue;
      std::string bytes;
      if (std::FILE* file = std::fopen(name.c_str(), "rb")) {
        char block[4096];
        for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) bytes.append(block, got);
        std::fclose(file);
      }
      files[name] = bytes;
    }
    closedir(folder);
    return files;
  }

  // Leaves only `name` in the folder, holding `bytes`.
  static void Reset(const std::string& name, std::string_view bytes) {
    for (const auto& [file, content] : Files())
      if (file != name) FUZZ_CHECK(unlink(file.c_str()) == 0);
    WriteFile(name, bytes);
  }

 private:
  CliProcess() {
    const char* temporary = std::getenv("TMPDIR");
    folder_ = std::string(temporary && *temporary ? temporary : "/tmp") + "/wirko-fuzz-cli-XXXXXX";
    FUZZ_CHECK(mkdtemp(folder_.data()) != nullptr);
    FUZZ_CHECK(chdir(folder_.c_str()) == 0);
    coutBuffer_ = std::cout.rdbuf(out_.rdbuf());
    cerrBuffer_ = std::cerr.rdbuf(err_.rdbuf());
  }
  ~CliProcess() {
    std::cout.rdbuf(coutBuffer_);
    std::cerr.rdbuf(cerrBuffer_);
    if (DIR* folder = opendir(folder_.c_str())) {
      while (const dirent* entry = readdir(folder)) unlink((folder_ + "/" + entry->d_name).c_str());
      closedir(folder);
    }
    rmdir(folder_.c_str());
  }

  std::string folder_;
  std::stringstream out_, err_;
  std::streambuf* coutBuffer_ = nullptr;
  std::streambuf* cerrBuffer_ = nullptr;
};

}  // namespace wirko::fuzz
