#pragma once
// Reading a text a block at a time, one line after another, by the rules of
// ParseDocument: the memory it takes is one block and the longest line,
// whatever the size of the text.
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "core/text/document.h"
#include "core/text/fileio.h"

namespace wirko {

// Large enough that reading costs a system call per megabyte.
inline constexpr std::size_t kReadBlockBytes = std::size_t{1} << 20;

// Which line breaks a text holds, fed to it in pieces of any size; its kind
// is ParseDocument's (CR alone if only CR occurs, LF alone if only LF
// occurs, else CR LF).
class LineBreakScan {
 public:
  void Feed(std::string_view piece);
  // Once settled, no further byte can change the kind.
  bool Settled() const { return crLf_ || (cr_ && lf_); }
  // The kind of everything fed (a CR at the very end is a break of its own).
  LineBreak Kind() const;

 private:
  bool cr_ = false, lf_ = false, crLf_ = false;
  bool pendingCr_ = false;  // the last piece ended with a CR
};

// The line break kind of the rest of `file`, read a block at a time until
// the kind is certain; false with errno set when the file cannot be read.
bool ScanLineBreak(std::FILE* file, LineBreak& kind, std::size_t blockBytes = kReadBlockBytes);

// Reads the file at `path` a block at a time and gives each block to `take`
// until the file ends or `take` returns false (which stops the reading and
// is no failure). A file that cannot be opened or read is a failure worded
// as ReadWholeFile words it.
FileError ReadFileBlocks(const std::string& path, const std::function<bool(std::string_view)>& take,
                         std::size_t blockBytes = kReadBlockBytes);

class LineReader {
 public:
  // The lines of `file` from where it stands (the file is not closed here).
  explicit LineReader(std::FILE* file, std::size_t blockBytes = kReadBlockBytes);
  // The lines of a text already in memory.
  explicit LineReader(std::string text);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The next line, without its break, valid until the next call. The byte
  // after it can be read and is its CR or LF, or NUL after the last line.
  // False after the last line, and when the file cannot be read (Failed()).
  bool Next(std::string_view& line);
  // The 1-based number of the line Next() gave last.
  std::size_t LineNumber() const { return lineNumber_; }
  // Whether the line Next() gave last was the text's last.
  bool Finished() const { return finished_; }
  // A read failed; errno is kept in Error().
  bool Failed() const { return error_ != 0; }
  int Error() const { return error_; }

 private:
  // Keeps the unread bytes and reads more after them; false at the end of
  // the file or on a failure.
  bool Refill();

  std::FILE* file_ = nullptr;
  std::string buffer_;     // capacity_ bytes and a byte for the NUL after the text
  std::size_t capacity_ = 0;
  std::size_t begin_ = 0;  // the start of the next line
  std::size_t end_ = 0;    // the end of the bytes read
  std::size_t lfAt_ = 0;   // the next LF at or after begin_ (end_ for none)
  bool lfKnown_ = false;
  bool atEof_ = false;
  bool finished_ = false;
  int error_ = 0;
  std::size_t lineNumber_ = 0;
};

}  // namespace wirko
