// replace TEXT REPLACEMENT and find-chars: the editor's "Zastąp wszystko" over
// the whole document and its character-list search downwards from the start.
#include <algorithm>
#include <charconv>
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
  const TextSearcher searcher(searched, SearchOptions{matchCase, wholeWords});
  std::size_t count = 0;
  // No occurrence crosses a line break: the document a line at a time,
  // written between the occurrences as they are found, so a long line with
  // many of them is never held changed.
  const int status = WriteDocumentByLines(cmd, [&](std::string_view line, ResultWriter& result) {
    result.StartLine();
    std::size_t copied = 0;
    searcher.ForEachOccurrence(line, [&](std::size_t start) {
      result.Write(line.substr(copied, start - copied));
      result.Write(replaced);
      copied = start + searched.size();
      ++count;
      return true;
    });
    result.Write(line.substr(copied));
  });
  if (status == kDone) cmd.err << ReplacedCountMessage(count) << "\n";
  return status;
}

int RunFindChars(Command& cmd) {
  const bool inList = cmd.Flag("--in-list");
  std::optional<std::string> list = cmd.Option("--list");
  const std::string chars =
      list ? Command::TextArgument(*list, "find-chars: lista znaków") : std::string(kDefaultCharList);
  cmd.InputPath();
  const auto input = cmd.ReadLines(/*findLineBreak=*/false);
  if (!input) return kFailure;
  const CharListMatcher matcher(chars, inList ? CharListMethod::InList : CharListMethod::NotInList);
  ResultWriter report = cmd.Report();
  std::string utf8[256];  // each byte as it is shown
  for (int b = 0; b < 256; ++b) utf8[b] = Cp1250ToUtf8(std::string(1, static_cast<char>(b)));
  bool any = false;
  char text[64];
  std::size_t before = 0;  // the lines of the runs before this one
  std::string_view run;
  while (input->NextRun(run)) {
    const bool lastRun = input->Finished();
    before += ForEachListedCharInRun(run, before, lastRun, matcher, [&](const ListedChar& found) {
      any = true;
      // LINE:COLUMN: CHARACTER
      char* end = std::to_chars(text, text + 24, found.place.line + 1).ptr;
      *end++ = ':';
      end = std::to_chars(end, end + 24, found.place.column + 1).ptr;
      *end++ = ':';
      *end++ = ' ';
      end = std::copy(utf8[found.byte].begin(), utf8[found.byte].end(), end);
      *end++ = '\n';
      report.Write(std::string_view(text, static_cast<std::size_t>(end - text)));
    });
  }
  if (!input->Close()) return kFailure;
  if (!any) report.Write(std::string(kNoListedCharsInFile) + "\n");
  const int status = report.Finish();
  return status == kDone && any ? kFaults : status;
}

}  // namespace

constexpr OptionRow kReplaceOptions[] = {
    {"--match-case"}, {"--whole-words"}, kInPlaceOption, kBackupOption};
const RegisteredCommand kReplace({
    "replace",
    "  replace TEXT ZAMIANA [--match-case] [--whole-words]\n"
    "                               zamiana wszystkich wystąpień TEXT w całym dokumencie\n",
    kReplaceOptions, {}, RunReplace, 80});

constexpr OptionRow kFindCharsOptions[] = {{"--list", true}, {"--in-list"}};
const RegisteredCommand kFindChars({
    "find-chars",
    "  find-chars [--list ZNAKI] [--in-list]\n"
    "                               znaki spoza listy (domyślnie \"1234567890.\") lub z listy,\n"
    "                               jako LINIA:KOLUMNA: ZNAK (kod wyjścia 1, gdy są)\n",
    kFindCharsOptions, {}, RunFindChars, 90});

}  // namespace wirko::cli
