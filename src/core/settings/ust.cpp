/*
 * Loads and saves the editor settings and turns typed text into a font size; LoadSettings calls
 * SaveSettings for a missing key, then reads back in either case.
 */
#include "core/settings/ust.h"

#include <algorithm>
#include <string>

#include "core/text/numbers.h"

namespace wirko {

namespace {
constexpr const char* kFontSizeValue = "WielkoscCzcionki";
constexpr const char* kBackupValue = "KopiaZapasowa";
}  // namespace

void EditorSettings::LoadSettings(SettingsStorage& store) {
  if (!store.KeyExists(kUstawieniaKey)) {
    // The fields are reset first because SaveSettings writes whatever this object holds.
    FontSize = kDefaultFontSize;
    KeepBackup = false;
    SaveSettings(store);
  }
  FontSize = store.ReadInteger(kUstawieniaKey, kFontSizeValue).value_or(kDefaultFontSize);
  KeepBackup = store.ReadInteger(kUstawieniaKey, kBackupValue).value_or(0) != 0;
}

void EditorSettings::SaveSettings(SettingsStorage& store) const {
  store.WriteInteger(kUstawieniaKey, kFontSizeValue, FontSize);
  store.WriteInteger(kUstawieniaKey, kBackupValue, KeepBackup ? 1 : 0);
  store.Flush();
}

std::optional<int32_t> ParseInt32(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  text.remove_prefix(first);
  // A non-blank character is certain here, so the search cannot fail: "12 " has size 3 and last
  // index 1, which removes one character.
  text.remove_suffix(text.size() - 1 - text.find_last_not_of(" \t"));
  return ParseInteger(text);
}

int FontSizeFromText(std::string_view text) {
  const std::optional<int32_t> number = ParseInt32(text);
  // So "200" gives 50 and "abc" gives 4.
  return std::clamp(number ? *number : kMinFontSize, kMinFontSize, kMaxFontSize);
}

}  // namespace wirko
