// The file layer on POSIX systems: names are the system's bytes.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "core/text/fileio.h"
#include "core/text/fileio_system.h"
#include "core/text/hugepages.h"
#include "core/text/utf8.h"

namespace wirko {
namespace filesystem {
namespace {

SystemFailure FromErrno(int err) { return SystemFailure{ErrnoReason(err)}; }
SystemFailure LastError() { return FromErrno(errno); }

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

int Descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

// Writes everything or fails with errno set.
bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t got = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(got);
  }
  return true;
}

// What open() with 0666 would give under the current umask.
mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

PathInfo Inspect(const std::string& path, bool followLinks) {
  PathInfo info;
  struct stat st {};
  if (path.empty() || (followLinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) return info;
  info.exists = true;
  info.folder = S_ISDIR(st.st_mode);
  info.regular = S_ISREG(st.st_mode);
  // Read-only by its mode for everyone, root too: root could write it, but
  // whoever took the write bits away meant it to stay.
  info.readOnly = info.regular && (st.st_mode & 0222) == 0;
  return info;
}

std::string ResolvedPath(const std::string& requested) {
  struct stat lst {};
  if (::lstat(requested.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(requested.c_str(), resolved)) return resolved;
  }
  return requested;
}

SystemFailure CheckNotHeldOpen(const std::string&) { return {}; }  // files are never locked against replacing

std::string NameOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string PathBeside(const std::string& path, const std::string& name) {
  return DirectoryOf(path) + "/" + name;
}

SystemFailure PreparedFile::Create(const std::string& target, const NameSource& names) {
  int fd = ::open(DirectoryOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return LastError();
    for (int attempt = 0; attempt < 100; ++attempt) {
      name_ = names();
      fd = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (fd >= 0 || errno != EEXIST) break;
    }
    if (fd < 0) {
      const int err = errno;
      name_.clear();
      return FromErrno(err);
    }
  }
  // Held while it is written: the removal of leftovers passes it by.
  ::flock(fd, LOCK_EX | LOCK_NB);
  handle_ = fd;
  return {};
}

void PreparedFile::TakeOwnerAndModeOf(const std::string& replaced) {
  struct stat old {};
  if (::stat(replaced.c_str(), &old) != 0) return;
  // Owner and group are kept where this process may set them (a user may
  // keep the group when a member of it); the mode always, set after the
  // owner since a change of owner clears the set-id bits.
  const int fd = Descriptor(handle_);
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  ::fchmod(fd, old.st_mode & 07777);
}

void PreparedFile::TakeNewFileMode() { ::fchmod(Descriptor(handle_), NewFileMode()); }

SystemFailure PreparedFile::Write(std::string_view bytes) {
  if (!WriteAll(Descriptor(handle_), bytes)) return LastError();
  return {};
}

SystemFailure PreparedFile::Finish(const NameSource& names) {
  const int fd = Descriptor(handle_);
  if (::fsync(fd) != 0) return LastError();
  if (name_.empty()) {
    const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100 && name_.empty(); ++attempt) {
      std::string candidate = names();
      if (::linkat(fd, "", AT_FDCWD, candidate.c_str(), AT_EMPTY_PATH) == 0 ||
          ::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0)
        name_ = candidate;
      else if (errno != EEXIST)
        return LastError();
    }
    if (name_.empty()) return FromErrno(EEXIST);
  }
  handle_ = kNoHandle;
  if (::close(fd) != 0) return LastError();
  return {};
}

SystemFailure PreparedFile::MoveTo(const std::string& path) {
  if (::rename(name_.c_str(), path.c_str()) != 0) return LastError();
  name_.clear();
  return {};
}

void PreparedFile::Discard() {
  if (handle_ != kNoHandle) ::close(Descriptor(handle_));
  handle_ = kNoHandle;
  if (!name_.empty()) ::unlink(name_.c_str());
  name_.clear();
}

SystemFailure StageBackup(const std::string& path, const NameSource& names, PreparedFile& staged) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = names();
    if (::link(path.c_str(), candidate.c_str()) == 0) {
      staged.Adopt(std::move(candidate));
      return {};
    }
    if (errno != EEXIST) break;
  }
  // Copied a piece at a time: the file may be as large as the memory left.
  const int source = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (source < 0) return LastError();
  SystemFailure failure = staged.Create(path, names);
  if (!failure) {
    staged.TakeOwnerAndModeOf(path);
    std::string piece(1 << 20, '\0');
    for (;;) {
      const ssize_t got = ::read(source, piece.data(), piece.size());
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) failure = LastError();
      if (got <= 0) break;
      if ((failure = staged.Write(std::string_view(piece.data(), static_cast<size_t>(got))))) break;
    }
  }
  ::close(source);
  if (!failure) failure = staged.Finish(names);
  return failure;
}

void SyncFolderOf(const std::string& path) {
  int fd = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

std::vector<std::string> NamesBeside(const std::string& path, const std::string& prefix) {
  std::vector<std::string> names;
  DIR* folder = ::opendir(DirectoryOf(path).c_str());
  if (folder == nullptr) return names;
  while (const dirent* entry = ::readdir(folder))
    if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0) names.emplace_back(entry->d_name);
  ::closedir(folder);
  return names;
}

bool RemoveIfUnused(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat held {}, named {};
  // A save still running holds its file locked; the lock of one that was
  // cut short went with its process.
  const bool removed = ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
                       ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 &&
                       named.st_dev == held.st_dev && named.st_ino == held.st_ino &&
                       ::unlink(path.c_str()) == 0;
  ::close(fd);
  return removed;
}

}  // namespace filesystem

FileError ReadWholeFile(const std::string& path, std::string& bytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ReadFailure(path, errno, /*opening=*/true);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    return ReadFailure(path, err, /*opening=*/false);
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    return ReadFailure(path, EISDIR, /*opening=*/false);
  }
  if (!ReadAllFrom(fd, bytes)) {
    int err = errno;
    ::close(fd);
    return ReadFailure(path, err, /*opening=*/false);
  }
  ::close(fd);
  return {};
}

std::FILE* OpenForReading(const std::string& path) { return std::fopen(path.c_str(), "rb"); }

FileError OpenFileForReading(const std::string& path, std::FILE*& file) {
  file = nullptr;
  // Opened without waiting (a pipe would wait for a writer) and looked at
  // before anything is read (a device would be read for ever).
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return ReadFailure(path, errno, /*opening=*/true);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return ReadFailure(path, err, /*opening=*/true);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    FileError error = S_ISDIR(st.st_mode)
                          ? ReadFailure(path, EISDIR, /*opening=*/true)
                          : FileError{true, "Nie można otworzyć pliku " + path + ": to nie jest zwykły plik"};
    error.fault = FileFault::NotAFile;
    return error;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  file = ::fdopen(fd, "rb");
  if (file == nullptr) {
    const int err = errno;
    ::close(fd);
    return ReadFailure(path, err, /*opening=*/true);
  }
  return {};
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

std::u16string FileNameAsUtf16(std::string_view name) {
  std::u16string text;
  text.reserve(name.size());
  for (std::size_t at = 0; at < name.size();) {
    if (const std::optional<Utf8Char> c = DecodeUtf8(name, at)) {
      AppendUtf16(text, c->code);
      at += c->length;
    } else {
      text += static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(name[at++]));  // a stray byte, kept as itself
    }
  }
  return text;
}

std::string FileNameFromUtf16(std::u16string_view text) {
  std::string name;
  name.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] >= 0xDC80 && text[i] <= 0xDCFF) {  // a stray byte of the name
      name += static_cast<char>(text[i++] - 0xDC00);
      continue;
    }
    std::size_t run = i;
    while (run < text.size() && !(text[run] >= 0xDC80 && text[run] <= 0xDCFF)) ++run;
    AppendUtf16AsUtf8(name, text.substr(i, run - i));
    i = run;
  }
  return name;
}

std::vector<std::string> FolderEntryNames(const std::string& folder) {
  std::vector<std::string> names;
  DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
  if (listing == nullptr) return names;
  while (const dirent* entry = ::readdir(listing))
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      names.emplace_back(entry->d_name);
  ::closedir(listing);
  return names;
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
