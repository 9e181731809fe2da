#include "resources/discovery.h"

#include <gtest/gtest.h>

#include "datbuilder.h"
#include "installbuilder.h"
#include "platform/gamepath.h"
#include "platform/profile.h"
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
  kit::WriteFile(exe.Join("fallout.cfg"), "[system]\r\n");
  WriteProfileString(SettingsPathFor(exe.path()), "Options", "FalloutDir", "/games/fallout\\");
  EXPECT_EQ(FindGameDir(exe.path(), SettingsPathFor(exe.path())), "/games/fallout\\");
}

TEST(FindGameDir, programFolderHoldingFalloutCfgIsTheGameFolder) {
  kit::TempDir exe;
  EXPECT_EQ(FindGameDir(exe.path(), SettingsPathFor(exe.path())), std::nullopt);
  kit::WriteFile(exe.Join("FALLOUT.CFG"), "[system]\r\n");
  EXPECT_EQ(FindGameDir(exe.path(), SettingsPathFor(exe.path())), exe.path());
}

TEST(SearchPath, defaultsGiveFiveLocationsInPriorityOrder) {
  kit::TempDir game;
  InstallBuilder(game.path()).Cfg({}).Loose("DATA/x.txt", "x").Write();
  FileFinder finder;
  BuildSearchPath(finder, game.path());
  const std::string g = game.path();
  EXPECT_EQ(Paths(finder), (std::vector<std::string>{g + "\\patch000.dat", g + "\\data\\", g + "\\critter.dat",
                                                     g + "\\data\\", g + "\\master.dat"}));
}

TEST(SearchPath, configuredValuesAreResolvedAgainstTheGameFolderUnlessAbsolute) {
  kit::TempDir game, elsewhere;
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
    int32_t size = 0;
    auto bytes = finder.LoadFile(name, size);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), expected);
  }
}

TEST(CritterDirectory, masterPatchesWithOrWithoutTrailingBackslashGiveOneFolder) {
  for (std::string value : {"data", "data\\"}) {
    SCOPED_TRACE(value);
    kit::TempDir game;
    InstallBuilder(game.path()).Cfg({{"master_patches", value}}).Write();
    EXPECT_EQ(CritterDirectory(game.path()), game.path() + "\\data\\proto\\critters");
  }
}

TEST(CritterDirectory, defaultsToTheGamesDataFolder) {
  kit::TempDir game;
  InstallBuilder(game.path()).Cfg({}).Write();
  EXPECT_EQ(CritterDirectory(game.path()), game.path() + "\\data\\proto\\critters");
}

}  // namespace
}  // namespace tarnel
