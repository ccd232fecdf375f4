#include <ostream>

#include "cli/cli.h"

namespace wirko::cli {

int RunDms(Command& cmd) {
  cmd.err << "wirko-cli: dms: not available yet\n";
  return kFailure;
}

}  // namespace wirko::cli
