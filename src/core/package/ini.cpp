/*
 * Reads an ini file into a flat list of section, key and value entries and looks values up in it.
 * Load fetches the bytes and passes them to Parse, which replaces earlier entries; ReadString then
 * searches the list. ReadIniString does both for a single value and parses the file anew on each
 * call.
 */
#include "core/package/ini.h"

#include <filesystem>
#include <exception>
#include <fstream>
#include <iterator>
#include <string_view>

namespace wirko {

namespace {

std::string_view Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

bool IniFile::Load(const std::string& path) {
  entries_.clear();
  if (path.empty()) return false;
  // Building the path from char8_t makes it read as UTF-8 whatever the platform's narrow encoding
  // is.
  const std::filesystem::path p(
      std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
  std::error_code ec;
  // With an error code this check reports failure instead of throwing, and it also turns away
  // directories.
  if (!std::filesystem::is_regular_file(p, ec)) return false;
  std::string bytes;
  try {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
  } catch (const std::exception&) {
    return false;  // unreadable: as if missing
  }
  Parse(bytes);
  return true;
}

void IniFile::Parse(const std::string& bytes) {
  entries_.clear();
  std::string_view text(bytes);
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::string section;
  bool inSection = false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(pos, end - pos));
    // Skips one line-end character; the LF of a CRLF pair then yields an empty line, which is
    // ignored.
    pos = end + 1;
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      const size_t close = line.find(']');
      // A header without its closing bracket is skipped, so the keys after it still go to the
      // previous section.
      if (close == std::string_view::npos) continue;
      section = std::string(Trim(line.substr(1, close - 1)));
      inSection = true;
      continue;
    }
    const size_t eq = line.find('=');
    // Keys before the first section header are dropped. The split is at the first '=', so a=b=c
    // has the value b=c.
    if (!inSection || eq == std::string_view::npos) continue;
    std::string_view value = Trim(line.substr(eq + 1));
    // The size check keeps a lone quote from counting as both ends of a pair. Blanks inside the
    // quotes are kept, as trimming came first.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    entries_.push_back({section, std::string(Trim(line.substr(0, eq))), std::string(value)});
  }
}

std::string IniFile::ReadString(const std::string& section, const std::string& key) const {
  // Duplicates stay in the list in file order, so the scan returns the earliest.
  for (const Entry& e : entries_)
    if (EqualsNoCase(e.section, section) && EqualsNoCase(e.key, key)) return e.value;
  return {};
}

std::string ReadIniString(const std::string& path, const std::string& section,
                          const std::string& key) {
  IniFile ini;
  if (!ini.Load(path)) return {};
  return ini.ReadString(section, key);
}

}  // namespace wirko
