#include <ostream>
#include <string>

#include "cli/cli.h"
#include "core/lines/linetools.h"
#include "core/lines/markers.h"

namespace wirko::cli {


int RunMark(Command& cmd) {
  const bool deleteMarked = cmd.Flag("--delete");
  std::optional<std::string> tool = cmd.Positional();
  if (!tool) {
    throw UsageError{"mark: brak narzędzia (duplicates, singles, empty, with TEKST, without TEKST)"};
  }
  std::optional<std::string> text;
  if (*tool == "with" || *tool == "without") {
    text = cmd.Positional();
    if (!text) throw UsageError{"mark " + *tool + ": brak tekstu"};
    text = SearchTextFromUtf8(*text);
  } else if (*tool != "duplicates" && *tool != "singles" && *tool != "empty") {
    throw UsageError{"mark: nieznane narzędzie \"" + *tool +
                     "\" (duplicates, singles, empty, with TEKST, without TEKST)"};
  }
  cmd.InputPath();
  Document doc;
  if (!cmd.ReadDocument(doc)) return kFailure;

  // As in the editor, a document without any character gets no markers.
  LineNumbers marked;
  if (!IsEmptyText(doc.lines)) {
    if (*tool == "duplicates") marked = MarkDuplicates(doc.lines);
    else if (*tool == "singles") marked = MarkSingles(doc.lines);
    else if (*tool == "empty") marked = MarkEmptyLines(doc.lines);
    else if (*tool == "with") marked = MarkLinesWithText(doc.lines, *text);
    else marked = MarkLinesWithoutText(doc.lines, *text);
  }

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
