#pragma once
// Reading, atomic writing and time stamps of files.
#include <cstdint>
#include <string>
#include <string_view>

namespace wirko {

// The failure of a file operation, or none. `message` is a Polish text for
// the user, naming the file and the system's reason.
struct FileError {
  bool failed = false;
  std::string message;  // UTF-8
  explicit operator bool() const { return failed; }
};

// Reads a whole file. Fails with a message when it cannot be opened or read.
FileError ReadWholeFile(const std::string& path, std::string& bytes);

// Whether a save may replace what is at path: nothing, or a regular file (also
// through a symbolic link). A folder, a pipe or a device is refused.
FileError CheckReplaceable(const std::string& path);

// Writes bytes to path atomically: a temporary file in the same folder (with
// no name until complete where the file system allows) is written and synced,
// and only then renamed over path. The replaced file's mode is kept, and its
// owner and group where the process may set them. With keepBackup and an
// existing path, the previous file ends up as path + ".bak" (replacing an
// older one) once the new content is safely in place; when that backup cannot
// be made nothing is written. On failure the file and its old backup are
// exactly as they were.
FileError WriteFileAtomic(const std::string& path, std::string_view bytes, bool keepBackup);

// The state of a file on disk, compared for equality to notice changes made
// by other programs: modification time at full resolution plus size.
struct FileStamp {
  bool exists = false;
  int64_t mtimeNs = 0;
  uint64_t size = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
FileStamp StampOf(const std::string& path);

bool FileExists(const std::string& path);

// Test seam: when set, WriteFileAtomic calls it after every chunk written to
// the temporary file and fails the write when it returns false.
using WriteFaultHook = bool (*)(size_t bytesWritten);
void SetWriteFaultHookForTesting(WriteFaultHook hook);

}  // namespace wirko
