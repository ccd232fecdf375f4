#include <ostream>
#include <string>

#include "cli/cli.h"
#include "core/package/validation.h"

namespace wirko::cli {

int RunCheck(Command& cmd) {
  std::optional<std::string> word = cmd.Positional();
  if (!word) throw UsageError{"check: brak rodzaju pliku (katy, dlugosci, azymuty, xy)"};
  std::optional<CheckKind> kind = KindFromWord(*word);
  if (!kind) {
    throw UsageError{"check: nieznany rodzaj pliku \"" + *word +
                     "\" (katy, dlugosci, azymuty, xy)"};
  }
  cmd.InputPath();
  Document doc;
  if (!cmd.ReadDocument(doc)) return kFailure;

  std::vector<FaultyLine> faults = FindAllFaults(*kind, doc.lines, cmd.decimalSeparator);
  if (faults.empty()) {
    cmd.PrintLine(FileCorrectMessage());
    return kDone;
  }
  // One conversion and one write for the whole report: a broken file may
  // have a fault on every one of a million lines.
  std::string report;
  for (const FaultyLine& f : faults) {
    report += std::to_string(f.line);
    report += ": ";
    report += FaultExplanation(f.fault);
    report += '\n';
  }
  cmd.out.write(report.data(), static_cast<std::streamsize>(report.size()));
  return kFaults;
}

}  // namespace wirko::cli
