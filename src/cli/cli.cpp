/*
 * Turns command-line arguments into options and positionals, reads the input document and writes
 * the result to standard output or back over the file. A Command checks its arguments against a
 * CommandTable while it is built and then hands out the values on request. Bad usage is thrown as
 * UsageError, while read and write failures are printed to err and returned. Input comes whole
 * through ReadDocument or line by line through ReadLines; its line break goes on to a
 * ResultWriter, whose Finish completes the output and gives the return code.
 */
#include "cli/cli.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include "core/text/cp1250.h"
#include "core/text/utf8.h"

namespace wirko::cli {
namespace {

// Unlike std::isdigit, this does not depend on the locale and is defined for bytes above 0x7F,
// which a signed char holds as negative numbers.
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The size of the blocks the input is read in; tests set a small one through
// WIRKO_CLI_BLOCK_BYTES so that small files cross block edges.
std::size_t ReadBlockSize() {
  if (const char* text = std::getenv("WIRKO_CLI_BLOCK_BYTES")) {
    std::size_t value = 0;
    const char* end = text + std::char_traits<char>::length(text);
    auto [at, ec] = std::from_chars(text, end, value);
    // The whole text has to be a number of at least 2: "64k", "1" and an empty value all fall back
    // to kReadBlockBytes.
    if (ec == std::errc() && at == end && value >= 2) return value;
  }
  return kReadBlockBytes;
}

// Standard input that is no file is kept in memory up to this many blocks
// (8 MiB), beyond them in a temporary file, while its line break kind is
// found.
constexpr std::size_t kStdinBlocksInMemory = 8;

// A separator must not be read as part of a number, nor split one in two.
bool IsUsableSeparator(const std::string& value) {
  // Size counts bytes, so a character that takes several bytes in UTF-8 is refused here already.
  if (value.size() != 1) return false;
  const char c = value[0];
  // Without the cast a signed char would be below 0x80 for every byte, and the test would let
  // non-ASCII bytes through.
  return static_cast<unsigned char>(c) < 0x80 && !IsAsciiDigit(c) && c != '+' && c != '-' &&
         c != 'e' && c != 'E' && c != ' ' && c != '\t';
}

constexpr int kStandardInput = 0;  // the descriptor of standard input everywhere

}  // namespace

namespace {

// The vector is a local static so that it exists at the first registration, even when that runs
// during static initialization, before main and in no fixed order between source files.
std::vector<const CommandTable*>& Registry() {
  static std::vector<const CommandTable*> commands;
  return commands;
}

}  // namespace

RegisteredCommand::RegisteredCommand(const CommandTable& table) : table_(table) { Registry().push_back(&table_); }

std::vector<const CommandTable*> Commands() {
  std::vector<const CommandTable*> commands = Registry();
  // Registration order may differ from build to build, so the list is sorted by helpPlace. The
  // sort works on a copy and leaves commands with equal places in the order they registered.
  std::stable_sort(commands.begin(), commands.end(),
                   [](const CommandTable* a, const CommandTable* b) { return a->helpPlace < b->helpPlace; });
  return commands;
}

bool CommandTable::Takes(std::string_view option) const {
  for (const OptionRow& o : options)
    if (o.name == option) return true;
  return false;
}

// Parses in one pass over the arguments, then checks the rules between options, so the order in
// which options are typed does not matter to the rules. Positionals are only collected here;
// Positional and InputPath take them later, in sequence.
Command::Command(const CommandTable& table, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err)
    : out(out), err(err), table_(table) {
  const std::string command(table.name);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      // Everything after "--" is a positional, even if it begins with dashes, which lets a text or
      // file name such as "--x" be given.
      positionals_.insert(positionals_.end(), args.begin() + static_cast<long>(i) + 1, args.end());
      break;
    }
    // Only a double dash marks an option: "-" and "-5" are positionals.
    if (arg.rfind("--", 0) != 0) {
      positionals_.push_back(arg);
      continue;
    }
    // Splits at the first equals sign: "--a=b=c" gives the name "--a" and the value "b=c". Without
    // one, equals is npos and substr returns the whole argument.
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const OptionRow* option = nullptr;
    for (const OptionRow& o : table.options)
      if (o.name == name) option = &o;
    if (!option) throw UsageError{command + ": nieznana opcja " + name + " (wirko-cli --help)"};
    if (given_.count(option->name) && !option->repeats)
      throw UsageError{"opcja " + name + " podana więcej niż raz"};
    std::string value;
    if (!option->takesValue) {
      if (equals != std::string::npos) throw UsageError{"opcja " + name + " nie przyjmuje wartości"};
    } else if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else {
      // The next argument is taken as the value even if it looks like an option; only a bare "--"
      // is refused. A value of "--" can still be given after an equals sign.
      if (i + 1 == args.size() || args[i + 1] == "--")
        throw UsageError{"opcja " + name + " wymaga wartości"};
      value = args[++i];
    }
    // The value is copied here before the next line moves it away. For a repeated option emplace
    // keeps the first value in given_, while repeated_ collects all of them in the order typed.
    if (option->repeats) repeated_[option->name].push_back(value);
    given_.emplace(option->name, std::move(value));
  }

  auto given = [&](std::string_view name) { return given_.count(name) != 0; };
  if (given("--backup") && !given("--in-place"))
    throw UsageError{"--backup działa tylko z --in-place"};
  for (const OptionRule& rule : table.rules) {
    if (!given(rule.option)) continue;
    if (rule.kind == OptionRule::Needs && !given(rule.other))
      throw UsageError{command + ": " + std::string(rule.option) + " działa tylko z " +
                       std::string(rule.other)};
    if (rule.kind == OptionRule::Excludes && given(rule.other))
      throw UsageError{command + ": " + std::string(rule.option) + " nie działa z " +
                       std::string(rule.other)};
  }
  inPlace_ = given("--in-place");
  backup_ = given("--backup");
  // Takes is asked first because Option throws logic_error for a name that is not in the command's
  // table.
  if (auto separator = table.Takes("--decimal-separator") ? Option("--decimal-separator") : std::nullopt) {
    if (!IsUsableSeparator(*separator))
      throw UsageError{"separator dziesiętny musi być jednym znakiem innym niż cyfra, znak liczby, "
                       "e, spacja i tabulator, np. \".\" lub \",\""};
    decimalSeparator = (*separator)[0];
  }
}

// A name missing from the table is a mistake in the program, not in what the user typed, hence
// logic_error and not UsageError. Flag, Option and Values call this first, so a misspelled name
// fails at once instead of looking like an option that was not given.
const OptionRow& Command::OptionEntry(std::string_view name) const {
  for (const OptionRow& o : table_.options)
    if (o.name == name) return o;
  throw std::logic_error("option " + std::string(name) + " is not in the table of " +
                         std::string(table_.name));
}

bool Command::Flag(std::string_view name) const {
  OptionEntry(name);
  return given_.count(name) != 0;
}

// For an option that may repeat this gives the first value; Values gives the full list.
std::optional<std::string> Command::Option(std::string_view name) const {
  OptionEntry(name);
  const auto found = given_.find(name);
  if (found == given_.end()) return std::nullopt;
  return found->second;
}

std::optional<int> Command::IntOption(std::string_view name, int min, int max) const {
  auto text = Option(name);
  if (!text) return std::nullopt;
  // Plain digits only: no sign, no blanks, nothing after them.
  int value = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  // from_chars accepts a minus sign, so the first character is tested for a digit: "-5" is refused
  // even where min is negative. "12a" stops at the "a", before the end of the text, and is refused
  // too; a number too large for int sets ec.
  if (!text->empty() && IsAsciiDigit(text->front()) && ec == std::errc() &&
      end == text->data() + text->size() && value >= min && value <= max)
    return value;
  throw UsageError{"opcja " + std::string(name) + " wymaga liczby całkowitej od " +
                   std::to_string(min) + " do " + std::to_string(max) + ", podano: " + *text};
}

// Only options marked as repeating are collected in repeated_, so any other option gives an empty
// list here even when it was typed.
std::vector<std::string> Command::Values(std::string_view name) const {
  OptionEntry(name);
  const auto found = repeated_.find(name);
  return found == repeated_.end() ? std::vector<std::string>() : found->second;
}

void Command::Refuse(std::string_view option, const std::string& why) const {
  if (given_.count(option) != 0)
    throw UsageError{std::string(table_.name) + ": " + std::string(option) + " " + why};
}

// Each call uses up one positional, so commands must ask in the order of their syntax, and before
// InputPath, which takes the next one as the file and refuses the rest.
std::optional<std::string> Command::Positional(bool cp1250) {
  if (nextPositional_ == positionals_.size()) return std::nullopt;
  const std::string& value = positionals_[nextPositional_++];
  if (!cp1250) return value;
  // The message quotes the text only if it is valid UTF-8 on a single line; otherwise it says just
  // TEKST, so that the error itself stays one readable line.
  const bool printable = value.find_first_of("\r\n") == std::string::npos && IsValidUtf8(value);
  return TextArgument(value, std::string(table_.name) + ": " + (printable ? "tekst \"" + value + "\"" : "TEKST"));
}

std::string Command::TextArgument(const std::string& utf8, const std::string& what) {
  // Only texts are read as UTF-8: a file name is the system's bytes,
  // whatever they are.
  if (!IsValidUtf8(utf8)) throw UsageError{what + " nie jest poprawnym tekstem UTF-8"};
  // A character the file's code page lacks could never be found in it nor
  // written to it, and no line holds a line break: refused, so that no tool
  // runs with a text that matches nothing (and "mark without" would empty
  // the file) or writes a break of another kind into the document.
  if (utf8.find_first_of("\r\n") != std::string::npos)
    throw UsageError{what + " zawiera znak końca linii (CR lub LF)"};
  size_t unmapped = 0;
  std::string bytes = Utf8ToCp1250(utf8, &unmapped);
  if (unmapped != 0) throw UsageError{what + " zawiera znak, którego nie ma w Windows-1250"};
  return bytes;
}

void Command::NoMoreArguments() const {
  if (nextPositional_ < positionals_.size())
    throw UsageError{"nieoczekiwany argument: " + positionals_[nextPositional_]};
}

// The first call takes the file name from the positionals, and later calls return the same answer.
// An empty result means standard input, chosen by "-" or by giving no name; that is why a name
// typed as "" is refused instead of being taken for it.
const std::string& Command::InputPath() {
  if (inputTaken_) return input_;
  inputTaken_ = true;
  auto file = Positional();
  if (file && file->empty()) throw UsageError{"pusta nazwa pliku"};
  if (file) input_ = *file == "-" ? std::string() : *file;
  NoMoreArguments();
  if (inPlace_ && input_.empty()) throw UsageError{"--in-place wymaga nazwy pliku"};
  return input_;
}

std::string Command::InputForMessages() const {
  return input_.empty() ? std::string("standardowe wejście") : input_;
}

std::unique_ptr<const DocumentView> Command::ReadDocument() {
  std::string bytes;
  if (!ReadBytes(bytes)) return nullptr;
  auto document = std::make_unique<const DocumentView>(std::move(bytes));
  // The kinds of break are noted here so that the writer made by DocumentResult can tell at the
  // end whether the input mixed them.
  inputBreaks_.Add(LineBreakKindsOf(document->bytes()));
  return document;
}

// A failure is printed here, so callers only pass on the false result and need no message of their
// own.
bool Command::ReadBytes(std::string& bytes) {
  const std::string& path = InputPath();
  // Refused before reading: a pipe or a device would be read (or waited on)
  // only to be refused at the save.
  if (inPlace_) {
    if (FileError error = CheckReplaceable(path)) {
      err << "wirko-cli: " << error.message << "\n";
      return false;
    }
  }
  if (path.empty()) {
    if (!ReadAllFrom(kStandardInput, bytes)) {
      err << "wirko-cli: nie można odczytać standardowego wejścia\n";
      return false;
    }
  } else if (FileError error = ReadWholeFile(path, bytes)) {
    err << "wirko-cli: " << error.message << "\n";
    return false;
  }
  return true;
}

LineInput::~LineInput() {
  // The reader goes before the stream it reads from. Standard input is not stored in file_, so it
  // is not closed here.
  reader_.reset();
  if (file_) std::fclose(file_);
}

bool LineInput::Close() {
  // The error has to be fetched before the reader is destroyed. As reader_ is null afterwards,
  // Close may be called only once; file_ is cleared so that the destructor does not close the
  // stream again.
  const int error = reader_->Error();
  reader_.reset();
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (error == 0) return true;
  if (path_.empty())
    *err_ << "wirko-cli: nie można odczytać standardowego wejścia\n";
  else
    *err_ << "wirko-cli: " << ReadFailure(path_, error, /*opening=*/false).message << "\n";
  return false;
}

// Returns null after printing the reason. With findLineBreak the line break kind is known before
// the first line is handed out, which takes either a second reading of a seekable source or a copy
// of one that cannot be rewound.
std::unique_ptr<LineInput> Command::ReadLines(bool findLineBreak) {
  const std::string& path = InputPath();
  if (inPlace_) {
    if (FileError error = CheckReplaceable(path)) {
      err << "wirko-cli: " << error.message << "\n";
      return nullptr;
    }
  }
  std::unique_ptr<LineInput> input(new LineInput(err, path, inputBreaks_));
  auto readFailure = [&](int error) {
    if (path.empty())
      err << "wirko-cli: nie można odczytać standardowego wejścia\n";
    else
      err << "wirko-cli: " << ReadFailure(path, error, /*opening=*/false).message << "\n";
    return nullptr;
  };
  std::FILE* source = stdin;
  if (!path.empty()) {
    errno = 0;
    source = OpenForReading(path);
    if (!source) {
      err << "wirko-cli: " << ReadFailure(path, errno, /*opening=*/true).message << "\n";
      return nullptr;
    }
    input->file_ = source;
  }
  const std::size_t blockBytes = ReadBlockSize();
  if (!findLineBreak) {
    input->reader_ = std::make_unique<LineReader>(source, blockBytes);
    return input;
  }
  // A file is read twice: once for its line break, then for its lines.
  const long start = std::ftell(source);
  if (start >= 0) {
    errno = 0;
    if (!ScanLineBreak(source, input->lineBreak_, blockBytes)) return readFailure(errno);
    if (std::fseek(source, start, SEEK_SET) != 0) return readFailure(errno);
    input->reader_ = std::make_unique<LineReader>(source, blockBytes);
    return input;
  }
  // A pipe is read once: what does not fit in memory goes to a temporary
  // file, read back afterwards.
  LineBreakScan scan;
  std::string kept;
  std::string block(blockBytes, '\0');
  std::FILE* spill = nullptr;
  for (;;) {
    errno = 0;
    const std::size_t got = std::fread(block.data(), 1, block.size(), source);
    const std::string_view piece(block.data(), got);
    scan.Feed(piece);
    // With blocks of 2 bytes the limit is 8 × 2 = 16 bytes: 16 kept bytes and a further 2 make 18,
    // and the input moves to the temporary file. The kept bytes are written first and the current
    // piece below, so the order of the input holds.
    if (!spill && kept.size() + got > kStdinBlocksInMemory * blockBytes) {
      spill = std::tmpfile();
      // Without a temporary file the input stays in memory, as it would
      // for a whole-document command.
      if (spill) input->file_ = spill;
      if (spill && std::fwrite(kept.data(), 1, kept.size(), spill) != kept.size()) {
        err << "wirko-cli: nie można zapisać standardowego wejścia w pliku tymczasowym\n";
        return nullptr;
      }
      // Swapping with an empty string gives the memory back, whereas clear() may keep the
      // capacity.
      if (spill) std::string().swap(kept);
    }
    if (spill) {
      if (std::fwrite(piece.data(), 1, piece.size(), spill) != piece.size()) {
        err << "wirko-cli: nie można zapisać standardowego wejścia w pliku tymczasowym\n";
        return nullptr;
      }
    } else {
      kept.append(piece);
    }
    // fread returns less than a full block only at the end of input or on an error, and ferror
    // tells which. A last block that is exactly full takes one more round, which reads 0 bytes.
    if (got < block.size()) {
      if (std::ferror(source)) return readFailure(errno);
      break;
    }
  }
  input->lineBreak_ = scan.Kind();
  if (spill) {
    // A stream must be repositioned or flushed between writing and reading. The flush is checked
    // because buffered bytes may fail to reach the disk only now.
    if (std::fflush(spill) != 0 || std::fseek(spill, 0, SEEK_SET) != 0) {
      err << "wirko-cli: nie można zapisać standardowego wejścia w pliku tymczasowym\n";
      return nullptr;
    }
    input->reader_ = std::make_unique<LineReader>(spill, blockBytes);
  } else {
    input->reader_ = std::make_unique<LineReader>(std::move(kept));
  }
  return input;
}

// The lambda holds a reference, so the input must outlive the result's Finish, where the question
// about the final line break is asked. The overload for a DocumentView has the same condition.
ResultWriter Command::DocumentResult(const LineInput& input) {
  return DocumentResult(input.lineBreak(), [&input] { return input.EndsWithLineBreak(); });
}

ResultWriter Command::DocumentResult(const DocumentView& document) {
  return DocumentResult(document.lineBreak(), [&document] { return document.EndsWithLineBreak(); });
}

ResultWriter Command::DocumentResult(LineBreak lineBreak, std::function<bool()> endsWithLineBreak) {
  std::unique_ptr<AtomicFileWriter> file;
  if (inPlace_) file = std::make_unique<AtomicFileWriter>(InputPath(), backup_);
  ResultWriter result(out, err, std::move(file), LineBreakBytes(lineBreak), std::move(endsWithLineBreak));
  // The writer keeps a pointer to inputBreaks_, so this Command must outlive it. Kinds added while
  // lines are still being read thus count in the warning that Finish prints.
  result.TellLineBreaks(inputBreaks_, InputForMessages(), lineBreak);
  return result;
}

// Goes to out even with --in-place, since no file writer is passed: a report does not replace the
// document.
ResultWriter Command::Report() { return ResultWriter(out, err, nullptr, "\n"); }

ResultWriter::ResultWriter(std::ostream& out, std::ostream& err,
                           std::unique_ptr<AtomicFileWriter> file, std::string_view lineBreak,
                           std::function<bool()> endsWithLineBreak)
    : out_(&out), err_(&err), file_(std::move(file)), block_(new char[kBlockBytes]),
      lineBreak_(lineBreak), endsWithLineBreak_(std::move(endsWithLineBreak)) {
  // A failed Open is not reported here: the error is kept, Emit then skips its writes, and Finish
  // prints the message and returns kFailure.
  if (file_) fileError_ = file_->Open();
}

void ResultWriter::TellLineBreaks(const LineBreakKinds& inputBreaks, std::string input, LineBreak written) {
  inputBreaks_ = &inputBreaks;
  inputName_ = std::move(input);
  written_ = written;
}

ResultWriter::ResultWriter(ResultWriter&&) noexcept = default;
ResultWriter::~ResultWriter() = default;

// Sends out what the block holds before anything new, so the bytes keep their order. A piece as
// large as the block or larger goes straight out without a copy; a smaller one starts the next
// block.
void ResultWriter::WriteBlock(std::string_view bytes) {
  Emit(std::string_view(block_.get(), used_));
  used_ = 0;
  if (bytes.size() >= kBlockBytes) {
    Emit(bytes);
    return;
  }
  std::copy(bytes.begin(), bytes.end(), block_.get());
  used_ = bytes.size();
}

// After the first failure nothing more is written, so the error kept for Finish is the original
// one and not a later consequence of it.
void ResultWriter::Emit(std::string_view bytes) {
  if (file_) {
    if (!fileError_) fileError_ = file_->Write(bytes);
  } else if (!outFailed_) {
    out_->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    outFailed_ = !*out_;
  }
}

int ResultWriter::Finish() {
  // The file's end goes back after the last line.
  if (endsWithLineBreak_ && !firstLine_ && endsWithLineBreak_()) Write(lineBreak_);
  Emit(std::string_view(block_.get(), used_));
  used_ = 0;
  if (file_) {
    // Commit is reached only if opening and every write succeeded.
    if (!fileError_) fileError_ = file_->Commit();
    if (fileError_) {
      *err_ << "wirko-cli: " << fileError_.message << "\n";
      return kFailure;
    }
  } else {
    out_->flush();
    if (outFailed_ || !*out_) {
      *err_ << "wirko-cli: nie można zapisać wyniku na standardowe wyjście\n";
      return kFailure;
    }
  }
  // Not an error: the document is written by the rule, but not byte for byte.
  if (inputBreaks_ && inputBreaks_->Mixed())
    *err_ << "wirko-cli: uwaga: " << inputName_ << " ma różne znaki końca wiersza ("
          << LineBreakKindNames(*inputBreaks_) << "); wynik ma wszędzie " << LineBreakName(written_) << "\n";
  return kDone;
}

std::pair<int, int> LineRangeOption(const std::string& text, const DocumentView& document) {
  const std::size_t count = document.lines().size();
  // A closing line break counts as one more, empty line that may be named in the range but is cut
  // off in the result. With count 2 and a closing break, "2:3" is accepted and gives {2, 2}, while
  // "3:3" gives {3, 2}, a range with no lines.
  const std::size_t shown = count + (document.EndsWithLineBreak() ? 1 : 0);
  const size_t colon = text.find(':');
  int first = 0, last = 0;
  auto number = [](std::string_view digits, int& value) {
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The digits must fill the whole part: "2:" fails on the empty second half, and "1:2:3" fails
    // because parsing "2:3" stops at the colon.
    return !digits.empty() && ec == std::errc() && end == digits.data() + digits.size();
  };
  const std::string_view all(text);
  if (colon == std::string::npos || !number(all.substr(0, colon), first) ||
      !number(all.substr(colon + 1), last) || first < 1 || first > last ||
      static_cast<std::size_t>(last) > shown)
    throw UsageError{"opcja --lines wymaga zakresu A:B, 1 ≤ A ≤ B ≤ " + std::to_string(count) +
                     " (liczba linii dokumentu), podano: " + text};
  return {first, static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(last), count))};
}

// Writes past any ResultWriter's block, so a line printed while a report still holds text comes
// out ahead of that text.
void Command::PrintLine(const std::string& text) { out << text << '\n'; }

// Gathers lines into blocks of up to kLinesPerBlock and passes each block to rewrite. The results
// vector is reused and written out in full after each call, so rewrite must replace its contents;
// appending would repeat earlier lines. Blocks may be as short as one line, so nothing may depend
// on their size.
int WriteRewrittenBlocks(Command& cmd, const BlockRewrite& rewrite) {
  const auto input = cmd.ReadLines(/*findLineBreak=*/true);
  if (!input) return kFailure;
  ResultWriter result = cmd.DocumentResult(*input);
  std::string blockText;
  std::vector<std::size_t> lineEnds;
  LineViews block;
  Lines results;
  auto rewriteBlock = [&] {
    block.clear();
    std::size_t start = 0;
    // Offsets are stored instead of views because blockText may move in memory as it grows. The
    // lines "ab", "" and "cde" leave the ends 2, 2 and 5, which become the views 0–2, 2–2 and 2–5
    // once the block is complete.
    for (const std::size_t end : lineEnds) {
      block.emplace_back(blockText.data() + start, end - start);
      start = end;
    }
    rewrite(block, results);
    for (const std::string& line : results) result.Line(line);
    blockText.clear();
    lineEnds.clear();
  };
  // A line longer than this is rewritten where the reader holds it: a copy
  // in the block would cost its size once more.
  constexpr std::size_t kLongLineBytes = std::size_t{1} << 20;
  std::string_view line;
  while (input->Next(line)) {
    if (line.size() >= kLongLineBytes) {
      // The lines gathered so far are written first, or the long line would overtake them.
      if (!lineEnds.empty()) rewriteBlock();
      rewrite(std::span<const std::string_view>(&line, 1), results);
      for (const std::string& changed : results) result.Line(changed);
      continue;
    }
    blockText.append(line);
    lineEnds.push_back(blockText.size());
    if (lineEnds.size() == kLinesPerBlock) rewriteBlock();
  }
  if (!lineEnds.empty()) rewriteBlock();
  // (A result cut short by a read failure is discarded: FILE stays as it was.)
  if (!input->Close()) return kFailure;
  return result.Finish();
}

}  // namespace wirko::cli
