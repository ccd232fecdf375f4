// The common frame of wirko-cli: help, version, usage errors and exit statuses.
#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "clirun.h"
#include "core/text/utf8.h"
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

#ifndef _WIN32
// Messages are UTF-8 also where they quote an argument that is not (Linux
// hands a program any bytes): those bytes are shown as \xNN (file names:
// FaultsCli.FileNamesThatAreNotUtf8).
TEST_F(CliFrame, MessagesQuotingBytesOfNoUtf8AreUtf8) {
  struct {
    std::string args;
    std::string message;
  } cases[] = {
      {"sort \"$(printf '\\055-ke\\377y')\"", "sort: nieznana opcja --ke\\xFFy"},
      {"\"$(printf 'sor\\377')\"", "nieznane polecenie: sor\\xFF"},
      {"mark \"$(printf 'empt\\303')\"", "mark: nieznane narzędzie \"empt\\xC3\""},
      {"columns \"$(printf '1,\\2612')\" /dev/null", "lista kolumn \"1,\\xB12\""},
  };
  for (const auto& c : cases) {
    const CliRun run = Run(c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_TRUE(wirko::IsValidUtf8(run.err)) << c.args << ": " << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
  }
}
#endif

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
      {"mark with a --in-place", "mark: --in-place działa tylko z --delete lub --keep"},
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
      {"mark empty --keep --delete", "--keep nie działa z --delete"},
      {"round --replace --result-column 3", "--replace nie działa z --result-column"},
      {"dms --to-dms --replace --degrees-column 3", "--degrees-column nie działa z --to-dms --replace"},
      {"dms --to-decimal --replace --decimal-column 3", "--decimal-column nie działa z --to-decimal --replace"},
      {"transform --from 8 --to 10 --replace --result-column 4", "--replace nie działa z --result-column"},
      {"transform --list --replace", "--list nie działa z --replace"},
      {"replace --replace a b", "replace: nieznana opcja --replace"},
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
                           "mark singles --column 2 --delete", "--in-place mark with a --keep",
                           "round --replace --column 2", "dms --to-decimal --replace --degrees-column 1",
                           "count -- --x"}) {
    EXPECT_NE(Run(std::string(args) + " '" + file + "'").status, 2) << args;
  }
}

// A document is written with one kind of line break; one read with several
// kinds is written with CR LF everywhere, and every command that writes it
// says so on standard error (the result itself is unchanged by the notice).
TEST_F(CliFrame, MixedLineBreaksAreToldWhenTheDocumentIsWritten) {
  const std::string mixed = File("mixed.txt", "2 b\r\n1 a\n3 c");
  const std::string uniform = File("uniform.txt", "2 b\n1 a\n");
  const std::string notice = " ma różne znaki końca wiersza (CR LF i LF); wynik ma wszędzie CR LF\n";
  for (const char* args : {"replace x y", "sort", "mark duplicates --delete", "mark empty --delete", "round",
                           "transform --from 8 --to 10", "expand-tabs"}) {
    const CliRun run = Run(std::string(args) + " '" + mixed + "'");
    EXPECT_EQ(run.status, 0) << args << ": " << run.err;
    EXPECT_NE(run.err.find("wirko-cli: uwaga: " + mixed + notice), std::string::npos) << args << ": " << run.err;
    EXPECT_EQ(run.out.find('\n'), run.out.find("\r\n") + 1) << args;
    const CliRun same = Run(std::string(args) + " '" + uniform + "'");
    EXPECT_EQ(same.err.find("uwaga"), std::string::npos) << args << ": " << same.err;
  }
  // Reports are no documents; from standard input and back into the file alike.
  EXPECT_EQ(Run("count a '" + mixed + "'").err, "");
  EXPECT_EQ(Run("sort < '" + mixed + "'").err, "wirko-cli: uwaga: standardowe wejście" + notice);
  const CliRun inPlace = Run("sort --in-place '" + mixed + "'");
  EXPECT_EQ(inPlace.err, "wirko-cli: uwaga: " + mixed + notice);
  EXPECT_EQ(ReadFileBytes(mixed), "1 a\r\n2 b\r\n3 c");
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


// Each command's lines of the help name exactly the options of its table
// (but the common ones, listed once for all), and each command is in the
// help once, in its place.
TEST(CommandTables, UsageNamesEveryOptionOfTheTableAndNoOther) {
  using namespace wirko::cli;
  const std::vector<const CommandTable*> commands = Commands();
  ASSERT_FALSE(commands.empty());
  const std::string help = HelpText();
  std::size_t previous = 0;
  for (const CommandTable* command : commands) {
    const std::string name(command->name);
    const std::string usage(command->usage);
    EXPECT_EQ(usage.rfind("  " + name, 0), 0u) << name << ": the usage begins with the command";
    const std::size_t at = help.find(usage);
    ASSERT_NE(at, std::string::npos) << name;
    EXPECT_GE(at, previous) << name << " is out of its place in the help";
    previous = at;
    EXPECT_EQ(std::count_if(commands.begin(), commands.end(),
                            [&](const CommandTable* c) { return c->name == command->name; }),
              1)
        << name;

    std::set<std::string> named;  // every "--word" of the usage
    for (std::size_t dash = usage.find("--"); dash != std::string::npos; dash = usage.find("--", dash + 2)) {
      std::size_t end = dash + 2;
      while (end < usage.size() && (std::isalnum(static_cast<unsigned char>(usage[end])) || usage[end] == '-'))
        ++end;
      named.insert(usage.substr(dash, end - dash));
    }
    std::set<std::string> table;
    for (const OptionRow& option : command->options) {
      const std::string option_name(option.name);
      if (option_name == kInPlaceOption.name || option_name == kBackupOption.name ||
          option_name == kDecimalSeparatorOption.name)
        continue;
      table.insert(option_name);
    }
    EXPECT_EQ(named, table) << name;
    for (const OptionRule& rule : command->rules) {
      EXPECT_TRUE(command->Takes(rule.option)) << name << ": " << rule.option;
      EXPECT_TRUE(command->Takes(rule.other)) << name << ": " << rule.other;
    }
  }
}

}  // namespace
