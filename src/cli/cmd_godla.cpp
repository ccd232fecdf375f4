// godla [--scheme CODE] [--scale DEN] [--x-column N] [--result-column N]
#include <string>

#include "cli/cli.h"
#include "core/columns/map_sheets.h"

namespace wirko::cli {
namespace {

int RunGodla(Command& cmd) {
  SheetOptions options;
  options.schemeCode = cmd.IntOption("--scheme", 1, 105).value_or(options.schemeCode);
  if (!IsSheetScheme(options.schemeCode))
    throw UsageError{"nieznany układ: " + std::to_string(options.schemeCode) +
                     " (1-5 strefy 1965, 6-9 strefy 2000, 101-105 numery KERG)"};
  options.scale = cmd.IntOption("--scale", 500, 100000).value_or(options.scale);
  if (!IsSheetScale(options.scale))
    throw UsageError{"nieznana skala: " + std::to_string(options.scale) +
                     " (500, 1000, 2000, 5000, 10000, 25000, 50000, 100000)"};
  // The dialog offers no other scale for these schemes; an explicit request
  // for one is refused rather than quietly changed.
  if (SchemeScale(options.schemeCode, options.scale) != options.scale)
    throw UsageError{IsKergScheme(options.schemeCode)
                         ? "numery KERG są tylko w skali 10000"
                         : "układ 2000 ma skale od 500 do 10000"};
  options.xColumn = cmd.IntOption("--x-column", 1, 100).value_or(options.xColumn);
  options.resultColumn = cmd.IntOption("--result-column", 1, 100).value_or(options.resultColumn);
  options.decimalSeparator = cmd.decimalSeparator;
  // A 2000 zone reads its coordinates with the period, as in the editor:
  // another separator would be quietly ignored.
  if (SheetRunSeparator(options) != options.decimalSeparator)
    cmd.Refuse("--decimal-separator", "nie działa ze strefami 2000 (6-9), które czytają liczby z kropką");
  return WriteEditedLines(cmd, InsertSheetDesignationInto, options);
}

}  // namespace

constexpr OptionRow kGodlaOptions[] = {
    {"--scheme", true},     {"--scale", true}, {"--x-column", true}, {"--result-column", true},
    kDecimalSeparatorOption, kInPlaceOption,   kBackupOption};
const RegisteredCommand kGodla({
    "godla",
    "  godla [--scheme KOD] [--scale MIANOWNIK] [--x-column N] [--result-column N]\n"
    "                               godła arkuszy map (strefy 2000: liczby zawsze z kropką)\n",
    kGodlaOptions, {}, RunGodla, 70});

}  // namespace wirko::cli
