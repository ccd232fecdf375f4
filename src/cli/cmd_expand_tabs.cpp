// expand-tabs
#include "cli/cli.h"
#include "core/rearrange/expand_tabs.h"

namespace wirko::cli {

int RunExpandTabs(Command& cmd) {
  Document doc;
  if (!cmd.ReadDocument(doc)) return kFailure;
  ExpandTabs(doc.lines);
  return cmd.WriteDocument(doc);
}

}  // namespace wirko::cli
