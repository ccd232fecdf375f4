#include <ostream>
#include <string>

#include "cli/cli.h"
#include "core/package/validation.h"

namespace wirko::cli {
namespace {

int RunCheck(Command& cmd) {
  std::optional<std::string> word = cmd.Positional();
  if (!word) throw UsageError{"check: brak rodzaju pliku (katy, dlugosci, azymuty, xy)"};
  std::optional<CheckKind> kind = KindFromWord(*word);
  if (!kind) {
    throw UsageError{"check: nieznany rodzaj pliku \"" + *word +
                     "\" (katy, dlugosci, azymuty, xy)"};
  }
  cmd.InputPath();
  const auto doc = cmd.ReadDocument();
  if (!doc) return kFailure;

  const std::vector<FaultyLine> faults = FindAllFaults(*kind, doc->lines(), cmd.decimalSeparator);
  if (faults.empty()) {
    cmd.PrintLine(FileCorrectMessage());
    return kDone;
  }
  // Written in large blocks: a broken file may have a fault on every one of
  // a million lines.
  ResultWriter report = cmd.Report();
  for (const FaultyLine& f : faults) {
    report.Write(std::to_string(f.line));
    report.Write(": ");
    report.Write(FaultExplanation(f.fault));
    report.Write("\n");
  }
  return report.Finish() == kDone ? kFaults : kFailure;
}

}  // namespace

constexpr OptionSpec kCheckOptions[] = {kDecimalSeparatorOption};
const CommandSpec kCheckCommand{
    "check",
    "  check KIND                   sprawdzenie pliku: katy, dlugosci (długości), azymuty, xy\n",
    kCheckOptions, {}, RunCheck};

}  // namespace wirko::cli
