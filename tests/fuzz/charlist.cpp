// The character-list search, any document and list: the characters found
// downwards and upwards are those of a byte-by-byte walk over the lines,
// each followed by CR LF; a file's text, its lines and its runs read a block
// at a time (as the batch program reads them) find the same places.
//
// Input: the method (a byte), the list, the block size, a place to search
// up from (two bytes), then the document.
#include <algorithm>

#include "core/search/charlist.h"
#include "fuzz.h"

namespace wirko::fuzz {
namespace {

struct Found {
  std::size_t line, column;
  unsigned char byte;
  friend bool operator==(const Found&, const Found&) = default;
};

std::string Shown(const std::vector<Found>& found) {
  std::string out;
  for (const Found& f : found)
    out += std::to_string(f.line) + ":" + std::to_string(f.column) + "=" + std::to_string(f.byte) + " ";
  return out;
}

// Every matching character of the lines, each line followed by CR LF.
std::vector<Found> ByDefinition(const Lines& lines, const CharListMatcher& matcher) {
  std::vector<Found> found;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string line = lines[i] + "\r\n";
    for (std::size_t c = 0; c < line.size(); ++c)
      if (matcher.Matches(static_cast<unsigned char>(line[c])))
        found.push_back({i, c, static_cast<unsigned char>(line[c])});
  }
  return found;
}

}  // namespace
}  // namespace wirko::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wirko;
  using namespace wirko::fuzz;
  Input input(data, size);
  const auto method = input.Bool() ? CharListMethod::InList : CharListMethod::NotInList;
  const std::string list(input.Text(24));
  const std::size_t block = 2 + input.Byte() % 64;
  const TextPlace before{static_cast<std::size_t>(input.Int(0, 40)), static_cast<std::size_t>(input.Int(0, 60))};
  const std::string bytes(input.Rest());
  const Lines lines = ParseDocument(bytes).lines;
  const LineViews views = ViewsOf(lines);
  const CharListMatcher matcher(list, method);

  for (int b = 0; b < 256; ++b) {
    const bool listed = list.find(static_cast<char>(b)) != std::string::npos;
    const bool blank = b == ' ' || b == '\t' || b == '\r' || b == '\n';
    FUZZ_CHECK_EQ(matcher.Matches(static_cast<unsigned char>(b)),
                  method == CharListMethod::InList ? listed : !listed && !blank);
  }
  const std::vector<Found> expected = ByDefinition(lines, matcher);

  // Downwards, one find after another, over the lines and their views.
  std::vector<Found> down, downViews;
  for (auto place = FindListedCharDown(lines, matcher, DocumentStart()); place;
       place = FindListedCharDown(lines, matcher, {place->line, place->column + 1})) {
    const std::string line = lines[place->line] + "\r\n";
    FUZZ_CHECK(place->column < line.size());
    down.push_back({place->line, place->column, static_cast<unsigned char>(line[place->column])});
  }
  FUZZ_CHECK_SAYING(down == expected, Shown(down) + "\n  expected " + Shown(expected));
  for (auto place = FindListedCharDown(views, matcher, DocumentStart()); place;
       place = FindListedCharDown(views, matcher, {place->line, place->column + 1}))
    downViews.push_back({place->line, place->column, 0});
  FUZZ_CHECK_EQ(downViews.size(), expected.size());

  // A file's text at once.
  std::vector<Found> all;
  for (const ListedChar& listed : FindAllListedChars(bytes, matcher))
    all.push_back({listed.place.line, listed.place.column, listed.byte});
  FUZZ_CHECK_SAYING(all == expected, Shown(all) + "\n  expected " + Shown(expected));

  // Lines and runs as the batch program reads them.
  std::vector<Found> byLine, byRun;
  for (std::size_t i = 0; i < lines.size(); ++i)
    ForEachListedCharInLine(lines[i], i, matcher, [&](const ListedChar& listed) {
      byLine.push_back({listed.place.line, listed.place.column, listed.byte});
    });
  FUZZ_CHECK_SAYING(byLine == expected, Shown(byLine) + "\n  expected " + Shown(expected));
  std::size_t firstLine = 0;
  ForEachRunOfFile(bytes, block, [&](std::string_view run, bool lastRun) {
    firstLine += ForEachListedCharInRun(run, firstLine, lastRun, matcher, [&](const ListedChar& listed) {
      byRun.push_back({listed.place.line, listed.place.column, listed.byte});
    });
  });
  FUZZ_CHECK_EQ(firstLine + 1, lines.size());
  FUZZ_CHECK_SAYING(byRun == expected, Shown(byRun) + "\n  expected " + Shown(expected));

  // Upwards from a place: the last matching character before it.
  std::optional<TextPlace> up;
  const TextPlace limit = before.line >= lines.size()
                              ? TextPlace{lines.size() - 1, lines.back().size() + 2}
                              : TextPlace{before.line, std::min(before.column, lines[before.line].size() + 2)};
  for (const Found& f : expected)
    if (TextPlace{f.line, f.column} < limit) up = TextPlace{f.line, f.column};
  FUZZ_CHECK(FindListedCharUp(lines, matcher, before) == up);
  FUZZ_CHECK(FindListedCharUp(views, matcher, before) == up);
  FUZZ_CHECK(LastLineEnd(lines) == (TextPlace{lines.size() - 1, lines.back().size()}));
  return 0;
}
