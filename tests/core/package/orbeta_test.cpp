/*
 * Tests how the program works with the surveying package around it: Orbeta.ini supplies the
 * catalogue and the active object, the program's own settings lie under one storage key, and
 * object names are turned into file paths. The fixture builds an installation on disk while the
 * settings stay in memory, so a typical test writes the configuration, calls Create with the
 * program directory and inspects the public fields. Tests that need only the configuration lookup
 * set ProgramDir themselves and skip Create. The last two tests cover sorting names and splitting
 * memo text.
 */
#include "core/package/orbeta.h"

#include <gtest/gtest.h>

#include "common/memorysettingsstorage.h"

#include <filesystem>
#include <fstream>

namespace wirko {
namespace {

namespace fs = std::filesystem;

// A package installation in a temporary folder: ROOT/bin is the program's
// directory, ROOT/Orbeta.ini the package configuration, ROOT/Obiekty the
// catalogue.
class OrbetaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder's, so tests running side by side do not share files.
    // Removing the folder first clears what an interrupted run left behind.
    root = fs::temp_directory_path() /
           ("wirko_orbeta_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root);
    fs::create_directories(root / "bin");
    // Only the path is set here; the folder is not created, and the test that needs object files
    // makes it.
    catalogue = (root / "Obiekty").string();
  }
  void TearDown() override { fs::remove_all(root); }

  void WriteConfig(const std::string& bytes) {
    // Binary mode keeps the bytes as given; text mode on Windows would turn each "\n" into "\r\n".
    std::ofstream out(root / "Orbeta.ini", std::ios::binary);
    out << bytes;
  }
  void WriteConfig(const std::string& obiekty, const std::string& path) {
    WriteConfig("[General]\r\nObiekty=" + obiekty + "\r\nPath=" + path + "\r\n");
  }
  std::string ProgramDir() const { return (root / "bin").string(); }

  fs::path root;
  std::string catalogue;
};

// The store starts empty, so Create has to fill the fields and also write them back. The object
// name is the part of Path below Obiekty, and the file names go under "1" to "31" with their
// number in IlePlikow.
TEST_F(OrbetaTest, CreateWritesTheDefaultsWhenTheKeyIsMissing) {
  WriteConfig(catalogue, catalogue + kPathSeparator + "Proj1");
  MemorySettingsStorage store;
  SurveyPackage orbeta;
  orbeta.Create(store, ProgramDir());

  EXPECT_EQ(store.ReadString(kOrbetaKey, "NazwaObiektu"), "Proj1");
  EXPECT_EQ(store.ReadInteger(kOrbetaKey, "LadujAktywny"), 1);
  EXPECT_EQ(store.ReadInteger(kOrbetaKey, "IlePlikow"), 31);
  EXPECT_EQ(store.ReadString(kOrbetaKey, "1"), "dlugosci");
  EXPECT_EQ(store.ReadString(kOrbetaKey, "3"), "katy");
  EXPECT_EQ(store.ReadString(kOrbetaKey, "24"), "xy1");
  EXPECT_EQ(store.ReadString(kOrbetaKey, "31"), "wy.gps");
  EXPECT_FALSE(store.ValueExists(kOrbetaKey, "32"));

  EXPECT_EQ(orbeta.CatalogueDir, catalogue);
  EXPECT_EQ(orbeta.ObjectName, "Proj1");
  EXPECT_TRUE(orbeta.LoadActive);
  EXPECT_EQ(orbeta.FileNames, DefaultObjectFileNames());
  EXPECT_EQ(orbeta.FileNames.size(), 31u);
}

TEST_F(OrbetaTest, WithoutPackageConfigurationEverythingIsEmpty) {
  MemorySettingsStorage store;
  SurveyPackage orbeta;
  orbeta.Create(store, ProgramDir());
  EXPECT_EQ(store.ReadString(kOrbetaKey, "NazwaObiektu"), "");
  EXPECT_EQ(orbeta.CatalogueDir, "");
  EXPECT_EQ(orbeta.ActiveObjectName(), "");
  // The predicate accepts any path, so missing files cannot be the reason for the empty list.
  EXPECT_TRUE(orbeta.ObjectFilePaths("Proj1", [](const std::string&) { return true; }).empty());
}

TEST_F(OrbetaTest, ThreeNamesSavedAfterThirtyOneReadBackAsThree) {
  MemorySettingsStorage store;
  SurveyPackage orbeta;
  orbeta.Create(store, ProgramDir());
  // The first Create stored 31 default names, and saving three replaces the count and the first of
  // them. Reading goes by the count, so the leftovers do not return.
  orbeta.FileNames = {"katy", "xy1", "wy.osn"};
  orbeta.ObjectName = "Proj2";
  orbeta.LoadActive = false;
  orbeta.SaveSettings(store);
  // Older numbered values stay behind, unread.
  EXPECT_EQ(store.ReadString(kOrbetaKey, "4"), "katy.b");

  SurveyPackage again;
  // The key exists by now, so Create has to read it and not put the defaults over it.
  again.Create(store, ProgramDir());
  EXPECT_EQ(again.FileNames, (std::vector<std::string>{"katy", "xy1", "wy.osn"}));
  EXPECT_EQ(again.ObjectName, "Proj2");
  EXPECT_FALSE(again.LoadActive);
}

TEST_F(OrbetaTest, DamagedValuesReadAsTheirDefaults) {
  WriteConfig(catalogue, catalogue + kPathSeparator + "Aktywny");
  MemorySettingsStorage store;
  // Text where a number belongs counts as damage: "nie" gives the default true, not false, and an
  // unreadable count gives the whole default list.
  store.WriteString(kOrbetaKey, "LadujAktywny", "nie");
  store.WriteString(kOrbetaKey, "IlePlikow", "dużo");
  SurveyPackage orbeta;
  orbeta.Create(store, ProgramDir());
  EXPECT_EQ(orbeta.ObjectName, "Aktywny");  // missing: the package's active object
  EXPECT_TRUE(orbeta.LoadActive);
  EXPECT_EQ(orbeta.FileNames, DefaultObjectFileNames());

  // A count beyond any real list, or below zero, is damage as well.
  for (int32_t count : {-1, 2000000000}) {
    store.WriteInteger(kOrbetaKey, "IlePlikow", count);
    orbeta.Create(store, ProgramDir());
    EXPECT_EQ(orbeta.FileNames, DefaultObjectFileNames()) << count;
  }

  // Missing numbered values give empty names.
  store.WriteInteger(kOrbetaKey, "IlePlikow", 2);
  store.WriteString(kOrbetaKey, "1", "katy");
  // Erased straight from the map, so that no value "2" is left whatever the Create calls above
  // wrote.
  store.keys[kOrbetaKey].erase("2");
  orbeta.Create(store, ProgramDir());
  EXPECT_EQ(orbeta.FileNames, (std::vector<std::string>{"katy", ""}));
}

// The first two cases hold on any platform, so both backslash and slash must be understood
// whatever kPathSeparator is. ProgramDir alone is enough to find the configuration, hence no
// Create.
TEST_F(OrbetaTest, ActiveObjectNameFromPath) {
  struct Case {
    std::string obiekty, path, want;
  };
  const std::string sep(1, kPathSeparator);
  const Case cases[] = {
      {"C:\\Orbeta\\Obiekty", "C:\\Orbeta\\Obiekty\\Proj1", "Proj1"},
      {"/home/geo/obiekty", "/home/geo/obiekty/Proj1", "Proj1"},
      {catalogue, catalogue + sep + "Proj1" + sep, "Proj1"},  // trailing separator
      {catalogue, catalogue, ""},                               // the catalogue itself
      {catalogue, "", ""},
      {"", "", ""},
      // A name that would lead out of the catalogue is no name.
      {catalogue, catalogue + sep + ".." + sep + "..", ""},
      {catalogue, catalogue + sep + "..", ""},
  };
  for (const Case& c : cases) {
    WriteConfig(c.obiekty, c.path);
    SurveyPackage orbeta;
    orbeta.ProgramDir = ProgramDir();
    EXPECT_EQ(orbeta.ActiveObjectName(), c.want) << c.path;
  }
}

// The bytes A3 F3 64 9F are "Łódź" in Windows-1250. The d is written as \x64 because a plain d
// after \xF3 would be read as one more hex digit. The encoding has to be told from the bytes,
// since nothing else in the file names it.
TEST_F(OrbetaTest, ConfigurationInWindows1250) {
  // "Obiekty" and "Path" with Polish letters, written by a Windows program.
  WriteConfig("[General]\r\nObiekty=C:\\Pomiary\r\nPath=C:\\Pomiary\\\xA3\xF3\x64\x9F\r\n");
  SurveyPackage orbeta;
  orbeta.ProgramDir = ProgramDir();
  EXPECT_EQ(orbeta.ActiveObjectName(), "Łódź");
  // A UTF-8 file is taken as it is.
  WriteConfig("[General]\nObiekty=/d/Pomiary\nPath=/d/Pomiary/Łódź\n");
  EXPECT_EQ(orbeta.ActiveObjectName(), "Łódź");
}

TEST_F(OrbetaTest, ConfigFileIsInTheParentOfTheProgramDirectory) {
  SurveyPackage orbeta;
  const std::string sep(1, kPathSeparator);
  orbeta.ProgramDir = sep + "opt" + sep + "orbeta" + sep + "wirko";
  EXPECT_EQ(orbeta.ConfigFilePath(), sep + "opt" + sep + "orbeta" + sep + "Orbeta.ini");
  // A trailing separator is no further level, so the same parent is found. A bare relative name,
  // as below, has no parent to look in and gives an empty path.
  orbeta.ProgramDir += sep;
  EXPECT_EQ(orbeta.ConfigFilePath(), sep + "opt" + sep + "orbeta" + sep + "Orbeta.ini");
  orbeta.ProgramDir = "wirko";
  EXPECT_EQ(orbeta.ConfigFilePath(), "");
}

TEST_F(OrbetaTest, InstalledProgramFallsBackToUserThenSystemConfig) {
  const std::string sep(1, kPathSeparator);
  PackageConfigPlaces places;
  places.userConfigDir = sep + "home" + sep + "Orbeta";
  places.systemConfigDir = sep + "etc" + sep + "orbeta";
  // The order is the precedence: the user's file comes before the system's.
  const std::vector<std::string> both = {places.userConfigDir + sep + "Orbeta.ini",
                                         places.systemConfigDir + sep + "Orbeta.ini"};
  // Fallbacks need a program directory whose last component is "bin", with or without a trailing
  // separator. "cabin" merely ends in the same letters, so comparing the end of the string would
  // not do.
  const struct {
    std::string programDir;
    bool named;
    bool fallsBack;
  } cases[] = {
      {sep + "usr" + sep + "bin", false, true},
      {sep + "usr" + sep + "local" + sep + "bin" + sep, false, true},
      {sep + "usr" + sep + "bin", true, false},  // WIRKO_PROGRAM_DIR keeps its one place
      {sep + "opt" + sep + "orbeta" + sep + "wirko", false, false},
      {"build" + sep + "src" + sep + "ui", false, false},
      {sep + "opt" + sep + "cabin", false, false},
  };
  for (const auto& c : cases) {
    places.programDir = c.programDir;
    places.programDirNamed = c.named;
    EXPECT_EQ(PackageConfigFallbacks(places), c.fallsBack ? both : std::vector<std::string>{})
        << c.programDir;
  }

  // With real files: the one beside the program first, then the user's, then
  // the system's; none of them gives the first place, read as empty.
  const fs::path usr = root / "usr", user = root / "user", system = root / "etc";
  for (const fs::path& dir : {usr / "bin", user, system}) fs::create_directories(dir);
  SurveyPackage orbeta;
  orbeta.ProgramDir = (usr / "bin").string();
  orbeta.FallbackConfigPaths = {(user / "Orbeta.ini").string(), (system / "Orbeta.ini").string()};
  // None of the three files exists yet, so the place beside the program is reported.
  EXPECT_EQ(orbeta.ConfigFilePath(), (usr / "Orbeta.ini").string());
  const auto write = [](const fs::path& file, const std::string& object) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next lookup.
    std::ofstream(file) << "[General]\nObiekty=/o\nPath=/o/" << object << "\n";
  };
  // The files appear from the lowest precedence to the highest, and each new one must win. The
  // same object has to notice it, so the configuration cannot be kept from an earlier call.
  write(system / "Orbeta.ini", "Systemowy");
  EXPECT_EQ(orbeta.ActiveObjectName(), "Systemowy");
  write(user / "Orbeta.ini", "Uzytkownika");
  EXPECT_EQ(orbeta.ActiveObjectName(), "Uzytkownika");
  write(usr / "Orbeta.ini", "Obok");
  EXPECT_EQ(orbeta.ActiveObjectName(), "Obok");
}

TEST_F(OrbetaTest, ObjectFilesInListOrderThatExist) {
  WriteConfig(catalogue, catalogue + kPathSeparator + "Aktywny");
  MemorySettingsStorage store;
  SurveyPackage orbeta;
  orbeta.Create(store, ProgramDir());
  fs::create_directories(root / "Obiekty" / "Proj1" / "kierunki");  // a directory, not a file
  // Empty files are enough. notatki.txt is not in the name list and must not appear; xy1 is
  // created before katy, but the result follows the list, where katy is third and xy1
  // twenty-fourth.
  for (const char* name : {"xy1", "katy", "notatki.txt"}) std::ofstream(root / "Obiekty" / "Proj1" / name);
  const auto isFile = [](const std::string& p) { return fs::is_regular_file(p); };
  const std::string dir = catalogue + kPathSeparator + "Proj1" + kPathSeparator;

  EXPECT_EQ(orbeta.ObjectFilePaths("Proj1", isFile),
            (std::vector<std::string>{dir + "katy", dir + "xy1"}));

  // Empty names and names that leave the object directory are skipped.
  orbeta.FileNames = {"", "xy1", "../Proj1/katy", "..", "katy"};
  EXPECT_EQ(orbeta.ObjectFilePaths("Proj1", isFile),
            (std::vector<std::string>{dir + "xy1", dir + "katy"}));
  // An empty name would address the catalogue itself and ".." the folder above it, so neither may
  // give paths.
  EXPECT_TRUE(orbeta.ObjectFilePaths("", isFile).empty());
  EXPECT_TRUE(orbeta.ObjectFilePaths("..", isFile).empty());

  // The object to load: the active one or the chosen one.
  orbeta.ObjectName = "Proj1";
  // LoadActive is still true from the defaults, so the package's active object goes before the
  // chosen Proj1.
  EXPECT_EQ(orbeta.ObjectNameToLoad(), "Aktywny");
  orbeta.LoadActive = false;
  EXPECT_EQ(orbeta.ObjectNameToLoad(), "Proj1");
}

// Letters follow the Polish alphabet: ł comes after l, ó after o, and ź before ż, so Lublin
// precedes łąka and źródło precedes żuraw. Sorting by bytes would put the capitals first and the
// Polish letters after z.
TEST(OrbetaNamesTest, SortedWithoutRegardToCase) {
  EXPECT_EQ(SortObjectNames({"b", "Zabrze", "ala", "Łódź", "Lublin", "ABC", "łąka", "Ostrów",
                             "Ósma", "żuraw", "źródło"}),
            (std::vector<std::string>{"ABC", "ala", "b", "Lublin", "łąka", "Łódź", "Ostrów",
                                      "Ósma", "Zabrze", "źródło", "żuraw"}));
}

// "\r\n", "\r" and "\n" each end one line. A break at the end of the text closes the last line and
// opens no further one, so "katy\nxy1\n" gives two lines and "\n" a single empty one. Joining
// writes no final break.
TEST(OrbetaNamesTest, MemoLines) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"katy", {"katy"}},
      {"katy\nxy1\n", {"katy", "xy1"}},
      {"katy\r\n\r\nxy1", {"katy", "", "xy1"}},
      {"katy\rxy1", {"katy", "xy1"}},
      {"\n", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitMemoLines(c.text), c.lines) << c.text;
  EXPECT_EQ(JoinMemoLines({"katy", "", "xy1"}), "katy\n\nxy1");
}

}  // namespace
}  // namespace wirko
