// The layout rules, the count of global variables a save holds, and the
// editor's one way of opening and writing a slot.
#include "savegame/savechecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "../sessionaccess.h"
#include "platform/bytes.h"
#include "savebuilder.h"
#include "savegame/savedat.h"
#include "savegame/savelayout.h"
#include "savegame/sections.h"
#include "session/lines.h"
#include "session/saveeditor.h"
#include "slotfixture.h"

namespace tarnel {
namespace {

using kit::Bytes;
using kit::SaveContent;

// Gives 1, 4, 7, 10 and so on, so no two variables are equal and none is zero.
std::vector<int32_t> Globals(int count) {
  std::vector<int32_t> values;
  for (int i = 0; i < count; ++i) values.push_back(i * 3 + 1);
  return values;
}

// Adds up the sizes of the sections before the given one, so section 0 starts at 0. The sizes come
// from the builder and not from the loader, which lets the tests check one against the other.
size_t OffsetOf(const SaveContent& content, int section) {
  const std::vector<size_t> sizes = kit::SaveSectionSizes(content);
  size_t offset = 0;
  for (int s = 0; s < section; ++s) offset += sizes[static_cast<size_t>(s)];
  return offset;
}

// Loads built saves straight into a SaveDatFile, with no game folder and no editor. One object
// serves all loads of a test, so a later load must replace what the earlier one left.
class LayoutChecks : public testing::Test {
 protected:
  // The count and the item type callback are set before Load, which measures the sections with
  // them. Here each PID answers type 5, so no item counts as unknown.
  Outcome Load(const Bytes& bytes, int32_t globals = 10) {
    kit::WriteFile(path_, bytes);
    save_.globalVariableCount = globals;
    save_.itemTypeOf = [](int32_t) { return 5; };
    return save_.Load(path_);
  }
  // Keeps order and repeats, so comparing with a list of one rule also proves that no second rule
  // was broken.
  std::vector<LayoutRule> Rules() const {
    std::vector<LayoutRule> rules;
    for (const LayoutFault& f : save_.faults) rules.push_back(f.rule);
    return rules;
  }

  // Must stay declared before path_, whose initializer calls Join on it.
  kit::TempDir dir_;
  std::string path_ = dir_.Join("SAVE.DAT");
  SaveDatFile save_;
};

// Each case breaks one rule. Load still succeeds, because a broken rule is reported as a fault and
// does not stop the save from opening.
TEST_F(LayoutChecks, eachBrokenRuleIsNamedWithItsOffsetAndTheSaveStillOpens) {
  struct Case {
    const char* name;
    std::function<Bytes()> bytes;
    LayoutRule rule;
  };
  // Turns a change to the default content into a function that builds the bytes when the case
  // runs. The inner lambda copies shape, since the parameter is gone by then.
  auto with = [](std::function<void(SaveContent&)> shape) {
    return [shape] {
      SaveContent c;
      shape(c);
      return kit::BuildSave(c);
    };
  };
  const Case cases[] = {
      {"noMaps", with([](SaveContent& c) { c.maps.clear(); }), LayoutRule::MapList},
      {"nameWithSeparator", with([](SaveContent& c) {
         c.maps = {"V13ENT.SAV", "..\\X.SAV"};
       }),
       LayoutRule::MapList},
      {"nameNotSav", with([](SaveContent& c) { c.maps = {"V13ENT.MAP"}; }), LayoutRule::MapList},
      {"copiesDiffer",
       [] {
         SaveContent c;
         Bytes b = kit::BuildSave(c);
         // Flips one bit in the second value of section 5, the other copy of the globals in
         // section 3. With XOR the byte differs whatever it held.
         b[OffsetOf(c, 5) + 7] ^= 1;
         return b;
       },
       LayoutRule::GlobalCopies},
      {"restOneByteShort", with([](SaveContent& c) { c.restSize = 1370; }), LayoutRule::RestOfFile},
      {"restTooShortForTheParty", with([](SaveContent& c) { c.restSize = 1000; }), LayoutRule::RestOfFile},
      {"twoMembersButRoomForOne", with([](SaveContent& c) { c.partyMembers = 2; }), LayoutRule::RestOfFile},
      {"noMembers", with([](SaveContent& c) { c.partyMembers = 0; }), LayoutRule::RestOfFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Load(c.bytes()).ok());
    EXPECT_EQ(Rules(), std::vector<LayoutRule>{c.rule});
    // The text must repeat the offset stored in the fault, so the two cannot drift apart.
    EXPECT_NE(save_.faults[0].text.find("(offset " + std::to_string(save_.faults[0].offset) + ")"), std::string::npos);
    // A second check of the save already loaded finds the same single fault.
    EXPECT_EQ(CheckSaveLayout(save_).size(), 1u);
  }
}

TEST_F(LayoutChecks, soundSavesPassWhateverTheirPartyAndMapNames) {
  SaveContent two;
  two.partyMembers = 2;
  // Each party member takes 4 bytes in the rest of the file: 1371 bytes do for one member, so two
  // need 1375.
  two.restSize = 1375;
  // The extension is accepted in lower, upper and mixed case.
  two.maps = {"v13ent.sav", "JUNKENT.SAV", "A.Sav"};
  ASSERT_TRUE(Load(kit::BuildSave(two)).ok());
  EXPECT_TRUE(save_.faults.empty()) << DescribeFaults(save_.faults);
  EXPECT_TRUE(save_.countNote.empty());
}

// The list's count is only the starting point. The count that makes the save measure wins, and a
// note tells of the difference without counting as a fault.
TEST_F(LayoutChecks, theCountOfGlobalsTheSaveHoldsIsFoundNearestTheListsCount) {
  SaveContent c;
  c.globals = Globals(618);
  c.maps = {"V13ENT.SAV", "V13_1.SAV"};
  const Bytes bytes = kit::BuildSave(c);
  // The list names too few variables, too many, and none at all; 618 must be found each time.
  for (int32_t named : {612, 700, 0}) {
    SCOPED_TRACE(named);
    ASSERT_TRUE(Load(bytes, named).ok());
    EXPECT_EQ(save_.loadedGlobalCount, 618);
    EXPECT_EQ(save_.countNote, "this save holds 618 global variables, vault13.gam names " + std::to_string(named));
    EXPECT_TRUE(save_.faults.empty());
    std::vector<size_t> sizes;
    for (const SaveSection& b : save_.sections) sizes.push_back(b.bytes.size());
    // A right count alone is not enough: the section sizes must match the builder's, and the
    // sections joined again must give the file byte for byte.
    EXPECT_EQ(sizes, kit::SaveSectionSizes(c));
    EXPECT_EQ(save_.Bytes(), bytes);
  }
  // When the list already agrees there is nothing to note.
  ASSERT_TRUE(Load(bytes, 618).ok());
  EXPECT_TRUE(save_.countNote.empty());
}

TEST_F(LayoutChecks, withNoFittingCountTheListsCountIsUsedAndTheRulesWarn) {
  SaveContent c;
  c.globals = Globals(20);
  c.maps.clear();  // no count can make this a list of map names
  // With the map list empty no candidate passes, so the list's 20 is used as it stands and no note
  // is written. The empty list is then left for the layout rules to report.
  ASSERT_TRUE(Load(kit::BuildSave(c), 20).ok());
  EXPECT_EQ(save_.loadedGlobalCount, 20);
  EXPECT_TRUE(save_.countNote.empty());
  EXPECT_EQ(Rules(), std::vector<LayoutRule>{LayoutRule::MapList});
}

// Modified compares content and is no flag set by writing: putting the old level back makes the
// save unmodified again.
TEST_F(LayoutChecks, modifiedFollowsTheBytesAndRevertRestoresThem) {
  ASSERT_TRUE(Load(kit::BuildSave(SaveContent{})).ok());
  EXPECT_FALSE(save_.Modified());
  const int32_t level = save_.GetInt(14, 4);
  save_.SetInt(14, 4, level + 1);
  EXPECT_TRUE(save_.Modified());
  save_.SetInt(14, 4, level);
  EXPECT_FALSE(save_.Modified());
  // An erase changes the length of a section too, and Revert has to bring back both the length and
  // the bytes.
  save_.Section(6)->Erase(0, 4);
  EXPECT_TRUE(save_.Modified());
  save_.Revert();
  EXPECT_FALSE(save_.Modified());
  EXPECT_EQ(save_.Bytes(), kit::ReadFile(path_));
}

TEST_F(LayoutChecks, anEventQueueFoundOnlyByTheMarkerScanBreaksItsRule) {
  // The first event has a type the game does not have: the walk fails and
  // the scan stops at the second event's owner -2, which the traits follow.
  SaveContent c;
  c.events = {{0, 99, -2, {}}, {20, 1, -2, {}}};  // 20 is no trait
  ASSERT_TRUE(Load(kit::BuildSave(c)).ok());
  // The count takes 4 bytes and the two events 12 each, 28 in all. The first event's owner is -2
  // as well, but the 20 after it is the next event's time and no trait, so the scan goes on to the
  // second.
  EXPECT_EQ(save_.size(15), 28);
  EXPECT_EQ(Rules(), std::vector<LayoutRule>{LayoutRule::EventQueue});
  // The fault points at the start of the queue's section, not at the event that stopped the walk.
  EXPECT_EQ(save_.faults[0].offset, save_.SectionOffset(15));
  EXPECT_NE(save_.faults[0].text.find("the event queue"), std::string::npos) << save_.faults[0].text;
}

// Reading the queue here depends on knowing the data size of each event type. One wrong size would
// shift the events after it and the traits.
TEST_F(LayoutChecks, queuesOfEveryEventTypeWalkToTheTraits) {
  SaveContent c;
  // Odd types are owned by -2 and even ones by an object: type 4, for one, gets time 40 and owner
  // 4004.
  for (int32_t type = 0; type <= 12; ++type)
    c.events.push_back({type * 10, type, type % 2 ? -2 : 4000 + type, Bytes(kit::EventDataSize(type), 0xFE)});
  c.events.push_back({500, 3, 1234, Bytes(8, 0)});  // a script event owned by an object ends it: no -2 marker
  c.traits[0] = 3;
  ASSERT_TRUE(Load(kit::BuildSave(c)).ok());
  EXPECT_TRUE(save_.faults.empty()) << DescribeFaults(save_.faults);
  EXPECT_EQ(static_cast<size_t>(save_.size(15)), kit::SaveSectionSizes(c)[15]);
  // The trait is read from the first bytes of section 16, so it comes out as 3 only if the queue
  // ended where it should.
  EXPECT_EQ(save_.GetInt(16, 0), 3);
}

// Prototypes in these saves: PID 1000 x (type + 1) + n; no other PID has one
// (its type answers 0, as the game data's does).
bool HasPrototype(int32_t pid) { return pid >= 1000 && pid < 8000; }
// PID 4001 gives 4001 / 1000 - 1 = 3. An unknown PID such as 300 gives 0, the same answer as for
// 1001, so the type alone cannot tell an unknown item from one of type 0; HasPrototype has to.
int32_t TypeOfPid(int32_t pid) { return HasPrototype(pid) ? pid / 1000 - 1 : 0; }

// The PID is made so that TypeOfPid returns the type again: type 3 gives 4001. Contents are
// written as items inside this one.
kit::SaveItem Known(int type, std::vector<kit::SaveItem> contents = {}) {
  return kit::SaveItem{1000 * (type + 1) + 1, type, 1, std::move(contents)};
}
// An item whose PID the game data lacks, written as the game wrote an item
// of `type`.
kit::SaveItem Unknown(int32_t pid, int type) { return kit::SaveItem{pid, type, 1, {}}; }

// Adds the prototype callback that the base fixture leaves unset, so that PIDs below 1000 count as
// unknown to the game.
class UnknownItems : public LayoutChecks {
 protected:
  // Like Load, this sets the count and the callbacks first, because the search for entry sizes
  // runs while the save is loaded.
  Outcome LoadWithPrototypes(const Bytes& bytes) {
    kit::WriteFile(path_, bytes);
    save_.globalVariableCount = 10;
    save_.itemTypeOf = TypeOfPid;
    save_.hasItemPrototype = HasPrototype;
    return save_.Load(path_);
  }
  // The base statistics become 1, 2, 3 and so on, so a section 7 read from the wrong place shows a
  // wrong strength.
  static SaveContent WithStatistics() {
    SaveContent c;
    for (size_t i = 0; i < c.baseStats.size(); ++i) c.baseStats[i] = static_cast<int32_t>(i) + 1;
    return c;
  }
};

// An unknown item's entry size depends on a type the game data cannot give. Load tries the sizes
// 92, 96 and 100 and keeps the one with which the rest of the save fits; each case checks the
// notes and the place of the sections behind the inventory.
TEST_F(UnknownItems, anEntryOfAPidWithoutPrototypeIsReadAtTheSizeThatFitsAndSaysSo) {
  const std::string note96 = "item 0x0000012C has no prototype in this game; read as a 96-byte entry";
  const std::string note100 = "item 0x0000012C has no prototype in this game; read as a 100-byte entry";
  struct Case {
    const char* name;
    std::function<void(SaveContent&)> shape;
    std::vector<std::string> notes;
  };
  // Built once by a lambda called on the spot, so the list can be const: one event of each type
  // from 0 to 12, all with owner -2.
  const std::vector<kit::SaveEvent> everyType = [] {
    std::vector<kit::SaveEvent> events;
    for (int32_t type = 0; type <= 12; ++type) events.push_back({type, type, -2, {}});
    return events;
  }();
  const Case cases[] = {
      {"96BytesBetweenKnownItems",
       [](SaveContent& c) {
         // PID 0x12C is 300, below the first prototype. The known item behind it is read at the
         // right place only if 96 bytes are chosen.
         c.inventory = {Known(3), Unknown(0x12C, 5), Known(0)};
       },
       {note96}},
      {"96BytesBeforeAQueueOfEveryType",
       [&](SaveContent& c) {
         c.inventory = {Unknown(0x12C, 4)};
         c.events = everyType;
       },
       {note96}},
      {"100BytesTwiceOneInsideAContainer",
       [](SaveContent& c) {
         // The same PID lies at the top level and inside a container. The size is chosen for the
         // PID and not for the entry, so there is one note for both.
         c.inventory = {Unknown(0x12C, 3), Known(1, {Unknown(0x12C, 3), Known(4)})};
       },
       {note100}},
      {"100BytesWithTheLastEventAScriptOwnedByAnObject",
       [](SaveContent& c) {
         c.inventory = {Known(2), Unknown(0x12C, 3)};
         // The last event belongs to an object, so no -2 stands before the traits and the queue
         // has to be walked from its start.
         c.events = {{5, 0, -2, Bytes(24, 1)}, {9, 3, 20001, Bytes(8, 2)}};
       },
       {note100}},
      {"92Bytes",
       [](SaveContent& c) { c.inventory = {Unknown(0x12C, 0)}; },
       {"item 0x0000012C has no prototype in this game; read as a 92-byte entry"}},
      // Read with an item list of another version: three items it lacks.
      {"aWrongItemTable",
       [](SaveContent& c) {
         // Three unknown PIDs need three different sizes at once. The notes follow the PID, 0x3,
         // 0x2A, then 0x12C, and not the order in the inventory.
         c.inventory = {Unknown(0x12C, 3), Unknown(0x0000002A, 6), Unknown(0x3, 0), Unknown(0x12C, 3)};
         c.events = {{1, 6, -2, Bytes(8, 0)}, {2, 2, 20001, Bytes(12, 0)}};
       },
       {"item 0x00000003 has no prototype in this game; read as a 92-byte entry",
        "item 0x0000002A has no prototype in this game; read as a 96-byte entry", note100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveContent content = WithStatistics();
    c.shape(content);
    const Bytes bytes = kit::BuildSave(content);
    ASSERT_TRUE(LoadWithPrototypes(bytes).ok());
    EXPECT_EQ(save_.itemNotes, c.notes);
    EXPECT_TRUE(save_.faults.empty()) << DescribeFaults(save_.faults);
    // Section 7 follows the inventory, so its offset is right only if the entry sizes add up.
    EXPECT_EQ(save_.SectionOffset(7), static_cast<int32_t>(OffsetOf(content, 7)));
    EXPECT_EQ(save_.GetInt(7, 8), 1);  // strength, the first base statistic
    std::vector<size_t> sizes;
    for (const SaveSection& b : save_.sections) sizes.push_back(b.bytes.size());
    EXPECT_EQ(sizes, kit::SaveSectionSizes(content));
    EXPECT_EQ(save_.Bytes(), bytes);
    // An empty result means that the save, read again from its own bytes, shows no problem.
    EXPECT_FALSE(CheckReadsBack(save_).has_value());
    // The inventory walks with the chosen sizes to the end of its section.
    EXPECT_TRUE(CheckSaveLayout(save_).empty());
  }
}

TEST_F(UnknownItems, whenNoSizeFitsTheSaveOpensWithTheRulesWarning) {
  SaveContent content = WithStatistics();
  content.inventory = {Known(5), Unknown(0x12C, 5)};
  Bytes bytes = kit::BuildSave(content);
  // An entry 8 bytes longer than any the game writes.
  const size_t entryEnd = OffsetOf(content, 6) + 128 + 96 + 96;
  // The offset skips the 128 bytes before the first entry and two entries of 96, so the zeros land
  // directly behind the unknown item.
  bytes.insert(bytes.begin() + static_cast<ptrdiff_t>(entryEnd), 8, 0);
  ASSERT_TRUE(LoadWithPrototypes(bytes).ok());
  EXPECT_EQ(save_.itemNotes, std::vector<std::string>{"item 0x0000012C has no prototype in this game, and no entry "
                                                      "size of 92, 96 or 100 bytes makes the save fit"});
  // A search without a result records no type at all, not the last one it tried.
  EXPECT_TRUE(save_.unknownItemTypes.empty());
  EXPECT_FALSE(save_.faults.empty());
  // The sections before the inventory are untouched, so only the rules about what lies behind it
  // can break.
  for (LayoutRule rule : Rules()) EXPECT_TRUE(rule == LayoutRule::EventQueue || rule == LayoutRule::RestOfFile);
}

TEST_F(UnknownItems, theSearchIsBoundedToThreePidsAndReadsFurtherOnesAtTheFirstSize) {
  SaveContent content = WithStatistics();
  // The first three PIDs are searched. The fourth is taken at 92 bytes, which is how type 0 is
  // written, so this save still fits.
  content.inventory = {Unknown(0x12C, 5), Unknown(0x12D, 4), Unknown(0x12E, 0), Unknown(0x12F, 0)};
  ASSERT_TRUE(LoadWithPrototypes(kit::BuildSave(content)).ok());
  // A recorded type stands only for its entry size: 0x12D was written as type 4 and comes back as
  // 5, since both take 96 bytes.
  EXPECT_EQ(save_.unknownItemTypes, (UnknownItemTypes{{0x12C, 5}, {0x12D, 5}, {0x12E, 0}, {0x12F, 0}}));
  EXPECT_TRUE(save_.faults.empty());

  content.inventory.back() = Unknown(0x12F, 3);  // a fourth PID is never tried at 100 bytes
  const UnknownItemSearch search = FindUnknownItemTypes(kit::BuildSave(content), 10, TypeOfPid, HasPrototype, 1);
  // The failed search still names the first PID it found without a prototype.
  EXPECT_FALSE(search.fits);
  EXPECT_EQ(search.firstUnknown, 0x12C);
}

// Two unknowns depend on each other here: the list names 25 globals where the save holds 30, and
// the item's size is not known either. Judging a count needs the right entry size, so both must be
// found together.
TEST_F(UnknownItems, theCountOfGlobalsIsFoundWhenOnlyTheChosenSizesLetTheSaveMeasure) {
  SaveContent content = WithStatistics();
  content.globals = Globals(30);
  // Read as 92 bytes, the queue's count would be taken from the section
  // before it and the time of its only event for a trait: no measure.
  content.inventory = {Unknown(0x12C, 5)};
  content.events = {{90000, 3, 20001, Bytes(8, 2)}};
  const Bytes bytes = kit::BuildSave(content);
  kit::WriteFile(path_, bytes);
  save_.globalVariableCount = 25;
  save_.itemTypeOf = TypeOfPid;
  save_.hasItemPrototype = HasPrototype;
  ASSERT_TRUE(save_.Load(path_).ok());
  EXPECT_EQ(save_.loadedGlobalCount, 30);
  EXPECT_EQ(save_.unknownItemTypes, (UnknownItemTypes{{0x12C, 5}}));
  EXPECT_TRUE(save_.faults.empty()) << DescribeFaults(save_.faults);
  EXPECT_EQ(save_.SectionOffset(7), static_cast<int32_t>(OffsetOf(content, 7)));
}

// The refused names show the rules: an empty name, another extension, a missing base name, and
// anything holding a separator or a drive colon, which could lead out of the slot's folder.
TEST(MapFileName, onlyPlainSavNamesPass) {
  for (const char* good : {"V13ENT.SAV", "a.sav", "X.Sav"}) EXPECT_TRUE(IsMapFileName(good)) << good;
  for (const char* bad : {"", ".SAV.", "V13ENT.MAP", "..", "..\\V.SAV", "maps/V.SAV", "C:V.SAV", "SAV"})
    EXPECT_FALSE(IsMapFileName(bad)) << bad;
  // The extension is right, but the 304 characters are too long.
  EXPECT_FALSE(IsMapFileName(std::string(300, 'A') + ".SAV"));
}

// A game folder with a slot, opened and written through the editor.
class SessionSlots : public SlotFixture {
 protected:
  void SetUp() override {
    // The save holds ten globals while the game's list below names one, so opening has to find the
    // count itself.
    content_.globals = Globals(10);
    kit::SlotGame(game_.path(), {{"GVAR_A", 1, ""}}).Loose(kit::SlotPath("SLOT01"), kit::BuildSave(content_)).Write();
    OpenSlot("slot01");
  }

  SaveContent content_;
};

// The fixture opened "slot01", yet the editor reports the folder as it is written on disk.
TEST_F(SessionSlots, openingFindsTheSlotInAnyCaseAndTheCountTheSaveHolds) {
  EXPECT_EQ(editor_->slotFolder(), "SLOT01");
  EXPECT_EQ(editor_->GlobalCount(), 10u);
  EXPECT_NE(editor_->save().countNote.find("holds 10 global variables, vault13.gam names 1"), std::string::npos);
  EXPECT_FALSE(editor_->OpenSlot("SLOT02").ok());
  // A failed opening does not keep the slot that was open before: no save is loaded afterwards.
  EXPECT_FALSE(editor_->save().loaded());
}

// A save named like its folder is not shown twice.
TEST(SlotTitle, namesTheFolderAndTheSaveNameWhenThereIsOne) {
  EXPECT_EQ(SlotTitle("SLOT02", "Necropolis"), "SLOT02 (Necropolis)");
  EXPECT_EQ(SlotTitle("SLOT02", ""), "SLOT02");
  EXPECT_EQ(SlotTitle("SLOT02", "SLOT02"), "SLOT02");
}

// Two spaces part folder and name here, where the title puts the name in brackets.
TEST(SlotListLine, showsTheFolderBesideTheNameSoThatEqualNamesDiffer) {
  EXPECT_EQ(SlotListLine("SLOT06", "INICIO"), "SLOT06  INICIO");
  EXPECT_EQ(SlotListLine("SLOT07", "INICIO"), "SLOT07  INICIO");
  EXPECT_EQ(SlotListLine("SLOT02", ""), "SLOT02");
  EXPECT_EQ(SlotListLine("SLOT02", "SLOT02"), "SLOT02");
}

// The first argument tells whether the copy reads, the second how many rules it breaks. A failed
// read decides the mark even with no broken rule, and its reason is left out.
TEST(BackupCheckMark, marksCopiesThatDoNotReadOrBreakARule) {
  EXPECT_EQ(BackupCheckMark(Outcome{}, 0), "good");
  EXPECT_EQ(BackupCheckMark(Outcome::Failed("the backup does not read as a saved game: short"), 0),
            "DAMAGED: does not read as a saved game");
  EXPECT_EQ(BackupCheckMark(Outcome{}, 1), "DAMAGED: breaks a layout rule");
  EXPECT_EQ(BackupCheckMark(Outcome{}, 3), "DAMAGED: breaks 3 layout rules");
}

// The word is added only for the key stat.gender and only for 0 and 1. The same 1 under another
// key stays a bare number.
TEST_F(SessionSlots, theGenderIsShownAsMaleOrFemaleBesideItsNumber) {
  EXPECT_EQ(ShownValue(editor_->install(), "stat.gender", 0), "0 (male)");
  EXPECT_EQ(ShownValue(editor_->install(), "stat.gender", 1), "1 (female)");
  EXPECT_EQ(ShownValue(editor_->install(), "stat.gender", 2), "2");  // no gender the game knows
  EXPECT_EQ(ShownValue(editor_->install(), "bonus.gender", 1), "1");
  EXPECT_EQ(ShownValue(editor_->install(), "stat.strength", 0), "0");
}

TEST_F(SessionSlots, theLoadedSlotIsNamedByItsFolderAndTheNameInItsHeader) {
  EXPECT_EQ(LoadedSlotTitle(*editor_), "SLOT01 (Vault 13)");
  EXPECT_EQ(SlotSavedNote(*editor_), "Saved SLOT01 (Vault 13); the original is kept in the backup store");
  ASSERT_TRUE(editor_->SetFieldText("header.save_name", "Junktown").ok());
  // The title follows the edit at once, before anything is written to disk.
  EXPECT_EQ(LoadedSlotTitle(*editor_), "SLOT01 (Junktown)");
  EXPECT_FALSE(editor_->OpenSlot("SLOT09").ok());
  // After a failed opening the name of the save that was loaded must not linger in the title.
  EXPECT_EQ(LoadedSlotTitle(*editor_).find("Junktown"), std::string::npos);
}

// Checks the first and the last byte of each section, where an error of one would show.
TEST_F(LayoutChecks, eachByteOfTheFileBelongsToTheSectionThatHoldsIt) {
  SaveContent c;
  ASSERT_TRUE(Load(kit::BuildSave(c)).ok());
  const std::vector<size_t> sizes = kit::SaveSectionSizes(c);
  for (int s = 0; s < kSectionCount; ++s) {
    // An empty section owns no byte, so its offset belongs to a later one.
    if (sizes[static_cast<size_t>(s)] == 0) continue;
    SCOPED_TRACE(s);
    const auto first = static_cast<int64_t>(OffsetOf(c, s));
    EXPECT_EQ(SectionAtOffset(save_, first), s);
    EXPECT_EQ(SectionAtOffset(save_, first + static_cast<int64_t>(sizes[static_cast<size_t>(s)]) - 1), s);
  }
  // Offsets outside the file are clamped: before the start gives section 0, far past the end the
  // last section.
  EXPECT_EQ(SectionAtOffset(save_, -1), 0);
  EXPECT_EQ(SectionAtOffset(save_, 1 << 30), kSectionCount - 1);

  c.maps.clear();
  ASSERT_TRUE(Load(kit::BuildSave(c)).ok());
  ASSERT_FALSE(save_.faults.empty());
  // This is how a fault leads to its section: the offset stored with it is looked up like any
  // other.
  EXPECT_EQ(SectionAtOffset(save_, save_.faults[0].offset), save::kMapListSection);
}

TEST_F(SessionSlots, writesBreakingARuleAreRefusedUnlessAcceptedAndOriginalsAreKept) {
  const Bytes original = kit::ReadFile(SlotFile("SLOT01"));
  // Writes into one copy directly; SetGlobal would change both and break no rule.
  EditableSave(*editor_).SetInt(5, 0, 99);  // the copies now differ
  Outcome refused = editor_->WriteLoadedSave(false);
  EXPECT_NE(refused.problem().find("the two copies of the global variables differ"), std::string::npos);
  // A refused write leaves the file alone and puts nothing into the store either.
  EXPECT_EQ(kit::ReadFile(SlotFile("SLOT01")), original);
  EXPECT_TRUE(editor_->LoadedSlotBackups().empty());

  // Takes the value from the first copy, so the two agree again and the writes below are accepted.
  EditableSave(*editor_).SetInt(5, 0, EditableSave(*editor_).GetInt(3, 0));
  // Four writes, the last two with the same bytes as the one before, to show that a repeated
  // content is kept once.
  for (int32_t level : {2, 3, 3, 3}) {
    EditableSave(*editor_).SetInt(14, 4, level);
    ASSERT_TRUE(editor_->WriteLoadedSave(false).ok());
  }
  EXPECT_FALSE(editor_->save().Modified());
  // The original, then the file before the second and the third write; the
  // fourth found an identical copy already kept.
  const std::vector<BackupEntry> backups = editor_->LoadedSlotBackups();
  ASSERT_EQ(backups.size(), 3u);
  EXPECT_EQ(kit::ReadFile(backups.back().path), original);
  EXPECT_EQ(backups.back().fileName, "SAVE.DAT");
  EXPECT_EQ(std::filesystem::directory_iterator(game_.Join("DATA/SAVEGAME/SLOT01"))->path().filename(), "SAVE.DAT");
  // The slot's folder holds the save alone, so neither copies nor temporary files are left beside
  // it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(game_.Join("DATA/SAVEGAME/SLOT01")), {}), 1);

  ASSERT_TRUE(editor_->RestoreBackup("SLOT01", backups.back(), false).ok());
  EXPECT_EQ(kit::ReadFile(SlotFile("SLOT01")), original);
  EXPECT_EQ(editor_->save().GetInt(14, 4), content_.level);
  EXPECT_EQ(editor_->LoadedSlotBackups().size(), 3u);  // the level-3 file was kept already
}

// Two separate failures are forced: first the slot cannot be written, then the store cannot be
// used.
TEST_F(SessionSlots, aFailedWriteOrAFailedBackupLeavesTheOldFileAndSaysWhy) {
  const std::string slot = game_.Join("DATA/SAVEGAME/SLOT01");
  // With a plain file in place of the slot's folder there is no path left to write SAVE.DAT to.
  std::filesystem::rename(slot, game_.Join("DATA/SAVEGAME/MOVED"));
  kit::WriteFile(slot, std::string("a file where the folder was"));
  EditableSave(*editor_).SetInt(14, 4, 5);
  Outcome written = editor_->WriteLoadedSave(false);
  EXPECT_FALSE(written.ok());
  EXPECT_NE(written.problem().find("SLOT01"), std::string::npos) << written.problem();
  const Bytes left = kit::ReadFile(slot);
  EXPECT_EQ(std::string(left.begin(), left.end()), "a file where the folder was");
  // Puts the real folder back, so that the second half fails because of the store alone.
  std::filesystem::remove(slot);
  std::filesystem::rename(game_.Join("DATA/SAVEGAME/MOVED"), slot);

  const Bytes before = kit::ReadFile(SlotFile("SLOT01"));
  kit::WriteFile(store_.Join("blocked"), std::string("a file where the store would be"));
  // The store's root is now a file, in which no folder can be made.
  EditableBackups(editor_->install()).root = store_.Join("blocked");
  written = editor_->WriteLoadedSave(false);
  EXPECT_NE(written.problem().find("no backup could be made"), std::string::npos) << written.problem();
  // The backup is made before the write, so without one the save file stays as it was.
  EXPECT_EQ(kit::ReadFile(SlotFile("SLOT01")), before);
}

// Copies of slot 1: the original and the file after one write; the newest
// copy first.
class SessionRestore : public SessionSlots {
 protected:
  // The first write keeps the original, the second the level 2 file. The level 3 file in written_
  // lies in the slot and in no copy yet, so a test can tell if a refused restore kept it.
  void SetUp() override {
    SessionSlots::SetUp();
    original_ = kit::ReadFile(SlotFile("SLOT01"));
    for (int32_t level : {2, 3}) {
      EditableSave(*editor_).SetInt(14, 4, level);
      ASSERT_TRUE(editor_->WriteLoadedSave(false).ok());
    }
    written_ = kit::ReadFile(SlotFile("SLOT01"));
    copies_ = editor_->install().SlotBackups("SLOT01");
    ASSERT_EQ(copies_.size(), 2u);
    ASSERT_EQ(kit::ReadFile(copies_.back().path), original_);
  }

  Bytes original_, written_;
  std::vector<BackupEntry> copies_;
};

// Each case spoils the copy of the original in one way and puts it back afterwards, so the next
// case starts from the same store.
TEST_F(SessionRestore, aCopyThatDoesNotReadAsASaveOrIsNoFileIsRefusedAndTheSlotKept) {
  kit::TempDir outside;
  kit::WriteFile(outside.Join("SAVE.DAT"), original_);  // a good save, but not the store's
  struct Case {
    const char* name;
    std::function<void(const std::string& copy)> damage;
  };
  const std::vector<Case> cases = {
      {"cut", [&](const std::string& copy) { std::filesystem::resize_file(copy, original_.size() / 2); }},
      {"emptied", [&](const std::string& copy) { std::filesystem::resize_file(copy, 0); }},
      {"a link to a file outside",
       [&](const std::string& copy) {
         std::filesystem::remove(copy);
         std::filesystem::create_symlink(outside.Join("SAVE.DAT"), copy);
       }},
      {"a folder",
       [&](const std::string& copy) {
         std::filesystem::remove(copy);
         std::filesystem::create_directory(copy);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Listed again in each round, so the copy is described as it is before this damage.
    const BackupEntry copy = editor_->install().SlotBackups("SLOT01").back();
    const Bytes before = kit::ReadFile(copy.path);
    c.damage(copy.path);
    EXPECT_FALSE(editor_->install().CheckBackup(copy).read.ok());
    // The last argument accepts broken layout rules. It must not help a copy that does not read or
    // is no regular file.
    const Outcome restored = editor_->RestoreBackup("SLOT01", copy, true);
    EXPECT_FALSE(restored.ok());
    EXPECT_EQ(kit::ReadFile(SlotFile("SLOT01")), written_);
    // The copy is checked before the slot's file is kept, so a refusal adds nothing to the store.
    EXPECT_EQ(editor_->install().SlotBackups("SLOT01").front().path, copies_.front().path);  // nothing kept
    // remove_all also takes the folder case; for the link it removes the link and not the file it
    // points to.
    std::filesystem::remove_all(copy.path);
    kit::WriteFile(copy.path, before);
  }
  std::filesystem::remove(copies_.front().path);
  std::filesystem::create_symlink(outside.Join("SAVE.DAT"), copies_.front().path);
  EXPECT_EQ(editor_->install().SlotBackups("SLOT01").size(), 1u);  // links are not listed
}

TEST_F(SessionRestore, aCopyBreakingALayoutRuleIsRestoredOnlyWhenAccepted) {
  const Bytes faulty(original_.begin(), original_.end() - 4);  // the file one party member short
  // The faulty file passes through the slot only so that Keep stores a copy of it; afterwards the
  // slot gets its good file back.
  kit::WriteFile(SlotFile("SLOT01"), faulty);
  const Outcome kept = editor_->install().backups().Keep(game_.path(), "SLOT01", SlotFile("SLOT01"));
  ASSERT_TRUE(kept.ok()) << kept.problem();
  kit::WriteFile(SlotFile("SLOT01"), written_);
  const BackupEntry copy = editor_->install().SlotBackups("SLOT01").front();
  ASSERT_EQ(kit::ReadFile(copy.path), faulty);

  // The copy reads as a save and breaks one rule, which is what sets it apart from the damaged
  // copies above.
  const GameInstall::BackupCheck check = editor_->install().CheckBackup(copy);
  EXPECT_TRUE(check.read.ok()) << check.read.problem();
  ASSERT_EQ(check.faults.size(), 1u);
  const Outcome refused = editor_->RestoreBackup("SLOT01", copy, false);
  // The refusal repeats the text of the fault, so the user can see what accepting it would mean.
  EXPECT_NE(refused.problem().find(check.faults[0].text), std::string::npos) << refused.problem();
  EXPECT_EQ(kit::ReadFile(SlotFile("SLOT01")), written_);
  ASSERT_TRUE(editor_->RestoreBackup("slot01", copy, true).ok());
  EXPECT_EQ(kit::ReadFile(SlotFile("SLOT01")), faulty);
  // The restored save is loaded with its fault still reported.
  EXPECT_EQ(editor_->save().faults.size(), 1u);
}

// Listing and restoring must not need a slot that opens, because a lost or broken save is when the
// copies are wanted.
TEST_F(SessionRestore, copiesAreListedAndRestoredWhenTheSlotFileIsMissingOrCut) {
  for (const char* state : {"missing", "cut"}) {
    SCOPED_TRACE(state);
    if (std::string(state) == "missing")
      std::filesystem::remove(SlotFile("SLOT01"));
    else
      kit::WriteFile(SlotFile("SLOT01"), Bytes(original_.begin(), original_.begin() + 100));
    // A new editor for each state, so that nothing loaded earlier can help.
    std::unique_ptr<TestEditor> editor = LoadedEditor();
    EXPECT_FALSE(editor->OpenSlot("SLOT01").ok());
    const std::vector<BackupEntry> copies = editor->install().SlotBackups("slot01");
    ASSERT_FALSE(copies.empty());
    // The last copy is the oldest, the original.
    ASSERT_TRUE(editor->RestoreBackup("slot01", copies.back(), false).ok());
    EXPECT_EQ(kit::ReadFile(SlotFile("SLOT01")), original_);
    EXPECT_TRUE(editor->save().loaded());
    EXPECT_EQ(editor->slotFolder(), "SLOT01");
  }
  // The cut file went into the store before the copy replaced it.
  EXPECT_EQ(kit::ReadFile(editor_->install().SlotBackups("SLOT01").front().path).size(), 100u);
  EXPECT_TRUE(LoadedEditor()->install().SlotBackups("SLOT09").empty());
  // A good copy of another slot is not restored into a slot that does not exist.
  EXPECT_FALSE(LoadedEditor()->RestoreBackup("SLOT09", copies_.back(), false).ok());
}

// Runs the store alone with a clock the test moves by hand, so the order and the times of the
// copies do not depend on the machine.
TEST(BackupStore, keepsTheOldestAndTheNewestAndNeverTheSameContentTwice) {
  kit::TempDir game, store;
  BackupStore backups(store.path());
  backups.keep = 3;
  // This many seconds after the start of 1970 falls on 15 January 2027, the date checked below.
  auto now = std::chrono::system_clock::time_point(std::chrono::seconds(1800000000));
  // Captures now by reference, so adding a minute to it moves the store's clock.
  backups.clock = [&now] { return now; };
  const std::string file = game.Join("DATA/SAVEGAME/SLOT01/SAVE.DAT");
  // A file that does not exist is no failure: there is nothing to keep, and the first write to a
  // slot may go on.
  EXPECT_TRUE(backups.Keep(game.path(), "SLOT01", file).ok());  // nothing there yet
  EXPECT_TRUE(backups.List(game.path(), "SLOT01", "SAVE.DAT").empty());
  for (int version = 0; version < 6; ++version) {
    // Version 0 is "a", version 1 "bb", up to "ffffff", so the size alone tells which version a
    // copy holds.
    kit::WriteFile(file, std::string(static_cast<size_t>(version + 1), static_cast<char>('a' + version)));
    // The second call finds the same content already kept and must succeed without adding a copy.
    for (int again = 0; again < 2; ++again) {
      const Outcome kept = backups.Keep(game.path(), "SLOT01", file);
      ASSERT_TRUE(kept.ok()) << kept.problem();
    }
    now += std::chrono::minutes(1);
  }
  const std::vector<BackupEntry> entries = backups.List(game.path(), "SLOT01", "save.dat");
  // The limit of 3 counts the newest copies; the oldest is held besides them, which makes 4.
  ASSERT_EQ(entries.size(), 4u);
  // The paths sort by time, so each is greater than the next in a list with the newest first.
  for (size_t i = 1; i < entries.size(); ++i) EXPECT_GT(entries[i - 1].path, entries[i].path);
  EXPECT_EQ(entries.back().utcTime.size(), 23u);
  EXPECT_EQ(entries.front().utcTime.substr(0, 11), "2027-01-15 ");
  // The sizes left are 6, 5 and 4 for the newest and 1 for the oldest; the versions of 2 and 3
  // bytes were dropped.
  EXPECT_EQ(entries[0].size + entries[1].size + entries[2].size + entries[3].size, 6 + 5 + 4 + 1);
}

}  // namespace
}  // namespace tarnel
