#include <ostream>

#include "cli/cli.h"

namespace wirko::cli {

int RunCheck(Command& cmd) {
  cmd.err << "wirko-cli: check: not available yet\n";
  return kFailure;
}

}  // namespace wirko::cli
