/*
 * Checks ColumnArithmeticLineInto in two ways: against a table of hand-written lines, and against
 * a slow model run over random survey lines. The model path goes from ModelLine, which splits the
 * line and picks the field, through ModelNumber to an exact integer with a scale, then the
 * operation, ModelRound and ModelText. Both sides get the same ColumnArithmeticOptions from
 * Options, but the model takes its operand separately, as a Scaled read from the same text. A
 * change to the rounding, sign or insertion rules has to be made in the table and in the model
 * alike.
 */
#include "core/columns/column_arithmetic.h"

#include <gtest/gtest.h>

#include <regex>

#include "common/randomsurvey.h"

namespace wirko {
namespace {

// With no decimals given, the operation settles them: an addition keeps the greater count of its
// two numbers, a multiplication keeps the field's. Result column 0 means the field itself is
// replaced.
ColumnArithmeticOptions Options(int column, ColumnOperation operation, const char* operand = "0",
                                std::optional<int> decimals = std::nullopt, int resultColumn = 0,
                                char separator = '.') {
  ColumnArithmeticOptions options;
  options.column = column;
  options.operation = operation;
  // The operand is read with the separator of the fields, so a comma case has to write "0,001".
  options.operand = ParseExactDecimal(operand, separator).value();
  options.decimals = decimals;
  options.resultColumn = resultColumn;
  options.decimalSeparator = separator;
  return options;
}

constexpr ColumnOperation kAdd = ColumnOperation::Add;
constexpr ColumnOperation kMultiply = ColumnOperation::Multiply;
constexpr ColumnOperation kNegate = ColumnOperation::Negate;

TEST(ColumnArithmetic, Lines) {
  struct Case {
    const char* line;
    ColumnArithmeticOptions options;
    const char* expected;
  };
  const Case cases[] = {
      // In place: only the field changes, every blank around it stays.
      {"1 5553209.488 7401234.560", Options(2, kAdd, "0.001"), "1 5553209.489 7401234.560"},
      {"  1\t5553209.488   7401234.56  ", Options(2, kAdd, "0.001"),
       "  1\t5553209.489   7401234.56  "},
      {"1 100.00 7", Options(2, kAdd, "0.005"), "1 100.005 7"},    // the more decimals
      {"1 100.005 7", Options(2, kAdd, "-100.005"), "1 0.000 7"},  // zero without a sign
      {"1 -12.50 7", Options(2, kNegate), "1 12.50 7"},
      {"1 0.00 7", Options(2, kNegate), "1 0.00 7"},
      {"1 10.25 7", Options(2, kMultiply, "0.5"), "1 5.13 7"},  // its own decimals, half up
      {"1 -10.25 7", Options(2, kMultiply, "0.5"), "1 -5.13 7"},
      {"1 7 x", Options(2, kMultiply, "0.5"), "1 4 x"},
      {"1 10.25 7", Options(2, kMultiply, "0.5", 4), "1 5.1250 7"},
      {"1 10.25 7", Options(2, kAdd, "1", 0), "1 11 7"},
      {"1 2.5 7", Options(2, kNegate, "0", 0), "1 -3 7"},
      {"1 1.5E3 7", Options(2, kAdd, "0.25"), "1 1500.25 7"},  // never an exponent
      // The decimal separator reads the field and V and writes the result.
      {"1 5553209,488 7", Options(2, kAdd, "0,001", std::nullopt, 0, ','), "1 5553209,489 7"},
      {"1 5553209.488 7", Options(2, kAdd, "0,001", std::nullopt, 0, ','), "1 ### 7"},
      // Inserted before the result column as the column tools insert.
      {"1 5.5 7", Options(2, kAdd, "1", std::nullopt, 4), "1 5.5 7 6.5 "},
      {"1 5.5 7", Options(2, kAdd, "1", std::nullopt, 1), " 6.5 1 5.5 7"},
      {"1 x 7", Options(2, kAdd, "1", std::nullopt, 3), "1 x  ### 7"},
      {"1", Options(2, kAdd, "1", std::nullopt, 1), " ### 1"},
      // No number: "###" in its place; no field N: "###" appended.
      {"NR X Y", Options(2, kAdd, "1"), "NR ### Y"},
      {"1 2", Options(4, kAdd, "1"), "1 2 ### "},
      // No field at all: the line stays.
      {"", Options(2, kAdd, "1"), ""},
      {" \t ", Options(2, kAdd, "1", std::nullopt, 3), " \t "},
  };
  for (const Case& c : cases) {
    // Starts with text in it, so a call that appended to the output instead of replacing it would
    // fail.
    std::string out = "leftover";
    ColumnArithmeticLineInto(c.line, out, c.options);
    EXPECT_EQ(out, c.expected) << "line \"" << c.line << "\"";
  }
}

// The slow model: a number is an integer count of 10^-scale, in 128 bits
// (the random files' numbers have at most 17 digits, exponent included),
// and fields are found by a regular expression.
struct Scaled {
  __int128 units = 0;
  int scale = 0;
};

// Reads the digits on both sides of the separator as one integer and lets the scale place the
// point. "1.5E3" gives units 15 and scale 1 - 3 = -2, which ends as 1500 with scale 0.
std::optional<Scaled> ModelNumber(const std::string& text, char separator) {
  static const std::regex withPoint("([+-]?)([0-9]*)(?:\\.([0-9]*))?(?:[eE]([+-]?[0-9]+))?");
  static const std::regex withComma("([+-]?)([0-9]*)(?:,([0-9]*))?(?:[eE]([+-]?[0-9]+))?");
  std::smatch m;
  // The pattern also matches an empty text, a lone sign or a lone separator, so at least one digit
  // is asked for separately.
  if (!std::regex_match(text, m, separator == '.' ? withPoint : withComma) ||
      m[2].length() + m[3].length() == 0)
    return std::nullopt;
  Scaled value;
  for (char c : m[2].str() + m[3].str()) value.units = value.units * 10 + (c - '0');
  value.scale = static_cast<int>(m[3].length()) - (m[4].matched ? std::stoi(m[4].str()) : 0);
  // A negative scale is multiplied away here, because Power10 gives 1 for a negative count and
  // ModelText places the separator only for a scale above 0.
  for (; value.scale < 0; ++value.scale) value.units *= 10;
  if (m[1] == "-") value.units = -value.units;
  return value;
}

__int128 Power10(int n) {
  __int128 p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// Works from the exact value: more decimals only add zeros, fewer round a half away from zero.
Scaled ModelRound(Scaled value, int decimals) {
  if (decimals >= value.scale) return {value.units * Power10(decimals - value.scale), decimals};
  const __int128 unit = Power10(value.scale - decimals);
  // Rounding the magnitude and restoring the sign afterwards treats both signs alike: -2.5 to 0
  // decimals has magnitude 25 and unit 10, so 2 with remainder 5 becomes 3, then -3.
  const __int128 magnitude = value.units < 0 ? -value.units : value.units;
  __int128 rounded = magnitude / unit + (magnitude % unit * 2 >= unit ? 1 : 0);
  return {value.units < 0 ? -rounded : rounded, decimals};
}

// The sign comes from the units, so a zero has none, whatever sign its text had.
std::string ModelText(Scaled value, char separator) {
  const bool negative = value.units < 0;
  __int128 magnitude = negative ? -value.units : value.units;
  std::string digits;
  // The loop runs at least once, so that zero still gives the digit 0.
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
    magnitude /= 10;
  } while (magnitude != 0);
  // Leaves at least one digit before the separator: units 5 with scale 3 are padded to "0005" and
  // become "0.005".
  if (static_cast<int>(digits.size()) <= value.scale)
    digits.insert(0, static_cast<std::size_t>(value.scale + 1) - digits.size(), '0');
  if (value.scale > 0)
    digits.insert(digits.size() - static_cast<std::size_t>(value.scale), 1, separator);
  return (negative ? "-" : "") + digits;
}

std::string ModelLine(const std::string& line, const ColumnArithmeticOptions& options,
                      const Scaled& operand) {
  std::vector<std::pair<std::size_t, std::size_t>> fields;  // start, length
  static const std::regex field("[^ \t]+");
  for (auto it = std::sregex_iterator(line.begin(), line.end(), field);
       it != std::sregex_iterator(); ++it)
    fields.push_back(
        {static_cast<std::size_t>(it->position()), static_cast<std::size_t>(it->length())});
  if (fields.empty()) return line;
  const auto n = static_cast<std::size_t>(options.column);
  // Stays as it is when field N is missing or is no number under the chosen separator.
  std::string result = "###";
  if (fields.size() >= n) {
    if (std::optional<Scaled> value = ModelNumber(
            line.substr(fields[n - 1].first, fields[n - 1].second), options.decimalSeparator)) {
      Scaled r = *value;
      if (options.operation == kAdd) {
        // Both numbers are brought to the finer scale before adding: 100.00 + 0.005 is 100000 + 5
        // at scale 3, so 100.005.
        const int scale = std::max(value->scale, operand.scale);
        r = {value->units * Power10(scale - value->scale) +
                 operand.units * Power10(scale - operand.scale),
             scale};
      } else if (options.operation == kMultiply) {
        r = {value->units * operand.units, value->scale + operand.scale};
        // Skipped when decimals are given, since rounding twice can differ: 1.5 * 0.3 = 0.45 is 0
        // to no decimals, but 1 if it first became 0.5.
        if (!options.decimals) r = ModelRound(r, value->scale);
      } else {
        r.units = -r.units;
      }
      if (options.decimals) r = ModelRound(r, *options.decimals);
      result = ModelText(r, options.decimalSeparator);
    }
    // Reached only when field N exists. A missing one falls through to the insertion below, where
    // its own column number lies past the last field and "###" is appended.
    if (options.resultColumn == 0)
      return line.substr(0, fields[n - 1].first) + result +
             line.substr(fields[n - 1].first + fields[n - 1].second);
  }
  const auto r =
      static_cast<std::size_t>(options.resultColumn > 0 ? options.resultColumn : options.column);
  if (fields.size() < r) return line + " " + result + " ";
  // The blanks before the field stay and the result brings one on each side, hence the two blanks
  // in "1 x  ### 7".
  return line.substr(0, fields[r - 1].first) + " " + result + " " +
         line.substr(fields[r - 1].first);
}

TEST(ColumnArithmetic, AsTheSlowModelOverRandomSurveyFiles) {
  RandomSurvey survey(2718);
  for (int round = 0; round < 300; ++round) {
    const char separator = survey.OneIn(3) ? ',' : '.';
    const std::string operandText = survey.Number(separator);
    const std::optional<Scaled> operand = ModelNumber(operandText, separator);
    // Must come before Options, which takes the parsed operand's value without a check.
    if (!operand) continue;  // the other separator
    // ModelLine treats whatever is neither kAdd nor kMultiply as a negation, so a further
    // operation needs its own branch there.
    const auto operation = static_cast<ColumnOperation>(survey.Below(3));
    const std::optional<int> decimals =
        survey.OneIn(3) ? std::optional<int>(survey.Below(6)) : std::nullopt;
    const ColumnArithmeticOptions options =
        Options(1 + survey.Below(5), operation, operandText.c_str(), decimals,
                survey.OneIn(3) ? 1 + survey.Below(7) : 0, separator);
    // Shared by the lines of a round, so text left from the line before would show as a
    // difference.
    std::string out;
    for (const std::string& line : survey.Lines(40, separator)) {
      ColumnArithmeticLineInto(line, out, options);
      ASSERT_EQ(out, ModelLine(line, options, *operand))
          << "line \"" << line << "\", operand " << operandText << ", operation "
          << static_cast<int>(operation) << ", column " << options.column << ", result column "
          << options.resultColumn << ", decimals " << options.decimals.value_or(-1);
    }
  }
}

}  // namespace
}  // namespace wirko
