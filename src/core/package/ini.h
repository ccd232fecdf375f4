#pragma once
// A small reader of ini files ("[Section]" lines and "Key=Value" lines), as
// the survey package writes its configuration. Read only.
#include <string>
#include <utility>
#include <vector>

namespace wirko {

class IniFile {
 public:
  // Parses the file's bytes. A file that cannot be read leaves the object
  // empty and returns false.
  bool Load(const std::string& path);  // path in UTF-8
  void Parse(const std::string& bytes);

  // The value of key in section, with surrounding blanks and one pair of
  // matching quotes removed; empty when the section or the key is missing.
  // Section and key names are compared without regard to ASCII case; the
  // first occurrence counts.
  std::string ReadString(const std::string& section, const std::string& key) const;

 private:
  struct Entry {
    std::string section, key, value;
  };
  std::vector<Entry> entries_;
};

// One value of an ini file; empty when the file, the section or the key is
// missing.
std::string ReadIniString(const std::string& path, const std::string& section,
                          const std::string& key);

}  // namespace wirko
