#pragma once
// The fuzz targets the replay program runs (fuzz_targets.cpp, made by CMake).
#include <cstddef>
#include <cstdint>

struct ReplayTarget {
  const char* name;
  int (*run)(const std::uint8_t* data, std::size_t size);
};

extern const ReplayTarget kReplayTargets[];
extern const std::size_t kReplayTargetCount;
