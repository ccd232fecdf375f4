/*
 * Checks observation files line by line and supplies the Polish texts that report the result.
 * CheckLine splits a line into fields and hands them to the rule function of the given kind, which
 * returns the first rule broken. The scans call CheckLine for successive lines and pair a fault
 * with its 1-based line number; FaultExplanation then turns that fault into text. Nothing is kept
 * between calls except the constant strings.
 */
#include "core/package/validation.h"

#include <algorithm>

#include "core/text/fields.h"
#include "core/text/numbers.h"

namespace wirko {

namespace {

// The fields are views that own no text, so a Fields must not outlive the line it was read from.
struct Fields {
  std::string_view f[5];  // f[1] .. f[4]
  char separator = '.';   // the decimal separator of the numbers
  std::optional<long double> Number(int n) const { return ParseNumber(f[n], separator); }
};

Fields ReadFields(std::string_view line, int count, char separator) {
  Fields fields;
  fields.separator = separator;
  for (int n = 1; n <= count; ++n) {
    fields.f[n] = ExtractField(line, n).text;
    // Fields after the first missing one stay empty, so a rule function need test only the last
    // field it requires to know that all are there.
    if (fields.f[n].empty()) break;  // no later field either
  }
  return fields;
}

// Angles are in grads, 400 to the full circle, and both ends are accepted.
bool InGrads(long double v) { return v >= 0 && v <= 400; }

// The order of the tests decides which fault is reported: "1 2 1 500" gives RepeatedPoints, not
// AngleOutOfRange. Point numbers are compared as text, so "1" and "01" are different points.
LineFault CheckAngles(const Fields& x) {
  if (x.f[4].empty()) return LineFault::FourColumns;
  if (x.f[1] == x.f[2] || x.f[1] == x.f[3] || x.f[2] == x.f[3]) return LineFault::RepeatedPoints;
  auto angle = x.Number(4);
  if (!angle) return LineFault::AngleNotNumber;
  if (!InGrads(*angle)) return LineFault::AngleOutOfRange;
  return LineFault::None;
}

LineFault CheckLengths(const Fields& x) {
  if (x.f[3].empty()) return LineFault::ThreeColumns;
  if (x.f[1] == x.f[2]) return LineFault::RepeatedPoints;
  auto length = x.Number(3);
  if (!length) return LineFault::LengthNotNumber;
  if (*length < 0) return LineFault::LengthNegative;
  return LineFault::None;
}

LineFault CheckAzimuths(const Fields& x) {
  if (x.f[4].empty()) return LineFault::FourColumns;
  auto azimuth = x.Number(3);
  // Field 4, the azimuth's error, has to be a number but has no range. Both fields are parsed
  // before the range test, so "1 2 450 x" gives AzimuthNotNumber.
  if (!azimuth || !x.Number(4)) return LineFault::AzimuthNotNumber;
  if (!InGrads(*azimuth)) return LineFault::AzimuthOutOfRange;
  return LineFault::None;
}

// Field 1 is the point's name and may be any text; only the two coordinates are parsed.
LineFault CheckCoordinates(const Fields& x) {
  if (x.f[3].empty()) return LineFault::ThreeColumns;
  if (!x.Number(2) || !x.Number(3)) return LineFault::CoordinatesNotNumber;
  return LineFault::None;
}

}  // namespace

const std::string& KindWord(CheckKind kind) {
  // The strings are static because callers get references to them, which have to stay valid after
  // the return.
  static const std::string angles = "katy";
  static const std::string lengths = "długości";
  static const std::string azimuths = "azymuty";
  static const std::string coordinates = "xy";
  switch (kind) {
    case CheckKind::Angles: return angles;
    case CheckKind::Lengths: return lengths;
    case CheckKind::Azimuths: return azimuths;
    case CheckKind::Coordinates: break;
  }
  return coordinates;
}

std::optional<CheckKind> KindFromWord(std::string_view word) {
  // Comparing with KindWord keeps both directions in step, but a new kind must also be added to
  // this list to be recognised. The match is exact, including case.
  for (CheckKind kind : {CheckKind::Angles, CheckKind::Lengths, CheckKind::Azimuths,
                         CheckKind::Coordinates}) {
    if (word == KindWord(kind)) return kind;
  }
  if (word == "dlugosci") return CheckKind::Lengths;
  return std::nullopt;
}

LineFault CheckLine(CheckKind kind, std::string_view line, char decimalSeparator) {
  // Only the fields a kind needs are read, so whatever follows them, such as a comment, cannot
  // cause a fault.
  const bool fourFields = kind == CheckKind::Angles || kind == CheckKind::Azimuths;
  Fields fields = ReadFields(line, fourFields ? 4 : 3, decimalSeparator);
  // This has to come before the rule functions, which would report a blank line as having too few
  // columns.
  if (fields.f[1].empty()) return LineFault::None;  // blank line
  switch (kind) {
    case CheckKind::Angles: return CheckAngles(fields);
    case CheckKind::Lengths: return CheckLengths(fields);
    case CheckKind::Azimuths: return CheckAzimuths(fields);
    case CheckKind::Coordinates: break;
  }
  return CheckCoordinates(fields);
}

const std::string& FaultExplanation(LineFault fault) {
  static const std::string none;
  static const std::string four =
      "Każda linia musi składać się z 4 kolumn i ewentualnego komentarza.";
  static const std::string three =
      "Każda linia musi składać się z 3 kolumn i ewentualnego komentarza.";
  static const std::string repeated = "Powtarzają się numery w planie kąta";
  static const std::string angleNumber = "Kąt nie jest liczbą!";
  static const std::string angleRange = "Kąt musi byc w zakresie 0 do 400";
  static const std::string lengthNumber = "Długość nie jest liczbą!";
  static const std::string lengthNegative = "Długość musi być większa od zera";
  static const std::string azimuthNumber =
      "Azumut albo błąd azymutu nie jest liczbą!";
  static const std::string azimuthRange = "Azymut musi być w zakresie od 0 do 400";
  static const std::string coordinates = "Współrzędne nie są liczbą!";
  // Angles and azimuths share the four-column text, lengths and coordinates the three-column one.
  // None gives an empty string.
  switch (fault) {
    case LineFault::None: return none;
    case LineFault::FourColumns: return four;
    case LineFault::ThreeColumns: return three;
    case LineFault::RepeatedPoints: return repeated;
    case LineFault::AngleNotNumber: return angleNumber;
    case LineFault::AngleOutOfRange: return angleRange;
    case LineFault::LengthNotNumber: return lengthNumber;
    case LineFault::LengthNegative: return lengthNegative;
    case LineFault::AzimuthNotNumber: return azimuthNumber;
    case LineFault::AzimuthOutOfRange: return azimuthRange;
    case LineFault::CoordinatesNotNumber: break;
  }
  return coordinates;
}

const std::string& FaultHeading() {
  static const std::string heading = "BŁĄD!!!";
  return heading;
}

const std::string& FileCorrectMessage() {
  static const std::string message = "Plik jest poprawny.";
  return message;
}

std::optional<FaultyLine> FindFirstFault(CheckKind kind, const Lines& lines, char decimalSeparator,
                                         int startLine) {
  // Values below 1 are caught before the cast, since a negative number turned into size_t would be
  // huge and end the scan at once. To go on after a fault, pass its line number plus 1; a start
  // past the end finds nothing.
  for (std::size_t i = startLine < 1 ? 0 : static_cast<std::size_t>(startLine - 1);
       i < lines.size(); ++i) {
    LineFault fault = CheckLine(kind, lines[i], decimalSeparator);
    if (fault != LineFault::None) return FaultyLine{static_cast<int>(i + 1), fault};
  }
  return std::nullopt;
}

std::optional<FaultyLine> FindFirstFault(CheckKind kind, char decimalSeparator, int lineCount,
                                         int startLine,
                                         const std::function<std::string(int)>& lineAt) {
  for (int line = std::max(startLine, 1); line <= lineCount; ++line) {
    // The string lineAt returns lives until the end of this statement, long enough for the views
    // CheckLine takes of it.
    LineFault fault = CheckLine(kind, lineAt(line), decimalSeparator);
    if (fault != LineFault::None) return FaultyLine{line, fault};
  }
  return std::nullopt;
}

namespace {

// Needs only size() and indexing that yields something convertible to string_view, so one body
// serves both owned lines and views.
template <typename LineList>
std::vector<FaultyLine> FindAllFaultsOf(CheckKind kind, const LineList& lines, char decimalSeparator) {
  std::vector<FaultyLine> faults;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    LineFault fault = CheckLine(kind, lines[i], decimalSeparator);
    if (fault != LineFault::None) faults.push_back({static_cast<int>(i + 1), fault});
  }
  return faults;
}

}  // namespace

std::vector<FaultyLine> FindAllFaults(CheckKind kind, const Lines& lines, char decimalSeparator) {
  return FindAllFaultsOf(kind, lines, decimalSeparator);
}
template <LineViewList Views>
std::vector<FaultyLine> FindAllFaults(CheckKind kind, const Views& lines, char decimalSeparator) {
  return FindAllFaultsOf(kind, lines, decimalSeparator);
}
// The template's body is visible only in this source file, so each view type that callers
// elsewhere use needs an instantiation here, or linking fails.
template std::vector<FaultyLine> FindAllFaults(CheckKind, const LineViews&, char);

}  // namespace wirko
