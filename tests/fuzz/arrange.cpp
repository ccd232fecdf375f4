// Column arrangement and tabulators, any document: an arranged line keeps
// its fields in order, each arranged field in a cell of a multiple of the
// width (or after single tabulators) and the rest of the line as it was;
// tabulators expand to the next stop and nowhere else. Both tools write a
// line in pieces: run as the frames run them (fuzz.h) and into a sink that
// already holds text, to which they append.
//
// Input: the separation, alignment and field count (a byte each), the width
// and the tab width, then the document.
#include "core/rearrange/arrange_columns.h"
#include "core/rearrange/expand_tabs.h"
#include "fuzz.h"

namespace wirko::fuzz {
namespace {

class Pieces final : public TextSink {
 public:
  void Append(std::string_view piece) override { text += piece; }
  std::string text;
};

// Tabulators expanded one character at a time.
std::string ExpandedByDefinition(std::string_view line, int tabWidth) {
  const std::size_t width = static_cast<std::size_t>(std::max(tabWidth, 1));
  std::string out;
  for (char c : line) {
    if (c != '\t') {
      out += c;
      continue;
    }
    do out += ' ';
    while (out.size() % width != 0);
  }
  return out;
}

void CheckArranged(std::string_view line, const ArrangeOptions& options, const std::string& arranged) {
  const std::vector<std::string_view> fields = FieldsOf(line);
  const std::size_t count =
      options.count > 0 ? std::min(fields.size(), static_cast<std::size_t>(options.count)) : fields.size();
  const bool more = count < fields.size();
  // The text after the last arranged field, kept as it is.
  std::string_view rest;
  if (more) {
    const std::size_t end = static_cast<std::size_t>(fields[count - 1].data() - line.data()) + fields[count - 1].size();
    rest = line.substr(end);
  }
  if (options.separation == ColumnSeparation::Tabs) {
    std::string expected;
    for (std::size_t j = 0; j < count; ++j) {
      if (j > 0) expected += '\t';
      expected += fields[j];
    }
    if (options.count > 0 && static_cast<std::size_t>(options.count) <= fields.size()) {
      expected += '\t';
      const std::size_t next = rest.find_first_not_of(" \t");
      if (next != std::string_view::npos) expected += rest.substr(next);
    }
    FUZZ_CHECK_EQ(arranged, expected);
    return;
  }
  // Spaces: cell j holds field j on its left (or right) and spaces; the
  // padding after the last piece is dropped.
  const std::size_t width = static_cast<std::size_t>(options.width);
  std::string expected;
  for (std::size_t j = 0; j < count; ++j) {
    const std::size_t cell = width * (fields[j].size() / width + 1);
    if (options.alignRight) expected += std::string(cell - fields[j].size(), ' ');
    expected += fields[j];
    if (!options.alignRight) expected += std::string(cell - fields[j].size(), ' ');
  }
  if (more) {
    expected += rest;
  } else {
    while (!options.alignRight && !expected.empty() && expected.back() == ' ') expected.pop_back();
  }
  FUZZ_CHECK_EQ(arranged, expected);
}

}  // namespace
}  // namespace wirko::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wirko;
  using namespace wirko::fuzz;
  Input input(data, size);
  ArrangeOptions options;
  options.separation = input.Bool() ? ColumnSeparation::Tabs : ColumnSeparation::Spaces;
  options.alignRight = input.Bool();
  options.count = input.Int(0, 8);
  options.width = input.Int(1, 1000);
  const int tabWidth = input.Int(-1, 20);
  const std::string bytes(input.Rest());
  const Document doc = ParseDocument(bytes);
  const ExpandTabsOptions tabs{tabWidth};

  const Lines arranged = RewrittenByTheFrames(ArrangeLineInto, doc.lines, options);
  const Lines expanded = RewrittenByTheFrames(ExpandTabsLineInto, doc.lines, tabs);
  for (std::size_t i = 0; i < arranged.size(); ++i) {
    const std::string& line = doc.lines[i];
    CheckArranged(line, options, arranged[i]);
    FUZZ_CHECK_EQ(expanded[i], ExpandedByDefinition(line, tabWidth));
    // Appended to what the sink holds, in pieces.
    Pieces pieces;
    pieces.text = "before";
    ArrangeLineInto(line, pieces, options);
    FUZZ_CHECK_EQ(pieces.text, "before" + arranged[i]);
    pieces.text = "before";
    ExpandTabsLineInto(line, pieces, tabs);
    FUZZ_CHECK_EQ(pieces.text, "before" + expanded[i]);
  }
  const bool hasTab = bytes.find('\t') != std::string::npos;
  FUZZ_CHECK_EQ(HasTabs(doc.lines), hasTab);
  FUZZ_CHECK_EQ(HasTabs(ViewsOf(doc.lines)), hasTab);
  return 0;
}
