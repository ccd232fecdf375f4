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
  const auto input = cmd.ReadLines(/*findLineBreak=*/false);
  if (!input) return kFailure;
  // Written in large blocks as found: a broken file may have a fault on
  // every one of a million lines. The line that says the file is correct
  // stands alone, so the report is begun only at the first fault.
  std::optional<ResultWriter> report;
  std::string_view line;
  while (input->Next(line)) {
    const LineFault fault = CheckLine(*kind, line, cmd.decimalSeparator);
    if (fault == LineFault::None) continue;
    if (!report) report.emplace(cmd.Report());
    report->Write(std::to_string(input->LineNumber()));
    report->Write(": ");
    report->Write(FaultExplanation(fault));
    report->Write("\n");
  }
  if (!input->Close()) return kFailure;
  if (!report) {
    cmd.PrintLine(FileCorrectMessage());
    return kDone;
  }
  return report->Finish() == kDone ? kFaults : kFailure;
}

}  // namespace

constexpr OptionRow kCheckOptions[] = {kDecimalSeparatorOption};
const RegisteredCommand kCheck({
    "check",
    "  check KIND                   sprawdzenie pliku: katy, dlugosci (długości), azymuty, xy\n",
    kCheckOptions, {}, RunCheck, 10});

}  // namespace wirko::cli
