// compute --column N (--add V | --multiply V | --negate) [--decimals D] [--result-column R]
#include "cli/cli.h"
#include "core/columns/column_arithmetic.h"

namespace wirko::cli {
namespace {

// Parses the value of `option` as an exact decimal, using the document's decimal separator. The
// option must have been given: the optional is dereferenced unchecked, so RunCompute calls this
// only after testing for it.
ExactDecimal Operand(const Command& cmd, std::string_view option) {
  const std::string text = *cmd.Option(option);
  std::optional<ExactDecimal> value = ParseExactDecimal(text, cmd.decimalSeparator);
  if (!value)
    throw UsageError{"opcja " + std::string(option) + " wymaga liczby (separator dziesiętny \"" +
                     std::string(1, cmd.decimalSeparator) + "\"), podano: " + text};
  return *value;
}

int RunCompute(Command& cmd) {
  ColumnArithmeticOptions options;
  const std::optional<int> column = cmd.IntOption("--column", 1, 100);
  if (!column) throw UsageError{"compute wymaga opcji --column N"};
  options.column = *column;
  // kComputeRules lets at most one of the three operations through, so the order of these tests
  // decides nothing, and the last branch is reached only when none was given. Negation needs no
  // operand and leaves the default one.
  if (cmd.Option("--add")) {
    options.operation = ColumnOperation::Add;
    options.operand = Operand(cmd, "--add");
  } else if (cmd.Option("--multiply")) {
    options.operation = ColumnOperation::Multiply;
    options.operand = Operand(cmd, "--multiply");
  } else if (cmd.Flag("--negate")) {
    options.operation = ColumnOperation::Negate;
  } else {
    throw UsageError{"compute wymaga jednej z opcji --add V, --multiply V, --negate"};
  }
  // Stored without a fallback, so leaving --decimals out stays distinct from --decimals 0.
  options.decimals = cmd.IntOption("--decimals", 0, kMaxArithmeticDecimals);
  // 0 means that no result column was asked for; it cannot be typed, because the accepted range
  // starts at 1.
  options.resultColumn = cmd.IntOption("--result-column", 1, 100).value_or(0);
  options.decimalSeparator = cmd.decimalSeparator;
  return WriteEditedLines(cmd, ColumnArithmeticLinePieces, options);
}

}  // namespace

constexpr OptionRow kComputeOptions[] = {
    {"--column", true},   {"--add", true},           {"--multiply", true},    {"--negate"},
    {"--decimals", true}, {"--result-column", true}, kDecimalSeparatorOption, kInPlaceOption,
    kBackupOption};
// Every pair of the three operations is listed, since a rule relates just two options.
constexpr OptionRule kComputeRules[] = {
    {"--add", OptionRule::Excludes, "--multiply"},
    {"--add", OptionRule::Excludes, "--negate"},
    {"--multiply", OptionRule::Excludes, "--negate"},
};
const RegisteredCommand kCompute({
    "compute",
    "  compute --column N (--add V | --multiply V | --negate)\n"
    "          [--decimals D] [--result-column R]\n"
    "                               dokładne działanie na liczbach kolumny N: dodanie V,\n"
    "                               mnożenie przez V lub zmiana znaku; wynik w miejscu kolumny\n"
    "                               (lub wstawiony przed kolumnę R), zaokrąglony do D miejsc\n",
    kComputeOptions, kComputeRules, RunCompute, 62});

}  // namespace wirko::cli
