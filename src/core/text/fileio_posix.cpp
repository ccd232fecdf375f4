#include "core/text/fileio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>

#include "core/text/hugepages.h"

namespace wirko {
namespace {

WriteFaultHook g_writeFaultHook = nullptr;

// The system's reason in Polish; the cases a user can act on are named, the
// rest keep the system's own text.
std::string Reason(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT: return "brak miejsca na dysku";
    case EROFS: return "system plików jest tylko do odczytu";
    case EACCES:
    case EPERM: return "brak uprawnień";
    case EISDIR: return "to jest folder";
    case ENOENT: return "nie ma takiego pliku ani folderu";
    case ENOTDIR: return "część ścieżki nie jest folderem";
    case ENAMETOOLONG: return "za długa nazwa";
    case EIO: return "błąd wejścia-wyjścia";
    case ENOMEM: return "brak pamięci";
    case ETXTBSY: return "plik jest w użyciu";
    default: return std::strerror(err);
  }
}

constexpr const char* kNotRegular = "to nie jest zwykły plik";

FileError Failure(const std::string& what, const std::string& path, const std::string& reason) {
  return FileError{true, what + " " + path + ": " + reason};
}
FileError Failure(const std::string& what, const std::string& path, int err) {
  return Failure(what, path, Reason(err));
}

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Writes everything or fails with errno set; `before` is what was written to
// the file by earlier calls.
bool WriteAll(int fd, std::string_view bytes, size_t before = 0) {
  constexpr size_t kChunk = 1 << 20;
  size_t done = 0;
  while (done < bytes.size()) {
    size_t want = std::min(kChunk, bytes.size() - done);
    ssize_t got = ::write(fd, bytes.data() + done, want);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(got);
    if (g_writeFaultHook && !g_writeFaultHook(before + done)) {
      errno = ENOSPC;
      return false;
    }
  }
  return true;
}

// A hidden name beside `target` that does not exist yet.
std::string HiddenNameBeside(const std::string& target) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device source;
  // Cut long names so that the hidden one still fits the file system's limit.
  std::string name = DirectoryOf(target) + "/." + BaseNameOf(target).substr(0, 200) + ".wirko-";
  for (int i = 0; i < 6; ++i) name += kLetters[source() % (sizeof kLetters - 1)];
  return name;
}

// A file being prepared beside its final place. Where the file system allows
// it the file has no name until it is complete, so a crash in between leaves
// nothing the user sees; elsewhere it has a hidden name from the start. Only
// a file this save created is ever removed.
class PreparedFile {
 public:
  ~PreparedFile() { Discard(); }

  // Creates the file in the folder of `target`; false with errno on failure.
  bool Create(const std::string& target) {
    target_ = target;
    fd_ = ::open(DirectoryOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd_ >= 0) return true;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
    for (int attempt = 0; attempt < 100; ++attempt) {
      name_ = HiddenNameBeside(target);
      fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (fd_ < 0) name_.clear();
    return fd_ >= 0;
  }

  int fd() const { return fd_; }

  // Syncs and closes the file and gives it a hidden name beside the target;
  // false with errno on failure.
  bool Finish() {
    if (::fsync(fd_) != 0) return false;
    if (name_.empty()) {
      const std::string procPath = "/proc/self/fd/" + std::to_string(fd_);
      for (int attempt = 0; attempt < 100 && name_.empty(); ++attempt) {
        std::string candidate = HiddenNameBeside(target_);
        if (::linkat(fd_, "", AT_FDCWD, candidate.c_str(), AT_EMPTY_PATH) == 0 ||
            ::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0)
          name_ = candidate;
        else if (errno != EEXIST)
          return false;
      }
      if (name_.empty()) return false;
    }
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

  // Moves the finished file to `path`, replacing what is there.
  bool MoveTo(const std::string& path) {
    if (::rename(name_.c_str(), path.c_str()) != 0) return false;
    name_.clear();
    return true;
  }

  const std::string& name() const { return name_; }
  // Takes over a finished file this save created under `name`.
  void Adopt(std::string name) { name_ = std::move(name); }

  void Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!name_.empty()) ::unlink(name_.c_str());
    name_.clear();
  }

 private:
  std::string target_;
  std::string name_;  // empty while the file has no name
  int fd_ = -1;
};

void SyncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// A hidden copy of the current file beside it, to become its backup once
// the new content is in place: a hard link where the file system allows,
// else a full copy. Fails with errno set.
bool StageBackup(const std::string& path, PreparedFile& staged) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = HiddenNameBeside(path + ".bak");
    if (::link(path.c_str(), candidate.c_str()) == 0) {
      staged.Adopt(std::move(candidate));
      return true;
    }
    if (errno != EEXIST) break;
  }
  // Copied a piece at a time: the file may be as large as the memory left.
  const int source = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (source < 0) return false;
  struct stat st {};
  bool copied = ::fstat(source, &st) == 0 && staged.Create(path + ".bak");
  if (copied) {
    ::fchmod(staged.fd(), st.st_mode & 07777);
    std::string piece(1 << 20, '\0');
    for (;;) {
      const ssize_t got = ::read(source, piece.data(), piece.size());
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        copied = got == 0;
        break;
      }
      if (!WriteAll(staged.fd(), std::string_view(piece.data(), static_cast<size_t>(got)))) {
        copied = false;
        break;
      }
    }
  }
  const int err = errno;
  ::close(source);
  errno = err;
  return copied && staged.Finish();
}

// What open() with 0666 would give under the current umask.
mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Follows a symbolic link: saving through one writes the file it points to.
std::string ResolvedPath(const std::string& requested) {
  struct stat lst {};
  if (::lstat(requested.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(requested.c_str(), resolved)) return resolved;
  }
  return requested;
}

}  // namespace

void SetWriteFaultHookForTesting(WriteFaultHook hook) { g_writeFaultHook = hook; }

FileError ReadWholeFile(const std::string& path, std::string& bytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Failure("Nie można otworzyć pliku", path, errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    return Failure("Nie można odczytać pliku", path, err);
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    return Failure("Nie można odczytać pliku", path, EISDIR);
  }
  if (!ReadAllFrom(fd, bytes)) {
    int err = errno;
    ::close(fd);
    return Failure("Nie można odczytać pliku", path, err);
  }
  ::close(fd);
  return {};
}

std::FILE* OpenForReading(const std::string& utf8Path) {
  return std::fopen(utf8Path.c_str(), "rb");
}

FileError ReadFailure(const std::string& path, int err, bool opening) {
  return Failure(opening ? "Nie można otworzyć pliku" : "Nie można odczytać pliku", path, err);
}

bool ReadAllFrom(int fd, std::string& bytes) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  std::string data;
  // A regular file is read straight into one buffer of its size; other files
  // (pipes, devices) grow it as they go, by half at a time, which keeps the
  // spare room small on large inputs.
  size_t expected = S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
  const size_t capacity = std::max<size_t>(expected + 1, 1 << 16);
  data.reserve(capacity);
  AdviseHugePages(data.data(), capacity);
  data.resize(capacity);
  size_t filled = 0;
  for (;;) {
    if (filled == data.size()) {
      // A new string sized exactly (growing one in place would double it).
      std::string larger;
      larger.reserve(data.size() + data.size() / 2);
      larger.assign(data);
      larger.resize(larger.capacity());
      data = std::move(larger);
    }
    ssize_t got = ::read(fd, data.data() + filled, data.size() - filled);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    filled += static_cast<size_t>(got);
  }
  data.resize(filled);
  bytes = std::move(data);
  return true;
}

FileError CheckReplaceable(const std::string& path) {
  struct stat st {};
  if (::stat(ResolvedPath(path).c_str(), &st) != 0) return {};  // a new file, or the save says why
  if (S_ISDIR(st.st_mode)) return Failure("Nie można zapisać pliku", path, EISDIR);
  if (!S_ISREG(st.st_mode)) return Failure("Nie można zapisać pliku", path, kNotRegular);
  return {};
}

FileError WriteFileAtomic(const std::string& path, std::string_view bytes, bool keepBackup) {
  AtomicFileWriter writer(path, keepBackup);
  if (FileError error = writer.Open()) return error;
  if (FileError error = writer.Write(bytes)) return error;
  return writer.Commit();
}

struct AtomicFileWriter::State {
  std::string requestedPath;
  std::string path;  // symbolic links resolved
  bool keepBackup = false;
  bool backup = false;  // keepBackup and a file to back up
  PreparedFile content;
  size_t written = 0;
  bool failed = false;

  FileError WriteFailure(int err) {
    failed = true;
    content.Discard();
    return Failure("Nie można zapisać pliku", requestedPath, err);
  }
};

AtomicFileWriter::AtomicFileWriter(std::string path, bool keepBackup) : state_(std::make_unique<State>()) {
  state_->requestedPath = std::move(path);
  state_->keepBackup = keepBackup;
}

AtomicFileWriter::~AtomicFileWriter() = default;

FileError AtomicFileWriter::Open() {
  State& s = *state_;
  // Only regular files are replaced: a folder, a pipe or a device is refused.
  if (FileError error = CheckReplaceable(s.requestedPath)) return error;
  s.path = ResolvedPath(s.requestedPath);
  const std::string backupPath = s.path + ".bak";
  struct stat old {};
  const bool exists = ::stat(s.path.c_str(), &old) == 0;
  s.backup = s.keepBackup && exists;
  if (s.backup) {
    // Only a regular file (or nothing) may be replaced by the backup.
    struct stat bst {};
    if (::lstat(backupPath.c_str(), &bst) == 0 && !S_ISREG(bst.st_mode))
      return Failure("Nie można utworzyć kopii zapasowej", backupPath,
                     (S_ISDIR(bst.st_mode) ? Reason(EISDIR) : kNotRegular) + ". Plik " +
                         s.requestedPath + " nie został zmieniony.");
  }

  if (!s.content.Create(s.path)) return Failure("Nie można zapisać pliku", s.requestedPath, errno);
  if (exists) {
    // Owner and group are kept where this process may set them (a user may
    // keep the group when a member of it); the mode always, set after the
    // owner since a change of owner clears the set-id bits.
    if (::fchown(s.content.fd(), old.st_uid, old.st_gid) != 0)
      (void)::fchown(s.content.fd(), static_cast<uid_t>(-1), old.st_gid);
    ::fchmod(s.content.fd(), old.st_mode & 07777);
  } else {
    ::fchmod(s.content.fd(), NewFileMode());
  }
  return {};
}

FileError AtomicFileWriter::Write(std::string_view bytes) {
  State& s = *state_;
  if (s.failed || s.content.fd() < 0) return s.WriteFailure(EBADF);
  if (!WriteAll(s.content.fd(), bytes, s.written)) return s.WriteFailure(errno);
  s.written += bytes.size();
  return {};
}

FileError AtomicFileWriter::Commit() {
  State& s = *state_;
  if (s.failed || s.content.fd() < 0) return s.WriteFailure(EBADF);
  if (!s.content.Finish()) return s.WriteFailure(errno);
  const std::string& path = s.path;
  const std::string backupPath = path + ".bak";
  const std::string noBackup = "Nie można utworzyć kopii zapasowej";

  // The backup is staged before the switch and put in place only after it, so
  // a failure at any step leaves the file and its old backup as they were.
  PreparedFile staged;
  if (s.backup && !StageBackup(path, staged)) {
    const int err = errno;
    s.failed = true;
    return Failure(noBackup, backupPath, Reason(err) + ". Plik " + s.requestedPath + " nie został zmieniony.");
  }

  if (!s.content.MoveTo(path)) return s.WriteFailure(errno);
  s.failed = true;  // done: nothing more may be written
  if (s.backup && !staged.MoveTo(backupPath)) {
    // The new content is saved; the previous version is kept under its
    // hidden name rather than lost, and the user is told where it is.
    const int err = errno;
    const std::string kept = staged.name();
    staged.Adopt({});
    SyncDirectory(DirectoryOf(path));
    return Failure(noBackup, backupPath,
                   Reason(err) + ". Plik został zapisany, poprzednia wersja jest w " + kept + ".");
  }
  SyncDirectory(DirectoryOf(path));
  return {};
}

FileStamp StampOf(const std::string& path) {
  FileStamp stamp;
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return stamp;
  stamp.exists = true;
  stamp.mtimeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  stamp.size = static_cast<uint64_t>(st.st_size);
  return stamp;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace wirko
