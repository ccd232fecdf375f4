#include <ostream>
#include <string>
#include <utility>

#include "cli/cli.h"
#include "core/transform/catalogue.h"
#include "core/transform/transformpass.h"

namespace wirko::cli {

int RunTransform(Command& cmd) {
  if (cmd.Flag("--list")) {
    cmd.NoMoreArguments();  // the list reads no file
    for (const auto& system : SystemCatalogue) cmd.out << system.code << '\t' << system.entry << '\n';
    return kDone;
  }
  const auto from = cmd.IntOption("--from", 1, kSystemCount);
  const auto to = cmd.IntOption("--to", 1, kSystemCount);
  const auto correction = cmd.IntOption("--correction", 0, 2);
  const auto xColumn = cmd.IntOption("--x-column", 1, 100);
  const auto resultColumn = cmd.IntOption("--result-column", 1, 100);
  if (!from || !to)
    throw UsageError{"transform: podaj układy --from KOD i --to KOD (lista: transform --list)"};
  if (*from == *to) throw UsageError{"transform: Niemożliwa transformacja między tymi samymi układami!"};

  TransformOptions options;
  options.inputCode = *from;
  options.outputCode = *to;
  if (correction) options.option = static_cast<CorrectionOption>(*correction);
  if (xColumn) options.xColumn = *xColumn;
  if (resultColumn) options.resultColumn = *resultColumn;

  cmd.InputPath();
  Document doc;
  if (!cmd.ReadDocument(doc)) return kFailure;
  doc.lines = TransformLines(std::move(doc.lines), options);
  return cmd.WriteDocument(doc);
}

}  // namespace wirko::cli
