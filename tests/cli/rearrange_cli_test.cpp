// wirko-cli sort, arrange and expand-tabs, byte for byte, with every kind of
// line break.
#include <string>

#include "clirun.h"

namespace {

// Runs the rearranging commands through Run and checks exit status, output and the bytes left on
// disk. Table cases are written with "\n" only; WithBreaks converts both the input and the
// expected text, so one row serves each break kind. The later tests put one file through
// successive runs, so there each step depends on what the previous one left.
class RearrangeCli : public CliTest {
 protected:
  // The text with its "\n" written as the given line break.
  static std::string WithBreaks(std::string text, const std::string& lineBreak) {
    std::string out;
    // Going character by character keeps an inserted "\r\n" from being converted again: "a\nb"
    // becomes "a\r\nb".
    for (char c : text) out += c == '\n' ? lineBreak : std::string(1, c);
    return out;
  }
};

TEST_F(RearrangeCli, CommandsKeepTheLineBreakKind) {
  struct {
    std::string args;
    std::string input;
    std::string output;
  } cases[] = {
      {"sort", "b\nB\na\nA", "A\nB\na\nb"},
      {"sort --descending", "b\nB\na\nA", "b\na\nB\nA"},
      {"sort --lines 3:5", "z\ny\nc\nb\na\nx", "z\ny\na\nb\nc\nx"},
      {"sort --lines 4:5 --remove-duplicates", "a\na\nb\na\na", "a\nb\na"},
      {"sort --numbers", "10 X\n9 Y\n9 A\nP1\n\n010 B", "9 A\n9 Y\n010 B\n10 X\n\nP1"},
      // The empty line after a final break is the file's end, not a line: it
      // stays at the end; empty lines inside the file sort as lines.
      {"sort", "b\na\n", "a\nb\n"},
      {"sort", "b\n\na\n", "\na\nb\n"},
      {"sort --lines 2:3", "c\nb\na\n", "c\na\nb\n"},
      {"sort --lines 2:4", "c\nb\na\n", "c\na\nb\n"},
      {"sort --key 1:id", "P10\n10a\n2\nP2\n1\n10", "1\n2\n10\n10a\nP2\nP10"},
      // Ties by the next key; a field that is no number last, in either direction.
      {"sort --key 2:number:desc --key 1", "b 1\na 2,5\nc\nd 2.5\na 1",
       "d 2.5\na 1\nb 1\na 2,5\nc"},
      {"--decimal-separator , sort --key 2:number", "b 10\nc 2.5\na 2,5", "a 2,5\nb 10\nc 2.5"},
      {"sort --key=1:number --remove-duplicates", "5 a\n4 b\n5 a\n4 b", "4 b\n5 a"},
      {"sort --key 1:id --lines 2:3", "z\nP10\nP9\na", "z\nP9\nP10\na"},
      {"arrange --width 6", "12\t7.25  A\n\n  x", "12    7.25  A\n\nx"},
      {"arrange --width 6 --right", "12\t7.25  A", "    12  7.25     A"},
      {"arrange --width 6 --count 1", "A B C", "A      B C"},
      {"arrange --tabs", "   A  B", "A\tB"},
      {"arrange --tabs --count 2", "A B C D\nA B", "A\tB\tC D\nA\tB\t"},
      {"expand-tabs", "\tX\nabcdefghijklm\tX\nabcdefghijklmn\tX",
       std::string(14, ' ') + "X\nabcdefghijklm X\nabcdefghijklmn" + std::string(14, ' ') + "X"},
  };
  for (const char* lineBreak : {"\r\n", "\n", "\r"}) {
    for (const auto& c : cases) {
      const std::string path = File("in.txt", WithBreaks(c.input, lineBreak));
      CliRun r = Run(c.args + " '" + path + "'");
      EXPECT_EQ(r.status, 0) << c.args << r.err;
      EXPECT_EQ(r.out, WithBreaks(c.output, lineBreak)) << c.args;
    }
  }
}

TEST_F(RearrangeCli, InPlaceRewritesTheFile) {
  const std::string path = File("in.txt", "b\r\na\r\n\tc");
  EXPECT_EQ(Run("--in-place expand-tabs '" + path + "'").status, 0);
  // Only this run asks for a backup, so the .bak holds the text with the tab already expanded to
  // 14 blanks, not the first input. Blanks sort before letters, which moves c to the top.
  EXPECT_EQ(Run("--in-place --backup sort '" + path + "'").status, 0);
  EXPECT_EQ(ReadFileBytes(path), "              c\r\na\r\nb");
  EXPECT_EQ(ReadFileBytes(path + ".bak"), "b\r\na\r\n              c");
}

TEST_F(RearrangeCli, TooLargeNumberAndBadOptionsChangeNothing) {
  // The number that sort --numbers refuses stands between two it can read, so a partly written
  // result would show.
  const std::string path = File("in.txt", "2 a\n99999999999 b\n1 c");
  CliRun r = Run("--in-place sort --numbers '" + path + "'");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "wirko-cli: '99999999999' nie jest prawidłową wartością całkowitą.\n");
  EXPECT_EQ(ReadFileBytes(path), "2 a\n99999999999 b\n1 c");
  r = Run("sort --numbers '" + path + "'");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");

  // The file has three lines and no final break, so 1:4 reaches past its end, unlike the 2:4 case
  // above. 1001 is refused as key, width and count alike.
  for (const char* args : {"sort --lines 0:2", "sort --lines 2:1", "sort --lines 1:4", "sort --lines 2",
                           "sort --lines x:2", "sort --key 0", "sort --key 1001", "sort --key x",
                           "sort --key +1", "sort --key 1:", "sort --key ''", "sort --key 1:text:number",
                           "sort --key 1:desc:id", "sort --key 1:id:desc:desc", "sort --key 1:DESC",
                           "sort --key 1 --key", "arrange --width 0", "arrange --width 1001",
                           "arrange --count -1", "arrange --count 1001", "expand-tabs --width 8"}) {
    r = Run(std::string(args) + " '" + path + "'");
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.out, "") << args;
    EXPECT_FALSE(r.err.empty()) << args;
  }
}

}  // namespace
