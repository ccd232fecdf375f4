/*
 * Keeps the eight quick search texts in step with a settings store and finds the first place of
 * one in a document. Load repairs the store and then reads it, SearchText turns a stored UTF-8
 * text into Windows-1250 bytes, and QuickSearch takes those bytes.
 */
#include "core/search/quicksearch.h"

#include "core/text/cp1250.h"

namespace wirko {
namespace {

// Windows-1250 bytes written as escapes where they are not ASCII.
constexpr std::string_view kDefaults[kQuickSearchKeyCount] = {
    "WYZNACZALNO\x8C\xC6 PUNKT\xD3W WZGL\xCA" "DEM S\xA5SIEDZTWA:",
    "D\xA3UGO\x8C" "CI BOK\xD3W",
    "ANALIZA STATYSTYCZNA POPRAWEK:",
    "MIARY K\xA5T\xD3W  lub  KIERUNK\xD3W",
    "W S P \xD3 \xA3 R Z \xCA D N E     W Y R \xD3 W N A N E",
    "PRZECI\xCATNY B\xA3\xA5" "D PO\xA3O\xAF" "ENIA",
    "WYKAZ \"ODSTAJ\xB9" "CYCH\" OBSERWACJI D\xFAUGO\xEE" "CI",
    "WYKAZ \"ODSTAJ\xB9" "CYCH\" OBSERWACJI K\xB9TOWYCH/KIERUNKOWYCH",
};

}  // namespace

// `k` counts from 1 and is not checked; it has to be 1 to 8.
std::string_view QuickSearchDefault(int k) { return kDefaults[k - 1]; }

std::string QuickSearchValueName(int k) { return "F" + std::to_string(k); }

void QuickSearchTexts::Load(SettingsStorage& store) {
  for (int k = 1; k <= kQuickSearchKeyCount; ++k) {
    const std::string name = QuickSearchValueName(k);
    const std::optional<std::string> value = store.ReadString(kSzybkoSzukajKey, name);
    if (!value || value->empty())
      store.WriteString(kSzybkoSzukajKey, name, Cp1250ToUtf8(QuickSearchDefault(k)));
  }
  // The defaults are flushed before the second reading, so the texts are what the store gives
  // back. A value that still cannot be read becomes an empty text.
  store.Flush();
  for (int k = 1; k <= kQuickSearchKeyCount; ++k)
    texts[k - 1] = store.ReadString(kSzybkoSzukajKey, QuickSearchValueName(k)).value_or("");
}

void QuickSearchTexts::Save(SettingsStorage& store) const {
  for (int k = 1; k <= kQuickSearchKeyCount; ++k)
    store.WriteString(kSzybkoSzukajKey, QuickSearchValueName(k), texts[k - 1]);
  store.Flush();
}

std::string QuickSearchTexts::SearchText(int k) const {
  std::size_t unmapped = 0;
  // One character without a Windows-1250 code is enough to give up the whole text.
  std::string bytes = Utf8ToCp1250(texts[k - 1], &unmapped);
  return unmapped == 0 ? bytes : std::string();
}

namespace {

template <typename LineList>
std::optional<TextSpan> QuickSearchIn(const LineList& lines, std::string_view text) {
  // The default options have to go on meaning "any letter case, not just whole words", as the
  // header promises that. An empty text finds nothing.
  const TextSearcher searcher(text, SearchOptions{});
  return FindOccurrence(lines, searcher, WholeDocument(lines), SearchDirection::Forward);
}

}  // namespace

std::optional<TextSpan> QuickSearch(const Lines& lines, std::string_view text) {
  return QuickSearchIn(lines, text);
}
template <LineViewList L>
std::optional<TextSpan> QuickSearch(const L& lines, std::string_view text) {
  return QuickSearchIn(lines, text);
}
template std::optional<TextSpan> QuickSearch(const LineViews&, std::string_view);
std::optional<TextSpan> QuickSearch(const LineBlocks& lines, std::string_view text) {
  return QuickSearchIn(lines, text);
}

}  // namespace wirko
