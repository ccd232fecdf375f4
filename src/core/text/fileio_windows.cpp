#include "core/text/fileio.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdint>
#include <random>

#include "core/text/hugepages.h"

namespace wirko {
namespace {

WriteFaultHook g_writeFaultHook = nullptr;

// UTF-8 to UTF-16 and back; a path that is not valid UTF-8 gives an empty
// name, which no call opens.
std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int size = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                         static_cast<int>(utf8.size()), nullptr, 0);
  if (size <= 0) return {};
  std::wstring wide(static_cast<size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                        wide.data(), size);
  return wide;
}

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(std::max(size, 0)), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                        nullptr, nullptr);
  return text;
}

// The system's reason in Polish; the cases a user can act on are named, the
// rest keep the system's own text.
std::string Reason(DWORD err) {
  switch (err) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return "brak miejsca na dysku";
    case ERROR_WRITE_PROTECT: return "dysk jest zabezpieczony przed zapisem";
    case ERROR_ACCESS_DENIED: return "brak uprawnień";
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return "nie ma takiego pliku ani folderu";
    case ERROR_DIRECTORY: return "to jest folder";
    case ERROR_FILENAME_EXCED_RANGE: return "za długa nazwa";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return "brak pamięci";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return "plik jest w użyciu przez inny program";
    case ERROR_CRC:
    case ERROR_IO_DEVICE: return "błąd wejścia-wyjścia";
    default: break;
  }
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, err, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message(text ? text : L"", length);
  if (text) ::LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L'.'))
    message.pop_back();
  return message.empty() ? "błąd systemu " + std::to_string(err) : Utf8(message);
}

constexpr const char* kNotRegular = "to nie jest zwykły plik";

// errno for callers that only see it (ReadAllFrom, OpenForReading).
int ErrnoOf(DWORD err) {
  switch (err) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return EACCES;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    default: return EIO;
  }
}

FileError Failure(const std::string& what, const std::string& path, const std::string& reason) {
  return FileError{true, what + " " + path + ": " + reason};
}
FileError Failure(const std::string& what, const std::string& path, DWORD err) {
  return Failure(what, path, Reason(err));
}

class Handle {
 public:
  explicit Handle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return h_; }
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
  bool Close() {
    const bool closed = !valid() || ::CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE h_;
};

// Readers let others read, write, rename and replace the file: a save of
// the same file by the editor or another program is never refused because
// of them.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// The names Windows gives to devices in every folder, also with an
// extension ("nul.txt") and trailing blanks or dots.
bool IsReservedDeviceName(const std::wstring& path) {
  size_t start = path.size();
  while (start > 0 && !IsSeparator(path[start - 1]) && path[start - 1] != L':') --start;
  std::wstring stem = path.substr(start);
  stem = stem.substr(0, stem.find(L'.'));
  while (!stem.empty() && stem.back() == L' ') stem.pop_back();
  for (wchar_t& c : stem)
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  static const wchar_t* const kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
  for (const wchar_t* device : kDevices)
    if (stem == device) return true;
  return stem.size() == 4 && (stem.compare(0, 3, L"COM") == 0 || stem.compare(0, 3, L"LPT") == 0) &&
         stem[3] >= L'1' && stem[3] <= L'9';
}

bool IsDevicePath(const std::wstring& path) {
  return path.rfind(L"\\\\.\\", 0) == 0 || path.rfind(L"\\\\?\\GLOBALROOT", 0) == 0;
}

std::wstring DirectoryOf(const std::wstring& path) {
  size_t slash = path.size();
  while (slash > 0 && !IsSeparator(path[slash - 1])) --slash;
  if (slash == 0) {
    // "C:name" lies in the current folder of drive C.
    return path.size() >= 2 && path[1] == L':' ? path.substr(0, 2) : L".";
  }
  return path.substr(0, slash);  // keeps the separator: "C:\" stays a root
}

std::wstring BaseNameOf(const std::wstring& path) {
  size_t slash = path.size();
  while (slash > 0 && !IsSeparator(path[slash - 1]) && path[slash - 1] != L':') --slash;
  return path.substr(slash);
}

// A hidden name beside `target` that does not exist yet.
std::wstring HiddenNameBeside(const std::wstring& target) {
  static constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device source;
  std::wstring dir = DirectoryOf(target);
  if (!dir.empty() && !IsSeparator(dir.back()) && dir.back() != L':') dir += L'\\';
  // Cut long names so that the hidden one still fits the file system's limit.
  std::wstring name = dir + L"." + BaseNameOf(target).substr(0, 200) + L".wirko-";
  for (int i = 0; i < 6; ++i) name += kLetters[source() % (sizeof kLetters / sizeof(wchar_t) - 1)];
  return name;
}

// What a path names, without opening it for reading.
struct PathInfo {
  bool exists = false;
  bool folder = false;
  bool device = false;  // a console, NUL, a port, a pipe: anything not on a disk
  DWORD error = 0;      // when it does not exist: why
};

PathInfo InfoOf(const std::wstring& path) {
  PathInfo info;
  if (IsReservedDeviceName(path) || IsDevicePath(path)) {
    info.exists = info.device = true;
    return info;
  }
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    info.error = ::GetLastError();
    return info;
  }
  info.exists = true;
  info.folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (!info.folder) {
    Handle h(::CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                           nullptr));
    if (h.valid() && ::GetFileType(h.get()) != FILE_TYPE_DISK) info.device = true;
  }
  return info;
}

// Follows a symbolic link: saving through one writes the file it points to.
std::wstring ResolvedPath(const std::wstring& requested) {
  const DWORD attributes = ::GetFileAttributesW(requested.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return requested;
  Handle h(::CreateFileW(requested.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!h.valid()) return requested;
  std::wstring resolved(MAX_PATH, L'\0');
  DWORD length = ::GetFinalPathNameByHandleW(h.get(), resolved.data(), static_cast<DWORD>(resolved.size()),
                                             FILE_NAME_NORMALIZED);
  if (length >= resolved.size()) {
    resolved.resize(length + 1);
    length = ::GetFinalPathNameByHandleW(h.get(), resolved.data(), static_cast<DWORD>(resolved.size()),
                                         FILE_NAME_NORMALIZED);
  }
  if (length == 0 || length >= resolved.size()) return requested;
  resolved.resize(length);
  return resolved;
}

// Writes everything or fails with the system's error; `before` is what was
// written to the file by earlier calls.
bool WriteAll(HANDLE file, std::string_view bytes, size_t before, DWORD& err) {
  constexpr size_t kChunk = 1 << 20;
  size_t done = 0;
  while (done < bytes.size()) {
    const DWORD want = static_cast<DWORD>(std::min(kChunk, bytes.size() - done));
    DWORD got = 0;
    if (!::WriteFile(file, bytes.data() + done, want, &got, nullptr)) {
      err = ::GetLastError();
      return false;
    }
    done += got;
    if (g_writeFaultHook && !g_writeFaultHook(before + done)) {
      err = ERROR_DISK_FULL;
      return false;
    }
  }
  return true;
}

// Reads a handle to its end into `bytes`; `sizeHint` is the expected size
// (0: unknown). False with the system's error.
bool ReadAllFromHandle(HANDLE file, size_t sizeHint, std::string& bytes, DWORD& err) {
  std::string data;
  // A disk file is read straight into one buffer of its size; other files
  // (pipes, consoles) grow it as they go, by half at a time.
  const size_t capacity = std::max<size_t>(sizeHint + 1, 1 << 16);
  data.reserve(capacity);
  AdviseHugePages(data.data(), capacity);
  data.resize(capacity);
  size_t filled = 0;
  for (;;) {
    if (filled == data.size()) {
      std::string larger;
      larger.reserve(data.size() + data.size() / 2);
      larger.assign(data);
      larger.resize(larger.capacity());
      data = std::move(larger);
    }
    constexpr size_t kMaxRead = 1u << 30;
    DWORD got = 0;
    if (!::ReadFile(file, data.data() + filled, static_cast<DWORD>(std::min(kMaxRead, data.size() - filled)),
                    &got, nullptr)) {
      err = ::GetLastError();
      if (err == ERROR_BROKEN_PIPE) break;  // the writing end closed: the end of a pipe
      return false;
    }
    if (got == 0) break;
    filled += got;
  }
  data.resize(filled);
  bytes = std::move(data);
  return true;
}

size_t DiskFileSize(HANDLE file) {
  LARGE_INTEGER size{};
  if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileSizeEx(file, &size) || size.QuadPart <= 0) return 0;
  return static_cast<size_t>(size.QuadPart);
}

// A file being prepared beside its final place, under a hidden name. Only a
// file this save created is ever removed.
class PreparedFile {
 public:
  ~PreparedFile() { Discard(); }

  bool Create(const std::wstring& target, DWORD& err) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::wstring candidate = HiddenNameBeside(target);
      // Others may read it meanwhile; nobody may write it.
      HANDLE h = ::CreateFileW(candidate.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                               CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (h != INVALID_HANDLE_VALUE) {
        file_ = h;
        name_ = std::move(candidate);
        return true;
      }
      err = ::GetLastError();
      if (err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS) return false;
    }
    return false;
  }

  HANDLE handle() const { return file_; }

  // Flushes the file to the disk and closes it.
  bool Finish(DWORD& err) {
    if (!::FlushFileBuffers(file_)) {
      err = ::GetLastError();
      return false;
    }
    const HANDLE h = file_;
    file_ = INVALID_HANDLE_VALUE;
    if (!::CloseHandle(h)) {
      err = ::GetLastError();
      return false;
    }
    return true;
  }

  // Moves the finished file to `path`, replacing what is there, and waits
  // until the move is on the disk.
  bool MoveTo(const std::wstring& path, DWORD& err) {
    if (!::MoveFileExW(name_.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      err = ::GetLastError();
      // A file another program has open (letting others replace it) cannot
      // be renamed over; ReplaceFileW swaps it out instead.
      if (err != ERROR_ACCESS_DENIED && err != ERROR_SHARING_VIOLATION) return false;
      // Only when nobody forbids it: a failed ReplaceFileW may leave files behind.
      const HANDLE probe = ::CreateFileW(path.c_str(), DELETE, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
      if (probe == INVALID_HANDLE_VALUE) return false;
      ::CloseHandle(probe);
      if (!::ReplaceFileW(path.c_str(), name_.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                          nullptr))
        return false;  // the first reason is the one the user can act on
    }
    name_.clear();
    return true;
  }

  const std::wstring& name() const { return name_; }
  void Adopt(std::wstring name) { name_ = std::move(name); }

  void Discard() {
    if (file_ != INVALID_HANDLE_VALUE) ::CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
    if (!name_.empty()) ::DeleteFileW(name_.c_str());
    name_.clear();
  }

 private:
  std::wstring name_;
  HANDLE file_ = INVALID_HANDLE_VALUE;
};

// A hidden copy of the current file beside it, to become its backup once
// the new content is in place: a hard link where the file system allows,
// else a full copy.
bool StageBackup(const std::wstring& path, PreparedFile& staged, DWORD& err) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::wstring candidate = HiddenNameBeside(path + L".bak");
    if (::CreateHardLinkW(candidate.c_str(), path.c_str(), nullptr)) {
      staged.Adopt(std::move(candidate));
      return true;
    }
    if (::GetLastError() != ERROR_ALREADY_EXISTS && ::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  // Copied a piece at a time: the file may be as large as the memory left.
  Handle source(::CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!source.valid()) {
    err = ::GetLastError();
    return false;
  }
  if (!staged.Create(path + L".bak", err)) return false;
  std::string piece(1 << 20, '\0');
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(source.get(), piece.data(), static_cast<DWORD>(piece.size()), &got, nullptr)) {
      err = ::GetLastError();
      return false;
    }
    if (got == 0) break;
    if (!WriteAll(staged.handle(), std::string_view(piece.data(), got), 0, err)) return false;
  }
  return staged.Finish(err);
}

}  // namespace

void SetWriteFaultHookForTesting(WriteFaultHook hook) { g_writeFaultHook = hook; }

FileError ReadWholeFile(const std::string& path, std::string& bytes) {
  const std::wstring wide = Wide(path);
  const PathInfo info = InfoOf(wide);
  if (info.folder) return Failure("Nie można odczytać pliku", path, ERROR_DIRECTORY);
  // A console or a port would be waited on, not read.
  if (info.device) return Failure("Nie można odczytać pliku", path, kNotRegular);
  Handle file(::CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.valid()) return Failure("Nie można otworzyć pliku", path, ::GetLastError());
  DWORD err = 0;
  if (!ReadAllFromHandle(file.get(), DiskFileSize(file.get()), bytes, err))
    return Failure("Nie można odczytać pliku", path, err);
  return {};
}

bool ReadAllFrom(int fd, std::string& bytes) {
  const auto file = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  if (file == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return false;
  }
  DWORD err = 0;
  if (!ReadAllFromHandle(file, DiskFileSize(file), bytes, err)) {
    errno = ErrnoOf(err);
    return false;
  }
  return true;
}

std::FILE* OpenForReading(const std::string& utf8Path) {
  const std::wstring wide = Wide(utf8Path);
  HANDLE h = ::CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    errno = ErrnoOf(::GetLastError());
    return nullptr;
  }
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    ::CloseHandle(h);
    errno = EMFILE;
    return nullptr;
  }
  std::FILE* stream = ::_fdopen(fd, "rb");
  if (!stream) ::_close(fd);
  return stream;
}

FileError ReadFailure(const std::string& path, int err, bool opening) {
  return Failure(opening ? "Nie można otworzyć pliku" : "Nie można odczytać pliku", path,
                 std::string(std::strerror(err)));
}

FileError CheckReplaceable(const std::string& path) {
  const PathInfo info = InfoOf(ResolvedPath(Wide(path)));
  if (!info.exists) return {};  // a new file, or the save says why
  if (info.folder) return Failure("Nie można zapisać pliku", path, ERROR_DIRECTORY);
  if (info.device) return Failure("Nie można zapisać pliku", path, kNotRegular);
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
  std::wstring path;  // symbolic links resolved
  bool keepBackup = false;
  bool backup = false;  // keepBackup and a file to back up
  PreparedFile content;
  size_t written = 0;
  bool failed = false;

  FileError WriteFailure(DWORD err) {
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
  if (FileError error = CheckReplaceable(s.requestedPath)) return error;
  const std::wstring requested = Wide(s.requestedPath);
  if (requested.empty()) return Failure("Nie można zapisać pliku", s.requestedPath, ERROR_INVALID_NAME);
  s.path = ResolvedPath(requested);
  const PathInfo old = InfoOf(s.path);
  s.backup = s.keepBackup && old.exists;
  if (s.backup) {
    // Only a regular file (or nothing) may be replaced by the backup.
    const PathInfo backup = InfoOf(s.path + L".bak");
    if (backup.exists && (backup.folder || backup.device))
      return Failure("Nie można utworzyć kopii zapasowej", Utf8(s.path + L".bak"),
                     (backup.folder ? Reason(ERROR_DIRECTORY) : std::string(kNotRegular)) + ". Plik " +
                         s.requestedPath + " nie został zmieniony.");
  }
  DWORD err = 0;
  if (!s.content.Create(s.path, err)) return Failure("Nie można zapisać pliku", s.requestedPath, err);
  return {};
}

FileError AtomicFileWriter::Write(std::string_view bytes) {
  State& s = *state_;
  if (s.failed || s.content.handle() == INVALID_HANDLE_VALUE) return s.WriteFailure(ERROR_INVALID_HANDLE);
  DWORD err = 0;
  if (!WriteAll(s.content.handle(), bytes, s.written, err)) return s.WriteFailure(err);
  s.written += bytes.size();
  return {};
}

FileError AtomicFileWriter::Commit() {
  State& s = *state_;
  if (s.failed || s.content.handle() == INVALID_HANDLE_VALUE) return s.WriteFailure(ERROR_INVALID_HANDLE);
  DWORD err = 0;
  if (!s.content.Finish(err)) return s.WriteFailure(err);
  const std::wstring backupPath = s.path + L".bak";
  const std::string noBackup = "Nie można utworzyć kopii zapasowej";

  // The backup is staged before the switch and put in place only after it, so
  // a failure at any step leaves the file and its old backup as they were.
  PreparedFile staged;
  if (s.backup && !StageBackup(s.path, staged, err)) {
    s.failed = true;
    s.content.Discard();
    return Failure(noBackup, Utf8(backupPath), Reason(err) + ". Plik " + s.requestedPath + " nie został zmieniony.");
  }

  if (!s.content.MoveTo(s.path, err)) return s.WriteFailure(err);
  s.failed = true;  // done: nothing more may be written
  if (s.backup && !staged.MoveTo(backupPath, err)) {
    // The new content is saved; the previous version is kept under its
    // hidden name rather than lost, and the user is told where it is.
    const std::string kept = Utf8(staged.name());
    staged.Adopt({});
    return Failure(noBackup, Utf8(backupPath),
                   Reason(err) + ". Plik został zapisany, poprzednia wersja jest w " + kept + ".");
  }
  return {};
}

FileStamp StampOf(const std::string& path) {
  FileStamp stamp;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (path.empty() || !::GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) return stamp;
  stamp.exists = true;
  // 100-nanosecond ticks since 1601, as nanoseconds since 1970.
  const int64_t ticks = (static_cast<int64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                        data.ftLastWriteTime.dwLowDateTime;
  stamp.mtimeNs = (ticks - 116444736000000000LL) * 100;
  stamp.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return stamp;
}

bool FileExists(const std::string& path) {
  if (path.empty()) return false;
  const std::wstring wide = Wide(path);
  if (IsReservedDeviceName(wide)) return false;
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace wirko
