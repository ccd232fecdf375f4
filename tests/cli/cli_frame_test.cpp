// The common frame of wirko-cli: help, version, usage errors and exit statuses.
#include <string>

#include "clirun.h"
#include "version.h"

namespace {

class CliFrame : public CliTest {
 protected:
  // Standard output and standard error together, as a user sees them.
  CliRun RunCli(const std::string& args) const {
    CliRun run = Run(args);
    run.out += run.err;
    return run;
  }
};

TEST_F(CliFrame, HelpVersionAndUsageErrors) {
  EXPECT_EQ(RunCli("--help").status, 0);
  EXPECT_NE(RunCli("--help").out.find("Użycie: wirko-cli"), std::string::npos);
  EXPECT_EQ(RunCli("--version").out, "wirko-cli " WIRKO_VERSION "\n");
  struct {
    const char* args;
    const char* message;
  } errors[] = {
      {"", "brak polecenia"},
      {"frobnicate", "nieznane polecenie: frobnicate"},
      {"--decimal-separator", "wymaga wartości"},
      {"--decimal-separator ab round", "separator dziesiętny"},
      {"--backup round /dev/null", "--backup działa tylko z --in-place"},
  };
  for (const auto& e : errors) {
    CliRun r = RunCli(e.args);
    EXPECT_EQ(r.status, 2) << e.args;
    EXPECT_NE(r.out.find(e.message), std::string::npos) << e.args << ": " << r.out;
  }
}

// Each command takes the options of its own table, each once, in the
// combinations it honours: anything else stops it before it reads or writes.
TEST_F(CliFrame, WhatACommandWouldIgnoreIsAUsageError) {
  const std::string original = "2 b\r\n1 a\r\nx\r\n";
  const std::string file = File("in.txt", original);
  struct {
    const char* args;
    const char* message;
  } errors[] = {
      {"sort --numbers --lines garbage", "--lines nie działa z --numbers"},
      {"sort --numbers --descending", "--descending nie działa z --numbers"},
      {"find-chars --in-place --backup", "find-chars: nieznana opcja --in-place"},
      {"check xy --in-place", "check: nieznana opcja --in-place"},
      {"count a --in-place", "count: nieznana opcja --in-place"},
      {"mark with a --in-place", "mark: --in-place działa tylko z --delete"},
      {"mark empty --backup --delete", "--backup działa tylko z --in-place"},
      {"--decimal-separator , count a", "count: nieznana opcja --decimal-separator"},
      {"arrange --decimal-separator=,", "arrange: nieznana opcja --decimal-separator"},
      {"sort --key 1 --decimal-separator ,", "--decimal-separator działa tylko z kluczem --key N:number"},
      {"sort --key 2 --numbers", "--key nie działa z --numbers"},
      {"sort --descending --key 2", "--key nie działa z --descending"},
      {"sort --key 2:num", "nieprawidłowy klucz --key 2:num"},
      {"mark empty --column 1", "--column działa tylko z duplicates i singles"},
      {"mark with a --column 2 --delete", "--column działa tylko z duplicates i singles"},
      {"mark duplicates --column 0", "opcja --column wymaga liczby całkowitej od 1 do 1000"},
      {"mark singles --column 2 --column 3", "opcja --column podana więcej niż raz"},
      {"arrange --tabs --right", "--right nie działa z --tabs"},
      {"arrange --width 5 --tabs", "--width nie działa z --tabs"},
      {"transform --list --from 1", "--list nie działa z --from"},
      {"transform --from 8 --to 10 --correction 1", "--correction działa tylko z układem 1965"},
      {"round --column 2 --column=3", "opcja --column podana więcej niż raz"},
      {"replace --match-case=1 a b", "opcja --match-case nie przyjmuje wartości"},
      {"expand-tabs --width 8", "expand-tabs: nieznana opcja --width"},
      {"dms --to-dms --to-decimal", "--to-dms nie działa z --to-decimal"},
      {"count --lines 1:2 a", "count: nieznana opcja --lines"},
  };
  for (const auto& e : errors) {
    const CliRun r = Run(std::string(e.args) + " '" + file + "'");
    EXPECT_EQ(r.status, 2) << e.args;
    EXPECT_EQ(r.out, "") << e.args;
    EXPECT_NE(r.err.find(e.message), std::string::npos) << e.args << ": " << r.err;
  }
  EXPECT_EQ(ReadFileBytes(file), original);
  EXPECT_FALSE(std::filesystem::exists(file + ".bak"));
  // The same options where the command honours them, before or after its name.
  for (const char* args : {"--in-place mark empty --delete", "sort --lines=1:2 --descending",
                           "--decimal-separator , check xy", "sort --numbers --remove-duplicates",
                           "sort --key 2:id --key=1:number:desc --lines 1:2",
                           "--decimal-separator , sort --key 1:text --key 2:number",
                           "mark singles --column 2 --delete",
                           "count -- --x"}) {
    EXPECT_NE(Run(std::string(args) + " '" + file + "'").status, 2) << args;
  }
}

// No line holds a line break, so a text with one would match nothing (and
// "mark without ... --delete" would empty the file) or write breaks of
// another kind into the document.
TEST_F(CliFrame, TextWithALineBreakIsAUsageError) {
#ifdef _WIN32
  // wirko-cli.exe refuses such a text as on Linux when Wine starts it with the
  // argument itself; the shell line this test runs through does not carry the
  // line break into the Windows process.
  GTEST_SKIP() << "the shell line loses a line break inside an argument on its way to Windows";
#endif
  const std::string original = "x\r\ny\r\n";
  const std::string file = File("in.txt", original);
  for (const char* args :
       {"mark without \"$(printf 'x\\ny')\" --delete --in-place", "mark with \"$(printf 'x\\r')\"",
        "count \"$(printf 'a\\rb')\"", "replace a \"$(printf '1\\n2')\" --in-place",
        "replace \"$(printf 'x\\r\\ny')\" z", "find-chars --list \"$(printf '1\\n2')\""}) {
    const CliRun r = Run(std::string(args) + " '" + file + "'");
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.out, "") << args;
    EXPECT_NE(r.err.find("znak końca linii"), std::string::npos) << args << ": " << r.err;
    // The message names the command.
    EXPECT_EQ(r.err.rfind("wirko-cli: " + std::string(args).substr(0, std::string(args).find(' ')) + ": ", 0), 0u)
        << args << ": " << r.err;
  }
  EXPECT_EQ(ReadFileBytes(file), original);
}

}  // namespace
