#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>

#include "cli/cli.h"
#include "core/lines/linetools.h"
#include "core/lines/markers.h"

namespace wirko::cli {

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
  Document doc;
  if (!cmd.ReadDocument(doc)) return kFailure;
  // As in the editor, a document without any character gets no markers.
  const LineNumbers marked = LinesToMark(tool->second, doc.lines, text);

  if (deleteMarked) {
    // Deleted as the editor deletes marked lines.
    MarkerStore store;
    for (int line : marked) store.AddMarker(line);
    DeleteMarkedLines(doc.lines, store);
    if (doc.lines.empty()) doc.lines.emplace_back();  // a document keeps one line
    return cmd.WriteDocument(doc);
  }
  std::string listing;
  listing.reserve(marked.size() * 8);
  for (int line : marked) {
    listing += std::to_string(line);
    listing += '\n';
  }
  cmd.out.write(listing.data(), static_cast<std::streamsize>(listing.size()));
  return kDone;
}

}  // namespace wirko::cli
