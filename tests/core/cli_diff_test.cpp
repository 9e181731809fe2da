// tarnel-cli diff on the demo installation: a slot against another slot, a
// copy in the backup store and any SAVE.DAT, its exit statuses and --maps.
#include <gtest/gtest.h>

#include <filesystem>

#include "clirun.h"
#include "demoinstall.h"
#include "tempfiles.h"

namespace tarnel {
namespace {

// Compares SLOT01 with a changed copy of itself, with kept backups and with files outside the
// game, and checks the printed lines and the exit status. Each test starts with SLOT04 equal to
// SLOT01, so the lines diff prints come from the edits that test makes. Edit changes a slot
// through the tool itself, which also fills the backup store that backup:N reads. Status 0 means
// equal and 2 means bad arguments; 1 covers both a difference and a file that cannot be read, so
// the tests tell those two apart by the output and the error text.
class CliDiff : public CliDemoGame {
 protected:
  // The base SetUp has to run first, because the copy needs SLOT01 to be on disk.
  void SetUp() override {
    CliDemoGame::SetUp();
    // SLOT04: a copy of SLOT01, map save files and all.
    std::filesystem::copy(Slot("SLOT01"), Slot("SLOT04"), std::filesystem::copy_options::recursive);
  }
  CliRun Run(std::vector<std::string> args) {
    // Both inserts go to the front, so the later one ends up first: diff, game path, then the
    // arguments of the test.
    args.insert(args.begin(), game_.path());
    args.insert(args.begin(), "diff");
    return RunCli(args);
  }
  // An edit through another command, which keeps the file replaced in the
  // backup store.
  void Edit(const std::vector<std::string>& args) {
    std::vector<std::string> full = args;
    // The game path goes in after the command name, so args must hold at least that name.
    full.insert(full.begin() + 1, game_.path());
    const CliRun run = RunCli(full);
    // The assertion returns from this helper alone; the test that called it runs on.
    ASSERT_EQ(run.status, 0) << run.err;
  }
  std::string Slot(const std::string& slot) const { return game_.Join("DATA/SAVEGAME/" + slot); }

  kit::TempDir other_;
};

TEST_F(CliDiff, aCopyWithThreeFieldsAGlobalAndAQuantityChangedGivesTheirFiveLines) {
  // The name holds a real tab. Diff prints it as a backslash and a t, since a raw tab would add a
  // column to the line.
  Edit({"field", "SLOT04", "header.player_name", "Tab\there"});
  Edit({"field", "SLOT04", "stat.strength", "9"});
  Edit({"field", "SLOT04", "kills.rat", "4"});
  Edit({"gvar", "SLOT04", "23", "77"});
  Edit({"inventory", "SLOT04", "qty", "1", "30"});
  const CliRun run = Run({"SLOT01", "SLOT04"});
  EXPECT_EQ(run.status, 1) << run.err;
  const std::string global = "global.23 " + kit::DemoGameData().globals[23].name + "\t" +
                             std::to_string(kit::DemoGameData().globals[23].value) + "\t77\n";
  EXPECT_EQ(run.out,
            "header.player_name\tAradesh's Friend\tTab\\there\n"
            "stat.strength\t5\t9\n"
            "kills.rat\t0\t4\n" +
                global + "inventory~\t5\t24\t30\t10mm JHP\n");
}

// The first two entries of the inventory swapped in the file: the same bytes
// in another order, so exit 0 would call the saves equal.
TEST_F(CliDiff, twoInventoryEntriesSwappedDifferByAnOrderLine) {
  // Cuts out the 0-based column n: for "0\t128\t5" and n = 1, start moves to 2 and the next tab at
  // 5 gives "128". In the last column no tab is found and substr stops at the end of the line.
  const auto column = [](const std::string& line, size_t n) {
    size_t start = 0;
    for (size_t i = 0; i < n; ++i) start = line.find('\t', start) + 1;
    return line.substr(start, line.find('\t', start) - start);
  };
  const CliRun info = RunCli({"save", "info", game_.path(), "SLOT04"});
  const CliRun inventory = RunCli({"inventory", game_.path(), "SLOT04"});
  const std::vector<std::string> entries = OutputLines(inventory.out);
  ASSERT_GE(entries.size(), 3u) << inventory.err;
  const size_t player = std::stoul(column(OutputLines(info.out).at(5 + 6), 1));
  // Inventory offsets count from the start of the player section, so adding player turns them into
  // file positions. The third entry is needed only to mark where the second one ends.
  const size_t first = player + std::stoul(column(entries[0], 1)), second = player + std::stoul(column(entries[1], 1)),
               third = player + std::stoul(column(entries[2], 1));
  kit::Bytes bytes = kit::ReadFile(Slot("SLOT04") + "/SAVE.DAT");
  // Builds the second entry followed by the first. The two may differ in size, but together they
  // fill exactly the bytes from first to third, so nothing after them moves.
  const kit::Bytes swapped = [&] {
    kit::Bytes out(bytes.begin() + static_cast<ptrdiff_t>(second), bytes.begin() + static_cast<ptrdiff_t>(third));
    out.insert(out.end(), bytes.begin() + static_cast<ptrdiff_t>(first),
               bytes.begin() + static_cast<ptrdiff_t>(second));
    return out;
  }();
  // Two identical entries would make the swap invisible and the test pointless.
  ASSERT_NE(swapped,
            kit::Bytes(bytes.begin() + static_cast<ptrdiff_t>(first), bytes.begin() + static_cast<ptrdiff_t>(third)));
  std::copy(swapped.begin(), swapped.end(), bytes.begin() + static_cast<ptrdiff_t>(first));
  kit::WriteFile(Slot("SLOT04") + "/SAVE.DAT", bytes);

  const CliRun run = Run({"SLOT01", "SLOT04"});
  EXPECT_EQ(run.status, 1) << run.err;
  const std::vector<std::string> lines = OutputLines(run.out);
  ASSERT_EQ(lines.size(), 1u) << run.out;
  // After the PID come the old and new positions: the entry that was at 0 in SLOT01 is at 1 in
  // SLOT04.
  EXPECT_TRUE(lines[0].starts_with("inventory^\t" + column(entries[0], 2) + "\t0\t1\t")) << lines[0];
  EXPECT_EQ(Run({"SLOT04", "SLOT01"}).status, 1);
}

TEST_F(CliDiff, equalSavesAreExitZeroWithoutOutput) {
  // The other save is named as a slot in lower case, as the first slot itself and as a file path.
  for (const std::string& other : {std::string("slot04"), std::string("SLOT01"), Slot("SLOT04") + "/SAVE.DAT"}) {
    const CliRun run = Run({"SLOT01", other});
    EXPECT_EQ(run.status, 0) << other << run.err;
    EXPECT_EQ(run.out, "") << other;
  }
}

TEST_F(CliDiff, backupNIsACopyOfTheFirstSlotNumberedAsBackupListNumbersThem) {
  Edit({"field", "SLOT04", "player.level", "4"});
  Edit({"field", "SLOT04", "player.level", "6"});
  // Copy 1 is the newest: the file with level 4; copy 2 the original.
  const CliRun newest = Run({"SLOT04", "backup:1"});
  EXPECT_EQ(newest.status, 1) << newest.err;
  // The value of the slot comes first and that of the backup second, so an undone edit reads from
  // 6 back to 4.
  EXPECT_EQ(newest.out, "player.level\t6\t4\n");
  EXPECT_EQ(Run({"SLOT04", "backup:2"}).out, "player.level\t6\t3\n");
  // Two edits kept two copies, so 1 and 2 are the only valid numbers here.
  for (const char* number : {"backup:0", "backup:3", "backup:x", "backup:"}) {
    const CliRun run = Run({"SLOT04", number});
    EXPECT_EQ(run.status, 2) << number;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(run.err.empty());
  }
}

TEST_F(CliDiff, aPathNamesAnySaveDatAsWritten) {
  const std::string copy = other_.Join("SAVE.DAT");
  std::filesystem::copy_file(Slot("SLOT02") + "/SAVE.DAT", copy);
  const CliRun run = Run({"SLOT01", copy});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.out.find("header.save_name\tShady Sands\tBefore the Hub\n"), std::string::npos) << run.out;
  // Only SAVE.DAT was copied, so this map name is read from inside it and not from map files
  // beside it.
  EXPECT_NE(run.out.find("map+\tHUBENT.SAV\n"), std::string::npos) << run.out;
  // No case variant stands in for the path the user wrote, and a folder is
  // no file.
  for (const std::string& named : {other_.Join("save.dat"), other_.path(), other_.Join("NONE.DAT")}) {
    const CliRun refused = Run({"SLOT01", named});
    EXPECT_EQ(refused.status, 2) << named;
    EXPECT_NE(refused.err.find("no slot or SAVE.DAT file"), std::string::npos) << refused.err;
  }
}

TEST_F(CliDiff, aFileThatIsNoSaveIsExitOne) {
  const std::string junk = other_.Join("SAVE.DAT");
  // The path exists, so the argument is accepted and the failure is one of data: status 1, not 2.
  kit::WriteFile(junk, kit::Bytes(40000, 7));
  const CliRun run = Run({"SLOT01", junk});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("cannot be opened"), std::string::npos) << run.err;
}

TEST_F(CliDiff, badArgumentsAreExitTwo) {
  const std::vector<std::vector<std::string>> refused = {
      {},
      {"SLOT01"},
      {"SLOT01", "SLOT04", "--map"},
      {"SLOT01", "SLOT04", "--maps", "x"},
      {"SLOT09", "SLOT01"},
      {"SLOT01", "SLOT09"},
      {"SLOT01", "backup:1", "--maps"},
  };
  for (const std::vector<std::string>& args : refused) {
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, 2) << testing::PrintToString(args);
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(CliDiff, mapsComparesTheMapVariablesOfTheFilesBothSlotsHold) {
  Edit({"mapvars", "SLOT04", "V13ENT.SAV", "1", "5"});
  const CliRun without = Run({"SLOT01", "SLOT04"});
  // Map variables live in the map's own file, so without --maps the edit goes unseen.
  EXPECT_EQ(without.status, 0) << without.err;
  const CliRun run = Run({"SLOT01", "SLOT04", "--maps"});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.out, "mapvar.V13ENT.SAV.1 MVAR_GUARDS_ALERTED\t10\t5\n");

  // A map save file one slot lacks is not compared; one that cannot be read
  // is damaged data.
  std::filesystem::remove(Slot("SLOT04") + "/V13ENT.SAV");
  EXPECT_EQ(Run({"SLOT01", "SLOT04", "--maps"}).status, 0);
  kit::WriteFile(Slot("SLOT04") + "/SHADYE.SAV", kit::Bytes(100, 0));
  const CliRun damaged = Run({"SLOT01", "SLOT04", "--maps"});
  EXPECT_EQ(damaged.status, 1);
  // Nothing is printed as a difference, which sets this status 1 apart from that of saves that
  // differ.
  EXPECT_EQ(damaged.out, "");
  EXPECT_NE(damaged.err.find("SHADYE.SAV was not compared"), std::string::npos) << damaged.err;
}

}  // namespace
}  // namespace tarnel
