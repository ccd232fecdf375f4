#include "core/text/fileio.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <functional>
#include <filesystem>
#include <fstream>

#include "core/text/fileio_system.h"

namespace wirko {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, so Entries() can count exactly what a save left there.
class FileIoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in place, so the pattern has to be a writable array. The
    // name is copied into dir_ before the array goes out of scope.
    char pattern[] = "/tmp/wirko-fileio-XXXXXX";
    dir_ = ::mkdtemp(pattern);
  }
  void TearDown() override {
    // The hook outlives the test that installed it; without this reset, later tests would still
    // have their writes refused.
    SetWriteFaultHookForTesting(nullptr);
    fs::remove_all(dir_);
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Get(const std::string& path) {
    std::string bytes;
    // A read error is recorded with the path, but the test continues with whatever bytes holds.
    EXPECT_FALSE(ReadWholeFile(path, bytes)) << path;
    return bytes;
  }
  // Counts files, folders, pipes and links directly under dir_, hidden names included, so a
  // forgotten temporary file shows up whatever it is called.
  size_t Entries() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  std::string dir_;
};

TEST_F(FileIoTest, SaveWithAndWithoutBackup) {
  const std::string file = Path("xy.sta");
  Put(file, "old");
  Put(file + ".bak", "older");
  ASSERT_FALSE(WriteFileAtomic(file, "new", /*keepBackup=*/false));
  EXPECT_EQ(Get(file), "new");
  EXPECT_EQ(Get(file + ".bak"), "older");  // untouched without the backup rule

  // The content being replaced, "new", becomes the backup and overwrites "older"; only one
  // generation is kept.
  ASSERT_FALSE(WriteFileAtomic(file, "newest", /*keepBackup=*/true));
  EXPECT_EQ(Get(file), "newest");
  EXPECT_EQ(Get(file + ".bak"), "new");
  EXPECT_EQ(Entries(), 2u);  // no temporary files left behind

  const std::string fresh = Path("nowy.txt");
  // The explicit length 3 carries the zero byte into the string; built from the literal alone it
  // would end after "a". With no earlier file there is nothing to back up, even though keepBackup
  // is true.
  ASSERT_FALSE(WriteFileAtomic(fresh, std::string("a\0b", 3), true));
  EXPECT_EQ(Get(fresh), std::string("a\0b", 3));
  EXPECT_FALSE(FileExists(fresh + ".bak"));
}

TEST_F(FileIoTest, FailedWriteLeavesFileAndBackupAsTheyWere) {
  const std::string file = Path("xy.sta");
  Put(file, "current");
  Put(file + ".bak", "previous");
  const FileStamp before = StampOf(file);
  // A false answer from the hook makes the write fail. The 5 MiB of content goes far past the
  // 3-byte limit, so the save cannot complete.
  SetWriteFaultHookForTesting([](size_t written) { return written < 3; });
  FileError error = WriteFileAtomic(file, std::string(5u << 20, 'z'), /*keepBackup=*/true);
  EXPECT_TRUE(error);
  EXPECT_NE(error.message.find(file), std::string::npos);
  EXPECT_EQ(Get(file), "current");
  EXPECT_EQ(Get(file + ".bak"), "previous");
  // Equal stamps show more than equal bytes: the file was not even rewritten with its old content.
  EXPECT_EQ(StampOf(file), before);
  EXPECT_EQ(Entries(), 2u);
}

TEST_F(FileIoTest, SaveInPiecesChangesNothingUntilCommitted) {
  const std::string file = Path("xy.sta");
  Put(file, "old");
  {
    // Leaving this block destroys the writer without Commit, which must discard both pieces and
    // the temporary file.
    AtomicFileWriter dropped(file, /*keepBackup=*/true);
    ASSERT_FALSE(dropped.Open());
    ASSERT_FALSE(dropped.Write("never "));
    ASSERT_FALSE(dropped.Write("saved"));
    EXPECT_EQ(Get(file), "old");
  }
  EXPECT_EQ(Get(file), "old");
  EXPECT_EQ(Entries(), 1u);  // neither a temporary file nor a backup

  AtomicFileWriter writer(file, /*keepBackup=*/true);
  ASSERT_FALSE(writer.Open());
  // The empty piece in the middle must be accepted and add nothing.
  for (const char* piece : {"new ", "", "content"}) ASSERT_FALSE(writer.Write(piece));
  EXPECT_EQ(Get(file), "old");
  ASSERT_FALSE(writer.Commit());
  EXPECT_EQ(Get(file), "new content");
  EXPECT_EQ(Get(file + ".bak"), "old");
  EXPECT_EQ(Entries(), 2u);

  // A write that fails in a later piece (the seam counts the bytes of every
  // piece so far) fails the save; the file stays as it was.
  SetWriteFaultHookForTesting([](size_t written) { return written <= 4; });
  AtomicFileWriter failing(file, /*keepBackup=*/false);
  ASSERT_FALSE(failing.Open());
  EXPECT_FALSE(failing.Write("1234"));
  const FileError error = failing.Write("5");
  EXPECT_TRUE(error);
  EXPECT_NE(error.message.find(file), std::string::npos);
  // The failure sticks: Commit after a refused piece must report an error too, not install the
  // four bytes that went through.
  EXPECT_TRUE(failing.Commit());
  EXPECT_EQ(Get(file), "new content");
  // The failing writer is still in scope here, so its temporary file must be gone before the
  // destructor runs.
  EXPECT_EQ(Entries(), 2u);
}

TEST_F(FileIoTest, WriteIntoAFolderThatIsAFileFails) {
  Put(Path("plik"), "x");
  // Here a path component is a regular file; in the next call the folder does not exist, and
  // saving must not succeed by creating it.
  EXPECT_TRUE(WriteFileAtomic(Path("plik/xy.sta"), "data", false));
  EXPECT_TRUE(WriteFileAtomic(Path("brak/xy.sta"), "data", false));
  EXPECT_EQ(Get(Path("plik")), "x");
}

TEST_F(FileIoTest, ReadErrors) {
  std::string bytes = "keep";
  EXPECT_TRUE(ReadWholeFile(Path("none"), bytes));
  EXPECT_TRUE(ReadWholeFile(dir_, bytes));
  // Neither failed read may clear or partly fill the caller's buffer.
  EXPECT_EQ(bytes, "keep");
}

TEST_F(FileIoTest, StampSeesAChangeWithinTheSameSecond) {
  const std::string file = Path("a.txt");
  EXPECT_FALSE(StampOf(file).exists);
  Put(file, "abc");
  FileStamp first = StampOf(file);
  // Same size, modification time moved by a millisecond only.
  struct timespec times[2] = {{0, UTIME_OMIT}, {first.mtimeNs / 1000000000, first.mtimeNs % 1000000000 + 1000000}};
  // utimensat wants nanoseconds below 1000000000, so the added millisecond may carry: 999500000 +
  // 1000000 becomes 500000 in the next second.
  if (times[1].tv_nsec >= 1000000000) times[1].tv_nsec -= 1000000000, ++times[1].tv_sec;
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  EXPECT_NE(StampOf(file), first);
}

TEST_F(FileIoTest, SavingThroughASymlinkWritesItsTarget) {
  const std::string target = Path("target.txt");
  Put(target, "old");
  fs::create_symlink(target, Path("link.txt"));
  // Renaming a new file over the link would turn the link into a regular file, so the save has to
  // follow it first. The backup therefore appears beside the target.
  ASSERT_FALSE(WriteFileAtomic(Path("link.txt"), "new", true));
  EXPECT_TRUE(fs::is_symlink(Path("link.txt")));
  EXPECT_EQ(Get(target), "new");
  EXPECT_EQ(Get(target + ".bak"), "old");
}

TEST_F(FileIoTest, PermissionsOfTheReplacedFileAreKept) {
  const std::string file = Path("script.sh");
  Put(file, "#!/bin/sh\n");
  ::chmod(file.c_str(), 0750);
  ASSERT_FALSE(WriteFileAtomic(file, "#!/bin/sh\necho\n", false));
  struct stat st {};
  ::stat(file.c_str(), &st);
  // The replacement is a new file, so the old mode 0750 has to be carried over to it.
  EXPECT_EQ(st.st_mode & 0777, 0750u);
}

// Each case sets up a real obstacle to the save; the file, its old backup and
// the folder's contents must come out of the failed save exactly as they were.
TEST_F(FileIoTest, RefusedSavesChangeNothing) {
  struct Case {
    const char* name;
    std::function<void(const std::string& file)> obstacle;
    const char* reason;
    bool keepBackup;
  };
  const Case cases[] = {
      {"backup name taken by a folder", [](const std::string& f) {
         fs::remove(f + ".bak");
         fs::create_directory(f + ".bak");
       },
       "to jest folder", true},
      {"file is a pipe", [](const std::string& f) { fs::remove(f); ::mkfifo(f.c_str(), 0644); },
       "to nie jest zwykły plik", false},
      {"file is a folder", [](const std::string& f) { fs::remove(f); fs::create_directory(f); },
       "to jest folder", true},
      {"disk full while writing",
       [](const std::string&) { SetWriteFaultHookForTesting([](size_t) { return false; }); },
       "brak miejsca na dysku", true},
      // Read-only by its mode, for root too, also when reached through a link.
      {"file has no write bit", [](const std::string& f) { ::chmod(f.c_str(), 0444); },
       "plik jest tylko do odczytu", true},
      {"link to a file with no write bit",
       [](const std::string& f) {
         fs::rename(f, f + ".target");
         ::chmod((f + ".target").c_str(), 0440);
         fs::create_symlink(f + ".target", f);
       },
       "plik jest tylko do odczytu", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    SetWriteFaultHookForTesting(nullptr);
    const std::string file = Path("xy.sta");
    Put(file, "current");
    Put(file + ".bak", "previous");
    c.obstacle(file);
    const auto before = fs::status(file).type();
    const size_t entries = Entries();

    const FileError error = WriteFileAtomic(file, "new content", c.keepBackup);
    ASSERT_TRUE(error);
    EXPECT_EQ(CheckReplaceable(file).fault == FileFault::ReadOnly, error.fault == FileFault::ReadOnly);
    EXPECT_NE(error.message.find(file), std::string::npos) << error.message;
    EXPECT_NE(error.message.find(c.reason), std::string::npos) << error.message;
    EXPECT_EQ(fs::status(file).type(), before);
    if (fs::is_regular_file(file)) {
      EXPECT_EQ(Get(file), "current");
    }
    if (std::strstr(c.reason, "tylko do odczytu")) {
      EXPECT_EQ(error.fault, FileFault::ReadOnly);
      const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
      EXPECT_EQ(fs::status(file).permissions() & writable, fs::perms::none);  // still read-only
    }
    if (fs::is_regular_file(file + ".bak")) {
      EXPECT_EQ(Get(file + ".bak"), "previous");
    }
    EXPECT_EQ(Entries(), entries);  // nothing left behind
  }
}

TEST_F(FileIoTest, OwnerGroupAndModeOfAnotherUsersFileAreKept) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can hand a file to another user";
  const std::string file = Path("cudzy.txt");
  Put(file, "old");
  ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  ASSERT_FALSE(WriteFileAtomic(file, "new", true));
  // The backup must keep the foreign owner, group and mode as well as the new file.
  for (const std::string& path : {file, file + ".bak"}) {
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u) << path;
    EXPECT_EQ(st.st_gid, 65534u) << path;
    EXPECT_EQ(st.st_mode & 07777, 0640u) << path;
  }
  EXPECT_EQ(Get(file), "new");
}

// The new content is made beside the file, so a folder that may not be
// written refuses the save of a file that may: the message names the folder.
TEST_F(FileIoTest, AWritableFileInAFolderThatIsNotIsRefusedForTheFolder) {
  const std::string file = Path("xy.sta");
  Put(file, "old");
  ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
  // Root may write anywhere: the save then runs as nobody, in a folder of root's.
  const bool root = ::geteuid() == 0;
  ASSERT_EQ(::chmod(dir_.c_str(), root ? 0755 : 0555), 0);
  if (root) {
    ASSERT_EQ(::seteuid(65534), 0);
  }
  const FileError error = WriteFileAtomic(file, "new", true);
  if (root) {
    ASSERT_EQ(::seteuid(0), 0);
  }
  ::chmod(dir_.c_str(), 0700);
  ASSERT_TRUE(error);
  EXPECT_EQ(error.message,
            "Nie można zapisać pliku " + file + ": brak uprawnień do tworzenia plików w folderze " + dir_);
  EXPECT_EQ(Get(file), "old");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(FileIoTest, VeryLongFileNamesCanBeSaved) {
  // Common file systems allow 255 bytes in a name, so 250 leaves room for only five more. A
  // temporary name made by appending a longer suffix to the full name would be refused.
  const std::string file = Path(std::string(250, 'n'));
  Put(file, "old");
  ASSERT_FALSE(WriteFileAtomic(file, "new", false));
  EXPECT_EQ(Get(file), "new");
  EXPECT_EQ(Entries(), 1u);
}

// A file with any write bit is written as any other: only a mode without one
// makes a file read-only.
TEST_F(FileIoTest, AFileWritableByItsOwnerOnlyIsSaved) {
  const std::string file = Path("xy.sta");
  Put(file, "old");
  ::chmod(file.c_str(), 0200);
  EXPECT_FALSE(CheckReplaceable(file));
  ASSERT_FALSE(WriteFileAtomic(file, "new", true));
  ::chmod(file.c_str(), 0600);
  EXPECT_EQ(Get(file), "new");
}

// Every reason a user reads is Polish: the system's own text (English) never
// shows, and an error our table lacks says its number.
TEST_F(FileIoTest, ReasonsArePolishForEveryError) {
  for (int err = 1; err < 140; ++err) {
    const std::string reason = filesystem::ErrnoReason(err);
    EXPECT_NE(reason, std::strerror(err)) << err;
    EXPECT_FALSE(reason.empty()) << err;
  }
  EXPECT_EQ(filesystem::ErrnoReason(EXDEV), "błąd systemu (kod " + std::to_string(EXDEV) + ")");

  fs::create_symlink(Path("b"), Path("a"));
  fs::create_symlink(Path("a"), Path("b"));
  std::string bytes;
  const FileError loop = ReadWholeFile(Path("a"), bytes);
  ASSERT_TRUE(loop);
  EXPECT_EQ(loop.message, "Nie można otworzyć pliku " + Path("a") +
                              ": za dużo dowiązań symbolicznych po drodze (może zapętlonych)");
  EXPECT_EQ(ReadFailure(Path("none"), ENOENT, true).fault, FileFault::Missing);
}

// What the editor opens: only regular files, refused at once otherwise (a
// pipe with no writer, a device that never ends), never waited on.
TEST_F(FileIoTest, OnlyRegularFilesAreOpenedForReading) {
  Put(Path("xy.sta"), "1 2\r\n");
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0644), 0);
  fs::create_directory(Path("folder"));
  fs::create_symlink(Path("xy.sta"), Path("link"));
  const struct {
    std::string path;
    PathKind kind;
    FileFault fault;  // Other: opened
    const char* reason;
  } cases[] = {
      {Path("xy.sta"), PathKind::File, FileFault::Other, ""},
      {Path("link"), PathKind::File, FileFault::Other, ""},
      {Path("pipe"), PathKind::Special, FileFault::NotAFile, "to nie jest zwykły plik"},
      {"/dev/zero", PathKind::Special, FileFault::NotAFile, "to nie jest zwykły plik"},
      {Path("folder"), PathKind::Folder, FileFault::NotAFile, "to jest folder"},
      {Path("none"), PathKind::Missing, FileFault::Missing, "nie ma takiego pliku ani folderu"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(KindOf(c.path), c.kind);
    std::FILE* file = nullptr;
    const FileError error = OpenFileForReading(c.path, file);
    if (c.fault == FileFault::Other) {
      ASSERT_FALSE(error) << error.message;
      ASSERT_NE(file, nullptr);
      char bytes[8] = {};
      EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, file), 5u);  // a blocking read again
      std::fclose(file);
      continue;
    }
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(error.fault, c.fault);
    EXPECT_EQ(error.message, "Nie można otworzyć pliku " + c.path + ": " + c.reason);
  }
}

// A file name is the system's bytes, UTF-8 or not (here Latin-2 "łódź.txt").
TEST_F(FileIoTest, NamesThatAreNotUtf8AreFileNamesAllTheSame) {
  const std::string file = Path("\xb3\xf3" "d\xbc.txt");
  ASSERT_FALSE(WriteFileAtomic(file, "v1", false));
  ASSERT_FALSE(WriteFileAtomic(file, "v2", true));
  EXPECT_EQ(Get(file), "v2");
  EXPECT_EQ(Get(file + ".bak"), "v1");
  EXPECT_EQ(KindOf(file), PathKind::File);
  EXPECT_TRUE(StampOf(file).exists);
  EXPECT_EQ(Entries(), 2u);
  const std::vector<std::string> names = FolderEntryNames(dir_);
  EXPECT_EQ(std::count(names.begin(), names.end(), "\xb3\xf3" "d\xbc.txt"), 1);

  // Such a name goes through UTF-16 text (a window library's) and back
  // unchanged; a UTF-8 one reads as its characters.
  for (const std::string name : {"plain.txt", "\xc5\x82\xc3\xb3" "d\xc5\xba.txt", "\xb3\xf3" "d\xbc.txt",
                                 "\xed\xa0\x80", "\xf0\x9f\x98\x80", "a\xc5", "\xe0\x80\xae", "\xff\xfe"})
    EXPECT_EQ(FileNameFromUtf16(FileNameAsUtf16(name)), name) << name;
  EXPECT_EQ(FileNameAsUtf16("\xc5\x82\xf0\x9f\x98\x80"), u"\u0142\U0001F600");
  EXPECT_EQ(FileNameAsUtf16("\xb3" "d"), u"\xDCB3" "d");
}

// A save cut short (a kill while writing, where the file system gives the
// file a name from the start) leaves ".NAME.wirko-XXXXXX" beside the file:
// the next save of that file removes what earlier saves of it left, and
// nothing else.
TEST_F(FileIoTest, ASaveRemovesWhatCutShortSavesOfItsFileLeft) {
  const std::string file = Path("xy.sta");
  Put(file, "old");
  const std::string removed[] = {".xy.sta.wirko-a1b2c3", ".xy.sta.wirko-zz9900"};
  const std::string kept[] = {
      ".xy.sta.wirko-a1b2c",        // not a name a save gives
      ".xy.sta.wirko-a1b2c3d",
      ".xy.sta.bak-wirko-a1b2c3",   // the previous version on its way to the backup
      ".inny.sta.wirko-a1b2c3",     // another file's
      "xy.sta.wirko-a1b2c3",        // not hidden: the user's
      ".xy.sta.wirko-held00",       // still open in a save running meanwhile
  };
  for (const std::string& name : removed) Put(Path(name), "trunc");
  for (const std::string& name : kept) Put(Path(name), "kept");
  const int held = ::open(Path(".xy.sta.wirko-held00").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  ASSERT_FALSE(WriteFileAtomic(file, "new", false));
  ::close(held);
  EXPECT_EQ(Get(file), "new");
  for (const std::string& name : removed) EXPECT_FALSE(fs::exists(Path(name))) << name;
  for (const std::string& name : kept) EXPECT_EQ(Get(Path(name)), "kept") << name;

  // A save that fails leaves them: nothing is touched.
  Put(Path(removed[0]), "trunc");
  SetWriteFaultHookForTesting([](size_t) { return false; });
  EXPECT_TRUE(WriteFileAtomic(file, "newer", false));
  EXPECT_TRUE(fs::exists(Path(removed[0])));
}

}  // namespace
}  // namespace wirko
