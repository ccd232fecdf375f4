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

// Line breaks in raw bytes, by ParseDocument's rules (CR LF, LF and CR alone
// are one break each), sixteen bytes at a time where the processor allows.
// The number of breaks in [begin, end). A CR at end - 1 counts as a break of
// its own: a range must not end between the CR and the LF of one break.
std::size_t CountLineBreaks(const char* begin, const char* end);
// The first CR or LF in [begin, end), or end.
const char* FindLineBreak(const char* begin, const char* end);
// The last CR or LF in [begin, end), or null.
const char* FindLastLineBreak(const char* begin, const char* end);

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
// is no failure). Only a regular file is read (OpenFileForReading: a folder,
// a pipe or a device is refused at once). A file that cannot be opened or
// read is a failure worded as ReadWholeFile words it.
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

  // Instead of Next(), for a tool that looks for something in the text and
  // needs line numbers only where it finds it: every whole line the buffer
  // holds from the next one on, with their breaks, valid until the next
  // call. Such a run ends just after a line break; the text's last run
  // (Finished() is then true) ends with the text, and its last line is the
  // one after its last break, even if empty (the empty text is one empty
  // line). No CR LF is cut between two runs. A run holds at least one line
  // and is followed by readable bytes up to a NUL. LineNumber() does not
  // count the lines of runs: a reader is read by Next() or by NextRun().
  bool NextRun(std::string_view& run);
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
  std::size_t clean_ = 0;  // bytes from begin_ known to hold no line break
  bool atEof_ = false;
  bool finished_ = false;
  int error_ = 0;
  std::size_t lineNumber_ = 0;
};

}  // namespace wirko
