#include <ostream>

#include "cli/cli.h"
#include "core/lines/linetools.h"

namespace wirko::cli {
namespace {

int RunCount(Command& cmd) {
  std::optional<std::string> text = cmd.Positional(/*cp1250=*/true);
  if (!text) throw UsageError{"count: brak tekstu"};
  cmd.InputPath();
  const auto doc = cmd.ReadDocument();
  if (!doc) return kFailure;
  cmd.PrintLine(OccurrenceMessage(CountOccurrences(doc->lines(), *text)));
  return kDone;
}

}  // namespace

const CommandSpec kCountCommand{
    "count",
    "  count TEXT                   ile razy i w ilu liniach występuje TEXT\n",
    {}, {}, RunCount};

}  // namespace wirko::cli
