// Validation of the package's files, any document: each line breaks the
// first rule of its kind that its fields break, read by hand; every faulty
// line is found, the first one at or after any start line too, over the
// lines, their views and one line at a time alike.
//
// Input: the kind, the separator and the start line (a byte each), then the
// document.
#include <optional>

#include "core/package/validation.h"
#include "core/text/numbers.h"
#include "fuzz.h"

namespace wirko::fuzz {
namespace {

LineFault FaultByDefinition(CheckKind kind, std::string_view line, char separator) {
  const std::vector<std::string_view> f = FieldsOf(line);
  if (f.empty()) return LineFault::None;
  auto number = [&](std::size_t n) { return ParseNumber(f[n - 1], separator); };
  auto grads = [](long double v) { return v >= 0 && v <= 400; };
  switch (kind) {
    case CheckKind::Angles: {
      if (f.size() < 4) return LineFault::FourColumns;
      if (f[0] == f[1] || f[0] == f[2] || f[1] == f[2]) return LineFault::RepeatedPoints;
      const auto angle = number(4);
      if (!angle) return LineFault::AngleNotNumber;
      return grads(*angle) ? LineFault::None : LineFault::AngleOutOfRange;
    }
    case CheckKind::Lengths: {
      if (f.size() < 3) return LineFault::ThreeColumns;
      if (f[0] == f[1]) return LineFault::RepeatedPoints;
      const auto length = number(3);
      if (!length) return LineFault::LengthNotNumber;
      return *length < 0 ? LineFault::LengthNegative : LineFault::None;
    }
    case CheckKind::Azimuths: {
      if (f.size() < 4) return LineFault::FourColumns;
      const auto azimuth = number(3);
      if (!azimuth || !number(4)) return LineFault::AzimuthNotNumber;
      return grads(*azimuth) ? LineFault::None : LineFault::AzimuthOutOfRange;
    }
    case CheckKind::Coordinates:
      if (f.size() < 3) return LineFault::ThreeColumns;
      return number(2) && number(3) ? LineFault::None : LineFault::CoordinatesNotNumber;
  }
  return LineFault::None;
}

}  // namespace
}  // namespace wirko::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wirko;
  using namespace wirko::fuzz;
  Input input(data, size);
  const auto kind = static_cast<CheckKind>(input.Byte() % 4);
  const char separator = input.Bool() ? ',' : '.';
  const int start = input.Int(-1, 40);
  const Lines lines = ParseDocument(input.Rest()).lines;

  std::vector<FaultyLine> expected;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LineFault fault = FaultByDefinition(kind, lines[i], separator);
    FUZZ_CHECK_EQ(CheckLine(kind, lines[i], separator), fault);
    if (fault != LineFault::None) {
      expected.push_back({static_cast<int>(i) + 1, fault});
      FUZZ_CHECK(!FaultExplanation(fault).empty());
    }
  }
  const std::vector<FaultyLine> all = FindAllFaults(kind, lines, separator);
  FUZZ_CHECK(all == expected);
  FUZZ_CHECK(FindAllFaults(kind, ViewsOf(lines), separator) == expected);

  std::optional<FaultyLine> first;
  for (const FaultyLine& faulty : expected)
    if (faulty.line >= start) {
      first = faulty;
      break;
    }
  FUZZ_CHECK(FindFirstFault(kind, lines, separator, start) == first);
  int read = 0;
  const auto lineAt = [&](int n) {
    FUZZ_CHECK(n >= 1 && n <= static_cast<int>(lines.size()));
    ++read;
    return lines[static_cast<std::size_t>(n) - 1];
  };
  FUZZ_CHECK(FindFirstFault(kind, separator, static_cast<int>(lines.size()), start, lineAt) == first);
  // A scan that stops at a fault reads no line after it.
  if (first) FUZZ_CHECK(read <= first->line);
  return 0;
}
