// expand-tabs
#include "cli/cli.h"
#include "core/rearrange/expand_tabs.h"

namespace wirko::cli {
namespace {

int RunExpandTabs(Command& cmd) {
  // Each line written as it is made: tabulators may make it many times longer.
  return WriteDocumentByLines(cmd, [](std::string_view line, ResultWriter& result) {
    WriterSink sink(result);
    result.StartLine();
    ExpandTabs(line, kEditorTabWidth, sink);
  });
}

}  // namespace

constexpr OptionSpec kExpandTabsOptions[] = {kInPlaceOption, kBackupOption};
const CommandSpec kExpandTabsCommand{
    "expand-tabs",
    "  expand-tabs                  zamiana tabulacji na spacje (co 14 znaków)\n",
    kExpandTabsOptions, {}, RunExpandTabs};

}  // namespace wirko::cli
