// dms --to-dms|--to-decimal [--decimal-column D] [--degrees-column C] [--replace]
#include "cli/cli.h"
#include "core/columns/angle_notation.h"

namespace wirko::cli {
namespace {

int RunDms(Command& cmd) {
  const bool toDms = cmd.Flag("--to-dms");
  const bool toDecimal = cmd.Flag("--to-decimal");
  // Equal flags mean both or neither; kDmsRules already refuses both, so this catches neither.
  if (toDms == toDecimal) throw UsageError{"dms wymaga jednej z opcji --to-dms lub --to-decimal"};
  AngleNotationOptions options;
  // Read before the column options because, together with the direction, it decides which of them
  // is refused.
  options.replaceSource = cmd.Flag("--replace");
  // In place of its source a result needs no column of its own.
  if (options.replaceSource && toDms)
    cmd.Refuse("--degrees-column", "nie działa z --to-dms --replace (wynik w miejscu kolumny D)");
  // The refused column is the one that would name the result: here --degrees-column names the
  // source and stays allowed, while with --to-dms it is the other way round. This depends on three
  // options at once, which an OptionRule, relating two, cannot express.
  if (options.replaceSource && toDecimal)
    cmd.Refuse("--decimal-column", "nie działa z --to-decimal --replace (wynik w miejscu kolumn od C)");
  // A column left out keeps the default of AngleNotationOptions; one outside 1 to 100 is a usage
  // error.
  options.decimalColumn = cmd.IntOption("--decimal-column", 1, 100).value_or(options.decimalColumn);
  options.degreesColumn = cmd.IntOption("--degrees-column", 1, 100).value_or(options.degreesColumn);
  // Exactly one flag is set by now, so toDms alone settles the direction.
  options.direction = toDms ? AngleConversion::DecimalToDms : AngleConversion::DmsToDecimal;
  options.decimalSeparator = cmd.decimalSeparator;
  return WriteEditedLines(cmd, ConvertAngleLineInto, options);
}

}  // namespace

constexpr OptionRow kDmsOptions[] = {
    {"--to-dms"},         {"--to-decimal"},  {"--decimal-column", true}, {"--degrees-column", true},
    {"--replace"},        kDecimalSeparatorOption, kInPlaceOption, kBackupOption};
constexpr OptionRule kDmsRules[] = {{"--to-dms", OptionRule::Excludes, "--to-decimal"}};
const RegisteredCommand kDms({
    "dms",
    "  dms --to-dms|--to-decimal [--decimal-column D] [--degrees-column C] [--replace]\n"
    "                               zapis kątów: stopnie dziesiętne z kolumny D na stopnie,\n"
    "                               minuty i sekundy w kolumnach od C (lub odwrotnie);\n"
    "                               --replace: wynik w miejscu kolumn, z których powstał\n",
    kDmsOptions, kDmsRules, RunDms, 50});

}  // namespace wirko::cli
