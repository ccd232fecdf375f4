// The settings on Windows are registry values under HKEY_CURRENT_USER:
// integers as REG_DWORD, texts as REG_SZ, exactly as written (no escapes of
// their own), and values another program wrote read back sensibly. The test's
// HKEY_CURRENT_USER is a key of its own (privatesettings_windows.cpp).
#include <windows.h>

#include <QtTest>
#include <optional>
#include <string>

#include "base/settingsstore.h"
#include "core/settings/ust.h"

namespace {

// Raw and WriteRaw spell out the same path as wide text. The two must stay equal, or the raw calls
// would look at another key than the store does.
const char* const kKey = wirko::kUstawieniaKey;  // Software\Orbeta\Wirko\Ustawienia

struct RawValue {
  DWORD type = REG_NONE;
  QByteArray bytes;
};

// Asks for the size first, with no buffer, then reads that many bytes. A missing key and a missing
// value both give nullopt.
std::optional<RawValue> Raw(const wchar_t* name) {
  HKEY key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Orbeta\\Wirko\\Ustawienia", 0, KEY_READ, &key) != ERROR_SUCCESS)
    return std::nullopt;
  RawValue value;
  DWORD size = 0;
  LSTATUS status = RegQueryValueExW(key, name, nullptr, &value.type, nullptr, &size);
  if (status == ERROR_SUCCESS) {
    value.bytes.resize(static_cast<int>(size));
    status = RegQueryValueExW(key, name, nullptr, &value.type, reinterpret_cast<BYTE*>(value.bytes.data()), &size);
  }
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) return std::nullopt;
  return value;
}

// Creates the key when it is missing, as it is after init. The size is in bytes and goes to the
// registry as given, so the caller decides whether a text has its terminating zero.
void WriteRaw(const wchar_t* name, DWORD type, const void* data, DWORD size) {
  HKEY key;
  QCOMPARE(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Orbeta\\Wirko\\Ustawienia", 0, nullptr, 0,
                           KEY_WRITE, nullptr, &key, nullptr),
           ERROR_SUCCESS);
  QCOMPARE(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
  RegCloseKey(key);
}

}  // namespace

class SettingsStoreWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  // Deletes the parent key, and the settings key under it goes too, so each test starts without
  // values.
  void init() { SettingsStore().DeleteKey("Software\\Orbeta\\Wirko"); }

  void integersAreDwordsAndTextsAreStrings() {
    wirko::SettingsStorage& store = SettingsStore();
    QVERIFY(!store.KeyExists(kKey));
    store.WriteInteger(kKey, "WielkoscCzcionki", 14);
    store.WriteInteger(kKey, "Ujemna", -3);
    // The at sign, quotes, comma and equals sign are characters that a format with escapes of its
    // own would alter.
    store.WriteString(kKey, "Tekst", "@Żółw, \"ą\" = 1");
    // Raw reads past the store, so the values have to be in the registry by now.
    store.Flush();
    QVERIFY(store.KeyExists(kKey));

    const auto size = Raw(L"WielkoscCzcionki");
    QVERIFY(size && size->type == REG_DWORD && size->bytes.size() == 4);
    QCOMPARE(*reinterpret_cast<const DWORD*>(size->bytes.constData()), DWORD{14});
    const auto text = Raw(L"Tekst");
    QVERIFY(text && text->type == REG_SZ);
    // No length is passed, so the conversion stops at the terminating zero, which the stored text
    // must therefore include.
    QCOMPARE(QString::fromWCharArray(reinterpret_cast<const wchar_t*>(text->bytes.constData())),
             QStringLiteral("@Żółw, \"ą\" = 1"));

    QCOMPARE(store.ReadInteger(kKey, "WielkoscCzcionki"), std::optional<int32_t>(14));
    QCOMPARE(store.ReadInteger(kKey, "Ujemna"), std::optional<int32_t>(-3));
    QCOMPARE(store.ReadString(kKey, "Tekst"), std::optional<std::string>("@Żółw, \"ą\" = 1"));
    QVERIFY(!store.ValueExists(kKey, "Brak"));
    // A missing value reads as empty, not as 0.
    QCOMPARE(store.ReadInteger(kKey, "Brak"), std::optional<int32_t>());

    store.DeleteKey("Software\\Orbeta\\Wirko");
    QVERIFY(!store.KeyExists(kKey));
    QVERIFY(!Raw(L"WielkoscCzcionki"));
  }

  // Values written by hand (regedit, a .reg file) or by another program.
  void valuesOfOtherKindsReadBackSensibly() {
    const wchar_t number[] = L" 12 ";
    WriteRaw(L"Tekstem", REG_SZ, number, sizeof number);
    const wchar_t unterminated[] = {L'4', L'2'};
    // Four bytes without a terminating zero: the reader has to take the length from the size.
    WriteRaw(L"BezZera", REG_SZ, unterminated, sizeof unterminated);
    const long long wide = 7;
    WriteRaw(L"Qword", REG_QWORD, &wide, sizeof wide);
    const char binary[] = {1, 2, 3};
    WriteRaw(L"Binarna", REG_BINARY, binary, sizeof binary);

    wirko::SettingsStorage& store = SettingsStore();
    QCOMPARE(store.ReadInteger(kKey, "Tekstem"), std::optional<int32_t>(12));
    QCOMPARE(store.ReadString(kKey, "BezZera"), std::optional<std::string>("42"));
    QCOMPARE(store.ReadInteger(kKey, "Qword"), std::optional<int32_t>(7));
    QVERIFY(store.ValueExists(kKey, "Binarna"));
    // The value exists, yet three binary bytes give no integer: ValueExists does not promise that
    // a read succeeds.
    QCOMPARE(store.ReadInteger(kKey, "Binarna"), std::optional<int32_t>());
  }
};

QTEST_MAIN(SettingsStoreWindowsTest)
#include "settingsstore_windows_test.moc"
