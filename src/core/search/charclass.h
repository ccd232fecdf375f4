#pragma once
// Letter case and word characters of the Windows-1250 code page, as the
// editor compares text: A..Z and the accented capitals (Ą, Ć, Ę, Ł, Ń, Ó, Ś,
// Ź, Ż and the other Central European ones) pair with their small letters;
// ß and µ have no capital in the code page and stay as they are.
#include <string>
#include <string_view>

namespace wirko {

unsigned char Cp1250Lower(unsigned char byte);
unsigned char Cp1250Upper(unsigned char byte);

// A letter (including every accented letter of the code page) or a digit
// 0..9. The underscore is handled by the word rule, not here.
bool Cp1250IsAlphanumeric(unsigned char byte);

// A character that belongs to a word: a letter, a digit or the underscore.
// The hyphen, blanks and punctuation separate words.
inline bool Cp1250IsWordChar(unsigned char byte) {
  return byte == '_' || Cp1250IsAlphanumeric(byte);
}

std::string Cp1250ToLower(std::string_view text);
std::string Cp1250ToUpper(std::string_view text);

}  // namespace wirko
