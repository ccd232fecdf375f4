/*
 * Counts the occurrences of a text and the lines holding it, adding up run after run of whole
 * lines in one OccurrenceCount; the message is printed only once Close confirms that the input was
 * read to its end.
 */
#include <ostream>

#include "cli/cli.h"
#include "core/lines/linetools.h"

namespace wirko::cli {
namespace {

int RunCount(Command& cmd) {
  // Converted to Windows-1250 to be compared with the document's bytes.
  std::optional<std::string> text = cmd.Positional(/*cp1250=*/true);
  if (!text) throw UsageError{"count: brak tekstu"};
  cmd.InputPath();
  const auto input = cmd.ReadLines(/*findLineBreak=*/false);
  if (!input) return kFailure;
  OccurrenceCount count;
  std::string_view run;
  while (input->NextRun(run)) AddOccurrencesInRun(run, *text, count);
  if (!input->Close()) return kFailure;
  cmd.PrintLine(OccurrenceMessage(count));
  return kDone;
}

}  // namespace

const RegisteredCommand kCount({
    "count",
    "  count TEXT                   ile razy i w ilu liniach występuje TEXT\n",
    {}, {}, RunCount, 30});

}  // namespace wirko::cli
