#pragma once
// Per-user settings storage: named values under a key path such as
// "Software\Orbeta\Wirko\Ustawienia". Values are 32-bit integers or strings
// (UTF-8). The editor uses the platform's settings (registry or the user's
// configuration file); tests keep theirs in memory.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wirko {

class SettingsStorage {
 public:
  virtual ~SettingsStorage() = default;

  // A key exists once a value has been written under it.
  virtual bool KeyExists(const std::string& key) const = 0;
  // Removes the key with its values and sub-keys; nothing when it is missing.
  virtual void DeleteKey(const std::string& key) = 0;
  virtual bool ValueExists(const std::string& key, const std::string& name) const = 0;

  // nullopt when the value is missing or does not hold a 32-bit integer.
  virtual std::optional<int32_t> ReadInteger(const std::string& key,
                                             const std::string& name) const = 0;
  // nullopt when the value is missing.
  virtual std::optional<std::string> ReadString(const std::string& key,
                                                const std::string& name) const = 0;

  virtual void WriteInteger(const std::string& key, const std::string& name, int32_t value) = 0;
  virtual void WriteString(const std::string& key, const std::string& name,
                           const std::string& value) = 0;

  // Makes written values durable (and visible to other processes).
  virtual void Flush() {}
};

// Parses a whole decimal 32-bit integer: optional blanks, optional sign,
// digits, optional blanks. nullopt for anything else or on overflow.
std::optional<int32_t> ParseInt32(std::string_view text);

}  // namespace wirko
