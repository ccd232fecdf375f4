// replace TEXT REPLACEMENT and find-chars: the editor's "Zastąp wszystko" over
// the whole document and its character-list search downwards from the start.
#include <optional>
#include <ostream>
#include <string>

#include "cli/cli.h"
#include "core/search/charlist.h"
#include "core/search/textsearch.h"
#include "core/text/cp1250.h"

namespace wirko::cli {
namespace {

// A text argument in Windows-1250. A character the code page lacks (or bytes
// that are not UTF-8) would silently become something else: a usage error.
std::string Cp1250Argument(const std::string& utf8, const std::string& what) {
  std::size_t unmapped = 0;
  std::string bytes = Utf8ToCp1250(utf8, &unmapped);
  if (unmapped != 0)
    throw UsageError{what + " zawiera znak spoza strony kodowej Windows-1250"};
  return bytes;
}

}  // namespace

int RunReplace(Command& cmd) {
  const bool matchCase = cmd.Flag("--match-case");
  const bool wholeWords = cmd.Flag("--whole-words");
  std::optional<std::string> text = cmd.Positional();
  std::optional<std::string> replacement = cmd.Positional();
  if (!text || !replacement) throw UsageError{"replace: podaj TEKST i ZAMIANĘ"};
  const std::string searched = Cp1250Argument(*text, "replace: TEKST");
  const std::string replaced = Cp1250Argument(*replacement, "replace: ZAMIANA");
  cmd.InputPath();
  const TextSearcher searcher(searched, SearchOptions{matchCase, wholeWords});
  std::size_t count = 0;
  std::string changed;  // one buffer for every line
  // No occurrence crosses a line break: the document a line at a time.
  const int status = WriteDocumentByLines(cmd, [&](std::string_view line, ResultWriter& result) {
    const std::size_t found = searcher.ReplaceInLine(line, 0, line.size(), replaced, changed);
    count += found;
    result.Line(found > 0 ? std::string_view(changed) : line);
  });
  if (status == kDone) cmd.err << ReplacedCountMessage(count) << "\n";
  return status;
}

int RunFindChars(Command& cmd) {
  const bool inList = cmd.Flag("--in-list");
  std::optional<std::string> list = cmd.Option("--list");
  const std::string chars =
      list ? Cp1250Argument(*list, "find-chars: lista znaków") : std::string(kDefaultCharList);
  cmd.InputPath();
  const auto input = cmd.ReadLines(/*findLineBreak=*/false);
  if (!input) return kFailure;
  const CharListMatcher matcher(chars, inList ? CharListMethod::InList : CharListMethod::NotInList);
  ResultWriter report = cmd.Report();
  bool any = false;
  std::string_view line;
  while (input->Next(line)) {
    ForEachListedCharInLine(line, input->LineNumber() - 1, matcher, [&](const ListedChar& found) {
      any = true;
      report.Write(std::to_string(found.place.line + 1));
      report.Write(":");
      report.Write(std::to_string(found.place.column + 1));
      report.Write(": ");
      report.Write(Cp1250ToUtf8(std::string_view(reinterpret_cast<const char*>(&found.byte), 1)));
      report.Write("\n");
    });
  }
  if (!input->Close()) return kFailure;
  if (!any) report.Write(std::string(kNoListedCharsInFile) + "\n");
  const int status = report.Finish();
  return status == kDone && any ? kFaults : status;
}

}  // namespace wirko::cli
