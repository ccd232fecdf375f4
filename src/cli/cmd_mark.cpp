#include <algorithm>
#include <charconv>
#include <iterator>
#include <ostream>
#include <string>

#include "cli/cli.h"
#include "core/lines/linetools.h"

namespace wirko::cli {
namespace {

constexpr int kLargestColumn = 1000;

void WriteLineNumber(ResultWriter& listing, std::size_t number) {
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits - 1, number);
  *end = '\n';
  listing.Write(std::string_view(digits, static_cast<std::size_t>(end - digits) + 1));
}

// What the command writes: the numbers of the marked lines, the document
// without them (--delete) or only them (--keep).
enum class MarkResult { Numbers, Unmarked, Marked };

// Duplicates and singles compare every line with every other, whole or by
// one column (`column` > 0): the document is held whole.
int WriteMarkedOfWholeDocument(Command& cmd, MarkTool tool, int column, MarkResult what) {
  const auto doc = cmd.ReadDocument();
  if (!doc) return kFailure;
  const bool singles = tool == MarkTool::Singles;
  const LineNumbers marked =
      column == 0 ? LinesToMark(tool, doc->lines())
      : singles   ? MarkSinglesByColumn(doc->lines(), column)
                  : MarkDuplicatesByColumn(doc->lines(), column);

  if (what != MarkResult::Numbers) {
    const bool keepMarked = what == MarkResult::Marked;
    ResultWriter result = cmd.DocumentResult(*doc);
    auto nextMarked = marked.begin();
    const LineViews& lines = doc->lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const bool isMarked = nextMarked != marked.end() && *nextMarked == static_cast<int>(i + 1);
      if (isMarked) ++nextMarked;
      if (isMarked == keepMarked) result.Line(lines[i]);
    }
    return result.Finish();
  }
  ResultWriter listing = cmd.Report();
  for (int line : marked) WriteLineNumber(listing, static_cast<std::size_t>(line));
  return listing.Finish();
}

int RunMark(Command& cmd) {
  const MarkResult what = cmd.Flag("--delete") ? MarkResult::Unmarked
                          : cmd.Flag("--keep") ? MarkResult::Marked
                                               : MarkResult::Numbers;
  // Only a document can be written back.
  if (what == MarkResult::Numbers)
    cmd.Refuse("--in-place", "działa tylko z --delete lub --keep");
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
  const bool wholeDocumentTool =
      tool->second == MarkTool::Duplicates || tool->second == MarkTool::Singles;
  if (!wholeDocumentTool) cmd.Refuse("--column", "działa tylko z duplicates i singles");
  const int column = cmd.IntOption("--column", 1, kLargestColumn).value_or(0);
  std::string text;
  if (tool->second == MarkTool::WithText || tool->second == MarkTool::WithoutText) {
    std::optional<std::string> cp1250 = cmd.Positional(/*cp1250=*/true);
    if (!cp1250) throw UsageError{"mark " + *name + ": brak tekstu"};
    text = *cp1250;
  }
  cmd.InputPath();
  if (wholeDocumentTool) return WriteMarkedOfWholeDocument(cmd, tool->second, column, what);
  const MarkTool lineTool = tool->second;

  // The other tools look at one line at a time.
  auto marks = [&](std::string_view line) { return MarksLine(lineTool, line, text); };
  if (what != MarkResult::Numbers) {
    // The lines the editor keeps when it deletes the marked ones, or those
    // it takes out into a new document; when none is left the document is
    // empty.
    const bool keepMarked = what == MarkResult::Marked;
    const auto input = cmd.ReadLines(/*findLineBreak=*/true);
    if (!input) return kFailure;
    ResultWriter result = cmd.DocumentResult(*input);
    std::string_view line;
    while (input->Next(line))
      if (marks(line) == keepMarked) result.Line(line);
    if (!input->Close()) return kFailure;
    return result.Finish();
  }
  const auto input = cmd.ReadLines(/*findLineBreak=*/false);
  if (!input) return kFailure;
  ResultWriter listing = cmd.Report();
  if (lineTool == MarkTool::Empty) {
    std::string_view line;
    while (input->Next(line))
      if (marks(line)) WriteLineNumber(listing, input->LineNumber());
  } else {
    // A text is searched for a block at a time: lines are counted only up
    // to where it occurs, and the lines without it are those in between.
    const bool with = lineTool == MarkTool::WithText;
    std::size_t before = 0;    // the lines of the runs before this one
    std::size_t unlisted = 1;  // the first line not yet known to hold the text
    std::string_view run;
    while (input->NextRun(run)) {
      const std::size_t breaks = ForEachLineWithTextInRun(run, text, [&](std::size_t i) {
        const std::size_t number = before + i + 1;
        if (with) {
          WriteLineNumber(listing, number);
        } else {
          for (; unlisted < number; ++unlisted) WriteLineNumber(listing, unlisted);
          unlisted = number + 1;
        }
      });
      before += LineInput::LinesOfRun(run, breaks);
      if (!with)
        for (; unlisted <= before; ++unlisted) WriteLineNumber(listing, unlisted);
    }
  }
  if (!input->Close()) return kFailure;
  return listing.Finish();
}

}  // namespace

constexpr OptionRow kMarkOptions[] = {{"--delete"}, {"--keep"}, {"--column", true}, kInPlaceOption,
                                       kBackupOption};
constexpr OptionRule kMarkRules[] = {{"--keep", OptionRule::Excludes, "--delete"}};
const RegisteredCommand kMark({
    "mark",
    "  mark duplicates|singles [--column N] [--delete | --keep]\n"
    "  mark empty [--delete | --keep]\n"
    "  mark with TEXT | mark without TEXT [--delete | --keep]\n"
    "                               numery linii, które narzędzie zaznacza (--delete: dokument\n"
    "                               bez tych linii, --keep: tylko te linie; --column: duplikaty\n"
    "                               i pojedyncze według N-tej kolumny, np. numeru punktu)\n",
    kMarkOptions, kMarkRules, RunMark, 20});

}  // namespace wirko::cli
