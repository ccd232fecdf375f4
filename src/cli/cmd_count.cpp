#include <ostream>

#include "cli/cli.h"

namespace wirko::cli {

int RunCount(Command& cmd) {
  cmd.err << "wirko-cli: count: not available yet\n";
  return kFailure;
}

}  // namespace wirko::cli
