// sort [--numbers] [--descending] [--remove-duplicates] [--lines A:B]
#include <ostream>

#include "cli/cli.h"
#include "core/rearrange/sort_lines.h"

namespace wirko::cli {
namespace {

int RunSort(Command& cmd) {
  SortOptions options;
  options.kind = cmd.Flag("--numbers") ? SortKind::Number : SortKind::Text;
  options.order = cmd.Flag("--descending") ? SortOrder::Descending : SortOrder::Ascending;
  options.removeDuplicates = cmd.Flag("--remove-duplicates");
  const std::optional<std::string> range = cmd.Option("--lines");
  const auto doc = cmd.ReadDocument();
  if (!doc) return kFailure;
  const LineViews& lines = doc->lines();
  if (range) options.range = LineRangeOption(*range, lines.size());
  std::vector<std::uint32_t> order;
  if (SortError error = SortedLineOrder(lines, options, order)) {
    cmd.err << "wirko-cli: " << error.message << "\n";
    return kFailure;
  }
  ResultWriter result = cmd.DocumentResult(doc->lineBreak());
  for (std::uint32_t index : order) result.Line(lines[index]);
  return result.Finish();
}

}  // namespace

constexpr OptionSpec kSortOptions[] = {
    {"--numbers"},  {"--descending"}, {"--remove-duplicates"}, {"--lines", true},
    kInPlaceOption, kBackupOption};
// A number sort is always ascending and always covers the whole document.
constexpr OptionRule kSortRules[] = {
    {"--descending", OptionRule::Excludes, "--numbers"},
    {"--lines", OptionRule::Excludes, "--numbers"},
};
const CommandSpec kSortCommand{
    "sort",
    "  sort [--descending] [--remove-duplicates] [--lines A:B]\n"
    "                               sortowanie linii jako tekstów (--lines: tylko linie A do B)\n"
    "  sort --numbers [--remove-duplicates]\n"
    "                               sortowanie według liczby na początku linii (cały dokument,\n"
    "                               rosnąco)\n",
    kSortOptions, kSortRules, RunSort};

}  // namespace wirko::cli
