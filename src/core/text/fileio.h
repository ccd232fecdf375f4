#pragma once
// Reading, atomic writing and time stamps of files. A path is a file's name
// as the system gives it: on Linux its bytes, whatever they are (a name need
// not be UTF-8); on Windows UTF-8, opened as UTF-16 (a lone surrogate, which
// Windows allows in a name, is kept as its own three bytes, as WTF-8 does).
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wirko {

// The failure of a file operation, or none. `message` is a Polish text for
// the user, naming the file and the system's reason.
// What went wrong, where a caller acts on it.
enum class FileFault {
  Other,
  Missing,   // there is no such file
  NotAFile,  // a folder, a pipe, a device: nothing a document is read from or saved to
  ReadOnly,  // the file may be read but is never replaced: its mode has no write
             // bit, or on Windows it has the read-only attribute
};

struct FileError {
  bool failed = false;
  std::string message;  // UTF-8
  FileFault fault = FileFault::Other;
  explicit operator bool() const { return failed; }
};

// Reads a whole file. Fails with a message when it cannot be opened or read.
FileError ReadWholeFile(const std::string& path, std::string& bytes);
// Reads an open file (standard input, a pipe) to its end; false with errno
// set on failure.
bool ReadAllFrom(int fd, std::string& bytes);
// Opens a file for reading its bytes as they are (no conversion of line
// ends); null with errno set on failure. The name is UTF-8. Other programs
// may read, write, rename or replace the file meanwhile.
std::FILE* OpenForReading(const std::string& utf8Path);
// The failure of opening (`opening`) or reading a file, worded as
// ReadWholeFile words it, for the system error `err`.
FileError ReadFailure(const std::string& path, int err, bool opening);

// What a path names, symbolic links followed: a pipe, a device or a socket
// is Special (on Windows also the reserved device names: NUL, CON, COM1,
// "nul.txt", ...).
enum class PathKind { Missing, File, Folder, Special };
PathKind KindOf(const std::string& path);

// Opens a regular file for reading its bytes as they are, never waiting: a
// folder, a pipe or a device is refused (FileFault::NotAFile) before
// anything is read from it, a missing file is FileFault::Missing. On failure
// `file` is null and the message is worded as ReadWholeFile words it.
FileError OpenFileForReading(const std::string& path, std::FILE*& file);

// Whether a save may replace what is at path: nothing, or a regular file (also
// through a symbolic link) that is not read-only and, on Windows, not held
// open by another program that forbids replacing it. A folder, a pipe or a
// device is refused (on Windows also the reserved device names).
FileError CheckReplaceable(const std::string& path);

// Writes bytes to path atomically: a temporary file in the same folder (with
// no name until complete where the file system allows, else the hidden
// ".NAME.wirko-XXXXXX") is written and synced, and only then renamed over
// path. The replaced file's mode is kept, and its owner and group where the
// process may set them. With keepBackup and an existing path, the previous
// file ends up as path + ".bak" (replacing an older one) once the new content
// is safely in place; when that backup cannot be made nothing is written. On
// failure the file and its old backup are exactly as they were. A read-only
// file is never replaced (CheckReplaceable). Once the file is in place, the
// temporary files that earlier saves of it left behind when they were cut
// short (a crash, a kill) are removed, unless another save still has them
// open.
FileError WriteFileAtomic(const std::string& path, std::string_view bytes, bool keepBackup);

// The same save written in pieces, for a result made as it is written:
// Open(), any number of Write() calls, then Commit() puts the file in place
// with every guarantee of WriteFileAtomic. Until Commit() succeeds nothing
// the user sees has changed; a writer destroyed before it (an error, an
// exception) removes what it wrote.
class AtomicFileWriter {
 public:
  AtomicFileWriter(std::string path, bool keepBackup);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  FileError Open();
  FileError Write(std::string_view bytes);
  FileError Commit();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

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

// A file name as UTF-16 text for a window library, and back, losing
// nothing: on Windows the system's own UTF-16; on Linux the name's UTF-8,
// each byte that is no part of a character kept as the lone surrogate
// U+DC00 + the byte (which only such a byte gives), so that any name comes
// back as the same bytes.
std::u16string FileNameAsUtf16(std::string_view name);
std::string FileNameFromUtf16(std::u16string_view text);

// The names of the entries of a folder ("." and ".." left out); empty when
// it cannot be read.
std::vector<std::string> FolderEntryNames(const std::string& folder);

#ifdef _WIN32
// A path between UTF-8 (lone surrogates as in WTF-8) and the system's UTF-16;
// bytes that are no such text give an empty name, which no call opens.
std::wstring WidePath(std::string_view path);
std::string PathFromWide(std::wstring_view path);
#endif

// Test seam: when set, WriteFileAtomic calls it after every chunk written to
// the temporary file with the bytes written so far, and fails the write when
// it returns false.
using WriteFaultHook = bool (*)(size_t bytesWritten);
void SetWriteFaultHookForTesting(WriteFaultHook hook);

}  // namespace wirko
