#include <ostream>
#include <string>

#include "cli/cli.h"
#include "core/lines/linetools.h"

namespace wirko::cli {

namespace {

Lines WithoutLines(const Lines& lines, const LineNumbers& marked) {
  Lines kept;
  kept.reserve(lines.size() - marked.size());
  auto next = marked.begin();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (next != marked.end() && *next == static_cast<int>(i + 1)) {
      ++next;
      continue;
    }
    kept.push_back(lines[i]);
  }
  if (kept.empty()) kept.emplace_back();  // a document keeps one (empty) line
  return kept;
}

}  // namespace

int RunMark(Command& cmd) {
  const bool deleteMarked = cmd.Flag("delete");
  std::optional<std::string> tool = cmd.Positional();
  if (!tool) throw UsageError{"mark: duplicates, singles, empty, with TEXT or without TEXT expected"};
  std::optional<std::string> text;
  if (*tool == "with" || *tool == "without") {
    text = cmd.Positional(true);
    if (!text) throw UsageError{"mark " + *tool + ": TEXT missing"};
  } else if (*tool != "duplicates" && *tool != "singles" && *tool != "empty") {
    throw UsageError{"mark: unknown tool '" + *tool +
                     "' (duplicates, singles, empty, with TEXT or without TEXT)"};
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
    doc.lines = WithoutLines(doc.lines, marked);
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
