/*
 * Checks that a save file is cut into its sections on loading and put together again, byte for
 * byte, on writing. The tests describe a save as a SaveContent, let the kit build its bytes, load
 * them through the shared fixture and compare section sizes and contents with what the kit
 * expects. Damaged files are made by patching the built bytes at offsets summed from the section
 * sizes; they must be refused with an explanation and leave an empty model. The last test covers
 * the bounds of a single section's buffer.
 */
#include "savegame/savedat.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/bytes.h"
#include "savebuilder.h"
#include "savegame/savelayout.h"
#include "tempfiles.h"

namespace tarnel {
namespace {

using kit::Bytes;
using kit::SaveContent;
using kit::SaveEvent;
using kit::SaveItem;

// In these saves an item's prototype id is 100 x its type code + a number.
int32_t TypeOfTestPid(int32_t pid) { return pid / 100; }

// The second argument is the number within the type, not a quantity, which is fixed at 1: Item(1,
// 2) is one item with PID 102.
SaveItem Item(int type, int32_t n = 1, std::vector<SaveItem> contents = {}) {
  return SaveItem{type * 100 + n, type, 1, std::move(contents)};
}

class SaveDat : public testing::Test {
 protected:
  Outcome LoadSpec(const SaveContent& content) {
    kit::WriteFile(path_, kit::BuildSave(content));
    return Load();
  }
  // Apart from LoadSpec so that a test can write its own bytes to path_ first. It loads into the
  // same save_ each time, so a load also has to replace what the previous one left.
  Outcome Load() {
    save_.globalVariableCount = 10;
    save_.itemTypeOf = TypeOfTestPid;
    return save_.Load(path_);
  }
  std::vector<size_t> Sizes() const {
    std::vector<size_t> sizes;
    for (const SaveSection& b : save_.sections) sizes.push_back(b.bytes.size());
    return sizes;
  }

  kit::TempDir dir_;
  // Built from dir_, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  std::string path_ = dir_.Join("SLOT01/SAVE.DAT");
  SaveDatFile save_;
};

TEST_F(SaveDat, loadThenWriteReproducesEveryByte) {
  SaveContent content;
  // A container within a container, so the entry walk has to go down two levels and come back up
  // to the last item.
  content.inventory = {Item(3), Item(1, 2, {Item(4), Item(1, 3, {Item(6)})}), Item(0)};
  content.events = {{10, 0, 7, Bytes(24, 1)}, {20, 3, 55, Bytes(8, 2)}};
  content.inCombat = true;
  content.combatants = {1, 2};
  ASSERT_TRUE(LoadSpec(content).ok());
  EXPECT_EQ(Sizes(), kit::SaveSectionSizes(content));
  EXPECT_EQ(save_.Bytes(), kit::BuildSave(content));
  ASSERT_TRUE(save_.Write(path_).ok());
  EXPECT_EQ(kit::ReadFile(path_), kit::BuildSave(content));
}

TEST_F(SaveDat, sectionsAreMeasuredAsTheGameWritesThem) {
  struct Case {
    const char* name;
    std::function<void(SaveContent&)> shape;
    int section;
    size_t size;
  };
  // An inventory is 128 bytes, its entries and 4 more bytes: 132 when empty, and 128 + 92 + 96 +
  // 100 + 4 = 420 for a container with two items. An event takes 12 bytes plus the data of its
  // type, so the thirteen types give 4 + 156 + 52 = 212.
  const Case cases[] = {
      {"emptyMapList", [](SaveContent& s) { s.maps.clear(); }, 4, 8},
      {"emptyInventory", [](SaveContent& s) { s.inventory.clear(); }, 6, 132},
      {"containerWithTwoItemsIsThreeEntries",
       [](SaveContent& s) {
         s.inventory = {Item(1, 1, {Item(5), Item(3)})};
       },
       6, 128 + 92 + 96 + 100 + 4},
      {"notInCombat", [](SaveContent& s) { s.inCombat = false; }, 12, 4},
      {"inCombatWithThreeCombatants",
       [](SaveContent& s) {
         s.inCombat = true;
         s.combatants = {4, 5, 6};
       },
       12, 44},
      {"noEvents", [](SaveContent& s) { s.events.clear(); }, 15, 4},
      {"eventsOfEveryType",
       [](SaveContent& s) {
         for (int type = 0; type <= 12; ++type) s.events.push_back({type, type, type % 2 ? -2 : 9, {}});
       },
       15, 4 + 13 * 12 + 24 + 12 + 8 + 8},
      {"lastEventOwnedByAnObject",
       [](SaveContent& s) {
         s.events = {{5, 3, 1234, Bytes(8, 0)}};
       },
       15, 4 + 12 + 8},
      {"traitsNone", [](SaveContent& s) { s.traits[0] = s.traits[1] = -1; }, 16, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveContent content;
    c.shape(content);
    ASSERT_TRUE(LoadSpec(content).ok());
    EXPECT_EQ(save_.size(c.section), static_cast<int32_t>(c.size));
    // Checked besides the size, so that bytes lost or doubled in a neighbouring section are caught
    // as well.
    EXPECT_EQ(save_.Bytes(), kit::BuildSave(content));
  }
}

TEST_F(SaveDat, queueThatCannotBeWalkedFallsBackToTheMarkerScan) {
  // The first event has an unknown type, so the walk fails. The scan passes
  // over a -2 followed by 20 and 0 (never testing those two as markers) and
  // stops at the second event's owner -2, which the two traits follow.
  SaveContent content;
  content.events = {{0, 99, -2, {}}, {0, 1, -2, {}}};
  Bytes bytes = kit::BuildSave(content);
  std::vector<size_t> sizes = kit::SaveSectionSizes(content);
  size_t queue = 0;
  // Adds up sections 0 to 14, which gives the start of the event queue, section 15. Its count is
  // at +0 and the first event's three words at +4, +8 and +12.
  for (int s = 0; s < 15; ++s) queue += sizes[static_cast<size_t>(s)];
  WriteI32BE(bytes.data() + queue + 4, -2);
  WriteI32BE(bytes.data() + queue + 8, 20);
  WriteI32BE(bytes.data() + queue + 12, 0);
  kit::WriteFile(path_, bytes);
  ASSERT_TRUE(Load().ok());
  // The count and two events without data: 4 + 2 * 12 = 28. Stopping at the -2 written at +4 would
  // give a smaller size.
  EXPECT_EQ(save_.size(15), 28);
  EXPECT_EQ(save_.GetInt(16, 0), -1);
  EXPECT_EQ(save_.Bytes(), bytes);
}

TEST_F(SaveDat, sectionOffsetsAddUpTheSizesBefore) {
  SaveContent content;
  ASSERT_TRUE(LoadSpec(content).ok());
  EXPECT_EQ(save_.SectionOffset(0), 0);
  EXPECT_EQ(save_.SectionOffset(1), 30051);
  int32_t sum = 0;
  for (int s = 0; s < 27; ++s) sum += save_.size(s);
  EXPECT_EQ(save_.SectionOffset(27), sum);
  // Section 27 is the last, so 28 is out of range and answers 0 instead of the file's length.
  EXPECT_EQ(save_.SectionOffset(28), 0);
  for (int s : {1, 10, 13, 18, 27}) EXPECT_EQ(save_.size(s), 0) << s;
}

TEST_F(SaveDat, damagedFilesAreExplainedAndLeaveTheModelEmpty) {
  SaveContent good;
  good.inventory = {Item(1, 1, {Item(5)})};
  const Bytes whole = kit::BuildSave(good);
  std::vector<size_t> sizes = kit::SaveSectionSizes(good);
  auto offsetOf = [&](int section) {
    size_t offset = 0;
    for (int s = 0; s < section; ++s) offset += sizes[static_cast<size_t>(s)];
    return offset;
  };
  // The first entry starts 128 bytes into section 6 and its PID is at +48. 742 / 100 gives type 7,
  // whose entry length is unknown, so the walk cannot go on.
  Bytes badType = whole;
  WriteI32BE(badType.data() + offsetOf(6) + 128 + 48, 742);  // type 7
  Bytes hugeContainer = whole;
  WriteI32BE(hugeContainer.data() + offsetOf(6) + 128 + 76, 0x7FFFFFFF);
  // The file ends 8 bytes into the map list while the count claims five names, so reading them
  // runs past the end.
  Bytes endlessMapList = Bytes(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(offsetOf(4) + 8));
  WriteI32BE(endlessMapList.data() + offsetOf(4), 5);
  Bytes noMarker = whole;
  WriteI32BE(noMarker.data() + offsetOf(16), 77);  // traits out of range, queue unreadable
  struct Case {
    const char* name;
    Bytes bytes;
    const char* says;
  };
  const Case cases[] = {
      {"shorterThanTheHeader", Bytes(whole.begin(), whole.begin() + 1000), "header"},
      {"mapListRunningPastTheEnd", endlessMapList, "map list"},
      {"unknownItemType", badType, "unknown item type 7"},
      {"containerClaimingMoreThanTheFile", hugeContainer, "inventory"},
      {"noEndOfTheEventQueue", noMarker, "event queue"},
      {"cutBeforeTheTraits", Bytes(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(offsetOf(16) + 3)),
       "event queue"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A good save is loaded first, so the empty model checked below is the work of the failed load
    // and not the initial state.
    ASSERT_TRUE(LoadSpec(good).ok());
    kit::WriteFile(path_, c.bytes);
    Outcome result = Load();
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.problem().find(path_), std::string::npos) << result.problem();
    EXPECT_NE(result.problem().find(c.says), std::string::npos) << result.problem();
    EXPECT_FALSE(save_.loaded());
    EXPECT_TRUE(save_.Bytes().empty());
  }
  std::filesystem::remove(path_);
  EXPECT_FALSE(Load().ok());
}

TEST_F(SaveDat, writeReplacesTheFileWholeAndAFailedWriteLeavesItAsItWas) {
  SaveContent content;
  ASSERT_TRUE(LoadSpec(content).ok());
  save_.SetInt(14, 4, 10);
  ASSERT_TRUE(save_.Write(path_).ok());
  EXPECT_EQ(ReadI32BE(kit::ReadFile(path_).data() + save_.SectionOffset(14) + 4), 10);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Join("SLOT01")), {}), 1);  // no .bak, no temporary

  const Bytes before = kit::ReadFile(path_);
  // With the folder renamed and a plain file under its name, SLOT01/SAVE.DAT cannot be created,
  // which makes the write fail whatever the user's permissions.
  std::filesystem::rename(dir_.Join("SLOT01"), dir_.Join("ELSEWHERE"));
  kit::WriteFile(dir_.Join("SLOT01"), before);  // a file in place of the folder
  save_.SetInt(14, 4, 11);
  Outcome result = save_.Write(path_);
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.problem().find("SLOT01"), std::string::npos) << result.problem();
  EXPECT_EQ(kit::ReadFile(dir_.Join("SLOT01")), before);
  EXPECT_EQ(kit::ReadFile(dir_.Join("ELSEWHERE/SAVE.DAT")), before);
  // The change did not reach the disk, so the save must still count as modified.
  EXPECT_TRUE(save_.Modified());
}

TEST(Buffer, readsOutsideAnswerZeroAndWritesOutsideAreIgnored) {
  SaveSection b;
  // The vector is a temporary that is gone after this statement, so Assign has to copy the bytes.
  b.Assign(std::vector<uint8_t>{0, 0, 0, 7, 0xFF}.data(), 5);
  EXPECT_EQ(b.GetInt(0), 7);
  // An int at 2 needs bytes 2 to 5, but the last index is 4, so the answer is 0 rather than a
  // value from part of the bytes. The byte 0xFF below reads as -1, as bytes are signed.
  EXPECT_EQ(b.GetInt(2), 0);
  EXPECT_EQ(b.GetByte(4), -1);
  EXPECT_EQ(b.GetByte(5), 0);
  b.SetInt(2, 1);
  b.SetByte(5, 1);
  EXPECT_EQ(b.bytes, (std::vector<uint8_t>{0, 0, 0, 7, 0xFF}));
  b.Insert(5, std::vector<uint8_t>{1, 2}.data(), 2);
  b.Insert(9, std::vector<uint8_t>{3}.data(), 1);
  // The count reaches far past the end and is cut to what is there, leaving the first byte.
  b.Erase(1, 100);
  EXPECT_EQ(b.bytes, (std::vector<uint8_t>{0}));
}

}  // namespace
}  // namespace tarnel
