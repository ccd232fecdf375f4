/*
 * Holds the block-wise line readers to what ParseDocument makes of the whole text, so a block edge
 * must never change a line or the break kind. ReadAll and ReadAllRuns drain a LineReader by single
 * lines or by runs of lines, checking on the way what the reader promises about the byte after
 * each piece. The sixteen-byte break searches are compared with plain string searches on random
 * texts. The last tests cover lines longer than a block, failed reads and ReadFileBlocks.
 */
#include "core/text/linereader.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "common/temporaryfile.h"

namespace wirko {
namespace {

// Every text of up to seven bytes of 'a', CR and LF: each mix of breaks, a
// final break or none, and a CR LF cut by every block edge.
std::vector<std::string> SmallTexts() {
  std::vector<std::string> texts{""};
  for (std::size_t from = 0, length = 1; length <= 7; ++length) {
    // The range from..to holds the texts one byte shorter than length; to is fixed before the
    // inner loop because push_back grows the vector. The result is 1 + 3 + 9 + ... + 2187 = 3280
    // texts.
    const std::size_t to = texts.size();
    for (std::size_t i = from; i < to; ++i)
      for (const char c : {'a', '\r', '\n'}) texts.push_back(texts[i] + c);
    from = to;
  }
  return texts;
}

std::FILE* FileWith(const std::string& bytes) {
  std::FILE* file = TemporaryFile();
  if (file == nullptr) {
    ADD_FAILURE() << "no temporary file";
    // ASSERT macros return void, so they cannot be used in a function that returns a value.
    std::abort();
  }
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  // Without the rewind, reading would start after the last byte written. The caller closes the
  // file.
  std::rewind(file);
  return file;
}

Lines ReadAll(LineReader& reader) {
  Lines lines;
  std::string_view line;
  while (reader.Next(line)) {
    // What follows a line is its break, or NUL after the last.
    const char after = line.data()[line.size()];
    // Finished is already true while the last line is being handed out, not only after Next
    // returns false.
    EXPECT_TRUE(reader.Finished() ? after == '\0' : after == '\r' || after == '\n');
    EXPECT_EQ(reader.LineNumber(), lines.size() + 1);
    lines.emplace_back(line);
  }
  EXPECT_FALSE(reader.Failed());
  return lines;
}

// The lines of the runs NextRun gives, split by the rules each run states.
Lines ReadAllRuns(LineReader& reader) {
  Lines lines;
  std::string_view run;
  while (reader.NextRun(run)) {
    const char after = run.data()[run.size()];
    if (!reader.Finished()) {
      // Each run but the last ends with a break, so no line is split between two runs.
      EXPECT_TRUE(!run.empty() && (run.back() == '\r' || run.back() == '\n'));
      EXPECT_FALSE(run.back() == '\r' && after == '\n') << "a CR LF cut between runs";
    } else {
      EXPECT_EQ(after, '\0');
    }
    std::size_t start = 0;
    for (;;) {
      const char* end = FindLineBreak(run.data() + start, run.data() + run.size());
      const auto at = static_cast<std::size_t>(end - run.data());
      if (at == run.size()) {
        // In a run before the last, nothing may remain after its final break. In the last run the
        // rest is a line even when empty: "a\r\n" gives "a", then start is 3, the run's size, and
        // "" is added.
        EXPECT_TRUE(reader.Finished() || start == at);
        if (reader.Finished()) lines.emplace_back(run.substr(start));
        break;
      }
      lines.emplace_back(run.substr(start, at - start));
      // A CR LF is one break and is stepped over whole; a lone CR or LF counts as one byte.
      start = at + (run[at] == '\r' && at + 1 < run.size() && run[at + 1] == '\n' ? 2 : 1);
    }
  }
  EXPECT_FALSE(reader.Failed());
  return lines;
}

TEST(LineReader, GivesTheLinesAndBreakKindOfParseDocumentAcrossBlockEdges) {
  for (const std::string& text : SmallTexts()) {
    SCOPED_TRACE(::testing::PrintToString(text));
    const Document whole = ParseDocument(text);
    // The small blocks put edges inside these texts of at most seven bytes, while 64 holds any of
    // them whole.
    for (const std::size_t block : {2, 3, 5, 64}) {
      std::FILE* file = FileWith(text);
      LineReader reader(file, block);
      EXPECT_EQ(ReadAll(reader), whole.lines) << block;
      std::fclose(file);
      file = FileWith(text);
      LineReader runs(file, block);
      EXPECT_EQ(ReadAllRuns(runs), whole.lines) << block;
      std::fclose(file);

      LineBreakScan scan;
      // The empty text never reaches Feed, so a fresh scan must already give ParseDocument's
      // default kind.
      for (std::size_t at = 0; at < text.size(); at += block)
        scan.Feed(std::string_view(text).substr(at, block));
      EXPECT_EQ(scan.Kind(), whole.lineBreak) << block;

      file = FileWith(text);
      LineBreak kind{};
      ASSERT_TRUE(ScanLineBreak(file, kind, block));
      EXPECT_EQ(kind, whole.lineBreak) << block;
      std::fclose(file);
    }
    LineReader inMemory(text);
    EXPECT_EQ(ReadAll(inMemory), whole.lines);
    LineReader runsInMemory(text);
    EXPECT_EQ(ReadAllRuns(runsInMemory), whole.lines);
  }
}

TEST(LineBreaks, CountedAndFoundAsParseDocumentSplits) {
  // Texts long enough for the sixteen-byte steps, breaks at every offset
  // from either end and a CR LF across every step edge.
  std::mt19937 random(7);
  for (int round = 0; round < 3010; ++round) {
    // The last few are long enough to fill a counting lane many times over.
    std::string text(round < 3000 ? random() % 100 : 20000 + random() % 100, 'a');
    // A density of 1 makes each character a break, in every tenth round and so also in the long
    // round 3000; otherwise about one in density is.
    const int density = round % 10 == 0 ? 1 : 1 + static_cast<int>(random() % 20);
    for (char& c : text)
      if (static_cast<int>(random() % density) == 0) c = "\r\n"[random() % 2];
    SCOPED_TRACE(::testing::PrintToString(text));
    const char* begin = text.data();
    const char* end = begin + text.size();
    // A text has one line more than breaks, with CR LF counted once: "a\r\nb" has one break and
    // two lines.
    EXPECT_EQ(CountLineBreaks(begin, end), ParseDocument(text).lines.size() - 1);
    const std::size_t first = text.find_first_of("\r\n");
    EXPECT_EQ(FindLineBreak(begin, end), first == std::string::npos ? end : begin + first);
    const std::size_t last = text.find_last_of("\r\n");
    // With no break found this search gives nullptr, whereas FindLineBreak gives end. For a
    // closing CR LF it points at the LF.
    EXPECT_EQ(FindLastLineBreak(begin, end), last == std::string::npos ? nullptr : begin + last);
  }
}

TEST(LineReader, LinesLongerThanTheBlockAreWhole) {
  const std::string longLine(10000, 'x');
  const std::string text = "1\r\n" + longLine + "\r" + longLine + "\n\n" + longLine;
  const Lines lines{"1", longLine, longLine, "", longLine};
  std::FILE* file = FileWith(text);
  // A line of 10000 bytes spans hundreds of these blocks, yet Next must give it as one contiguous
  // view.
  LineReader reader(file, 16);
  EXPECT_EQ(ReadAll(reader), lines);
  std::fclose(file);
  file = FileWith(text);
  LineReader runs(file, 16);
  EXPECT_EQ(ReadAllRuns(runs), lines);
  std::fclose(file);
}

TEST(LineReader, AFileThatCannotBeReadIsAFailureNotAnEnd) {
#ifdef _WIN32
  GTEST_SKIP() << "the Windows C library reports no error for a read from a write-only stream";
#endif
  const std::string path =
      (std::filesystem::temp_directory_path() / "wirko_linereader_write_only.txt").string();
  std::FILE* writeOnly = std::fopen(path.c_str(), "wb");
  ASSERT_NE(writeOnly, nullptr);
  LineReader reader(writeOnly, 16);
  std::string_view line;
  EXPECT_FALSE(reader.Next(line));
  // Next returns false both at the end and on an error; only Failed tells them apart.
  EXPECT_TRUE(reader.Failed());
  LineBreak kind{};
  EXPECT_FALSE(ScanLineBreak(writeOnly, kind, 16));
  std::fclose(writeOnly);
  std::filesystem::remove(path);
}

TEST(ReadFileBlocks, GivesTheFileInBlocksUntilToldToStop) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "wirko_readfileblocks";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "text.txt").string();
  const std::string text = "1 2\r\n3 4\r\n5 6";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);

  std::string read;
  int blocks = 0;
  EXPECT_FALSE(ReadFileBlocks(path, [&](std::string_view block) {
    read += block;
    ++blocks;
    return true;
  }, 4));
  EXPECT_EQ(read, text);
  // The text has 13 bytes, so blocks of 4 come as 4, 4, 4 and 1.
  EXPECT_EQ(blocks, 4);
  blocks = 0;
  // The callback returns false on its second call, which ends the reading there; stopping early is
  // not reported as an error.
  EXPECT_FALSE(ReadFileBlocks(path, [&](std::string_view) { return ++blocks < 2; }, 4));
  EXPECT_EQ(blocks, 2);

  const FileError missing = ReadFileBlocks((folder / "none.txt").string(), [](std::string_view) { return true; });
  EXPECT_TRUE(missing);
  EXPECT_NE(missing.message.find("Nie można otworzyć pliku"), std::string::npos);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace wirko
