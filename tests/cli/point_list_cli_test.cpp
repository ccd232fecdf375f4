// wirko-cli columns, compute and renumber: the surveyor's cases byte for
// byte, the same bytes as the core's tools on a random survey file, and every
// bad option a usage error that reads and writes nothing.
#include <set>
#include <string>

#include "clirun.h"
#include "common/randomsurvey.h"
#include "core/columns/column_arithmetic.h"
#include "core/columns/renumber.h"
#include "core/rearrange/reorder_columns.h"
#include "core/text/fields.h"

namespace wirko {
namespace {

// Cli writes the input to input.txt anew and puts its quoted path after the arguments. These reach
// a shell as they stand, so a case that needs quotes carries its own. Maps written with File are
// found in dir_.
class PointListCli : public CliTest {
 protected:
  CliRun Cli(const std::string& args, const std::string& input) const {
    return Run(args + " '" + File("input.txt", input) + "'");
  }
};

// The rows cover what the tools must tell apart: a header without numbers, a full row, an empty
// line, an indented row with mixed separators and no fourth field, and a row with an exponent and
// a text in place of a number.
const std::string kPointList =
    "NR X Y H KOD\r\n"
    "1 5553209.488 7401234.56 101.25 SL\r\n"
    "\r\n"
    "  P007\t5553000.125  -7401000.5\r\n"
    "P999 1.5E3 x\r\n";

TEST_F(PointListCli, SurveyorsCases) {
  // Names neither NR nor P007, so the map case must leave these two first fields as they are.
  File("map.txt", "1 101\r\nP999 Q1\r\n");
  struct Case {
    std::string args;
    std::string output;
  };
  // columns writes one separator between fields, drops the indent and passes over fields a row
  // lacks, so 4- turns short rows into empty lines. compute leaves the other fields and their
  // spacing alone: 5553000.125 times 0.5 is 2776500.0625, written with the value's three decimals
  // as 2776500.063. A field that is missing or no number gives ###, added at the end of a row too
  // short for it. The empty line stays in each result.
  const Case cases[] = {
      {"columns 1,3,2,4-",
       "NR Y X H KOD\r\n1 7401234.56 5553209.488 101.25 SL\r\n\r\nP007 -7401000.5 5553000.125\r\n"
       "P999 x 1.5E3\r\n"},
      {"columns 1-4,6-",
       "NR X Y H\r\n1 5553209.488 7401234.56 101.25\r\n\r\nP007 5553000.125 -7401000.5\r\n"
       "P999 1.5E3 x\r\n"},
      {"columns 2,1 --tabs", "X\tNR\r\n5553209.488\t1\r\n\r\n5553000.125\tP007\r\n1.5E3\tP999\r\n"},
      {"columns 1-3,1 --separator ';'",
       "NR;X;Y;NR\r\n1;5553209.488;7401234.56;1\r\n\r\nP007;5553000.125;-7401000.5;P007\r\n"
       "P999;1.5E3;x;P999\r\n"},
      {"columns 4-", "H KOD\r\n101.25 SL\r\n\r\n\r\n\r\n"},
      {"compute --column 2 --add 0.001",
       "NR ### Y H KOD\r\n1 5553209.489 7401234.56 101.25 SL\r\n\r\n  P007\t5553000.126  "
       "-7401000.5\r\n"
       "P999 1500.001 x\r\n"},
      {"compute --column 3 --negate",
       "NR X ### H KOD\r\n1 5553209.488 -7401234.56 101.25 SL\r\n\r\n  P007\t5553000.125  "
       "7401000.5\r\n"
       "P999 1.5E3 ###\r\n"},
      {"compute --column 2 --multiply 0.5",
       "NR ### Y H KOD\r\n1 2776604.744 7401234.56 101.25 SL\r\n\r\n  P007\t2776500.063  "
       "-7401000.5\r\n"
       "P999 750 x\r\n"},
      {"compute --column 3 --multiply 0.5 --decimals 4 --result-column 6",
       "NR X Y H KOD ### \r\n1 5553209.488 7401234.56 101.25 SL 3700617.2800 \r\n\r\n"
       "  P007\t5553000.125  -7401000.5 -3700500.2500 \r\nP999 1.5E3 x ### \r\n"},
      {"compute --column 4 --add -100",
       "NR X Y ### KOD\r\n1 5553209.488 7401234.56 1.25 SL\r\n\r\n  P007\t5553000.125  -7401000.5 "
       "### \r\n"
       "P999 1.5E3 x ### \r\n"},
      {"renumber --column 1 --start P998",
       "P998 X Y H KOD\r\nP999 5553209.488 7401234.56 101.25 SL\r\n\r\n  P1000\t5553000.125  "
       "-7401000.5\r\n"
       "P1001 1.5E3 x\r\n"},
      {"renumber --column 1 --start 010 --step 10 --lines 2:4",
       "NR X Y H KOD\r\n010 5553209.488 7401234.56 101.25 SL\r\n\r\n  020\t5553000.125  "
       "-7401000.5\r\n"
       "P999 1.5E3 x\r\n"},
      {"renumber --column 1 --map '" + (dir_ / "map.txt").string() + "'",
       "NR X Y H KOD\r\n101 5553209.488 7401234.56 101.25 SL\r\n\r\n  P007\t5553000.125  "
       "-7401000.5\r\n"
       "Q1 1.5E3 x\r\n"},
  };
  for (const Case& c : cases) {
    const CliRun run = Cli(c.args, kPointList);
    EXPECT_EQ(run.status, 0) << c.args << ": " << run.err;
    EXPECT_EQ(run.out, c.output) << c.args;
  }
  // Decimal commas with the decimal separator; the other separator is no number.
  const CliRun run =
      Cli("--decimal-separator , compute --column 2 --add 0,001", "1 0,999 x\n2 0.5\n");
  EXPECT_EQ(run.out, "1 1,000 x\n2 ###\n");
}

TEST_F(PointListCli, SameBytesAsTheCoreToolsOnARandomSurveyFile) {
  RandomSurvey survey(99);
  const std::vector<std::string> lines = survey.Lines(3000, '.');
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  text += "P1 1 2";  // no final line break
  const std::string file = File("survey.txt", text);
  // The same text is given to RenumberMap::Read below; the two must stay equal, or the expected
  // bytes come from another map.
  File("map.txt", "1000 X1\n12A3 7\nP5a 01\n");

  // Runs a line tool over the document in order, which a tool that counts depends on, and joins
  // the results with the file's breaks. changed is used again for each line, so a tool has to
  // replace its content, not add to it. The last line repeats the one appended to text and gets no
  // break.
  auto expected = [&](auto lineTool) {
    std::string out, changed;
    for (const std::string& line : lines) {
      lineTool(std::string_view(line), changed);
      out += changed + "\r\n";
    }
    lineTool(std::string_view("P1 1 2"), changed);
    return out + changed;
  };
  ReorderColumnsOptions reorder;
  ASSERT_FALSE(ParseColumnList("5,1-2,4-", reorder.columns));
  ColumnArithmeticOptions add;
  add.column = 3;
  add.operand = *ParseExactDecimal("-0.0125", '.');
  // Starts as a copy, so it multiplies column 3 by the same -0.0125, as its case below says.
  ColumnArithmeticOptions multiply = add;
  multiply.operation = ColumnOperation::Multiply;
  multiply.decimals = 2;
  multiply.resultColumn = 2;
  // Column, start and step, matching the case below: the first rows numbered get A09, A12 and A15.
  RenumberOptions sequence{1, "A09", 3};
  RenumberMap map;
  ASSERT_FALSE(RenumberMap::Read("1000 X1\n12A3 7\nP5a 01\n", map));
  // A map too large for a core's cache, whose lookups wirko-cli makes a
  // block of lines at a time: the file's own numbers and many others.
  std::string bigMapText;
  std::set<std::string> olds;
  for (const std::string& line : lines) {
    const std::string_view old = ExtractField(line, 1).text;
    // An old number may enter the map only once, since a repeated one is refused. It is inserted
    // into olds before the size is tested, so every third distinct number is left unmapped and its
    // lookup must fail: the first gets N1, the second N2, the third nothing, the fourth N4.
    if (!old.empty() && olds.insert(std::string(old)).second && olds.size() % 3 != 0)
      bigMapText += std::string(old) + " N" + std::to_string(olds.size()) + "\n";
  }
  // Filler that makes the map large. Should one of these numbers also occur among the survey's
  // mapped ones, the map would be refused and the assertion below would stop the test.
  for (int k = 0; k < 40000; ++k) bigMapText += "F" + std::to_string(k) + " G\n";
  File("bigmap.txt", bigMapText);
  RenumberMap bigMap;
  ASSERT_FALSE(RenumberMap::Read(bigMapText, bigMap));
  // Guards the purpose of the case: with a map too small for lookups in blocks, the test would
  // pass without trying them.
  ASSERT_TRUE(bigMap.LookupsPayTogether());
  // Carries the count from line to line, so it can serve one run of expected only; a second would
  // go on where the first stopped.
  PointNumbering numbering(sequence);
  const struct {
    std::string args;
    std::string output;
  } cases[] = {
      {"columns 5,1-2,4-", expected([&](std::string_view l, std::string& o) {
         ReorderColumnsLineInto(l, o, reorder);
       })},
      {"compute --column 3 --add -0.0125",
       expected([&](std::string_view l, std::string& o) { ColumnArithmeticLineInto(l, o, add); })},
      {"compute --column 3 --multiply -0.0125 --decimals 2 --result-column 2",
       expected(
           [&](std::string_view l, std::string& o) { ColumnArithmeticLineInto(l, o, multiply); })},
      {"renumber --column 1 --start A09 --step 3",
       expected([&](std::string_view l, std::string& o) {
         RenumberLineInto(l, o, sequence, numbering);
       })},
      {"renumber --column 1 --map '" + (dir_ / "map.txt").string() + "'",
       expected([&](std::string_view l, std::string& o) { RenumberLineInto(l, o, 1, map); })},
      {"renumber --column 1 --map '" + (dir_ / "bigmap.txt").string() + "'",
       expected([&](std::string_view l, std::string& o) { RenumberLineInto(l, o, 1, bigMap); })},
  };
  for (const auto& c : cases) {
    const CliRun run = Run(c.args + " '" + file + "'");
    EXPECT_EQ(run.status, 0) << c.args << ": " << run.err;
    EXPECT_TRUE(run.out == c.output) << c.args;
  }
}

TEST_F(PointListCli, BadOptionsAreUsageErrorsThatReadAndWriteNothing) {
  const std::string original = "1 2.5 3\r\n2 4 5\r\n";
  const std::string file = File("in.txt", original);
  File("map.txt", "1 2\n");
  const std::string map = " --map '" + (dir_ / "map.txt").string() + "'";
  const struct {
    std::string args;
    const char* message;
  } errors[] = {
      {"columns 0", "lista kolumn \"0\": \"0\": kolumny liczy się od 1"},
      {"columns 4-2", "zakres \"4-2\" jest odwrotny"},
      {"columns ,", "pusty element listy kolumn"},
      {"columns 1,x", "\"x\" nie jest numerem kolumny ani zakresem"},
      {"columns 1 --tabs --separator ';'", "--separator nie działa z --tabs"},
      {"columns 1 --separator ab", "opcja --separator wymaga jednego znaku"},
      {"columns 1 --separator ''", "opcja --separator wymaga jednego znaku"},
      {"columns 1 --separator ✓", "zawiera znak, którego nie ma w Windows-1250"},
      {"columns 1 --decimal-separator ,", "columns: nieznana opcja --decimal-separator"},
      {"compute --add 1", "compute wymaga opcji --column N"},
      {"compute --column 2", "compute wymaga jednej z opcji --add V, --multiply V, --negate"},
      {"compute --column 2 --add 1 --negate", "--add nie działa z --negate"},
      {"compute --column 2 --multiply 2 --add 1", "--add nie działa z --multiply"},
      {"compute --column 2 --add x",
       "opcja --add wymaga liczby (separator dziesiętny \".\"), podano: x"},
      {"compute --column 2 --add 1,5", "opcja --add wymaga liczby"},
      {"--decimal-separator , compute --column 2 --add 1.5", "separator dziesiętny \",\""},
      {"compute --column 2 --multiply 1e5000", "opcja --multiply wymaga liczby"},
      {"compute --column 0 --negate", "--column wymaga liczby całkowitej od 1 do 100"},
      {"compute --column 2 --negate --decimals 21",
       "--decimals wymaga liczby całkowitej od 0 do 20"},
      {"compute --column 2 --negate --result-column 0", "--result-column wymaga liczby całkowitej"},
      {"compute --column 2 --negate --lines 1:2", "compute: nieznana opcja --lines"},
      {"renumber --start 1", "renumber wymaga opcji --column N"},
      {"renumber --column 1", "renumber wymaga opcji --start S lub --map PLIK"},
      {"renumber --column 1 --start P", "musi kończyć się cyframi"},
      {"renumber --column 1 --start P7a", "musi kończyć się cyframi"},
      {"renumber --column 1 --start 'P 1'", "nie może zawierać spacji"},
      {"renumber --column 1 --start 1 --step 0", "--step wymaga liczby całkowitej od 1"},
      {"renumber --column 1 --step 2" + map, "--step działa tylko z --start"},
      {"renumber --column 1 --start 1" + map, "--start nie działa z --map"},
      {"renumber --column 1 --start 1 --lines 2:9", "--lines wymaga zakresu A:B, 1 ≤ A ≤ B ≤ "},
      {"renumber --column 1 --start 1 --lines 2", "--lines wymaga zakresu"},
      {"renumber --column 1 --map ''", "pusta nazwa pliku --map"},
      {"renumber --column 1 --start 1 --decimal-separator ,", "nieznana opcja --decimal-separator"},
      {"renumber --column 1 --start 1 extra", "nieoczekiwany argument"},
  };
  // Every run asks for an in-place save and a backup, so a command wrongly accepted would change
  // the file or leave a .bak. As no run may write, the two checks after the loop cover them all.
  for (const auto& e : errors) {
    const CliRun r = Run("--in-place --backup " + e.args + " '" + file + "'");
    EXPECT_EQ(r.status, 2) << e.args;
    EXPECT_EQ(r.out, "") << e.args;
    EXPECT_NE(r.err.find(e.message), std::string::npos) << e.args << ": " << r.err;
  }
  EXPECT_EQ(ReadFileBytes(file), original);
  EXPECT_FALSE(std::filesystem::exists(file + ".bak"));
  // Without a list (a FILE would be taken for one).
  const CliRun r = Run("columns");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("columns wymaga listy kolumn"), std::string::npos) << r.err;
}

TEST_F(PointListCli, AFaultyMapChangesNothingAndAGoodOneSavesInPlace) {
  const std::string original = "1 2.5 3\r\n2 4 5\r\n";
  const std::string file = File("in.txt", original);
  const struct {
    const char* map;
    const char* message;
  } faults[] = {
      {"1 2\n2\n", "linia 2: potrzebne są dwa pola, STARY NOWY, a jest ich 1\n"},
      {"1 2\n2 3\n1 4\n", "linia 3: numer \"1\" podany już w linii 1\n"},
  };
  for (const auto& f : faults) {
    const std::string map = File("map.txt", f.map);
    const CliRun r = Run("renumber --in-place --column 1 --map '" + map + "' '" + file + "'");
    EXPECT_EQ(r.status, 2) << f.map;
    // Standard error is compared whole, so nothing may appear besides the path and this one
    // message.
    EXPECT_EQ(r.err, "wirko-cli: " + map + ": " + f.message);
  }
  CliRun r = Run("renumber --column 1 --map '" + (dir_ / "none.txt").string() + "' '" + file + "'");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("none.txt"), std::string::npos) << r.err;
  EXPECT_EQ(ReadFileBytes(file), original);

  // The CR must not become part of the new number 20. The 1 on the document's first line is not in
  // the map and stays.
  const std::string map = File("map.txt", "2 20\r\n");
  r = Run("renumber --in-place --backup --column 1 --map '" + map + "' '" + file + "'");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFileBytes(file), "1 2.5 3\r\n20 4 5\r\n");
  EXPECT_EQ(ReadFileBytes(file + ".bak"), original);
}

}  // namespace
}  // namespace wirko
