/*
 * Checks the validation of survey text files from single lines up to whole files. CheckLine
 * applies the rules of one CheckKind and returns the first LineFault that fails, and the
 * parameterized tables pin down both the limits and the order of those rules. The scan functions
 * turn such results into line numbers, counted from 1. Further tests cover the decimal separator,
 * which the caller passes in, and the exact Polish messages and kind words.
 */
#include "core/package/validation.h"

#include <gtest/gtest.h>

#include "core/text/cp1250.h"
#include "core/text/numbers.h"

namespace wirko {
namespace {

using F = LineFault;

// One table row: a line and the first fault expected for it, with F::None for a line that passes.
struct LineCase {
  CheckKind kind;
  const char* line;
  LineFault fault;
};

// GoogleTest finds this overload through the namespace of LineCase, so it has to stay there. It
// shows the tested line in the test's description instead of the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class CheckLineTable : public ::testing::TestWithParam<LineCase> {
 protected:
};

TEST_P(CheckLineTable, FirstFailingRule) {
  const LineCase& c = GetParam();
  EXPECT_EQ(CheckLine(c.kind, c.line, '.'), c.fault) << c.line;
}

// The column count is checked first, then repeated points, then the number, then its range, so "1
// 2 1 abc" reports the points and not abc. Points are compared as text: 12 and 012 differ, as do a
// and A. Both ends of 0 to 400 are allowed, and 4e2 is exactly 400. A leading # has no special
// meaning, and blank lines pass.
INSTANTIATE_TEST_SUITE_P(
    Angles, CheckLineTable,
    ::testing::Values(LineCase{CheckKind::Angles, "1 2 3 100.5", F::None},
                      LineCase{CheckKind::Angles, "1 2 3", F::FourColumns},
                      LineCase{CheckKind::Angles, "1 2 1 abc", F::RepeatedPoints},
                      LineCase{CheckKind::Angles, "1 2 2 10", F::RepeatedPoints},
                      LineCase{CheckKind::Angles, "12 012 3 10", F::None},
                      LineCase{CheckKind::Angles, "a A b 10", F::None},
                      LineCase{CheckKind::Angles, "1 2 3 x", F::AngleNotNumber},
                      LineCase{CheckKind::Angles, "1 2 3 400", F::None},
                      LineCase{CheckKind::Angles, "1 2 3 0", F::None},
                      LineCase{CheckKind::Angles, "1 2 3 400.0001", F::AngleOutOfRange},
                      LineCase{CheckKind::Angles, "1 2 3 -0.0001", F::AngleOutOfRange},
                      LineCase{CheckKind::Angles, "1 2 3 4e2 comment here", F::None},
                      LineCase{CheckKind::Angles, "\t 1\t2  3 \t 200 ", F::None},
                      LineCase{CheckKind::Angles, "# 2 3 100", F::None},
                      LineCase{CheckKind::Angles, "#comment", F::FourColumns},
                      LineCase{CheckKind::Angles, " \t ", F::None},
                      LineCase{CheckKind::Angles, "", F::None}));

// Repeated points are again reported before a bad number, as "5 5 x" shows. Zero passes and there
// is no upper limit at 400. The word nan is refused, although the C library's strtod would accept
// it.
INSTANTIATE_TEST_SUITE_P(
    Lengths, CheckLineTable,
    ::testing::Values(LineCase{CheckKind::Lengths, "1 2 10.25", F::None},
                      LineCase{CheckKind::Lengths, "1 2", F::ThreeColumns},
                      LineCase{CheckKind::Lengths, "5 5 x", F::RepeatedPoints},
                      LineCase{CheckKind::Lengths, "1 2 x", F::LengthNotNumber},
                      LineCase{CheckKind::Lengths, "1 2 0", F::None},
                      LineCase{CheckKind::Lengths, "1 2 -1", F::LengthNegative},
                      LineCase{CheckKind::Lengths, "1 2 1e9", F::None},
                      LineCase{CheckKind::Lengths, "1 2 nan", F::LengthNotNumber},
                      LineCase{CheckKind::Lengths, "   ", F::None}));

// Equal points are allowed here, unlike for angles and lengths. Both numeric columns must be
// numbers before the range is judged, so "1 2 500 x" gives AzimuthNotNumber. The range applies to
// the third column alone: -5 and 401 pass in the fourth.
INSTANTIATE_TEST_SUITE_P(
    Azimuths, CheckLineTable,
    ::testing::Values(LineCase{CheckKind::Azimuths, "1 2 100 0.5", F::None},
                      LineCase{CheckKind::Azimuths, "1 2 100", F::FourColumns},
                      LineCase{CheckKind::Azimuths, "1 1 100 0.5", F::None},
                      LineCase{CheckKind::Azimuths, "1 2 x 0.5", F::AzimuthNotNumber},
                      LineCase{CheckKind::Azimuths, "1 2 500 x", F::AzimuthNotNumber},
                      LineCase{CheckKind::Azimuths, "1 2 400.5 1", F::AzimuthOutOfRange},
                      LineCase{CheckKind::Azimuths, "1 2 -1 1", F::AzimuthOutOfRange},
                      LineCase{CheckKind::Azimuths, "1 2 399 -5", F::None},
                      LineCase{CheckKind::Azimuths, "1 2 399 401", F::None}));

// Coordinates may be negative and have no range, and the point name may hold any letters.
// Hexadecimal is refused, so a plain strtod call would not be enough.
INSTANTIATE_TEST_SUITE_P(
    Coordinates, CheckLineTable,
    ::testing::Values(LineCase{CheckKind::Coordinates, "101 5500000.12 7500000.34", F::None},
                      LineCase{CheckKind::Coordinates, "Kościół 1.5 -2.5 opis", F::None},
                      LineCase{CheckKind::Coordinates, "101 5500000.12", F::ThreeColumns},
                      LineCase{CheckKind::Coordinates, "101 x 2", F::CoordinatesNotNumber},
                      LineCase{CheckKind::Coordinates, "101 1 2,5", F::CoordinatesNotNumber},
                      LineCase{CheckKind::Coordinates, "101 0x10 2", F::CoordinatesNotNumber}));

// Exactly one separator is valid per call. With a comma chosen, 10.5 is no number, and with a
// point chosen, 10,5 is none; neither is accepted as a second form.
TEST(Validation, DecimalSeparatorIsTheCallersOne) {
  EXPECT_EQ(CheckLine(CheckKind::Coordinates, "1 10,5 20,25", ','), F::None);
  EXPECT_EQ(CheckLine(CheckKind::Coordinates, "1 10.5 20.25", ','), F::CoordinatesNotNumber);
  EXPECT_EQ(CheckLine(CheckKind::Lengths, "1 2 3.5", ','), F::LengthNotNumber);
  EXPECT_EQ(CheckLine(CheckKind::Coordinates, "1 10,5 20,25", '.'), F::CoordinatesNotNumber);
  EXPECT_EQ(CheckLine(CheckKind::Angles, "1 2 3 100,5", '.'), F::AngleNotNumber);
}

TEST(Validation, ExplanationsAndKindWords) {
  struct {
    LineFault fault;
    const char* utf8;
  } texts[] = {
      {F::FourColumns, "Każda linia musi składać się z 4 kolumn i ewentualnego komentarza."},
      {F::ThreeColumns, "Każda linia musi składać się z 3 kolumn i ewentualnego komentarza."},
      {F::RepeatedPoints, "Powtarzają się numery w planie kąta"},
      {F::AngleNotNumber, "Kąt nie jest liczbą!"},
      {F::AngleOutOfRange, "Kąt musi byc w zakresie 0 do 400"},
      {F::LengthNotNumber, "Długość nie jest liczbą!"},
      {F::LengthNegative, "Długość musi być większa od zera"},
      {F::AzimuthNotNumber, "Azumut albo błąd azymutu nie jest liczbą!"},
      {F::AzimuthOutOfRange, "Azymut musi być w zakresie od 0 do 400"},
      {F::CoordinatesNotNumber, "Współrzędne nie są liczbą!"},
  };
  // The texts are compared letter for letter, so a change of wording has to be made here as well,
  // and this source must stay in UTF-8.
  for (const auto& t : texts) EXPECT_EQ(FaultExplanation(t.fault), t.utf8);
  EXPECT_EQ(FaultHeading(), "BŁĄD!!!");
  EXPECT_EQ(FileCorrectMessage(), "Plik jest poprawny.");

  EXPECT_EQ(KindWord(CheckKind::Lengths), "długości");
  EXPECT_EQ(KindFromWord("długości"), CheckKind::Lengths);
  // The word is also understood without Polish letters, while KindWord gives the form with them.
  // Matching is case-sensitive, which is why XY gives no kind.
  EXPECT_EQ(KindFromWord("dlugosci"), CheckKind::Lengths);
  EXPECT_EQ(KindFromWord("katy"), CheckKind::Angles);
  EXPECT_EQ(KindFromWord("azymuty"), CheckKind::Azimuths);
  EXPECT_EQ(KindFromWord("xy"), CheckKind::Coordinates);
  EXPECT_EQ(KindFromWord("XY"), std::nullopt);
}

TEST(Validation, ScanFromALineAndWholeFile) {
  Lines lines{"1 2 3 100", "", "1 2 3", "1 2 3 50", "4 4 5 1", "   ", "6 7 8 401"};
  EXPECT_EQ(FindFirstFault(CheckKind::Angles, lines, '.'), (FaultyLine{3, F::FourColumns}));
  EXPECT_EQ(FindFirstFault(CheckKind::Angles, lines, '.', 3), (FaultyLine{3, F::FourColumns}));
  EXPECT_EQ(FindFirstFault(CheckKind::Angles, lines, '.', 4), (FaultyLine{5, F::RepeatedPoints}));
  EXPECT_EQ(FindFirstFault(CheckKind::Angles, lines, '.', 7), (FaultyLine{7, F::AngleOutOfRange}));
  EXPECT_EQ(FindFirstFault(CheckKind::Angles, lines, '.', 8), std::nullopt);
  EXPECT_EQ(FindAllFaults(CheckKind::Angles, lines, '.'),
            (std::vector<FaultyLine>{{3, F::FourColumns}, {5, F::RepeatedPoints},
                                     {7, F::AngleOutOfRange}}));
  // Read line by line, only up to the fault.
  int read = 0;
  auto lineAt = [&](int n) { return ++read, lines.at(static_cast<std::size_t>(n - 1)); };
  EXPECT_EQ(FindFirstFault(CheckKind::Angles, '.', 7, 4, lineAt), (FaultyLine{5, F::RepeatedPoints}));
  EXPECT_EQ(read, 2);
  EXPECT_EQ(FindFirstFault(CheckKind::Angles, '.', 7, 8, lineAt), std::nullopt);
  EXPECT_EQ(FindFirstFault(CheckKind::Angles, Lines{""}, '.'), std::nullopt);
  EXPECT_EQ(FindFirstFault(CheckKind::Angles, Lines{}, '.'), std::nullopt);
}

}  // namespace
}  // namespace wirko
