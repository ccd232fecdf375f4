// Loading and saving a document, any bytes: every way of splitting a text
// into lines (the whole text, views, a file a block at a time, runs of whole
// lines) gives the lines of the byte-by-byte model, and a text with one kind
// of line break loaded and saved unchanged gives the same bytes, also on the
// editor's road through UTF-8.
//
// Input: one byte for the block size of the readers, one for the piece size
// of the scans, one for the line length limit, then the text.
#include <cstring>
#include <optional>

#include "core/search/textsearch.h"
#include "core/text/cp1250.h"
#include "core/text/linelength.h"
#include "core/text/linereader.h"
#include "fuzz.h"

namespace wirko::fuzz {
namespace {

// The lines one reader gives, and what it says of each.
void CheckLineReader(LineReader& reader, const Lines& expected) {
  std::string_view line;
  std::size_t count = 0;
  while (reader.Next(line)) {
    FUZZ_CHECK(count < expected.size());
    FUZZ_CHECK_EQ(line, expected[count]);
    ++count;
    FUZZ_CHECK_EQ(reader.LineNumber(), count);
    FUZZ_CHECK_EQ(reader.Finished(), count == expected.size());
    // The byte after the line is its break, or NUL after the last line.
    const char after = line.data()[line.size()];
    FUZZ_CHECK(reader.Finished() ? after == '\0' : after == '\r' || after == '\n');
  }
  FUZZ_CHECK(!reader.Failed());
  FUZZ_CHECK_EQ(count, expected.size());
}

// Runs of whole lines: together the text, each but the last ending just
// after a break, no CR LF cut in two, each followed by readable bytes up to
// a NUL.
void CheckRuns(LineReader& reader, std::string_view bytes, std::size_t lineCount) {
  std::string joined;
  std::string_view run;
  std::size_t breaks = 0;
  bool last = false;
  while (reader.NextRun(run)) {
    FUZZ_CHECK(!last);
    last = reader.Finished();
    if (!last) {
      FUZZ_CHECK(!run.empty());
      FUZZ_CHECK(run.back() == '\r' || run.back() == '\n');
    }
    if (!joined.empty() && joined.back() == '\r') FUZZ_CHECK(run.empty() || run.front() != '\n');
    std::size_t k = run.size();
    while (run.data()[k] != '\0') ++k;
    breaks += CountLineBreaks(run.data(), run.data() + run.size());
    joined.append(run);
  }
  FUZZ_CHECK(last);
  FUZZ_CHECK(!reader.Failed());
  FUZZ_CHECK_EQ(joined, bytes);
  FUZZ_CHECK_EQ(breaks + 1, lineCount);
}

std::optional<OverlongLine> FirstLineLongerThan(const Lines& lines, std::size_t limit) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].size() > limit) return OverlongLine{i + 1, lines[i].size()};
  return std::nullopt;
}

}  // namespace
}  // namespace wirko::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wirko;
  using namespace wirko::fuzz;
  Input input(data, size);
  const std::size_t block = 2 + input.Byte() % 64;
  const std::size_t piece = 1 + input.Byte() % 32;
  const std::size_t limit = input.Byte() % 40;  // of the overlong-line scan, above the piece size
  const std::string bytes(input.Rest());

  const Document model = SplitByteByByte(bytes);
  const Document doc = ParseDocument(bytes);
  FUZZ_CHECK_EQ(doc.lines, model.lines);
  FUZZ_CHECK_EQ(doc.lineBreak, model.lineBreak);
  const LineViews views = SplitLineViews(bytes);
  FUZZ_CHECK_EQ(views, ViewsOf(doc.lines));
  // Held once, its lines those the tools are given: the document's end
  // left out, and put back by whoever writes a document of them.
  const DocumentView held(bytes);
  const Lines toolLines = ToolLinesOf(doc.lines);
  FUZZ_CHECK_EQ(held.lines(), ViewsOf(toolLines));
  FUZZ_CHECK_EQ(held.EndsWithLineBreak(), doc.lines.size() > 1 && doc.lines.back().empty());
  FUZZ_CHECK_EQ(held.lineBreak(), doc.lineBreak);
  FUZZ_CHECK_EQ(ToolResultText(doc, toolLines), SerializeDocument(doc));
  FUZZ_CHECK_EQ(CountLineBreaks(bytes.data(), bytes.data() + bytes.size()), doc.lines.size() - 1);

  // Saved unchanged: the same bytes when the breaks are of one kind, else
  // the lines with the document's one kind. The editor saves its UTF-8 text.
  const std::string saved = SerializeDocument(doc);
  FUZZ_CHECK_EQ(HasOneKindOfLineBreak(bytes), OneKindOfBreak(bytes));
  if (OneKindOfBreak(bytes)) FUZZ_CHECK_EQ(saved, bytes);
  FUZZ_CHECK_EQ(ParseDocument(saved).lines, doc.lines);
  std::size_t unmapped = 0;
  FUZZ_CHECK_EQ(Utf8TextToFileBytes(Cp1250ToUtf8(bytes), doc.lineBreak, &unmapped), saved);
  FUZZ_CHECK_EQ(unmapped, 0u);

  // The first and last break from any place.
  const char* begin = bytes.data();
  const char* end = begin + bytes.size();
  const std::size_t from = bytes.empty() ? 0 : piece % (bytes.size() + 1);
  const std::size_t next = bytes.find_first_of("\r\n", from);
  FUZZ_CHECK(FindLineBreak(begin + from, end) == (next == std::string::npos ? end : begin + next));
  const std::size_t previous = from == 0 ? std::string::npos : bytes.find_last_of("\r\n", from - 1);
  FUZZ_CHECK(FindLastLineBreak(begin, begin + from) ==
             (previous == std::string::npos ? nullptr : begin + previous));

  // The scans that read a file a block at a time, fed in pieces.
  LineBreakScan scan;
  OverlongLineScan overlong(piece + limit);
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    const std::string_view part = std::string_view(bytes).substr(at, piece);
    const bool settled = scan.Settled();
    scan.Feed(part);
    overlong.Feed(part);
    if (settled) FUZZ_CHECK_EQ(scan.Kind(), doc.lineBreak);
  }
  FUZZ_CHECK_EQ(scan.Kind(), doc.lineBreak);
  const auto expectedOverlong = FirstLineLongerThan(doc.lines, piece + limit);
  FUZZ_CHECK_EQ(overlong.Exceeded(), expectedOverlong.has_value());
  const auto foundOverlong = overlong.Finish();
  FUZZ_CHECK(foundOverlong == expectedOverlong);
  FUZZ_CHECK(FindOverlongLine(bytes, piece + limit) == expectedOverlong);

  // Read from a file a block at a time, and from memory.
  std::FILE* file = FileHolding(bytes);
  LineBreak scanned = LineBreak::Cr;
  FUZZ_CHECK(ScanLineBreak(file, scanned, block));
  FUZZ_CHECK_EQ(scanned, doc.lineBreak);
  std::rewind(file);
  {
    LineReader reader(file, block);
    CheckLineReader(reader, doc.lines);
  }
  std::rewind(file);
  {
    LineReader reader(file, block);
    CheckRuns(reader, bytes, doc.lines.size());
  }
  std::fclose(file);
  {
    LineReader reader{std::string(bytes)};
    CheckLineReader(reader, doc.lines);
  }
  {
    LineReader reader{std::string(bytes)};
    CheckRuns(reader, bytes, doc.lines.size());
  }
  return 0;
}
