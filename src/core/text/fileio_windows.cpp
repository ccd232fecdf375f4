// The file layer on Windows: names are UTF-8 (WTF-8) here and UTF-16 for the
// system.
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include "core/text/fileio.h"
#include "core/text/fileio_system.h"
#include "core/text/hugepages.h"
#include "core/text/utf8.h"

namespace wirko {

std::wstring WidePath(std::string_view utf8) {
  std::u16string wide;
  wide.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    // A surrogate written on its own stands for itself (a name may hold one).
    const std::optional<Utf8Char> c = DecodeUtf8(utf8, at, /*surrogates=*/true);
    if (!c) return {};
    AppendUtf16(wide, c->code);
    at += c->length;
  }
  return std::wstring(wide.begin(), wide.end());
}

std::string PathFromWide(std::wstring_view wide) {
  std::string utf8;
  utf8.reserve(wide.size());
  AppendUtf16AsUtf8(utf8, std::u16string(wide.begin(), wide.end()));
  return utf8;
}

namespace filesystem {
namespace {

// The system's reason in Polish; the cases a user can act on are named, the
// rest are a general text with the error's number (the system's own text
// would be in the system's language).
std::string Reason(DWORD err) {
  switch (err) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return "brak miejsca na dysku";
    case ERROR_WRITE_PROTECT: return "dysk jest zabezpieczony przed zapisem";
    case ERROR_ACCESS_DENIED: return "brak uprawnień";
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return "nie ma takiego pliku ani folderu";
    case ERROR_INVALID_DRIVE: return "nie ma takiego dysku";
    case ERROR_NOT_READY: return "dysk nie jest gotowy";
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR: return "błąd połączenia z udziałem sieciowym";
    case ERROR_DIRECTORY: return "to jest folder";
    case ERROR_FILENAME_EXCED_RANGE: return "za długa nazwa";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return "brak pamięci";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return "plik jest w użyciu przez inny program";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return "plik już istnieje";
    case ERROR_TOO_MANY_OPEN_FILES: return "za dużo otwartych plików";
    case ERROR_CANT_RESOLVE_FILENAME: return "za dużo dowiązań symbolicznych po drodze (może zapętlonych)";
    case ERROR_CRC:
    case ERROR_IO_DEVICE: return "błąd wejścia-wyjścia";
    default: return GeneralReason(static_cast<long long>(err));
  }
}

SystemFailure LastError() { return SystemFailure{Reason(::GetLastError())}; }

// errno for callers that only see it (ReadAllFrom, OpenForReading).
int ErrnoOf(DWORD err) {
  switch (err) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return ENOENT;
    case ERROR_ACCESS_DENIED: return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EBUSY;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_DIRECTORY: return EISDIR;
    default: return EIO;
  }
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

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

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

// The folder part of a path, with its separator: "C:\" stays a root.
std::wstring DirectoryOf(const std::wstring& path) {
  size_t slash = path.size();
  while (slash > 0 && !IsSeparator(path[slash - 1])) --slash;
  if (slash == 0) {
    // "C:name" lies in the current folder of drive C.
    return path.size() >= 2 && path[1] == L':' ? path.substr(0, 2) : L".";
  }
  return path.substr(0, slash);
}

std::wstring BaseNameOf(const std::wstring& path) {
  size_t slash = path.size();
  while (slash > 0 && !IsSeparator(path[slash - 1]) && path[slash - 1] != L':') --slash;
  return path.substr(slash);
}

std::wstring Beside(const std::wstring& path, const std::wstring& name) {
  std::wstring dir = DirectoryOf(path);
  if (!dir.empty() && !IsSeparator(dir.back()) && dir.back() != L':') dir += L'\\';
  return dir + name;
}

std::wstring Resolved(const std::wstring& requested) {
  const DWORD attributes = ::GetFileAttributesW(requested.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return requested;
  Handle h(::CreateFileW(requested.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                         nullptr));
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

// What a path names, without opening it for reading; `device`: a console,
// NUL, a port, a pipe, anything not on a disk.
struct WideInfo {
  PathInfo info;
  bool device = false;
};

WideInfo InfoOf(const std::wstring& path, bool followLinks) {
  WideInfo result;
  PathInfo& info = result.info;
  if (path.empty()) return result;
  if (IsReservedDeviceName(path) || IsDevicePath(path)) {
    info.exists = result.device = true;
    return result;
  }
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return result;
  info.exists = true;
  info.folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) && !followLinks) return result;
  if (!info.folder) {
    Handle h(::CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                           nullptr));
    result.device = h.valid() && ::GetFileType(h.get()) != FILE_TYPE_DISK;
    info.regular = !result.device;
    // The attribute of the file a link points to, not of the link.
    DWORD target = attributes;
    BY_HANDLE_FILE_INFORMATION details{};
    if (h.valid() && ::GetFileInformationByHandle(h.get(), &details)) target = details.dwFileAttributes;
    info.readOnly = info.regular && (target & FILE_ATTRIBUTE_READONLY) != 0;
  }
  return result;
}

// Writes everything or fails with the system's error.
bool WriteAll(HANDLE file, std::string_view bytes, DWORD& err) {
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

FileError ReadError(const std::string& path, const std::string& reason, bool opening,
                    FileFault fault = FileFault::Other) {
  return FileError{true, (opening ? "Nie można otworzyć pliku " : "Nie można odczytać pliku ") + path + ": " + reason,
                   fault};
}

FileFault FaultOf(DWORD err) {
  return err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND ? FileFault::Missing : FileFault::Other;
}

// Refuses what is not a file on a disk before it is opened for reading: a
// console or a port would be waited on, not read.
FileError RefuseNonFile(const std::string& path, const WideInfo& info, bool opening) {
  if (info.info.folder) return ReadError(path, Reason(ERROR_DIRECTORY), opening, FileFault::NotAFile);
  if (info.device) return ReadError(path, "to nie jest zwykły plik", opening, FileFault::NotAFile);
  return {};
}

}  // namespace

PathInfo Inspect(const std::string& path, bool followLinks) {
  const std::wstring wide = WidePath(path);
  return InfoOf(followLinks ? Resolved(wide) : wide, followLinks).info;
}

std::string ResolvedPath(const std::string& path) {
  const std::wstring wide = WidePath(path);
  const std::wstring resolved = Resolved(wide);
  return resolved == wide ? path : PathFromWide(resolved);
}

SystemFailure CheckNotHeldOpen(const std::string& path) {
  // Replacing needs the right to delete the file, which a program holding it
  // open without sharing that right withholds from everyone else.
  const HANDLE probe =
      ::CreateFileW(WidePath(path).c_str(), DELETE, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT,
                    nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    ::CloseHandle(probe);
    return {};
  }
  const DWORD err = ::GetLastError();
  if (err == ERROR_SHARING_VIOLATION || err == ERROR_LOCK_VIOLATION) return SystemFailure{Reason(err)};
  return {};  // a missing file, or one the save fails on with its own reason
}

std::string NameOf(const std::string& path) { return PathFromWide(BaseNameOf(WidePath(path))); }

std::string PathBeside(const std::string& path, const std::string& name) {
  return PathFromWide(Beside(WidePath(path), WidePath(name)));
}

SystemFailure PreparedFile::Create(const std::string& target, const NameSource& names) {
  (void)target;  // the names lie beside it
  DWORD err = ERROR_FILE_EXISTS;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = names();
    // Others may read it meanwhile; nobody may write it. Its handle stays
    // open until it is finished, so the removal of leftovers passes it by.
    const HANDLE h = ::CreateFileW(WidePath(candidate).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                   nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      handle_ = reinterpret_cast<std::intptr_t>(h);
      name_ = std::move(candidate);
      return {};
    }
    err = ::GetLastError();
    if (err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS) break;
  }
  return SystemFailure{Reason(err)};
}

void PreparedFile::TakeOwnerAndModeOf(const std::string&) {}
void PreparedFile::TakeNewFileMode() {}

SystemFailure PreparedFile::Write(std::string_view bytes) {
  DWORD err = 0;
  if (!WriteAll(AsHandle(handle_), bytes, err)) return SystemFailure{Reason(err)};
  return {};
}

SystemFailure PreparedFile::Finish(const NameSource&) {
  const HANDLE h = AsHandle(handle_);
  if (!::FlushFileBuffers(h)) return LastError();
  handle_ = kNoHandle;
  if (!::CloseHandle(h)) return LastError();
  return {};
}

SystemFailure PreparedFile::MoveTo(const std::string& path) {
  // Waits until the move is on the disk.
  const std::wstring from = WidePath(name_), to = WidePath(path);
  if (!::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD err = ::GetLastError();
    // A file another program has open (letting others replace it) cannot
    // be renamed over; ReplaceFileW swaps it out instead.
    if (err != ERROR_ACCESS_DENIED && err != ERROR_SHARING_VIOLATION) return SystemFailure{Reason(err)};
    // Only when nobody forbids it: a failed ReplaceFileW may leave files behind.
    if (SystemFailure held = CheckNotHeldOpen(path)) return held;
    if (!::ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
      return SystemFailure{Reason(err)};  // the first reason is the one the user can act on
  }
  name_.clear();
  return {};
}

void PreparedFile::Discard() {
  if (handle_ != kNoHandle) ::CloseHandle(AsHandle(handle_));
  handle_ = kNoHandle;
  if (!name_.empty()) ::DeleteFileW(WidePath(name_).c_str());
  name_.clear();
}

SystemFailure StageBackup(const std::string& path, const NameSource& names, PreparedFile& staged) {
  const std::wstring wide = WidePath(path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = names();
    if (::CreateHardLinkW(WidePath(candidate).c_str(), wide.c_str(), nullptr)) {
      staged.Adopt(std::move(candidate));
      return {};
    }
    if (::GetLastError() != ERROR_ALREADY_EXISTS && ::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  // Copied a piece at a time: the file may be as large as the memory left.
  Handle source(::CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!source.valid()) return LastError();
  if (SystemFailure failure = staged.Create(path, names)) return failure;
  std::string piece(1 << 20, '\0');
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(source.get(), piece.data(), static_cast<DWORD>(piece.size()), &got, nullptr)) return LastError();
    if (got == 0) break;
    if (SystemFailure failure = staged.Write(std::string_view(piece.data(), got))) return failure;
  }
  return staged.Finish(names);
}

void SyncFolderOf(const std::string&) {}  // the moves are written through

std::vector<std::string> NamesBeside(const std::string& path, const std::string& prefix) {
  std::vector<std::string> names;
  const std::wstring pattern = Beside(WidePath(path), WidePath(prefix) + L"*");
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    names.push_back(PathFromWide(found.cFileName));
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  return names;
}

bool RemoveIfUnused(const std::string& path) {
  // Opened with no sharing at all, which fails while a save still has it
  // open (the handles of one that was cut short went with its process), and
  // removed as it is closed. A link is removed itself, never what it names.
  const HANDLE h = ::CreateFileW(WidePath(path).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(h);
  return true;
}

}  // namespace filesystem

using filesystem::ErrnoOf;

FileError ReadWholeFile(const std::string& path, std::string& bytes) {
  const std::wstring wide = WidePath(path);
  if (FileError refused =
          filesystem::RefuseNonFile(path, filesystem::InfoOf(filesystem::Resolved(wide), true), /*opening=*/false))
    return refused;
  filesystem::Handle file(
      ::CreateFileW(wide.c_str(), GENERIC_READ, filesystem::kShareAll, nullptr, OPEN_EXISTING,
                    FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.valid()) {
    const DWORD err = ::GetLastError();
    return filesystem::ReadError(path, filesystem::Reason(err), true, filesystem::FaultOf(err));
  }
  DWORD err = 0;
  if (!filesystem::ReadAllFromHandle(file.get(), filesystem::DiskFileSize(file.get()), bytes, err))
    return filesystem::ReadError(path, filesystem::Reason(err), false);
  return {};
}

bool ReadAllFrom(int fd, std::string& bytes) {
  const auto file = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  if (file == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return false;
  }
  DWORD err = 0;
  if (!filesystem::ReadAllFromHandle(file, filesystem::DiskFileSize(file), bytes, err)) {
    errno = ErrnoOf(err);
    return false;
  }
  return true;
}

namespace {

std::FILE* StreamOf(HANDLE h) {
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

}  // namespace

std::FILE* OpenForReading(const std::string& path) {
  const HANDLE h = ::CreateFileW(WidePath(path).c_str(), GENERIC_READ, filesystem::kShareAll, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    errno = ErrnoOf(::GetLastError());
    return nullptr;
  }
  return StreamOf(h);
}

FileError OpenFileForReading(const std::string& path, std::FILE*& file) {
  file = nullptr;
  const std::wstring wide = WidePath(path);
  if (FileError refused =
          filesystem::RefuseNonFile(path, filesystem::InfoOf(filesystem::Resolved(wide), true), /*opening=*/true))
    return refused;
  const HANDLE h = ::CreateFileW(wide.c_str(), GENERIC_READ, filesystem::kShareAll, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD err = ::GetLastError();
    return filesystem::ReadError(path, filesystem::Reason(err), true, filesystem::FaultOf(err));
  }
  if (::GetFileType(h) != FILE_TYPE_DISK) {
    ::CloseHandle(h);
    return filesystem::ReadError(path, "to nie jest zwykły plik", true, FileFault::NotAFile);
  }
  file = StreamOf(h);
  if (file == nullptr) return ReadFailure(path, errno, /*opening=*/true);
  return {};
}

std::u16string FileNameAsUtf16(std::string_view name) {
  const std::wstring wide = WidePath(name);
  return std::u16string(wide.begin(), wide.end());
}

std::string FileNameFromUtf16(std::u16string_view text) {
  return PathFromWide(std::wstring(text.begin(), text.end()));
}

std::vector<std::string> FolderEntryNames(const std::string& folder) {
  std::vector<std::string> names;
  const std::wstring pattern = WidePath(folder.empty() ? std::string(".") : folder) + L"\\*";
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring_view name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(PathFromWide(name));
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  return names;
}

FileStamp StampOf(const std::string& path) {
  FileStamp stamp;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (path.empty() || !::GetFileAttributesExW(WidePath(path).c_str(), GetFileExInfoStandard, &data)) return stamp;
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
  const std::wstring wide = WidePath(path);
  if (wide.empty() || filesystem::IsReservedDeviceName(wide)) return false;
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace wirko
