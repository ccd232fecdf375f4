#pragma once
// The survey package's object file set: where the package keeps its survey
// objects, which object to open and which of its files. The settings live
// under "Software\Orbeta\Wirko\Orbeta"; the package's own configuration file
// "Orbeta.ini" is only read.
#include <functional>
#include <string>
#include <vector>

#include "core/settings/settingsstore.h"

namespace wirko {

inline constexpr const char* kOrbetaKey = "Software\\Orbeta\\Wirko\\Orbeta";
inline constexpr const char* kOrbetaConfigName = "Orbeta.ini";

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// The file names opened by default, in order (31 names).
const std::vector<std::string>& DefaultObjectFileNames();

// What the package's configuration file says, in UTF-8.
struct PackageConfig {
  std::string Catalogue;         // "Obiekty": the object catalogue directory
  std::string ActiveObjectName;  // from "Path": the active object's name
};

// Where a program installed among the system's programs looks for
// "Orbeta.ini" when there is none in the parent of its folder.
struct PackageConfigPlaces {
  std::string programDir;       // the program's folder
  bool programDirNamed = false;  // given by WIRKO_PROGRAM_DIR (or a test), not found
  std::string userConfigDir;    // the user's configuration folder for Orbeta
  std::string systemConfigDir = "/etc/orbeta";
};

// The further places of "Orbeta.ini", in order: the user's, then the
// system's configuration folder; none when the program's folder was named
// or is not a "bin" folder (a build tree, the package's own folder), so that
// those keep only the parent of the program's folder.
std::vector<std::string> PackageConfigFallbacks(const PackageConfigPlaces& places);

// The first candidate that is a file (isFile), else the first candidate;
// empty candidates are passed over.
std::string ChooseConfigFile(const std::vector<std::string>& candidates,
                             const std::function<bool(const std::string&)>& isFile);

// A name that stays inside the directory it is joined to: not empty, not
// "." or "..", and without path separators.
bool IsPlainName(const std::string& name);

class SurveyPackage {
 public:
  std::string ProgramDir;    // directory of the program file (UTF-8)
  std::string CatalogueDir;  // read from the package configuration at Create
  std::string ObjectName;    // "NazwaObiektu"
  bool LoadActive = true;    // "LadujAktywny"
  std::vector<std::string> FileNames;  // "IlePlikow", "1" ... n
  // Places of "Orbeta.ini" tried after the parent of ProgramDir
  // (PackageConfigFallbacks).
  std::vector<std::string> FallbackConfigPaths;

  // Reads the package configuration and the settings. When the settings key
  // is missing, the default contents are written first.
  void Create(SettingsStorage& store, const std::string& programDir);
  // Writes the four kinds of values; numbered values above the new count
  // stay in the store unread.
  void SaveSettings(SettingsStorage& store) const;

  // "Orbeta.ini" in the parent directory of ProgramDir, or else the first
  // of FallbackConfigPaths that is a file; empty when ProgramDir has no
  // parent and there is no fallback.
  std::string ConfigFilePath() const;
  // Reads the configuration file afresh; missing file, section or keys give
  // empty texts.
  PackageConfig ReadPackageConfig() const;
  // The package's active object, from the configuration file (afresh).
  std::string ActiveObjectName() const;
  // The object a load opens: the active one or the chosen one.
  std::string ObjectNameToLoad() const;

  // CatalogueDir, separator, name; empty when the catalogue is unknown or
  // the name is not a plain name.
  std::string ObjectDirectory(const std::string& name) const;
  // The files of object `name` that exist (isFile), in list order; names
  // that are not plain names are skipped.
  std::vector<std::string> ObjectFilePaths(
      const std::string& name, const std::function<bool(const std::string&)>& isFile) const;
};

// Object names sorted alphabetically without regard to case (Polish letters
// follow their base letters).
std::vector<std::string> SortObjectNames(std::vector<std::string> names);

// The lines of a multi-line text box and back: a final line break does not
// start another line, an empty text has no lines.
std::vector<std::string> SplitMemoLines(const std::string& text);
std::string JoinMemoLines(const std::vector<std::string>& lines);

}  // namespace wirko
