#pragma once
// Validation of the survey package's observation files: every line of a file
// of one kind must match that kind's line format. Texts for people are UTF-8.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/document.h"

namespace wirko {

enum class CheckKind { Angles, Lengths, Azimuths, Coordinates };

// The kind word the user sees: "katy", "długości", "azymuty", "xy".
const std::string& KindWord(CheckKind kind);
// The kind of a kind word; also accepts "dlugosci" without Polish letters.
std::optional<CheckKind> KindFromWord(std::string_view word);

// The rule a line broke; None when the line is accepted.
enum class LineFault {
  None,
  FourColumns,          // angles, azimuths: field 4 missing
  ThreeColumns,         // lengths, coordinates: field 3 missing
  RepeatedPoints,       // angles, lengths: point numbers repeat
  AngleNotNumber,
  AngleOutOfRange,
  LengthNotNumber,
  LengthNegative,
  AzimuthNotNumber,     // azimuth or its error
  AzimuthOutOfRange,
  CoordinatesNotNumber,
};

// The first rule of the kind that the line breaks, in the kind's rule order.
// Blank lines are accepted; numbers are read with the given decimal separator.
LineFault CheckLine(CheckKind kind, std::string_view line, char decimalSeparator);

// The explanation of a fault, without the heading.
const std::string& FaultExplanation(LineFault fault);
// The heading shown above the explanation: "BŁĄD!!!".
const std::string& FaultHeading();
// "Plik jest poprawny."
const std::string& FileCorrectMessage();

struct FaultyLine {
  int line = 0;  // 1-based
  LineFault fault = LineFault::None;
  friend bool operator==(const FaultyLine&, const FaultyLine&) = default;
};

// The first faulty line at or after `startLine` (1-based; values below 1
// start at line 1), or nothing when the rest of the document is correct.
std::optional<FaultyLine> FindFirstFault(CheckKind kind, const Lines& lines, char decimalSeparator,
                                         int startLine = 1);
// The same over a document of `lineCount` lines read one at a time (1-based),
// so that a scan that stops early reads only the lines it checks.
std::optional<FaultyLine> FindFirstFault(CheckKind kind, char decimalSeparator, int lineCount,
                                         int startLine,
                                         const std::function<std::string(int)>& lineAt);
// Every faulty line of the document, in line order.
std::vector<FaultyLine> FindAllFaults(CheckKind kind, const Lines& lines, char decimalSeparator);
template <LineViewList Views>
std::vector<FaultyLine> FindAllFaults(CheckKind kind, const Views& lines, char decimalSeparator);

}  // namespace wirko
