// round [--column S] [--result-column R] [--decimals D]
#include "cli/cli.h"
#include "core/columns/rounding.h"

namespace wirko::cli {
namespace {

int RunRound(Command& cmd) {
  RoundOptions options;
  options.sourceColumn = cmd.IntOption("--column", 1, 100).value_or(options.sourceColumn);
  options.resultColumn = cmd.IntOption("--result-column", 1, 100).value_or(options.resultColumn);
  options.decimals = cmd.IntOption("--decimals", 0, 10).value_or(options.decimals);
  options.decimalSeparator = cmd.decimalSeparator;
  return WriteEditedLines(cmd, RoundLineInto, options);
}

}  // namespace

constexpr OptionSpec kRoundOptions[] = {
    {"--column", true}, {"--result-column", true}, {"--decimals", true},
    kDecimalSeparatorOption, kInPlaceOption, kBackupOption};
const RegisteredCommand kRound({
    "round",
    "  round [--column S] [--result-column R] [--decimals D]\n"
    "                               liczba z kolumny S zaokrąglona do D miejsc, wstawiona\n"
    "                               przed kolumnę R\n",
    kRoundOptions, {}, RunRound, 60});

}  // namespace wirko::cli
