#include <ostream>

#include "cli/cli.h"

namespace wirko::cli {

int RunTransform(Command& cmd) {
  cmd.err << "wirko-cli: transform: not available yet\n";
  return kFailure;
}

}  // namespace wirko::cli
