// wirko-cli replace and find-chars, run as a separate process on temporary files.
#include <string>

#include "clirun.h"
#include "core/text/cp1250.h"

namespace {

// Stores the test text as Windows-1250 and checks what replace and find-chars print. The document
// from replace is compared in Windows-1250, while messages and the find-chars report are compared
// as UTF-8. File here hides the base class's method of that name, so a test that needs exact bytes
// calls CliTest::File.
class SearchCli : public CliTest {
 protected:
  // Writes Windows-1250 bytes given in UTF-8 and returns the path.
  std::string File(const std::string& name, const std::string& utf8) const {
    // The qualified name is needed: a plain File would call this method again without end.
    return CliTest::File(name, wirko::Utf8ToCp1250(utf8));
  }
  static std::string Cp1250(const std::string& utf8) { return wirko::Utf8ToCp1250(utf8); }
};

TEST_F(SearchCli, ReplaceWritesTheDocumentAndCounts) {
  const std::string path = File("pl.txt", "Łąka ŁĄKA łąkowy łąk-a\r\naaa\r\nxa\r\n");
  // Matching ignores case unless --match-case is given. "replace a b" counts 1 each in Łąka, ŁĄKA
  // and łąk-a, 3 in aaa and 1 in xa, 7 in all; ą is a different letter. With --whole-words the
  // hyphen ends a word, so łąk matches in łąk-a but not in łąkowy.
  struct {
    std::string args;
    std::string out;  // UTF-8, compared as Windows-1250
    std::string err;
  } cases[] = {
      {"replace łąka pole", "pole pole łąkowy łąk-a\r\naaa\r\nxa\r\n", "Zamieniono 2 tekstów.\n"},
      {"replace --match-case Łąka pole", "pole ŁĄKA łąkowy łąk-a\r\naaa\r\nxa\r\n",
       "Zamieniono 1 tekstów.\n"},
      {"replace --whole-words łąk Ż", "Łąka ŁĄKA łąkowy Ż-a\r\naaa\r\nxa\r\n",
       "Zamieniono 1 tekstów.\n"},
      {"replace a b", "Łąkb ŁĄKb łąkowy łąk-b\r\nbbb\r\nxb\r\n", "Zamieniono 7 tekstów.\n"},
      {"replace brak x", "Łąka ŁĄKA łąkowy łąk-a\r\naaa\r\nxa\r\n", "Zamieniono 0 tekstów.\n"},
  };
  for (const auto& c : cases) {
    CliRun r = Run(c.args + " '" + path + "'");
    EXPECT_EQ(r.status, 0) << c.args;
    EXPECT_EQ(r.out, Cp1250(c.out)) << c.args;
    EXPECT_EQ(r.err, c.err) << c.args;
  }

  // In place with a backup; the line-break kind and the missing last break stay.
  const std::string lf = File("lf.txt", "1 2\nx 2");
  // --backup takes no value: 2 is the text sought and ż its replacement.
  CliRun r = Run("replace --in-place --backup 2 ż '" + lf + "'");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(ReadFileBytes(lf), Cp1250("1 ż\nx ż"));
  EXPECT_EQ(ReadFileBytes(lf + ".bak"), "1 2\nx 2");

  // Mixed line breaks are written as CR LF, as the editor saves them, and
  // that is told.
  const std::string mixed = CliTest::File("mixed.txt", "a\r\nb a\nc\r");
  r = Run("replace a x < '" + mixed + "'");
  EXPECT_EQ(r.out, "x\r\nb x\r\nc\r\n");
  EXPECT_EQ(r.err,
            "wirko-cli: uwaga: standardowe wejście ma różne znaki końca wiersza (CR LF, LF i CR); wynik ma "
            "wszędzie CR LF\nZamieniono 2 tekstów.\n");
}

TEST_F(SearchCli, FindCharsListsEveryMatch) {
  // Columns count from 1 and a tab counts as one: in "7,5\t8,25" the commas are at 2 and 6.
  const std::string path = File("xy.txt", "12.50 1O5.2\r\n7,5\t8,25\r\n3.0 ż\r\n");
  struct {
    std::string args;
    // 1 when characters were found, 0 when none were.
    int status;
    std::string out;
  } cases[] = {
      {"find-chars", 1, "1:8: O\n2:2: ,\n2:6: ,\n3:5: ż\n"},
      {"find-chars --list '1234567890.,O'", 1, "3:5: ż\n"},
      {"find-chars --in-list --list ,ż", 1, "2:2: ,\n2:6: ,\n3:5: ż\n"},
      {"find-chars --in-list --list Q", 0, "W pliku brak szukanych znaków.\n"},
  };
  for (const auto& c : cases) {
    CliRun r = Run(c.args + " '" + path + "'");
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_EQ(r.out, c.out) << c.args;
  }
  const std::string clean = File("clean.txt", "1 2.5\r\n\t3\r\n");
  CliRun r = Run("find-chars < '" + clean + "'");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "W pliku brak szukanych znaków.\n");
}

TEST_F(SearchCli, TextOutsideTheCodePageIsAUsageError) {
  const std::string original = "a中b ab\r\n";
  const std::string path = CliTest::File("q.txt", original);
  for (const std::string args :
       {"replace 'a中b' x", "replace a '中'", "replace \"$(printf '\\377')\" x", "find-chars --list '1中'",
        "--in-place replace 'a中b' x"}) {
    CliRun r = Run(args + " '" + path + "'");
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.out, "") << args;
    // The byte \377 (0xFF) never occurs in valid UTF-8, so its message may name UTF-8 instead of
    // the code page.
    EXPECT_TRUE(r.err.find("Windows-1250") != std::string::npos ||
                r.err.find("UTF-8") != std::string::npos)
        << args << ": " << r.err;
  }
  // The last case ran with --in-place, so the file itself must be checked too.
  EXPECT_EQ(ReadFileBytes(path), original);
}

}  // namespace
