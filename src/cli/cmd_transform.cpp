/*
 * Converts coordinate columns between two systems of the catalogue, or prints the catalogue when
 * --list is given. Both system names are first brought to list codes, so the later checks compare
 * plain numbers. Options that would have no effect for the chosen pair are refused before the
 * document is read, and only then does WriteEditedLines run TransformLineInto with the filled
 * options.
 */
#include <algorithm>
#include <charconv>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/cli.h"
#include "core/transform/catalogue.h"
#include "core/transform/transformpass.h"

namespace wirko::cli {
namespace {

// Stricter than std::from_chars, which takes a leading minus for an int: "-5" and an empty text
// are both false here.
bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A system named by its list number or by its EPSG code ("EPSG:2178", the
// prefix in any case).
std::optional<int> SystemOption(Command& cmd, const std::string& name) {
  const auto text = cmd.Option(name);
  if (!text) return std::nullopt;
  constexpr std::string_view kPrefix = "EPSG:";
  // The text must be longer than the prefix, which also keeps the comparison within its bytes.
  // "epsg:2178" leaves the digits "2178", while a bare "EPSG:" stays whole, fails AllDigits and
  // ends in the last error below.
  const bool epsg = text->size() > kPrefix.size() &&
                    std::equal(kPrefix.begin(), kPrefix.end(), text->begin(), [](char a, char b) {
                      return a == (b >= 'a' && b <= 'z' ? static_cast<char>(b - 'a' + 'A') : b);
                    });
  const std::string_view digits = std::string_view(*text).substr(epsg ? kPrefix.size() : 0);
  int value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Digits alone are not enough: a number too large for int passes AllDigits but comes back from
  // from_chars with an error, so it is refused as well.
  const bool number = AllDigits(digits) && ec == std::errc() && end == digits.data() + digits.size();
  if (epsg) {
    const CoordinateSystem* system = number ? FindSystemByEpsg(value) : nullptr;
    if (!system)
      throw UsageError{"transform: nieznany kod układu " + *text + " (kody: transform --list)"};
    // The list code, not the EPSG number, so that one system named in both ways still compares
    // equal in RunTransform.
    return system->code;
  }
  if (number && FindSystem(value)) return value;
  throw UsageError{"opcja " + name + " wymaga numeru układu od 1 do " + std::to_string(kSystemCount) +
                   " lub kodu EPSG:NNNN, podano: " + *text};
}


int RunTransform(Command& cmd) {
  if (cmd.Flag("--list")) {
    cmd.NoMoreArguments();  // the list reads no file
    for (const auto& system : SystemCatalogue) {
      cmd.out << system.code << '\t' << system.entry;
      // An epsg of 0 means the system has no such code, and its line ends after the entry.
      if (system.epsg != 0) cmd.out << "\tEPSG:" << system.epsg;
      cmd.out << '\n';
    }
    return kDone;
  }
  const auto from = SystemOption(cmd, "--from");
  const auto to = SystemOption(cmd, "--to");
  const auto correction = cmd.IntOption("--correction", 0, 2);
  const auto xColumn = cmd.IntOption("--x-column", 1, 100);
  const auto resultColumn = cmd.IntOption("--result-column", 1, 100);
  // A missing option arrives here as nullopt; a malformed one has already thrown in SystemOption.
  if (!from || !to)
    throw UsageError{"transform: podaj układy --from KOD i --to KOD (lista: transform --list)"};
  if (*from == *to) throw UsageError{"transform: Niemożliwa transformacja między tymi samymi układami!"};
  // As in the dialog, whose correction options are open only for them.
  const auto is1965Zone = [](int code) { return code >= 1 && code <= 5; };
  // One side in 1 to 5 is enough, whichever direction the transformation goes.
  if (!is1965Zone(*from) && !is1965Zone(*to))
    cmd.Refuse("--correction", "działa tylko z układem 1965 (kody 1-5)");

  // Coordinates are read and written with the period, as in the editor,
  // whatever the separator of the other tools.
  if (cmd.decimalSeparator != '.')
    cmd.Refuse("--decimal-separator", "nie działa: transformacja czyta i zapisuje liczby z kropką");

  TransformOptions options;
  options.inputCode = *from;
  options.outputCode = *to;
  // The cast relies on the range 0 to 2 asked of IntOption above. Without the option the default
  // of TransformOptions stays, as it does for the two columns.
  if (correction) options.option = static_cast<CorrectionOption>(*correction);
  if (xColumn) options.xColumn = *xColumn;
  if (resultColumn) options.resultColumn = *resultColumn;
  options.replaceSource = cmd.Flag("--replace");

  // Comes after the last Flag and Option call, because arguments not taken by now count as
  // leftovers.
  cmd.InputPath();
  return WriteEditedLines(cmd, TransformLineInto, options);
}

}  // namespace

constexpr OptionRow kTransformOptions[] = {
    {"--list"},           {"--from", true}, {"--to", true},  {"--correction", true},
    {"--x-column", true}, {"--result-column", true}, {"--replace"}, kDecimalSeparatorOption,
    kInPlaceOption,       kBackupOption};
// The list transforms nothing, so options that shape a transformation are refused beside it
// instead of being silently ignored. The last rule is for a real run: results put in place of X
// and Y need no column of their own.
constexpr OptionRule kTransformRules[] = {
    {"--list", OptionRule::Excludes, "--from"},
    {"--list", OptionRule::Excludes, "--to"},
    {"--list", OptionRule::Excludes, "--correction"},
    {"--list", OptionRule::Excludes, "--x-column"},
    {"--list", OptionRule::Excludes, "--result-column"},
    {"--list", OptionRule::Excludes, "--decimal-separator"},
    {"--list", OptionRule::Excludes, "--in-place"},
    {"--list", OptionRule::Excludes, "--replace"},
    {"--replace", OptionRule::Excludes, "--result-column"},
};
const RegisteredCommand kTransform({
    "transform",
    "  transform --from KOD --to KOD [--correction 0|1|2] [--x-column N]\n"
    "            [--result-column N | --replace]\n"
    "                               transformacja współrzędnych (liczby zawsze z kropką;\n"
    "                               --correction: korekty układu 1965, gdy KOD to 1-5;\n"
    "                               --replace: wyniki w miejscu kolumn X i Y)\n"
    "  transform --list             lista układów współrzędnych (KOD: numer lub EPSG:NNNN)\n",
    kTransformOptions, kTransformRules, RunTransform, 40});

}  // namespace wirko::cli
