#include "cli/cli.h"

#include <charconv>
#include <iostream>
#include <iterator>

#include <sys/stat.h>

#include "cli/heap.h"
#include "core/text/cp1250.h"
#include "core/text/fileio.h"

namespace wirko::cli {
namespace {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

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

bool Command::ReadDocument(Document& doc) {
  const std::string& path = InputPath();
  struct stat st {};
  if (!path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
    PrepareHeapFor(3 * static_cast<std::size_t>(st.st_size));  // the document's lines and its output
  std::string bytes;
  if (!ReadBytes(bytes)) return false;
  doc = ParseDocument(bytes);
  return true;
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
    bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    if (std::cin.bad()) {
      err << "wirko-cli: nie można odczytać standardowego wejścia\n";
      return false;
    }
  } else if (FileError error = ReadWholeFile(path, bytes)) {
    err << "wirko-cli: " << error.message << "\n";
    return false;
  }
  return true;
}

int Command::WriteDocument(const Document& doc) { return WriteBytes(SerializeDocument(doc)); }

int Command::WriteBytes(std::string_view bytes) {
  if (inPlace_) {
    if (FileError error = WriteFileAtomic(InputPath(), bytes, backup_)) {
      err << "wirko-cli: " << error.message << "\n";
      return kFailure;
    }
    return kDone;
  }
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  if (!out) {
    err << "wirko-cli: nie można zapisać wyniku na standardowe wyjście\n";
    return kFailure;
  }
  return kDone;
}

void Command::PrintLine(const std::string& text) { out << text << '\n'; }

}  // namespace wirko::cli
