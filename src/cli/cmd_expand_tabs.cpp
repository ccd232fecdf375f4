// expand-tabs
#include "cli/cli.h"
#include "core/rearrange/expand_tabs.h"

namespace wirko::cli {
namespace {

int RunExpandTabs(Command& cmd) {
  const auto doc = cmd.ReadDocument();
  if (!doc) return kFailure;
  ResultWriter result = cmd.DocumentResult(doc->lineBreak());
  // Each line written as it is made: tabulators may make it many times longer.
  WriterSink sink(result);
  for (const std::string_view line : doc->lines()) {
    result.StartLine();
    ExpandTabs(line, kEditorTabWidth, sink);
  }
  return result.Finish();
}

}  // namespace

constexpr OptionSpec kExpandTabsOptions[] = {kInPlaceOption, kBackupOption};
const CommandSpec kExpandTabsCommand{
    "expand-tabs",
    "  expand-tabs                  zamiana tabulacji na spacje (co 14 znaków)\n",
    kExpandTabsOptions, {}, RunExpandTabs};

}  // namespace wirko::cli
