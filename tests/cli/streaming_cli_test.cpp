// The commands that read their input a line at a time, with blocks of a few
// bytes (WIRKO_CLI_BLOCK_BYTES) so that small texts cross every block edge:
// their results are the whole-document tools' on every mix of line breaks,
// from a file and from a pipe, and a save that fails halfway changes nothing.
#include <functional>
#include <string>

#include "clirun.h"
#include "core/columns/rounding.h"
#include "core/lines/linetools.h"
#include "core/lines/markers.h"
#include "core/search/charlist.h"
#include "core/search/textsearch.h"
#include "core/text/document.h"
#include "common/rewrittenlines.h"
#include "common/tooldocument.h"

namespace {

using namespace wirko;
namespace fs = std::filesystem;

std::string Texts(const std::string& longLine, const char* const breaks[3]) {
  std::string text;
  const std::string lines[] = {"1 5.25 P55", "", "  \t", "2 7.125 55x55", longLine, "3 9.5"};
  for (int i = 0; i < 6; ++i) text += lines[i] + breaks[i % 3];
  return text;
}

TEST_F(CliTest, LineByLineResultsAreTheWholeDocumentToolsOnEveryMixOfBreaks) {
  const std::string longLine = "4 1.5 " + std::string(100, '5');
  const char* const mixes[][3] = {
      {"\r\n", "\r\n", "\r\n"}, {"\n", "\n", "\n"}, {"\r", "\r", "\r"},
      {"\r\n", "\n", "\r"},     {"\n", "\r", "\n"}, {"\r\n", "\n", "\r\n"},
  };
  struct Case {
    const char* args;
    std::function<std::string(ToolDocument)> expected;
  };
  auto numbers = [](const LineNumbers& marked) {
    std::string out;
    for (int line : marked) out += std::to_string(line) + "\n";
    return out;
  };
  const Case cases[] = {
      {"round --column 2 --decimals 1",
       [](ToolDocument d) {
         d.lines = RewrittenLines(RoundLineInto, d.lines, RoundOptions{2, 2, 1, '.'});
         return TextOf(d);
       }},
      {"replace 55 X",
       [](ToolDocument d) {
         ReplaceAllInDocument(d.lines, TextSearcher("55", {}), "X");
         return TextOf(d);
       }},
      {"mark empty --delete",
       [](ToolDocument d) {
         MarkerStore marked;
         for (int line : LinesToMark(MarkTool::Empty, d.lines)) marked.AddMarker(line);
         Lines kept;
         LinesSink sink(kept);
         DeleteMarkedLines(LineViews(d.lines.begin(), d.lines.end()), marked, sink);
         d.lines = std::move(kept);
         return TextOf(d);
       }},
      {"mark without 55", [&](ToolDocument d) { return numbers(LinesToMark(MarkTool::WithoutText, d.lines, "55")); }},
      {"mark with 55", [&](ToolDocument d) { return numbers(LinesToMark(MarkTool::WithText, d.lines, "55")); }},
      {"mark empty", [&](ToolDocument d) { return numbers(LinesToMark(MarkTool::Empty, d.lines)); }},
      {"find-chars",
       [](ToolDocument d) {
         const CharListMatcher matcher(kDefaultCharList, CharListMethod::NotInList);
         std::string out;
         for (auto at = FindListedCharDown(d.lines, matcher, DocumentStart()); at;
              at = FindListedCharDown(d.lines, matcher, {at->line, at->column + 1}))
           out += std::to_string(at->line + 1) + ":" + std::to_string(at->column + 1) + ": " +
                  d.lines[at->line][at->column] + "\n";
         return out;
       }},
      {"count 55",
       [](ToolDocument d) { return OccurrenceMessage(CountOccurrences(d.lines, "55")) + "\n"; }},
  };
  for (const auto& mix : mixes) {
    for (const bool finalBreak : {true, false}) {
      std::string text = Texts(longLine, mix);
      if (!finalBreak) text.resize(text.size() - std::string(mix[2]).size());
      const std::string file = File("text.txt", text);
      for (const Case& c : cases) {
        const std::string expected = c.expected(ToolDocumentOf(text));
        for (const char* source : {"'%'", "- < <(cat '%')"}) {
          std::string input = source;
          input.replace(input.find('%'), 1, file);
          const CliRun run = Run("--version >/dev/null; WIRKO_CLI_BLOCK_BYTES=5 bash -c \"'" +
                                 std::string(WIRKO_CLI) + "' " + c.args + " " + input + "\"");
          EXPECT_LE(run.status, 1) << run.err;
          EXPECT_EQ(run.out, expected) << c.args << " " << source << " " << ::testing::PrintToString(text);
        }
      }
    }
  }
  // The empty text has no line for a tool to mark.
  const std::string empty = File("empty.txt", "");
  for (const char* args : {"mark empty", "mark without 55", "mark empty --delete"})
    EXPECT_EQ(Run(std::string(args) + " '" + empty + "'").out, "") << args;
}

TEST_F(CliTest, AStreamedSaveThatFailsHalfwayChangesNeitherFileNorBackup) {
  // Several megabytes of result, more than one block of output, and a limit
  // on file size that stops the write in the middle (the signal ignored, so
  // the write fails as on a full disk).
  std::string text;
  for (int i = 0; i < 100000; ++i) text += std::to_string(i) + " 5500000.123456 7400000.5 P\r\n";
  const std::string file = File("big.txt", text);
  std::ofstream(file + ".bak", std::ios::binary) << "older";
  for (const char* args : {"round --decimals 5", "replace P QQ", "transform --from 8 --to 10 --x-column 2"}) {
    const CliRun run = Run("--version >/dev/null; trap '' XFSZ; ulimit -f 2048; '" + std::string(WIRKO_CLI) +
                           "' " + args + " --in-place --backup '" + file + "'");
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_NE(run.err.find(file), std::string::npos) << args << ": " << run.err;
    EXPECT_TRUE(ReadFileBytes(file) == text) << args;
    EXPECT_EQ(ReadFileBytes(file + ".bak"), "older") << args;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 4) << args;
  }
}

}  // namespace
