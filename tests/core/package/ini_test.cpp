/*
 * Checks reading of INI values from a file on disk, named by its path, and from text parsed in
 * memory. A value that cannot be found reads as an empty string, so a caller cannot tell a missing
 * key from an empty one.
 */
#include "core/package/ini.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace wirko {
namespace {

TEST(IniTest, MissingFileSectionOrKeyReadsEmpty) {
  const auto dir = std::filesystem::temp_directory_path() / "wirko_ini_test";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "Orbeta.ini").string();
  {
    std::ofstream out(path, std::ios::binary);
    out << "[General]\r\nObiekty=C:\\Orbeta\\Obiekty\r\n[Inne]\r\nPath=X\r\n";
  }
  EXPECT_EQ(ReadIniString(path, "General", "Obiekty"), "C:\\Orbeta\\Obiekty");
  EXPECT_EQ(ReadIniString(path, "General", "Path"), "");     // key only in another section
  EXPECT_EQ(ReadIniString(path, "Brak", "Obiekty"), "");     // no such section
  EXPECT_EQ(ReadIniString((dir / "nie_ma.ini").string(), "General", "Obiekty"), "");
  EXPECT_EQ(ReadIniString("", "General", "Obiekty"), "");
  EXPECT_EQ(ReadIniString(dir.string(), "General", "Obiekty"), "");  // a directory
  std::filesystem::remove_all(dir);
}

// Section and key names match in any case, and spaces around names and values go, as do the quotes
// around a value. A lone \r ends a line too. Of Path and PATH the first wins, and the value starts
// after the first equals sign, so Rowne gives a=b.
TEST(IniTest, SyntaxAsThePackageWritesIt) {
  IniFile ini;
  ini.Parse(
      "\xEF\xBB\xBF"
      "Path=before any section\n"
      "; comment\n"
      "[ general ]\n"
      "  Obiekty =  D:\\Dane\\Obiekty  \r"
      "Path=\"D:\\Dane\\Obiekty\\Proj 1\"\n"
      "PATH=second occurrence\n"
      "Pusty=\n"
      "bez znaku rownosci\n"
      "Rowne=a=b\n"
      "[Other]\n"
      "Obiekty=other\n");
  EXPECT_EQ(ini.ReadString("General", "Obiekty"), "D:\\Dane\\Obiekty");
  EXPECT_EQ(ini.ReadString("GENERAL", "path"), "D:\\Dane\\Obiekty\\Proj 1");
  EXPECT_EQ(ini.ReadString("General", "Pusty"), "");
  EXPECT_EQ(ini.ReadString("General", "Rowne"), "a=b");
  EXPECT_EQ(ini.ReadString("Other", "Obiekty"), "other");
}

}  // namespace
}  // namespace wirko
