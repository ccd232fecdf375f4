// expand-tabs
#include "cli/cli.h"
#include "core/rearrange/expand_tabs.h"

namespace wirko::cli {
namespace {

// Has no settings of its own: every line is rewritten with the default ExpandTabsOptions, and the
// two options in the table only concern where the result goes.
int RunExpandTabs(Command& cmd) {
  return WriteEditedLines(cmd, ExpandTabsLineInto, ExpandTabsOptions{});
}

}  // namespace

constexpr OptionRow kExpandTabsOptions[] = {kInPlaceOption, kBackupOption};
const RegisteredCommand kExpandTabs({
    "expand-tabs",
    "  expand-tabs                  zamiana tabulacji na spacje (co 14 znaków)\n",
    kExpandTabsOptions, {}, RunExpandTabs, 120});

}  // namespace wirko::cli
