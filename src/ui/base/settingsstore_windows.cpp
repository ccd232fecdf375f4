/*
 * Keeps settings as values in the registry under HKEY_CURRENT_USER. SettingsStore hands out one
 * RegistrySettingsStorage, which holds no state of its own: each method opens the key it is given
 * by path and closes it before it returns. Reads go through Read, which fetches the raw type and
 * bytes, and the typed readers then convert what they find, so a number stored as text can still
 * be read as an integer. Writes create the key when it is missing; reads leave the registry as it
 * was.
 */
#include "base/settingsstore.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include <QString>

namespace {

// A key path is a path under HKEY_CURRENT_USER ("Software\Orbeta\Wirko\Ustawienia");
// names and texts are UTF-8 here and UTF-16 for the registry.
std::wstring Wide(const std::string& text) { return QString::fromStdString(text).toStdWString(); }

// The length is explicit because registry text need not end in a NUL.
std::string Utf8(const wchar_t* text, size_t length) {
  return QString::fromWCharArray(text, static_cast<qsizetype>(length)).toStdString();
}

// An open registry key, closed when it goes.
class OpenKey {
 public:
  // With create set, the key and any missing keys along its path are made and opened for reading
  // and writing. Without it the key must exist and is opened for reading only, so looking a
  // setting up leaves no empty keys behind.
  OpenKey(const std::string& path, bool create) {
    const std::wstring wide = Wide(path);
    const LSTATUS status =
        create ? RegCreateKeyExW(HKEY_CURRENT_USER, wide.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                 KEY_READ | KEY_WRITE, nullptr, &key_, nullptr)
               : RegOpenKeyExW(HKEY_CURRENT_USER, wide.c_str(), 0, KEY_READ, &key_);
    // key_ is non-null exactly when the open succeeded; the destructor and operator bool both rest
    // on that.
    if (status != ERROR_SUCCESS) key_ = nullptr;
  }
  ~OpenKey() {
    if (key_) RegCloseKey(key_);
  }
  // A copy would close the same handle twice.
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;

  explicit operator bool() const { return key_ != nullptr; }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

// A value as the registry holds it: its type and its bytes.
struct RawValue {
  DWORD type = REG_NONE;
  std::vector<BYTE> bytes;
};

// Asks for the size, makes room, then asks for the bytes. A missing key, a missing value and any
// other failure all come back as nullopt.
std::optional<RawValue> Read(const std::string& key, const std::string& name) {
  OpenKey open(key, false);
  if (!open) return std::nullopt;
  const std::wstring wide = Wide(name);
  RawValue value;
  DWORD size = 0;
  // The value may grow between the two calls (another process writing it).
  for (int attempt = 0; attempt < 4; ++attempt) {
    LSTATUS status = RegQueryValueExW(open.get(), wide.c_str(), nullptr, &value.type, nullptr, &size);
    if (status != ERROR_SUCCESS) return std::nullopt;
    value.bytes.resize(size);
    status = RegQueryValueExW(open.get(), wide.c_str(), nullptr, &value.type,
                              value.bytes.empty() ? nullptr : value.bytes.data(), &size);
    if (status == ERROR_SUCCESS) {
      // The second call sets size to the bytes it really wrote, so a value that shrank in between
      // loses its unused tail.
      value.bytes.resize(size);
      return value;
    }
    // ERROR_MORE_DATA means the value outgrew the buffer: go round again with a fresh size. Any
    // other error is final.
    if (status != ERROR_MORE_DATA) return std::nullopt;
  }
  return std::nullopt;
}

// The text of a REG_SZ or REG_EXPAND_SZ value, without its closing NUL
// (which a value written by another program may lack).
std::string Text(const RawValue& value) {
  const auto* chars = reinterpret_cast<const wchar_t*>(value.bytes.data());
  // Counts whole UTF-16 units and then drops every closing NUL, not just one: 8 bytes holding "ab"
  // and two NULs are 4 units and give a length of 2.
  size_t length = value.bytes.size() / sizeof(wchar_t);
  while (length > 0 && chars[length - 1] == L'\0') --length;
  return Utf8(chars, length);
}

class RegistrySettingsStorage : public wirko::SettingsStorage {
 public:
  bool KeyExists(const std::string& key) const override { return static_cast<bool>(OpenKey(key, false)); }

  void DeleteKey(const std::string& key) override {
    // RegDeleteKeyW refuses a key that still has subkeys, so what lies beneath goes first.
    RegDeleteTreeW(HKEY_CURRENT_USER, Wide(key).c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, Wide(key).c_str());
  }

  bool ValueExists(const std::string& key, const std::string& name) const override {
    return Read(key, name).has_value();
  }

  std::optional<int32_t> ReadInteger(const std::string& key, const std::string& name) const override {
    const std::optional<RawValue> value = Read(key, name);
    if (!value) return std::nullopt;
    switch (value->type) {
      case REG_DWORD:
        // The size is checked before the copy because a value's type says nothing certain about
        // how many bytes were stored with it.
        if (value->bytes.size() != sizeof(DWORD)) return std::nullopt;
        {
          DWORD number;
          memcpy(&number, value->bytes.data(), sizeof number);
          // Restores the sign WriteInteger stored away: 0xFFFFFFFF reads as -1.
          return static_cast<int32_t>(number);
        }
      case REG_QWORD:
        if (value->bytes.size() != sizeof(int64_t)) return std::nullopt;
        {
          int64_t number;
          memcpy(&number, value->bytes.data(), sizeof number);
          // A number outside 32 bits is refused, not cut down: 2147483648 gives nullopt.
          if (number < INT32_MIN || number > INT32_MAX) return std::nullopt;
          return static_cast<int32_t>(number);
        }
      case REG_SZ:
      case REG_EXPAND_SZ:
        return wirko::ParseInt32(Text(*value));
      default:
        return std::nullopt;  // a kind of value that is no integer
    }
  }

  // nullopt means the value could not be read; an empty string means it is there but has no text
  // form here, or is empty text itself.
  std::optional<std::string> ReadString(const std::string& key, const std::string& name) const override {
    const std::optional<RawValue> value = Read(key, name);
    if (!value) return std::nullopt;
    switch (value->type) {
      case REG_SZ:
      case REG_EXPAND_SZ:
        return Text(*value);
      case REG_DWORD:
        if (value->bytes.size() != sizeof(DWORD)) return std::string();
        {
          DWORD number;
          memcpy(&number, value->bytes.data(), sizeof number);
          // Printed as signed, so that it agrees with ReadInteger: 0xFFFFFFFF gives "-1".
          return std::to_string(static_cast<int32_t>(number));
        }
      default:
        return std::string();
    }
  }

  void WriteInteger(const std::string& key, const std::string& name, int32_t value) override {
    OpenKey open(key, true);
    if (!open) return;
    const DWORD number = static_cast<DWORD>(value);
    RegSetValueExW(open.get(), Wide(name).c_str(), 0, REG_DWORD,
                   reinterpret_cast<const BYTE*>(&number), sizeof number);
  }

  void WriteString(const std::string& key, const std::string& name, const std::string& value) override {
    OpenKey open(key, true);
    if (!open) return;
    const std::wstring text = Wide(value);
    // The size is in bytes and counts the closing NUL: "abc" takes (3 + 1) * 2 = 8. Text takes the
    // NUL off again on reading.
    RegSetValueExW(open.get(), Wide(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }
};

}  // namespace

wirko::SettingsStorage& SettingsStore() {
  // Built on the first call and kept until the program ends, so the reference stays valid for
  // callers that hold on to it.
  static RegistrySettingsStorage store;
  return store;
}
