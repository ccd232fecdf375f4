#pragma once
// Random survey files for the tests that hold a column tool against a slow
// model: point lists "NR X Y H KOD" as people write them, with point numbers
// of prefixes, leading zeros and suffixes, numbers with signs, decimal points
// and commas, missing and extra fields, tabulators, headers and blank lines.
#include <random>
#include <string>
#include <vector>

namespace wirko {

class RandomSurvey {
 public:
  explicit RandomSurvey(unsigned seed) : random_(seed) {}

  int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  bool OneIn(int n) { return Below(n) == 0; }

  // A point number: P7, 0012, 12A05, 15a, 999 ...
  std::string PointNumber() {
    static const char* const kPrefixes[] = {"", "", "", "P", "p", "12A", "PKT_", "\xAF"};
    static const char* const kSuffixes[] = {"", "", "", "", "a", "b", "/1"};
    std::string id = kPrefixes[Below(8)];
    if (OneIn(4)) id += std::string(static_cast<std::size_t>(1 + Below(3)), '0');
    id += std::to_string(Below(OneIn(3) ? 1000 : 10)) + std::to_string(Below(1000));
    return id + kSuffixes[Below(7)];
  }

  // A number as a coordinate column holds one: sign, digits, separator
  // (the given one, or at times the other), decimals, at times an exponent.
  std::string Number(char separator) {
    std::string text;
    if (OneIn(4)) text += OneIn(3) ? "+" : "-";
    const int integerDigits = OneIn(8) ? 0 : 1 + Below(OneIn(3) ? 2 : 8);
    for (int i = 0; i < integerDigits; ++i) text += static_cast<char>('0' + Below(10));
    const int decimals = integerDigits == 0 ? 1 + Below(4) : Below(6);
    if (decimals > 0 || OneIn(10)) text += OneIn(12) ? (separator == '.' ? ',' : '.') : separator;
    for (int i = 0; i < decimals; ++i) text += static_cast<char>('0' + Below(10));
    if (OneIn(25))
      text += std::string(OneIn(2) ? "E" : "e") + (OneIn(2) ? "-" : "") + std::to_string(Below(4));
    return text;
  }

  std::string Blanks() {
    static const char* const kBlanks[] = {" ", " ", " ", "  ", "\t", " \t", "   "};
    return kBlanks[Below(7)];
  }

  std::string Line(char separator) {
    switch (Below(20)) {
      case 0:
        return "";
      case 1:
        return Blanks();
      case 2:
        return "NR X Y H KOD";
      default:
        break;
    }
    std::vector<std::string> fields = {PointNumber(), Number(separator), Number(separator),
                                       Number(separator)};
    static const char* const kCodes[] = {"SL", "pkt", "ZL", "x", "1.5.2", "###", "\xB9"};
    fields.push_back(kCodes[Below(7)]);
    if (OneIn(5)) fields[1 + Below(3)] = kCodes[Below(7)];
    fields.resize(static_cast<std::size_t>(OneIn(3) ? Below(7) : 5), "7");
    std::string line = OneIn(6) ? Blanks() : "";
    for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? Blanks() : "") + fields[i];
    if (OneIn(6)) line += Blanks();
    return line;
  }

  std::vector<std::string> Lines(int count, char separator) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back(Line(separator));
    return lines;
  }

 private:
  std::mt19937 random_;
};

}  // namespace wirko
