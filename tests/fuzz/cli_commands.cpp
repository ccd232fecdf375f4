// The batch program's commands, any document: what wirko-cli writes, reading
// the document a line, a run or a block at a time from a file, a pipe or a
// file as standard input, is what the editor's tools make of the lines they
// are given (fuzz.h), the document's end put back after them: the lines
// changed, sorted, marked, counted or checked, written with the document's
// line break.
//
// Input: the command (a byte), its settings (bytes), the text it takes, the
// reading (a byte: file or standard input, pipe, block size), then the
// document.
#include <set>

#include "cli_run.h"
#include "common/rewrittenlines.h"
#include "core/columns/angle_notation.h"
#include "core/columns/column_arithmetic.h"
#include "core/columns/map_sheets.h"
#include "core/columns/renumber.h"
#include "core/columns/rounding.h"
#include "core/lines/linetools.h"
#include "core/package/validation.h"
#include "core/rearrange/arrange_columns.h"
#include "core/rearrange/expand_tabs.h"
#include "core/rearrange/reorder_columns.h"
#include "core/rearrange/sort_lines.h"
#include "core/search/charlist.h"
#include "core/search/textsearch.h"
#include "core/text/cp1250.h"
#include "core/text/fields.h"
#include "core/transform/catalogue.h"
#include "core/transform/transformpass.h"

namespace wirko::fuzz {
namespace {

// The run a command should produce, filled in by Build. The arguments still lack the document's
// name, which the caller appends. The output is compared byte for byte, so it stays empty when the
// run is to fail; the error text need only occur somewhere in what the program says.
struct Expected {
  std::vector<std::string> args;
  int status = 0;
  std::string out;
  std::string err;  // checked when not empty
};

// One number a line, ended by LF whatever line break the document uses.
std::string Numbers(const LineNumbers& numbers) {
  std::string out;
  for (int n : numbers) out += std::to_string(n) + "\n";
  return out;
}

// The map file `renumber --map` reads, made with the expected run.
constexpr const char* kMapFile = "map.txt";

// Turns the settings into one command line and computes its result by calling the tools directly.
// The draws from the input must keep their order, since the caller lays the settings out to match.
// The map is filled by renumbering with --map alone; the caller must write it to a file before the
// run.
Expected Build(Input& input, const std::string& text, const Document& doc, std::string& map) {
  // The tools work on these lines and not on doc.lines, so line counts and indexes below refer to
  // them unless shownLines is used.
  const Lines lines = ToolLinesOf(doc.lines);
  auto written = [&](const Lines& result) { return ToolResultText(doc, result); };
  auto rewritten = [&](auto tool, const auto& options) { return written(RewrittenLines(tool, lines, options)); };
  // The range of --lines A:B: B may name the document's end as the editor
  // shows it, the tools stop before it.
  const int shownLines = static_cast<int>(doc.lines.size()) - (doc.lines.size() == 1 && doc.lines[0].empty());
  // The tools take the text in the document's one-byte encoding, the program takes its arguments
  // in UTF-8. Each case therefore gives the raw text to the tool and this form to the command
  // line.
  const std::string utf8Text = Cp1250ToUtf8(text);
  const int a = input.Int(1, 6), b = input.Int(1, 6), c = input.Byte();
  const bool comma = input.Bool();
  Expected e;
  std::vector<std::string> common;
  // These go in front of the command's name at the end. A case whose command is run without the
  // separator option clears them first.
  if (comma) common = {"--decimal-separator", ","};
  const char separator = comma ? ',' : '.';
  // Values 0 to 14, 16 and 17 have their own cases, which leaves 15 for the default one.
  const int command = input.Byte() % 18;
  switch (command) {
    case 0: {
      const RoundOptions options{a, b, c % 11, separator};
      e.args = {"round", "--column", std::to_string(a), "--result-column", std::to_string(b),
                "--decimals", std::to_string(c % 11)};
      e.out = rewritten(RoundLineInto, options);
      break;
    }
    case 1:
    case 2: {
      // The direction comes from the setting, not from the case number, so both case labels do the
      // same. Column a holds degrees and column b decimals in either direction.
      const bool toDms = c & 1;
      const AngleNotationOptions options{a, b, toDms ? AngleConversion::DecimalToDms : AngleConversion::DmsToDecimal,
                                         separator};
      e.args = {"dms", toDms ? "--to-dms" : "--to-decimal", "--degrees-column", std::to_string(a),
                "--decimal-column", std::to_string(b)};
      e.out = rewritten(ConvertAngleLineInto, options);
      break;
    }
    case 3: {
      const SheetScheme& scheme = kSheetSchemes[static_cast<std::size_t>(c) % kSheetSchemes.size()];
      const int scale = SchemeScale(scheme.code, kSheetScales[static_cast<std::size_t>(c / 16) % kSheetScales.size()]);
      // No separator option is sent for these schemes. The separator below is therefore read from
      // whether the option is still there; the variable set above could still hold a comma.
      if (Is2000Scheme(scheme.code)) common.clear();
      const SheetOptions options{scheme.code, scale, a, b, common.empty() ? '.' : ','};
      e.args = {"godla", "--scheme", std::to_string(scheme.code), "--scale", std::to_string(scale),
                "--x-column", std::to_string(a), "--result-column", std::to_string(b)};
      e.out = rewritten(InsertSheetDesignationInto, options);
      break;
    }
    case 4: {
      common.clear();
      TransformOptions options;
      // Both codes lie within 1 to kSystemCount and must differ. With c = 0 the input is 1 and the
      // output 1 + (0 + 1) % kSystemCount, the next system. When the sum wraps round to the input
      // code, the line after moves the output one system on.
      options.inputCode = 1 + c % kSystemCount;
      options.outputCode = 1 + (c / 21 + options.inputCode) % kSystemCount;
      if (options.outputCode == options.inputCode) options.outputCode = options.inputCode % kSystemCount + 1;
      options.xColumn = a;
      options.resultColumn = b;
      e.args = {"transform", "--from", std::to_string(options.inputCode), "--to",
                std::to_string(options.outputCode), "--x-column", std::to_string(a), "--result-column",
                std::to_string(b)};
      // The correction is sent only if one of the codes is 5 or less; otherwise the option keeps
      // its default on both sides. The comma setting is free here, as no separator is sent, and so
      // helps to choose among 0, 1 and 2.
      if (options.inputCode <= 5 || options.outputCode <= 5) {
        options.option = static_cast<CorrectionOption>(comma ? 0 : 1 + (c & 1));
        e.args.insert(e.args.end(), {"--correction", std::to_string(static_cast<int>(options.option))});
      }
      e.out = rewritten(TransformLineInto, options);
      break;
    }
    case 5: {
      common.clear();
      ArrangeOptions options;
      options.separation = c & 1 ? ColumnSeparation::Tabs : ColumnSeparation::Spaces;
      // Gives 0 to 5, where 0 arranges all the fields of a line.
      options.count = a - 1;
      e.args = {"arrange", "--count", std::to_string(options.count)};
      if (options.separation == ColumnSeparation::Tabs) {
        e.args.push_back("--tabs");
      } else {
        // The two low bits are taken by the separation and the alignment, the other six give a
        // width of 1 to 64. For c = 42 the cells are 11 wide and aligned right.
        options.width = 1 + c / 4;
        options.alignRight = c & 2;
        e.args.insert(e.args.end(), {"--width", std::to_string(options.width)});
        if (options.alignRight) e.args.push_back("--right");
      }
      e.out = rewritten(ArrangeLineInto, options);
      break;
    }
    case 6:
      common.clear();
      e.args = {"expand-tabs"};
      // No tab width is passed, so this also holds the program's default to that of
      // ExpandTabsOptions.
      e.out = rewritten(ExpandTabsLineInto, ExpandTabsOptions{});
      break;
    case 7: {
      common.clear();
      const SearchOptions options{(c & 1) != 0, (c & 2) != 0};
      // The first half of the text is searched for and the rest replaces it, so three bytes split
      // into one and two. Cutting before the conversion to UTF-8 cannot split a character, as each
      // is one byte here.
      const std::string replacement = text.substr(text.size() / 2);
      const TextSearcher searcher(text.substr(0, text.size() / 2), options);
      e.args = {"replace"};
      if (options.matchCase) e.args.push_back("--match-case");
      if (options.wholeWords) e.args.push_back("--whole-words");
      // The "--" ends the options, so that a text beginning with a dash is taken as a text.
      e.args.insert(e.args.end(), {"--", Cp1250ToUtf8(text.substr(0, text.size() / 2)), Cp1250ToUtf8(replacement)});
      Lines replaced = lines;
      // Changes the lines in place and returns the count, which the program reports on standard
      // error while the document goes to standard output.
      const std::size_t count = ReplaceAllInDocument(replaced, searcher, replacement);
      e.out = written(replaced);
      e.err = ReplacedCountMessage(count) + "\n";
      break;
    }
    case 8:
    case 16: {
      SortOptions options;
      e.args = {"sort"};
      if (command == 16) {
        // By columns: one or two keys.
        const char* kinds[] = {"", ":text", ":number", ":id"};
        // Bit 6 of c adds a second key. With a = 2, b = 3 and c = 82 the arguments are
        // --key=2:number:desc and --key=3:id: the first key takes its kind from c % 4 and its
        // direction from bit 4, the second from b % 4 and bit 5. Kinds 0 and 1 are both text, once
        // by default and once by name.
        for (int k = 0; k < 1 + (c >> 6 & 1); ++k) {
          const int kind = (k ? b : c) % 4;
          const bool descending = (k ? c >> 5 : c >> 4) & 1;
          const SortKey key{k ? b : a, kind == 2 ? KeyKind::Number : kind == 3 ? KeyKind::Id : KeyKind::Text, descending};
          options.keys.push_back(key);
          e.args.push_back("--key=" + std::to_string(key.column) + kinds[kind] + (descending ? ":desc" : ""));
        }
        const bool numberKey = std::any_of(options.keys.begin(), options.keys.end(),
                                           [](const SortKey& key) { return key.kind == KeyKind::Number; });
        if (!numberKey) common.clear();
        options.decimalSeparator = separator;
      } else {
        common.clear();
        options.kind = c & 1 ? SortKind::Number : SortKind::Text;
        if (options.kind == SortKind::Number) e.args.push_back("--numbers");
        if (options.kind == SortKind::Text) {
          options.order = c & 4 ? SortOrder::Descending : SortOrder::Ascending;
          if (options.order == SortOrder::Descending) e.args.push_back("--descending");
        }
      }
      options.removeDuplicates = c & 2;
      if (options.removeDuplicates) e.args.push_back("--remove-duplicates");
      // The range holds at most b lines and is cut at the last line shown: a = 2 and b = 4 in a
      // document of three lines give 2:3. A range starting past the end is not tried, so an empty
      // document gets none.
      if (options.kind == SortKind::Text && c & 8 && a <= shownLines) {
        options.range = std::pair{a, std::min(shownLines, a + b - 1)};
        e.args.push_back("--lines=" + std::to_string(a) + ":" + std::to_string(options.range->second));
      }
      Lines sorted = lines;
      const SortError error = SortLines(sorted, options);
      // A refused sort must write nothing, so the output is left empty and the message alone is
      // expected.
      if (error) {
        e.status = 2;
        e.err = "wirko-cli: " + error.message + "\n";
      } else {
        e.out = written(sorted);
      }
      break;
    }
    case 9:
    case 17: {
      common.clear();
      const bool byColumn = command == 17;
      // The number serves as the tool and as the index into the names, so the names must stand in
      // the order of MarkTool. By column there are just the first two, duplicates and singles.
      const auto tool = static_cast<MarkTool>(byColumn ? c % 2 : c % 5);
      const char* names[] = {"duplicates", "singles", "empty", "with", "without"};
      const bool deleting = c & 8;
      e.args = {"mark"};
      if (deleting) e.args.push_back("--delete");
      if (byColumn) e.args.push_back("--column=" + std::to_string(a));
      e.args.insert(e.args.end(), {"--", names[static_cast<int>(tool)]});
      if (tool == MarkTool::WithText || tool == MarkTool::WithoutText) e.args.push_back(utf8Text);
      const LineNumbers marked = !byColumn                   ? LinesToMark(tool, lines, text)
                                 : tool == MarkTool::Singles ? MarkSinglesByColumn(lines, a)
                                                             : MarkDuplicatesByColumn(lines, a);
      if (deleting) {
        Lines kept;
        // Walks the lines and the marked numbers side by side, which needs the numbers ascending.
        // They count from 1 and i from 0: with 2 marked among three lines, the first and the third
        // are kept.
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
      // Faults found give status 1, a correct file 0.
      e.status = faults.empty() ? 0 : 1;
      break;
    }
    case 12: {
      common.clear();
      const bool inList = c & 1;
      e.args = {"find-chars"};
      if (inList) e.args.push_back("--in-list");
      // Without --list the program must fall back on this same default list.
      std::string list = std::string(kDefaultCharList);
      if (c & 2) {
        list = text;
        e.args.push_back("--list=" + utf8Text);
      }
      const CharListMatcher matcher(list, inList ? CharListMethod::InList : CharListMethod::NotInList);
      // Searches the whole document with its line breaks, not the tools' lines, because a line
      // break can itself be a listed character. Places count from 0 and are printed from 1.
      for (const ListedChar& found : FindAllListedChars(SerializeDocument(doc.lines, doc.lineBreak), matcher))
        e.out += std::to_string(found.place.line + 1) + ":" + std::to_string(found.place.column + 1) + ": " +
                 Cp1250ToUtf8(std::string(1, static_cast<char>(found.byte))) + "\n";
      // Finding nothing is status 1 here, the reverse of check. The status must be set before the
      // next line puts the message into the empty output.
      e.status = e.out.empty() ? 0 : 1;
      if (e.out.empty()) e.out = std::string(kNoListedCharsInFile) + "\n";
      break;
    }
    case 13: {
      // Columns a, b and a range from c: "2,1,3-", "4-5,1" ...
      common.clear();
      ReorderColumnsOptions options;
      std::string list = std::to_string(a);
      options.columns.push_back({a, a});
      // The list and the options are built in step, each change going to the column range added
      // last. With a = 2, b = 1 and c = 11 the list is "2-4,1-": 11 / 2 % 3 adds 2 to the first
      // range's end, and bit 3 leaves the second one open.
      if (c & 1) {
        list += "-" + std::to_string(a + c / 2 % 3);
        options.columns.back().last = a + c / 2 % 3;
      }
      list += "," + std::to_string(b);
      options.columns.push_back({b, b});
      if (c & 8) {
        list += "-";
        options.columns.back().last = kToLastColumn;
      }
      e.args = {"columns", list};
      if (c & 16) {
        e.args.push_back("--tabs");
        options.separator = '\t';
      } else if (c & 32) {
        e.args.push_back("--separator=;");
        options.separator = ';';
      }
      e.out = rewritten(ReorderColumnsLineInto, options);
      break;
    }
    case 14: {
      ColumnArithmeticOptions options;
      options.column = a;
      options.operation = static_cast<ColumnOperation>(c % 3);
      options.decimalSeparator = separator;
      e.args = {"compute", "--column", std::to_string(a)};
      if (options.operation == ColumnOperation::Negate) {
        e.args.push_back("--negate");
      } else {
        // The text when it is a number, else one made of the settings.
        std::string operand = text;
        // The text is seldom a number, so one is made when it does not parse: b = 2 and c = 5 with
        // a point give "-14.5". It uses the separator in force, since the parse below is
        // dereferenced without a check.
        if (!ParseExactDecimal(operand, separator))
          operand = (c & 4 ? "-" : "") + std::to_string(b * 7) + separator + std::to_string(c);
        options.operand = *ParseExactDecimal(operand, separator);
        e.args.push_back(options.operation == ColumnOperation::Add ? "--add" : "--multiply");
        e.args.push_back(operand);
      }
      if (c & 8) {
        options.decimals = c / 16 % (kMaxArithmeticDecimals + 1);
        e.args.push_back("--decimals=" + std::to_string(*options.decimals));
      }
      if (c & 0x80) {
        options.resultColumn = b;
        e.args.push_back("--result-column=" + std::to_string(b));
      }
      e.out = rewritten(ColumnArithmeticLineInto, options);
      break;
    }
    default: {
      // renumber: from a start number, or by a map of the document's own
      // numbers of column a (with now and then a faulty line).
      common.clear();
      e.args = {"renumber", "--column", std::to_string(a)};
      std::optional<std::pair<int, int>> range;
      // Runs from b over at most a + 1 lines, cut at the last line shown: a = 2 and b = 3 give 3:5
      // in a longer document.
      if (c & 4 && b <= shownLines) {
        range = std::pair{b, std::min(shownLines, b + a)};
        e.args.push_back("--lines=" + std::to_string(range->first) + ":" + std::to_string(range->second));
      }
      auto inRange = [&](std::size_t i) {
        return !range || (static_cast<int>(i) + 1 >= range->first && static_cast<int>(i) + 1 <= range->second);
      };
      // Starts as a copy, so that lines outside the range come out unchanged.
      Lines renumbered = lines;
      if (c & 1) {
        // Collects at most six different numbers, skipping lines without the column and numbers
        // already mapped. The views point into the lines, which must not change meanwhile. New
        // names carry the line's index and so are unique: first fields 7, 7 and 9 give "7 N0" and
        // "9 N2".
        std::set<std::string_view> olds;
        for (std::size_t i = 0; i < lines.size() && olds.size() < 6; ++i) {
          const std::string_view old = ExtractField(lines[i], a).text;
          if (old.empty() || !olds.insert(old).second) continue;
          map += std::string(old) + (c & 16 ? "\t" : " ") + "N" + std::to_string(i) + (c & 32 ? "\r\n" : "\n");
        }
        if (c & 2) map += "1 2 3\n";
        e.args.push_back(std::string("--map=") + kMapFile);
        RenumberMap renumbering;
        if (const RenumberMapError error = RenumberMap::Read(map, renumbering)) {
          e.status = 2;
          e.err = std::string("wirko-cli: ") + kMapFile + ": " + error.message + "\n";
          // Leaves the switch, so the output stays empty, as for any failed run.
          break;
        }
        for (std::size_t i = 0; i < lines.size(); ++i)
          if (inRange(i)) RenumberLineInto(lines[i], renumbered[i], a, renumbering);
      } else {
        RenumberOptions options;
        options.column = a;
        // A text that cannot be a start number is replaced by one that varies with c, as "P50" for
        // c = 5's digits. The step runs from 1 to 43: b = 2 and c = 64 give 5.
        options.start = text;
        if (!StartNumberProblem(text).empty()) options.start = "P" + std::to_string(c) + "0";
        options.step = static_cast<std::uint32_t>(1 + b * (c >> 5));
        e.args.insert(e.args.end(), {"--start", Cp1250ToUtf8(options.start), "--step", std::to_string(options.step)});
        // One numbering serves the whole document and carries the next number from line to line,
        // so the lines must be visited in order, and those outside the range must not reach it.
        PointNumbering numbering(options);
        for (std::size_t i = 0; i < lines.size(); ++i)
          if (inRange(i)) RenumberLineInto(lines[i], renumbered[i], options, numbering);
      }
      e.out = written(renumbered);
    }
  }
  e.args.insert(e.args.begin(), common.begin(), common.end());
  return e;
}

}  // namespace
}  // namespace wirko::fuzz

// Computes the expected run first, since that also makes the map file, then lays out the folder,
// runs the program in this process and compares status, output and message.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wirko;
  using namespace wirko::fuzz;
  CliProcess& cli = CliProcess::Get();
  Input input(data, size);
  const std::uint8_t command = input.Byte();
  // A braced list is evaluated from left to right, so the four bytes are read in order.
  const std::uint8_t settings[4] = {input.Byte(), input.Byte(), input.Byte(), input.Byte()};
  // The text of the command, without line breaks and NUL, which no argument
  // holds.
  std::string text(input.Text(12));
  std::erase_if(text, [](char ch) { return ch == '\r' || ch == '\n' || ch == '\0'; });
  const std::uint8_t reading = input.Byte();
  const std::string bytes(input.Rest());
  const Document doc = ParseDocument(bytes);

  // Build draws the command last, though it comes first in the input.
  const std::uint8_t options[] = {settings[0], settings[1], settings[2], settings[3], command};
  Input optionInput(options, sizeof options);
  std::string map;
  Expected expected = Build(optionInput, text, doc, map);
  const bool fromFile = reading & 1;
  expected.args.push_back(fromFile ? "in.txt" : "-");
  // The map file is present in every run, empty when the command has no use for it. When the
  // document comes from standard input, no in.txt is laid out.
  CliProcess::Reset(fromFile ? "in.txt" : kMapFile, fromFile ? bytes : map);
  if (fromFile) WriteFile(kMapFile, map);
  // Bit 1 of the reading chooses the pipe and the bits above it a block of 2 to 41 bytes, small
  // enough for lines to cross block edges. A reading of 13 means a file, no pipe and blocks of 5.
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
