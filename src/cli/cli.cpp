#include "cli/cli.h"

#include <charconv>
#include <iostream>
#include <iterator>

#include "core/text/cp1250.h"

namespace wirko::cli {
namespace {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

constexpr int kStandardInput = 0;  // the descriptor of standard input everywhere

}  // namespace

Command::Command(std::vector<std::string> args, bool inPlace, bool backup, std::ostream& out,
                 std::ostream& err)
    : out(out), err(err), args_(std::move(args)), inPlace_(inPlace), backup_(backup) {}

bool Command::Flag(const std::string& name) {
  for (auto it = args_.begin(); it != args_.end() && *it != "--"; ++it) {
    if (*it == name) {
      args_.erase(it);
      return true;
    }
  }
  return false;
}

std::optional<std::string> Command::Option(const std::string& name) {
  for (auto it = args_.begin(); it != args_.end() && *it != "--"; ++it) {
    if (*it == name) {
      if (std::next(it) == args_.end() || *std::next(it) == "--")
        throw UsageError{"opcja " + name + " wymaga wartości"};
      std::string value = *std::next(it);
      args_.erase(it, it + 2);
      return value;
    }
    if (it->rfind(name + "=", 0) == 0) {
      std::string value = it->substr(name.size() + 1);
      args_.erase(it);
      return value;
    }
  }
  return std::nullopt;
}

std::optional<int> Command::IntOption(const std::string& name, int min, int max) {
  auto text = Option(name);
  if (!text) return std::nullopt;
  // Plain digits only: no sign, no blanks, nothing after them.
  int value = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (!text->empty() && IsAsciiDigit(text->front()) && ec == std::errc() &&
      end == text->data() + text->size() && value >= min && value <= max)
    return value;
  throw UsageError{"opcja " + name + " wymaga liczby całkowitej od " + std::to_string(min) +
                   " do " + std::to_string(max) + ", podano: " + *text};
}

std::optional<std::string> Command::Positional(bool cp1250) {
  std::optional<std::string> value;
  for (auto it = args_.begin(); it != args_.end(); ++it) {
    if (*it == "--") {
      if (std::next(it) == args_.end()) return std::nullopt;
      value = *std::next(it);
      args_.erase(std::next(it));
      break;
    }
    if (it->rfind("--", 0) == 0) continue;
    value = *it;
    args_.erase(it);
    break;
  }
  if (!value || !cp1250) return value;
  // A character the file's code page lacks could never be found in it nor
  // written to it: refused, so that no tool runs with a text that matches
  // nothing (and "mark without" would empty the file).
  size_t unmapped = 0;
  std::string bytes = Utf8ToCp1250(*value, &unmapped);
  if (unmapped != 0)
    throw UsageError{"tekst \"" + *value + "\" zawiera znak, którego nie ma w Windows-1250"};
  return bytes;
}

void Command::NoMoreArguments() const {
  for (const auto& arg : args_)
    if (arg != "--") throw UsageError{"nieoczekiwany argument: " + arg};
}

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
  return std::make_unique<const DocumentView>(std::move(bytes));
}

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

ResultWriter Command::DocumentResult(LineBreak lineBreak) {
  std::unique_ptr<AtomicFileWriter> file;
  if (inPlace_) file = std::make_unique<AtomicFileWriter>(InputPath(), backup_);
  return ResultWriter(out, err, std::move(file), LineBreakBytes(lineBreak));
}

ResultWriter Command::Report() { return ResultWriter(out, err, nullptr, "\n"); }

namespace {
// Large enough that writing costs a system call per megabyte, small enough
// to be nothing next to a document.
constexpr std::size_t kBlockSize = 1 << 20;
}  // namespace

ResultWriter::ResultWriter(std::ostream& out, std::ostream& err,
                           std::unique_ptr<AtomicFileWriter> file, std::string_view lineBreak)
    : out_(&out), err_(&err), file_(std::move(file)), lineBreak_(lineBreak) {
  if (file_) fileError_ = file_->Open();
  block_.reserve(kBlockSize);
}

ResultWriter::ResultWriter(ResultWriter&&) noexcept = default;
ResultWriter::~ResultWriter() = default;

void ResultWriter::Write(std::string_view bytes) {
  if (block_.size() + bytes.size() > kBlockSize) {
    Emit(block_);
    block_.clear();
    if (bytes.size() >= kBlockSize) {
      Emit(bytes);
      return;
    }
  }
  block_.append(bytes);
}

void ResultWriter::Line(std::string_view line) {
  if (!firstLine_) Write(lineBreak_);
  firstLine_ = false;
  Write(line);
}

void ResultWriter::Emit(std::string_view bytes) {
  if (file_) {
    if (!fileError_) fileError_ = file_->Write(bytes);
  } else if (!outFailed_) {
    out_->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    outFailed_ = !*out_;
  }
}

int ResultWriter::Finish() {
  Emit(block_);
  block_.clear();
  if (file_) {
    if (!fileError_) fileError_ = file_->Commit();
    if (fileError_) {
      *err_ << "wirko-cli: " << fileError_.message << "\n";
      return kFailure;
    }
    return kDone;
  }
  out_->flush();
  if (outFailed_ || !*out_) {
    *err_ << "wirko-cli: nie można zapisać wyniku na standardowe wyjście\n";
    return kFailure;
  }
  return kDone;
}

void Command::PrintLine(const std::string& text) { out << text << '\n'; }

}  // namespace wirko::cli
