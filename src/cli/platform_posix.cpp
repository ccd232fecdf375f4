#include "cli/platform.h"

namespace wirko::cli {

// POSIX streams are bytes already, and arguments are the bytes the caller
// gave: a file name need not be UTF-8.
void PrepareStandardStreams() {}

std::vector<std::string> ArgumentsAsUtf8(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace wirko::cli
