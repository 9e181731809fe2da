// Two saves compared through the field catalog: the lines of each kind of
// difference, and every differing byte accounted for by some line.
#include "session/savecompare.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>

#include "platform/bytes.h"
#include "savebuilder.h"
#include "savegame/fieldcatalog.h"
#include "savegame/sections.h"
#include "session/gamedate.h"
#include "tempfiles.h"

namespace tarnel {
namespace {

using kit::SaveContent;
using kit::SaveItem;

// In these saves an item's PID is 100 x its type code + a number.
int32_t TypeOfTestPid(int32_t pid) { return pid / 100; }

// The PID is type * 100 + n, so Item(3) is 301, Item(2, 7, {}, 9) is 209 and Item(0) is 1.
// TypeOfTestPid divides it back, 209 / 100 = 2, which holds as long as n stays below 100.
SaveItem Item(int type, int32_t quantity = 1, std::vector<SaveItem> contents = {}, int32_t n = 1) {
  return SaveItem{type * 100 + n, type, quantity, std::move(contents)};
}

// A knife, two stacks of the same ammunition, a bag holding a stimpak and a
// key, and a jacket.
SaveContent Base() {
  // An inventory walk counts a container before its contents, so the entries are 0 knife 301, 1
  // and 2 the stacks 401, 3 bag 101, 4 stimpak 201, 5 key 601, 6 jacket 1. Expected lines and
  // offsets further down use these indexes, so adding or reordering an item here changes them too.
  SaveContent content;
  content.maps = {"V13ENT.SAV", "SHADYE.SAV"};
  content.inventory = {Item(3), Item(4, 24), Item(4, 10), Item(1, 1, {Item(2, 3), Item(6)}), Item(0)};
  return content;
}

// Globals from 5 up get an empty name, so a line for them shows the bare key. Item names repeat
// the PID, which lets an expected line be traced to its entry.
CompareTexts Texts() {
  CompareTexts texts;
  texts.globalName = [](uint32_t n) { return n < 5 ? "GVAR_" + std::to_string(n) : std::string(); };
  texts.itemName = [](int32_t pid) { return "item " + std::to_string(pid); };
  return texts;
}

// Keeps the order of the differences, so a test that compares the result with a list also pins the
// order of the lines.
std::vector<std::string> Lines(const std::vector<SaveDifference>& differences) {
  std::vector<std::string> lines;
  for (const SaveDifference& d : differences) lines.push_back(DifferenceLine(d));
  return lines;
}

// Writes each SaveContent to disk and loads it again, so the comparison works on saves that went
// through the real loader.
class SaveCompare : public testing::Test {
 protected:
  // The variable count and the item type lookup are set before Load, because the loader needs the
  // type of each item to know how long its entry is. The check is an EXPECT since gtest's ASSERT
  // macros cannot be used in a function that returns a value.
  SaveDatFile Load(const SaveContent& content) {
    const std::string path = dir_.Join("SLOT0" + std::to_string(++slots_) + "/SAVE.DAT");
    kit::WriteFile(path, kit::BuildSave(content));
    SaveDatFile save;
    save.globalVariableCount = 10;
    save.itemTypeOf = TypeOfTestPid;
    EXPECT_TRUE(save.Load(path).ok()) << path;
    return save;
  }
  // C++ leaves the order of the two Load calls open. That changes which save gets which folder
  // number, not which one is the first side of the comparison.
  std::vector<std::string> Compare(const SaveContent& a, const SaveContent& b) {
    return Lines(CompareSaves(Load(a), Load(b), Texts()));
  }

  kit::TempDir dir_;
  // Raised before use, so the first save goes to SLOT01 and two saves of one test do not overwrite
  // each other. gtest builds a new fixture for each test, which starts the count at 0 again.
  int slots_ = 0;
};

TEST_F(SaveCompare, equalSavesGiveNoLine) { EXPECT_TRUE(Compare(Base(), Base()).empty()); }

// The changes are four fields and one quantity. The list is compared whole, so an extra line, such
// as one for the section with the second copy of the globals, would fail it.
TEST_F(SaveCompare, threeFieldsAGlobalAndAQuantityGiveExactlyTheirFiveLines) {
  SaveContent b = Base();
  b.header.playerName = "Vault Girl";
  b.baseStats[0] = 9;
  b.kills[7] = 4;
  b.globals[3] = 150;
  // Index 2 is the second stack of 401, so its 10 becomes 12 while the first stack of the same PID
  // stays at 24 and gives no line.
  b.inventory[2].quantity = 12;
  const std::vector<std::string> expected = {"header.player_name\tVault Dweller\tVault Girl", "stat.strength\t5\t9",
                                             "kills.rat\t0\t4", "global.3 GVAR_3\t0\t150",
                                             "inventory~\t401\t10\t12\titem 401"};
  EXPECT_EQ(Compare(Base(), b), expected);
}

// The edits are made in the reverse of the expected order, so the lines can come out right just by
// following the catalog, not the order of the changes.
TEST_F(SaveCompare, fieldsComeInCatalogOrderTextsEscapedNumbersThroughTheFormat) {
  SaveContent b = Base();
  b.globals[7] = -1;  // no name: the key alone
  b.perks[12] = 2;
  b.traits[1] = 14;
  b.level = 2;
  b.header.saveName = "Tab\there";
  b.header.ticks = 255;
  CompareTexts texts = Texts();
  // The brackets show which values pass through formatInt. The trait keeps its bare -1 and 14, and
  // the tab in the save name is written as a backslash and a t because real tabs separate the
  // columns.
  texts.formatInt = [](int32_t value) { return "<" + std::to_string(value) + ">"; };
  const std::vector<std::string> expected = {"header.save_name\tVault 13\tTab\\there",
                                             "header.game_time\t<0>\t<255>",
                                             "player.level\t<1>\t<2>",
                                             "player.trait2\t-1\t14",
                                             "perk.toughness\t<0>\t<2>",
                                             "global.7\t<0>\t<-1>"};
  EXPECT_EQ(Lines(CompareSaves(Load(Base()), Load(b), texts)), expected);
}

TEST_F(SaveCompare, aFieldLineCarriesItsKeyAndSectionForTheJump) {
  SaveContent b = Base();
  b.globals[3] = 1;
  const std::vector<SaveDifference> differences = CompareSaves(Load(Base()), Load(b), Texts());
  // An ASSERT, since the checks below index the first element and must not run on an empty list.
  ASSERT_EQ(differences.size(), 1u);
  EXPECT_EQ(differences[0].kind, DifferenceKind::Field);
  EXPECT_EQ(differences[0].field, "global.3");
  // The difference points at the section of the first copy of the globals, which is where a jump
  // from the line has to land.
  EXPECT_EQ(differences[0].section, save::kGlobalsSection);
}

TEST_F(SaveCompare, flagsShareTheirWordButEachDiffersOnItsOwn) {
  SaveDatFile a = Load(Base());
  // A copy in memory is enough here: the flags are set through the catalog, and nothing has to be
  // written or loaded again.
  SaveDatFile b = a;
  // The left arm is set before ghost mode, yet ghost mode is expected first, as lines follow the
  // catalog. The 10 is the same count that Load sets as globalVariableCount.
  WriteFieldInt(b, *FindSaveField("player.crippled_left_arm", 10), 1);
  WriteFieldInt(b, *FindSaveField("player.ghost_mode", 10), 1);
  EXPECT_EQ(Lines(CompareSaves(a, b)),
            (std::vector<std::string>{"player.ghost_mode\t0\t1", "player.crippled_left_arm\t0\t1"}));
  // A bit of the word no flag names.
  b.SetInt(save::kPlayerSection, save::kCrippledOffset, b.GetInt(save::kPlayerSection, save::kCrippledOffset) | 1);
  // The two flag lines are still there, so the new one is looked for at the end. The flags account
  // for their own bits of the word, and the remaining changed bit is reported for the section as a
  // whole.
  EXPECT_EQ(Lines(CompareSaves(a, b)).back(), "section.6\tbytes differ");
}

// A global that one save lacks leaves that side's column empty rather than 0, so a missing
// variable can be told from one that holds zero.
TEST_F(SaveCompare, globalsOfDifferentCountsCompareByNumberTheExtraOnesInOneOnly) {
  SaveContent b = Base();
  // Twelve values against the ten of Base: number 9 goes from 0 to 5, and 10 and 11 exist in this
  // save alone.
  b.globals = {0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 11, 12};
  const SaveDatFile a = Load(Base());
  const SaveDatFile more = Load(b);
  // Load asks for 10 globals, but the file holds 12, and the comparison below relies on the count
  // found in the file.
  ASSERT_EQ(more.loadedGlobalCount, 12);
  EXPECT_EQ(Lines(CompareSaves(a, more, Texts())),
            (std::vector<std::string>{"global.9\t0\t5", "global.10\t\t11", "global.11\t\t12"}));
  // With the sides swapped the lines keep their order and just the two value columns change
  // places.
  EXPECT_EQ(Lines(CompareSaves(more, a, Texts())),
            (std::vector<std::string>{"global.9\t5\t0", "global.10\t11\t", "global.11\t12\t"}));
}

// One inventory for the second save and the exact lines it must give against Base, in order.
struct InventoryCase {
  const char* name;
  std::vector<SaveItem> inventory;
  std::vector<std::string> lines;
};
// gtest finds this overload through the namespace of the type and prints the case by its name
// instead of dumping the bytes of the struct.
void PrintTo(const InventoryCase& c, std::ostream* os) { *os << c.name; }

// Joins the fixture's Load and Compare with GetParam, so each case runs as a test of its own.
class SaveCompareInventory : public SaveCompare, public testing::WithParamInterface<InventoryCase> {};

// The first save is plain Base each time and the second differs from it in the inventory alone, so
// other kinds of lines would fail the case.
TEST_P(SaveCompareInventory, entriesAreMatchedByPidAndPlaceInTheirContainer) {
  SaveContent b = Base();
  b.inventory = GetParam().inventory;
  EXPECT_EQ(Compare(Base(), b), GetParam().lines);
}

// Equal PIDs in one container are paired first with first, second with second. In orderReversed
// the stacks 24, 10 therefore meet 10, 24 and give two quantity lines. Their places go from 1, 2
// to 4, 5, still rising, so they count as unmoved while 301, 101 and 1 are reported. The bag is
// judged by itself: 201 goes from 4 to 3. Of two swapped neighbours, the one that came first in
// the first save is named.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveCompareInventory,
    testing::Values(
        // One stack of ammunition left: it is matched with the first, whose
        // quantity it then differs in, and the second is gone.
        InventoryCase{"firstOfTwoStacksRemoved",
                      {Item(3), Item(4, 10), Item(1, 1, {Item(2, 3), Item(6)}), Item(0)},
                      {"inventory~\t401\t24\t10\titem 401", "inventory-\t401\t10\titem 401"}},
        InventoryCase{"entryRemovedBeforeOthers",
                      {Item(4, 24), Item(4, 10), Item(1, 1, {Item(2, 3), Item(6)}), Item(0)},
                      {"inventory-\t301\t1\titem 301"}},
        InventoryCase{"quantityInsideTheBag",
                      {Item(3), Item(4, 24), Item(4, 10), Item(1, 1, {Item(2, 5), Item(6)}), Item(0)},
                      {"inventory~\t201\t3\t5\titem 201"}},
        InventoryCase{"addedInsideTheBagAndAtTheEnd",
                      {Item(3), Item(4, 24), Item(4, 10), Item(1, 1, {Item(2, 3), Item(5, 2), Item(6)}), Item(0),
                       Item(2, 7, {}, 9)},
                      {"inventory+\t501\t2\titem 501", "inventory+\t209\t7\titem 209"}},
        InventoryCase{"bagRemovedWithItsContents",
                      {Item(3), Item(4, 24), Item(4, 10), Item(0)},
                      {"inventory-\t101\t1\titem 101", "inventory-\t201\t3\titem 201", "inventory-\t601\t1\titem 601"}},
        InventoryCase{"sameItemsInAnotherContainerAreOthers",
                      {Item(3), Item(4, 24), Item(4, 10), Item(1, 1, {Item(2, 3)}), Item(0), Item(6)},
                      {"inventory-\t601\t1\titem 601", "inventory+\t601\t1\titem 601"}},
        // Entries in another order: the fewest that moved, with their
        // indexes in each walk.
        InventoryCase{"twoEntriesSwapped",
                      {Item(4, 24), Item(3), Item(4, 10), Item(1, 1, {Item(2, 3), Item(6)}), Item(0)},
                      {"inventory^\t301\t0\t1\titem 301"}},
        InventoryCase{"twoEntriesSwappedInsideTheBag",
                      {Item(3), Item(4, 24), Item(4, 10), Item(1, 1, {Item(6), Item(2, 3)}), Item(0)},
                      {"inventory^\t201\t4\t5\titem 201"}},
        InventoryCase{"lastEntryMovedToTheFront",
                      {Item(0), Item(3), Item(4, 24), Item(4, 10), Item(1, 1, {Item(2, 3), Item(6)})},
                      {"inventory^\t1\t6\t0\titem 1"}},
        InventoryCase{"orderReversed",
                      {Item(0), Item(1, 1, {Item(6), Item(2, 3)}), Item(4, 10), Item(4, 24), Item(3)},
                      {"inventory~\t401\t24\t10\titem 401", "inventory~\t401\t10\t24\titem 401",
                       "inventory^\t201\t4\t3\titem 201", "inventory^\t301\t0\t6\titem 301",
                       "inventory^\t101\t3\t1\titem 101", "inventory^\t1\t6\t0\titem 1"}}),
    [](const testing::TestParamInfo<InventoryCase>& info) { return std::string(info.param.name); });

TEST_F(SaveCompare, anInventoryLineCarriesTheEntryOfTheFirstSave) {
  SaveContent b = Base();
  b.inventory[3].contents[0].quantity = 1;
  b.inventory.push_back(Item(5));
  const std::vector<SaveDifference> differences = CompareSaves(Load(Base()), Load(b));
  ASSERT_EQ(differences.size(), 2u);
  EXPECT_EQ(differences[0].entry, 4);  // the stimpak, inside the bag (entry 3)
  // PID 501 was appended to the second save and has no entry in the first, which -1 stands for.
  EXPECT_EQ(differences[1].entry, -1);
}

TEST_F(SaveCompare, mapListNamesOfOneSaveOnly) {
  SaveContent b = Base();
  b.maps = {"V13ENT.SAV", "HUBENT.SAV"};
  EXPECT_EQ(Compare(Base(), b), (std::vector<std::string>{"map+\tHUBENT.SAV", "map-\tSHADYE.SAV"}));
  // The changed names stay in place, so the section line has to come in addition to them: a size
  // that no map name explains must still be reported.
  b.automapSize = 99;
  EXPECT_EQ(Compare(Base(), b),
            (std::vector<std::string>{"map+\tHUBENT.SAV", "map-\tSHADYE.SAV", "section.4\tbytes differ"}));
  // The same names in another order are other bytes.
  b = Base();
  // Compared as a set the names are equal and give no map lines, so the changed order shows up
  // just as differing bytes.
  b.maps = {"SHADYE.SAV", "V13ENT.SAV"};
  EXPECT_EQ(Compare(Base(), b), (std::vector<std::string>{"section.4\tbytes differ"}));
}

// The offset counts from the start of the section, not of the file.
struct UncoveredCase {
  const char* name;
  int section;
  size_t offset;
};
void PrintTo(const UncoveredCase& c, std::ostream* os) { *os << c.name; }

class SaveCompareUncovered : public SaveCompare, public testing::WithParamInterface<UncoveredCase> {};

// One flipped bit must give exactly one line, and that line has to name the right section.
TEST_P(SaveCompareUncovered, bytesNoKeyCoversAreNamedBySection) {
  const SaveDatFile a = Load(Base());
  SaveDatFile b = a;
  // The change is made on the loaded bytes, past the save builder. The at() throws if a section
  // becomes shorter than the offset, so a stale offset cannot go unnoticed.
  b.sections[static_cast<size_t>(GetParam().section)].bytes.at(GetParam().offset) ^= 0x40;
  EXPECT_EQ(Lines(CompareSaves(a, b)),
            std::vector<std::string>{"section." + std::to_string(GetParam().section) + "\tbytes differ"});
}

// In the player section 128 bytes come before the entries. The knife takes 100, so 128 + 100 + 40
// = 268 lies in the first stack of ammunition. All seven entries take 664 bytes, so 792 is where
// the tile number starts and 793 its second byte. Ten globals of 4 bytes end at 40, the first byte
// after them. In the copy, 4 * 2 + 3 = 11 is the lowest byte of global 2, as numbers are stored
// high byte first.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveCompareUncovered,
    testing::Values(UncoveredCase{"thumbnail", save::kHeaderSection, save::kThumbnailOffset + 7},
                    UncoveredCase{"afterTheNulOfTheSaveName", save::kHeaderSection, save::kSaveNameOffset + 20},
                    UncoveredCase{"secondCopyOfAGlobalAlone", save::kGlobalsCopySection, 4 * 2 + 3},
                    UncoveredCase{"flagAfterTheGlobals", save::kGlobalsSection, 40},
                    UncoveredCase{"wordOfAnEntryBesidesItsQuantity", save::kPlayerSection, 128 + 100 + 40},
                    UncoveredCase{"tileNumber", save::kPlayerSection, 128 + 100 + 96 + 96 + 92 + 92 + 96 + 92 + 1},
                    UncoveredCase{"restOfTheFile", save::kRestSection, 1000}),
    [](const testing::TestParamInfo<UncoveredCase>& info) { return std::string(info.param.name); });

// Whatever byte differs, some line says so: no difference goes unseen.
TEST_F(SaveCompare, everyChangedByteGivesALine) {
  const SaveDatFile a = Load(Base());
  for (int s = 0; s < kSectionCount; ++s) {
    const size_t size = a.sections[static_cast<size_t>(s)].bytes.size();
    // The header is 30051 bytes long, so a step of 37 makes 813 comparisons of it instead of
    // 30051. The other sections are tried byte by byte.
    const size_t step = s == save::kHeaderSection ? 37 : 1;
    for (size_t i = 0; i < size; i += step) {
      // A fresh copy for each byte, so earlier flips cannot supply the line that this one must
      // give.
      SaveDatFile b = a;
      b.sections[static_cast<size_t>(s)].bytes[i] ^= 0x81;
      ASSERT_FALSE(CompareSaves(a, b).empty()) << "section " << s << " byte " << i;
    }
  }
}

// Number 1 is equal on both sides and gives no line, and number 2 exists on the first side alone,
// so its second column is empty. The map's file name is part of the key, as variable numbers
// repeat from map to map.
TEST(SaveCompareMaps, mapVariablesCompareByNumberWithTheirNames) {
  const auto name = [](size_t n) { return n == 0 ? std::string("MVAR_DOOR_OPEN") : std::string(); };
  EXPECT_TRUE(CompareMapVariables("V13ENT.SAV", {1, 2}, {1, 2}, name).empty());
  EXPECT_EQ(Lines(CompareMapVariables("V13ENT.SAV", {1, 2, 3}, {0, 2}, name)),
            (std::vector<std::string>{"mapvar.V13ENT.SAV.0 MVAR_DOOR_OPEN\t1\t0", "mapvar.V13ENT.SAV.2\t3\t"}));
}

// ---- the editor's comparison in the player's words ----

CompareWords Words() {
  // The title, choice and item callbacks answer an empty text for what they do not know. The cases
  // below use that to reach the fallbacks: the field's key, the choice's own word and the PID.
  CompareWords words;
  words.fieldTitle = [](const std::string& key) { return key == "stat.strength" ? "Strength" : ""; };
  words.choiceName = [](const std::string& key, int32_t value) {
    return key.starts_with("player.trait") && value == 14 ? std::string("Gifted") : std::string();
  };
  words.itemName = [](int32_t pid) { return pid == 301 ? std::string("Knife") : std::string(); };
  words.sectionName = [](int section) { return "Function " + std::to_string(section); };
  words.formatInt = [](int32_t value) { return "<" + std::to_string(value) + ">"; };
  return words;
}

// changeB edits a copy of Base that becomes the second save. Each inner list of views is one
// difference, so a change with two lines, like a replaced map name, needs two lists.
struct ViewCase {
  const char* name;
  std::function<void(SaveContent&)> changeB;
  std::vector<std::vector<std::string>> views;  // title, A, B, tip
};
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

class SaveCompareView : public SaveCompare, public testing::WithParamInterface<ViewCase> {};

// The differences are found with Texts and turned into views with Words, so the wording is added
// afterwards and cannot alter the stored difference.
TEST_P(SaveCompareView, eachLineReadsInWordsAndTheDiffLineStaysAsItWas) {
  SaveContent b = Base();
  GetParam().changeB(b);
  const SaveDatFile a = Load(Base()), other = Load(b);
  const std::vector<SaveDifference> differences = CompareSaves(a, other, Texts());
  std::vector<std::vector<std::string>> views;
  for (const SaveDifference& d : differences) {
    // The view is given both saves as well as the difference, so they must be the same two, in the
    // same order, that were compared.
    const DifferenceView view = ViewDifference(a, other, d, Words());
    views.push_back({view.title, view.valueA, view.valueB, view.tip});
  }
  EXPECT_EQ(views, GetParam().views);
  // What tarnel-cli diff prints does not change with the words.
  EXPECT_EQ(Lines(differences), Lines(CompareSaves(a, other, Texts())));
}

// Brackets mark the numbers that went through formatInt: field values and globals have them, item
// quantities do not. Trait -1 reads None although choiceName has no name for it, and tag skill 0
// falls back to small_guns. Expected dates are built with DateText, so a changed date format does
// not break this case.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveCompareView,
    testing::Values(
        ViewCase{
            "fieldTitledNumberFormatted", [](SaveContent& b) { b.baseStats[0] = 9; }, {{"Strength", "<5>", "<9>", ""}}},
        ViewCase{"untitledFieldKeepsItsKey", [](SaveContent& b) { b.level = 3; }, {{"player.level", "<1>", "<3>", ""}}},
        ViewCase{"textAsItIs",
                 [](SaveContent& b) { b.header.saveName = "Tab\there"; },
                 {{"header.save_name", "Vault 13", "Tab\there", ""}}},
        ViewCase{"gameTimeAsADate",
                 [](SaveContent& b) { b.header.ticks = 2000000; },
                 {{"header.game_time", DateText(0), DateText(2000000), ""}}},
        ViewCase{"traitByNameNoneForMinusOne",
                 [](SaveContent& b) { b.traits[1] = 14; },
                 {{"player.trait2", "None", "Gifted", ""}}},
        ViewCase{"tagSkillWithoutANameByItsWord",
                 [](SaveContent& b) { b.tags[2] = 0; },
                 {{"player.tag3", "None", "small_guns", ""}}},
        ViewCase{"globalTheOtherSaveLacks",
                 [](SaveContent& b) { b.globals = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 11}; },
                 {{"global.10", "not in this save", "<11>", ""}}},
        ViewCase{"itemOnlyTheOtherHoldsNamedWithItsPid",
                 [](SaveContent& b) { b.inventory.push_back(Item(3)); },
                 {{"Knife", "not held", "1", "PID 301"}}},
        ViewCase{"itemOnlyTheLoadedHoldsWithoutAName",
                 [](SaveContent& b) { b.inventory.pop_back(); },
                 {{"PID 1", "1", "not held", "PID 1"}}},
        ViewCase{
            "quantityOfBoth", [](SaveContent& b) { b.inventory[0].quantity = 4; }, {{"Knife", "1", "4", "PID 301"}}},
        ViewCase{
            "mapNameOfEachSide",
            [](SaveContent& b) {
              b.maps = {"V13ENT.SAV", "HUBENT.SAV"};
            },
            {{"Map save HUBENT.SAV", "not listed", "listed", ""}, {"Map save SHADYE.SAV", "listed", "not listed", ""}}},
        ViewCase{"bytesNoFieldShowsBySectionName",
                 [](SaveContent& b) { b.automapSize = 99; },
                 {{"Bytes no field shows: Function 4", "differ", "differ",
                   "Double-click to see the section's bytes on the HEX page"}}}),
    [](const testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

TEST(SaveCompareTitles, aBackupColumnNamesTheCopyAndItsLocalTime) {
  const char* zone = std::getenv("TZ");
  // Copied to a string because setenv may invalidate the text that getenv returned. Afterwards the
  // pointer just tells whether TZ was set at all.
  const std::string before = zone ? zone : "";
  setenv("TZ", "UTC-1", 1);  // an hour east of UTC
  // Makes the C library read TZ again. Without it, the local times could still follow the old
  // zone.
  tzset();
  EXPECT_EQ(BackupColumnTitle(2, "2026-12-14 09:02:53.123"), "backup 2, 14 Dec 10:02");
  // 23:30 plus an hour passes midnight, so the day and the month have to change along with the
  // hour.
  EXPECT_EQ(BackupColumnTitle(1, "2026-12-31 23:30:00.000"), "backup 1, 1 Jan 00:30");
  // A text that is not a time is shown as it stands instead of failing.
  EXPECT_EQ(BackupColumnTitle(3, "yesterday"), "backup 3, yesterday");
  // The environment belongs to the whole process, so later tests would run in the wrong zone
  // without this. The checks above are EXPECTs, which do not leave the test early and skip it.
  if (zone)
    setenv("TZ", before.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace tarnel
