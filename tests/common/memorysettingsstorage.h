#pragma once
// The settings store of tests: values in memory, never the user's.
#include <map>
#include <string>
#include <variant>

#include "core/settings/settingsstore.h"

namespace wirko {

// A settings store held in memory. Like a text configuration file, a string
// that holds a whole number reads as an integer and an integer reads as its
// decimal text.
class MemorySettingsStorage : public SettingsStorage {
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
