/*
 * Drives the command line front end in-process and compares exit status, standard output and
 * standard error with fixed expectations. The fixture packs three entries into an archive in a
 * scratch folder before a test body runs, and the tests then name that archive by path. Expected
 * contents are not stored: the tests call the data generators again with the same arguments.
 * Status 1 stands for a request that was understood but could not be met, 2 for arguments that
 * make no command.
 */
#include "commands.h"

#include <gtest/gtest.h>

#include "clirun.h"

#include <filesystem>
#include <sstream>

#include "datbuilder.h"
#include "demoinstall.h"
#include "generators.h"
#include "homebuilder.h"
#include "installbuilder.h"
#include "tempfiles.h"

namespace tarnel {
namespace {

using kit::Bytes;
using kit::Storage;

CliRun RunCli(const std::vector<std::string>& args) { return RunCliCapturing(args); }

TEST(CliInstalls, printsTheGameFoldersFoundTheEditorsChoiceFirst) {
  kit::TempDir dir;
  // With links resolved beforehand, the folders printed can be compared as plain text with paths
  // built from `home`.
  const std::string home = std::filesystem::canonical(dir.path()).string();
  // WINEPREFIX is unset as well as HOME replaced, so a prefix on the developer's own machine
  // cannot add a folder to the answer.
  kit::ScopedEnvironment environment{{"HOME", home}, {"WINEPREFIX", std::nullopt}};
  CliRun none = RunCli({"installs"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_NE(none.err.find("no game folder found"), std::string::npos);

  kit::HomeBuilder(home).Game("GOG Games/Fallout").WinePrefix(".wine", "C:\\Fallout\\").Game(".wine/drive_c/Fallout");
  CliRun found = RunCli({"installs"});
  EXPECT_EQ(found.status, 0);
  // The game inside the Wine prefix comes first although the builder was given the GOG folder
  // first, so the order is the search's and not that of creation.
  EXPECT_EQ(found.out, home + "/.wine/drive_c/Fallout\n" + home + "/GOG Games/Fallout\n");
}

class Cli : public testing::Test {
 protected:
  void SetUp() override {
    // The three entries cover the three storage kinds, and are added out of sorted order so that
    // the listing test has something to sort.
    dat_.Add("ART\\ITEMS\\KNIFE.FRM", kit::BinaryData(20000, 1), Storage::Lzss);
    dat_.Add("TEXT\\ENGLISH\\GAME\\STAT.MSG", kit::TextLikeData(40000, 2), Storage::Mixed);
    dat_.Add("README.TXT", "plain", Storage::Stored32);
    dat_.WriteTo(archive_);
  }

  kit::TempDir dir_;
  // Initialised from `dir_`, so it has to stay declared after it.
  std::string archive_ = dir_.Join("MASTER.DAT");
  kit::DatBuilder dat_;
};

TEST_F(Cli, listsEntriesInSortedOrderWithTheirSizes) {
  CliRun run = RunCli({"dat", "list", archive_});
  EXPECT_EQ(run.status, 0);
  // Names come out in lower case with their backslashes kept, and the size is the unpacked one:
  // 20000 for an entry stored with LZSS.
  EXPECT_EQ(run.out, "art\\items\\knife.frm\t20000\nreadme.txt\t5\ntext\\english\\game\\stat.msg\t40000\n");
}

TEST_F(Cli, extractsOneEntryByteForByteWhateverTheCaseOfItsName) {
  CliRun run = RunCli({"dat", "extract", archive_, "Text\\English\\Game\\Stat.Msg", "-o", dir_.Join("stat.msg")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(kit::ReadFile(dir_.Join("stat.msg")), kit::TextLikeData(40000, 2));
}

TEST_F(Cli, missingEntryFailsWithAMessage) {
  CliRun run = RunCli({"dat", "extract", archive_, "nothing.txt", "-o", dir_.Join("x")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("nothing.txt"), std::string::npos);
  // A failed lookup must not leave an empty output file behind.
  EXPECT_FALSE(std::filesystem::exists(dir_.Join("x")));
}

TEST_F(Cli, extractsEveryEntryIntoFolders) {
  CliRun run = RunCli({"dat", "extract", archive_, "--all", "-o", dir_.Join("out")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(kit::ReadFile(dir_.Join("out/art/items/knife.frm")), kit::BinaryData(20000, 1));
  EXPECT_EQ(kit::ReadFile(dir_.Join("out/readme.txt")), Bytes({'p', 'l', 'a', 'i', 'n'}));
  EXPECT_EQ(kit::ReadFile(dir_.Join("out/text/english/game/stat.msg")), kit::TextLikeData(40000, 2));
}

TEST_F(Cli, refusesEntriesThatWouldLandOutsideTheFolder) {
  kit::DatBuilder evil;
  // Taken literally below the output folder, this name climbs two levels up.
  evil.Add("..\\..\\ESCAPE.TXT", "x", Storage::Stored32);
  evil.Add("SAFE.TXT", "ok", Storage::Stored32);
  evil.WriteTo(dir_.Join("EVIL.DAT"));
  CliRun run = RunCli({"dat", "extract", dir_.Join("EVIL.DAT"), "--all", "-o", dir_.Join("out")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("outside"), std::string::npos);
  // One refused entry makes the status 1 but does not stop the extraction: the entry after it is
  // still written.
  EXPECT_TRUE(std::filesystem::exists(dir_.Join("out/safe.txt")));
  EXPECT_FALSE(std::filesystem::exists(dir_.Join("escape.txt")));
}

TEST_F(Cli, damagedOrMissingArchivesAndBadArgumentsFailCleanly) {
  Bytes whole = dat_.Build();
  // The first 50 bytes of a valid archive; the iterator range needs the built archive to be at
  // least that long.
  kit::WriteFile(dir_.Join("CUT.DAT"), Bytes(whole.begin(), whole.begin() + 50));
  kit::WriteFile(dir_.Join("FOREIGN.DAT"), kit::RandomData(3000, 9));
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
  };
  // The first four are well-formed commands on something that is no readable archive and give 1;
  // the last three fail on the arguments themselves and give 2.
  const Case cases[] = {
      {"truncated", {"dat", "list", dir_.Join("CUT.DAT")}, 1},
      {"foreign", {"dat", "list", dir_.Join("FOREIGN.DAT")}, 1},
      {"missing", {"dat", "list", dir_.Join("NONE.DAT")}, 1},
      {"folderGivenAsArchive", {"dat", "list", dir_.path()}, 1},
      {"noCommand", {}, 2},
      {"unknownCommand", {"frobnicate"}, 2},
      {"extractWithoutOutput", {"dat", "extract", archive_, "readme.txt"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CliRun run = RunCli(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_FALSE(run.err.empty());
  }
}

TEST(CliFind, answersTheLocationAndSizeAsTheEditorsSearchPathDoes) {
  kit::TempDir game;
  kit::WriteDemoInstallation(game.path());
  CliRun run = RunCli({"find", game.path(), "TEXT\\ENGLISH\\GAME\\STAT.MSG"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The size is that of the patched message file in DATA, so the loose copy wins over a packed
  // one, and the location printed is the folder and not the file.
  EXPECT_EQ(run.out, game.Join("DATA") + "\t" + std::to_string(kit::DemoPatchedStatMsg().size()) + "\n");
  EXPECT_EQ(RunCli({"find", game.path(), "no\\such.file"}).status, 1);
}

TEST(CliFind, gameFolderWithoutFalloutCfgIsReported) {
  kit::TempDir game;
  // The folder exists but is empty, so the failure comes from the missing configuration and not
  // from a bad path.
  CliRun run = RunCli({"find", game.path(), "x"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Can't find: "), std::string::npos);
}

TEST(CliHelp, listsTheCommands) {
  CliRun run = RunCli({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("dat list"), std::string::npos);
  EXPECT_NE(run.out.find("find GAMEDIR"), std::string::npos);
}

}  // namespace
}  // namespace tarnel
