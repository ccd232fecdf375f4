#include <ostream>
#include <string>

#include "cli/cli.h"
#include "core/package/validation.h"
#include "core/text/cp1250.h"

namespace wirko::cli {

int RunCheck(Command& cmd) {
  std::optional<std::string> word = cmd.Positional(true);
  if (!word) throw UsageError{"check: brak rodzaju pliku (katy, dlugosci, azymuty, xy)"};
  std::optional<CheckKind> kind = KindFromWord(*word);
  if (!kind) {
    throw UsageError{"check: nieznany rodzaj pliku \"" + Cp1250ToUtf8(*word) +
                     "\" (katy, dlugosci, azymuty, xy)"};
  }
  cmd.InputPath();
  Document doc;
  if (!cmd.ReadDocument(doc)) return kFailure;

  std::vector<FaultyLine> faults = FindAllFaults(*kind, doc.lines);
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
  std::string utf8 = Cp1250ToUtf8(report);
  cmd.out.write(utf8.data(), static_cast<std::streamsize>(utf8.size()));
  return kFaults;
}

}  // namespace wirko::cli
