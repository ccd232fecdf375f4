// arrange [--tabs] [--width W] [--count N] [--right]
#include "cli/cli.h"
#include "core/rearrange/arrange_columns.h"

namespace wirko::cli {

int RunArrange(Command& cmd) {
  ArrangeOptions options;
  if (cmd.Flag("--tabs")) options.separation = ColumnSeparation::Tabs;
  options.width = cmd.IntOption("--width", 1, 1000).value_or(options.width);
  options.count = cmd.IntOption("--count", 0, 1000).value_or(options.count);
  options.alignRight = cmd.Flag("--right");
  Document doc;
  if (!cmd.ReadDocument(doc)) return kFailure;
  ArrangeColumns(doc.lines, options);
  return cmd.WriteDocument(doc);
}

}  // namespace wirko::cli
