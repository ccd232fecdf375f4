// wirko-cli as a Windows program: standard input and output pass CR LF
// unchanged, arguments and file names carry Polish letters.
#include <string>

#include "clirun.h"

namespace {

namespace fs = std::filesystem;

class WindowsCli : public CliTest {
 protected:
  std::string Utf8(const fs::path& path) const {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
  }
};

TEST_F(WindowsCli, StandardInputAndOutputKeepEveryByte) {
  // CR LF, a Ctrl+Z (the end of a text-mode file) and no break at the end.
  const std::string input = "2 b\r\n1 a\x1A\r\n3\tc\r\n\r\n1 a\x1A";
  const std::string path = File("in.txt", input);
  struct Case {
    const char* args;
    std::string out;
  } cases[] = {
      {"expand-tabs", "2 b\r\n1 a\x1A\r\n3" + std::string(13, ' ') + "c\r\n\r\n1 a\x1A"},
      {"replace a A", "2 b\r\n1 A\x1A\r\n3\tc\r\n\r\n1 A\x1A"},
      {"mark duplicates", "5\n"},
  };
  for (const Case& c : cases) {
    const CliRun run = Run(std::string(c.args) + " < '" + path + "'");
    EXPECT_EQ(run.status, 0) << c.args << ": " << run.err;
    EXPECT_EQ(run.out, c.out) << c.args;
  }
}

TEST_F(WindowsCli, PolishFileNameAndArguments) {
  const fs::path file = dir_ / fs::path(u8"Żurawia 5 – pomiar.txt");
  const std::string name = Utf8(file);
  const std::string old = "1 \xB3\xB9ka\r\n2 \xA3\xF3" "d\x9F\r\n";  // "1 łąka", "2 Łódź" in Windows-1250
  std::ofstream(file, std::ios::binary) << old;
  const CliRun count = Run("count 'ą' '" + name + "'");
  EXPECT_EQ(count.status, 0) << count.err;
  EXPECT_EQ(count.out, "Tekst wystąpił 1 razy w 1 liniach.\n");

  const CliRun replaced = Run("replace --in-place --backup 'Łódź' 'Żywiec' '" + name + "'");
  EXPECT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_EQ(ReadFileBytes(file), "1 \xB3\xB9ka\r\n2 \xAFywiec\r\n");  // Windows-1250
  EXPECT_EQ(ReadFileBytes(fs::path(file) += ".bak"), old);

  const CliRun missing = Run("count x '" + Utf8(dir_ / fs::path(u8"brak – ż.txt")) + "'");
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("brak – ż.txt"), std::string::npos) << missing.err;  // UTF-8 message
}

TEST_F(WindowsCli, DeviceNamesAreRefusedForInPlace) {
  for (const char* device : {"NUL", "CON", "nul.txt"}) {
    const CliRun run = Run(std::string("round --in-place ") + device);
    EXPECT_EQ(run.status, 2) << device;
    EXPECT_NE(run.err.find("to nie jest zwykły plik"), std::string::npos) << device << ": " << run.err;
  }
}

}  // namespace
