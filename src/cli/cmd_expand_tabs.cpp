// expand-tabs
#include "cli/cli.h"
#include "core/rearrange/expand_tabs.h"

namespace wirko::cli {

int RunExpandTabs(Command& cmd) {
  std::string bytes;
  if (!cmd.ReadBytes(bytes)) return kFailure;
  return cmd.WriteBytes(ExpandTabsInFile(bytes));
}

}  // namespace wirko::cli
