// Line fields, any line: field n and its positions are those of the runs of
// non-delimiters counted by hand, the tail starts where the field does, and
// a field inserted before column n stands as column n with every other
// field kept in its order.
//
// Input: the column (a byte, -2 … 40), the delimiters (a byte: 0 the usual
// blanks, else a short list), the inserted text, the position form, then the
// line.
#include "core/text/fields.h"
#include "fuzz.h"

namespace wirko::fuzz {
namespace {

struct Field {
  std::string_view text;
  int start;  // 1-based
};

std::vector<Field> FieldsBy(std::string_view line, std::string_view delimiters) {
  std::vector<Field> fields;
  auto delimiter = [&](char c) { return delimiters.find(c) != std::string_view::npos; };
  for (std::size_t i = 0; i < line.size();) {
    if (delimiter(line[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < line.size() && !delimiter(line[i])) ++i;
    fields.push_back({line.substr(start, i - start), static_cast<int>(start) + 1});
  }
  return fields;
}

}  // namespace
}  // namespace wirko::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wirko;
  using namespace wirko::fuzz;
  Input input(data, size);
  const int n = input.Int(-2, 40);
  const std::string delimiters = input.Bool() ? std::string(input.Text(3)) : std::string(kBlanks);
  const std::string text(input.Text(8));
  const int position = input.Bool() ? input.Int(-3, 60) : -1;
  const std::string line(input.Rest());

  const std::vector<Field> fields = FieldsBy(line, delimiters);
  const FieldLookup found = ExtractField(line, n, delimiters);
  FUZZ_CHECK_EQ(found.positioned, n >= 1 && !line.empty());
  const bool exists = n >= 1 && static_cast<std::size_t>(n) <= fields.size();
  FUZZ_CHECK_EQ(found.found(), exists);
  if (exists) {
    const Field& field = fields[static_cast<std::size_t>(n) - 1];
    FUZZ_CHECK_EQ(found.text, field.text);
    FUZZ_CHECK_EQ(found.start, field.start);
    FUZZ_CHECK_EQ(found.end, field.start + static_cast<int>(field.text.size()));
    FUZZ_CHECK_EQ(ExtractTail(line, n, delimiters), line.substr(static_cast<std::size_t>(field.start) - 1));
  } else {
    FUZZ_CHECK(found.text.empty());
    FUZZ_CHECK(ExtractTail(line, n, delimiters).empty());
    if (found.positioned) {
      const bool endsInDelimiter =
          !delimiters.empty() && delimiters.find(line.back()) != std::string::npos;
      const int length = static_cast<int>(line.size()) + (endsInDelimiter ? 0 : 1);
      FUZZ_CHECK_EQ(found.start, length + 2);
      FUZZ_CHECK_EQ(found.end, length + 2);
    }
  }

  // Inserting: the characters before the place, a space, the text, a space,
  // the rest; the two forms agree.
  std::string inserted = line;
  InsertFieldBefore(inserted, text, n, position);
  std::string into = "stale";
  LineWithFieldBefore(line, text, n, into, position);
  FUZZ_CHECK_EQ(into, inserted);
  const int at = position == -1 ? ExtractField(line, n).start : position;
  const std::size_t before = at < 1 ? 0 : std::min(line.size(), static_cast<std::size_t>(at) - 1);
  FUZZ_CHECK_EQ(inserted, line.substr(0, before) + " " + text + " " + line.substr(before));
  // A field put before column n (the usual blanks) is column n, or the
  // last when the line has fewer; the other fields keep their order.
  if (position == -1 && n >= 1 && !text.empty() && FieldsOf(text).size() == 1 && FieldsOf(text)[0] == text) {
    std::vector<std::string_view> expected = FieldsOf(line);
    const std::size_t place = std::min(expected.size(), static_cast<std::size_t>(n) - 1);
    expected.insert(expected.begin() + static_cast<long>(place), text);
    FUZZ_CHECK_EQ(FieldsOf(inserted), expected);
  }
  return 0;
}
