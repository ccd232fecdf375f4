// sort [--numbers] [--descending] [--remove-duplicates] [--lines A:B]
#include <charconv>
#include <ostream>

#include "cli/cli.h"
#include "core/rearrange/sort_lines.h"

namespace wirko::cli {
namespace {
namespace {

// "A:B", 1-based and inclusive, within a document of `count` lines; B may
// name the file's end too, `shown` lines counting it (the range then stops
// before it).
std::pair<int, int> ParseLineRange(const std::string& text, int count, int shown) {
  const size_t colon = text.find(':');
  int first = 0, last = 0;
  auto number = [](std::string_view digits, int& value) {
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return !digits.empty() && ec == std::errc() && end == digits.data() + digits.size();
  };
  const std::string_view all(text);
  if (colon == std::string::npos || !number(all.substr(0, colon), first) ||
      !number(all.substr(colon + 1), last) || first < 1 || first > last || last > shown)
    throw UsageError{"opcja --lines wymaga zakresu A:B, 1 ≤ A ≤ B ≤ " + std::to_string(count) +
                     " (liczba linii dokumentu), podano: " + text};
  return {first, std::min(last, count)};
}

}  // namespace

int RunSort(Command& cmd) {
  SortOptions options;
  options.kind = cmd.Flag("--numbers") ? SortKind::Number : SortKind::Text;
  options.order = cmd.Flag("--descending") ? SortOrder::Descending : SortOrder::Ascending;
  options.removeDuplicates = cmd.Flag("--remove-duplicates");
  const std::optional<std::string> range = cmd.Option("--lines");
  const auto doc = cmd.ReadDocument();
  if (!doc) return kFailure;
  const LineViews& lines = doc->lines();
  if (range) {
    const int count = static_cast<int>(lines.size());
    options.range = ParseLineRange(*range, count, count + (doc->EndsWithLineBreak() ? 1 : 0));
  }
  std::vector<std::uint32_t> order;
  if (SortError error = SortedLineOrder(lines, options, order)) {
    cmd.err << "wirko-cli: " << error.message << "\n";
    return kFailure;
  }
  ResultWriter result = cmd.DocumentResult(*doc);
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
const RegisteredCommand kSort({
    "sort",
    "  sort [--descending] [--remove-duplicates] [--lines A:B]\n"
    "                               sortowanie linii jako tekstów (--lines: tylko linie A do B)\n"
    "  sort --numbers [--remove-duplicates]\n"
    "                               sortowanie według liczby na początku linii (cały dokument,\n"
    "                               rosnąco)\n",
    kSortOptions, kSortRules, RunSort, 100});

}  // namespace wirko::cli
