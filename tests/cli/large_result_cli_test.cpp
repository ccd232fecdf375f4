// Results larger than the blocks wirko-cli writes them in: what reaches the
// output (or the file, with --in-place) is byte for byte what the core's
// whole-document tools make of the same document, whatever the line breaks.
#include <functional>
#include <string>

#include "clirun.h"
#include "core/columns/rounding.h"
#include "core/lines/linetools.h"
#include "core/lines/markers.h"
#include "core/rearrange/expand_tabs.h"
#include "core/rearrange/sort_lines.h"
#include "core/search/textsearch.h"
#include "core/text/document.h"
#include "core/transform/transformpass.h"
#include "common/rewrittenlines.h"
#include "common/tooldocument.h"

namespace {

using namespace wirko;

// About 2.5 MiB of points: repeated lines, blank lines, tabs and a text to
// replace on some of them, the breaks all CR LF or mixed.
std::string SurveyText(bool mixedBreaks) {
  std::string text;
  unsigned state = 12345;
  // A fixed seed and unsigned arithmetic, which wraps around by definition, give the same sequence
  // in every run; the values lie in 0 to 99999.
  auto next = [&] { return state = state * 1103515245u + 12345u, (state >> 8) % 100000; };
  for (int i = 1; i <= 50000; ++i) {
    if (i % 17 == 0) {
      text += "   ";
    } else if (i % 13 == 0) {
      text += "12\t5500001.25  7400001.75\tP";  // a repeat
    } else {
      // The first coordinate runs from 5500000 to 5599999, so each of these lines has a 55 to
      // replace. The compiler may order the calls of next() here as it likes, which does no harm:
      // the command and the core tool get this same string.
      text += std::to_string(next()) + "\t" + std::to_string(5500000 + next()) + "." +
              std::to_string(next() % 100) + "  " + std::to_string(7400000 + next()) + ".5 P" +
              std::to_string(i % 7);
    }
    text += mixedBreaks && i % 101 == 0 ? "\n" : "\r\n";
  }
  return text;
}

TEST_F(CliTest, LargeResultsAreWhatTheWholeDocumentToolsMake) {
  struct Case {
    const char* args;
    std::function<void(ToolDocument&)> tool;
  };
  // Each lambda repeats by hand the options its command line gives, so the two must be changed
  // together.
  const Case cases[] = {
      {"round --column 2 --decimals 4",
       [](ToolDocument& d) { d.lines = RewrittenLines(RoundLineInto, d.lines, RoundOptions{2, 2, 4, '.'}); }},
      {"replace 55 XYZ",
       [](ToolDocument& d) { ReplaceAllInDocument(d.lines, TextSearcher("55", {}), "XYZ"); }},
      {"transform --from 8 --to 10",
       [](ToolDocument& d) {
         TransformOptions options;
         options.inputCode = 8;
         options.outputCode = 10;
         d.lines = RewrittenLines(TransformLineInto, d.lines, options);
       }},
      {"sort --remove-duplicates",
       [](ToolDocument& d) {
         SortOptions options;
         options.removeDuplicates = true;
         // ASSERT_FALSE needs a function returning void and on failure leaves only this lambda, so
         // the comparison in the loop below still runs.
         ASSERT_FALSE(SortLines(d.lines, options));
       }},
      {"sort --key 5:id --key 3:number:desc --remove-duplicates",
       [](ToolDocument& d) {
         SortOptions options;
         options.keys = {{5, KeyKind::Id, false}, {3, KeyKind::Number, true}};
         options.removeDuplicates = true;
         ASSERT_FALSE(SortLines(d.lines, options));
       }},
      {"mark singles --column 1 --delete",
       [](ToolDocument& d) {
         MarkerStore marked;
         for (int line : MarkSinglesByColumn(d.lines, 1)) marked.AddMarker(line);
         // The kept lines go to a list of their own, since d.lines is still being read while they
         // are written.
         Lines kept;
         LinesSink sink(kept);
         DeleteMarkedLines(LineViews(d.lines.begin(), d.lines.end()), marked, sink);
         d.lines = std::move(kept);
       }},
      {"mark duplicates --delete",
       [](ToolDocument& d) {
         MarkerStore marked;
         for (int line : LinesToMark(MarkTool::Duplicates, d.lines)) marked.AddMarker(line);
         Lines kept;
         LinesSink sink(kept);
         DeleteMarkedLines(LineViews(d.lines.begin(), d.lines.end()), marked, sink);
         d.lines = std::move(kept);
       }},
      {"expand-tabs", [](ToolDocument& d) { d.lines = RewrittenLines(ExpandTabsLineInto, d.lines, ExpandTabsOptions{}); }},
  };
  for (const bool mixed : {false, true}) {
    const std::string text = SurveyText(mixed);
    // The commands in the loop write to standard output, so they can share this file. The
    // --in-place run has to come after them because it overwrites it.
    const std::string file = File("survey.txt", text);
    for (const Case& c : cases) {
      ToolDocument doc = ToolDocumentOf(text);
      c.tool(doc);
      const std::string expected = TextOf(doc);
      const CliRun run = Run(std::string(c.args) + " '" + file + "'");
      EXPECT_EQ(run.status, 0) << c.args << run.err;
      // Compared with == inside EXPECT_TRUE so that a failure does not print megabytes of text.
      EXPECT_TRUE(run.out == expected) << c.args << (mixed ? ", mixed breaks" : "");
    }
    // The same through the atomic save.
    const CliRun inPlace = Run("round --column 2 --decimals 4 --in-place '" + file + "'");
    EXPECT_EQ(inPlace.status, 0) << inPlace.err;
    // Built from text, as the file already holds the rounded result.
    ToolDocument doc = ToolDocumentOf(text);
    doc.lines = RewrittenLines(RoundLineInto, doc.lines, RoundOptions{2, 2, 4, '.'});
    EXPECT_TRUE(ReadFileBytes(file) == TextOf(doc));
  }
}

}  // namespace
