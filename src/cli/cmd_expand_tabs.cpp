// expand-tabs
#include "cli/cli.h"
#include "core/rearrange/expand_tabs.h"

namespace wirko::cli {
namespace {

int RunExpandTabs(Command& cmd) {
  const auto doc = cmd.ReadDocument();
  if (!doc) return kFailure;
  ResultWriter result = cmd.DocumentResult(doc->lineBreak());
  for (const std::string_view line : doc->lines()) {
    if (line.find('\t') == std::string_view::npos)
      result.Line(line);
    else
      result.Line(ExpandTabs(line));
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
