#include <ostream>

#include "cli/cli.h"

namespace wirko::cli {

int RunMark(Command& cmd) {
  cmd.err << "wirko-cli: mark: not available yet\n";
  return kFailure;
}

}  // namespace wirko::cli
