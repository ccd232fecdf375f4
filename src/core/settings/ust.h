#pragma once
// The user's editor settings (font size, backup on save), kept per user under
// the key "Software\Orbeta\Wirko\Ustawienia".
#include <string_view>

#include "core/settings/settingsstore.h"

namespace wirko {

inline constexpr const char* kUstawieniaKey = "Software\\Orbeta\\Wirko\\Ustawienia";
inline constexpr int kDefaultFontSize = 10;
inline constexpr int kMinFontSize = 4;
inline constexpr int kMaxFontSize = 50;

struct EditorSettings {
  int FontSize = kDefaultFontSize;  // points
  bool KeepBackup = false;          // keep NAME.bak when saving

  // Reads both values. When the key is missing, the defaults are written
  // first; a value that is missing or not an integer reads as its default.
  void LoadSettings(SettingsStorage& store);
  // Writes both values ("KopiaZapasowa" as 1 or 0), creating the key.
  void SaveSettings(SettingsStorage& store) const;
};

// The font size a typed text asks for: the number in it, brought into
// [kMinFontSize, kMaxFontSize]; a text that is not a number counts as the
// smallest size.
int FontSizeFromText(std::string_view text);

}  // namespace wirko
