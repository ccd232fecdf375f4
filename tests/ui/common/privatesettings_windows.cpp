// Linked into every interface test on Windows: before main() runs, the
// process's HKEY_CURRENT_USER is pointed at a key of its own, removed when the
// test ends (a test that crashes leaves it in the build's Wine prefix), so the settings (registry values under
// HKEY_CURRENT_USER\Software\Orbeta\Wirko) a test writes and reads are its
// own, whatever other test runs beside it. Without a display named, the tests
// draw offscreen, with the fonts of WIRKO_TEST_FONT_DIR (Wine hands no QT_
// variable on to a Windows program) or else those of Windows.
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

class PrivateRegistryHive {
 public:
  PrivateRegistryHive() {
    path_ = L"Software\\WirkoTests\\" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(GetTickCount64());
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &hive_, nullptr) != ERROR_SUCCESS ||
        RegOverridePredefKey(HKEY_CURRENT_USER, hive_) != ERROR_SUCCESS) {
      // Without a hive of its own the test must not run on the real settings.
      std::abort();
    }
    if (!std::getenv("QT_QPA_PLATFORM")) _putenv_s("QT_QPA_PLATFORM", "offscreen");
    // Qt's offscreen platform reads the fonts of one folder.
    if (!std::getenv("QT_QPA_FONTDIR")) {
      if (const char* folder = std::getenv("WIRKO_TEST_FONT_DIR")) {
        _putenv_s("QT_QPA_FONTDIR", folder);
      } else if (const char* windows = std::getenv("WINDIR")) {
        _putenv_s("QT_QPA_FONTDIR", (std::string(windows) + "\\Fonts").c_str());
      }
    }
  }
  ~PrivateRegistryHive() {
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegCloseKey(hive_);
    RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, path_.c_str());
  }
  PrivateRegistryHive(const PrivateRegistryHive&) = delete;
  PrivateRegistryHive& operator=(const PrivateRegistryHive&) = delete;

 private:
  std::wstring path_;
  HKEY hive_ = nullptr;
};

const PrivateRegistryHive privateHive;

}  // namespace
