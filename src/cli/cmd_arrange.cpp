// arrange [--tabs] [--width W] [--count N] [--right]
#include "cli/cli.h"
#include "core/rearrange/arrange_columns.h"

namespace wirko::cli {
namespace {

// Turns the options into an ArrangeOptions and lets WriteEditedLines run ArrangeLineInto over the
// document. IntOption throws UsageError for a value out of range, so a bad width or count stops
// the command before any input is read.
int RunArrange(Command& cmd) {
  ArrangeOptions options;
  // The Command constructor has already applied kArrangeRules, so with --tabs the width below
  // keeps its default and alignRight stays false.
  if (cmd.Flag("--tabs")) options.separation = ColumnSeparation::Tabs;
  options.width = cmd.IntOption("--width", 1, 1000).value_or(options.width);
  options.count = cmd.IntOption("--count", 0, 1000).value_or(options.count);
  options.alignRight = cmd.Flag("--right");
  return WriteEditedLines(cmd, ArrangeLineInto, options);
}

}  // namespace

// The registered table holds spans of these arrays, not copies, so they must stay at namespace
// scope.
constexpr OptionRow kArrangeOptions[] = {
    {"--tabs"},     {"--width", true}, {"--count", true}, {"--right"},
    kInPlaceOption, kBackupOption};
// Tabulators make no cells: no width and no alignment.
constexpr OptionRule kArrangeRules[] = {
    {"--width", OptionRule::Excludes, "--tabs"},
    {"--right", OptionRule::Excludes, "--tabs"},
};
const RegisteredCommand kArrange({
    "arrange",
    "  arrange [--width W] [--count N] [--right]\n"
    "  arrange --tabs [--count N]\n"
    "                               porządkowanie kolumn: spacjami do szerokości W (domyślnie 14,\n"
    "                               do lewej) lub tabulacją; N pierwszych kolumn (0: wszystkie)\n",
    kArrangeOptions, kArrangeRules, RunArrange, 110});

}  // namespace wirko::cli
