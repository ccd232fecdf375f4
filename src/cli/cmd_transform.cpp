#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli.h"
#include "core/transform/catalogue.h"
#include "core/transform/transformpass.h"

namespace wirko::cli {
namespace {

int RunTransform(Command& cmd) {
  if (cmd.Flag("--list")) {
    cmd.NoMoreArguments();  // the list reads no file
    for (const auto& system : SystemCatalogue) cmd.out << system.code << '\t' << system.entry << '\n';
    return kDone;
  }
  const auto from = cmd.IntOption("--from", 1, kSystemCount);
  const auto to = cmd.IntOption("--to", 1, kSystemCount);
  const auto correction = cmd.IntOption("--correction", 0, 2);
  const auto xColumn = cmd.IntOption("--x-column", 1, 100);
  const auto resultColumn = cmd.IntOption("--result-column", 1, 100);
  if (!from || !to)
    throw UsageError{"transform: podaj układy --from KOD i --to KOD (lista: transform --list)"};
  if (*from == *to) throw UsageError{"transform: Niemożliwa transformacja między tymi samymi układami!"};
  // As in the dialog, whose correction options are open only for them.
  const auto is1965Zone = [](int code) { return code >= 1 && code <= 5; };
  if (!is1965Zone(*from) && !is1965Zone(*to))
    cmd.Refuse("--correction", "działa tylko z układem 1965 (kody 1-5)");

  // Coordinates are read and written with the period, as in the editor,
  // whatever the separator of the other tools.
  if (cmd.decimalSeparator != '.')
    cmd.Refuse("--decimal-separator", "nie działa: transformacja czyta i zapisuje liczby z kropką");

  TransformOptions options;
  options.inputCode = *from;
  options.outputCode = *to;
  if (correction) options.option = static_cast<CorrectionOption>(*correction);
  if (xColumn) options.xColumn = *xColumn;
  if (resultColumn) options.resultColumn = *resultColumn;

  cmd.InputPath();
  const auto input = cmd.ReadLines(/*findLineBreak=*/true);
  if (!input) return kFailure;
  // A block of lines at a time, each spread over the processor's cores: the
  // input is copied into the block as it is read, and the results are
  // written before the next block is read.
  constexpr std::size_t kBlockLines = 1 << 16;
  ResultWriter result = cmd.DocumentResult(input->lineBreak());
  std::string blockText;
  std::vector<std::size_t> lineEnds;
  LineViews block;
  auto transformBlock = [&] {
    block.clear();
    std::size_t start = 0;
    for (const std::size_t end : lineEnds) {
      block.emplace_back(blockText.data() + start, end - start);
      start = end;
    }
    for (const std::string& line : TransformLines(block, options)) result.Line(line);
    blockText.clear();
    lineEnds.clear();
  };
  std::string_view line;
  while (input->Next(line)) {
    blockText.append(line);
    lineEnds.push_back(blockText.size());
    if (lineEnds.size() == kBlockLines) transformBlock();
  }
  if (!lineEnds.empty()) transformBlock();
  if (!input->Close()) return kFailure;
  return result.Finish();
}

}  // namespace

constexpr OptionSpec kTransformOptions[] = {
    {"--list"},           {"--from", true}, {"--to", true},  {"--correction", true},
    {"--x-column", true}, {"--result-column", true}, kDecimalSeparatorOption,
    kInPlaceOption,       kBackupOption};
constexpr OptionRule kTransformRules[] = {
    {"--list", OptionRule::Excludes, "--from"},
    {"--list", OptionRule::Excludes, "--to"},
    {"--list", OptionRule::Excludes, "--correction"},
    {"--list", OptionRule::Excludes, "--x-column"},
    {"--list", OptionRule::Excludes, "--result-column"},
    {"--list", OptionRule::Excludes, "--decimal-separator"},
    {"--list", OptionRule::Excludes, "--in-place"},
};
const CommandSpec kTransformCommand{
    "transform",
    "  transform --from KOD --to KOD [--correction 0|1|2] [--x-column N] [--result-column N]\n"
    "                               transformacja współrzędnych (liczby zawsze z kropką;\n"
    "                               --correction: korekty układu 1965, gdy KOD to 1-5)\n"
    "  transform --list             lista układów współrzędnych\n",
    kTransformOptions, kTransformRules, RunTransform};

}  // namespace wirko::cli
