// Where the settings live and where the data folders are looked for.
#include "session/programfolders.h"

#include <gtest/gtest.h>

#include <functional>

#include "tempfiles.h"

namespace tarnel {
namespace {

struct SettingsCase {
  const char* name;
  std::function<void(const kit::TempDir& exe)> prepare;
  bool configHomeSet;
  bool beside;  // settings beside the program, else in the configuration folder
};

// GoogleTest finds this overload by argument type and uses it to show the parameter by name;
// without it the raw bytes of the struct would be printed.
void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.name; }

class SettingsLocation : public testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsLocation, followsTheFilesBesideTheProgram) {
  kit::TempDir exe, home, config;
  GetParam().prepare(exe);
  // Both variables are set for the scope so that the settings of whoever runs the test play no
  // part; nullopt stands for an unset variable.
  kit::ScopedEnvironment environment{
      {"HOME", home.path()},
      {"XDG_CONFIG_HOME", GetParam().configHomeSet ? std::optional(config.path()) : std::nullopt}};
  const ProgramFolders folders = ProgramFolders::For(exe.path());
  const std::string elsewhere =
      (GetParam().configHomeSet ? config.path() : home.path() + "/.config") + "/tarnel/Orvane.ini";
  EXPECT_EQ(folders.portable, GetParam().beside);
  // The path beside the program is joined with a backslash and always spelled Orvane.ini, even
  // where the file on disk is ORVANE.INI, so it is a game path that still needs matching by case.
  EXPECT_EQ(folders.settingsPath, GetParam().beside ? exe.path() + "\\Orvane.ini" : elsewhere);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SettingsLocation,
    testing::Values(
        SettingsCase{"nothingBesideGoesToTheConfigurationHome", [](const kit::TempDir&) {}, true, false},
        SettingsCase{"withoutXdgConfigHomeToDotConfig", [](const kit::TempDir&) {}, false, false},
        SettingsCase{"anOrvaneIniBesideStaysThere",
                     [](const kit::TempDir& exe) { kit::WriteFile(exe.Join("ORVANE.INI"), "[Options]\r\n"); }, true,
                     true},
        SettingsCase{"aPortableMarkInAWritableFolder",
                     [](const kit::TempDir& exe) { kit::WriteFile(exe.Join("portable"), ""); }, true, true},
        SettingsCase{"aFolderNamedOrvaneIniIsNoSettingsFile",
                     [](const kit::TempDir& exe) { kit::WriteFile(exe.Join("Orvane.ini/x"), ""); }, true, false}),
    [](const testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

// A relative value would depend on the working directory, so it is treated as if unset and the
// path falls back to .config below HOME.
TEST(SettingsLocation, aRelativeXdgConfigHomeIsIgnored) {
  kit::TempDir exe, home;
  kit::ScopedEnvironment environment{{"HOME", home.path()}, {"XDG_CONFIG_HOME", "relative/config"}};
  EXPECT_EQ(ProgramFolders::For(exe.path()).settingsPath, home.path() + "/.config/tarnel/Orvane.ini");
}

TEST(DataFolders, besideTheProgramThenInstalledThenTheUsers) {
  kit::TempDir prefix, data;
  kit::ScopedEnvironment environment{{"XDG_DATA_HOME", data.path()}};
  // The folders are listed before any of them exists, and their order is the order of search.
  const ProgramFolders folders = ProgramFolders::For(prefix.Join("bin"));
  ASSERT_EQ(folders.dataFolders,
            (std::vector<std::string>{prefix.Join("bin"), prefix.Join("share/tarnel"), data.Join("tarnel")}));

  kit::WriteFile(prefix.Join("share/tarnel/Language/English.lng"), "installed");
  kit::WriteFile(data.Join("tarnel/Language/English.lng"), "the user's");
  kit::WriteFile(data.Join("tarnel/Language/deutsch.lng"), "the user's");
  kit::WriteFile(prefix.Join("bin/Language/Zulu.LNG"), "beside");
  kit::WriteFile(prefix.Join("bin/Language/readme.txt"), "beside");
  // The lists of all folders are merged, with English.lng named once although two folders hold it.
  // Sorting ignores case, since byte order would put English and Zulu before deutsch; the ending
  // is matched without case as well.
  EXPECT_EQ(folders.ListFiles("Language", ".lng"),
            (std::vector<std::string>{"deutsch.lng", "English.lng", "Zulu.LNG"}));
  // The installed file is found before the user's, because share/tarnel comes earlier in the
  // search; deutsch.lng exists only in the last folder.
  EXPECT_EQ(folders.FindFile("Language", "English.lng"), prefix.Join("share/tarnel") + "\\Language\\English.lng");
  EXPECT_EQ(folders.FindFile("Language", "deutsch.lng"), data.Join("tarnel") + "\\Language\\deutsch.lng");
  EXPECT_EQ(folders.FindFile("Language", "missing.lng"), std::nullopt);
}

}  // namespace
}  // namespace tarnel
