#pragma once
// The frame every wirko-cli command runs in: argument access, reading the
// document, writing the result, messages and exit statuses.
#include <algorithm>
#include <functional>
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
#include "core/text/linebreakkinds.h"
#include "core/text/linereader.h"
#include "core/text/linetool.h"
#include "core/text/textsink.h"

namespace wirko::cli {

enum ExitStatus { kDone = 0, kFaults = 1, kFailure = 2 };

// Thrown by the helpers below for a usage error; main() prints it and exits 2.
struct UsageError {
  std::string message;  // UTF-8
};

class Command;

// The input document read a line at a time, in memory bounded by a block
// and the longest line (LineReader). Its lines are the document's data: the
// file's end (core/text/document.h) is no line, and a document result made
// from this input gets it back (DocumentResult).
class LineInput {
 public:
  ~LineInput();
  LineInput(const LineInput&) = delete;
  LineInput& operator=(const LineInput&) = delete;

  // The next line; false after the last one (the empty line after a final
  // line break, and the empty text's, are none).
  bool Next(std::string_view& line) {
    if (!reader_->Next(line)) return false;
    breaksSeen_->NoteBreakAt(line.data() + line.size());  // the reader keeps the bytes after a line readable
    if (!line.empty() || !reader_->Finished()) return true;
    endsWithLineBreak_ = reader_->LineNumber() > 1;
    return false;
  }
  // Instead of Next: whole lines a block at a time (LineReader::NextRun).
  // The last run ends with the document's last line, or with its final line
  // break when there is one: count its lines with LinesOfRun.
  bool NextRun(std::string_view& run) { return reader_->NextRun(run); }
  // The lines of a run that holds `breaks` line breaks: a run ends after a
  // break, but for the last line of the document, which has none and is a
  // line only when it is not empty.
  static std::size_t LinesOfRun(std::string_view run, std::size_t breaks) {
    return breaks + (!run.empty() && run.back() != '\n' && run.back() != '\r' ? 1 : 0);
  }
  // Whether the text ended with a line break (known once Next() has returned
  // false).
  bool EndsWithLineBreak() const { return endsWithLineBreak_; }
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
  LineInput(std::ostream& err, std::string path, LineBreakKinds& breaksSeen)
      : err_(&err), path_(std::move(path)), breaksSeen_(&breaksSeen) {}

  std::ostream* err_;
  std::string path_;  // empty: standard input
  std::FILE* file_ = nullptr;  // opened here (or a spill of standard input), closed here
  std::unique_ptr<LineReader> reader_;
  LineBreak lineBreak_ = LineBreak::CrLf;
  LineBreakKinds* breaksSeen_;  // the command's
  bool endsWithLineBreak_ = false;
};

// One option of a command's table: "--name", or with a value "--name VALUE"
// and "--name=VALUE"; given once, or as often as wanted where it `repeats`.
struct OptionRow {
  std::string_view name;
  bool takesValue = false;
  bool repeats = false;
};

// The options every command that uses them lists in its table.
inline constexpr OptionRow kInPlaceOption{"--in-place"};
inline constexpr OptionRow kBackupOption{"--backup"};
inline constexpr OptionRow kDecimalSeparatorOption{"--decimal-separator", true};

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
// before anything is read or written. The usage names every option of the
// table but the common ones (kInPlaceOption, kBackupOption,
// kDecimalSeparatorOption, which the help lists once for all), and no other
// (a test holds every command to it).
struct CommandTable {
  std::string_view name;
  std::string_view usage;
  std::span<const OptionRow> options;
  std::span<const OptionRule> rules;
  int (*run)(Command&);
  // Its place in `wirko-cli --help`, which lists the commands by it.
  int helpPlace = 0;

  bool Takes(std::string_view option) const;
};

// A command is made known to wirko-cli where it is defined, in its own
// cmd_*.cpp, and nowhere else:
//
//   const RegisteredCommand kRound({"round", kRoundUsage, kRoundOptions, {}, RunRound, 60});
class RegisteredCommand {
 public:
  explicit RegisteredCommand(const CommandTable& table);
  RegisteredCommand(const RegisteredCommand&) = delete;
  RegisteredCommand& operator=(const RegisteredCommand&) = delete;

 private:
  const CommandTable table_;
};

// Every registered command, in the order of `wirko-cli --help`.
std::vector<const CommandTable*> Commands();

// The whole program: `wirko-cli ARGUMENTS` (UTF-8) with its messages on the
// standard streams; returns the exit status.
int RunProgram(const std::vector<std::string>& args);
// The text of `wirko-cli --help`, put together from the commands' tables.
std::string HelpText();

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
  // failure prints the message. A document written from an input that held
  // more than one kind of line break says so on standard error. A document
  // whose input ended with a line break ends with one after its last line.
  // Returns kDone or kFailure.
  int Finish();

 private:
  friend class Command;
  ResultWriter(std::ostream& out, std::ostream& err, std::unique_ptr<AtomicFileWriter> file,
               std::string_view lineBreak, std::function<bool()> endsWithLineBreak = nullptr);
  // Finish's notice, for the document written from `input` with `written`.
  void TellLineBreaks(const LineBreakKinds& inputBreaks, std::string input, LineBreak written);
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
  std::function<bool()> endsWithLineBreak_;  // asked at Finish(); none for a report
  bool firstLine_ = true;
  const LineBreakKinds* inputBreaks_ = nullptr;  // a document's: the command's, read by Finish
  std::string inputName_;
  LineBreak written_ = LineBreak::CrLf;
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
  Command(const CommandTable& table, const std::vector<std::string>& args, std::ostream& out,
          std::ostream& err);

  // Options of the command's table (asking for another is a programming error).
  bool Flag(std::string_view name) const;
  std::optional<std::string> Option(std::string_view name) const;
  std::optional<int> IntOption(std::string_view name, int min, int max) const;  // UsageError if bad
  // Every value of an option that repeats, in the order given.
  std::vector<std::string> Values(std::string_view name) const;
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

  // Reads the input document by the editor's loading rules, its lines
  // without the file's end. On failure prints the message and returns null
  // (exit status 2).
  std::unique_ptr<const DocumentView> ReadDocument();
  // The input's bytes as they are, for commands that work on them directly.
  bool ReadBytes(std::string& bytes);
  // The input a line at a time; with `findLineBreak` its line break kind is
  // found first (a first pass over a file; standard input that is not a file
  // is kept in memory up to a limit and beyond it in a temporary file). On
  // failure prints the message and returns null (exit status 2).
  std::unique_ptr<LineInput> ReadLines(bool findLineBreak);

  // The changed document, written with the input's line break and ended as
  // the input ended (a final line break after its last line, when the input
  // had one and there is a line): to standard output byte for byte, or with
  // --in-place back to FILE by the atomic save (with --backup: FILE.bak).
  // The input must outlive the result.
  ResultWriter DocumentResult(const LineInput& input);
  ResultWriter DocumentResult(const DocumentView& document);
  // A report (line numbers, messages) on standard output.
  ResultWriter Report();

  // A line of text (UTF-8) followed by a newline.
  void PrintLine(const std::string& text);

  std::ostream& out;
  std::ostream& err;
  // The decimal separator of numbers in the document (--decimal-separator).
  char decimalSeparator = '.';

 private:
  // The two DocumentResult above: the input's line break, and whether it ended with one
  // (asked once the result is finished).
  ResultWriter DocumentResult(LineBreak lineBreak, std::function<bool()> endsWithLineBreak);
  const OptionRow& OptionEntry(std::string_view name) const;

  const CommandTable& table_;
  std::map<std::string_view, std::string> given_;  // option name -> value ("" for a flag)
  std::map<std::string_view, std::vector<std::string>> repeated_;  // every value of those that repeat
  std::vector<std::string> positionals_;
  std::size_t nextPositional_ = 0;
  std::string input_;
  bool inputTaken_ = false;
  LineBreakKinds inputBreaks_;  // every line break read so far
  bool inPlace_;
  bool backup_;
};

// The value of --lines, "A:B": lines A to B of the document, 1-based and
// inclusive (1 ≤ A ≤ B ≤ its number of lines); UsageError otherwise. B may
// name the empty line after a final line break too, as the editor shows it:
// the range then stops before it.
std::pair<int, int> LineRangeOption(const std::string& text, const DocumentView& document);

// Makes the result document from the input document's lines as each is
// read: writeLine(std::string_view line, ResultWriter& result) writes what
// becomes of it (any number of lines). Returns the exit status.
template <typename WriteLine>
int WriteDocumentByLines(Command& cmd, WriteLine writeLine) {
  const auto input = cmd.ReadLines(/*findLineBreak=*/true);
  if (!input) return kFailure;
  ResultWriter result = cmd.DocumentResult(*input);
  std::string_view line;
  while (input->Next(line)) writeLine(line, result);
  // (A result cut short by a read failure is discarded: FILE stays as it was.)
  if (!input->Close()) return kFailure;
  return result.Finish();
}

// The same a block of lines at a time, for a tool spread over the
// processor's cores: up to kLinesPerBlock lines are copied into a block as
// they are read (a line of a megabyte or more goes alone, where the reader
// holds it, so that it is not copied), and rewrite(block, results) gives
// their new lines before the next block is read. Returns the exit status.
using BlockRewrite = std::function<void(std::span<const std::string_view> block, Lines& results)>;
int WriteRewrittenBlocks(Command& cmd, const BlockRewrite& rewrite);

// A line-local tool (core/text/linetool.h) over the input document: every
// line as `tool` rewrites it with `options`, in order, each written as it is
// made. Returns the exit status.
template <typename Tool, typename Options>
  requires LineTool<Tool, Options>
int WriteEditedLines(Command& cmd, Tool tool, const Options& options) {
  if constexpr (kSplitsOverCores<Options>) {
    return WriteRewrittenBlocks(cmd, [&](std::span<const std::string_view> block, Lines& results) {
      RewriteBlockOverCores(tool, block, options, results);
    });
  } else {
    std::string room;  // the whole-line tools' buffer, for every line
    return WriteDocumentByLines(cmd, [&](std::string_view line, ResultWriter& result) {
      WriterSink sink(result);
      result.StartLine();
      AppendRewrittenLine(tool, line, options, room, sink);
    });
  }
}

}  // namespace wirko::cli
