// The file's end is not a line: the empty line after a final line break is
// given to no command, and a document that ended with a line break is
// written ending with exactly one.
#include <string>
#include <vector>

#include "clirun.h"

namespace {

std::string WithBreaks(std::string text, const std::string& lineBreak) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += lineBreak;
    else
      out += c;
  }
  return out;
}

// Every command, on a text without and with a final line break: the break
// changes nothing but that a document written ends with it, and that a
// report is the same.
TEST_F(CliTest, EveryCommandLeavesTheFilesEndAlone) {
  const std::vector<std::string> texts = {
      "3 5500000.50 7400000.25 12.5\n"
      "\n"
      "1 5500001.00 7400001.00 399\n"
      "   \n"
      "2\t5500002.75  7400002.5 P\n"
      "1 5500001.00 7400001.00 399\n"
      "10 5605000 4500000 7",
      "1 5605000 4500000",
  };
  // Commands that write the document, and commands that report on it.
  const char* const documents[] = {
      "transform --from 8 --to 10", "transform --from 1 --to 8 --result-column 2",
      "round --column 2 --decimals 1", "dms --to-dms --decimal-column 4",
      "dms --to-decimal --degrees-column 2 --decimal-column 6", "godla --x-column 2",
      "godla --scheme 7 --x-column 2", "sort", "sort --descending --remove-duplicates", "sort --numbers",
      "sort --numbers --remove-duplicates", "arrange", "arrange --tabs --count 2",
      "arrange --right --width 6", "expand-tabs", "replace 5 X", "mark duplicates --delete",
      "mark singles --delete", "mark empty --delete", "mark with 5 --delete", "mark without 5 --delete",
      "sort --key 1:id --key 2:number:desc", "mark duplicates --column 2 --delete",
      "mark singles --column 1 --delete", "columns 1,3,2,4-", "columns 2- --separator=,",
      "compute --column 2 --add 0.001", "compute --column 3 --negate --result-column 2",
      "renumber --column 1 --start P007",
  };
  const char* const reports[] = {
      "mark duplicates", "mark singles", "mark empty",   "mark with 5",      "mark without 5",
      "count 5",         "check xy",     "check katy",   "check dlugosci",   "check azymuty",
      "find-chars",      "mark duplicates --column 2", "mark singles --column 1",
  };
  for (const std::string lineBreak : {"\r\n", "\n", "\r"}) {
    for (const std::string& text : texts) {
      const std::string without = WithBreaks(text, lineBreak);
      const std::string withEnd = without + lineBreak;
      const std::string plain = File("plain.txt", without);
      const std::string ended = File("ended.txt", withEnd);
#ifdef _WIN32
      const bool blockSizes[] = {false};
#else
      // Also with blocks of a few bytes, so that lines and breaks cross them.
      const bool blockSizes[] = {false, true};
#endif
      for (const bool smallBlocks : blockSizes) {
        const char* block = smallBlocks ? "(small blocks)" : "";
        auto run = [&](const char* args, const std::string& file) {
          const std::string command = std::string(args) + " '" + file + "'";
          if (!smallBlocks) return Run(command);
          return Run("--version >/dev/null; WIRKO_CLI_BLOCK_BYTES=5 '" + std::string(WIRKO_CLI) + "' " + command);
        };
        for (const char* args : documents) {
          const CliRun a = run(args, plain), b = run(args, ended);
          const std::string what = std::string(args) + " " + ::testing::PrintToString(without) + " " + block;
          EXPECT_EQ(a.status, 0) << what << a.err;
          EXPECT_EQ(b.status, 0) << what << b.err;
          EXPECT_EQ(b.out, a.out.empty() ? "" : a.out + lineBreak) << what;
        }
        for (const char* args : reports) {
          const CliRun a = run(args, plain), b = run(args, ended);
          const std::string what = std::string(args) + " " + ::testing::PrintToString(without) + " " + block;
          EXPECT_EQ(b.status, a.status) << what;
          EXPECT_EQ(b.out, a.out) << what;
        }
      }
    }
  }
}

// Empty lines inside the file are lines as before; the empty text has none.
TEST_F(CliTest, EmptyLinesInsideTheFileAreLines) {
  const struct {
    const char* args;
    std::string input;
    std::string output;
  } cases[] = {
      {"sort", "b\r\n\r\na\r\n", "\r\na\r\nb\r\n"},
      {"transform --from 8 --to 10", "\r\n", "  ###  ###  \r\n"},
      {"transform --from 8 --to 10", "\r\n\r\n", "  ###  ###  \r\n  ###  ###  \r\n"},
      {"transform --from 8 --to 10", "", ""},
      {"round", "\n", " ### \n"},
      {"mark empty --delete", "a\r\n\r\n", "a\r\n"},
      {"mark empty --delete", "\r\n\r\n", ""},
      {"mark duplicates --delete", "x\r\n\r\n\r\n", "x\r\n\r\n"},
      {"mark empty", "a\r\n\r\n", "2\n"},
      {"mark empty", "\r\n", "1\n"},
      {"mark singles", "\r\n", "1\n"},
      {"mark empty", "", ""},
      {"mark without a", "a\r\n\r\nb\r\n", "2\n3\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = Run(std::string(c.args) + " '" + File("in.txt", c.input) + "'");
    EXPECT_EQ(run.status, 0) << c.args << run.err;
    EXPECT_EQ(run.out, c.output) << c.args << " " << ::testing::PrintToString(c.input);
  }
  // A range reaching the file's end stops before it; one beyond it is refused.
  const std::string file = File("range.txt", "c\nb\na\n");
  EXPECT_EQ(Run("sort --lines 2:4 '" + file + "'").out, "c\na\nb\n");
  EXPECT_EQ(Run("sort --lines 4:4 '" + file + "'").out, "c\nb\na\n");
  EXPECT_EQ(Run("sort --lines 2:5 '" + file + "'").status, 2);
  // Written back in place, the file still ends with its one line break.
  EXPECT_EQ(Run("--in-place transform --from 8 --to 10 '" + file + "'").status, 0);
  EXPECT_EQ(ReadFileBytes(file), "c  ###  ###  \nb  ###  ###  \na  ###  ###  \n");
}

}  // namespace
