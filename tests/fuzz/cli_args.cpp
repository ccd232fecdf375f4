// The batch program's arguments, any list of them, run in this process on a
// small survey file (as FILE and as standard input), beside a map of point
// numbers for renumber --map: every run ends with
// exit status 0, 1 or 2; a failure (2) says why on standard error and has
// written nothing, neither a result nor a file; a result written back in
// place is not printed (only the help and the version are); every message is
// UTF-8.
//
// Input: the arguments, separated by NUL bytes. An argument holding '/' is
// not run, so that every file named lies in the target's own folder.
#include "cli_run.h"

namespace wirko::fuzz {
namespace {

constexpr std::string_view kDocument =
    "1 5553209.488 7509654.620 194.67 a\r\n"
    "2\t5553210.000\t7509655.100 195,00 b\r\n"
    "3 4 5 123.4567 p\r\n"
    "\r\n"
    "1 5553209.488 7509654.620 194.67 a\r\n";

constexpr std::string_view kMap = "1 P1\n2 P2\n3\tP3\n";

// The folder as every run starts in it.
void Prepare() {
  CliProcess::Reset("in.txt", kDocument);
  WriteFile("map.txt", kMap);
}

}  // namespace
}  // namespace wirko::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wirko::fuzz;
  CliProcess& cli = CliProcess::Get();
  static const bool prepared = (Prepare(), true);
  (void)prepared;
  std::vector<std::string> args;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (std::size_t start = 0; start <= bytes.size() && args.size() < 16;) {
    std::size_t end = bytes.find('\0', start);
    if (end == std::string_view::npos) end = bytes.size();
    args.emplace_back(bytes.substr(start, end - start));
    if (args.back().find('/') != std::string::npos) return 0;
    start = end + 1;
  }
  bool inPlace = false;
  for (const std::string& arg : args) inPlace = inPlace || arg == "--in-place";

  const auto before = CliProcess::Files();
  // Small blocks, so that the readers cross block edges in this small file.
  const CliProcess::Run run = cli.Start(args, kDocument, size % 2 == 0, 7);
  const auto after = CliProcess::Files();
  const bool help = run.out.rfind("U\u017Cycie: wirko-cli", 0) == 0 || run.out.rfind("wirko-cli ", 0) == 0;
  FUZZ_CHECK_SAYING(run.status >= 0 && run.status <= 2, std::to_string(run.status));
  FUZZ_CHECK_SAYING(IsUtf8(run.err), Escaped(run.err));
  if (run.status == 2) {
    FUZZ_CHECK_SAYING(run.err.rfind("wirko-cli: ", 0) == 0, Escaped(run.err));
    FUZZ_CHECK_SAYING(run.out.empty(), Escaped(run.err) + "\n  printed " + Escaped(run.out));
    FUZZ_CHECK_SAYING(after == before, Escaped(run.err));
  } else if (inPlace && !help) {
    FUZZ_CHECK_SAYING(run.out.empty(), Escaped(run.out));
  }
  if (after != before) Prepare();
  return 0;
}
