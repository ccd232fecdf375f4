// expand-tabs
#include "cli/cli.h"
#include "core/rearrange/expand_tabs.h"

namespace wirko::cli {

int RunExpandTabs(Command& cmd) {
  return WriteDocumentByLines(cmd, [](std::string_view line, ResultWriter& result) {
    if (line.find('\t') == std::string_view::npos)
      result.Line(line);
    else
      result.Line(ExpandTabs(line));
  });
}

}  // namespace wirko::cli
