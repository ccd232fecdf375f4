// The file layer on Windows: UTF-8 names opened as UTF-16, the atomic save
// while another program reads the file, the backup rule, devices refused.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/text/fileio.h"

namespace wirko {
namespace {

namespace fs = std::filesystem;

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

class WindowsFileIoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("wirko-fileio-" + std::to_string(::GetCurrentProcessId()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override {
    SetWriteFaultHookForTesting(nullptr);
    fs::remove_all(dir_);
  }
  // A path of the test's folder, as UTF-8.
  std::string Path(const std::string& utf8Name) const {
    return Utf8(dir_ / fs::path(std::u8string(utf8Name.begin(), utf8Name.end())));
  }
  static std::string Get(const std::string& path) {
    std::string bytes;
    const FileError error = ReadWholeFile(path, bytes);
    EXPECT_FALSE(error) << error.message;
    return bytes;
  }
  size_t Entries() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  std::string Names() const {
    std::string names;
    for (const auto& entry : fs::directory_iterator(dir_)) names += Utf8(entry.path().filename()) + " ";
    return names;
  }
  fs::path dir_;
};

TEST_F(WindowsFileIoTest, PolishNameOpensSavesAndHasAStamp) {
  const std::string file = Path("Żurawia 5 – pomiar.txt");
  ASSERT_FALSE(WriteFileAtomic(file, "1 2\r\n", false));
  // The name on disk is the UTF-16 one, not its bytes in the ANSI code page.
  EXPECT_TRUE(fs::exists(dir_ / fs::path(L"\u017burawia 5 \u2013 pomiar.txt")));
  EXPECT_EQ(Get(file), "1 2\r\n");
  EXPECT_TRUE(FileExists(file));
  const FileStamp before = StampOf(file);
  EXPECT_TRUE(before.exists);
  EXPECT_EQ(before.size, 5u);

  ASSERT_FALSE(WriteFileAtomic(file, "3 4\r\n", true));
  EXPECT_EQ(Get(file), "3 4\r\n");
  EXPECT_EQ(Get(file + ".bak"), "1 2\r\n");
  EXPECT_EQ(Entries(), 2u);

  std::FILE* stream = OpenForReading(file);
  ASSERT_NE(stream, nullptr);
  char bytes[8] = {};
  EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, stream), 5u);  // binary: CR LF as it is
  EXPECT_EQ(std::string(bytes, 5), "3 4\r\n");
  std::fclose(stream);
}

TEST_F(WindowsFileIoTest, StampSeesAChangeOfOneTick) {
  const std::string file = Path("xy.txt");
  ASSERT_FALSE(WriteFileAtomic(file, "a", false));
  const FileStamp first = StampOf(file);
  HANDLE h = ::CreateFileW(fs::path(dir_ / "xy.txt").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0,
                           nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  FILETIME written{};
  ASSERT_TRUE(::GetFileTime(h, nullptr, nullptr, &written));
  ULARGE_INTEGER ticks{};
  ticks.LowPart = written.dwLowDateTime, ticks.HighPart = written.dwHighDateTime;
  ticks.QuadPart += 1;  // 100 ns later
  written.dwLowDateTime = ticks.LowPart, written.dwHighDateTime = ticks.HighPart;
  ASSERT_TRUE(::SetFileTime(h, nullptr, nullptr, &written));
  ::CloseHandle(h);
  const FileStamp second = StampOf(file);
  EXPECT_NE(first, second);
  EXPECT_EQ(second.mtimeNs - first.mtimeNs, 100);
}

// Another program holds the file open for reading while it is saved.
TEST_F(WindowsFileIoTest, SaveOverAFileOpenForReading) {
  const std::string file = Path("open.txt");
  ASSERT_FALSE(WriteFileAtomic(file, "old\r\n", false));
  const std::wstring wide = (dir_ / "open.txt").wstring();

  // A reader that lets others replace the file (as this program's own
  // readers do): the save replaces it, the reader keeps what it opened.
  HANDLE sharing = ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(sharing, INVALID_HANDLE_VALUE);
  const FileError saved = WriteFileAtomic(file, "new\r\n", true);
  EXPECT_FALSE(saved) << saved.message;
  char bytes[16] = {};
  DWORD got = 0;
  ASSERT_TRUE(::ReadFile(sharing, bytes, sizeof bytes, &got, nullptr));
  EXPECT_EQ(std::string(bytes, got), "old\r\n");
  ::CloseHandle(sharing);
  EXPECT_EQ(Get(file), "new\r\n");
  EXPECT_EQ(Get(file + ".bak"), "old\r\n");

  // A reader that forbids it: the save fails with a message and nothing
  // changes, no temporary file is left.
  HANDLE locking = ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(locking, INVALID_HANDLE_VALUE);
  const FileError refused = WriteFileAtomic(file, "newest\r\n", false);
  ::CloseHandle(locking);
  EXPECT_TRUE(refused);
  EXPECT_NE(refused.message.find(file), std::string::npos) << refused.message;
  EXPECT_EQ(Get(file), "new\r\n");
  EXPECT_EQ(Entries(), 2u) << Names();

  // While this program reads a file, another save of it goes through.
  std::FILE* reading = OpenForReading(file);
  ASSERT_NE(reading, nullptr);
  EXPECT_FALSE(WriteFileAtomic(file, "third\r\n", false));
  std::fclose(reading);
  EXPECT_EQ(Get(file), "third\r\n");
}

TEST_F(WindowsFileIoTest, BackupRuleIsNeverSkippedSilently) {
  const std::string file = Path("k.txt");
  ASSERT_FALSE(WriteFileAtomic(file, "v1", true));  // nothing to back up yet
  EXPECT_FALSE(FileExists(file + ".bak"));
  ASSERT_FALSE(WriteFileAtomic(file, "v2", true));
  ASSERT_FALSE(WriteFileAtomic(file, "v3", true));  // an older backup is replaced
  EXPECT_EQ(Get(file + ".bak"), "v2");

  // A backup that cannot be made stops the save.
  fs::remove(dir_ / "k.txt.bak");
  fs::create_directory(dir_ / "k.txt.bak");
  const FileError error = WriteFileAtomic(file, "v4", true);
  ASSERT_TRUE(error);
  EXPECT_NE(error.message.find("kopii zapasowej"), std::string::npos) << error.message;
  EXPECT_EQ(Get(file), "v3");

  // A failed write leaves the file and its backup as they were.
  fs::remove(dir_ / "k.txt.bak");
  ASSERT_FALSE(WriteFileAtomic(file, "v4", true));
  SetWriteFaultHookForTesting([](size_t) { return false; });
  const FileError full = WriteFileAtomic(file, "v5", true);
  SetWriteFaultHookForTesting(nullptr);
  ASSERT_TRUE(full);
  EXPECT_NE(full.message.find("brak miejsca na dysku"), std::string::npos) << full.message;
  EXPECT_EQ(Get(file), "v4");
  EXPECT_EQ(Get(file + ".bak"), "v3");
  EXPECT_EQ(Entries(), 2u);
}

TEST_F(WindowsFileIoTest, DevicesAndFoldersAreRefused) {
  fs::create_directory(dir_ / "folder");
  for (const std::string& path : {std::string("NUL"), std::string("con"), Path("nul.txt"), Path("COM1"),
                                  std::string("\\\\.\\NUL"), Path("folder")}) {
    const FileError check = CheckReplaceable(path);
    EXPECT_TRUE(check) << path;
    const FileError save = WriteFileAtomic(path, "x", true);
    ASSERT_TRUE(save) << path;
    EXPECT_NE(save.message.find(path), std::string::npos) << save.message;
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
  }
  EXPECT_EQ(Entries(), 1u);  // nothing written beside them
  EXPECT_FALSE(CheckReplaceable(Path("nowy.txt")));
}

}  // namespace
}  // namespace wirko
