#include "core/search/charclass.h"

#include <array>

namespace wirko {
namespace {

// Capital -> small letter pairs outside A..Z; the block 0xC0..0xDE (but the
// multiplication sign 0xD7) pairs with 0xE0..0xFE.
constexpr unsigned char kCasePairs[][2] = {
    {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F},
    {0xA3, 0xB3}, {0xA5, 0xB9}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xBC, 0xBE},
};

// Letters that have no partner of the other case: caron (a modifier letter),
// micro sign, sharp s.
constexpr unsigned char kUnpairedLetters[] = {0xA1, 0xB5, 0xDF};

struct Tables {
  std::array<unsigned char, 256> lower{}, upper{};
  std::array<bool, 256> alphanumeric{};

  constexpr Tables() {
    for (int b = 0; b < 256; ++b) lower[b] = upper[b] = static_cast<unsigned char>(b);
    auto pair = [this](int capital, int small) {
      lower[capital] = static_cast<unsigned char>(small);
      upper[small] = static_cast<unsigned char>(capital);
      alphanumeric[capital] = alphanumeric[small] = true;
    };
    for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 0x20);
    for (const auto& p : kCasePairs) pair(p[0], p[1]);
    for (int c = 0xC0; c <= 0xDE; ++c)
      if (c != 0xD7) pair(c, c + 0x20);
    for (unsigned char b : kUnpairedLetters) alphanumeric[b] = true;
    for (int c = '0'; c <= '9'; ++c) alphanumeric[c] = true;
  }
};

constexpr Tables kTables;

}  // namespace

unsigned char Cp1250Lower(unsigned char byte) { return kTables.lower[byte]; }
unsigned char Cp1250Upper(unsigned char byte) { return kTables.upper[byte]; }
bool Cp1250IsAlphanumeric(unsigned char byte) { return kTables.alphanumeric[byte]; }

std::string Cp1250ToLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(kTables.lower[static_cast<unsigned char>(c)]);
  return out;
}

std::string Cp1250ToUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(kTables.upper[static_cast<unsigned char>(c)]);
  return out;
}

}  // namespace wirko
