// The batch program's commands, any document: what wirko-cli writes, reading
// the document a line, a run or a block at a time from a file, a pipe or a
// file as standard input, is what the editor's whole-document tool makes of
// the same document (the lines changed, marked, counted or checked, written
// with the document's line break).
//
// Input: the command (a byte), its settings (bytes), the text it takes, the
// reading (a byte: file or standard input, pipe, block size), then the
// document.
#include "cli_run.h"
#include "core/columns/angle_notation.h"
#include "core/columns/map_sheets.h"
#include "core/columns/rounding.h"
#include "core/lines/linetools.h"
#include "core/package/validation.h"
#include "core/rearrange/arrange_columns.h"
#include "core/rearrange/expand_tabs.h"
#include "core/rearrange/sort_lines.h"
#include "core/search/charlist.h"
#include "core/search/textsearch.h"
#include "core/text/cp1250.h"
#include "core/transform/catalogue.h"
#include "core/transform/transformpass.h"

namespace wirko::fuzz {
namespace {

struct Expected {
  std::vector<std::string> args;
  int status = 0;
  std::string out;
  std::string err;  // checked when not empty
};

// A tool applied to the lines it works on, the rest kept.
template <typename Tool>
Lines Touched(const Lines& lines, Tool tool) {
  const std::size_t touched = LinesToolsTouch(lines);
  Lines head(lines.begin(), lines.begin() + static_cast<long>(touched));
  tool(head);
  head.insert(head.end(), lines.begin() + static_cast<long>(touched), lines.end());
  return head;
}

std::string Numbers(const LineNumbers& numbers) {
  std::string out;
  for (int n : numbers) out += std::to_string(n) + "\n";
  return out;
}

Expected Build(Input& input, const std::string& text, const Document& doc) {
  const Lines& lines = doc.lines;
  auto written = [&](const Lines& result) { return SerializeDocument(result, doc.lineBreak); };
  const std::string utf8Text = Cp1250ToUtf8(text);
  const int a = input.Int(1, 6), b = input.Int(1, 6), c = input.Byte();
  const bool comma = input.Bool();
  Expected e;
  std::vector<std::string> common;
  if (comma) common = {"--decimal-separator", ","};
  const char separator = comma ? ',' : '.';
  switch (input.Byte() % 13) {
    case 0: {
      const RoundOptions options{a, b, c % 11, separator};
      e.args = {"round", "--column", std::to_string(a), "--result-column", std::to_string(b),
                "--decimals", std::to_string(c % 11)};
      e.out = written(Touched(lines, [&](Lines& l) { RoundColumn(l, options); }));
      break;
    }
    case 1:
    case 2: {
      const bool toDms = c & 1;
      const AngleNotationOptions options{a, b, toDms ? AngleConversion::DecimalToDms : AngleConversion::DmsToDecimal,
                                         separator};
      e.args = {"dms", toDms ? "--to-dms" : "--to-decimal", "--degrees-column", std::to_string(a),
                "--decimal-column", std::to_string(b)};
      e.out = written(Touched(lines, [&](Lines& l) { ConvertAngles(l, options); }));
      break;
    }
    case 3: {
      const SheetScheme& scheme = kSheetSchemes[static_cast<std::size_t>(c) % kSheetSchemes.size()];
      const int scale = SchemeScale(scheme.code, kSheetScales[static_cast<std::size_t>(c / 16) % kSheetScales.size()]);
      if (Is2000Scheme(scheme.code)) common.clear();
      const SheetOptions options{scheme.code, scale, a, b, common.empty() ? '.' : ','};
      e.args = {"godla", "--scheme", std::to_string(scheme.code), "--scale", std::to_string(scale),
                "--x-column", std::to_string(a), "--result-column", std::to_string(b)};
      e.out = written(Touched(lines, [&](Lines& l) { InsertSheetDesignations(l, options); }));
      break;
    }
    case 4: {
      common.clear();
      TransformOptions options;
      options.inputCode = 1 + c % kSystemCount;
      options.outputCode = 1 + (c / 21 + options.inputCode) % kSystemCount;
      if (options.outputCode == options.inputCode) options.outputCode = options.inputCode % kSystemCount + 1;
      options.xColumn = a;
      options.resultColumn = b;
      e.args = {"transform", "--from", std::to_string(options.inputCode), "--to",
                std::to_string(options.outputCode), "--x-column", std::to_string(a), "--result-column",
                std::to_string(b)};
      if (options.inputCode <= 5 || options.outputCode <= 5) {
        options.option = static_cast<CorrectionOption>(comma ? 0 : 1 + (c & 1));
        e.args.insert(e.args.end(), {"--correction", std::to_string(static_cast<int>(options.option))});
      }
      e.out = written(Touched(lines, [&](Lines& l) { l = TransformLines(std::move(l), options); }));
      break;
    }
    case 5: {
      common.clear();
      ArrangeOptions options;
      options.separation = c & 1 ? ColumnSeparation::Tabs : ColumnSeparation::Spaces;
      options.count = a - 1;
      e.args = {"arrange", "--count", std::to_string(options.count)};
      if (options.separation == ColumnSeparation::Tabs) {
        e.args.push_back("--tabs");
      } else {
        options.width = 1 + c / 4;
        options.alignRight = c & 2;
        e.args.insert(e.args.end(), {"--width", std::to_string(options.width)});
        if (options.alignRight) e.args.push_back("--right");
      }
      e.out = written(Touched(lines, [&](Lines& l) { ArrangeColumns(l, options); }));
      break;
    }
    case 6:
      common.clear();
      e.args = {"expand-tabs"};
      e.out = written(Touched(lines, [&](Lines& l) { ExpandTabs(l); }));
      break;
    case 7: {
      common.clear();
      const SearchOptions options{(c & 1) != 0, (c & 2) != 0};
      const std::string replacement = text.substr(text.size() / 2);
      const TextSearcher searcher(text.substr(0, text.size() / 2), options);
      e.args = {"replace"};
      if (options.matchCase) e.args.push_back("--match-case");
      if (options.wholeWords) e.args.push_back("--whole-words");
      e.args.insert(e.args.end(), {"--", Cp1250ToUtf8(text.substr(0, text.size() / 2)), Cp1250ToUtf8(replacement)});
      std::size_t count = 0;
      e.out = written(Touched(lines, [&](Lines& l) { count = ReplaceAllInDocument(l, searcher, replacement); }));
      e.err = ReplacedCountMessage(count) + "\n";
      break;
    }
    case 8: {
      common.clear();
      SortOptions options;
      options.kind = c & 1 ? SortKind::Number : SortKind::Text;
      options.removeDuplicates = c & 2;
      e.args = {"sort"};
      if (options.kind == SortKind::Number) e.args.push_back("--numbers");
      if (options.removeDuplicates) e.args.push_back("--remove-duplicates");
      if (options.kind == SortKind::Text) {
        options.order = c & 4 ? SortOrder::Descending : SortOrder::Ascending;
        if (options.order == SortOrder::Descending) e.args.push_back("--descending");
        const int count = static_cast<int>(lines.size());
        if (c & 8 && a <= count) {
          options.range = std::pair{a, std::min(count, a + b - 1)};
          e.args.push_back("--lines=" + std::to_string(a) + ":" + std::to_string(options.range->second));
        }
      }
      SortError error;
      const Lines sorted = Touched(lines, [&](Lines& l) { error = SortLines(l, options); });
      if (error) {
        e.status = 2;
        e.err = "wirko-cli: " + error.message + "\n";
      } else {
        e.out = written(sorted);
      }
      break;
    }
    case 9: {
      common.clear();
      const auto tool = static_cast<MarkTool>(c % 5);
      const char* names[] = {"duplicates", "singles", "empty", "with", "without"};
      const bool deleting = c & 8;
      e.args = {"mark"};
      if (deleting) e.args.push_back("--delete");
      e.args.insert(e.args.end(), {"--", names[c % 5]});
      if (tool == MarkTool::WithText || tool == MarkTool::WithoutText) e.args.push_back(utf8Text);
      const std::size_t touched = LinesToolsTouch(lines);
      const LineNumbers marked = LinesToMark(tool, Lines(lines.begin(), lines.begin() + static_cast<long>(touched)), text);
      if (deleting) {
        Lines kept;
        for (std::size_t i = 0, next = 0; i < lines.size(); ++i) {
          if (next < marked.size() && marked[next] == static_cast<int>(i) + 1) {
            ++next;
            continue;
          }
          kept.push_back(lines[i]);
        }
        e.out = written(kept);
      } else {
        e.out = Numbers(marked);
      }
      break;
    }
    case 10:
      common.clear();
      e.args = {"count", "--", utf8Text};
      e.out = OccurrenceMessage(CountOccurrences(lines, text)) + "\n";
      break;
    case 11: {
      const auto kind = static_cast<CheckKind>(c % 4);
      e.args = {"check", KindWord(kind)};
      const std::vector<FaultyLine> faults = FindAllFaults(kind, lines, separator);
      for (const FaultyLine& fault : faults)
        e.out += std::to_string(fault.line) + ": " + FaultExplanation(fault.fault) + "\n";
      if (faults.empty()) e.out = FileCorrectMessage() + "\n";
      e.status = faults.empty() ? 0 : 1;
      break;
    }
    default: {
      common.clear();
      const bool inList = c & 1;
      e.args = {"find-chars"};
      if (inList) e.args.push_back("--in-list");
      std::string list = std::string(kDefaultCharList);
      if (c & 2) {
        list = text;
        e.args.push_back("--list=" + utf8Text);
      }
      const CharListMatcher matcher(list, inList ? CharListMethod::InList : CharListMethod::NotInList);
      for (const ListedChar& found : FindAllListedChars(SerializeDocument(lines, doc.lineBreak), matcher))
        e.out += std::to_string(found.place.line + 1) + ":" + std::to_string(found.place.column + 1) + ": " +
                 Cp1250ToUtf8(std::string(1, static_cast<char>(found.byte))) + "\n";
      e.status = e.out.empty() ? 0 : 1;
      if (e.out.empty()) e.out = std::string(kNoListedCharsInFile) + "\n";
    }
  }
  e.args.insert(e.args.begin(), common.begin(), common.end());
  return e;
}

}  // namespace
}  // namespace wirko::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wirko;
  using namespace wirko::fuzz;
  CliProcess& cli = CliProcess::Get();
  Input input(data, size);
  const std::uint8_t command = input.Byte();
  const std::uint8_t settings[4] = {input.Byte(), input.Byte(), input.Byte(), input.Byte()};
  // The text of the command, without line breaks and NUL, which no argument
  // holds.
  std::string text(input.Text(12));
  std::erase_if(text, [](char ch) { return ch == '\r' || ch == '\n' || ch == '\0'; });
  const std::uint8_t reading = input.Byte();
  const std::string bytes(input.Rest());
  const Document doc = ParseDocument(bytes);

  const std::uint8_t options[] = {settings[0], settings[1], settings[2], settings[3], command};
  Input optionInput(options, sizeof options);
  Expected expected = Build(optionInput, text, doc);
  const bool fromFile = reading & 1;
  expected.args.push_back(fromFile ? "in.txt" : "-");
  if (fromFile) CliProcess::Reset("in.txt", bytes);
  const CliProcess::Run run = cli.Start(expected.args, bytes, reading & 2, 2 + (reading >> 2) % 40);

  std::string commandLine;
  for (const std::string& arg : expected.args) commandLine += Escaped(arg) + " ";
  FUZZ_CHECK_SAYING(run.status == expected.status, commandLine + "\n  status " + std::to_string(run.status) +
                                                        ", said " + Escaped(run.err));
  FUZZ_CHECK_SAYING(run.out == expected.out, commandLine + "\n  wrote    " + Escaped(run.out) +
                                                 "\n  expected " + Escaped(expected.out));
  if (!expected.err.empty())
    FUZZ_CHECK_SAYING(run.err.find(expected.err) != std::string::npos, commandLine + "\n  said " + Escaped(run.err));
  return 0;
}
