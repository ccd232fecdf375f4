// wirko-cli check, mark and count, run as a separate process on temporary files.
#include <string>

#include "clirun.h"
#include "core/text/cp1250.h"

namespace {

namespace fs = std::filesystem;

// File hides the function of the same name in CliTest, so the tests can spell Polish text in UTF-8
// literals while the command reads Windows-1250. The messages the command prints are compared with
// UTF-8 literals, unconverted.
class LineToolsCli : public CliTest {
 protected:
  // Writes Windows-1250 bytes given in UTF-8 and returns the path.
  std::string File(const std::string& name, const std::string& utf8) const {
    // The qualified name is needed: a bare File would call this function again without end.
    return CliTest::File(name, wirko::Utf8ToCp1250(utf8));
  }
  static std::string Read(const std::string& path) { return ReadFileBytes(path); }
};

TEST_F(LineToolsCli, MarkToolsPrintLineNumbers) {
  std::string abaa = File("abaa.txt", "A\r\nB\r\nA\r\nA");
  std::string blanks = File("blanks.txt", "1 2\n   \t\n,\n\nab\nAB\n");
  struct {
    std::string args;
    std::string out;
  } cases[] = {
      {"mark duplicates '" + abaa + "'", "3\n4\n"},
      {"mark singles '" + abaa + "'", "2\n"},
      // The empty line after the final break is the file's end, no line.
      {"mark empty '" + blanks + "'", "2\n4\n"},
      {"mark with ab '" + blanks + "'", "5\n"},
      {"mark without ab '" + blanks + "'", "1\n2\n3\n4\n6\n"},
      {"mark with '' '" + blanks + "'", ""},
  };
  for (const auto& c : cases) {
    CliRun r = Run(c.args);
    EXPECT_EQ(r.status, 0) << c.args;
    EXPECT_EQ(r.out, c.out) << c.args;
  }
}

TEST_F(LineToolsCli, TextArgumentIsConvertedToWindows1250) {
  std::string path = File("pl.txt", "Łąka 1\nłąka 2\nŁąka 3\n");
  EXPECT_EQ(Run("mark with 'Łą' '" + path + "'").out, "1\n3\n");
  EXPECT_EQ(Run("count 'ąka' '" + path + "'").out, "Tekst wystąpił 3 razy w 3 liniach.\n");
  // A character Windows-1250 lacks is neither turned into a '?' that could
  // match nor taken as a text found nowhere: the command is refused.
  std::string marks = File("q.txt", "a?b\nab\n");
  // The third command would delete lines in place, which is why the file's bytes are checked after
  // the loop.
  for (const char* args : {"mark with 'a中b' '", "count 'a中b' '", "mark without 'a中b' --delete --in-place '"}) {
    const CliRun run = Run(args + marks + "'");
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_EQ(run.out, "") << args;
    EXPECT_NE(run.err.find("Windows-1250"), std::string::npos) << args << run.err;
  }
  EXPECT_EQ(Read(marks), wirko::Utf8ToCp1250("a?b\nab\n"));
}

TEST_F(LineToolsCli, DeleteWritesDocumentWithoutMarkedLines) {
  std::string path = File("dup.txt", "A\r\nB\r\nA\r\nC\r\nB\r\n");
  CliRun r = Run("mark duplicates --delete '" + path + "'");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "A\r\nB\r\nC\r\n");
  EXPECT_EQ(Read(path), "A\r\nB\r\nA\r\nC\r\nB\r\n");  // input untouched

  // Empty lines go, the file's end stays.
  path = File("empty.txt", "A\r\n\r\nB\r\n \r\n");
  r = Run("--in-place mark empty --delete '" + path + "'");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(Read(path), "A\r\nB\r\n");
  // With every line gone the file is empty.
  r = Run("--in-place mark without X --delete '" + path + "'");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(Read(path), "");
}

TEST_F(LineToolsCli, DuplicatePointNumbersByColumn) {
  const std::string points = "5 100.00 200.00\r\n5 100.00 200.01\r\n6 1 2\r\n\r\n7";
  const std::string path = File("points.txt", points);
  struct {
    std::string args;
    std::string out;
  } cases[] = {
      {"mark duplicates --column 1", "2\n"},
      {"mark singles --column 1", "3\n5\n"},
      {"mark singles --column 3", "1\n2\n3\n"},
      {"mark duplicates --column 1 --delete", "5 100.00 200.00\r\n6 1 2\r\n\r\n7"},
      // The empty line is no point: it stays.
      {"mark singles --column 1 --delete", "5 100.00 200.00\r\n5 100.00 200.01\r\n"},
  };
  for (const auto& c : cases) {
    const CliRun r = Run(c.args + " '" + path + "'");
    EXPECT_EQ(r.status, 0) << c.args << r.err;
    EXPECT_EQ(r.out, c.out) << c.args;
  }
  EXPECT_EQ(Run("--in-place mark duplicates --column=2 --delete '" + path + "'").status, 0);
  EXPECT_EQ(Read(path), "5 100.00 200.00\r\n6 1 2\r\n\r\n7");
}

TEST_F(LineToolsCli, EmptyDocumentMarksNothing) {
  std::string path = File("empty.txt", "");
  // If an empty file counted as one empty line, that line would lack x and be printed as 1.
  EXPECT_EQ(Run("mark without x '" + path + "'").out, "");
  EXPECT_EQ(Run("mark empty '" + path + "'").out, "");
  EXPECT_EQ(Run("count x '" + path + "'").out, "Tekst wystąpił 0 razy w 0 liniach.\n");
}

TEST_F(LineToolsCli, CountFromStandardInput) {
  std::string path = File("aaaa.txt", "aaaa");
  // Matches do not overlap: aaaa holds aa at its first and third letter, which makes 2, not 3.
  CliRun r = Run("count aa < '" + path + "'");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Tekst wystąpił 2 razy w 1 liniach.\n");
}

TEST_F(LineToolsCli, CheckReportsEveryFaultyLine) {
  std::string angles = File("katy.txt", "1 2 3 100\n1 2 1 x\n\n1 2 3\n4 5 6 401 komentarz\n");
  CliRun r = Run("check katy '" + angles + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "2: Powtarzają się numery w planie kąta\n"
            "4: Każda linia musi składać się z 4 kolumn i ewentualnego komentarza.\n"
            "5: Kąt musi byc w zakresie 0 do 400\n");

  std::string lengths = File("dl.txt", "1 2 0\n1 2 -1\n");
  for (const char* word : {"dlugosci", "długości"}) {
    r = Run(std::string("check ") + word + " '" + lengths + "'");
    EXPECT_EQ(r.status, 1) << word;
    EXPECT_EQ(r.out, "2: Długość musi być większa od zera\n") << word;
  }
}

TEST_F(LineToolsCli, CheckOfCorrectFileAndDecimalSeparator) {
  // The decimal point is the default, so the commas fail at first; the blank second line is no
  // fault in either run.
  std::string xy = File("xy.txt", "Kościół 5500000,12 7500000,34\n   \n");
  CliRun r = Run("check xy '" + xy + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "1: Współrzędne nie są liczbą!\n");
  r = Run("--decimal-separator , check xy '" + xy + "'");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Plik jest poprawny.\n");
  std::string azimuths = File("az.txt", "1 1 100 -5\n");
  EXPECT_EQ(Run("check azymuty '" + azimuths + "'").out, "Plik jest poprawny.\n");
}

TEST_F(LineToolsCli, UsageErrors) {
  std::string path = File("a.txt", "a\n");
  for (const char* args : {"check", "check kąty", "mark", "mark twice", "mark with", "count"}) {
    // Standard input is redirected so that a command wrongly accepting its arguments would read
    // this file and not wait for a terminal.
    CliRun r = Run(std::string(args) + " < '" + path + "'");
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.out, "") << args;
  }
  EXPECT_EQ(Run("count a '" + (dir_ / "missing.txt").string() + "'").status, 2);
}

}  // namespace
