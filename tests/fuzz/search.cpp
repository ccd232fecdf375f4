// Search and replace, any document and text: the occurrences are those of
// a plain left-to-right scan (letter case folded by the code page's table,
// whole words by their neighbours), over lines, views and regions alike;
// replace all, computed whole, in two steps or over a file's bytes, gives
// the document the scan gives; quick search finds the first occurrence.
//
// Input: the options (a byte), the region's two places (four bytes), the
// text, the replacement, then the document.
#include <algorithm>
#include <optional>

#include "core/search/charclass.h"
#include "core/search/quicksearch.h"
#include "core/search/textsearch.h"
#include "core/text/cp1250.h"
#include "fuzz.h"

namespace wirko::fuzz {
namespace {

// The occurrences of a line by their definition.
std::vector<std::size_t> Occurrences(std::string_view line, std::string_view text, SearchOptions options) {
  std::vector<std::size_t> found;
  const std::size_t m = text.size();
  if (m == 0 || text.find_first_of("\r\n") != std::string_view::npos) return found;
  auto fold = [&](char c) {
    const auto b = static_cast<unsigned char>(c);
    return options.matchCase ? b : Cp1250Lower(b);
  };
  auto word = [](char c) { return Cp1250IsWordChar(static_cast<unsigned char>(c)); };
  for (std::size_t i = 0; i + m <= line.size();) {
    bool match = true;
    for (std::size_t k = 0; k < m && match; ++k) match = fold(line[i + k]) == fold(text[k]);
    if (match && options.wholeWords)
      match = (i == 0 || !word(line[i - 1])) && (i + m == line.size() || !word(line[i + m]));
    if (match) {
      found.push_back(i);
      i += m;
    } else {
      ++i;
    }
  }
  return found;
}

class JoinedLines final : public LineSink {
 public:
  void StartLine() override {
    if (started_) text += '\n';
    started_ = true;
  }
  void Append(std::string_view piece) override { text += piece; }
  std::string text;

 private:
  bool started_ = false;
};

TextPlace Clamped(const Lines& lines, TextPlace place) {
  if (place.line >= lines.size()) return {lines.size() - 1, lines.back().size()};
  return {place.line, std::min(place.column, lines[place.line].size())};
}

}  // namespace
}  // namespace wirko::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wirko;
  using namespace wirko::fuzz;
  Input input(data, size);
  const std::uint8_t flags = input.Byte();
  const SearchOptions options{(flags & 1) != 0, (flags & 2) != 0};
  const auto direction = flags & 4 ? SearchDirection::Backward : SearchDirection::Forward;
  TextSpan region;
  region.start = {static_cast<std::size_t>(input.Int(0, 20)), static_cast<std::size_t>(input.Int(0, 40))};
  region.end = {static_cast<std::size_t>(input.Int(0, 20)), static_cast<std::size_t>(input.Int(0, 40))};
  if (flags & 8) region = {{0, 0}, {1000, 1000}};
  const std::string text(input.Text(12));
  const std::string replacement(input.Text(12));
  const std::string bytes(input.Rest());
  const Lines lines = ParseDocument(bytes).lines;
  const LineViews views = ViewsOf(lines);
  const TextSearcher searcher(text, options);
  const std::size_t m = text.size();

  // Each line: its occurrences, and those inside a part of it.
  std::vector<std::vector<std::size_t>> found(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    found[i] = Occurrences(lines[i], text, options);
    std::vector<std::size_t> visited;
    searcher.ForEachOccurrence(lines[i], [&](std::size_t start) {
      visited.push_back(start);
      return true;
    });
    FUZZ_CHECK_EQ(visited, found[i]);
    const std::size_t from = std::min(region.start.column, lines[i].size());
    const std::size_t to = std::max(from, std::min(region.end.column, lines[i].size()));
    std::vector<std::size_t> inside;
    for (std::size_t at : found[i])
      if (at >= from && at + m <= to) inside.push_back(at);
    const auto first = searcher.FirstIn(lines[i], from, to);
    const auto last = searcher.LastIn(lines[i], from, to);
    FUZZ_CHECK(first == (inside.empty() ? std::nullopt : std::optional(inside.front())));
    FUZZ_CHECK(last == (inside.empty() ? std::nullopt : std::optional(inside.back())));
    FUZZ_CHECK_EQ(searcher.CountIn(lines[i], from, to), inside.size());
    std::string replaced = "untouched";
    const std::size_t count = searcher.ReplaceInLine(lines[i], from, to, replacement, replaced);
    FUZZ_CHECK_EQ(count, inside.size());
    if (count > 0) {
      std::string expected;
      std::size_t copied = 0;
      for (std::size_t at : inside) {
        expected += lines[i].substr(copied, at - copied) + replacement;
        copied = at + m;
      }
      FUZZ_CHECK_EQ(replaced, expected + lines[i].substr(copied));
    } else {
      FUZZ_CHECK_EQ(replaced, std::string("untouched"));
    }
  }

  // A region of the document: the first (or last) occurrence wholly inside.
  const TextSpan clamped{Clamped(lines, region.start), Clamped(lines, region.end)};
  std::optional<TextSpan> expectedFind;
  ReplaceAllResult expectedAll;
  Lines expectedDocument = lines;
  if (!(region.end < region.start) && !found.empty()) {
    for (std::size_t i = clamped.start.line; i <= clamped.end.line; ++i) {
      const std::size_t from = i == clamped.start.line ? clamped.start.column : 0;
      const std::size_t to = i == clamped.end.line ? clamped.end.column : lines[i].size();
      std::vector<std::size_t> inside;
      for (std::size_t at : found[i])
        if (at >= from && at + m <= to) inside.push_back(at);
      if (inside.empty()) continue;
      const std::size_t at = direction == SearchDirection::Forward ? inside.front() : inside.back();
      if (direction == SearchDirection::Backward || !expectedFind) expectedFind = TextSpan{{i, at}, {i, at + m}};
      std::string changed;
      FUZZ_CHECK(searcher.ReplaceInLine(lines[i], from, to, replacement, changed) == inside.size());
      if (expectedAll.count == 0) expectedAll.firstLine = i;
      expectedAll.lastLine = i;
      expectedAll.count += inside.size();
      expectedDocument[i] = changed;
    }
  }
  FUZZ_CHECK(FindOccurrence(lines, searcher, region, direction) == expectedFind);
  FUZZ_CHECK(FindOccurrence(views, searcher, region, direction) == expectedFind);
  for (const ReplaceAllResult& all :
       {ReplaceAll(lines, searcher, region, replacement), ReplaceAll(views, searcher, region, replacement)}) {
    FUZZ_CHECK_EQ(all.count, expectedAll.count);
    if (all.count == 0) continue;
    FUZZ_CHECK_EQ(all.firstLine, expectedAll.firstLine);
    FUZZ_CHECK_EQ(all.lastLine, expectedAll.lastLine);
    Lines applied = lines;
    ReplaceAllResult copy = all;
    ApplyReplacement(applied, std::move(copy));
    FUZZ_CHECK_EQ(applied, expectedDocument);
  }
  // In two steps, as the editor does for a big document.
  const ReplaceAllResult extent = ReplaceAllExtent(views, searcher, region);
  FUZZ_CHECK_EQ(extent.count, expectedAll.count);
  if (extent.count > 0) {
    FUZZ_CHECK_EQ(extent.firstLine, expectedAll.firstLine);
    FUZZ_CHECK_EQ(extent.lastLine, expectedAll.lastLine);
    JoinedLines written;
    WriteReplacedLines(views, searcher, region, replacement, extent.firstLine, extent.lastLine, written);
    const Lines part(expectedDocument.begin() + static_cast<long>(extent.firstLine),
                     expectedDocument.begin() + static_cast<long>(extent.lastLine) + 1);
    FUZZ_CHECK_EQ(written.text, SerializeDocument(part, LineBreak::Lf));
  }

  // The whole document, and its file's bytes in one pass.
  Lines document = lines;
  std::size_t total = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) total += found[i].size();
  FUZZ_CHECK_EQ(ReplaceAllInDocument(document, searcher, replacement), total);
  std::string fileText = "untouched";
  const auto fileCount = ReplaceAllInFileText(bytes, searcher, replacement, fileText);
  if (OneKindOfBreak(bytes)) {
    FUZZ_CHECK(fileCount == total);
    FUZZ_CHECK_EQ(fileText, SerializeDocument(document, ParseDocument(bytes).lineBreak));
  } else {
    FUZZ_CHECK(!fileCount);
    FUZZ_CHECK_EQ(fileText, std::string("untouched"));
  }

  // Quick search: the first occurrence, case ignored, not only whole words.
  std::optional<TextSpan> quick;
  for (std::size_t i = 0; i < lines.size() && !quick; ++i) {
    const auto any = Occurrences(lines[i], text, {false, false});
    if (!any.empty()) quick = TextSpan{{i, any.front()}, {i, any.front() + m}};
  }
  FUZZ_CHECK(QuickSearch(lines, text) == quick);
  FUZZ_CHECK(QuickSearch(views, text) == quick);

  // Where a search looks: the selection, the whole document, or from the
  // caret on (back to the start), places past a line's end at its end.
  const SearchScope scope{(flags & 16) != 0, (flags & 32) != 0};
  const TextSpan whole{{0, 0}, {lines.size() - 1, lines.back().size()}};
  TextSpan expectedRegion;
  if (scope.selectionOnly && !region.empty()) {
    expectedRegion = {Clamped(lines, region.start), Clamped(lines, region.end)};
    if (expectedRegion.end < expectedRegion.start) std::swap(expectedRegion.start, expectedRegion.end);
  } else if (scope.entireScope) {
    expectedRegion = whole;
  } else {
    const TextPlace caret = Clamped(lines, region.start);
    expectedRegion = direction == SearchDirection::Forward ? TextSpan{caret, whole.end} : TextSpan{whole.start, caret};
  }
  FUZZ_CHECK(SearchRegion(lines, region.start, region, scope, direction) == expectedRegion);
  FUZZ_CHECK(SearchRegion(views, region.start, region, scope, direction) == expectedRegion);
  FUZZ_CHECK(WholeDocument(lines) == whole);
  FUZZ_CHECK(ClampPlace(views, region.end) == Clamped(lines, region.end));

  // The selection against the text before a single replacement.
  const std::string_view selected = std::string_view(bytes).substr(0, text.size());
  const bool same = selected.size() == text.size() &&
                    (options.matchCase ? selected == text : Cp1250ToUpper(selected) == Cp1250ToUpper(text));
  FUZZ_CHECK_EQ(SelectionMatchesText(selected, text, options.matchCase), same);

  // The editor's UTF-8 text as Windows-1250 lines.
  std::string converted;
  const std::string utf8 = Cp1250ToUtf8(bytes);
  const LineViews fromUtf8 = Cp1250LineViews(utf8, converted);
  FUZZ_CHECK_EQ(fromUtf8, views);
  return 0;
}
