#pragma once
// The system's half of the file layer, written once for each system
// (fileio_posix.cpp, fileio_windows.cpp): the few operations the atomic save
// of fileio.cpp is made of, each failing with the system's reason in Polish.
// Paths are those of fileio.h.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wirko::filesystem {

// Why a call failed, in Polish; empty when it did not.
struct SystemFailure {
  std::string reason;
  explicit operator bool() const { return !reason.empty(); }
};

// The reason for a C library error number, in Polish: the cases a user can
// act on by name, any other as a general text with its number.
std::string ErrnoReason(int err);
// "błąd systemu (kod N)": a reason no table of ours names.
std::string GeneralReason(long long code);

// What a path names.
struct PathInfo {
  bool exists = false;
  bool folder = false;
  bool regular = false;   // a file on a disk: not a folder, a pipe, a device or a link not followed
  bool readOnly = false;  // a regular file whose mode has no write bit, or with Windows' read-only attribute
};
// With `followLinks` false a symbolic link is looked at itself (it exists and
// is not regular).
PathInfo Inspect(const std::string& path, bool followLinks = true);
// The file a symbolic link points to; any other path as it is.
std::string ResolvedPath(const std::string& path);
// Fails when another program holds the file open in a way that forbids
// replacing it (Windows); a path that does not exist passes.
SystemFailure CheckNotHeldOpen(const std::string& path);

// The name of the file at `path` (without its folder), and the path of
// another name in the same folder.
std::string NameOf(const std::string& path);
std::string PathBeside(const std::string& path, const std::string& name);

// A fresh hidden path beside the file being saved, each call another.
using NameSource = std::function<std::string()>;

// A file being prepared beside its final place. Where the system allows, the
// file has no name until it is complete (a crash in between leaves nothing
// the user sees); elsewhere it has a hidden name from the start. While it is
// open, no removal of leftovers takes it for one (RemoveIfUnused). Only a file
// this save created is ever removed.
class PreparedFile {
 public:
  PreparedFile() = default;
  ~PreparedFile() { Discard(); }
  PreparedFile(const PreparedFile&) = delete;
  PreparedFile& operator=(const PreparedFile&) = delete;

  // Creates the file in the folder of `target`.
  SystemFailure Create(const std::string& target, const NameSource& names);
  // The owner, group and mode of the file it replaces where this process may
  // set them, or the mode a new file gets (POSIX; nothing on Windows).
  void TakeOwnerAndModeOf(const std::string& replaced);
  void TakeNewFileMode();
  // Writes all of `bytes` after what is written.
  SystemFailure Write(std::string_view bytes);
  // Syncs the file to the disk, gives it a hidden name where it has none yet
  // and closes it.
  SystemFailure Finish(const NameSource& names);
  // Moves the finished file to `path`, replacing what is there.
  SystemFailure MoveTo(const std::string& path);

  bool IsOpen() const { return handle_ != kNoHandle; }
  const std::string& Name() const { return name_; }
  // Takes over a finished file this save created under `name` (empty: lets
  // go of the file it has, which then stays).
  void Adopt(std::string name) { name_ = std::move(name); }
  void Discard();

 private:
  static constexpr std::intptr_t kNoHandle = -1;  // neither a descriptor nor a HANDLE
  std::string name_;  // empty while the file has no name
  std::intptr_t handle_ = kNoHandle;  // a file descriptor (POSIX) or a HANDLE (Windows)
};

// A hidden copy of the file at `path` beside it, to become its backup once
// the new content is in place: a hard link where the file system allows,
// else a full copy, made a piece at a time.
SystemFailure StageBackup(const std::string& path, const NameSource& names, PreparedFile& staged);

// Makes the renames in the folder of `path` durable (POSIX; Windows' moves
// are written through already).
void SyncFolderOf(const std::string& path);

// The names of the entries of the folder of `path` that begin with `prefix`.
std::vector<std::string> NamesBeside(const std::string& path, const std::string& prefix);
// Removes the file at `path` when it is a regular file of this user that no
// other program (no save still running) has open; false when it stays.
bool RemoveIfUnused(const std::string& path);

}  // namespace wirko::filesystem
