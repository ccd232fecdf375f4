#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>

#include "cli/cli.h"
#include "core/lines/linetools.h"

namespace wirko::cli {
namespace {

int RunMark(Command& cmd) {
  const bool deleteMarked = cmd.Flag("--delete");
  std::optional<std::string> name = cmd.Positional();
  const std::pair<const char*, MarkTool> tools[] = {
      {"duplicates", MarkTool::Duplicates}, {"singles", MarkTool::Singles},
      {"empty", MarkTool::Empty},           {"with", MarkTool::WithText},
      {"without", MarkTool::WithoutText},
  };
  const auto* tool = std::find_if(std::begin(tools), std::end(tools),
                                  [&](const auto& t) { return name && *name == t.first; });
  if (tool == std::end(tools)) {
    const std::string what = name ? "nieznane narzędzie \"" + *name + "\"" : "brak narzędzia";
    throw UsageError{"mark: " + what + " (duplicates, singles, empty, with TEKST, without TEKST)"};
  }
  std::string text;
  if (tool->second == MarkTool::WithText || tool->second == MarkTool::WithoutText) {
    std::optional<std::string> cp1250 = cmd.Positional(/*cp1250=*/true);
    if (!cp1250) throw UsageError{"mark " + *name + ": brak tekstu"};
    text = *cp1250;
  }
  cmd.InputPath();
  const auto doc = cmd.ReadDocument();
  if (!doc) return kFailure;
  // As in the editor, a document without any character gets no markers.
  const LineNumbers marked = LinesToMark(tool->second, doc->lines(), text);

  if (deleteMarked) {
    // The lines the editor keeps when it deletes the marked ones; when none
    // is left the document is one empty line, which writes as nothing.
    ResultWriter result = cmd.DocumentResult(doc->lineBreak());
    auto nextMarked = marked.begin();
    const LineViews& lines = doc->lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (nextMarked != marked.end() && *nextMarked == static_cast<int>(i + 1)) {
        ++nextMarked;
        continue;
      }
      result.Line(lines[i]);
    }
    return result.Finish();
  }
  ResultWriter listing = cmd.Report();
  for (int line : marked) {
    listing.Write(std::to_string(line));
    listing.Write("\n");
  }
  return listing.Finish();
}

}  // namespace

constexpr OptionSpec kMarkOptions[] = {{"--delete"}, kInPlaceOption, kBackupOption};
// Only the document without the marked lines can be written back.
constexpr OptionRule kMarkRules[] = {{"--in-place", OptionRule::Needs, "--delete"}};
const CommandSpec kMarkCommand{
    "mark",
    "  mark duplicates|singles|empty [--delete]\n"
    "  mark with TEXT | mark without TEXT [--delete]\n"
    "                               numery linii, które narzędzie zaznacza (--delete: dokument\n"
    "                               bez tych linii)\n",
    kMarkOptions, kMarkRules, RunMark};

}  // namespace wirko::cli
