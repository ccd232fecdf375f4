// renumber --column N (--start S [--step K] | --map FILE) [--lines A:B]
#include <limits>
#include <ostream>

#include "cli/cli.h"
#include "core/columns/renumber.h"

namespace wirko::cli {
namespace {

int RunRenumber(Command& cmd) {
  const std::optional<int> column = cmd.IntOption("--column", 1, 100);
  if (!column) throw UsageError{"renumber wymaga opcji --column N"};
  RenumberOptions options;
  options.column = *column;
  const std::optional<std::string> start = cmd.Option("--start");
  const std::optional<std::string> mapPath = cmd.Option("--map");
  if (!start && !mapPath) throw UsageError{"renumber wymaga opcji --start S lub --map PLIK"};
  if (start) {
    options.start = Command::TextArgument(*start, "renumber: --start");
    const std::string problem = StartNumberProblem(options.start);
    if (!problem.empty()) throw UsageError{"renumber: --start \"" + *start + "\": " + problem};
    options.step = static_cast<std::uint32_t>(
        cmd.IntOption("--step", 1, std::numeric_limits<int>::max()).value_or(1));
  }
  if (mapPath && mapPath->empty()) throw UsageError{"renumber: pusta nazwa pliku --map"};
  const std::optional<std::string> range = cmd.Option("--lines");
  cmd.InputPath();  // leftover arguments are refused before anything is read

  RenumberMap map;
  if (mapPath) {
    std::string bytes;
    if (FileError error = ReadWholeFile(*mapPath, bytes)) {
      cmd.err << "wirko-cli: " << error.message << "\n";
      return kFailure;
    }
    if (RenumberMapError error = RenumberMap::Read(std::move(bytes), map)) {
      cmd.err << "wirko-cli: " << *mapPath << ": " << error.message << "\n";
      return kFailure;
    }
  }
  PointNumbering numbering(options);
  // The numbering runs from the top, so the lines go through in order, one
  // at a time.
  auto renumber = [&](std::string_view line, std::string& out, const RenumberOptions&) {
    if (mapPath)
      RenumberLineInto(line, out, options.column, map);
    else
      RenumberLineInto(line, out, options, numbering);
  };
  if (!range && mapPath && map.LookupsPayTogether()) {
    // A block of lines at a time, so that the map's lookups are made together.
    return WriteRewrittenBlocks(cmd, [&](std::span<const std::string_view> block, Lines& results) {
      RenumberLinesInto(block, results, options.column, map);
    });
  }
  if (!range) return WriteEditedLines(cmd, renumber, options);

  // Lines A to B only: B is checked against the document's length before
  // anything is written.
  const auto doc = cmd.ReadDocument();
  if (!doc) return kFailure;
  const LineViews& lines = doc->lines();
  const auto [first, last] = LineRangeOption(*range, *doc);
  ResultWriter result = cmd.DocumentResult(*doc);
  std::string changed;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (static_cast<int>(i) + 1 < first || static_cast<int>(i) + 1 > last) {
      result.Line(lines[i]);
      continue;
    }
    renumber(lines[i], changed, options);
    result.Line(changed);
  }
  return result.Finish();
}

}  // namespace

constexpr OptionRow kRenumberOptions[] = {{"--column", true}, {"--start", true}, {"--step", true},
                                           {"--map", true},    {"--lines", true}, kInPlaceOption,
                                           kBackupOption};
constexpr OptionRule kRenumberRules[] = {
    {"--start", OptionRule::Excludes, "--map"},
    {"--step", OptionRule::Needs, "--start"},
};
const RegisteredCommand kRenumber({
    "renumber",
    "  renumber --column N (--start S [--step K] | --map PLIK) [--lines A:B]\n"
    "                               nowe numery punktów w kolumnie N: od S co K (P007, P008 ...\n"
    "                               P999, P1000) albo z PLIKU linii \"STARY NOWY\"\n",
    kRenumberOptions, kRenumberRules, RunRenumber, 64});

}  // namespace wirko::cli
