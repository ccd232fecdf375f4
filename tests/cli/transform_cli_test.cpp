// wirko-cli transform reproduces the transformation tool's document pass.
#include <string>

#include "clirun.h"

namespace {

// Runs transform on small point files and checks the text it prints, the list of systems and the
// usage errors. Input writes each text to a new file and returns its path, which the tests put
// unquoted at the end of a command, so it must hold no blanks or shell characters. Some
// expectations are the outputs of earlier runs on the same file rather than fixed text.
class TransformCli : public CliTest {
 protected:
  std::string Input(const std::string& bytes) {
    return File("input" + std::to_string(++inputs_) + ".txt", bytes);
  }

 private:
  // Raised before use, so names run input1.txt, input2.txt and a test can hold several files at
  // once.
  int inputs_ = 0;
};

TEST_F(TransformCli, DocumentPassExamples) {
  const std::string file = Input(
      "1 5762899.7724 7500000.0000 100.0\r\n"
      "\r\n"
      "   \r\n"
      "Nr X Y\r\n"
      "2 5762899.7724 7500000.0000");
  const CliRun r = Run("transform --from 8 --to 10 " + file);
  EXPECT_EQ(r.status, 0);
  // The two results go at the end of the line, with two blanks before, between and after them. A
  // line without usable coordinates, even an empty one, gets ### in both places.
  EXPECT_EQ(r.out,
            "1 5762899.7724 7500000.0000 100.0  461197.2429  637253.1611  \r\n"
            "  ###  ###  \r\n"
            "     ###  ###  \r\n"
            "Nr X Y  ###  ###  \r\n"
            "2 5762899.7724 7500000.0000  461197.2429  637253.1611  ");

  // An EPSG code names the same system as its number, in either option.
  EXPECT_EQ(Run("transform --from EPSG:2178 --to EPSG:2180 " + file).out, r.out);
  EXPECT_EQ(Run("transform --from=epsg:2178 --to 10 " + file).out, r.out);

  const std::string second = Input("A 5762899.7724 7500000.0000 B C\n");
  // Field 4 is B, so the results go in before it.
  EXPECT_EQ(Run("transform --from=8 --to=19 --result-column 4 " + second).out,
            "A 5762899.7724 7500000.0000   5761038.2120  4500000.0000  B C\n");
}

TEST_F(TransformCli, OptionsAndColumns) {
  // X in column 1, a datum change, and a 1965 zone with each correction.
  const std::string file = Input("5762899.7724 7500000.0000");
  EXPECT_EQ(Run("transform --from 8 --to 13 --x-column 1 --result-column 1 " + file).out,
            "  5763474.7320  7500124.1460  5762899.7724 7500000.0000");
  const std::string zone1 = Input("P 5487000 4607000");
  const std::string none = Run("transform --from 1 --to 8 --correction 0 " + zone1).out;
  const std::string conformal = Run("transform --from 1 --to 8 --correction 1 " + zone1).out;
  const std::string polynomial = Run("transform --from 1 --to 8 --correction 2 " + zone1).out;
  // Neighbouring settings must give different results; the coordinates themselves are not checked.
  EXPECT_NE(none, conformal);
  EXPECT_NE(conformal, polynomial);
  EXPECT_EQ(Run("transform --from 1 --to 8 " + zone1).out, polynomial);  // the default
}

TEST_F(TransformCli, ListAndUsageErrors) {
  const CliRun list = Run("transform --list");
  EXPECT_EQ(list.status, 0);
  // rfind from position 0 can match only at the start, so this tests the first line.
  EXPECT_EQ(list.out.rfind("1\t1965 strefa 1\tEPSG:3120\n", 0), 0u);
  EXPECT_NE(list.out.find("\n11\t1942 pasy 3 stopniowe poł. 15\tEPSG:3329\n"), std::string::npos);
  // The line break right after the name shows that this system is listed without an EPSG column.
  EXPECT_NE(list.out.find("\n18\tUTM poł. 15\n"), std::string::npos);
  EXPECT_NE(list.out.find("\n21\tGUGIK80\n"), std::string::npos);
  EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 21);

  const std::string file = Input("1 2 3");
  // The list has 21 systems, so 0 and 22 fall outside it. EPSG:2178 is system 8, so that pair is
  // refused as equal although the spellings differ.
  const struct {
    const char* args;
    const char* message;
  } errors[] = {
      {"transform --to 10", "--from"},
      {"transform --from 0 --to 10", "--from"},
      {"transform --from 8 --to 22", "--to"},
      {"transform --from EPSG:3328 --to 10", "EPSG:3328"},
      {"transform --from 8 --to epsg:21780", "epsg:21780"},
      {"transform --from EPSG: --to 10", "EPSG:"},
      {"transform --from 8 --to EPSG:+2180", "EPSG:+2180"},
      {"transform --from EPSG:2178 --to 8", "Niemożliwa transformacja między tymi samymi układami!"},
      {"transform --from 8 --to 8", "Niemożliwa transformacja między tymi samymi układami!"},
      {"transform --from 8 --to 10 --correction 3", "--correction"},
      {"transform --from 8 --to 10 --x-column 0", "--x-column"},
      {"transform --from 8 --to 10 --result-column 101", "--result-column"},
  };
  for (const auto& e : errors) {
    const CliRun r = Run(std::string(e.args) + " " + file);
    EXPECT_EQ(r.status, 2) << e.args;
    EXPECT_NE(r.err.find(e.message), std::string::npos) << e.args << ": " << r.err;
  }
}

}  // namespace
