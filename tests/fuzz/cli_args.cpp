// The batch program's arguments, any list of them, run in this process on a
// small survey file (as FILE and as standard input): every run ends with
// exit status 0, 1 or 2; a failure (2) says why on standard error and has
// written nothing, neither a result nor a file; a result written back in
// place is not printed (only the help and the version are); every message is
// UTF-8.
//
// Input: the arguments, separated by NUL bytes. An argument holding '/' is
// not run, so that every file named lies in the target's own folder.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>

#include "fuzz.h"

int WirkoCliMain(int argc, char** argv);

namespace wirko::fuzz {
namespace {

constexpr std::string_view kDocument =
    "1 5553209.488 7509654.620 194.67 a\r\n"
    "2\t5553210.000\t7509655.100 195,00 b\r\n"
    "3 4 5 123.4567 p\r\n"
    "\r\n"
    "1 5553209.488 7509654.620 194.67 a\r\n";

std::stringstream& Output() {
  static std::stringstream stream;
  return stream;
}
std::stringstream& Errors() {
  static std::stringstream stream;
  return stream;
}

void WriteFile(const char* name, std::string_view bytes) {
  std::FILE* file = std::fopen(name, "wb");
  FUZZ_CHECK(file != nullptr);
  FUZZ_CHECK(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
  FUZZ_CHECK(std::fclose(file) == 0);
}

std::string folderName;

// Removes the folder and what the last run left in it.
void RemoveFolder() {
  if (DIR* folder = opendir(folderName.c_str())) {
    while (const dirent* entry = readdir(folder)) unlink((folderName + "/" + entry->d_name).c_str());
    closedir(folder);
  }
  rmdir(folderName.c_str());
}

// The target's folder (in TMPDIR: libFuzzer ends some runs without the
// exit handlers, and scripts/fuzz empties the one it gives): the document as
// FILE "in.txt" and as standard input; the program's standard streams
// written into memory.
void Prepare() {
  static const bool prepared = [] {
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/wirko-fuzz-cli-XXXXXX";
    FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
    folderName = pattern;
    std::atexit(RemoveFolder);
    FUZZ_CHECK(chdir(folderName.c_str()) == 0);
    WriteFile("in.txt", kDocument);
    WriteFile(".stdin", kDocument);
    const int input = open(".stdin", O_RDONLY);
    FUZZ_CHECK(input >= 0 && dup2(input, 0) == 0);
    close(input);
    std::cout.rdbuf(Output().rdbuf());
    std::cerr.rdbuf(Errors().rdbuf());
    return true;
  }();
  (void)prepared;
}

// The folder's files and their bytes.
std::map<std::string, std::string> FolderNow() {
  std::map<std::string, std::string> files;
  DIR* folder = opendir(".");
  FUZZ_CHECK(folder != nullptr);
  while (const dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::string bytes;
    if (std::FILE* file = std::fopen(name.c_str(), "rb")) {
      char block[4096];
      for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) bytes.append(block, got);
      std::fclose(file);
    }
    files[name] = bytes;
  }
  closedir(folder);
  return files;
}

void Restore(const std::map<std::string, std::string>& now) {
  for (const auto& [name, bytes] : now)
    if (name != "in.txt" && name != ".stdin") FUZZ_CHECK(unlink(name.c_str()) == 0);
  WriteFile("in.txt", kDocument);
}

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int extra = c < 0x80 ? 0 : c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : -1;
    if (extra < 0 || text.size() - i <= static_cast<std::size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

}  // namespace
}  // namespace wirko::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wirko::fuzz;
  Prepare();
  std::vector<std::string> args{"wirko-cli"};
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (std::size_t start = 0; start <= bytes.size() && args.size() <= 16;) {
    std::size_t end = bytes.find('\0', start);
    if (end == std::string_view::npos) end = bytes.size();
    args.emplace_back(bytes.substr(start, end - start));
    if (args.back().find('/') != std::string::npos) return 0;
    start = end + 1;
  }
  bool inPlace = false;
  for (const std::string& arg : args) inPlace = inPlace || arg == "--in-place";
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  // Small blocks, so that the readers cross block edges in this small file.
  setenv("WIRKO_CLI_BLOCK_BYTES", "7", 1);
  FUZZ_CHECK(std::fseek(stdin, 0, SEEK_SET) == 0);
  std::clearerr(stdin);
  Output().str("");
  Output().clear();
  Errors().str("");
  Errors().clear();
  const std::map<std::string, std::string> before = FolderNow();
  const int status = WirkoCliMain(static_cast<int>(args.size()), argv.data());
  const std::map<std::string, std::string> after = FolderNow();
  const std::string out = Output().str(), err = Errors().str();

  const bool help = out.rfind("U\u017Cycie: wirko-cli", 0) == 0 || out.rfind("wirko-cli ", 0) == 0;
  FUZZ_CHECK_SAYING(status >= 0 && status <= 2, std::to_string(status));
  FUZZ_CHECK_SAYING(IsUtf8(err), Escaped(err));
  if (status == 2) {
    FUZZ_CHECK_SAYING(err.rfind("wirko-cli: ", 0) == 0, Escaped(err));
    FUZZ_CHECK_SAYING(out.empty(), Escaped(err) + "\n  printed " + Escaped(out));
    FUZZ_CHECK_SAYING(after == before, Escaped(err));
  } else if (inPlace && !help) {
    FUZZ_CHECK_SAYING(out.empty(), Escaped(out));
  }
  if (after != before) Restore(after);
  return 0;
}
