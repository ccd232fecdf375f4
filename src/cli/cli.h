#pragma once
// The frame every wirko-cli command runs in: argument access, reading the
// document, writing the result, messages and exit statuses.
#include <algorithm>
#include <iosfwd>
#include <memory>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text/document.h"
#include "core/text/fileio.h"
#include "core/text/linereader.h"
#include "core/text/textsink.h"

namespace wirko::cli {

enum ExitStatus { kDone = 0, kFaults = 1, kFailure = 2 };

// Thrown by the helpers below for a usage error; main() prints it and exits 2.
struct UsageError {
  std::string message;  // UTF-8
};

class Command;

// The input document read a line at a time, in memory bounded by a block
// and the longest line (LineReader).
class LineInput {
 public:
  ~LineInput();
  LineInput(const LineInput&) = delete;
  LineInput& operator=(const LineInput&) = delete;

  bool Next(std::string_view& line) { return reader_->Next(line); }
  // Instead of Next: whole lines a block at a time (LineReader::NextRun).
  bool NextRun(std::string_view& run) { return reader_->NextRun(run); }
  // The 1-based number of the line Next() gave last.
  std::size_t LineNumber() const { return reader_->LineNumber(); }
  // Whether that line (or run) was the last.
  bool Finished() const { return reader_->Finished(); }
  // The document's line break (found before the first line when asked for).
  LineBreak lineBreak() const { return lineBreak_; }
  // After the last line: closes the input and returns true, or prints why
  // it could not be read to the end and returns false.
  bool Close();

 private:
  friend class Command;
  LineInput(std::ostream& err, std::string path) : err_(&err), path_(std::move(path)) {}

  std::ostream* err_;
  std::string path_;  // empty: standard input
  std::FILE* file_ = nullptr;  // opened here (or a spill of standard input), closed here
  std::unique_ptr<LineReader> reader_;
  LineBreak lineBreak_ = LineBreak::CrLf;
};

// One option of a command's table: "--name", or with a value "--name VALUE"
// and "--name=VALUE".
struct OptionSpec {
  std::string_view name;
  bool takesValue = false;
};

// The options every command that uses them lists in its table.
inline constexpr OptionSpec kInPlaceOption{"--in-place"};
inline constexpr OptionSpec kBackupOption{"--backup"};
inline constexpr OptionSpec kDecimalSeparatorOption{"--decimal-separator", true};

// A combination of options a table allows only one way: `option` given only
// together with `other` (Needs), or never together with it (Excludes).
struct OptionRule {
  enum Kind { Needs, Excludes };
  std::string_view option;
  Kind kind;
  std::string_view other;
};

// A command: its name, its lines of `wirko-cli --help`, the options it takes
// and how they combine. Whatever the table does not allow is a usage error
// before anything is read or written.
struct CommandSpec {
  std::string_view name;
  std::string_view usage;
  std::span<const OptionSpec> options;
  std::span<const OptionRule> rules;
  int (*run)(Command&);

  bool Takes(std::string_view option) const;
};

// Where a command's result goes, written as it is made and gathered into
// large blocks: standard output, or for a changed document with --in-place
// FILE through the atomic save, which puts it in place only once complete.
// A result is never held whole, so a large document costs its text, its line
// list and one block.
class ResultWriter {
 public:
  ResultWriter(ResultWriter&&) noexcept;
  ~ResultWriter();

  // Inline: a tool may write a piece of a few bytes for every line.
  void Write(std::string_view bytes) {
    if (bytes.size() <= kBlockBytes - used_) {
      std::copy(bytes.begin(), bytes.end(), block_.get() + used_);
      used_ += bytes.size();
    } else {
      WriteBlock(bytes);
    }
  }
  // A line of a document: the document's line break before every line but
  // the first.
  void Line(std::string_view line) {
    StartLine();
    Write(line);
  }
  // The same for a line written in pieces: the break, then Write the pieces.
  void StartLine() {
    if (!firstLine_) Write(lineBreak_);
    firstLine_ = false;
  }
  // Writes what is left (and with --in-place puts the file in place); on
  // failure prints the message. Returns kDone or kFailure.
  int Finish();

 private:
  friend class Command;
  ResultWriter(std::ostream& out, std::ostream& err, std::unique_ptr<AtomicFileWriter> file,
               std::string_view lineBreak);
  void Emit(std::string_view bytes);
  // Write's way when the block is full: emits it, then keeps the bytes or,
  // as large as a block, emits them too.
  void WriteBlock(std::string_view bytes);

  // Large enough that writing costs a system call per megabyte, small
  // enough to be nothing next to a document.
  static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

  std::ostream* out_;
  std::ostream* err_;
  std::unique_ptr<AtomicFileWriter> file_;  // none: standard output
  FileError fileError_;
  bool outFailed_ = false;
  std::unique_ptr<char[]> block_;  // kBlockBytes
  std::size_t used_ = 0;
  std::string_view lineBreak_;
  bool firstLine_ = true;
};

// Passes the pieces a tool writes on to a result.
class WriterSink final : public TextSink {
 public:
  explicit WriterSink(ResultWriter& result) : result_(result) {}
  void Append(std::string_view piece) override { result_.Write(piece); }

 private:
  ResultWriter& result_;
};

class Command {
 public:
  // Sorts the arguments (everything after the command name) into the
  // options of the command's table and the positional arguments. Throws
  // UsageError for an option the table lacks, one given twice, a missing
  // value and a combination the table's rules refuse.
  Command(const CommandSpec& table, const std::vector<std::string>& args, std::ostream& out,
          std::ostream& err);

  // Options of the command's table (asking for another is a programming error).
  bool Flag(std::string_view name) const;
  std::optional<std::string> Option(std::string_view name) const;
  std::optional<int> IntOption(std::string_view name, int min, int max) const;  // UsageError if bad
  // Refuses `option` when given (a combination that depends on a value).
  void Refuse(std::string_view option, const std::string& why) const;
  // The next positional argument (everything not an option, and everything
  // after "--"), converted from UTF-8 to Windows-1250 when `cp1250` is set.
  std::optional<std::string> Positional(bool cp1250 = false);
  // A text argument converted to Windows-1250: UsageError for a character
  // Windows-1250 lacks and for a line break, which no line could hold.
  static std::string TextArgument(const std::string& utf8, const std::string& what);
  // The input FILE (the positional after the command's own, or "-"/none for
  // standard input): call after taking the command's positionals. Throws
  // UsageError for an empty name and for leftovers.
  const std::string& InputPath();
  // Throws UsageError when any argument is left over.
  void NoMoreArguments() const;
  // The input as messages name it: FILE or standard input.
  std::string InputForMessages() const;

  // Reads the input document by the editor's loading rules. On failure prints
  // the message and returns null (exit status 2).
  std::unique_ptr<const DocumentView> ReadDocument();
  // The input's bytes as they are, for commands that work on them directly.
  bool ReadBytes(std::string& bytes);
  // The input a line at a time; with `findLineBreak` its line break kind is
  // found first (a first pass over a file; standard input that is not a file
  // is kept in memory up to a limit and beyond it in a temporary file). On
  // failure prints the message and returns null (exit status 2).
  std::unique_ptr<LineInput> ReadLines(bool findLineBreak);

  // The changed document, written with the given line break: to standard
  // output byte for byte, or with --in-place back to FILE by the atomic save
  // (with --backup: FILE.bak).
  ResultWriter DocumentResult(LineBreak lineBreak);
  // A report (line numbers, messages) on standard output.
  ResultWriter Report();

  // A line of text (UTF-8) followed by a newline.
  void PrintLine(const std::string& text);

  std::ostream& out;
  std::ostream& err;
  // The decimal separator of numbers in the document (--decimal-separator).
  char decimalSeparator = '.';

 private:
  const OptionSpec& OptionEntry(std::string_view name) const;

  const CommandSpec& spec_;
  std::map<std::string_view, std::string> given_;  // option name -> value ("" for a flag)
  std::vector<std::string> positionals_;
  std::size_t nextPositional_ = 0;
  std::string input_;
  bool inputTaken_ = false;
  bool inPlace_;
  bool backup_;
};

// The value of --lines, "A:B": lines A to B of a document of `count` lines,
// 1-based and inclusive (1 ≤ A ≤ B ≤ count); UsageError otherwise.
std::pair<int, int> LineRangeOption(const std::string& text, std::size_t count);

// Makes the result document from the input document's lines as each is
// read: writeLine(std::string_view line, ResultWriter& result) writes what
// becomes of it (any number of lines). Returns the exit status.
template <typename WriteLine>
int WriteDocumentByLines(Command& cmd, WriteLine writeLine) {
  const auto input = cmd.ReadLines(/*findLineBreak=*/true);
  if (!input) return kFailure;
  ResultWriter result = cmd.DocumentResult(input->lineBreak());
  std::string_view line;
  while (input->Next(line)) writeLine(line, result);
  // (A result cut short by a read failure is discarded: FILE stays as it was.)
  if (!input->Close()) return kFailure;
  return result.Finish();
}

// Writes every line of the input document as edit(std::string_view original,
// std::string& changed) makes it, in order. Returns the exit status.
template <typename Edit>
int WriteEditedLines(Command& cmd, Edit edit) {
  std::string changed;  // one buffer for every line
  return WriteDocumentByLines(cmd, [&](std::string_view original, ResultWriter& result) {
    edit(original, changed);
    result.Line(changed);
  });
}

// The commands, each defined beside its option table; in the order of
// `wirko-cli --help`.
extern const CommandSpec kCheckCommand;
extern const CommandSpec kMarkCommand;
extern const CommandSpec kCountCommand;
extern const CommandSpec kTransformCommand;
extern const CommandSpec kDmsCommand;
extern const CommandSpec kRoundCommand;
extern const CommandSpec kComputeCommand;
extern const CommandSpec kRenumberCommand;
extern const CommandSpec kGodlaCommand;
extern const CommandSpec kReplaceCommand;
extern const CommandSpec kFindCharsCommand;
extern const CommandSpec kSortCommand;
extern const CommandSpec kArrangeCommand;
extern const CommandSpec kColumnsCommand;
extern const CommandSpec kExpandTabsCommand;

}  // namespace wirko::cli
