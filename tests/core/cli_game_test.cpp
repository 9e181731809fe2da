// tarnel-cli commands that load the game the way the editor does, on the
// demo installation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "clirun.h"
#include "demoinstall.h"
#include "gamenames.h"
#include "platform/bytes.h"
#include "savebuilder.h"
#include "tempfiles.h"

namespace tarnel {
namespace {

// Drives the command line through reading texts and pictures, describing slots, editing variables,
// inventory and sections, and keeping and restoring backups. The tests chain commands: offsets
// come from save info, PIDs and entry numbers from inventory, copy numbers and paths from backup
// list, and the next command or a direct look at the file uses them. Refused edits are followed by
// a comparison of the save's bytes with those read before. Status 2 goes with bad arguments and 1
// with missing or damaged data, but a slot that does not exist gives 1 in save check and 2 in
// backup and section.
class CliGame : public CliDemoGame {
 protected:
  CliRun Run(const std::vector<std::string>& args) { return RunCli(args); }
  // Column n (0-based) of a tab-separated line.
  static std::string Field(const std::string& line, size_t n) {
    // Each pass overwrites field, so after n + 1 reads it holds column n: for "Header\t0\t30051"
    // and n = 2 the reads give Header, 0 and 30051. Reads past the last column fail and leave the
    // last text in place.
    std::istringstream in(line);
    std::string field;
    for (size_t i = 0; i <= n; ++i) std::getline(in, field, '\t');
    return field;
  }
};

TEST_F(CliGame, msgAnswersTextsThroughTheSearchPath) {
  CliRun one = Run({"msg", game_.path(), "game\\stat.msg", "100"});
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(one.out, kit::StatName(0) + "\n");
  // The same file in upper case: names have to be found whatever their case.
  CliRun patched = Run({"msg", game_.path(), "GAME\\STAT.MSG", "200"});
  EXPECT_EQ(patched.out, "Raw physical strength. Modifies Hit Points, Melee Damage and Carry Weight.\n");
  // A number the file lacks gives this text on the output, not an empty line.
  EXPECT_EQ(Run({"msg", game_.path(), "game\\stat.msg", "99999"}).out, "**ERROR**\n");
  std::vector<std::string> all = OutputLines(Run({"msg", game_.path(), "game\\skill.msg"}).out);
  ASSERT_GE(all.size(), 18u);
  // Without a number the whole file is listed, each line with the number, a tab and the text.
  EXPECT_EQ(all[0], "100\t" + kit::SkillName(0));
  EXPECT_EQ(Run({"msg", game_.path(), "game\\nothing.msg"}).status, 1);
}

TEST_F(CliGame, artWritesTheBitmapOfAnInventoryPicture) {
  const kit::GameData data = kit::DemoGameData();
  const kit::GameItem& item = data.items.front();
  char fid[16];
  // The FID is passed as text, and 0x with eight digits and the closing NUL takes 11 of the 16
  // characters.
  std::snprintf(fid, sizeof fid, "0x%08X", item.proto.inventoryFid);
  CliRun run = Run({"art", game_.path(), fid, "-o", exe_.Join("item.bmp")});
  ASSERT_EQ(run.status, 0) << run.err;
  const kit::Bytes bmp = kit::ReadFile(exe_.Join("item.bmp"));
  const int width = item.picture.width(), height = item.picture.height();
  // Bitmap rows are padded to a multiple of four bytes, so a width of 45 is stored as 48.
  const size_t stride = static_cast<size_t>((width + 3) / 4 * 4);
  // The pixels start at 1078: a 14-byte file header, a 40-byte info header and a palette of 256
  // colors at four bytes each.
  ASSERT_EQ(bmp.size(), 1078 + stride * static_cast<size_t>(height));
  EXPECT_EQ(bmp[0], 'B');
  // The width is the second field of the info header, at 14 + 4 = 18, in little-endian order.
  EXPECT_EQ(ReadU32LE(bmp.data() + 18), static_cast<uint32_t>(width));
  // The first stored row is the picture's bottom row.
  for (int x = 0; x < width; ++x) EXPECT_EQ(bmp[1078 + static_cast<size_t>(x)], item.picture.At(x, height - 1));
  // A well-formed number without a picture is missing data, status 1, while text that is no number
  // is a bad argument, status 2.
  EXPECT_EQ(Run({"art", game_.path(), "0x07000FFE", "-o", exe_.Join("none.bmp")}).status, 1);
  EXPECT_EQ(Run({"art", game_.path(), "bad", "-o", exe_.Join("none.bmp")}).status, 2);
}

TEST_F(CliGame, slotsAndSaveInfoDescribeTheSlots) {
  EXPECT_EQ(Run({"slots", game_.path()}).out,
            "SLOT01\tShady Sands\nSLOT02\tBefore the Hub\nSLOT03\tNecropolis water chip\n");
  CliRun info = Run({"save", "info", game_.path(), "slot02"});
  ASSERT_EQ(info.status, 0) << info.err;
  std::vector<std::string> lines = OutputLines(info.out);
  ASSERT_EQ(lines.size(), 5u + 28u);
  EXPECT_EQ(lines[0], "save name\tBefore the Hub");
  EXPECT_EQ(lines[2], "ticks\t5123456");
  EXPECT_EQ(lines[4], "map\tHUBENT.SAV");
  // A section line holds the name, the offset in the file and the size in bytes.
  EXPECT_EQ(lines[5], "Header\t0\t30051");
  EXPECT_EQ(lines[5 + 12].substr(0, 11), "Function11\t");
  EXPECT_TRUE(lines[5 + 12].ends_with("\t44"));  // in combat with three combatants
}

TEST_F(CliGame, saveCheckAcceptsWholeSavesAndExplainsDamagedOnes) {
  for (const char* slot : {"SLOT01", "SLOT02", "SLOT03"})
    EXPECT_EQ(Run({"save", "check", game_.path(), slot}).out, "ok\n");
  const std::string path = game_.Join("DATA/SAVEGAME/SLOT01/SAVE.DAT");
  kit::Bytes bytes = kit::ReadFile(path);
  // Dropping the rest of the file and four bytes more makes the cut reach into the section before
  // it.
  bytes.resize(bytes.size() - kit::SaveContent{}.restSize - 4);  // ends inside the traits
  kit::WriteFile(path, bytes);
  CliRun run = Run({"save", "check", game_.path(), "SLOT01"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("SLOT01"), std::string::npos);
  // Save info needs every section measured, so it fails on this file as well.
  EXPECT_EQ(Run({"save", "info", game_.path(), "SLOT01"}).status, 1);
  EXPECT_EQ(Run({"save", "check", game_.path(), "SLOT09"}).status, 1);

  // Cut inside the rest of the file: it still measures, but breaks a rule.
  bytes = kit::ReadFile(game_.Join("DATA/SAVEGAME/SLOT02/SAVE.DAT"));
  // Unlike the cut above, this one leaves every section before the rest whole, which is why the
  // result is a warning about a size.
  bytes.resize(bytes.size() - 19);
  kit::WriteFile(game_.Join("DATA/SAVEGAME/SLOT02/SAVE.DAT"), bytes);
  run = Run({"save", "check", game_.path(), "SLOT02"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("warning: the rest of the file is"), std::string::npos) << run.err;
  // A variable can be looked up in such a save, but writing it back is refused and the damaged
  // file stays byte for byte as it was.
  run = Run({"gvar", game_.path(), "SLOT02", "1", "5"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(kit::ReadFile(game_.Join("DATA/SAVEGAME/SLOT02/SAVE.DAT")), bytes);
}

TEST_F(CliGame, gvarShowsTheLinesOfThePageAndWritesBothCopiesSafely) {
  std::vector<std::string> lines = OutputLines(Run({"gvar", game_.path(), "SLOT01"}).out);
  EXPECT_EQ(lines.size(), kit::DemoGameData().globals.size());
  // The listing starts at variable 0, so the line index equals the variable number.
  EXPECT_EQ(lines[1],
            "1:" + kit::DemoGameData().globals[1].name + "=" + std::to_string(kit::DemoGameData().globals[1].value));
  const std::string path = game_.Join("DATA/SAVEGAME/SLOT01/SAVE.DAT");
  const kit::Bytes before = kit::ReadFile(path);
  // Counts the entries of the slot folder, the empty braces standing for the end iterator. A
  // temporary file or a backup left beside the save would raise the count.
  const auto slotFiles = [&] {
    return std::distance(std::filesystem::directory_iterator(game_.Join("DATA/SAVEGAME/SLOT01")), {});
  };
  const auto filesBefore = slotFiles();
  CliRun set = Run({"gvar", game_.path(), "SLOT01", "1", "-42"});
  ASSERT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(set.out, "1:" + kit::DemoGameData().globals[1].name + "=-42\n");
  const kit::Bytes after = kit::ReadFile(path);
  ASSERT_EQ(after.size(), before.size());
  size_t changed = 0;
  // A comparison adds 1 for each differing byte. Bytes of the new value that match the old ones do
  // not count, so 8 is an upper limit and not the exact number.
  for (size_t i = 0; i < after.size(); ++i) changed += after[i] != before[i];
  EXPECT_LE(changed, 8u);  // four bytes in each copy at most
  EXPECT_EQ(OutputLines(Run({"gvar", game_.path(), "SLOT01", "1"}).out)[0],
            "1:" + kit::DemoGameData().globals[1].name + "=-42");

  // In turn: a variable that does not exist, a value beyond 32 bits, one below the smallest signed
  // 32-bit value, digits followed by letters, and no number at all.
  for (std::vector<std::string> refused :
       {std::vector<std::string>{"100000"}, {"1", "5000000000"}, {"1", "-2147483649"}, {"1", "12abc"}, {"x"}}) {
    std::vector<std::string> args = {"gvar", game_.path(), "SLOT01"};
    args.insert(args.end(), refused.begin(), refused.end());
    CliRun run = Run(args);
    EXPECT_EQ(run.status, 2) << refused.back();
    EXPECT_FALSE(run.err.empty());
  }
  // The largest signed 32-bit value is still accepted.
  EXPECT_EQ(Run({"gvar", game_.path(), "SLOT01", "1", "2147483647"}).status, 0);
  EXPECT_EQ(kit::ReadFile(path).size(), before.size());
  EXPECT_EQ(slotFiles(), filesBefore);
}

TEST_F(CliGame, backupsKeepTheOriginalThroughAnyNumberOfWritesAndRestoreIt) {
  const std::string path = game_.Join("DATA/SAVEGAME/SLOT02/SAVE.DAT");
  const kit::Bytes original = kit::ReadFile(path);
  EXPECT_EQ(Run({"backup", "list", game_.path(), "SLOT02"}).out, "");
  // Every write keeps the file it replaces, so the three copies hold the original, the save with 7
  // and the save with 8. The save with 9 is the slot itself.
  for (const char* value : {"7", "8", "9"}) ASSERT_EQ(Run({"gvar", game_.path(), "SLOT02", "0", value}).status, 0);
  std::vector<std::string> lines = OutputLines(Run({"backup", "list", game_.path(), "slot02"}).out);
  ASSERT_EQ(lines.size(), 3u);
  // Copies are listed newest first, so the last line, number 3, is the original.
  const std::string oldest = lines.back();
  EXPECT_TRUE(oldest.starts_with("3\t"));
  EXPECT_EQ(std::count(oldest.begin(), oldest.end(), '\t'), 3);
  EXPECT_EQ(kit::ReadFile(oldest.substr(oldest.rfind('\t') + 1)), original);
  EXPECT_NE(oldest.find("\t" + std::to_string(original.size()) + "\t"), std::string::npos);

  // Only three copies exist, so 4 is a bad argument.
  EXPECT_EQ(Run({"backup", "restore", game_.path(), "SLOT02", "4"}).status, 2);
  CliRun restored = Run({"backup", "restore", game_.path(), "SLOT02", "3"});
  ASSERT_EQ(restored.status, 0) << restored.err;
  EXPECT_EQ(kit::ReadFile(path), original);
  // A restore keeps the file it replaces too, which makes the three copies four.
  EXPECT_EQ(OutputLines(Run({"backup", "list", game_.path(), "SLOT02"}).out).size(), 4u);
}

// The path field of a `backup list` line, its escapes undone.
std::string CopyPath(const std::string& line) {
  std::string path;
  // Tabs inside the path are escaped, so the last raw tab is the one before the path.
  const std::string field = line.substr(line.rfind('\t') + 1);
  for (size_t i = 0; i < field.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept as it is.
    if (field[i] != '\\' || i + 1 == field.size()) {
      path += field[i];
      continue;
    }
    // Steps over the escaped character so that it is not read again. Characters other than t, n
    // and r stand for themselves, which turns a doubled backslash into one.
    const char c = field[++i];
    path += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return path;
}

TEST_F(CliGame, backupRestoreTakesOnlyACopyThatReadsAsASaveAndNeedsNoSlotFile) {
  kit::TempDir outside;
  const std::string path = game_.Join("DATA/SAVEGAME/SLOT01/SAVE.DAT");
  const kit::Bytes original = kit::ReadFile(path);
  // Leaves two copies: number 2 is the original and number 1 the save with 7.
  for (const char* value : {"7", "8"}) ASSERT_EQ(Run({"gvar", game_.path(), "SLOT01", "0", value}).status, 0);
  const kit::Bytes written = kit::ReadFile(path);
  std::vector<std::string> lines = OutputLines(Run({"backup", "list", game_.path(), "SLOT01"}).out);
  ASSERT_EQ(lines.size(), 2u);
  const size_t cut = original.size() * 3 / 4;
  // Damages the newest copy only. The list is read again afterwards because the size it shows for
  // that copy has changed.
  std::filesystem::resize_file(CopyPath(lines[0]), cut);
  lines = OutputLines(Run({"backup", "list", game_.path(), "SLOT01"}).out);

  // The force option gives no way around this refusal: a copy that cannot be read as a save is
  // never put in place.
  CliRun refused = Run({"backup", "restore", game_.path(), "SLOT01", "1", "--force"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("does not read as a saved game"), std::string::npos) << refused.err;
  EXPECT_EQ(kit::ReadFile(path), written);
  // The refused restore also kept no new copy, so the list is the same as before.
  EXPECT_EQ(OutputLines(Run({"backup", "list", game_.path(), "SLOT01"}).out), lines);

  kit::WriteFile(outside.Join("passwd"), std::string("root:x:0:0:root:/root:/bin/bash\n"));
  std::filesystem::remove(CopyPath(lines[0]));
  // The link takes the exact name of the removed copy, so only its being a link can keep it off
  // the list. The original then moves up to number 1.
  std::filesystem::create_symlink(outside.Join("passwd"), CopyPath(lines[0]));
  lines = OutputLines(Run({"backup", "list", game_.path(), "SLOT01"}).out);
  ASSERT_EQ(lines.size(), 1u);  // a link is no copy
  EXPECT_TRUE(lines[0].starts_with("1\t"));

  // The second pass starts from the file the first one restored, first checking that the slot
  // cannot be read and then bringing it back.
  for (const char* state : {"cut", "missing"}) {
    SCOPED_TRACE(state);
    if (std::string(state) == "cut")
      std::filesystem::resize_file(path, cut);
    else
      std::filesystem::remove(path);
    EXPECT_EQ(Run({"save", "info", game_.path(), "SLOT01"}).status, 1);
    lines = OutputLines(Run({"backup", "list", game_.path(), "slot01"}).out);
    ASSERT_FALSE(lines.empty());
    // The number of lines is the number of the oldest copy, which is the original however many
    // copies were added since.
    CliRun restored = Run({"backup", "restore", game_.path(), "slot01", std::to_string(lines.size())});
    ASSERT_EQ(restored.status, 0) << restored.err;
    EXPECT_EQ(kit::ReadFile(path), original);
  }
  EXPECT_EQ(Run({"backup", "list", game_.path(), "SLOT77"}).status, 2);
  // A misspelled option is refused and not ignored, so nobody restores under a setting they did
  // not get.
  EXPECT_EQ(Run({"backup", "restore", game_.path(), "SLOT01", "1", "--forced"}).status, 2);
}

TEST_F(CliGame, backupRestoreTakesACopyBreakingALayoutRuleOnlyWithForce) {
  const std::string path = game_.Join("DATA/SAVEGAME/SLOT02/SAVE.DAT");
  const kit::Bytes original = kit::ReadFile(path);
  // One write is needed so that the store holds a folder for this slot, which the next lines find
  // through the path of the copy.
  ASSERT_EQ(Run({"gvar", game_.path(), "SLOT02", "0", "7"}).status, 0);
  const kit::Bytes written = kit::ReadFile(path);
  const std::string kept = CopyPath(OutputLines(Run({"backup", "list", game_.path(), "SLOT02"}).out).at(0));
  const kit::Bytes faulty(original.begin(), original.end() - 4);  // one party member short
  // Put beside the kept copy under a name with a higher number and its own time, the faulty file
  // is listed as copy 1.
  kit::WriteFile(std::filesystem::path(kept).parent_path().string() + "/000009_2027-01-15_08-00-00.000Z_SAVE.DAT",
                 faulty);

  // This copy reads as a save but breaks a rule, so unlike a copy that does not read at all it can
  // be restored with --force.
  CliRun refused = Run({"backup", "restore", game_.path(), "SLOT02", "1"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("breaks a layout rule"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;
  EXPECT_EQ(kit::ReadFile(path), written);
  CliRun forced = Run({"backup", "restore", game_.path(), "SLOT02", "1", "--force"});
  ASSERT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(kit::ReadFile(path), faulty);
}

TEST_F(CliGame, slotFoldersWhoseNamesOnceSharedABackupFolderNeverSeeEachOthersCopies) {
  const std::string saves = game_.Join("DATA/SAVEGAME/");
  std::filesystem::rename(saves + "SLOT01", saves + "Before boss");
  std::filesystem::rename(saves + "SLOT02", saves + "Before_boss");
  const kit::Bytes other = kit::ReadFile(saves + "Before_boss/SAVE.DAT");
  ASSERT_EQ(Run({"gvar", game_.path(), "Before_boss", "0", "1"}).status, 0);
  // The values run from 101 to 122, so each write differs from the one before and has a file to
  // keep.
  for (int n = 1; n <= 22; ++n)
    ASSERT_EQ(Run({"gvar", game_.path(), "Before boss", "0", std::to_string(n + 100)}).status, 0);
  const std::vector<std::string> others = OutputLines(Run({"backup", "list", game_.path(), "Before_boss"}).out);
  // The 22 writes to the other folder must neither add to this list nor push its single copy out.
  ASSERT_EQ(others.size(), 1u);
  EXPECT_EQ(kit::ReadFile(CopyPath(others[0])), other);
  const std::vector<std::string> ones = OutputLines(Run({"backup", "list", game_.path(), "Before boss"}).out);
  // One copy of the 22 was dropped, so the limit on copies was reached and applied to this folder
  // alone.
  EXPECT_EQ(ones.size(), 21u);
  for (const std::string& line : ones) EXPECT_NE(kit::ReadFile(CopyPath(line)), other);
}

TEST_F(CliGame, backupListEscapesTabsNewlinesAndBackslashesInItsFields) {
  const kit::Bytes original = kit::ReadFile(game_.Join("DATA/SAVEGAME/SLOT01/SAVE.DAT"));
  // Moves the backup store to a path with a tab, a newline and a backslash in it. The object has
  // to outlive both commands, since the write and the list must look in the same store.
  kit::ScopedEnvironment escaping{{"XDG_DATA_HOME", store_.Join("tab\there, newline\nthere, back\\slash")}};
  ASSERT_EQ(Run({"gvar", game_.path(), "SLOT01", "0", "7"}).status, 0);
  const std::vector<std::string> lines = OutputLines(Run({"backup", "list", game_.path(), "SLOT01"}).out);
  ASSERT_EQ(lines.size(), 1u);
  // With the tab in the path escaped, just the three separators between the four fields are left.
  EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), '\t'), 3);
  EXPECT_NE(lines[0].find("tab\\there, newline\\nthere, back\\\\slash/"), std::string::npos) << lines[0];
  EXPECT_EQ(kit::ReadFile(CopyPath(lines[0])), original);
}

TEST_F(CliGame, inventoryListsTheTreeAndEditsItThroughTheSafeWrite) {
  const std::string path = game_.Join("DATA/SAVEGAME/SLOT01/SAVE.DAT");
  std::vector<std::string> before = OutputLines(Run({"inventory", game_.path(), "SLOT01"}).out);
  ASSERT_GE(before.size(), 3u);
  // Four tabs make five columns: the entry number, the offset, the PID, the quantity and the text.
  for (const std::string& line : before) EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 4) << line;
  EXPECT_TRUE(before[0].starts_with("0\t128\t"));
  // The text of an entry inside a container is indented by two spaces, so a tab followed by spaces
  // marks one. The line index found here is also the entry number that remove takes.
  const size_t nested =
      static_cast<size_t>(std::find_if(before.begin(), before.end(),
                                       [](const std::string& l) { return l.find("\t  ") != std::string::npos; }) -
                          before.begin());
  ASSERT_LT(nested, before.size()) << "the demo slot has a container";

  // Taking the PID from an entry already listed makes sure the game has a prototype for it.
  const std::string pid = Field(before[0], 2);
  CliRun added = Run({"inventory", game_.path(), "SLOT01", "add", pid, "7"});
  ASSERT_EQ(added.status, 0) << added.err;
  std::vector<std::string> after = OutputLines(added.out);
  ASSERT_EQ(after.size(), before.size() + 1);
  // A new entry goes to the end of the list, with its quantity both in its own column and after
  // the x in the text.
  EXPECT_TRUE(after.back().find("\t7\t") != std::string::npos) << after.back();
  EXPECT_TRUE(after.back().ends_with(" x 7"));

  CliRun removed = Run({"inventory", game_.path(), "SLOT01", "remove", std::to_string(nested)});
  ASSERT_EQ(removed.status, 0) << removed.err;
  EXPECT_EQ(OutputLines(removed.out).size(), after.size() - 1);
  CliRun quantity = Run({"inventory", game_.path(), "SLOT01", "qty", "0", "3"});
  ASSERT_EQ(quantity.status, 0) << quantity.err;
  EXPECT_TRUE(OutputLines(quantity.out)[0].ends_with(" x 3"));
  EXPECT_EQ(Run({"save", "check", game_.path(), "SLOT01"}).out, "ok\n");

  const kit::Bytes written = kit::ReadFile(path);
  // In turn: a PID without an item, a quantity of 2 to the power 32, an entry past the end, a
  // quantity that is no number and a negative entry.
  for (std::vector<std::string> refused : {std::vector<std::string>{"add", "99999"},
                                           {"add", pid, "4294967296"},
                                           {"remove", "500"},
                                           {"qty", "0", "x"},
                                           {"qty", "-1", "1"}}) {
    std::vector<std::string> args = {"inventory", game_.path(), "SLOT01"};
    args.insert(args.end(), refused.begin(), refused.end());
    EXPECT_EQ(Run(args).status, 2) << refused[0] << " " << refused[1];
  }
  EXPECT_EQ(kit::ReadFile(path), written);
}

TEST_F(CliGame, inventoryTakesOnlyItemPrototypesAndQuantitiesOfAtLeastOne) {
  const std::string path = game_.Join("DATA/SAVEGAME/SLOT01/SAVE.DAT");
  const kit::Bytes original = kit::ReadFile(path);
  const std::string pid = Field(OutputLines(Run({"inventory", game_.path(), "SLOT01"}).out)[0], 2);
  struct Case {
    std::vector<std::string> edit;
    const char* why;
  };
  // The top byte of a PID is its object type, so 0x01000002 is a critter, 0x05000004 a misc object
  // and 0x7F000002 has type 127, which does not exist. With a top byte of 0 the type is right, but
  // the prototype must exist too.
  const Case cases[] = {
      {{"add", "0x01000002"}, "0x01000002 is the PID of a critter, not of an item"},
      {{"add", "0x05000004"}, "0x05000004 is the PID of a misc object, not of an item"},
      {{"add", "0x7F000002"}, "0x7F000002 is no PID of the game: it has no object type 127"},
      {{"add", "-1"}, "0xFFFFFFFF is no PID of the game"},
      {{"add", "0x00000000"}, "0x00000000 names no item prototype of this game"},
      {{"add", "0x00FFFFFF"}, "0x00FFFFFF names no item prototype of this game"},
      {{"add", pid, "0"}, "the quantity must be at least 1, not 0"},
      {{"add", pid, "-2"}, "the quantity must be at least 1, not -2"},
      {{"qty", "0", "0"}, "the quantity must be at least 1, not 0"},
      {{"qty", "0", "-5"}, "the quantity must be at least 1, not -5"},
      {{"qty", "0", "-2147483648"}, "the quantity must be at least 1"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"inventory", game_.path(), "SLOT01"};
    args.insert(args.end(), c.edit.begin(), c.edit.end());
    SCOPED_TRACE(testing::PrintToString(c.edit));
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
  }
  EXPECT_EQ(kit::ReadFile(path), original);
  // A quantity of 1 is the smallest that is taken, by add as well as by qty.
  EXPECT_EQ(Run({"inventory", game_.path(), "SLOT01", "add", pid, "1"}).status, 0);
  EXPECT_EQ(Run({"inventory", game_.path(), "SLOT01", "qty", "0", "1"}).status, 0);
}

TEST_F(CliGame, anItemTheGameLacksIsListedAndEditedAtTheSizeTheLoadChose) {
  // The demo's items are PIDs 1 to 140, their types taking turns from armor:
  // 4 is a weapon, 1 armor. PID 0x12C is none of them; the game wrote it as
  // a 96-byte entry.
  kit::SaveContent content;
  content.globals = std::vector<int32_t>(320, 0);
  content.inventory = {{4, 3, 1, {}}, {0x12C, 5, 2, {}}, {1, 0, 1, {}}};
  content.events = {{9, 3, 20001, kit::Bytes(8, 2)}};
  const std::string path = game_.Join("DATA/SAVEGAME/SLOT01/SAVE.DAT");
  kit::WriteFile(path, kit::BuildSave(content));
  // Collects the offset column, which shows the size chosen for every entry that has another after
  // it.
  auto offsets = [](const std::string& out) {
    std::vector<std::string> fields;
    for (const std::string& line : OutputLines(out)) fields.push_back(Field(line, 1));
    return fields;
  };
  CliRun listed = Run({"inventory", game_.path(), "SLOT01"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  // The weapon takes 228 - 128 = 100 bytes and the unknown item 324 - 228 = 96, the size the
  // warning below names.
  EXPECT_EQ(offsets(listed.out), (std::vector<std::string>{"128", "228", "324"}));
  EXPECT_NE(listed.err.find("item 0x0000012C has no prototype in this game; read as a 96-byte entry"),
            std::string::npos)
      << listed.err;
  EXPECT_EQ(Run({"save", "check", game_.path(), "SLOT01"}).out, "ok\n");

  ASSERT_EQ(Run({"inventory", game_.path(), "SLOT01", "qty", "1", "5"}).status, 0);
  CliRun removed = Run({"inventory", game_.path(), "SLOT01", "remove", "0"});
  ASSERT_EQ(removed.status, 0) << removed.err;
  // With the weapon gone the unknown item moves to 128, and the armor follows 96 bytes later at
  // 224.
  EXPECT_EQ(offsets(removed.out), (std::vector<std::string>{"128", "224"}));
  EXPECT_EQ(Run({"save", "check", game_.path(), "SLOT01"}).out, "ok\n");
  // The entry kept its 96 bytes and its words other than the quantity.
  const kit::Bytes written = kit::ReadFile(path);
  const std::vector<size_t> sizes = kit::SaveSectionSizes(content);
  size_t player = 0;
  // The sizes of sections 0 to 5 add up to the start of section 6, the player.
  for (int s = 0; s < 6; ++s) player += sizes[static_cast<size_t>(s)];
  // The quantity is the first word of an entry, and the unknown item is now the first entry.
  EXPECT_EQ(ReadI32BE(written.data() + player + 128), 5);
  EXPECT_EQ(ReadI32BE(written.data() + player + 128 + 36), 0x0700012C);
  // The file shrank by the 100 bytes of the weapon and nothing else.
  EXPECT_EQ(written.size(), kit::BuildSave(content).size() - 100);
}

TEST_F(CliGame, sectionWritesASectionAndPutsBytesBackOnlyWhenTheLayoutHolds) {
  kit::TempDir files;
  const std::string path = game_.Join("DATA/SAVEGAME/SLOT02/SAVE.DAT");
  const kit::Bytes original = kit::ReadFile(path);
  const std::string mapsLine = OutputLines(Run({"save", "info", game_.path(), "SLOT02"}).out).at(5 + 4);
  CliRun got = Run({"section", game_.path(), "slot02", "4", "-o", files.Join("maps.bin")});
  ASSERT_EQ(got.status, 0) << got.err;
  // The command prints the same line as save info, so its offset and size can be used to cut the
  // section out of the file.
  EXPECT_EQ(got.out, mapsLine + "\n");
  const size_t offset = std::stoul(Field(mapsLine, 1)), size = std::stoul(Field(mapsLine, 2));
  const kit::Bytes maps = kit::ReadFile(files.Join("maps.bin"));
  EXPECT_EQ(maps, kit::Bytes(original.begin() + offset, original.begin() + offset + size));

  kit::Bytes broken = maps;
  // The first word is the number of maps. Zero makes the list empty, which the layout check
  // refuses.
  WriteI32BE(broken.data(), 0);
  kit::WriteFile(files.Join("broken.bin"), broken);
  CliRun refused = Run({"section", game_.path(), "SLOT02", "4", "--put", files.Join("broken.bin")});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("the map list holds no map names"), std::string::npos) << refused.err;
  EXPECT_EQ(kit::ReadFile(path), original);

  kit::Bytes longer = maps;
  const std::string den("DEN.SAV", 8);  // with its NUL
  // The new name goes in before the last four bytes of the section, which have to stay at its end.
  longer.insert(longer.end() - 4, den.begin(), den.end());
  // The count has to grow with the names, or the list would no longer fit its own length.
  WriteI32BE(longer.data(), ReadI32BE(maps.data()) + 1);
  kit::WriteFile(files.Join("longer.bin"), longer);
  CliRun put = Run({"section", game_.path(), "SLOT02", "4", "--put", files.Join("longer.bin")});
  ASSERT_EQ(put.status, 0) << put.err;
  EXPECT_EQ(Field(OutputLines(put.out).at(0), 2), std::to_string(size + 8));
  EXPECT_EQ(Run({"save", "check", game_.path(), "SLOT02"}).out, "ok\n");
  EXPECT_EQ(kit::ReadFile(path).size(), original.size() + 8);
  // The refused put above kept no copy, so the successful one accounts for the single line.
  EXPECT_EQ(OutputLines(Run({"backup", "list", game_.path(), "SLOT02"}).out).size(), 1u);

  const kit::Bytes written = kit::ReadFile(path);
  // Sections run from 0 to 27, so 28 is the first number past the end. The other cases are a
  // negative number, a word, an unknown option and a slot that does not exist.
  for (std::vector<std::string> bad : {std::vector<std::string>{"SLOT02", "28", "-o"},
                                       {"SLOT02", "-1", "-o"},
                                       {"SLOT02", "x", "-o"},
                                       {"SLOT02", "4", "-x"},
                                       {"SLOT09", "4", "--put"}}) {
    CliRun run = Run({"section", game_.path(), bad[0], bad[1], bad[2], files.Join("longer.bin")});
    EXPECT_EQ(run.status, 2) << bad[0] << " " << bad[1] << " " << bad[2];
    EXPECT_FALSE(run.err.empty());
  }
  // An input file that cannot be found is a failure of data, not of the arguments.
  EXPECT_EQ(Run({"section", game_.path(), "SLOT02", "4", "--put", files.Join("missing.bin")}).status, 1);
  EXPECT_EQ(kit::ReadFile(path), written);
}

// Every command reads its numbers through one parser: decimal or 0x hex,
// an optional "-", and nothing around them.
TEST_F(CliGame, everyNumberIsTakenExactlyAsWrittenOrRefused) {
  const std::string game = game_.path();
  // N stands for the number under test.
  const std::vector<std::vector<std::string>> commands = {
      {"msg", game, "game\\stat.msg", "N"},
      {"gvar", game, "SLOT01", "N"},
      {"gvar", game, "SLOT01", "1", "N"},
      {"field", game, "SLOT01", "player.level", "N"},
      {"field", game, "SLOT01", "player.tag1", "N"},
      {"section", game, "SLOT01", "N", "-o", exe_.Join("s.bin")},
      {"inventory", game, "SLOT01", "qty", "N", "2"},
      {"inventory", game, "SLOT01", "qty", "0", "N"},
      {"critter", game, "N"},
      {"critter", game, "0", "set", "strength", "N"},
      {"backup", "restore", game, "SLOT01", "N"},
      {"diff", game, "SLOT01", "backup:N"},
      {"mapvars", game, "SLOT01", "V13ENT.SAV", "N", "1"},
      {"art", game, "N", "-o", exe_.Join("a.bmp")},
  };
  const kit::Bytes before = kit::ReadFile(game_.Join("DATA/SAVEGAME/SLOT01/SAVE.DAT"));
  for (const std::string number :
       {" 1", "1 ", "+1", "\t1", "1\n", "--1", "- 1", "0x", "0x+1", "1.0", "1e0", "1_0", ""}) {
    // Args is a copy, so the placeholder is still in the table for the next number.
    for (std::vector<std::string> args : commands) {
      std::replace(args.begin(), args.end(), std::string("N"), number);
      // The replace above matches whole arguments only and passes over backup:N, so this argument
      // is built by hand.
      if (args[0] == "diff") args[3] = "backup:" + number;
      SCOPED_TRACE(testing::PrintToString(args));
      const CliRun run = Run(args);
      EXPECT_EQ(run.status, 2) << run.err;
      EXPECT_EQ(run.out, "");
      EXPECT_FALSE(run.err.empty());
    }
  }
  // One comparison after the loops is enough: a write by any of the refused commands would show
  // here.
  EXPECT_EQ(kit::ReadFile(game_.Join("DATA/SAVEGAME/SLOT01/SAVE.DAT")), before);
  EXPECT_EQ(Run({"gvar", game, "SLOT01", "-0x1"}).status, 2);  // no variable -1
}

// Messages name the game's folders as the file system does, not in the
// game's notation.
TEST_F(CliGame, messagesShowGamePathsAsTheSystemNamesThem) {
  const std::string folder = game_.Join("DATA/SAVEGAME");
  // The cases cover a missing slot in four commands and a file that does not exist, all reported
  // with the path that was looked up.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"field", game_.path(), "SLOT09"},
                                             {"section", game_.path(), "SLOT09", "4", "-o", exe_.Join("s.bin")},
                                             {"diff", game_.path(), "SLOT09", "SLOT01"},
                                             {"diff", game_.path(), "SLOT01", exe_.Join("NONE.DAT")},
                                             {"backup", "list", game_.path(), "SLOT09"}}) {
    const CliRun run = Run(args);
    EXPECT_NE(run.err.find(folder), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\\'), std::string::npos) << run.err;
  }
  // The program folder holds no game, so the message has to name the configuration file it looked
  // for there.
  const CliRun none = Run({"slots", exe_.path()});
  EXPECT_NE(none.err.find(exe_.path() + "/fallout.cfg"), std::string::npos) << none.err;
  EXPECT_EQ(none.err.find('\\'), std::string::npos) << none.err;
}

}  // namespace
}  // namespace tarnel
