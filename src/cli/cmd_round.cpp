// round [--column S] [--result-column R] [--decimals D]
#include "cli/cli.h"
#include "core/columns/rounding.h"

namespace wirko::cli {

int RunRound(Command& cmd) {
  RoundOptions options;
  options.sourceColumn = cmd.IntOption("--column", 1, 100).value_or(options.sourceColumn);
  options.resultColumn = cmd.IntOption("--result-column", 1, 100).value_or(options.resultColumn);
  options.decimals = cmd.IntOption("--decimals", 0, 10).value_or(options.decimals);
  options.decimalSeparator = cmd.decimalSeparator;
  return WriteEditedLines(cmd, [&](std::string& line) { RoundLine(line, options); });
}

}  // namespace wirko::cli
