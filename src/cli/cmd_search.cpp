// replace TEXT REPLACEMENT and find-chars: the editor's "Zastąp wszystko" over
// the whole document and its character-list search downwards from the start.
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
  std::string bytes;
  if (!cmd.ReadBytes(bytes)) return kFailure;
  const TextSearcher searcher(searched, SearchOptions{matchCase, wholeWords});
  // Straight on the bytes where that gives the same result (one kind of line
  // break), else through the lines.
  std::string result;
  std::optional<std::size_t> count = ReplaceAllInFileText(bytes, searcher, replaced, result);
  if (!count) {
    Document doc = ParseDocument(bytes);
    bytes = std::string();
    count = ReplaceAllInDocument(doc.lines, searcher, replaced);
    result = SerializeDocument(doc);
  }
  const int status = cmd.WriteBytes(result);
  if (status == kDone) cmd.err << ReplacedCountMessage(*count) << "\n";
  return status;
}

int RunFindChars(Command& cmd) {
  const bool inList = cmd.Flag("--in-list");
  std::optional<std::string> list = cmd.Option("--list");
  const std::string chars =
      list ? Cp1250Argument(*list, "find-chars: lista znaków") : std::string(kDefaultCharList);
  cmd.InputPath();
  std::string bytes;
  if (!cmd.ReadBytes(bytes)) return kFailure;
  const CharListMatcher matcher(chars, inList ? CharListMethod::InList : CharListMethod::NotInList);
  std::string report;
  for (const ListedChar& found : FindAllListedChars(bytes, matcher)) {
    report += std::to_string(found.place.line + 1);
    report += ':';
    report += std::to_string(found.place.column + 1);
    report += ": ";
    report += Cp1250ToUtf8(std::string_view(reinterpret_cast<const char*>(&found.byte), 1));
    report += '\n';
  }
  if (report.empty()) {
    cmd.out << kNoListedCharsInFile << "\n";
    return kDone;
  }
  cmd.out << report;
  return kFaults;
}

}  // namespace wirko::cli
