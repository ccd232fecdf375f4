// columns LIST [--tabs | --separator C]
#include "cli/cli.h"
#include "core/rearrange/reorder_columns.h"

namespace wirko::cli {
namespace {

int RunColumns(Command& cmd) {
  ReorderColumnsOptions options;
  // The list has to be taken before the input is opened, since the positional after it is the
  // input FILE.
  const std::optional<std::string> list = cmd.Positional();
  if (!list) throw UsageError{"columns wymaga listy kolumn, np. columns 1,3,2,4-"};
  // The parser fills options.columns itself; what it returns tests true only on an error, whose
  // message goes into the usage error.
  if (ColumnListError error = ParseColumnList(*list, options.columns))
    throw UsageError{"columns: lista kolumn \"" + *list + "\": " + error.message};
  if (cmd.Flag("--tabs")) options.separator = '\t';
  if (const std::optional<std::string> separator = cmd.Option("--separator")) {
    // The length is checked after the conversion to Windows-1250, because the separator is one
    // byte of the document: "ł" is two bytes in UTF-8 but one here and passes, while "ab" or an
    // empty value is refused.
    const std::string byte = Command::TextArgument(*separator, "columns: --separator");
    if (byte.size() != 1)
      throw UsageError{"opcja --separator wymaga jednego znaku, podano: \"" + *separator + "\""};
    options.separator = byte[0];
  }
  return WriteEditedLines(cmd, ReorderColumnsLineInto, options);
}

}  // namespace

constexpr OptionRow kColumnsOptions[] = {
    {"--tabs"}, {"--separator", true}, kInPlaceOption, kBackupOption};
// As the two never come together, the order in which RunColumns sets the separator does not
// matter.
constexpr OptionRule kColumnsRules[] = {{"--separator", OptionRule::Excludes, "--tabs"}};
const RegisteredCommand kColumns({
    "columns",
    "  columns LISTA [--tabs | --separator C]\n"
    "                               wybrane kolumny w podanej kolejności, np. 1,3,2,4- (zamiana\n"
    "                               X i Y), 1-4,6- (bez kolumny 5); oddzielone spacją,\n"
    "                               tabulatorem lub znakiem C\n",
    kColumnsOptions, kColumnsRules, RunColumns, 115});

}  // namespace wirko::cli
