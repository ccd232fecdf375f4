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
      {"--decimal-separator ab count x", "separator dziesiętny"},
      {"--backup count x /dev/null", "--backup działa tylko z --in-place"},
  };
  for (const auto& e : errors) {
    CliRun r = RunCli(e.args);
    EXPECT_EQ(r.status, 2) << e.args;
    EXPECT_NE(r.out.find(e.message), std::string::npos) << e.args << ": " << r.out;
  }
}

}  // namespace
