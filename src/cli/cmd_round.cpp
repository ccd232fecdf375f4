// round [--column S] [--result-column R | --replace] [--decimals D]
#include "cli/cli.h"
#include "core/columns/rounding.h"

namespace wirko::cli {
namespace {

// Hands WriteEditedLines the round options, with RoundLineInto as the rewriting of a line. An
// option left out keeps the default RoundOptions already holds, which is why each value_or falls
// back on the very field it is assigned to.
int RunRound(Command& cmd) {
  RoundOptions options;
  options.sourceColumn = cmd.IntOption("--column", 1, 100).value_or(options.sourceColumn);
  options.resultColumn = cmd.IntOption("--result-column", 1, 100).value_or(options.resultColumn);
  options.decimals = cmd.IntOption("--decimals", 0, 10).value_or(options.decimals);
  options.decimalSeparator = cmd.decimalSeparator;
  options.replaceSource = cmd.Flag("--replace");
  return WriteEditedLines(cmd, RoundLineInto, options);
}

}  // namespace

constexpr OptionRow kRoundOptions[] = {
    {"--column", true}, {"--result-column", true}, {"--replace"}, {"--decimals", true},
    kDecimalSeparatorOption, kInPlaceOption, kBackupOption};
// With --replace the rounded number takes the place of column S, so there is no column left to
// insert it before.
constexpr OptionRule kRoundRules[] = {{"--replace", OptionRule::Excludes, "--result-column"}};
const RegisteredCommand kRound({
    "round",
    "  round [--column S] [--result-column R | --replace] [--decimals D]\n"
    "                               liczba z kolumny S zaokrąglona do D miejsc, wstawiona\n"
    "                               przed kolumnę R (--replace: w miejsce kolumny S)\n",
    kRoundOptions, kRoundRules, RunRound, 60});

}  // namespace wirko::cli
