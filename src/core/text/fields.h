#pragma once
// Line fields: a field is a maximal run of characters other than the
// delimiters (space and tab); fields are numbered from 1 and the user calls
// them columns. Positions are 1-based, as the user counts them.
#include <string>
#include <string_view>

namespace wirko {

inline constexpr std::string_view kBlanks = " \t";

// What a column tool writes in place of a value it could not compute.
inline constexpr std::string_view kFailedValue = "###";

struct FieldLookup {
  std::string_view text;   // the field, empty when there is none
  // Set only when `positioned`: the field's first position and the position
  // just after it; with no such field both are L + 2, L being the length of
  // the line with a delimiter appended when it does not end in one.
  int start = -1;
  int end = -1;
  bool positioned = false; // false for n < 1 or an empty line
  bool found() const { return !text.empty(); }
};

// Field n of the line (text is a view into `line`).
FieldLookup ExtractField(std::string_view line, int n, std::string_view delimiters = kBlanks);

// The line from the first character of field n to its end, or empty.
std::string_view ExtractTail(std::string_view line, int n, std::string_view delimiters = kBlanks);

// Inserts text as a new field before field n (position -1) or at the given
// 1-based position: chars before it, a space, the text, a space, the rest.
void InsertFieldBefore(std::string& line, std::string_view text, int n, int position = -1);
// The same written into `out` (which must not be `line`), for a caller that
// keeps the line as it was.
void LineWithFieldBefore(std::string_view line, std::string_view text, int n, std::string& out,
                         int position = -1);

// The line with a field it holds (found by ExtractField) replaced by `text`,
// everything around it byte for byte, written into `out` (not `line`).
void LineWithFieldReplaced(std::string_view line, const FieldLookup& field, std::string_view text,
                           std::string& out);

}  // namespace wirko
