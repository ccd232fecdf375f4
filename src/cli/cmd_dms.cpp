// dms --to-dms|--to-decimal [--decimal-column D] [--degrees-column C]
#include "cli/cli.h"
#include "core/columns/angle_notation.h"

namespace wirko::cli {
namespace {

int RunDms(Command& cmd) {
  const bool toDms = cmd.Flag("--to-dms");
  const bool toDecimal = cmd.Flag("--to-decimal");
  if (toDms == toDecimal) throw UsageError{"dms wymaga jednej z opcji --to-dms lub --to-decimal"};
  AngleNotationOptions options;
  options.decimalColumn = cmd.IntOption("--decimal-column", 1, 100).value_or(options.decimalColumn);
  options.degreesColumn = cmd.IntOption("--degrees-column", 1, 100).value_or(options.degreesColumn);
  options.direction = toDms ? AngleConversion::DecimalToDms : AngleConversion::DmsToDecimal;
  options.decimalSeparator = cmd.decimalSeparator;
  return WriteEditedLines(cmd, ConvertAngleLineInto, options);
}

}  // namespace

constexpr OptionSpec kDmsOptions[] = {
    {"--to-dms"},         {"--to-decimal"},  {"--decimal-column", true}, {"--degrees-column", true},
    kDecimalSeparatorOption, kInPlaceOption, kBackupOption};
constexpr OptionRule kDmsRules[] = {{"--to-dms", OptionRule::Excludes, "--to-decimal"}};
const RegisteredCommand kDms({
    "dms",
    "  dms --to-dms|--to-decimal [--decimal-column D] [--degrees-column C]\n"
    "                               zapis kątów: stopnie dziesiętne z kolumny D na stopnie,\n"
    "                               minuty i sekundy w kolumnach od C (lub odwrotnie)\n",
    kDmsOptions, kDmsRules, RunDms, 50});

}  // namespace wirko::cli
