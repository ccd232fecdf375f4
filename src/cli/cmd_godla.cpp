// godla [--scheme CODE] [--scale DEN] [--x-column N] [--result-column N]
#include <string>

#include "cli/cli.h"
#include "core/columns/map_sheets.h"

namespace wirko::cli {

int RunGodla(Command& cmd) {
  TWstawGodla job;
  job.schemeCode = cmd.IntOption("--scheme", 1, 105).value_or(job.schemeCode);
  if (!IsSheetScheme(job.schemeCode))
    throw UsageError{"nieznany układ: " + std::to_string(job.schemeCode) +
                     " (1-5 strefy 1965, 6-9 strefy 2000, 101-105 numery KERG)"};
  job.scale = cmd.IntOption("--scale", 500, 100000).value_or(job.scale);
  if (!IsSheetScale(job.scale))
    throw UsageError{"nieznana skala: " + std::to_string(job.scale) +
                     " (500, 1000, 2000, 5000, 10000, 25000, 50000, 100000)"};
  // The dialog offers no other scale for these schemes; an explicit request
  // for one is refused rather than quietly changed.
  if (SchemeScale(job.schemeCode, job.scale) != job.scale)
    throw UsageError{IsKergScheme(job.schemeCode)
                         ? "numery KERG są tylko w skali 10000"
                         : "układ 2000 ma skale od 500 do 10000"};
  job.xColumn = cmd.IntOption("--x-column", 1, 100).value_or(job.xColumn);
  job.resultColumn = cmd.IntOption("--result-column", 1, 100).value_or(job.resultColumn);
  Document doc;
  if (!cmd.ReadDocument(doc)) return kFailure;
  job.Run(doc.lines);
  return cmd.WriteDocument(doc);
}

}  // namespace wirko::cli
