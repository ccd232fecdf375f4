#include "cli/cli.h"

#include <iostream>
#include <iterator>

#include "core/text/cp1250.h"
#include "core/text/fileio.h"

namespace wirko::cli {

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
  try {
    size_t used = 0;
    long value = std::stol(*text, &used);
    if (used == text->size() && value >= min && value <= max) return static_cast<int>(value);
  } catch (...) {
  }
  throw UsageError{"opcja " + name + " wymaga liczby całkowitej od " + std::to_string(min) +
                   " do " + std::to_string(max) + ", podano: " + *text};
}

std::optional<std::string> Command::Positional(bool cp1250) {
  for (auto it = args_.begin(); it != args_.end(); ++it) {
    if (*it == "--") {
      if (std::next(it) == args_.end()) return std::nullopt;
      std::string value = *std::next(it);
      args_.erase(std::next(it));
      return cp1250 ? Utf8ToCp1250(value) : value;
    }
    if (it->rfind("--", 0) == 0) continue;
    std::string value = *it;
    args_.erase(it);
    return cp1250 ? Utf8ToCp1250(value) : value;
  }
  return std::nullopt;
}

const std::string& Command::InputPath() {
  if (inputTaken_) return input_;
  inputTaken_ = true;
  auto file = Positional();
  if (file) input_ = *file == "-" ? std::string() : *file;
  for (const auto& arg : args_)
    if (arg != "--") throw UsageError{"nieoczekiwany argument: " + arg};
  if (inPlace_ && input_.empty()) throw UsageError{"--in-place wymaga nazwy pliku"};
  return input_;
}

bool Command::ReadDocument(Document& doc) {
  std::string bytes;
  if (!ReadBytes(bytes)) return false;
  doc = ParseDocument(bytes);
  return true;
}

bool Command::ReadBytes(std::string& bytes) {
  const std::string& path = InputPath();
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

int Command::WriteBytes(const std::string& bytes) {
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

void Command::PrintLine(const std::string& cp1250Text) { out << Cp1250ToUtf8(cp1250Text) << '\n'; }

}  // namespace wirko::cli
