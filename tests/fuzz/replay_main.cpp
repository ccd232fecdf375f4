// fuzz_replay TARGET FOLDER...: runs a fuzz target once on every file of the
// folders, in name order, as libFuzzer would on a crash input. A failed check
// aborts the program; a folder that does not exist holds nothing (no input
// has failed yet), but a run without any input is a failure.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "replay.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fuzz_replay TARGET FOLDER...\n");
    return 2;
  }
  const ReplayTarget* target = nullptr;
  for (std::size_t i = 0; i < kReplayTargetCount; ++i)
    if (std::strcmp(kReplayTargets[i].name, argv[1]) == 0) target = &kReplayTargets[i];
  if (!target) {
    std::fprintf(stderr, "fuzz_replay: no target %s\n", argv[1]);
    return 2;
  }
  std::vector<std::filesystem::path> inputs;
  for (int i = 2; i < argc; ++i) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(argv[i], error))
      if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
        inputs.push_back(std::filesystem::absolute(entry.path()));  // a target may change folders
  }
  std::sort(inputs.begin(), inputs.end());
  if (inputs.empty()) {
    std::fprintf(stderr, "fuzz_replay: no inputs for %s\n", target->name);
    return 1;
  }
  for (const auto& path : inputs) {
    std::string bytes;
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    if (file) {
      char block[4096];
      for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) bytes.append(block, got);
    }
    if (!file || std::ferror(file)) {
      std::fprintf(stderr, "fuzz_replay: cannot read %s\n", path.string().c_str());
      return 1;
    }
    std::fclose(file);
    std::fprintf(stderr, "%s\n", path.filename().string().c_str());
    target->run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  std::printf("%s: %zu inputs replayed\n", target->name, inputs.size());
  return 0;
}
