// The file layer on Windows: UTF-8 names opened as UTF-16, the atomic save
// while another program reads the file, the backup rule, read-only files,
// devices refused, leftovers of saves cut short.
#include <windows.h>

#include <gtest/gtest.h>

#include <cerrno>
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

  // A reader that forbids it (letting others only read): the save fails,
  // saying why, and nothing changes; no temporary file and no staged backup
  // is left, however often it is tried.
  HANDLE locking = ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(locking, INVALID_HANDLE_VALUE);
  EXPECT_EQ(CheckReplaceable(file).message,
            "Nie można zapisać pliku " + file + ": plik jest w użyciu przez inny program");
  for (bool keepBackup : {false, true, true}) {
    const FileError refused = WriteFileAtomic(file, "newest\r\n", keepBackup);
    EXPECT_EQ(refused.message, "Nie można zapisać pliku " + file + ": plik jest w użyciu przez inny program");
  }
  ::CloseHandle(locking);
  EXPECT_EQ(Get(file), "new\r\n");
  EXPECT_EQ(Get(file + ".bak"), "old\r\n");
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

// The read-only attribute is kept: such a file is never replaced.
TEST_F(WindowsFileIoTest, ReadOnlyFilesAreNeverReplaced) {
  const std::string file = Path("ro.txt");
  ASSERT_FALSE(WriteFileAtomic(file, "old\r\n", false));
  const std::wstring wide = (dir_ / "ro.txt").wstring();
  ASSERT_TRUE(::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY));
  for (bool keepBackup : {false, true}) {
    const FileError refused = WriteFileAtomic(file, "new\r\n", keepBackup);
    EXPECT_EQ(refused.fault, FileFault::ReadOnly);
    EXPECT_EQ(refused.message, "Nie można zapisać pliku " + file + ": plik jest tylko do odczytu");
  }
  EXPECT_EQ(CheckReplaceable(file).fault, FileFault::ReadOnly);
  EXPECT_NE(::GetFileAttributesW(wide.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_EQ(Get(file), "old\r\n");
  EXPECT_EQ(Entries(), 1u) << Names();
  ::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Every reason is Polish, also where the C library would say it in English.
TEST_F(WindowsFileIoTest, ReasonsArePolish) {
  const std::string missing = Path("brak.txt");
  std::FILE* file = nullptr;
  const FileError opened = OpenFileForReading(missing, file);
  EXPECT_EQ(opened.message, "Nie można otworzyć pliku " + missing + ": nie ma takiego pliku ani folderu");
  EXPECT_EQ(opened.fault, FileFault::Missing);
  errno = 0;
  EXPECT_EQ(OpenForReading(missing), nullptr);
  EXPECT_EQ(ReadFailure(missing, errno, true).message, opened.message);
  EXPECT_EQ(ReadFailure(missing, EXDEV, false).message,
            "Nie można odczytać pliku " + missing + ": błąd systemu (kod " + std::to_string(EXDEV) + ")");
}

// A kill while a save writes leaves its truncated temporary beside the file:
// the next save of the file removes those of its own, unless a save still
// running holds one open.
TEST_F(WindowsFileIoTest, ASaveRemovesWhatCutShortSavesOfItsFileLeft) {
  const std::string file = Path("xy.sta");
  ASSERT_FALSE(WriteFileAtomic(file, "old", false));
  for (const char* name : {".xy.sta.wirko-a1b2c3", ".xy.sta.wirko-held00", ".xy.sta.bak-wirko-a1b2c3"})
    ASSERT_FALSE(WriteFileAtomic(Path(name), "trunc", false));
  HANDLE held = ::CreateFileW((dir_ / ".xy.sta.wirko-held00").wstring().c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  ASSERT_FALSE(WriteFileAtomic(file, "new", true));
  ::CloseHandle(held);
  EXPECT_EQ(Get(file), "new");
  EXPECT_FALSE(fs::exists(dir_ / ".xy.sta.wirko-a1b2c3"));
  EXPECT_TRUE(fs::exists(dir_ / ".xy.sta.wirko-held00"));
  EXPECT_TRUE(fs::exists(dir_ / ".xy.sta.bak-wirko-a1b2c3"));
  EXPECT_EQ(Entries(), 4u) << Names();  // the file, its backup and the two kept
}

// A name is what the system holds: a lone surrogate (legal in a Windows
// name) goes through UTF-8 as its own three bytes and back; a long Polish
// name is cut for the hidden files at the start of a character.
TEST_F(WindowsFileIoTest, NamesAreTakenAsTheSystemGivesThem) {
  const std::wstring odd = L"a\xD800" L"b.txt";
  const std::string odd8 = PathFromWide(odd);
  EXPECT_EQ(odd8, "a\xED\xA0\x80" "b.txt");
  EXPECT_EQ(WidePath(odd8), odd);
  EXPECT_EQ(WidePath(PathFromWide(L"\x017B\xD83D\xDE00")), L"\x017B\xD83D\xDE00");
  EXPECT_TRUE(WidePath("\xff").empty());
  // (Wine keeps names as UTF-8 on the disk beneath it, where no lone
  // surrogate fits, so only the conversion is tried here.)

  std::string longName = "a";
  for (int i = 0; i < 120; ++i) longName += "\xC5\x82";  // "ł": the cut at 200 bytes falls inside one
  const std::string longFile = Path(longName + ".txt");
  ASSERT_FALSE(WriteFileAtomic(longFile, "v1", false));
  const FileError saved = WriteFileAtomic(longFile, "v2", true);
  EXPECT_FALSE(saved) << saved.message;
  EXPECT_EQ(Get(longFile), "v2");
}

}  // namespace
}  // namespace wirko
