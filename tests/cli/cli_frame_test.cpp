// The common frame of wirko-cli: help, version, usage errors and exit statuses.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct Result {
  int status;
  std::string out;
};

Result RunCli(const std::string& args) {
  std::string command = std::string(WIRKO_CLI) + " " + args + " 2>&1";
  Result r{-1, {}};
  FILE* pipe = ::popen(command.c_str(), "r");
  std::array<char, 4096> buffer;
  size_t got;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.out.append(buffer.data(), got);
  int raw = ::pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

TEST(CliFrame, HelpVersionAndUsageErrors) {
  EXPECT_EQ(RunCli("--help").status, 0);
  EXPECT_NE(RunCli("--help").out.find("Użycie: wirko-cli"), std::string::npos);
  EXPECT_EQ(RunCli("--version").out, "wirko-cli 1.1\n");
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
    Result r = RunCli(e.args);
    EXPECT_EQ(r.status, 2) << e.args;
    EXPECT_NE(r.out.find(e.message), std::string::npos) << e.args << ": " << r.out;
  }
}

}  // namespace
