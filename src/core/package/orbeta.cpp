/*
 * Finds the survey package's configuration file, derives the object catalogue and active object
 * from it, and combines them with the program's own stored settings. Create must run first: it
 * sets the program directory from which the configuration path is built, seeds a missing settings
 * key and then loads the fields the other methods use. Paths to an object's files are built only
 * from names that pass IsPlainName. The remaining functions handle UTF-8 by character for cutting
 * and sorting names, and turn lists into text box contents and back.
 */
#include "core/package/orbeta.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <utility>

#include "core/package/ini.h"
#include "core/text/cp1250.h"

namespace wirko {

namespace {

constexpr const char* kNameValue = "NazwaObiektu";
constexpr const char* kLoadActiveValue = "LadujAktywny";
constexpr const char* kCountValue = "IlePlikow";
// A count beyond this is a damaged value, not a list anyone keeps.
constexpr int32_t kMaxFileNames = 10000;

// A slash separates on every platform, a backslash only where it is kPathSeparator.
bool IsSeparator(char c) { return c == '/' || c == kPathSeparator; }

bool IsValidUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length, and 0 means it cannot start one.
    // Windows-1250 "ą" is 0xB9, a continuation byte pattern, so a text where it follows an ASCII
    // letter fails here and is converted by DecodeConfigText.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += len;
  }
  return true;
}

// The package is a Windows program and writes its configuration in
// Windows-1250; a file that is valid UTF-8 is taken as such.
std::string DecodeConfigText(const std::string& bytes) {
  return IsValidUtf8(bytes) ? bytes : Cp1250ToUtf8(bytes);
}

size_t CountCodePoints(const std::string& s) {
  size_t n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// s without its first `count` characters (code points).
std::string DropCodePoints(const std::string& s, size_t count) {
  // Each round passes one lead byte and its continuation bytes. A count larger than the text gives
  // an empty string.
  size_t i = 0;
  while (i < s.size() && count > 0) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    --count;
  }
  return s.substr(i);
}

// An empty dir yields a path at the root, which ConfigFilePath relies on when the program's folder
// lies directly under "/".
std::string JoinPath(const std::string& dir, const std::string& name) {
  if (!dir.empty() && IsSeparator(dir.back())) return dir + name;
  return dir + kPathSeparator + name;
}

std::vector<char32_t> DecodeUtf8(const std::string& s) {
  std::vector<char32_t> out;
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // ASCII, a stray byte and a sequence cut off by the end each become one element with the
    // byte's own value, so every name gets a sort key.
    if (len <= 1 || i + len > s.size()) {
      out.push_back(c);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits. "ą" is C4 85: 0xC4 & 0x1F is 4, and 4 * 64 + 5
    // gives 0x105.
    char32_t cp = c & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += len;
  }
  return out;
}

char32_t FoldCase(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  // In these ranges capitals are even and the small letter follows, as 0x104 to 0x105; in the next
  // ranges capitals are odd, as 0x141 to 0x142.
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c | 1;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
  if (c == 0x178) return 0xFF;
  return c;
}

// Sort weight of a case-folded character: Polish letters right after their
// base letter, everything else by code point.
uint64_t Weight(char32_t c) {
  switch (c) {
    case 0x105: return 'a' * 4 + 1;  // ą
    case 0x107: return 'c' * 4 + 1;  // ć
    case 0x119: return 'e' * 4 + 1;  // ę
    case 0x142: return 'l' * 4 + 1;  // ł
    case 0x144: return 'n' * 4 + 1;  // ń
    case 0xF3: return 'o' * 4 + 1;   // ó
    case 0x15B: return 's' * 4 + 1;  // ś
    case 0x17A: return 'z' * 4 + 1;  // ź
    case 0x17C: return 'z' * 4 + 2;  // ż
    default: return uint64_t{c} * 4;
  }
}

}  // namespace

const std::vector<std::string>& DefaultObjectFileNames() {
  // The order matters, because Create stores these names under the numbers 1, 2 and so on.
  static const std::vector<std::string> names = {
      "dlugosci",     "dlugosci.b",   "katy",     "katy.b",      "kierunki",     "obsbieg",
      "ortog",        "azymuty",      "wsg.osn",  "xy.sta",      "xyh.sta",      "h.sta",
      "xy.prz",       "h.prz",        "azymuty.gps", "dlugosci.gps", "kierunki.gps", "dxdydz.obs",
      "dxdydz_q.obs", "xyz.ref",      "blh.ref",  "bl.ref",      "h.ref",        "xy1",
      "xy2",          "xy.a",         "xy.b",     "wy.osn",      "wyxy.tra",     "wyh.osn",
      "wy.gps"};
  return names;
}

bool IsPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    // Both slashes are refused on every platform, whichever one is the separator there.
    if (c == '/' || c == '\\' || c == '\0') return false;
#ifdef _WIN32
    if (c == ':') return false;
#endif
  }
  return true;
}

void SurveyPackage::Create(SettingsStorage& store, const std::string& programDir) {
  // Must come before ReadPackageConfig, which finds the file through ProgramDir.
  // FallbackConfigPaths, if used, has to be filled before Create for the same reason.
  ProgramDir = programDir;
  if (!store.KeyExists(kOrbetaKey)) {
    store.DeleteKey(kOrbetaKey);
    const PackageConfig config = ReadPackageConfig();
    store.WriteString(kOrbetaKey, kNameValue, config.ActiveObjectName);
    store.WriteInteger(kOrbetaKey, kLoadActiveValue, 1);
    const auto& names = DefaultObjectFileNames();
    store.WriteInteger(kOrbetaKey, kCountValue, static_cast<int32_t>(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
      store.WriteString(kOrbetaKey, std::to_string(i + 1), names[i]);
    store.Flush();
  }

  const PackageConfig config = ReadPackageConfig();
  CatalogueDir = config.Catalogue;
  ObjectName = store.ReadString(kOrbetaKey, kNameValue).value_or(config.ActiveObjectName);
  LoadActive = store.ReadInteger(kOrbetaKey, kLoadActiveValue).value_or(1) != 0;
  const std::optional<int32_t> count = store.ReadInteger(kOrbetaKey, kCountValue);
  FileNames.clear();
  // A missing, negative or too large count brings back the default list, whereas a stored 0 is
  // respected and leaves the list empty.
  if (!count || *count < 0 || *count > kMaxFileNames) {
    FileNames = DefaultObjectFileNames();
    return;
  }
  // A missing numbered value becomes an empty name, so later names keep their positions;
  // ObjectFilePaths skips it as not plain.
  for (int32_t i = 1; i <= *count; ++i)
    FileNames.push_back(store.ReadString(kOrbetaKey, std::to_string(i)).value_or(std::string()));
}

// CatalogueDir is not written, since it belongs to the package's configuration and is read again
// by Create.
void SurveyPackage::SaveSettings(SettingsStorage& store) const {
  store.WriteString(kOrbetaKey, kNameValue, ObjectName);
  store.WriteInteger(kOrbetaKey, kLoadActiveValue, LoadActive ? 1 : 0);
  store.WriteInteger(kOrbetaKey, kCountValue, static_cast<int32_t>(FileNames.size()));
  for (size_t i = 0; i < FileNames.size(); ++i)
    store.WriteString(kOrbetaKey, std::to_string(i + 1), FileNames[i]);
  store.Flush();
}

std::vector<std::string> PackageConfigFallbacks(const PackageConfigPlaces& places) {
  if (places.programDirNamed) return {};
  std::string dir = places.programDir;
  while (dir.size() > 1 && IsSeparator(dir.back())) dir.pop_back();
  // cut ends just after the last separator. "/usr/bin/" is first trimmed to "/usr/bin", cut
  // becomes 5 and the rest is "bin". The comparison is case-sensitive.
  size_t cut = dir.size();
  while (cut > 0 && !IsSeparator(dir[cut - 1])) --cut;
  if (dir.substr(cut) != "bin") return {};
  std::vector<std::string> paths;
  for (const std::string* folder : {&places.userConfigDir, &places.systemConfigDir})
    if (!folder->empty()) paths.push_back(JoinPath(*folder, kOrbetaConfigName));
  return paths;
}

std::string ChooseConfigFile(const std::vector<std::string>& candidates,
                             const std::function<bool(const std::string&)>& isFile) {
  std::string first;
  for (const std::string& path : candidates) {
    if (path.empty()) continue;
    if (isFile(path)) return path;
    // Remembered so that the caller still gets a path when no candidate exists; the result is
    // empty only if every candidate is.
    if (first.empty()) first = path;
  }
  return first;
}

std::string SurveyPackage::ConfigFilePath() const {
  std::string dir = ProgramDir;
  while (dir.size() > 1 && IsSeparator(dir.back())) dir.pop_back();
  size_t cut = dir.size();
  while (cut > 0 && !IsSeparator(dir[cut - 1])) --cut;
  std::vector<std::string> candidates;
  // Without a separator there is no parent to name. For "/opt/orbeta/wirko" cut is 12, and
  // resizing to 11 leaves "/opt/orbeta".
  if (cut != 0) {
    dir.resize(cut - 1);  // without the last component and its separator
    candidates.push_back(JoinPath(dir, kOrbetaConfigName));
  }
  // With no fallbacks the parent's path is returned unchecked; a missing file then shows up as a
  // failed Load in ReadPackageConfig.
  if (FallbackConfigPaths.empty()) return candidates.empty() ? std::string() : candidates.front();
  candidates.insert(candidates.end(), FallbackConfigPaths.begin(), FallbackConfigPaths.end());
  return ChooseConfigFile(candidates, [](const std::string& path) {
    std::error_code error;
    // The char8_t string makes the library read the path as UTF-8 whatever the system's narrow
    // encoding. With the error argument, a failed query counts as no file instead of throwing.
    return std::filesystem::is_regular_file(
        std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()), error);
  });
}

PackageConfig SurveyPackage::ReadPackageConfig() const {
  IniFile ini;
  PackageConfig config;
  if (!ini.Load(ConfigFilePath())) return config;
  config.Catalogue = DecodeConfigText(ini.ReadString("General", "Obiekty"));
  // With catalogue "/dane" and path "/dane/Most/", 5 + 1 characters are dropped and the trailing
  // separator is trimmed, leaving "Most". Both texts are decoded first, so the count is in
  // characters, not bytes.
  const std::string path = DecodeConfigText(ini.ReadString("General", "Path"));
  // The active object's directory lies in the catalogue: its name is what
  // follows the catalogue path and one separator.
  std::string name = DropCodePoints(path, CountCodePoints(config.Catalogue) + 1);
  while (!name.empty() && IsSeparator(name.back())) name.pop_back();
  // A remainder that is empty or still holds a separator leaves the active name empty.
  if (IsPlainName(name)) config.ActiveObjectName = name;
  return config;
}

std::string SurveyPackage::ActiveObjectName() const { return ReadPackageConfig().ActiveObjectName; }

// With LoadActive set, the file is read on each call, so a change of active object in the package
// is followed without another Create.
std::string SurveyPackage::ObjectNameToLoad() const {
  return LoadActive ? ActiveObjectName() : ObjectName;
}

std::string SurveyPackage::ObjectDirectory(const std::string& name) const {
  if (CatalogueDir.empty() || !IsPlainName(name)) return {};
  return JoinPath(CatalogueDir, name);
}

std::vector<std::string> SurveyPackage::ObjectFilePaths(
    const std::string& name, const std::function<bool(const std::string&)>& isFile) const {
  std::vector<std::string> paths;
  const std::string dir = ObjectDirectory(name);
  if (dir.empty()) return paths;
  for (const std::string& file : FileNames) {
    if (!IsPlainName(file)) continue;
    std::string path = JoinPath(dir, file);
    if (isFile(path)) paths.push_back(std::move(path));
  }
  return paths;
}

std::vector<std::string> SortObjectNames(std::vector<std::string> names) {
  std::vector<std::pair<std::vector<uint64_t>, std::string>> keyed;
  keyed.reserve(names.size());
  for (std::string& name : names) {
    std::vector<uint64_t> key;
    for (char32_t c : DecodeUtf8(name)) key.push_back(Weight(FoldCase(c)));
    keyed.emplace_back(std::move(key), std::move(name));
  }
  // Pairs compare by key first and by the original text on a tie, so "Most" and "most", whose keys
  // are equal, still come out in a fixed order.
  std::sort(keyed.begin(), keyed.end());
  std::vector<std::string> sorted;
  sorted.reserve(keyed.size());
  for (auto& [key, name] : keyed) sorted.push_back(std::move(name));
  return sorted;
}

std::vector<std::string> SplitMemoLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) {
      lines.push_back(text.substr(pos));
      break;
    }
    lines.push_back(text.substr(pos, end - pos));
    // "\r\n" is one break, while a lone "\r" or "\n" also ends a line: "a\r\n\nb" gives "a", an
    // empty line and "b". After a final break pos equals the size and the loop stops.
    pos = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  return lines;
}

// Breaks go only between lines, so a last empty line does not survive the way back: "a" and ""
// join to "a\n", which splits into "a" alone.
std::string JoinMemoLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) text += '\n';
    text += lines[i];
  }
  return text;
}

}  // namespace wirko
