// wirko-cli: batch access to the editor's tools.
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <new>
#include <string_view>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/platform.h"
#include "core/text/numbers.h"

namespace {

constexpr const char* kVersion = "wirko-cli 1.1";

constexpr const char* kHelp = R"(Użycie: wirko-cli [--decimal-separator C] POLECENIE [OPCJE] [PLIK]

Przetwarza PLIK (bez nazwy lub "-": standardowe wejście) jako tekst Windows-1250,
tak jak zrobiłby to edytor. Polecenia zmieniające dokument wypisują cały wynik na
standardowe wyjście; z --in-place zapisują go z powrotem do PLIKU (--backup
zostawia poprzednią wersję jako PLIK.bak).

Polecenia:
  check KIND                   sprawdzenie pliku: katy, dlugosci (długości), azymuty, xy
  mark duplicates|singles|empty
  mark with TEXT | mark without TEXT
                               numery linii, które narzędzie zaznacza (--delete: dokument
                               bez tych linii)
  count TEXT                   ile razy i w ilu liniach występuje TEXT
  transform --from KOD --to KOD [--correction 0|1|2] [--x-column N] [--result-column N]
  transform --list             lista układów współrzędnych
  dms --to-dms|--to-decimal [--decimal-column D] [--degrees-column C]
  round [--column S] [--result-column R] [--decimals D]
  godla [--scheme KOD] [--scale MIANOWNIK] [--x-column N] [--result-column N]
  replace TEXT ZAMIANA [--match-case] [--whole-words]
                               zamiana wszystkich wystąpień TEXT w całym dokumencie
  find-chars [--list ZNAKI] [--in-list]
                               znaki spoza listy (domyślnie "1234567890.") lub z listy,
                               jako LINIA:KOLUMNA: ZNAK (kod wyjścia 1, gdy są)
  sort [--numbers] [--descending] [--remove-duplicates] [--lines A:B]
                               sortowanie linii jako tekstów (--lines: tylko linie A do B)
                               lub według liczby na początku linii (cały dokument, rosnąco)
  arrange [--tabs] [--width W] [--count N] [--right]
                               porządkowanie kolumn: spacjami do szerokości W (domyślnie 14,
                               do lewej) lub tabulacją; N pierwszych kolumn (0: wszystkie)
  expand-tabs                  zamiana tabulacji na spacje (co 14 znaków)

Opcje wspólne:
  --decimal-separator C        separator dziesiętny liczb (domyślnie ".")
  --in-place [--backup]        zapis wyniku do PLIKU (atomowo)
  --help, --version

Kod wyjścia: 0 gotowe; 1 sprawdzenie znalazło błędy; 2 błąd użycia, odczytu lub zapisu.
)";

using Runner = int (*)(wirko::cli::Command&);

// Strict UTF-8: no overlong forms (E0 80 AE is not "."), no surrogates,
// nothing beyond U+10FFFF, no cut sequences.
bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int extra;
    char32_t min, cp;
    if (c >= 0xC2 && c <= 0xDF) extra = 1, min = 0x80, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) extra = 2, min = 0x800, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) extra = 3, min = 0x10000, cp = c & 0x07;
    else return false;
    if (text.size() - i <= static_cast<size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

// A separator must not be read as part of a number, nor split one in two.
bool IsUsableSeparator(const std::string& value) {
  if (value.size() != 1) return false;
  const char c = value[0];
  return static_cast<unsigned char>(c) < 0x80 && !(c >= '0' && c <= '9') && c != '+' && c != '-' &&
         c != 'e' && c != 'E' && c != ' ' && c != '\t';
}

// Every byte of the result must reach its destination: a full disk or a closed
// pipe is a failure, never a success with a cut report.
bool StandardOutputWritten() {
  std::cout.flush();
  return std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout);
}

int Run(const std::vector<std::string>& args) {
  using namespace wirko::cli;
  const std::map<std::string, Runner> commands = {
      {"check", RunCheck}, {"mark", RunMark},   {"count", RunCount}, {"transform", RunTransform},
      {"dms", RunDms},     {"round", RunRound}, {"godla", RunGodla},
      {"replace", RunReplace}, {"find-chars", RunFindChars},
      {"sort", RunSort},   {"arrange", RunArrange}, {"expand-tabs", RunExpandTabs},
  };
  try {
    for (const std::string& a : args)
      if (!IsValidUtf8(a)) throw UsageError{"argument nie jest poprawnym tekstem UTF-8"};
    bool inPlace = false, backup = false;
    char separator = '.';
    // Common options may stand before or after the command name.
    std::vector<std::string> rest;
    std::string command;
    for (size_t i = 0; i < args.size(); ++i) {
      const std::string& a = args[i];
      if (a == "--") {
        rest.insert(rest.end(), args.begin() + static_cast<long>(i), args.end());
        break;
      }
      if (a == "--help" || a == "-h") {
        std::cout << kHelp;
        return kDone;
      }
      if (a == "--version") {
        std::cout << kVersion << "\n";
        return kDone;
      }
      if (a == "--in-place") {
        inPlace = true;
      } else if (a == "--backup") {
        backup = true;
      } else if (a == "--decimal-separator" || a.rfind("--decimal-separator=", 0) == 0) {
        std::string value;
        if (a == "--decimal-separator") {
          if (i + 1 >= args.size()) throw UsageError{"opcja --decimal-separator wymaga wartości"};
          value = args[++i];
        } else {
          value = a.substr(std::strlen("--decimal-separator="));
        }
        if (!IsUsableSeparator(value))
          throw UsageError{"separator dziesiętny musi być jednym znakiem innym niż cyfra, znak liczby, "
                           "e, spacja i tabulator, np. \".\" lub \",\""};
        separator = value[0];
      } else if (command.empty() && a.rfind("--", 0) != 0) {
        command = a;
      } else {
        rest.push_back(a);
      }
    }
    if (command.empty()) throw UsageError{"brak polecenia (wirko-cli --help)"};
    auto found = commands.find(command);
    if (found == commands.end()) throw UsageError{"nieznane polecenie: " + command};
    if (backup && !inPlace) throw UsageError{"--backup działa tylko z --in-place"};
    Command cmd(std::move(rest), inPlace, backup, std::cout, std::cerr);
    cmd.decimalSeparator = separator;
    try {
      return found->second(cmd);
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

int main(int argc, char** argv) {
  wirko::cli::PrepareStandardStreams();
  int status = Run(wirko::cli::ArgumentsAsUtf8(argc, argv));
  // (A command that failed has said why; its output is not complained of twice.)
  if (!StandardOutputWritten() && status != wirko::cli::kFailure) {
    std::cerr << "wirko-cli: nie można zapisać wyniku na standardowe wyjście\n";
    status = wirko::cli::kFailure;
  }
  return status;
}
