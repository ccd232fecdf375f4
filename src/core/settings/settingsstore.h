#pragma once
// Per-user settings storage: named values under a key path such as
// "Software\Orbeta\Wirko\Ustawienia". Values are 32-bit integers or strings
// (UTF-8). The editor uses the platform's settings (registry or the user's
// configuration file); tests use the in-memory store below.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace wirko {

class TSettingsStore {
 public:
  virtual ~TSettingsStore() = default;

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
inline std::optional<int32_t> ParseInt32(const std::string& text) {
  size_t i = 0, n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  while (n > i && (text[n - 1] == ' ' || text[n - 1] == '\t')) --n;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == n) return std::nullopt;
  int64_t value = 0;
  for (; i < n; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    if (value > int64_t{INT32_MAX} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

// A store held in memory, for tests. Like a text configuration file, a string
// that holds a whole number reads as an integer and an integer reads as its
// decimal text.
class TMemorySettingsStore : public TSettingsStore {
 public:
  using Value = std::variant<int32_t, std::string>;
  std::map<std::string, std::map<std::string, Value>> keys;

  bool KeyExists(const std::string& key) const override { return keys.count(key) != 0; }

  void DeleteKey(const std::string& key) override {
    const std::string prefix = key + "\\";
    for (auto it = keys.begin(); it != keys.end();) {
      if (it->first == key || it->first.compare(0, prefix.size(), prefix) == 0)
        it = keys.erase(it);
      else
        ++it;
    }
  }

  bool ValueExists(const std::string& key, const std::string& name) const override {
    return Find(key, name) != nullptr;
  }

  std::optional<int32_t> ReadInteger(const std::string& key,
                                     const std::string& name) const override {
    const Value* v = Find(key, name);
    if (!v) return std::nullopt;
    if (const auto* i = std::get_if<int32_t>(v)) return *i;
    return ParseInt32(std::get<std::string>(*v));
  }

  std::optional<std::string> ReadString(const std::string& key,
                                        const std::string& name) const override {
    const Value* v = Find(key, name);
    if (!v) return std::nullopt;
    if (const auto* i = std::get_if<int32_t>(v)) return std::to_string(*i);
    return std::get<std::string>(*v);
  }

  void WriteInteger(const std::string& key, const std::string& name, int32_t value) override {
    keys[key][name] = value;
  }
  void WriteString(const std::string& key, const std::string& name,
                   const std::string& value) override {
    keys[key][name] = value;
  }

 private:
  const Value* Find(const std::string& key, const std::string& name) const {
    auto k = keys.find(key);
    if (k == keys.end()) return nullptr;
    auto v = k->second.find(name);
    return v == k->second.end() ? nullptr : &v->second;
  }
};

}  // namespace wirko
