// The half of the file layer that is the same on every system: the atomic
// save's steps and its messages, the names of its hidden files, the removal
// of what earlier saves left behind, and the reasons of C library errors. The
// system calls are fileio_system.h's.
#include "core/text/fileio.h"

#include <algorithm>
#include <cerrno>
#include <random>

#include "core/text/fileio_system.h"

namespace wirko {
namespace {

using filesystem::PathInfo;
using filesystem::PreparedFile;
using filesystem::SystemFailure;

WriteFaultHook g_writeFaultHook = nullptr;

constexpr const char* kCannotSave = "Nie można zapisać pliku";
constexpr const char* kNoBackup = "Nie można utworzyć kopii zapasowej";
constexpr const char* kIsFolder = "to jest folder";
constexpr const char* kNotRegular = "to nie jest zwykły plik";
constexpr const char* kReadOnly = "plik jest tylko do odczytu";

FileError Failure(const std::string& what, const std::string& path, const std::string& reason,
                  FileFault fault = FileFault::Other) {
  return FileError{true, what + " " + path + ": " + reason, fault};
}

// The hidden files of a save are named after the file: "." + its name + a tag
// + six random letters and digits. The tags differ so that no name of one
// kind is ever taken for the other: the new content is ".NAME.wirko-XXXXXX",
// the previous version on its way to NAME.bak ".NAME.bak-wirko-XXXXXX".
constexpr const char* kContentTag = ".wirko-";
constexpr const char* kBackupTag = ".bak-wirko-";
constexpr std::size_t kRandomLetters = 6;
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";  // one case: Windows ignores it

// Long names are cut so that the hidden one still fits the file system's
// limit, at the start of a character, so that a UTF-8 name stays one.
std::string HiddenPrefix(const std::string& target, const char* tag) {
  std::string name = filesystem::NameOf(target);
  if (name.size() > 200) {
    std::size_t cut = 200;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return "." + name + tag;
}

filesystem::NameSource HiddenNames(const std::string& target, const char* tag) {
  return [prefix = HiddenPrefix(target, tag), target] {
    std::random_device source;
    std::string name = prefix;
    for (std::size_t i = 0; i < kRandomLetters; ++i) name += kLetters[source() % kLetters.size()];
    return filesystem::PathBeside(target, name);
  };
}

// The folder a path names its file in, as the user knows it.
std::string FolderOf(const std::string& path) {
  std::string folder = path.substr(0, path.size() - filesystem::NameOf(path).size());
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\') &&
         folder[folder.size() - 2] != ':')
    folder.pop_back();
  return folder.empty() ? "." : folder;
}

bool IsContentTemporaryName(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + kRandomLetters || name.substr(0, prefix.size()) != prefix) return false;
  return std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(),
                     [](char c) { return kLetters.find(c) != std::string_view::npos; });
}

// What saves of `path` that were cut short left beside it: their new
// content, never finished or never put in place. A file a running save still
// has open is not one of them.
void RemoveLeftoversOf(const std::string& path) {
  const std::string prefix = HiddenPrefix(path, kContentTag);
  for (const std::string& name : filesystem::NamesBeside(path, prefix))
    if (IsContentTemporaryName(name, prefix)) filesystem::RemoveIfUnused(filesystem::PathBeside(path, name));
}

}  // namespace

namespace filesystem {

std::string GeneralReason(long long code) { return "błąd systemu (kod " + std::to_string(code) + ")"; }

std::string ErrnoReason(int err) {
  switch (err) {
    case ENOSPC: return "brak miejsca na dysku";
#ifdef EDQUOT
    case EDQUOT: return "przekroczony przydział miejsca na dysku";
#endif
    case EROFS: return "system plików jest tylko do odczytu";
    case EACCES:
    case EPERM: return "brak uprawnień";
    case EISDIR: return kIsFolder;
    case ENOENT: return "nie ma takiego pliku ani folderu";
    case ENOTDIR: return "część ścieżki nie jest folderem";
    case ENAMETOOLONG: return "za długa nazwa";
    case EIO: return "błąd wejścia-wyjścia";
    case ENOMEM: return "brak pamięci";
    case EBUSY: return "plik jest w użyciu";
#ifdef ETXTBSY
    case ETXTBSY: return "plik jest w użyciu";
#endif
#ifdef ELOOP
    case ELOOP: return "za dużo dowiązań symbolicznych po drodze (może zapętlonych)";
#endif
    case EMFILE:
    case ENFILE: return "za dużo otwartych plików";
    case EFBIG: return "plik jest za duży";
    case ENXIO:
    case ENODEV: return "nie ma takiego urządzenia";
    case EEXIST: return "plik już istnieje";
    default: return GeneralReason(err);
  }
}

}  // namespace filesystem

void SetWriteFaultHookForTesting(WriteFaultHook hook) { g_writeFaultHook = hook; }

FileError ReadFailure(const std::string& path, int err, bool opening) {
  return Failure(opening ? "Nie można otworzyć pliku" : "Nie można odczytać pliku", path,
                 filesystem::ErrnoReason(err), err == ENOENT ? FileFault::Missing : FileFault::Other);
}

PathKind KindOf(const std::string& path) {
  const PathInfo info = filesystem::Inspect(path);
  if (!info.exists) return PathKind::Missing;
  if (info.folder) return PathKind::Folder;
  return info.regular ? PathKind::File : PathKind::Special;
}

FileError CheckReplaceable(const std::string& path) {
  const PathInfo info = filesystem::Inspect(path);
  if (!info.exists) return {};  // a new file, or the save says why
  if (info.folder) return Failure(kCannotSave, path, kIsFolder, FileFault::NotAFile);
  if (!info.regular) return Failure(kCannotSave, path, kNotRegular, FileFault::NotAFile);
  if (info.readOnly) return Failure(kCannotSave, path, kReadOnly, FileFault::ReadOnly);
  if (SystemFailure held = filesystem::CheckNotHeldOpen(filesystem::ResolvedPath(path)))
    return Failure(kCannotSave, path, held.reason);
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
  std::size_t written = 0;
  bool failed = false;

  FileError WriteFailure(const std::string& reason) {
    failed = true;
    content.Discard();
    return Failure(kCannotSave, requestedPath, reason);
  }
};

AtomicFileWriter::AtomicFileWriter(std::string path, bool keepBackup) : state_(std::make_unique<State>()) {
  state_->requestedPath = std::move(path);
  state_->keepBackup = keepBackup;
}

AtomicFileWriter::~AtomicFileWriter() = default;

FileError AtomicFileWriter::Open() {
  State& s = *state_;
  // Only regular files that may be written are replaced.
  if (FileError error = CheckReplaceable(s.requestedPath)) return error;
  s.path = filesystem::ResolvedPath(s.requestedPath);
  const bool exists = filesystem::Inspect(s.path).exists;
  s.backup = s.keepBackup && exists;
  if (s.backup) {
    // Only a regular file (or nothing) may be replaced by the backup.
    const std::string backupPath = s.path + ".bak";
    const PathInfo old = filesystem::Inspect(backupPath, /*followLinks=*/false);
    if (old.exists && !old.regular)
      return Failure(kNoBackup, backupPath,
                     std::string(old.folder ? kIsFolder : kNotRegular) + ". Plik " + s.requestedPath +
                         " nie został zmieniony.");
  }
  if (SystemFailure failure = s.content.Create(s.path, HiddenNames(s.path, kContentTag))) {
    // The new content is made beside the file: a file that may be written
    // in a folder that may not is refused for the folder, which is what the
    // user has to change (or save elsewhere).
    if (failure.reason == filesystem::ErrnoReason(EACCES))
      failure.reason += " do tworzenia plików w folderze " + FolderOf(s.path);
    return Failure(kCannotSave, s.requestedPath, failure.reason);
  }
  if (exists)
    s.content.TakeOwnerAndModeOf(s.path);
  else
    s.content.TakeNewFileMode();
  return {};
}

FileError AtomicFileWriter::Write(std::string_view bytes) {
  State& s = *state_;
  if (s.failed || !s.content.IsOpen()) return s.WriteFailure(filesystem::ErrnoReason(EBADF));
  // A megabyte at a time, so that the test seam sees a large write in pieces.
  constexpr std::size_t kChunk = std::size_t{1} << 20;
  for (std::size_t done = 0; done < bytes.size();) {
    const std::string_view chunk = bytes.substr(done, kChunk);
    if (SystemFailure failure = s.content.Write(chunk)) return s.WriteFailure(failure.reason);
    done += chunk.size();
    s.written += chunk.size();
    if (g_writeFaultHook && !g_writeFaultHook(s.written)) return s.WriteFailure(filesystem::ErrnoReason(ENOSPC));
  }
  return {};
}

FileError AtomicFileWriter::Commit() {
  State& s = *state_;
  if (s.failed || !s.content.IsOpen()) return s.WriteFailure(filesystem::ErrnoReason(EBADF));
  if (SystemFailure failure = s.content.Finish(HiddenNames(s.path, kContentTag)))
    return s.WriteFailure(failure.reason);
  const std::string& path = s.path;
  const std::string backupPath = path + ".bak";

  // A file another program holds so that it cannot be replaced is refused
  // before anything is staged beside it: a staged link to such a file could
  // not be removed again.
  if (SystemFailure held = filesystem::CheckNotHeldOpen(path)) return s.WriteFailure(held.reason);
  // The backup is staged before the switch and put in place only after it, so
  // a failure at any step leaves the file and its old backup as they were.
  PreparedFile staged;
  if (s.backup) {
    if (SystemFailure failure = filesystem::StageBackup(path, HiddenNames(backupPath, kBackupTag), staged)) {
      s.failed = true;
      s.content.Discard();
      return Failure(kNoBackup, backupPath, failure.reason + ". Plik " + s.requestedPath + " nie został zmieniony.");
    }
  }

  if (SystemFailure failure = s.content.MoveTo(path)) return s.WriteFailure(failure.reason);
  s.failed = true;  // done: nothing more may be written
  if (s.backup) {
    if (SystemFailure failure = staged.MoveTo(backupPath)) {
      // The new content is saved; the previous version is kept under its
      // hidden name rather than lost, and the user is told where it is.
      const std::string kept = staged.Name();
      staged.Adopt({});
      filesystem::SyncFolderOf(path);
      return Failure(kNoBackup, backupPath,
                     failure.reason + ". Plik został zapisany, poprzednia wersja jest w " + kept + ".");
    }
  }
  filesystem::SyncFolderOf(path);
  RemoveLeftoversOf(path);
  return {};
}

}  // namespace wirko
