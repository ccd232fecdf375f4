/*
 * Checks how editor settings are loaded from and saved to a settings store, with an in-memory one
 * in its place. Loading creates a missing key with the defaults, and within an existing key it
 * replaces each unusable value on its own. Text typed for the font size follows a separate rule,
 * which limits it to a range.
 */
#include "core/settings/ust.h"

#include <gtest/gtest.h>

#include "common/memorysettingsstorage.h"

namespace wirko {
namespace {

const char* kFont = "WielkoscCzcionki";
const char* kBackup = "KopiaZapasowa";

TEST(UstTest, MissingKeyWritesAndUsesDefaults) {
  MemorySettingsStorage store;
  EditorSettings ust;
  // Both fields start away from their defaults, so a load that left them untouched would fail.
  ust.FontSize = 33;
  ust.KeepBackup = true;
  ust.LoadSettings(store);
  EXPECT_EQ(ust.FontSize, 10);
  EXPECT_FALSE(ust.KeepBackup);
  ASSERT_TRUE(store.KeyExists(kUstawieniaKey));
  EXPECT_EQ(store.ReadInteger(kUstawieniaKey, kFont), 10);
  EXPECT_EQ(store.ReadInteger(kUstawieniaKey, kBackup), 0);
}

TEST(UstTest, ReadsStoredValuesAndSavesBackupAsZeroOrOne) {
  MemorySettingsStorage store;
  EditorSettings ust;
  ust.FontSize = 14;
  ust.KeepBackup = true;
  ust.SaveSettings(store);
  EXPECT_EQ(std::get<int32_t>(store.keys[kUstawieniaKey][kBackup]), 1);

  EditorSettings loaded;
  loaded.LoadSettings(store);
  EXPECT_EQ(loaded.FontSize, 14);
  EXPECT_TRUE(loaded.KeepBackup);

  // A key deleted while the program runs comes back with the defaults.
  store.DeleteKey(kUstawieniaKey);
  loaded.LoadSettings(store);
  EXPECT_EQ(loaded.FontSize, 10);
  EXPECT_FALSE(loaded.KeepBackup);
  EXPECT_TRUE(store.KeyExists(kUstawieniaKey));
}

TEST(UstTest, ValueMissingOrNotAnIntegerReadsAsItsDefault) {
  struct Case {
    const char* name;
    std::optional<std::string> font, backup;  // nullopt: value missing
    int wantFont;
    bool wantBackup;
  };
  const Case cases[] = {
      {"font missing", std::nullopt, "1", 10, true},
      {"backup missing", "12", std::nullopt, 12, false},
      {"font not a number", "duży", "1", 10, true},
      {"font with a fraction", "12.5", "0", 10, false},
      {"backup not a number", "20", "tak", 20, false},
      {"font beyond 32 bits", "4294967306", "7", 10, true},
      {"numbers as text", " 16 ", "2", 16, true},
  };
  for (const Case& c : cases) {
    MemorySettingsStorage store;
    // Indexing the map creates an empty key. Without it, the row with a value missing would not be
    // sure to test an existing key.
    store.keys[kUstawieniaKey];  // the key exists
    if (c.font) store.WriteString(kUstawieniaKey, kFont, *c.font);
    if (c.backup) store.WriteString(kUstawieniaKey, kBackup, *c.backup);
    EditorSettings ust;
    ust.FontSize = 99;
    // Starting from the opposite of the wanted value proves that the load really sets the field.
    ust.KeepBackup = !c.wantBackup;
    ust.LoadSettings(store);
    EXPECT_EQ(ust.FontSize, c.wantFont) << c.name;
    EXPECT_EQ(ust.KeepBackup, c.wantBackup) << c.name;
  }
}

// Numbers are limited to 4 to 50, so "3" gives 4 and "51" gives 50. Text that can't be read as an
// integer gives 4, and so does "99999999999", which is too large to read and is not cut down to
// 50.
TEST(UstTest, FontSizeFromText) {
  struct Case {
    const char* text;
    int want;
  };
  const Case cases[] = {{"14", 14}, {"4", 4},   {"50", 50},  {"3", 4},   {"51", 50},
                        {"-7", 4},  {"", 4},    {"abc", 4},  {"1x", 4},  {" 12 ", 12},
                        {"99999999999", 4}};
  for (const Case& c : cases) EXPECT_EQ(FontSizeFromText(c.text), c.want) << c.text;
}

}  // namespace
}  // namespace wirko
