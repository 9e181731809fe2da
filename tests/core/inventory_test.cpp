// The player's inventory in section 6: the walk, quantities, rewriting an
// entry with the corrections, templates, inserting and removing.
#include "savegame/inventory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "platform/bytes.h"
#include "savebuilder.h"
#include "savegame/savedat.h"
#include "tempfiles.h"

namespace tarnel {
namespace {

using kit::Bytes;
using kit::SaveContent;
using kit::SaveItem;

// Test prototypes: type = pid / 100; FID 0x01000000 + pid; weapons' ammo
// PID 400 + pid % 100 and capacity 12 for weapon 301, 60 for the others.
ItemPrototypeValues Prototype(int32_t pid) {
  // Pid 302 is type 3 with ammo 402 and capacity 60, while 301 has ammo 401 and capacity 12, so
  // turning one into the other changes each derived value.
  return {.pid = pid,
          .type = pid / 100,
          .fid = 0x01000000 + pid,
          .ammoPid = 400 + pid % 100,
          .ammoCapacity = pid == 301 ? 12 : 60};
}

// Builds the pid so that dividing by 100 gives the type back: Item(1, 2) is container 102. The
// contents are nested in the entry.
SaveItem Item(int type, int32_t n = 1, std::vector<SaveItem> contents = {}) {
  return SaveItem{type * 100 + n, type, 1, std::move(contents)};
}

// Writes a save made from the given items, loads it and hands out section 6. The section belongs
// to save_, so the tests change it in place and copy it where they need the state before.
class InventoryTest : public testing::Test {
 protected:
  SaveSection& Load(std::vector<SaveItem> inventory) {
    SaveContent content;
    content.inventory = std::move(inventory);
    kit::WriteFile(path_, kit::BuildSave(content));
    save_.globalVariableCount = 10;
    // Uses the same division as Prototype, so that loading and walking agree on an item's type.
    save_.itemTypeOf = [](int32_t pid) { return pid / 100; };
    // An ASSERT would not compile here, because it returns from the function without a value.
    EXPECT_TRUE(save_.Load(path_).ok());
    return *save_.Section(6);
  }
  // Walks the section's present bytes on each call, so it shows the layout after a change. It
  // ignores whether the walk was complete.
  std::vector<size_t> Offsets(const SaveSection& player) const {
    std::vector<size_t> offsets;
    for (const InventoryEntry& e : WalkInventory(player, Prototype).entries) offsets.push_back(e.offset);
    return offsets;
  }

  kit::TempDir dir_;
  // Initialized from dir_, which therefore has to be declared first.
  std::string path_ = dir_.Join("SAVE.DAT");
  SaveDatFile save_;
  ItemCorrections all_;
};

// Items begin at byte 128, where an empty inventory has the tile number instead. Inserting must
// push that number back by the entry's 96 bytes, to 224, and the section grows from 132 to 228.
TEST_F(InventoryTest, anEmptyInventoryGetsItsFirstItemBeforeTheTileNumber) {
  SaveSection& player = Load({});
  EXPECT_TRUE(Offsets(player).empty());
  EXPECT_TRUE(InventoryFits(player, Prototype));
  const int32_t tile = player.GetInt(128);
  ItemWords words = LoadItemTemplate(5, dir_.Join("none"));
  words.SetPid(501);
  EXPECT_EQ(InsertItem(player, words, all_, Prototype), 0);
  EXPECT_EQ(player.GetInt(72), 1);
  EXPECT_EQ(Offsets(player), std::vector<size_t>{128});
  EXPECT_EQ(player.GetInt(128 + 48), 501);
  EXPECT_EQ(player.GetInt(128 + 36), 0x01000000 + 501);  // FID corrected
  EXPECT_EQ(player.GetInt(128 + 96), tile);
  EXPECT_EQ(player.bytes.size(), 132u + 96);
}

// Word 72 is the count and word 76 the room. The room rises only as far as the count requires:
// from 1 to 2 here, while a room of 10 stays when the count reaches 3.
TEST_F(InventoryTest, insertingRaisesTheRoomTheGameKeepsWhenTheCountOutgrowsIt) {
  SaveSection& player = Load({Item(5)});
  ItemWords words = LoadItemTemplate(5, dir_.Join("none"));
  words.SetPid(502);
  player.SetInt(76, 1);
  ASSERT_TRUE(InsertItem(player, words, all_, Prototype).has_value());
  EXPECT_EQ(player.GetInt(72), 2);
  EXPECT_EQ(player.GetInt(76), 2);
  player.SetInt(76, 10);
  ASSERT_TRUE(InsertItem(player, words, all_, Prototype).has_value());
  EXPECT_EQ(player.GetInt(76), 10);
}

TEST_F(InventoryTest, containersNestAndRemovalTakesTheContentsAndLowersTheRightCount) {
  // A container holding a container holding two items, then a weapon.
  const std::vector<SaveItem> items = {Item(1, 1, {Item(1, 2, {Item(5), Item(4)})}), Item(3)};
  SaveSection& player = Load(items);
  const InventoryWalk walk = WalkInventory(player, Prototype);
  // Containers take 92 bytes and the two inner items 96 each: 128 + 92 is 220, + 92 is 312, + 96
  // is 408, + 96 is 504. Contents directly follow their container, and parent is an index into
  // entries, -1 at the top level.
  EXPECT_EQ(Offsets(player), (std::vector<size_t>{128, 220, 312, 408, 504}));
  EXPECT_EQ(walk.entries[3].parent, 1);
  EXPECT_EQ(walk.entries[3].depth, 2);
  EXPECT_EQ(walk.entries[4].parent, -1);

  // An item inside: its container's count goes down, word 72 stays.
  SaveSection inner = player;
  // The walk was made on player, but its offsets fit the copy because the bytes are the same. An
  // entry starts with its quantity, so a container's count lies at 76, four bytes later than the
  // player's at 72.
  ASSERT_TRUE(RemoveItem(inner, walk.entries, 2));
  EXPECT_EQ(inner.GetInt(220 + 76), 1);
  EXPECT_EQ(inner.GetInt(72), 2);
  EXPECT_EQ(inner.bytes.size(), player.bytes.size() - 96);
  EXPECT_TRUE(InventoryFits(inner, Prototype));

  // The outer container: one run of 92 + 92 + 96 + 96 bytes, word 72 down by one.
  ASSERT_TRUE(RemoveItem(player, walk.entries, 0));
  EXPECT_EQ(player.GetInt(72), 1);
  EXPECT_EQ(Offsets(player), std::vector<size_t>{128});
  EXPECT_EQ(player.GetInt(128 + 48), 301);
  EXPECT_TRUE(InventoryFits(player, Prototype));
  // An index outside the entries is refused. After the removal above, the old walk no longer
  // describes the section.
  EXPECT_FALSE(RemoveItem(player, walk.entries, 9));
}

TEST_F(InventoryTest, entriesInsideAreCountedAtEveryDepth) {
  // A container holding a drug and a container with two items; a weapon; an
  // empty container.
  SaveSection& player = Load({Item(1, 1, {Item(2), Item(1, 2, {Item(5), Item(4)})}), Item(3), Item(1, 3)});
  const InventoryWalk walk = WalkInventory(player, Prototype);
  ASSERT_EQ(walk.entries.size(), 7u);
  // The outer container counts its drug, the inner container and that one's two items, four in
  // all. Indexes just outside the list give 0.
  const size_t expected[] = {4, 0, 2, 0, 0, 0, 0};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(EntriesInside(walk.entries, i), expected[i]) << i;
  EXPECT_EQ(EntriesInside(walk.entries, -1), 0u);
  EXPECT_EQ(EntriesInside(walk.entries, 7), 0u);
}

TEST_F(InventoryTest, rewritingAWeaponAppliesTheCorrectionsThatAreOn) {
  struct Case {
    const char* name;
    ItemCorrections corrections;
    int32_t fid, ammoPid, ammoQuantity;
  };
  // The three switches stand for FID, ammo PID and ammo quantity. With the last one on, 50 rounds
  // become 12, the capacity of 301; the old weapon 302 has 60, so the new pid must be the one
  // looked up.
  const Case cases[] = {
      {"all on", {true, true, true}, 0x01000000 + 301, 401, 12},
      {"quantity off", {true, true, false}, 0x01000000 + 301, 401, 50},
      {"all off", {false, false, false}, 77, 88, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Loaded afresh for each case, since ApplyItemWords writes into the section.
    SaveSection& player = Load({Item(3, 2), Item(0)});
    const InventoryWalk walk = WalkInventory(player, Prototype);
    ItemWords words = ReadItemWords(player, walk.entries[0]);
    words.SetValue(ItemValue::Fid, 77);
    words.SetValue(ItemValue::LoadedAmmoPid, 88);
    words.SetValue(ItemValue::LoadedAmmo, 50);
    words.SetPid(301);  // another weapon, whose capacity is 12
    // The corrections take place here and not in SetPid: with all of them off, 77, 88 and 50
    // arrive unchanged.
    ASSERT_TRUE(ApplyItemWords(player, walk.entries[0], words, c.corrections, Prototype));
    EXPECT_EQ(player.GetInt(128 + 48), 301);
    EXPECT_EQ(player.GetInt(128 + 36), c.fid);
    EXPECT_EQ(player.GetInt(128 + 96), c.ammoPid);
    EXPECT_EQ(player.GetInt(128 + 92), c.ammoQuantity);
    // The weapon's entry is 100 bytes long, so the armor, pid 1, starts at 228.
    EXPECT_EQ(player.GetInt(228 + 48), 1);  // the armor after it untouched
  }
}

TEST_F(InventoryTest, rewritingArmorNeverTouchesWordsBeyondItsEntry) {
  SaveSection& player = Load({Item(0), Item(5)});
  const InventoryWalk walk = WalkInventory(player, Prototype);
  // An armor entry has 92 bytes, so the next item begins at 220. Words 23 and 24 would be bytes
  // 220 to 227 and overwrite its start.
  const Bytes next(player.bytes.begin() + 220, player.bytes.end());
  ItemWords words = ReadItemWords(player, walk.entries[0]);
  words.SetQuantity(3);
  words.SetWord(23, 1234);  // beyond an armor's entry
  words.SetWord(24, 1234);
  ASSERT_TRUE(ApplyItemWords(player, walk.entries[0], words, all_, Prototype));
  EXPECT_EQ(player.GetInt(128), 3);
  EXPECT_EQ(Bytes(player.bytes.begin() + 220, player.bytes.end()), next);
  // The quantity is stored as given, without a lower limit.
  ASSERT_TRUE(SetItemQuantity(player, walk.entries[1], -5));
  EXPECT_EQ(player.GetInt(220), -5);
}

// Template files are little-endian, unlike the save: 01 02 03 04 reads as 0x04030201. The built-in
// weapon record has 25 words, and an unknown type gives an empty one.
TEST_F(InventoryTest, templatesAreLittleEndianAndAShortOneIsToppedUpFromTheBuiltInRecord) {
  const ItemWords builtIn = LoadItemTemplate(3, dir_.Join("Templates"));
  EXPECT_EQ(builtIn.size(), 100u);
  EXPECT_EQ(builtIn.word(0), 1);
  EXPECT_EQ(builtIn.word(2), -1);
  EXPECT_EQ(builtIn.word(13), -1);
  EXPECT_EQ(builtIn.word(24), -1);
  // Two whole words and one stray byte. The 9 does not make up a word, so word 2 keeps its
  // built-in -1.
  kit::WriteFile(dir_.Join("Templates/weapon"), Bytes{5, 0, 0, 0, 0x01, 0x02, 0x03, 0x04, 9});
  const ItemWords shortOne = LoadItemTemplate(3, dir_.Join("Templates"));
  EXPECT_EQ(shortOne.word(0), 5);
  EXPECT_EQ(shortOne.word(1), 0x04030201);
  EXPECT_EQ(shortOne.word(2), -1);  // from the built-in record
  EXPECT_EQ(shortOne.word(24), -1);
  EXPECT_EQ(LoadItemTemplate(9, dir_.Join("Templates")).size(), 0u);
}

TEST_F(InventoryTest, aDamagedInventoryIsNotWalkedPastWhatTheSectionHolds) {
  SaveSection& player = Load({Item(5), Item(1, 1, {Item(5)})});
  // Each kind of damage goes into its own copy, so that one cannot hide another.
  SaveSection promising = player;
  // The count promises far more entries than the bytes can hold. The walk has to stop and report
  // itself incomplete, and InsertItem then refuses to add anything.
  promising.SetInt(72, 1000000);
  EXPECT_FALSE(WalkInventory(promising, Prototype).complete);
  EXPECT_FALSE(InventoryFits(promising, Prototype));
  ItemWords words = LoadItemTemplate(5, "");
  words.SetPid(501);
  EXPECT_FALSE(InsertItem(promising, words, all_, Prototype).has_value());
  SaveSection unknown = player;
  unknown.SetInt(128 + 48, 901);  // type 9
  EXPECT_FALSE(WalkInventory(unknown, Prototype).complete);
  SaveSection negative = player;
  // The second item is the container at 128 + 96 = 224, and 76 bytes into it is its count of
  // contents.
  negative.SetInt(224 + 76, -1);
  EXPECT_FALSE(InventoryFits(negative, Prototype));
}

TEST(ItemWordsTest, eachItemTypeHoldsItsOwnNamedValues) {
  using enum ItemValue;
  const std::vector<ItemValue> common = {Quantity, Fid, Pid};
  const std::vector<ItemValue> all = {Quantity,         Fid,        Pid,           ContentsCount,
                                      ContentsCapacity, LoadedAmmo, LoadedAmmoPid, Charges};
  struct Case {
    int32_t type;
    std::vector<ItemValue> own;  // besides the common ones
  };
  const Case cases[] = {
      {item::kArmor, {}}, {item::kContainer, {ContentsCount, ContentsCapacity}},
      {item::kDrug, {}},  {item::kWeapon, {LoadedAmmo, LoadedAmmoPid}},
      {item::kAmmo, {}},  {item::kMisc, {Charges}},
      {item::kKey, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    std::vector<ItemValue> held = common;
    held.insert(held.end(), c.own.begin(), c.own.end());
    for (ItemValue value : all) {
      const bool holds = std::find(held.begin(), held.end(), value) != held.end();
      ItemWords words(c.type);
      // Kept to prove that a refused SetValue leaves the bytes as they were.
      const ItemWords before = words;
      EXPECT_EQ(words.Value(value).has_value(), holds) << static_cast<int>(value);
      EXPECT_EQ(words.SetValue(value, 7), holds) << static_cast<int>(value);
      EXPECT_EQ(words.Value(value), holds ? std::optional<int32_t>(7) : std::nullopt);
      if (holds) {
        // WordOf and ValueAt must be inverses for the values a type holds.
        EXPECT_EQ(words.ValueAt(*words.WordOf(value)), value);
      } else {
        EXPECT_EQ(words.Bytes(), before.Bytes());
      }
    }
  }
}

TEST_F(InventoryTest, namedValuesWriteTheBytesTheWordsHoldAndNoOthers) {
  SaveSection& player = Load({Item(3), Item(5), Item(1, 1, {Item(6)})});
  const InventoryWalk walk = WalkInventory(player, Prototype);
  // With corrections on, writing back could change the FID or ammo words, and the comparisons
  // below need the exact bytes.
  const ItemCorrections none{false, false, false};
  for (const InventoryEntry& entry : walk.entries) {
    SCOPED_TRACE(entry.type);
    const Bytes before = player.bytes;
    ItemWords words = ReadItemWords(player, entry);
    EXPECT_EQ(words.Bytes(), Bytes(before.begin() + static_cast<ptrdiff_t>(entry.offset),
                                   before.begin() + static_cast<ptrdiff_t>(entry.offset + entry.size)));
    ASSERT_TRUE(ApplyItemWords(player, entry, words, none, Prototype));
    EXPECT_EQ(player.bytes, before);
    // A value written by name changes its own four bytes, big-endian.
    for (const item::ValuePlace& place : item::kValuePlaces) {
      // A type without this value has no word for it, so there is nothing to write.
      const std::optional<size_t> w = words.WordOf(place.value);
      if (!w) continue;
      ItemWords changed = words;
      changed.SetValue(place.value, 0x0A0B0C0D);
      ASSERT_TRUE(ApplyItemWords(player, entry, changed, none, Prototype));
      Bytes expected = before;
      // Words are four bytes, counted from the start of the entry: word 12, the pid, is at 48.
      const size_t at = entry.offset + 4 * *w;
      std::copy_n(Bytes{0x0A, 0x0B, 0x0C, 0x0D}.begin(), 4, expected.begin() + static_cast<ptrdiff_t>(at));
      EXPECT_EQ(player.bytes, expected) << static_cast<int>(place.value);
      // Restored so that the next value is checked on its own and not together with the last
      // change.
      player.bytes = before;
    }
  }
  // A misc item's charges are the word the game reads after the item's flags.
  ItemWords misc = ReadItemWords(player, walk.entries[1]);
  ASSERT_TRUE(misc.SetValue(ItemValue::Charges, 7));
  ASSERT_TRUE(ApplyItemWords(player, walk.entries[1], misc, none, Prototype));
  // The misc entry has 96 bytes, so its charges at 92 are its last word.
  EXPECT_EQ(player.GetInt(walk.entries[1].offset + 92), 7);
}

}  // namespace
}  // namespace tarnel
