#pragma once
// The frame every wirko-cli command runs in: argument access, reading the
// document, writing the result, messages and exit statuses.
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/document.h"
#include "core/text/fileio.h"
#include "core/text/linereader.h"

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
  // The 1-based number of the line Next() gave last.
  std::size_t LineNumber() const { return reader_->LineNumber(); }
  // Whether that line was the last.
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

// Where a command's result goes, written as it is made and gathered into
// large blocks: standard output, or for a changed document with --in-place
// FILE through the atomic save, which puts it in place only once complete.
// A result is never held whole, so a large document costs its text, its line
// list and one block.
class ResultWriter {
 public:
  ResultWriter(ResultWriter&&) noexcept;
  ~ResultWriter();

  void Write(std::string_view bytes);
  // A line of a document: the document's line break before every line but
  // the first.
  void Line(std::string_view line);
  // Writes what is left (and with --in-place puts the file in place); on
  // failure prints the message. Returns kDone or kFailure.
  int Finish();

 private:
  friend class Command;

// The input document read a line at a time, in memory bounded by a block
// and the longest line (LineReader).
class LineInput {
 public:
  ~LineInput();
  LineInput(const LineInput&) = delete;
  LineInput& operator=(const LineInput&) = delete;

  bool Next(std::string_view& line) { return reader_->Next(line); }
  // The 1-based number of the line Next() gave last.
  std::size_t LineNumber() const { return reader_->LineNumber(); }
  // Whether that line was the last.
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
  ResultWriter(std::ostream& out, std::ostream& err, std::unique_ptr<AtomicFileWriter> file,
               std::string_view lineBreak);
  void Emit(std::string_view bytes);

  std::ostream* out_;
  std::ostream* err_;
  std::unique_ptr<AtomicFileWriter> file_;  // none: standard output
  FileError fileError_;
  bool outFailed_ = false;
  std::string block_;
  std::string_view lineBreak_;
  bool firstLine_ = true;
};

class Command {
 public:
  Command(std::vector<std::string> args, bool inPlace, bool backup, std::ostream& out,
          std::ostream& err);

  // Options of the command. Each consumes its arguments from the list;
  // `Option` accepts both "--name VALUE" and "--name=VALUE".
  bool Flag(const std::string& name);
  std::optional<std::string> Option(const std::string& name);
  std::optional<int> IntOption(const std::string& name, int min, int max);  // UsageError if bad
  // The next positional argument (not starting with "--"), converted from
  // UTF-8 to Windows-1250 when `cp1250` is set (UsageError for a character
  // Windows-1250 lacks).
  std::optional<std::string> Positional(bool cp1250 = false);
  // The input FILE (the last positional, or "-"/none for standard input):
  // call after every option has been taken. Throws UsageError for an empty
  // name and for leftovers.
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
  std::vector<std::string> args_;
  std::string input_;
  bool inputTaken_ = false;
  bool inPlace_;
  bool backup_;
};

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

// Writes every line of the input document after edit(std::string& line)
// has changed it, in order. Returns the exit status.
template <typename Edit>
int WriteEditedLines(Command& cmd, Edit edit) {
  std::string line;  // one buffer for every line
  return WriteDocumentByLines(cmd, [&](std::string_view original, ResultWriter& result) {
    line.assign(original);
    edit(line);
    result.Line(line);
  });
}

// The commands; each returns its exit status.
int RunCheck(Command& cmd);      // check KIND
int RunMark(Command& cmd);       // mark duplicates|singles|empty|with TEXT|without TEXT
int RunCount(Command& cmd);      // count TEXT
int RunTransform(Command& cmd);  // transform ...
int RunDms(Command& cmd);        // dms ...
int RunRound(Command& cmd);      // round ...
int RunGodla(Command& cmd);      // godla ...
int RunReplace(Command& cmd);    // replace TEXT REPLACEMENT ...
int RunFindChars(Command& cmd);  // find-chars ...
int RunSort(Command& cmd);       // sort ...
int RunArrange(Command& cmd);    // arrange ...
int RunExpandTabs(Command& cmd); // expand-tabs

}  // namespace wirko::cli
