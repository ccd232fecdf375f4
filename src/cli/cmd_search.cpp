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

int RunReplace(Command& cmd) {
  const bool matchCase = cmd.Flag("--match-case");
  const bool wholeWords = cmd.Flag("--whole-words");
  std::optional<std::string> text = cmd.Positional();
  std::optional<std::string> replacement = cmd.Positional();
  if (!text || !replacement) throw UsageError{"replace: podaj TEKST i ZAMIANĘ"};
  const std::string searched = Command::TextArgument(*text, "replace: TEKST");
  const std::string replaced = Command::TextArgument(*replacement, "replace: ZAMIANA");
  cmd.InputPath();
  std::string bytes;
  if (!cmd.ReadBytes(bytes)) return kFailure;
  const TextSearcher searcher(searched, SearchOptions{matchCase, wholeWords});
  std::size_t count = 0;
  std::optional<ResultWriter> result;
  // Written between the occurrences as they are found: a long line with many
  // of them is never held changed.
  auto replaceIn = [&](std::string_view piece) {
    std::size_t copied = 0;
    searcher.ForEachOccurrence(piece, [&](std::size_t start) {
      result->Write(piece.substr(copied, start - copied));
      result->Write(replaced);
      copied = start + searched.size();
      ++count;
      return true;
    });
    result->Write(piece.substr(copied));
  };
  if (HasOneKindOfLineBreak(bytes)) {
    // The lines written back give the file's own bytes: the text is searched
    // a large piece at a time, each ending after a line break. No occurrence
    // crosses a break, so the pieces find what the lines would.
    result.emplace(cmd.DocumentResult(LineBreak::Lf));  // (written as bytes, not lines)
    const char lastBreakByte = bytes.find('\n') == std::string::npos ? '\r' : '\n';
    constexpr std::size_t kPiece = 1 << 20;
    const std::string_view text = bytes;
    for (std::size_t start = 0; start < text.size();) {
      std::size_t end = text.size();
      if (text.size() - start > kPiece) {
        const std::size_t at = text.find(lastBreakByte, start + kPiece);
        if (at != std::string_view::npos) end = at + 1;
      }
      replaceIn(text.substr(start, end - start));
      start = end;
    }
  } else {
    // Mixed breaks are written back as one kind: through the lines.
    const DocumentView doc(std::move(bytes));
    result.emplace(cmd.DocumentResult(doc.lineBreak()));
    for (const std::string_view line : doc.lines()) {
      result->StartLine();
      replaceIn(line);
    }
  }
  const int status = result->Finish();
  if (status == kDone) cmd.err << ReplacedCountMessage(count) << "\n";
  return status;
}

int RunFindChars(Command& cmd) {
  const bool inList = cmd.Flag("--in-list");
  std::optional<std::string> list = cmd.Option("--list");
  const std::string chars =
      list ? Command::TextArgument(*list, "find-chars: lista znaków") : std::string(kDefaultCharList);
  cmd.InputPath();
  std::string bytes;
  if (!cmd.ReadBytes(bytes)) return kFailure;
  const CharListMatcher matcher(chars, inList ? CharListMethod::InList : CharListMethod::NotInList);
  ResultWriter report = cmd.Report();
  bool any = false;
  ForEachListedChar(bytes, matcher, [&](const ListedChar& found) {
    any = true;
    report.Write(std::to_string(found.place.line + 1));
    report.Write(":");
    report.Write(std::to_string(found.place.column + 1));
    report.Write(": ");
    report.Write(Cp1250ToUtf8(std::string_view(reinterpret_cast<const char*>(&found.byte), 1)));
    report.Write("\n");
  });
  if (!any) report.Write(std::string(kNoListedCharsInFile) + "\n");
  const int status = report.Finish();
  return status == kDone && any ? kFaults : status;
}

}  // namespace

constexpr OptionSpec kReplaceOptions[] = {
    {"--match-case"}, {"--whole-words"}, kInPlaceOption, kBackupOption};
const CommandSpec kReplaceCommand{
    "replace",
    "  replace TEXT ZAMIANA [--match-case] [--whole-words]\n"
    "                               zamiana wszystkich wystąpień TEXT w całym dokumencie\n",
    kReplaceOptions, {}, RunReplace};

constexpr OptionSpec kFindCharsOptions[] = {{"--list", true}, {"--in-list"}};
const CommandSpec kFindCharsCommand{
    "find-chars",
    "  find-chars [--list ZNAKI] [--in-list]\n"
    "                               znaki spoza listy (domyślnie \"1234567890.\") lub z listy,\n"
    "                               jako LINIA:KOLUMNA: ZNAK (kod wyjścia 1, gdy są)\n",
    kFindCharsOptions, {}, RunFindChars};

}  // namespace wirko::cli
