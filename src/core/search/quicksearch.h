#pragma once
// Quick search: eight stored texts, one per key F1 ... F8, each jumping to the
// first place in the document where it occurs, letter case ignored. The
// texts are kept per user under "Software\Orbeta\Wirko\SzybkoSzukaj" as the
// values "F1" ... "F8"; an emptied or missing one gets its default back the
// next time they are loaded.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/search/textsearch.h"
#include "core/settings/settingsstore.h"

namespace wirko {

inline constexpr const char* kSzybkoSzukajKey = "Software\\Orbeta\\Wirko\\SzybkoSzukaj";
inline constexpr int kQuickSearchKeyCount = 8;

// The default text of key k (1 ... 8) as Windows-1250 bytes: headings of
// adjustment computation reports. The F7 and F8 texts hold the bytes 0xB9,
// 0xFA and 0xEE exactly as those reports print them.
std::string_view QuickSearchDefault(int k);

// The value name of key k: "F1" ... "F8".
std::string QuickSearchValueName(int k);

struct QuickSearchTexts {
  // The texts as the store and the settings dialog hold them (UTF-8), so that
  // nothing typed is lost; texts[0] belongs to F1.
  std::array<std::string, kQuickSearchKeyCount> texts;

  // Reads the eight values; every missing or empty one is written with its
  // default, then all are read again.
  void Load(SettingsStorage& store);
  // Writes all eight values.
  void Save(SettingsStorage& store) const;

  // The text of key k (1 ... 8) to search for, as Windows-1250; empty (found
  // nowhere) when it holds a character the code page lacks.
  std::string SearchText(int k) const;
};

// The first occurrence of the text in the document, letter case ignored, not
// restricted to whole words.
std::optional<TextSpan> QuickSearch(const Lines& lines, std::string_view text);
template <LineViewList L>
std::optional<TextSpan> QuickSearch(const L& lines, std::string_view text);
std::optional<TextSpan> QuickSearch(const LineBlocks& lines, std::string_view text);

// The notice when the text occurs nowhere (UTF-8).
inline constexpr std::string_view kQuickSearchNotFound = "Brak szukanego tekstu.";

}  // namespace wirko
