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
  // Line by line as ArrangeColumns does it.
  return WriteEditedLines(cmd, [&](std::string& line) {
    line = options.separation == ColumnSeparation::Tabs
               ? ArrangeByTabs(line, options.count)
               : ArrangeBySpaces(line, options.width, options.count, options.alignRight);
  });
}

}  // namespace wirko::cli
