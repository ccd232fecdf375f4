// wirko-cli: batch access to the editor's tools.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "cli/cli.h"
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

// A document of a million lines is a million small allocations: with huge
// pages for the heap, page faults and TLB misses cost about a fifth less of
// the whole run. glibc takes the setting only at start-up, so the program
// starts itself once more with it; where that fails it simply carries on.
void PreferHugePages(char** argv) {
  if (std::getenv("GLIBC_TUNABLES") != nullptr) return;
  if (::setenv("GLIBC_TUNABLES", "glibc.malloc.hugetlb=1", 1) != 0) return;
  ::execv("/proc/self/exe", argv);
  ::unsetenv("GLIBC_TUNABLES");
}

}  // namespace

int main(int argc, char** argv) {
  PreferHugePages(argv);
  using namespace wirko::cli;
  std::vector<std::string> args(argv + 1, argv + argc);
  const std::map<std::string, Runner> commands = {
      {"check", RunCheck}, {"mark", RunMark},   {"count", RunCount}, {"transform", RunTransform},
      {"dms", RunDms},     {"round", RunRound}, {"godla", RunGodla},
      {"replace", RunReplace}, {"find-chars", RunFindChars},
      {"sort", RunSort},   {"arrange", RunArrange}, {"expand-tabs", RunExpandTabs},
  };
  try {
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
        if (value.size() != 1 || static_cast<unsigned char>(value[0]) >= 0x80 ||
            (value[0] >= '0' && value[0] <= '9') || value[0] == '+' || value[0] == '-' ||
            value[0] == 'e' || value[0] == 'E')
          throw UsageError{"separator dziesiętny musi być jednym znakiem, np. \".\" lub \",\""};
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
    wirko::SetDecimalSeparator(separator);
    Command cmd(std::move(rest), inPlace, backup, std::cout, std::cerr);
    return found->second(cmd);
  } catch (const UsageError& e) {
    std::cerr << "wirko-cli: " << e.message << "\n";
    return kFailure;
  }
}
