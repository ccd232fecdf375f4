#include <ostream>

#include "cli/cli.h"

namespace wirko::cli {

int RunRound(Command& cmd) {
  cmd.err << "wirko-cli: round: not available yet\n";
  return kFailure;
}

}  // namespace wirko::cli
