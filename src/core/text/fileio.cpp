#include "core/text/fileio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace wirko {
namespace {

WriteFaultHook g_writeFaultHook = nullptr;

FileError Failure(const std::string& what, const std::string& path, int err) {
  return FileError{true, what + " " + path + ": " + std::strerror(err)};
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

// Writes everything or fails with errno set.
bool WriteAll(int fd, std::string_view bytes) {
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
    if (g_writeFaultHook && !g_writeFaultHook(done)) {
      errno = ENOSPC;
      return false;
    }
  }
  return true;
}

// A temporary file beside `target`, opened for writing; -1 with errno on failure.
int MakeTempBeside(const std::string& target, std::string& tempPath) {
  tempPath = DirectoryOf(target) + "/." + BaseNameOf(target) + ".wirko-XXXXXX";
  std::string buffer = tempPath;
  int fd = ::mkstemp(buffer.data());
  if (fd >= 0) tempPath = buffer;
  return fd;
}

void SyncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Makes a copy of the current file under a temporary name beside it (a hard
// link where the file system allows, else a full copy). Empty on failure.
std::string StageBackup(const std::string& path) {
  std::string staged;
  int fd = MakeTempBeside(path + ".bak", staged);
  if (fd < 0) return {};
  ::close(fd);
  ::unlink(staged.c_str());
  if (::link(path.c_str(), staged.c_str()) == 0) return staged;
  std::string bytes;
  if (ReadWholeFile(path, bytes)) return {};
  fd = ::open(staged.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (fd < 0) return {};
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok) {
    ::unlink(staged.c_str());
    return {};
  }
  return staged;
}

// What open() with 0666 would give under the current umask.
mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

void SetWriteFaultHookForTesting(WriteFaultHook hook) { g_writeFaultHook = hook; }

FileError ReadWholeFile(const std::string& path, std::string& bytes) {
  int fd = ::open(path.c_str(), O_RDONLY);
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
  std::string data;
  if (st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
  char buffer[1 << 16];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      return Failure("Nie można odczytać pliku", path, err);
    }
    data.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  bytes = std::move(data);
  return {};
}

FileError WriteFileAtomic(const std::string& requestedPath, std::string_view bytes, bool keepBackup) {
  // Saving through a symbolic link writes the file it points to.
  std::string path = requestedPath;
  struct stat lst {};
  if (::lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved)) path = resolved;
  }
  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return Failure("Nie można zapisać pliku", requestedPath, EISDIR);

  std::string temp;
  int fd = MakeTempBeside(path, temp);
  if (fd < 0) return Failure("Nie można zapisać pliku", requestedPath, errno);
  // The new file keeps the permissions of the one it replaces.
  ::fchmod(fd, exists ? (old.st_mode & 07777) : NewFileMode());
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return Failure("Nie można zapisać pliku", requestedPath, err);
  }
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    return Failure("Nie można zapisać pliku", requestedPath, err);
  }

  // The backup is staged before the switch and put in place only after it, so
  // a failure at any step leaves the file and its old backup as they were.
  std::string staged;
  if (keepBackup && exists) staged = StageBackup(path);

  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    if (!staged.empty()) ::unlink(staged.c_str());
    return Failure("Nie można zapisać pliku", requestedPath, err);
  }
  if (!staged.empty() && ::rename(staged.c_str(), (path + ".bak").c_str()) != 0)
    ::unlink(staged.c_str());  // the save itself succeeded; only the fresh backup is missing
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
