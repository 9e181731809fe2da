// The editor's writes of saves and map saves: refused when the file on
// disk changed since it was opened (unless the caller says to overwrite),
// and never larger than the loader takes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "../sessionaccess.h"
#include "platform/bytes.h"
#include "platform/gamepath.h"
#include "savegame/savechecks.h"
#include "session/saveeditor.h"
#include "slotfixture.h"

namespace tarnel {
namespace {

namespace fs = std::filesystem;

// Opens SLOT01 of a new demo game for each test. The tests then change the file on disk behind the
// editor's back and look at three things: the outcome of a write, the bytes on disk and the number
// of backups.
class SaveWrites : public SlotFixture {
 protected:
  void SetUp() override {
    WriteDemoGame();
    OpenSlot("SLOT01");
  }
  std::string Slot(const std::string& file) const { return SlotFile("SLOT01", file); }
  size_t Backups() const { return editor_->LoadedSlotBackups().size(); }
  // The game writing the slot while the editor holds it.
  void GameWrites(const std::string& file, uint8_t marker) const {
    // Only the last byte changes and the length stays, so a comparison of sizes would miss it. The
    // marker has to differ from the byte it replaces if the content is to change.
    kit::Bytes bytes = kit::ReadFile(Slot(file));
    bytes.back() = marker;
    kit::WriteFile(Slot(file), bytes);
  }
};

TEST_F(SaveWrites, aSaveChangedOnDiskIsNotOverwrittenUnlessTheCallerSaysSo) {
  EditableSave(*editor_).SetInt(3, 0, 1234);
  EditableSave(*editor_).SetInt(5, 0, 1234);
  GameWrites("SAVE.DAT", 0x5A);
  // Read after the change, to tell the newer file both from the one opened and from the one the
  // editor would write.
  const kit::Bytes newer = kit::ReadFile(Slot("SAVE.DAT"));
  ASSERT_TRUE(editor_->CheckLoadedSaveUnchanged().changedOnDisk());

  const Outcome refused = editor_->WriteLoadedSave(false);
  EXPECT_FALSE(refused.ok());
  EXPECT_TRUE(refused.changedOnDisk());
  EXPECT_NE(refused.problem().find("SAVE.DAT was changed since it was opened"), std::string::npos) << refused.problem();
  EXPECT_EQ(kit::ReadFile(Slot("SAVE.DAT")), newer);
  // A refused write must leave no backup either, so the check has to come before the file is
  // copied to the store.
  EXPECT_EQ(Backups(), 0u);

  // Overwrite: the newer file goes to the backup store first.
  const Outcome written = editor_->WriteLoadedSave(false, true);
  ASSERT_TRUE(written.ok()) << written.problem();
  EXPECT_FALSE(written.changedOnDisk());
  EXPECT_EQ(kit::ReadFile(Slot("SAVE.DAT")), editor_->save().Bytes());
  ASSERT_EQ(Backups(), 1u);
  EXPECT_EQ(kit::ReadFile(editor_->LoadedSlotBackups()[0].path), newer);

  // What was written is what the next write compares with.
  EXPECT_TRUE(editor_->CheckLoadedSaveUnchanged().ok());
  // A second edit and write without the overwrite argument. It passes only if the write above
  // replaced the remembered state of the file with that of its own result.
  EditableSave(*editor_).SetInt(3, 0, 4321);
  EditableSave(*editor_).SetInt(5, 0, 4321);
  EXPECT_TRUE(editor_->WriteLoadedSave(false).ok());
}

TEST_F(SaveWrites, aTouchedReplacedOrRemovedSaveCountsAsChanged) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> change;
    const char* said;
  };
  const Case cases[] = {
      {"newer time, same bytes",
       [](const std::string& path) {
         // The access time is left alone and only the modification time moves, so nothing but that
         // time can give the change away.
         const struct timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_NOW}};
         ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
       },
       "was changed"},
      {"replaced by a copy",
       [](const std::string& path) {
         // The copy is a file of its own, and the rename puts it under the old name. Path and
         // bytes are the same, but it is no longer the file that was opened.
         fs::copy_file(path, path + ".copy");
         fs::rename(path + ".copy", path);
       },
       "was replaced by another file"},
      {"removed", [](const std::string& path) { fs::remove(path); }, "was removed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An old time, so that "now" is surely another.
    const struct timespec past[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
    // The time has to be set before the slot is opened, so that the editor remembers the old one,
    // and the change has to come after.
    ASSERT_EQ(utimensat(AT_FDCWD, Slot("SAVE.DAT").c_str(), past, 0), 0);
    ASSERT_TRUE(editor_->OpenSlot("SLOT01").ok());
    c.change(Slot("SAVE.DAT"));
    const Outcome refused = editor_->WriteLoadedSave(false);
    EXPECT_TRUE(refused.changedOnDisk());
    EXPECT_NE(refused.problem().find(c.said), std::string::npos) << refused.problem();
    // Puts a removed file back, so that a case added after the removal would still find a save to
    // open.
    if (!fs::exists(Slot("SAVE.DAT"))) kit::WriteFile(Slot("SAVE.DAT"), editor_->save().Bytes());
  }
}

TEST_F(SaveWrites, aMapSaveChangedOnDiskIsNotOverwrittenUnlessTheCallerSaysSo) {
  SaveEditor::OpenedMap opened = editor_->OpenMapSave("V13ENT.SAV");
  ASSERT_EQ(opened.result, SaveEditor::MapOpen::Opened) << opened.problem;
  ASSERT_FALSE(opened.map.mapVars.empty());
  opened.map.mapVars[0] = 99;
  GameWrites("V13ENT.SAV", 0x5A);
  const kit::Bytes newer = kit::ReadFile(Slot("V13ENT.SAV"));

  const Outcome refused = editor_->WriteMapSave(opened.map);
  EXPECT_TRUE(refused.changedOnDisk());
  EXPECT_NE(refused.problem().find("V13ENT.SAV was changed since it was opened"), std::string::npos)
      << refused.problem();
  EXPECT_EQ(kit::ReadFile(Slot("V13ENT.SAV")), newer);

  ASSERT_TRUE(editor_->WriteMapSave(opened.map, true).ok());
  EXPECT_EQ(editor_->install().backups().List(game_.path(), "SLOT01", "V13ENT.SAV").size(), 1u);
  opened.map.mapVars[0] = 98;
  // The same map object is written twice. Without overwrite the second write passes only because
  // the first one updated the state it is compared with.
  EXPECT_TRUE(editor_->WriteMapSave(opened.map).ok());  // compared with what was written
  MapSave reread;
  ASSERT_TRUE(reread.Load(Slot("V13ENT.SAV")).ok());
  EXPECT_EQ(reread.mapVars[0], 98);
}

TEST_F(SaveWrites, noEditMakesASaveLargerThanTheLoaderTakes) {
  const kit::Bytes original = kit::ReadFile(Slot("SAVE.DAT"));
  // The rest of the file with party members enough to pass the limit: every
  // layout rule holds, only the size grows.
  kit::Bytes tooMany = editor_->save().Section(17)->bytes;
  const int32_t members = ReadI32BE(tooMany.data() + kRestBeforeParty);
  // Each member takes four bytes, and the extra one makes up for the division rounding down. With
  // 10 bytes left it gives 10 / 4 + 1 = 3 members, 12 bytes; with 8 left also 3.
  const size_t added = (kLargestSave - original.size()) / 4 + 1;
  // The zeros go in right behind the four-byte count, and the count is raised by the same number
  // below. Were the two to disagree, the section could be refused for its layout and not for its
  // size.
  tooMany.insert(tooMany.begin() + static_cast<ptrdiff_t>(kRestBeforeParty + 4), 4 * added, 0);
  WriteI32BE(tooMany.data() + kRestBeforeParty, members + static_cast<int32_t>(added));
  const Outcome applied = editor_->ApplySection(17, tooMany);
  EXPECT_FALSE(applied.ok());
  EXPECT_NE(applied.problem().find("too large for a saved game"), std::string::npos) << applied.problem();
  EXPECT_EQ(editor_->save().ByteCount(), original.size());
  EXPECT_FALSE(editor_->save().Modified());

  // Grown in place by any other edit, the write refuses it.
  EditableSave(*editor_).Section(17)->bytes = tooMany;
  // Overwriting is allowed here, so a refusal cannot come from the comparison with the file on
  // disk.
  const Outcome written = editor_->WriteLoadedSave(true, true);
  EXPECT_FALSE(written.ok());
  EXPECT_NE(written.problem().find("too large for a saved game"), std::string::npos) << written.problem();
  EXPECT_FALSE(EditableSave(*editor_).Write(EditableSave(*editor_).path).ok());
  EXPECT_EQ(kit::ReadFile(Slot("SAVE.DAT")), original);
  EXPECT_EQ(Backups(), 0u);
}

TEST_F(SaveWrites, aCritterPrototypeThatIsALinkIsWrittenThroughIt) {
  editor_->install().OpenCritters();
  ASSERT_GT(editor_->install().critters().Count(), 0);
  // The first save puts the prototype's file in place, so there is something to move away and link
  // to.
  ASSERT_TRUE(editor_->install().SaveCritter(0).ok());
  const std::optional<std::string> path =
      NativePath(editor_->install().critterDirectory() + "\\" + editor_->install().critters().FileName(0));
  ASSERT_TRUE(path.has_value());
  kit::TempDir elsewhere;
  fs::rename(*path, elsewhere.Join("critter.pro"));
  fs::create_symlink(elsewhere.Join("critter.pro"), *path);
  // Three bytes stand in the link's target, so a different size afterwards shows that the write
  // reached that file. A write that put a new file in place of the link would leave these three
  // bytes and fail the check of the link.
  kit::WriteFile(elsewhere.Join("critter.pro"), "old");
  ASSERT_TRUE(editor_->install().SaveCritter(0).ok());
  EXPECT_TRUE(fs::is_symlink(*path));
  EXPECT_NE(kit::ReadFile(elsewhere.Join("critter.pro")).size(), 3u);
}

}  // namespace
}  // namespace tarnel
