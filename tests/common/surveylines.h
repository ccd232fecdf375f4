#pragma once
// Random survey files for the column tools' tests: point identifiers with
// prefixes, leading zeros and suffixes, coordinates with signs and either
// decimal separator, codes, missing fields, tabulators and leading blanks,
// blank and empty lines, headings, and repeated lines and point numbers.
// Drawn from a small vocabulary, so that equal fields meet often.
#include <iterator>
#include <random>
#include <string>

#include "core/text/document.h"

namespace wirko {

class SurveyLines {
 public:
  explicit SurveyLines(unsigned seed) : random_(seed) {}

  // A point identifier: 7, 007, 10a, P2, P010, PK12/1, Ą5, 12.5 ...
  std::string Identifier() {
    static const char* const kPrefixes[] = {"", "", "", "P", "P", "p", "PK", "\xA5", "_"};
    static const char* const kSuffixes[] = {"", "", "", "", "a", "b", "/1", "A", "-2"};
    std::string id = kPrefixes[Pick(std::size(kPrefixes))];
    id += std::string(Pick(4) == 0 ? Pick(3) : 0, '0');
    id += std::to_string(Pick(3) == 0 ? Pick(5) : Pick(120));
    id += kSuffixes[Pick(std::size(kSuffixes))];
    return id;
  }

  // A number as surveyors write it, or now and then one that is none.
  std::string Number() {
    static const char* const kOdd[] = {"-", "1,2,3", "x1", "1e", "###", ".", "+.5", "-0", "0,000",
                                       "1e2", "-1.5E-1", "100", "100.", "0100.0"};
    if (Pick(8) == 0) return kOdd[Pick(std::size(kOdd))];
    std::string n = Pick(4) == 0 ? (Pick(2) ? "-" : "+") : "";
    n += std::to_string(Pick(3) == 0 ? Pick(10) : 5500000 + Pick(40));
    if (Pick(5) != 0) {
      n += Pick(3) == 0 ? ',' : '.';
      for (unsigned d = 1 + Pick(3); d > 0; --d) n += static_cast<char>('0' + Pick(10));
    }
    return n;
  }

  // A line of up to five fields (identifier, X, Y, H, code) or another kind
  // of line.
  std::string Line() {
    switch (Pick(16)) {
      case 0: return "";
      case 1: return Pick(2) ? "   " : " \t ";
      case 2: return Pick(2) ? "NR X Y H KOD" : "# pomiar \xB3\xB9ka";
      default: break;
    }
    std::string line = Pick(6) == 0 ? (Pick(2) ? " " : "\t") : "";
    const unsigned fields = 1 + Pick(5);
    for (unsigned f = 0; f < fields; ++f) {
      if (f > 0) line += Blank();
      if (f == 0) line += Identifier();
      else if (f < 4) line += Number();
      else line += Pick(2) ? "KR" : "sl\xB9p";
    }
    if (Pick(8) == 0) line += Blank();
    return line;
  }

  // `count` lines, now and then a repeat of an earlier one.
  Lines Document(std::size_t count) {
    Lines lines;
    for (std::size_t i = 0; i < count; ++i)
      lines.push_back(i > 0 && Pick(6) == 0 ? lines[Pick(static_cast<unsigned>(i))] : Line());
    return lines;
  }

  unsigned Pick(std::size_t n) { return static_cast<unsigned>(random_() % n); }

 private:
  std::string Blank() {
    static const char* const kBlanks[] = {" ", " ", "  ", "\t", " \t", "   "};
    return kBlanks[Pick(std::size(kBlanks))];
  }

  std::mt19937 random_;
};

}  // namespace wirko
