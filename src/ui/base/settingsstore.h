#pragma once
// The user's settings in the platform's own place: the registry under
// HKEY_CURRENT_USER\Software\Orbeta\Wirko on Windows, the user's
// configuration file (Orbeta/Wirko.conf) elsewhere.
#include <QSettings>

#include "core/settings/settingsstore.h"

class QtSettingsStorage : public wirko::SettingsStorage {
 public:
  QtSettingsStorage();  // organisation "Orbeta", application "Wirko", native format

  bool KeyExists(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  bool ValueExists(const std::string& key, const std::string& name) const override;
  std::optional<int32_t> ReadInteger(const std::string& key,
                                     const std::string& name) const override;
  std::optional<std::string> ReadString(const std::string& key,
                                        const std::string& name) const override;
  void WriteInteger(const std::string& key, const std::string& name, int32_t value) override;
  void WriteString(const std::string& key, const std::string& name,
                   const std::string& value) override;
  void Flush() override;

  // The settings group of a key path: "Software\Orbeta\Wirko\Ustawienia"
  // becomes "Ustawienia", which QSettings keeps under the same registry key.
  static QString GroupOf(const std::string& key);

 private:
  mutable QSettings settings_;
};

// The store the program uses (created on first use; tests point QSettings at
// a temporary folder before that).
wirko::SettingsStorage& SettingsStore();
