// The batch commands dms, round and godla give exactly what the editor's
// column tools give on the same document.
#include <string>

#include "clirun.h"

#include "core/columns/angle_notation.h"
#include "core/columns/map_sheets.h"
#include "core/columns/rounding.h"
#include "core/text/document.h"
#include "core/text/numbers.h"
#include "common/rewrittenlines.h"

namespace wirko {
namespace {

namespace fs = std::filesystem;

// Fixture whose tests build the expected text in process: parse the input, pass each line through
// the editor's own function, serialize, then compare with the program's output byte for byte.
class ColumnsCli : public CliTest {
 protected:
  // Runs wirko-cli with the arguments on a file holding `input`.
  CliRun Cli(const std::string& args, const std::string& input) const {
    // Each call overwrites the same input.txt in the test's folder, so runs don't see each other's
    // data. The path comes last, after the options in args.
    return Run(args + " '" + File("input.txt", input) + "'");
  }
};

// Besides plain points it holds a heading without numbers, an empty line, "abc" where X belongs
// and a last line without a break, so the comparisons also cover lines a tool cannot convert.
const std::string kPoints =
    "Nr X Y Kat\r\n"
    "1 5605000.00 4500000.00 123.5\r\n"
    "2 5595000.12 6548000.34 -45.75\r\n"
    "\r\n"
    "3 5280000 4352000 17.5\r\n"
    "4 abc 4500000 2.5";

TEST_F(ColumnsCli, DmsBothWaysAsTheEditor) {
  Document doc = ParseDocument(kPoints);
  AngleNotationOptions options;
  options.decimalColumn = 4;
  options.degreesColumn = 5;
  doc.lines = RewrittenLines(ConvertAngleLineInto, doc.lines, options);
  CliRun run = Cli("dms --to-dms --decimal-column 4 --degrees-column 5", kPoints);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, SerializeDocument(doc));
  // A fixed result beside the comparison, which would also pass if both sides made the same
  // mistake: 123.5 degrees is 123 30 0.
  EXPECT_NE(run.out.find("1 5605000.00 4500000.00 123.5 123  30  0.00000000 \r\n"),
            std::string::npos);

  const std::string dms = run.out;
  // The first pass put degrees, minutes and seconds in columns 5 to 7, so the decimal result goes
  // to 8. Both sides continue from their own converted text, and degreesColumn stays 5.
  options.decimalColumn = 8;
  options.direction = AngleConversion::DmsToDecimal;
  doc.lines = RewrittenLines(ConvertAngleLineInto, doc.lines, options);
  run = Cli("dms --to-decimal --decimal-column=8 --degrees-column=5", dms);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, SerializeDocument(doc));
}

TEST_F(ColumnsCli, RoundAsTheEditor) {
  for (const char* args : {"round", "round --column 4 --result-column 4 --decimals 0"}) {
    Document doc = ParseDocument(kPoints);
    RoundOptions options;
    // Plain "round" is compared with default RoundOptions, so the command's defaults must equal
    // the struct's. The other run writes the result over its source column.
    if (std::string(args) != "round") options = {4, 4, 0};
    doc.lines = RewrittenLines(RoundLineInto, doc.lines, options);
    CliRun run = Cli(args, kPoints);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, SerializeDocument(doc)) << args;
  }
  // Column 4 is "2,5": no number with the default separator, hence ###. With the comma it reads as
  // two and a half and rounds up to 3.
  CliRun run = Cli("round --column 4 --result-column 5 --decimals 0", "17.5 x 2.5 2,5");
  EXPECT_EQ(run.out, "17.5 x 2.5 2,5 ### ");
  run = Cli("--decimal-separator , round --column 4 --result-column 5 --decimals 0",
            "17.5 x 2.5 2,5");
  EXPECT_EQ(run.out, "17.5 x 2.5 2,5 3 ");
}

TEST_F(ColumnsCli, GodlaAsTheEditor) {
  struct Case {
    const char* args;
    int scheme, scale, xColumn, resultColumn;
  };
  // Values a row's arguments leave out are the defaults expected of the command: scheme 1, scale
  // 10000, X in column 2 and, for the first row, the result in column 5.
  const Case cases[] = {
      {"godla", 1, 10000, 2, 5},
      {"godla --scheme 7 --scale 500 --result-column 2", 7, 500, 2, 2},
      {"godla --scheme 101 --x-column 2 --result-column 1", 101, 10000, 2, 1},
  };
  for (const Case& c : cases) {
    Document doc = ParseDocument(kPoints);
    SheetOptions options;
    options.schemeCode = c.scheme;
    options.scale = c.scale;
    options.xColumn = c.xColumn;
    options.resultColumn = c.resultColumn;
    doc.lines = RewrittenLines(InsertSheetDesignationInto, doc.lines, options);
    CliRun run = Cli(c.args, kPoints);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, SerializeDocument(doc)) << c.args;
  }
  CliRun run = Cli("godla", kPoints);
  EXPECT_NE(run.out.find("1 5605000.00 4500000.00 123.5 112.341 \r\n"), std::string::npos);
  EXPECT_NE(run.out.find("Nr X Y Kat\r\n"), std::string::npos);
  // A 2000 run reads numbers with the period, as the editor does; the period
  // may be named, another separator is refused (the other schemes take it).
  run = Cli("--decimal-separator . godla --scheme 7 --result-column 4", "2 5595000.5 6548000");
  EXPECT_EQ(run.out, "2 5595000.5 6548000 6.135.27 ");
  // The first point of kPoints written with commas, so the designation is again 112.341.
  run = Cli("--decimal-separator , godla --scheme 1 --result-column 4", "1 5605000,00 4500000,00");
  EXPECT_EQ(run.out, "1 5605000,00 4500000,00 112.341 ");
}

TEST_F(ColumnsCli, UsageErrorsLeaveTheFileAlone) {
  const char* bad[] = {
      "dms",
      "dms --to-dms --to-decimal",
      "dms --to-dms --degrees-column 0",
      "round --decimals 11",
      "round --column x",
      "godla --scheme 10",
      "godla --scale 3000",
      "godla --scheme 6 --scale 25000",
      "godla --scheme 102 --scale 500",
      "godla --result-column 101",
      "--decimal-separator , godla --scheme 7",
      "--decimal-separator , transform --from 8 --to 10",
  };
  for (const char* args : bad) {
    // With --in-place a wrongly accepted command could rewrite the file, which gives the byte
    // comparison below its meaning.
    CliRun run = Cli(std::string(args) + " --in-place", kPoints);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_TRUE(run.out.empty()) << args;
    EXPECT_FALSE(run.err.empty()) << args;
    EXPECT_EQ(ReadFileBytes(dir_ / "input.txt"), kPoints) << args;
  }
}

}  // namespace
}  // namespace wirko
