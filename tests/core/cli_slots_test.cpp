// Slot folders as tarnel-cli and the editor find them: two folders whose
// names differ in letter case alone, each addressed by its own name; and the
// copies of a slot read back exactly as the slot itself is read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../sessionaccess.h"
#include "clirun.h"
#include "demoinstall.h"
#include "savebuilder.h"
#include "session/saveeditor.h"
#include "tempfiles.h"

namespace tarnel {
namespace {

namespace fs = std::filesystem;

class CliSlots : public CliDemoGame {
 protected:
  // The command, the game folder after its words ("backup list"), the rest.
  CliRun Run(std::vector<std::string> args) {
    args.insert(args.begin() + (args[0] == "backup" ? 2 : 1), game_.path());
    return RunCli(args);
  }
};

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// SLOT01 ("Shady Sands", level 3) and, beside it, slot01 holding the save of
// SLOT02 ("Before the Hub", level 5), as a copy made on another system
// leaves them. Whatever order the file system lists them in, each name
// addresses its own folder, and a name matching neither exactly the first
// of them in byte order.
TEST_F(CliSlots, foldersDifferingInLetterCaseAloneAreEachAddressedByTheirOwnName) {
  fs::copy(game_.Join("DATA/SAVEGAME/SLOT01"), game_.Join("DATA/SAVEGAME/slot01"), fs::copy_options::recursive);
  fs::copy_file(Save("SLOT02"), game_.Join("DATA/SAVEGAME/slot01/SAVE.DAT"), fs::copy_options::overwrite_existing);
  const kit::Bytes upper = kit::ReadFile(Save("SLOT01")), lower = kit::ReadFile(Save("slot01"));

  EXPECT_EQ(Run({"slots"}).out,
            "SLOT01\tShady Sands\nslot01\tBefore the Hub\nSLOT02\tBefore the Hub\nSLOT03\tNecropolis water chip\n");
  struct Case {
    std::string slot, saveName, folder;
  };
  const Case cases[] = {
      {"SLOT01", "Shady Sands", "SLOT01"},
      {"slot01", "Before the Hub", "slot01"},
      {"Slot01", "Shady Sands", "SLOT01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    const CliRun field = Run({"field", c.slot, "header.save_name"});
    EXPECT_EQ(field.status, 0) << field.err;
    EXPECT_EQ(field.out, c.saveName + "\n");
    std::unique_ptr<TestEditor> editor = LoadedEditor();
    ASSERT_TRUE(editor->OpenSlot(c.slot).ok());
    EXPECT_EQ(editor->slotFolder(), c.folder);
    EXPECT_EQ(editor->install().FindSlotFolder(c.slot), c.folder);
  }

  // An edit lands in the folder named, its backup in that folder's store.
  const CliRun edit = Run({"field", "slot01", "player.level", "7"});
  ASSERT_EQ(edit.status, 0) << edit.err;
  EXPECT_EQ(kit::ReadFile(Save("SLOT01")), upper);
  EXPECT_NE(kit::ReadFile(Save("slot01")), lower);
  EXPECT_EQ(Run({"field", "slot01", "player.level"}).out, "7\n");
  EXPECT_EQ(Run({"field", "SLOT01", "player.level"}).out, "3\n");
  EXPECT_EQ(OutputLines(Run({"backup", "list", "slot01"}).out).size(), 1u);
  EXPECT_EQ(Run({"backup", "list", "SLOT01"}).out, "");
  EXPECT_EQ(LoadedEditor()->install().SlotBackups("SLOT01").size(), 0u);

  for (const auto& [a, b] : {std::pair{"SLOT01", "slot01"}, std::pair{"slot01", "SLOT01"}}) {
    const CliRun diff = Run({"diff", a, b});
    EXPECT_EQ(diff.status, 1) << a << " " << b << diff.err;
    const bool upperFirst = std::string(a) == "SLOT01";
    EXPECT_TRUE(Holds(diff.out, upperFirst ? "header.save_name\tShady Sands\tBefore the Hub\n"
                                           : "header.save_name\tBefore the Hub\tShady Sands\n"))
        << diff.out;
    EXPECT_TRUE(Holds(diff.out, upperFirst ? "player.level\t3\t7\n" : "player.level\t7\t3\n")) << diff.out;
  }
  const CliRun againstCopy = Run({"diff", "slot01", "backup:1"});
  EXPECT_EQ(againstCopy.status, 1) << againstCopy.err;
  EXPECT_TRUE(Holds(againstCopy.out, "player.level\t7\t5\n")) << againstCopy.out;
  EXPECT_EQ(Run({"diff", "SLOT01", "backup:1"}).status, 2);  // SLOT01 has no copies

  const CliRun restored = Run({"backup", "restore", "slot01", "1"});
  ASSERT_EQ(restored.status, 0) << restored.err;
  EXPECT_EQ(kit::ReadFile(Save("slot01")), lower);
  EXPECT_EQ(kit::ReadFile(Save("SLOT01")), upper);
  EXPECT_EQ(Run({"backup", "list", "SLOT01"}).out, "");
  EXPECT_EQ(Run({"diff", "SLOT01", "SLOT01"}).status, 0);
}

// A slot holding an item whose PID has no prototype in the game opens by
// the size search; its copy in the backup store is read the same way, so it
// is compared with and put back.
TEST_F(CliSlots, aCopyOfASlotWithAnItemWithoutPrototypeIsReadAsTheSlotIsAndRestored) {
  const kit::GameData data = kit::DemoGameData();
  kit::SaveContent content;
  content.header = {"Wanderer", "Odd item", 2000000, "V13ENT.SAV", {}};
  content.globals.clear();
  for (const kit::GamVar& var : data.globals) content.globals.push_back(var.value);
  const auto weapon = std::find_if(data.items.begin(), data.items.end(),
                                   [](const kit::GameItem& item) { return item.proto.type == kit::ItemType::Weapon; });
  ASSERT_NE(weapon, data.items.end());
  const int weaponType = static_cast<int>(kit::ItemType::Weapon);
  // 0x12C lies past the demo's 140 item prototypes.
  content.inventory = {{static_cast<int32_t>(weapon->proto.pid), weaponType, 1, {}}, {0x12C, weaponType, 1, {}}};
  content.level = 3;
  const kit::Bytes original = kit::BuildSave(content);
  kit::WriteFile(Save("SLOT05"), original);

  const CliRun opened = Run({"field", "SLOT05", "player.level"});
  ASSERT_EQ(opened.status, 0) << opened.err;
  EXPECT_TRUE(Holds(opened.err, "0x0000012C has no prototype")) << opened.err;
  ASSERT_EQ(Run({"field", "SLOT05", "player.level", "9"}).status, 0);

  std::unique_ptr<TestEditor> editor = LoadedEditor();
  const std::vector<BackupEntry> copies = editor->install().SlotBackups("SLOT05");
  ASSERT_EQ(copies.size(), 1u);
  ASSERT_EQ(kit::ReadFile(copies[0].path), original);
  const GameInstall::BackupCheck check = editor->install().CheckBackup(copies[0]);
  EXPECT_TRUE(check.read.ok()) << check.read.problem();
  EXPECT_TRUE(check.faults.empty());

  const CliRun diff = Run({"diff", "SLOT05", "backup:1"});
  EXPECT_EQ(diff.status, 1) << diff.err;
  EXPECT_TRUE(Holds(diff.out, "player.level\t9\t3\n")) << diff.out;
  const CliRun restored = Run({"backup", "restore", "SLOT05", "1"});
  ASSERT_EQ(restored.status, 0) << restored.err;
  EXPECT_EQ(kit::ReadFile(Save("SLOT05")), original);
  EXPECT_EQ(Run({"field", "SLOT05", "player.level"}).out, "3\n");
}

}  // namespace
}  // namespace tarnel
