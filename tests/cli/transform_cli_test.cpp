// wirko-cli transform reproduces the transformation tool's document pass.
#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Result {
  int status;
  std::string out;
};

Result RunCli(const std::string& args, bool withErrors = false) {
  const std::string command = std::string(WIRKO_CLI) + " " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
  Result r{-1, {}};
  FILE* pipe = ::popen(command.c_str(), "r");
  std::array<char, 4096> buffer;
  size_t got;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.out.append(buffer.data(), got);
  const int raw = ::pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

class TransformCli : public ::testing::Test {
 protected:
  std::string Input(const std::string& bytes) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("wirko_transform_cli_" + std::to_string(::getpid()) + "_" +
                       std::to_string(paths_.size()) + ".txt");
    std::ofstream(path, std::ios::binary) << bytes;
    paths_.push_back(path);
    return path.string();
  }
  void TearDown() override {
    for (const auto& p : paths_) std::filesystem::remove(p);
  }
  std::vector<std::filesystem::path> paths_;
};

TEST_F(TransformCli, DocumentPassExamples) {
  const std::string file = Input(
      "1 5762899.7724 7500000.0000 100.0\r\n"
      "\r\n"
      "   \r\n"
      "Nr X Y\r\n"
      "2 5762899.7724 7500000.0000");
  const Result r = RunCli("transform --from 8 --to 10 " + file);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "1 5762899.7724 7500000.0000 100.0  461197.2429  637253.1611  \r\n"
            "  ###  ###  \r\n"
            "     ###  ###  \r\n"
            "Nr X Y  ###  ###  \r\n"
            "2 5762899.7724 7500000.0000  461197.2429  637253.1611  ");

  const std::string second = Input("A 5762899.7724 7500000.0000 B C\n");
  EXPECT_EQ(RunCli("transform --from=8 --to=19 --result-column 4 " + second).out,
            "A 5762899.7724 7500000.0000   5761038.2120  4500000.0000  B C\n  ###  ###  ");
}

TEST_F(TransformCli, OptionsAndColumns) {
  // X in column 1, a datum change, and a 1965 zone with each correction.
  const std::string file = Input("5762899.7724 7500000.0000");
  EXPECT_EQ(RunCli("transform --from 8 --to 13 --x-column 1 --result-column 1 " + file).out,
            "  5763474.7320  7500124.1460  5762899.7724 7500000.0000");
  const std::string zone1 = Input("P 5487000 4607000");
  const std::string none = RunCli("transform --from 1 --to 8 --correction 0 " + zone1).out;
  const std::string conformal = RunCli("transform --from 1 --to 8 --correction 1 " + zone1).out;
  const std::string polynomial = RunCli("transform --from 1 --to 8 --correction 2 " + zone1).out;
  EXPECT_NE(none, conformal);
  EXPECT_NE(conformal, polynomial);
  EXPECT_EQ(RunCli("transform --from 1 --to 8 " + zone1).out, polynomial);  // the default
}

TEST_F(TransformCli, ListAndUsageErrors) {
  const Result list = RunCli("transform --list");
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.out.rfind("1\t1965 strefa 1\n", 0), 0u);
  EXPECT_NE(list.out.find("\n11\t1942 pasy 3 stopniowe poł. 15\n"), std::string::npos);
  EXPECT_NE(list.out.find("\n21\tGUGIK80\n"), std::string::npos);
  EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 21);

  const std::string file = Input("1 2 3");
  const struct {
    const char* args;
    const char* message;
  } errors[] = {
      {"transform --to 10", "--from"},
      {"transform --from 0 --to 10", "--from"},
      {"transform --from 8 --to 22", "--to"},
      {"transform --from 8 --to 8", "Niemożliwa transformacja między tymi samymi układami!"},
      {"transform --from 8 --to 10 --correction 3", "--correction"},
      {"transform --from 8 --to 10 --x-column 0", "--x-column"},
      {"transform --from 8 --to 10 --result-column 101", "--result-column"},
  };
  for (const auto& e : errors) {
    const Result r = RunCli(std::string(e.args) + " " + file, true);
    EXPECT_EQ(r.status, 2) << e.args;
    EXPECT_NE(r.out.find(e.message), std::string::npos) << e.args << ": " << r.out;
  }
}

}  // namespace
