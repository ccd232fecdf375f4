#include <ostream>

#include "cli/cli.h"

namespace wirko::cli {

int RunGodla(Command& cmd) {
  cmd.err << "wirko-cli: godla: not available yet\n";
  return kFailure;
}

}  // namespace wirko::cli
