// dms --to-dms|--to-decimal [--decimal-column D] [--degrees-column C]
#include "cli/cli.h"
#include "core/columns/angle_notation.h"

namespace wirko::cli {

int RunDms(Command& cmd) {
  const bool toDms = cmd.Flag("--to-dms");
  const bool toDecimal = cmd.Flag("--to-decimal");
  if (toDms == toDecimal) throw UsageError{"dms wymaga jednej z opcji --to-dms lub --to-decimal"};
  AngleNotationOptions options;
  options.decimalColumn = cmd.IntOption("--decimal-column", 1, 100).value_or(options.decimalColumn);
  options.degreesColumn = cmd.IntOption("--degrees-column", 1, 100).value_or(options.degreesColumn);
  options.direction = toDms ? AngleConversion::DecimalToDms : AngleConversion::DmsToDecimal;
  options.decimalSeparator = cmd.decimalSeparator;
  return WriteEditedLines(cmd, [&](std::string& line) {
    if (toDms)
      DecimalToDmsLine(line, options);
    else
      DmsToDecimalLine(line, options);
  });
}

}  // namespace wirko::cli
