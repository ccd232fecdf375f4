// The marking tools and occurrence counting, any document: the lines marked
// (among those a tool is given, fuzz.h) are those of comparing every pair of
// lines, or of their fields of one column, and of a plain substring search;
// the document's lines and their views agree; a file read a line or
// a run of lines at a time (as the batch program reads it) marks and counts
// the same; "go to line" takes exactly the numbers of the document.
//
// Input: the tool and the column of the tools by column (a byte), the text,
// the block size of the reader, then the document.
#include "core/lines/linetools.h"
#include "fuzz.h"

namespace wirko::fuzz {
namespace {

bool Contains(std::string_view line, std::string_view text) {
  return !text.empty() && line.find(text) != std::string_view::npos;
}

// Marked by a tool's definition: every pair of lines compared.
LineNumbers MarkedByDefinition(MarkTool tool, const Lines& lines, std::string_view text) {
  LineNumbers marked;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    bool mark = false;
    switch (tool) {
      case MarkTool::Duplicates:
        for (std::size_t j = 0; j < i && !mark; ++j) mark = lines[j] == lines[i];
        break;
      case MarkTool::Singles:
        mark = true;
        for (std::size_t j = 0; j < lines.size() && mark; ++j) mark = i == j || lines[j] != lines[i];
        break;
      case MarkTool::Empty:
        mark = lines[i].find_first_not_of(" \t") == std::string::npos;
        break;
      case MarkTool::WithText: mark = Contains(lines[i], text); break;
      case MarkTool::WithoutText: mark = !Contains(lines[i], text); break;
    }
    if (mark) marked.push_back(static_cast<int>(i) + 1);
  }
  return marked;
}

// The same by one column: every pair of lines that have the field compared
// by it alone.
LineNumbers MarkedByColumnByDefinition(bool singles, const Lines& lines, std::size_t column) {
  LineNumbers marked;
  std::vector<std::string_view> field;
  for (const std::string& line : lines) {
    const std::vector<std::string_view> fields = FieldsOf(line);
    field.push_back(fields.size() >= column ? fields[column - 1] : std::string_view());
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (field[i].empty()) continue;
    bool mark = singles;
    for (std::size_t j = 0; j < (singles ? lines.size() : i); ++j)
      if (j != i && field[j] == field[i]) mark = !singles;
    if (mark) marked.push_back(static_cast<int>(i) + 1);
  }
  return marked;
}

OccurrenceCount CountedByDefinition(const Lines& lines, std::string_view text) {
  OccurrenceCount count;
  if (text.empty()) return count;
  for (const std::string& line : lines) {
    std::int64_t here = 0;
    for (std::size_t at = line.find(text); at != std::string::npos; at = line.find(text, at + text.size()))
      ++here;
    count.occurrences += here;
    count.lines += here > 0;
  }
  return count;
}

}  // namespace
}  // namespace wirko::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wirko;
  using namespace wirko::fuzz;
  Input input(data, size);
  const std::uint8_t toolByte = input.Byte();
  const std::string text(input.Text(12));
  const std::size_t block = 2 + input.Byte() % 64;
  const std::string bytes(input.Rest());
  const Lines lines = ParseDocument(bytes).lines;
  const Lines toolLines = ToolLinesOf(lines);
  const LineViews views = ViewsOf(toolLines);

  if (toolByte % 7 >= 5) {
    const bool singles = toolByte % 7 == 6;
    const int column = 1 + toolByte / 7 % 6;
    const LineNumbers marked =
        singles ? MarkSinglesByColumn(toolLines, column) : MarkDuplicatesByColumn(toolLines, column);
    FUZZ_CHECK_EQ(marked, MarkedByColumnByDefinition(singles, toolLines, static_cast<std::size_t>(column)));
    FUZZ_CHECK_EQ(singles ? MarkSinglesByColumn(views, column) : MarkDuplicatesByColumn(views, column), marked);
  }
  const auto tool = static_cast<MarkTool>(toolByte % 7 % 5);
  const LineNumbers marked = LinesToMark(tool, toolLines, text);
  FUZZ_CHECK_EQ(marked, MarkedByDefinition(tool, toolLines, text));
  FUZZ_CHECK_EQ(LinesToMark(tool, views, text), marked);
  FUZZ_CHECK_EQ(IsEmptyText(views), IsEmptyText(toolLines));
  const OccurrenceCount count = CountOccurrences(lines, text);
  const OccurrenceCount expectedCount = CountedByDefinition(lines, text);
  FUZZ_CHECK_EQ(count.occurrences, expectedCount.occurrences);
  FUZZ_CHECK_EQ(count.lines, expectedCount.lines);
  FUZZ_CHECK_EQ(CountOccurrences(ViewsOf(lines), text).occurrences, count.occurrences);

  // A line at a time: the tools that look at no other line.
  if (tool != MarkTool::Duplicates && tool != MarkTool::Singles) {
    LineNumbers byLine;
    for (std::size_t i = 0; i < toolLines.size(); ++i)
      if (MarksLine(tool, toolLines[i], text)) byLine.push_back(static_cast<int>(i) + 1);
    FUZZ_CHECK_EQ(byLine, marked);
  }
  // Runs of whole lines read from a file, as `mark with` and `count` read it.
  LineNumbers withText;
  OccurrenceCount runCount;
  std::size_t first = 0;
  ForEachRunOfFile(bytes, block, [&](std::string_view run, bool) {
    first += ForEachLineWithTextInRun(run, text, [&](std::size_t i) {
      withText.push_back(static_cast<int>(first + i) + 1);
    });
    AddOccurrencesInRun(run, text, runCount);
  });
  FUZZ_CHECK_EQ(first + 1, lines.size());
  FUZZ_CHECK_EQ(withText, MarkedByDefinition(MarkTool::WithText, lines, text));
  FUZZ_CHECK_EQ(runCount.occurrences, count.occurrences);
  FUZZ_CHECK_EQ(runCount.lines, count.lines);

  // "Go to line": a whole number from 1 to the number of lines, the text
  // quoted in any other case.
  const int lineCount = static_cast<int>(lines.size());
  const GoToLineResult goTo = ParseGoToLine(text, lineCount);
  const std::size_t digits = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  bool number = digits < text.size();
  long long value = 0;  // saturated far above any line number
  for (std::size_t i = digits; i < text.size(); ++i) {
    number = number && text[i] >= '0' && text[i] <= '9';
    value = std::min(value * 10 + (text[i] - '0'), 1LL << 40);
  }
  if (digits == 1 && text[0] == '-') value = -value;
  const bool inRange = number && value >= 1 && value <= lineCount;
  FUZZ_CHECK_EQ(goTo.ok(), inRange);
  if (inRange) FUZZ_CHECK_EQ(static_cast<long long>(goTo.line), value);
  else FUZZ_CHECK(!goTo.message.empty());
  return 0;
}
