// Where tarnel-cli writes: a path the user gives is taken exactly as written
// and only ever replaces a regular file, links are written through to their
// file, a game folder's own backslash is part of its name, and no write
// makes a save the loader would refuse.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "clirun.h"
#include "datbuilder.h"
#include "demoinstall.h"
#include "gamenames.h"
#include "platform/bytes.h"
#include "savegame/savechecks.h"
#include "savegame/savedat.h"
#include "tempfiles.h"

namespace tarnel {
namespace {

namespace fs = std::filesystem;

// A demo installation of the test's own, written to by the commands.
class CliWrites : public CliDemoGame {
 protected:
  // Things never replaced by a write, made in `folder`: a FIFO, a folder
  // and, where the test runs as root (as in CI), a device node.
  static std::vector<std::string> NoRegularFiles(const kit::TempDir& folder) {
    // Both paths come first and are made in any case; the device node follows only if it could be
    // made, so callers get two or three paths.
    std::vector<std::string> paths = {folder.Join("fifo"), folder.Join("folder")};
    EXPECT_EQ(mkfifo(paths[0].c_str(), 0600), 0);
    fs::create_directories(paths[1]);
    // Device 1, 3 is the null device on Linux. Without the privilege mknod fails and the case is
    // left out rather than failing the test.
    if (mknod(folder.Join("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) paths.push_back(folder.Join("null"));
    return paths;
  }

  kit::TempDir files_;
};

// The first demo item's inventory fid as text for the art command: 0x, eight hexadecimal digits
// and the terminator take 11 of the 16 bytes.
std::string FidOfFirstItem() {
  char fid[16];
  std::snprintf(fid, sizeof fid, "0x%08X", kit::DemoGameData().items.front().proto.inventoryFid);
  return fid;
}

TEST_F(CliWrites, artWritesThePathAsWrittenBesideAFileThatDiffersOnlyInLetterCase) {
  // Both spellings can exist side by side only on a file system that tells letter case apart.
  kit::WriteFile(files_.Join("picture.bmp"), "the user's own picture");
  CliRun run = RunCli({"art", game_.path(), FidOfFirstItem(), "-o", files_.Join("Picture.bmp")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(kit::ReadFile(files_.Join("picture.bmp")), kit::Bytes(std::string_view("the user's own picture").begin(),
                                                                  std::string_view("the user's own picture").end()));
  // A BMP file begins with the letters BM.
  EXPECT_EQ(kit::ReadFile(files_.Join("Picture.bmp")).at(0), 'B');
}

TEST_F(CliWrites, filesTheUserNamesAreReadOnlyAsWritten) {
  ASSERT_EQ(RunCli({"section", game_.path(), "SLOT01", "4", "-o", files_.Join("MAPS.BIN")}).status, 0);
  const kit::Bytes original = kit::ReadFile(Save("SLOT01"));
  // Only MAPS.BIN exists, so the lower-case name must fail as a file that is not there, and the
  // message must name the path as it was typed.
  CliRun put = RunCli({"section", game_.path(), "SLOT01", "4", "--put", files_.Join("maps.bin")});
  EXPECT_EQ(put.status, 1);
  EXPECT_NE(put.err.find(files_.Join("maps.bin")), std::string::npos) << put.err;
  EXPECT_EQ(RunCli({"section", game_.path(), "SLOT01", "4", "--put", files_.Join("MAPS.BIN")}).status, 0);
  EXPECT_EQ(kit::ReadFile(Save("SLOT01")), original);  // the same bytes put back

  kit::DatBuilder dat;
  dat.Add("README.TXT", "plain", kit::Storage::Stored32);
  dat.WriteTo(files_.Join("SMALL.DAT"));
  // The same rule for an archive named on the command line: the spelling must match, although
  // names inside an archive are found in other letter case, as readme.txt is below.
  EXPECT_EQ(RunCli({"dat", "list", files_.Join("small.dat")}).status, 1);
  EXPECT_EQ(RunCli({"dat", "list", files_.Join("SMALL.DAT")}).status, 0);
}

TEST_F(CliWrites, outputPathsThatAreNoRegularFilesAreRefusedWithExitTwo) {
  const std::string fid = FidOfFirstItem();
  kit::DatBuilder dat;
  dat.Add("README.TXT", "plain", kit::Storage::Stored32);
  dat.WriteTo(files_.Join("SMALL.DAT"));
  for (const std::string& path : NoRegularFiles(files_)) {
    SCOPED_TRACE(path);
    // symlink_status looks at the path itself without following a link, so a path replaced by a
    // regular file would show as a changed type.
    const auto type = fs::symlink_status(path).type();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"art", game_.path(), fid, "-o", path},
          {"section", game_.path(), "SLOT01", "4", "-o", path},
          {"dat", "extract", files_.Join("SMALL.DAT"), "readme.txt", "-o", path}}) {
      // Three commands that write a file each get the same path, since each of them must refuse
      // it.
      CliRun run = RunCli(args);
      EXPECT_EQ(run.status, 2) << args[0];
      EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(fs::symlink_status(path).type(), type);
    }
  }
  // An entry of --all that lands on a FIFO is refused; the others are written.
  kit::TempDir out;
  fs::create_directories(out.Join("sub"));
  // Entries are extracted under lower-case names, so README.TXT lands exactly on this FIFO.
  ASSERT_EQ(mkfifo(out.Join("readme.txt").c_str(), 0600), 0);
  // The builder still holds README.TXT, so the rewritten archive has two entries: one that is
  // refused and one that can be written.
  dat.Add("SUB\\OTHER.TXT", "other", kit::Storage::Stored32);
  dat.WriteTo(files_.Join("SMALL.DAT"));
  CliRun all = RunCli({"dat", "extract", files_.Join("SMALL.DAT"), "--all", "-o", out.path()});
  // One refused entry is enough for status 2, even though the other was written.
  EXPECT_EQ(all.status, 2);
  EXPECT_EQ(fs::status(out.Join("readme.txt")).type(), fs::file_type::fifo);
  // "other" is five bytes long, and the backslash in the entry's name has become a folder
  // separator.
  EXPECT_EQ(kit::ReadFile(out.Join("sub/other.txt")).size(), 5u);
}

TEST_F(CliWrites, outputPathsThatNameNoFileAreBadArguments) {
  const std::string fid = FidOfFirstItem();
  kit::DatBuilder dat;
  dat.Add("README.TXT", "plain", kit::Storage::Stored32);
  dat.WriteTo(files_.Join("SMALL.DAT"));
  // An empty path, a trailing slash, and last components . and .. all leave no file name to write
  // to. newdir does not exist, so a command that made folders before looking at the path would
  // leave it behind.
  for (const std::string& path :
       {std::string(), files_.Join("newdir") + "/", files_.Join("newdir/."), files_.Join("newdir/..")}) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"art", game_.path(), fid, "-o", path},
          {"section", game_.path(), "SLOT01", "4", "-o", path},
          {"export", game_.path(), "SLOT01", "-o", path},
          {"dat", "extract", files_.Join("SMALL.DAT"), "readme.txt", "-o", path}}) {
      SCOPED_TRACE(testing::PrintToString(args));
      const CliRun run = RunCli(args);
      EXPECT_EQ(run.status, 2) << run.err;
      EXPECT_EQ(run.out, "");
      EXPECT_FALSE(run.err.empty());
    }
  }
  EXPECT_EQ(RunCli({"dat", "extract", files_.Join("SMALL.DAT"), "--all", "-o", ""}).status, 2);
  EXPECT_FALSE(fs::exists(files_.Join("newdir")));
  // A relative path, so this looks in the working directory, where an empty output path joined
  // with an entry's name would land.
  EXPECT_FALSE(fs::exists("readme.txt"));
}

TEST_F(CliWrites, outputThroughALinkReplacesItsFileAndKeepsTheLink) {
  kit::WriteFile(files_.Join("real/maps.bin"), "old");
  fs::create_symlink(files_.Join("real/maps.bin"), files_.Join("maps.lnk"));
  CliRun run = RunCli({"section", game_.path(), "SLOT01", "4", "-o", files_.Join("maps.lnk")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::is_symlink(files_.Join("maps.lnk")));
  // The last column of the output is the size; stoul stops at the line's end.
  const size_t size = std::stoul(run.out.substr(run.out.rfind('\t') + 1));
  EXPECT_EQ(kit::ReadFile(files_.Join("real/maps.bin")).size(), size);
  // The folder of this link's target does not exist. The command must refuse it rather than make
  // the folder.
  fs::create_symlink(files_.Join("nowhere/maps.bin"), files_.Join("dangling.lnk"));
  EXPECT_EQ(RunCli({"section", game_.path(), "SLOT01", "4", "-o", files_.Join("dangling.lnk")}).status, 2);
  EXPECT_FALSE(fs::exists(files_.Join("nowhere")));
}

// Players keep their saves in synced folders and link them into the game.
TEST_F(CliWrites, aSaveAndAMapSaveThatAreLinksAreWrittenThroughToTheirFiles) {
  kit::TempDir synced;
  const std::string slot = game_.Join("DATA/SAVEGAME/SLOT01");
  // rename works only within one file system, so the scratch folders of the game and of synced
  // have to share one.
  fs::rename(slot + "/SAVE.DAT", synced.Join("SAVE.DAT"));
  fs::rename(slot + "/V13ENT.SAV", synced.Join("V13ENT.SAV"));
  fs::create_symlink(synced.Join("SAVE.DAT"), slot + "/SAVE.DAT");
  fs::create_symlink(synced.Join("V13ENT.SAV"), slot + "/V13ENT.SAV");
  // Both files are read before any command runs; the save's bytes are needed again for the
  // comparison with the backup.
  const kit::Bytes save = kit::ReadFile(synced.Join("SAVE.DAT")), map = kit::ReadFile(synced.Join("V13ENT.SAV"));

  CliRun gvar = RunCli({"gvar", game_.path(), "SLOT01", "0", "77"});
  ASSERT_EQ(gvar.status, 0) << gvar.err;
  CliRun mapvar = RunCli({"mapvars", game_.path(), "SLOT01", "V13ENT.SAV", "0", "55"});
  ASSERT_EQ(mapvar.status, 0) << mapvar.err;
  EXPECT_TRUE(fs::is_symlink(slot + "/SAVE.DAT"));
  EXPECT_TRUE(fs::is_symlink(slot + "/V13ENT.SAV"));
  // The links staying links is not enough: the new bytes must have arrived in the files behind
  // them.
  EXPECT_NE(kit::ReadFile(synced.Join("SAVE.DAT")), save);
  EXPECT_NE(kit::ReadFile(synced.Join("V13ENT.SAV")), map);
  EXPECT_TRUE(OutputLines(RunCli({"gvar", game_.path(), "SLOT01", "0"}).out).at(0).find("77") != std::string::npos);
  EXPECT_EQ(RunCli({"mapvars", game_.path(), "SLOT01", "V13ENT.SAV"}).out.find("0:"), 0u);
  // The backup store holds what the links led to before.
  std::vector<std::string> copies = OutputLines(RunCli({"backup", "list", game_.path(), "SLOT01"}).out);
  // Two files were written, but the slot's listing holds one copy, and the comparison below shows
  // it to be the save's.
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(kit::ReadFile(copies[0].substr(copies[0].rfind('\t') + 1)), save);
  // A default-made iterator is the end iterator, so this says that the folder is not empty.
  EXPECT_EQ(fs::directory_iterator(synced.path()) == fs::directory_iterator(), false);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(synced.path())) left.push_back(entry.path().filename().string());
  // A folder is listed in no fixed order. The exact list also shows that no temporary file is left
  // beside the two.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"SAVE.DAT", "V13ENT.SAV"}));
}

// The game folder "back\slash" beside a folder "back" holding another
// installation in "slash": the commands read and write the folder given.
TEST(CliGameFolder, aFolderWhoseNameHoldsABackslashIsTakenAsItIs) {
  kit::TempDir root, exe, store;
  // The gvar edit below makes a backup, which this sends to a scratch folder instead of the user's
  // own data folder.
  kit::ScopedEnvironment environment{{"XDG_DATA_HOME", store.path()}};
  // One folder name with a single backslash in it. Turned into a slash, it would lead to the other
  // installation made below.
  const std::string game = root.Join("back\\slash");
  kit::WriteDemoInstallation(game);
  kit::WriteDemoInstallation(root.Join("back/slash"));
  // With one slot fewer here, the three lines expected from slots tell which of the two folders
  // was read.
  fs::remove_all(root.Join("back/slash/DATA/SAVEGAME/SLOT02"));
  const std::string decoySave = root.Join("back/slash/DATA/SAVEGAME/SLOT01/SAVE.DAT");
  const kit::Bytes decoy = kit::ReadFile(decoySave);

  CliRun slots = RunCliCapturing({"slots", game}, exe.path());
  ASSERT_EQ(slots.status, 0) << slots.err;
  EXPECT_EQ(OutputLines(slots.out).size(), 3u) << slots.out;
  CliRun set = RunCliCapturing({"gvar", game, "SLOT01", "0", "4242"}, exe.path());
  ASSERT_EQ(set.status, 0) << set.err;
  CliRun read = RunCliCapturing({"gvar", game, "SLOT01"}, exe.path());
  ASSERT_EQ(read.status, 0) << read.err;
  EXPECT_NE(OutputLines(read.out).at(0).find("4242"), std::string::npos) << read.out;
  // The decoy keeps its bytes while the save in the given folder changes; one check without the
  // other could miss a write to the wrong folder.
  EXPECT_EQ(kit::ReadFile(decoySave), decoy);
  EXPECT_NE(kit::ReadFile(game + "/DATA/SAVEGAME/SLOT01/SAVE.DAT"), decoy);
}

TEST_F(CliWrites, aSectionThatWouldMakeTheSaveTooLargeToOpenIsRefusedBeforeAnythingIsWritten) {
  const kit::Bytes original = kit::ReadFile(Save("SLOT01"));
  ASSERT_EQ(RunCli({"section", game_.path(), "SLOT01", "17", "-o", files_.Join("rest.bin")}).status, 0);
  // The slot's own section is the starting point, so everything but the party list stays as the
  // game data had it.
  const kit::Bytes rest = kit::ReadFile(files_.Join("rest.bin"));
  // The number of party members, stored big-endian just before the list of members.
  const int32_t members = ReadI32BE(rest.data() + kRestBeforeParty);
  // The rest of the file with `added` more party members: every layout rule
  // holds, only the size grows.
  const auto party = [&](size_t added, const std::string& name) {
    // New members are zero words put in after the present ones, and the count is raised to match.
    // With 2 members and 3 added, 12 bytes go in 12 bytes after kRestBeforeParty, and the count
    // becomes 5. Without the new count the section would no longer fit its own layout.
    kit::Bytes grown = rest;
    grown.insert(grown.begin() + static_cast<ptrdiff_t>(kRestBeforeParty + 4 + 4 * static_cast<size_t>(members)),
                 4 * added, 0);
    WriteI32BE(grown.data() + kRestBeforeParty, members + static_cast<int32_t>(added));
    kit::WriteFile(files_.Join(name), grown);
    return files_.Join(name);
  };
  // Rounded down to whole members of four bytes: with 10 bytes to spare, fit is 2 and adds 8
  // bytes, while fit + 1 adds 12 and goes over the limit.
  const size_t fit = (kLargestSave - original.size()) / 4;
  CliRun put = RunCli({"section", game_.path(), "SLOT01", "17", "--put", party(fit + 1, "huge.bin")});
  EXPECT_EQ(put.status, 1);
  EXPECT_NE(put.err.find("too large for a saved game"), std::string::npos) << put.err;
  EXPECT_EQ(kit::ReadFile(Save("SLOT01")), original);
  // No copy in the store either: the size is checked before the backup is made.
  EXPECT_EQ(RunCli({"backup", "list", game_.path(), "SLOT01"}).out, "");

  // Up to the limit the save is written, and opens again (a party that large
  // breaks the game, hence --force).
  CliRun largest = RunCli({"section", game_.path(), "SLOT01", "17", "--put", party(fit, "largest.bin"), "--force"});
  ASSERT_EQ(largest.status, 0) << largest.err;
  // As fit is rounded down, this is at most three bytes below kLargestSave.
  EXPECT_EQ(kit::ReadFile(Save("SLOT01")).size(), original.size() + 4 * fit);
  EXPECT_EQ(RunCli({"save", "check", game_.path(), "SLOT01"}).out, "ok\n");
}

}  // namespace
}  // namespace tarnel
