// wirko-cli as a Windows program: standard input and output pass CR LF
// unchanged, arguments and file names carry Polish letters.
#include <windows.h>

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
  EXPECT_NE(missing.err.find("brak – ż.txt: nie ma takiego pliku ani folderu"), std::string::npos)
      << missing.err;  // UTF-8 message, in Polish
}

// A save never replaces a file with the read-only attribute, nor one another
// program holds open for reading without letting others replace it; neither
// leaves anything beside the file.
TEST_F(WindowsCli, ReadOnlyAndHeldFilesAreNotReplaced) {
  const std::string original = "1 2.25\r\n";
  const fs::path file = dir_ / "xy.txt";
  std::ofstream(file, std::ios::binary) << original;
  ASSERT_TRUE(::SetFileAttributesW(file.wstring().c_str(), FILE_ATTRIBUTE_READONLY));
  const CliRun readOnly = Run("round --in-place --backup '" + Utf8(file) + "'");
  EXPECT_EQ(readOnly.status, 2);
  EXPECT_NE(readOnly.err.find("plik jest tylko do odczytu"), std::string::npos) << readOnly.err;
  EXPECT_NE(::GetFileAttributesW(file.wstring().c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  ASSERT_TRUE(::SetFileAttributesW(file.wstring().c_str(), FILE_ATTRIBUTE_NORMAL));

  HANDLE reader = ::CreateFileW(file.wstring().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  for (int attempt = 0; attempt < 2; ++attempt) {
    const CliRun held = Run("round --in-place --backup '" + Utf8(file) + "'");
    EXPECT_EQ(held.status, 2);
    EXPECT_NE(held.err.find("plik jest w użyciu przez inny program"), std::string::npos) << held.err;
  }
  ::CloseHandle(reader);
  EXPECT_EQ(ReadFileBytes(file), original);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 3);  // with stdout, stderr
}

TEST_F(WindowsCli, DeviceNamesAreRefusedForInPlace) {
  for (const char* device : {"NUL", "CON", "nul.txt"}) {
    const CliRun run = Run(std::string("round --in-place ") + device);
    EXPECT_EQ(run.status, 2) << device;
    EXPECT_NE(run.err.find("to nie jest zwykły plik"), std::string::npos) << device << ": " << run.err;
  }
}

}  // namespace
