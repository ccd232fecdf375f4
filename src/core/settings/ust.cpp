#include "core/settings/ust.h"

#include <algorithm>
#include <string>

namespace wirko {

namespace {
constexpr const char* kFontSizeValue = "WielkoscCzcionki";
constexpr const char* kBackupValue = "KopiaZapasowa";
}  // namespace

TUst& Ust() {
  static TUst settings;
  return settings;
}

void TUst::LoadSettings(TSettingsStore& store) {
  if (!store.KeyExists(kUstawieniaKey)) {
    FontSize = kDefaultFontSize;
    KeepBackup = false;
    SaveSettings(store);
  }
  FontSize = store.ReadInteger(kUstawieniaKey, kFontSizeValue).value_or(kDefaultFontSize);
  KeepBackup = store.ReadInteger(kUstawieniaKey, kBackupValue).value_or(0) != 0;
}

void TUst::SaveSettings(TSettingsStore& store) const {
  store.WriteInteger(kUstawieniaKey, kFontSizeValue, FontSize);
  store.WriteInteger(kUstawieniaKey, kBackupValue, KeepBackup ? 1 : 0);
  store.Flush();
}

int SpinEditValue(std::string_view text, int minValue, int maxValue) {
  const std::optional<int32_t> number = ParseInt32(std::string(text));
  const int value = number ? *number : minValue;
  return std::clamp(value, minValue, maxValue);
}

}  // namespace wirko
