// wirko-cli's program: the command line sorted into a command and its
// arguments, the help, and the messages of usage errors.
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <new>
#include <streambuf>
#include <string_view>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/platform.h"
#include "core/text/numbers.h"
#include "core/text/utf8.h"
#include "version.h"

namespace {

constexpr const char* kVersion = "wirko-cli " WIRKO_VERSION;

// The help is put together from the commands' tables, so that it names every
// command and option each takes.
constexpr std::string_view kHelpIntroduction =
    R"(Użycie: wirko-cli [--decimal-separator C] POLECENIE [OPCJE] [PLIK]

Przetwarza PLIK (bez nazwy lub "-": standardowe wejście) jako tekst Windows-1250,
tak jak zrobiłby to edytor. Polecenia zmieniające dokument wypisują cały wynik na
standardowe wyjście; z --in-place zapisują go z powrotem do PLIKU (--backup
zostawia poprzednią wersję jako PLIK.bak). Tekst zaczynający się od "--" podaje się
po argumencie "--".

Polecenia:
)";

constexpr std::string_view kHelpEnd =
    R"(  --help, --version

Opcja, której polecenie nie przyjmuje, lub połączenie opcji, którego nie uwzględnia,
jest błędem użycia: nic nie zostaje odczytane ani zapisane.

Kod wyjścia: 0 gotowe; 1 check znalazł błędy lub find-chars znalazł znaki;
2 błąd użycia, odczytu lub zapisu.
)";

// Joins two words that the help must not part at the end of a line.
constexpr char kNoBreak = '\x1f';

// A help entry: the option in the left column, the text wrapped beside it.
void AppendEntry(std::string& help, std::string_view option, std::string_view text) {
  constexpr std::size_t kIndent = 31, kWidth = 88;
  std::string line = "  " + std::string(option);
  line.resize(std::max(line.size() + 1, kIndent), ' ');
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    if (line.size() > kIndent && line.size() + 1 + word.size() > kWidth) {
      std::replace(line.begin(), line.end(), kNoBreak, ' ');
      help += line + "\n";
      line.assign(kIndent, ' ');
    } else if (line.size() > kIndent) {
      line += ' ';
    }
    line += word;
    start = end + 1;
  }
  std::replace(line.begin(), line.end(), kNoBreak, ' ');
  help += line + "\n";
}

// The commands whose table holds `option`, with what they need for it.
std::string CommandsTaking(std::string_view option) {
  std::string list;
  for (const auto* command : wirko::cli::Commands()) {
    if (!command->Takes(option)) continue;
    if (!list.empty()) list += ", ";
    list += command->name;
    for (const auto& rule : command->rules)
      if (rule.option == option && rule.kind == wirko::cli::OptionRule::Needs)
      {
        list += kNoBreak;
        list += rule.other;
      }
  }
  return list;
}

}  // namespace

std::string wirko::cli::HelpText() {
  std::string help(kHelpIntroduction);
  for (const auto* command : Commands()) help += command->usage;
  help += "\nOpcje wspólne:\n";
  AppendEntry(help, "--in-place [--backup]",
              "zapis wyniku do PLIKU (atomowo), w poleceniach: " + CommandsTaking("--in-place"));
  AppendEntry(help, "--decimal-separator C",
              "separator dziesiętny liczb (domyślnie \".\"), w poleceniach: " +
                  CommandsTaking("--decimal-separator"));
  help += kHelpEnd;
  return help;
}

namespace {

// Every byte of the result must reach its destination: a full disk or a closed
// pipe is a failure, never a success with a cut report.
bool StandardOutputWritten() {
  std::cout.flush();
  return std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout);
}

int Run(const std::vector<std::string>& args) {
  using namespace wirko::cli;
  try {
    // The command is the first argument that is no option (common options
    // may stand before it); everything else goes to the command's table.
    std::size_t commandAt = args.size();
    for (size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
      const std::string& a = args[i];
      if (a == "--help" || a == "-h") {
        std::cout << HelpText();
        return kDone;
      }
      if (a == "--version") {
        std::cout << kVersion << "\n";
        return kDone;
      }
      if (a == kDecimalSeparatorOption.name) {
        if (i + 1 == args.size()) throw UsageError{"opcja --decimal-separator wymaga wartości"};
        ++i;  // its value
      } else if (commandAt == args.size() && a.rfind("--", 0) != 0) {
        commandAt = i;
      }
    }
    if (commandAt == args.size()) throw UsageError{"brak polecenia (wirko-cli --help)"};
    const std::vector<const CommandTable*> commands = Commands();
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [&](const CommandTable* c) { return c->name == args[commandAt]; });
    if (found == commands.end()) throw UsageError{"nieznane polecenie: " + args[commandAt]};
    std::vector<std::string> rest(args.begin(), args.begin() + static_cast<long>(commandAt));
    rest.insert(rest.end(), args.begin() + static_cast<long>(commandAt) + 1, args.end());
    Command cmd(**found, rest, std::cout, std::cerr);
    try {
      return (*found)->run(cmd);
    } catch (const std::bad_alloc&) {
      // The memory a command needs is taken before its result is written:
      // the document and its line list, then one block per piece of output.
      // With --in-place the unfinished file is removed, so FILE is untouched.
      std::cerr << "wirko-cli: za mało pamięci, aby przetworzyć " << cmd.InputForMessages() << "\n";
      return kFailure;
    }
  } catch (const UsageError& e) {
    std::cerr << "wirko-cli: " << e.message << "\n";
    return kFailure;
  }
}

}  // namespace

namespace {

// Standard error as the program's messages reach it: a line at a time, made
// UTF-8 (Utf8ForMessages), whatever bytes of an argument or a file name a
// message quotes.
class MessageLines final : public std::streambuf {
 public:
  explicit MessageLines(std::streambuf* target) : target_(target) {}
  ~MessageLines() override { Pass(held_.size()); }

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) held_ += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    held_.append(bytes, static_cast<std::size_t>(count));
    return count;
  }
  // Whole lines only: a character is never cut between two writes.
  int sync() override {
    const std::size_t end = held_.rfind('\n');
    const bool passed = end == std::string::npos || Pass(end + 1);
    return passed && target_->pubsync() == 0 ? 0 : -1;
  }

 private:
  // Writes the first `count` bytes held, as UTF-8.
  bool Pass(std::size_t count) {
    const std::string shown = wirko::Utf8ForMessages(std::string_view(held_).substr(0, count));
    held_.erase(0, count);
    return target_->sputn(shown.data(), static_cast<std::streamsize>(shown.size())) ==
           static_cast<std::streamsize>(shown.size());
  }

  std::streambuf* target_;
  std::string held_;
};

}  // namespace

int wirko::cli::RunProgram(const std::vector<std::string>& args) {
  // Put back when the program ends (a test runs it more than once).
  struct Restore {
    std::streambuf* buffer;
    ~Restore() { std::cerr.rdbuf(buffer); }
  };
  MessageLines messages(std::cerr.rdbuf());
  const Restore restore{std::cerr.rdbuf(&messages)};
  int status = Run(args);
  // (A command that failed has said why; its output is not complained of twice.)
  if (!StandardOutputWritten() && status != kFailure) {
    std::cerr << "wirko-cli: nie można zapisać wyniku na standardowe wyjście\n";
    status = kFailure;
  }
  return status;
}
