/*
 * Checks how the game folder is found and how its configuration becomes an ordered list of places
 * to load files from. Most tests lay out fake program, game and home folders in temporary
 * directories and then call the search on them; the registry and Steam list readers get their text
 * directly. Results are mostly compared as whole lists, because order decides which installation
 * or which copy of a file wins. An InstallBuilder has to be finished with Write before the code
 * under test runs.
 */
#include "resources/discovery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "corecalls.h"
#include "datbuilder.h"
#include "homebuilder.h"
#include "installbuilder.h"
#include "platform/gamepath.h"
#include "platform/profile.h"
#include "resources/steamlibraries.h"
#include "resources/wineregistry.h"
#include "tempfiles.h"

namespace tarnel {
namespace {

using kit::InstallBuilder;

std::vector<std::string> Paths(const FileFinder& finder) {
  std::vector<std::string> paths;
  for (const FilesLocation& l : finder.locations) paths.push_back(l.path);
  return paths;
}

TEST(FindGameDir, settingsKeyComesFirstAndIsTakenAsStored) {
  kit::TempDir exe;
  // The program folder is made a valid game folder as well, so the result shows that the setting
  // wins over it. The configured folder is not created here, and its trailing backslash comes back
  // untouched.
  kit::InstallBuilder(exe.path()).Cfg({}).Write();
  WriteProfileString(SettingsPathFor(exe.path()), "Options", "FalloutDir", "/games/fallout\\");
  EXPECT_EQ(FindGameDir(exe.path(), SettingsPathFor(exe.path())), "/games/fallout\\");
}

TEST(FindGameDir, programFolderHoldingFalloutCfgIsTheGameFolder) {
  kit::TempDir exe;
  EXPECT_EQ(FindGameDir(exe.path(), SettingsPathFor(exe.path())), std::nullopt);
  // The upper-case file name shows that the configuration file is recognised in another letter
  // case, even on a case-sensitive file system.
  kit::InstallBuilder(exe.path()).CfgName("FALLOUT.CFG").Cfg({}).Write();
  EXPECT_EQ(FindGameDir(exe.path(), SettingsPathFor(exe.path())), exe.path());
}

// A fake home folder, named as the file system names it.
struct FakeHome {
  kit::TempDir dir;
  // Expected paths are compared as text, so links in the temporary directory's path are resolved
  // first; otherwise one folder could appear under two spellings.
  std::string home = std::filesystem::canonical(dir.path()).string();
  kit::HomeBuilder build{home};
  InstallationSearch search{home, ""};
};

struct InstallationCase {
  const char* name;
  std::function<void(kit::HomeBuilder&)> build;
  std::vector<std::string> expected;  // below the home folder, in order
};

// GoogleTest finds this overload by argument type and prints the case name in its messages instead
// of a dump of the object's bytes.
void PrintTo(const InstallationCase& c, std::ostream* out) { *out << c.name; }

class Installations : public testing::TestWithParam<InstallationCase> {};

TEST_P(Installations, areFoundInOrderOnce) {
  FakeHome fake;
  GetParam().build(fake.build);
  std::vector<std::string> expected;
  // Expected folders are relative because the temporary home differs on each run. The comparison
  // below covers the full list, so an extra or repeated folder fails as well.
  for (const std::string& folder : GetParam().expected) expected.push_back(fake.home + "/" + folder);
  EXPECT_EQ(FindInstallations(fake.search), expected);
}

// The lambda at the end turns each case name into part of the test name, so the names must be
// unique and limited to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    FakeHomes, Installations,
    testing::Values(
        InstallationCase{"wineRegistryThroughADriveMapping",
                         [](kit::HomeBuilder& h) {
                           // Drive D: maps to disks/games, so the registry value leads to
                           // disks/games/Spiele/Fallout. The folder on disk is SPIELE/FALLOUT, and
                           // the result carries that spelling without the trailing backslash.
                           h.WinePrefix(".wine", "D:\\Spiele\\Fallout\\").WineDrive(".wine", 'd', "disks/games");
                           h.Game("disks/games/SPIELE/FALLOUT", "FALLOUT.CFG");
                         },
                         {"disks/games/SPIELE/FALLOUT"}},
        InstallationCase{"wineRegistryOfA32BitInstallerInA64BitPrefix",
                         [](kit::HomeBuilder& h) {
                           // No drive mapping is set up for C:, which leads to the prefix's
                           // drive_c folder.
                           h.WinePrefix(".local/share/bottles/bottles/Games", "C:\\Interplay\\Fallout\\", true);
                           h.Game(".local/share/bottles/bottles/Games/drive_c/Interplay/Fallout");
                         },
                         {".local/share/bottles/bottles/Games/drive_c/Interplay/Fallout"}},
        InstallationCase{"steamLibraryListedInLibraryFoldersVdf",
                         [](kit::HomeBuilder& h) {
                           // Two libraries are listed but just the second holds the game, so the
                           // search has to go past Steam's own folder.
                           h.Steam(".local/share/Steam", {h.Join(".local/share/Steam"), h.Join("SteamLibrary")});
                           h.Game("SteamLibrary/steamapps/common/Fallout");
                         },
                         {"SteamLibrary/steamapps/common/Fallout"}},
        InstallationCase{"gogFolder", [](kit::HomeBuilder& h) { h.Game("GOG Games/Fallout"); }, {"GOG Games/Fallout"}},
        InstallationCase{"noneWhenNothingHoldsFalloutCfg",
                         [](kit::HomeBuilder& h) {
                           // Near misses: the registry names a folder that is never created, the
                           // Steam library holds "Fallout 2" instead of "Fallout", and no source
                           // points to Games/Other.
                           h.WinePrefix(".wine", "C:\\Games\\Fallout\\");
                           h.Steam(".steam/steam", {h.Join("SteamLibrary")});
                           h.Game("SteamLibrary/steamapps/common/Fallout 2");
                           h.Game("Games/Other");
                         },
                         {}},
        InstallationCase{"severalInTheOrderOfWineSteamAndGog",
                         [](kit::HomeBuilder& h) {
                           // The folders are created in a different order from the expected one,
                           // so creation order cannot produce the right answer by chance.
                           h.Game("GOG Games/Fallout");
                           // The link makes one Steam folder reachable by two paths; the game in
                           // it must still be listed once.
                           h.Steam(".local/share/Steam").Link(".steam/steam", ".local/share/Steam");
                           h.Game(".local/share/Steam/steamapps/common/Fallout");
                           h.WinePrefix("Games/fallout-lutris", "C:\\Fallout\\");
                           h.Game("Games/fallout-lutris/drive_c/Fallout");
                           h.Game("Games/fallout-lutris/drive_c/GOG Games/Fallout");
                         },
                         {"Games/fallout-lutris/drive_c/Fallout", ".local/share/Steam/steamapps/common/Fallout",
                          "GOG Games/Fallout", "Games/fallout-lutris/drive_c/GOG Games/Fallout"}}),
    [](const testing::TestParamInfo<InstallationCase>& info) { return std::string(info.param.name); });

TEST(Installations, winePrefixVariableComesBeforeTheUsualFolders) {
  FakeHome fake;
  fake.build.WinePrefix(".wine", "C:\\Fallout\\").Game(".wine/drive_c/Fallout");
  fake.build.WinePrefix("prefixes/mine", "C:\\Fallout\\").Game("prefixes/mine/drive_c/Fallout");
  fake.search.winePrefix = fake.home + "/prefixes/mine";
  // The prefix from the variable is put in front of the usual one and does not replace it.
  EXPECT_EQ(WinePrefixes(fake.search), (std::vector<std::string>{fake.home + "/prefixes/mine", fake.home + "/.wine"}));
  EXPECT_EQ(FindInstallations(fake.search).front(), fake.home + "/prefixes/mine/drive_c/Fallout");
}

TEST(ChooseGameDir, settingsThenTheProgramsFolderThenTheFirstInstallationFound) {
  FakeHome fake;
  kit::TempDir exe;
  fake.build.Game("GOG Games/Fallout");
  // This check must run before the next line writes a configuration into the program folder, which
  // from then on outranks the installation in the home folder.
  EXPECT_EQ(ChooseGameDir("", exe.path(), fake.search), fake.home + "/GOG Games/Fallout");
  kit::InstallBuilder(exe.path()).Cfg({}).Write();
  EXPECT_EQ(ChooseGameDir("", exe.path(), fake.search), exe.path());
  // The setting wins although this test never creates that folder.
  EXPECT_EQ(ChooseGameDir("/games/fallout\\", exe.path(), fake.search), "/games/fallout\\");
  EXPECT_EQ(ChooseGameDir("", "/nowhere", InstallationSearch{"/nowhere", ""}), std::nullopt);
}

// One lookup in kRegistry. `expected` is nullopt where the key or value is absent or the value is
// not a string.
struct RegistryCase {
  const char* name;
  const char* key;
  const char* value;
  std::optional<std::string> expected;
};

void PrintTo(const RegistryCase& c, std::ostream* out) { *out << c.name; }

class WineRegistry : public testing::TestWithParam<RegistryCase> {};

// Two layers of escaping apply: four backslashes here are two in the registry text and one in the
// value read. In "Accented", \x00e9 is one UTF-16 unit, while \xd83c\xdfae is a surrogate pair:
// 0x10000 + (0x3C << 10) + 0x3AE = 0x1F3AE, a single character of four UTF-8 bytes.
constexpr const char* kRegistry =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to \\\\Machine\n"
    "\n"
    "[Software\\\\Tarnel\\\\Paths] 1700000000\n"
    "#time=1da1b2c3d4e5f60\n"
    "@=\"default\"\n"
    "\"Plain\"=\"C:\\\\Games\\\\Fallout\\\\\"\n"
    "\"Quoted\"=\"say \\\"hi\\\"\"\n"
    "\"Accented\"=\"D:\\\\Spi\\x00e9le\\\\\\x263a \\xd83c\\xdfae\"\n"
    "\"Expanded\"=str(2):\"%ProgramFiles%\\\\Fallout\"\n"
    "\"Number\"=dword:00000001\n"
    "\"Tab\\tName\"=\"tab\"\n"
    "\n"
    "[Software\\\\Tarnel\\\\Paths\\\\Deeper] 1700000001\n"
    "\"Other\"=\"below\"\n";

TEST_P(WineRegistry, readsStringValues) {
  EXPECT_EQ(ReadWineRegistryString(kRegistry, GetParam().key, GetParam().value), GetParam().expected);
}

// The last cases guard against loose key matching: "Other" belongs to the Deeper subkey, and
// Software\Tarnel is merely the beginning of existing keys, so both lookups give nullopt.
INSTANTIATE_TEST_SUITE_P(
    Values, WineRegistry,
    testing::Values(RegistryCase{"escapedBackslashes", "Software\\Tarnel\\Paths", "Plain", "C:\\Games\\Fallout\\"},
                    RegistryCase{"namesInAnyLetterCaseAndALeadingBackslash", "\\SOFTWARE\\tarnel\\PATHS", "plain",
                                 "C:\\Games\\Fallout\\"},
                    RegistryCase{"escapedQuotes", "Software\\Tarnel\\Paths", "Quoted", "say \"hi\""},
                    RegistryCase{"utf16UnitsAsUtf8", "Software\\Tarnel\\Paths", "Accented",
                                 "D:\\Spi\u00e9le\\\u263a \U0001F3AE"},
                    RegistryCase{"expandableString", "Software\\Tarnel\\Paths", "Expanded", "%ProgramFiles%\\Fallout"},
                    RegistryCase{"defaultValue", "Software\\Tarnel\\Paths", "@", "default"},
                    RegistryCase{"escapedName", "Software\\Tarnel\\Paths", "Tab\tName", "tab"},
                    RegistryCase{"numberIsNoString", "Software\\Tarnel\\Paths", "Number", std::nullopt},
                    RegistryCase{"missingValue", "Software\\Tarnel\\Paths", "Missing", std::nullopt},
                    RegistryCase{"valueOfASubkeyIsNotTheKeys", "Software\\Tarnel\\Paths", "Other", std::nullopt},
                    RegistryCase{"missingKey", "Software\\Tarnel", "Plain", std::nullopt}),
    [](const testing::TestParamInfo<RegistryCase>& info) { return std::string(info.param.name); });

TEST(SteamLibraries, pathsOfTodaysAndOlderFilesWithEscapesAndComments) {
  // Here each numbered block holds its folder under "path", matched in any letter case and with
  // escaped quotes undone. The path inside the comment line must not be picked up.
  EXPECT_EQ(ReadSteamLibraryPaths("\"libraryfolders\"\n{\n"
                                  "  \"contentstatsid\" \"-123\"\n"
                                  "  \"0\" { \"path\" \"/home/me/.local/share/Steam\" \"apps\" { \"38400\" \"1\" } }\n"
                                  "  // a comment \"path\" \"/not/this\"\n"
                                  "  \"1\" { \"label\" \"\" \"PATH\" \"/mnt/My \\\"Games\\\"\" }\n"
                                  "}\n"),
            (std::vector<std::string>{"/home/me/.local/share/Steam", "/mnt/My \"Games\""}));
  // In the older layout the number maps straight to the folder. TimeNextStatsReport has the same
  // shape, so its value has to be told apart by the key.
  EXPECT_EQ(ReadSteamLibraryPaths("\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\"1\"\n"
                                  "\t\"1\"\t\"/mnt/games/SteamLibrary\"\n}\n"),
            (std::vector<std::string>{"/mnt/games/SteamLibrary"}));
  // The text ends after the key "path", before any value; the reader must stop there and return
  // nothing.
  EXPECT_TRUE(ReadSteamLibraryPaths("\"libraryfolders\" { \"0\" { \"path\"").empty());
}

TEST(SearchPath, defaultsGiveFiveLocationsInPriorityOrder) {
  kit::TempDir game;
  InstallBuilder(game.path()).Cfg({}).Loose("DATA/x.txt", "x").Write();
  FileFinder finder;
  BuildSearchPath(finder, game.path());
  const std::string g = game.path();
  // The data folder appears twice, once ahead of each main archive, because the critter and master
  // settings both default to it. Folders end in a backslash and archives do not.
  EXPECT_EQ(Paths(finder), (std::vector<std::string>{g + "\\patch000.dat", g + "\\data\\", g + "\\critter.dat",
                                                     g + "\\data\\", g + "\\master.dat"}));
}

TEST(SearchPath, configuredValuesAreResolvedAgainstTheGameFolderUnlessAbsolute) {
  kit::TempDir game, elsewhere;
  // Writing a file creates the Patches folder, which is then listed with a trailing backslash. The
  // missing_folder value is never created and stays without one.
  kit::WriteFile(elsewhere.Join("Patches/readme.txt"), "r");
  InstallBuilder(game.path())
      .Cfg({{"critter_patches", ""},
            {"critter_dat", "Z:\\nowhere\\critter.dat"},
            {"master_patches", elsewhere.Join("Patches")},
            {"master_dat", "missing_folder"}})
      .Write();
  FileFinder finder;
  BuildSearchPath(finder, game.path());
  const std::string g = game.path();
  EXPECT_EQ(Paths(finder), (std::vector<std::string>{g + "\\patch000.dat", g + "\\", "Z:\\nowhere\\critter.dat",
                                                     elsewhere.Join("Patches") + "\\", g + "\\missing_folder"}));
}

TEST(SearchPath, filesAreReadInPriorityOrderThroughTheWholeInstallation) {
  kit::TempDir game;
  InstallBuilder install(game.path());
  install.Cfg(kit::StandardSystemKeys());
  // Three of the names exist in two neighbouring layers, so each of them proves one step of the
  // order: patch over critter, critter over master, loose file over master. M.MSG exists in the
  // master archive alone and shows that the search reaches the last layer.
  install.Archive("PATCH000.DAT").Add("TEXT\\P.MSG", "patch");
  install.Archive("CRITTER.DAT").Add("TEXT\\P.MSG", "critter");
  install.Archive("CRITTER.DAT").Add("TEXT\\C.MSG", "critter");
  install.Archive("MASTER.DAT").Add("TEXT\\C.MSG", "master");
  install.Archive("MASTER.DAT").Add("TEXT\\L.MSG", "master");
  install.Archive("MASTER.DAT").Add("TEXT\\M.MSG", "master");
  install.Loose("Data/Text/L.msg", "loose");
  install.Write();
  FileFinder finder;
  BuildSearchPath(finder, game.path());
  for (auto [name, expected] : std::vector<std::pair<std::string, std::string>>{
           {"text\\p.msg", "patch"}, {"TEXT\\C.MSG", "critter"}, {"text\\l.msg", "loose"}, {"text\\m.msg", "master"}}) {
    SCOPED_TRACE(name);
    auto bytes = finder.LoadFile(name);
    // Has to be an ASSERT, since the next line dereferences the result.
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), expected);
  }
}

TEST(CritterDirectory, masterPatchesWithOrWithoutTrailingBackslashGiveOneFolder) {
  // Simply appending "\proto\critters" to the second value would double the backslash, so both
  // spellings must give the same path.
  for (std::string value : {"data", "data\\"}) {
    SCOPED_TRACE(value);
    kit::TempDir game;
    InstallBuilder(game.path()).Cfg({{"master_patches", value}}).Write();
    EXPECT_EQ(CritterDirectory(game.path()), game.path() + "\\data\\proto\\critters");
  }
}

TEST(CritterDirectory, defaultsToTheGamesDataFolder) {
  kit::TempDir game;
  // No master_patches value is passed here, so the folder has to come from the default, data.
  InstallBuilder(game.path()).Cfg({}).Write();
  EXPECT_EQ(CritterDirectory(game.path()), game.path() + "\\data\\proto\\critters");
}

}  // namespace
}  // namespace tarnel
