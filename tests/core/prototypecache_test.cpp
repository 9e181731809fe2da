/*
 * Builds small prototype files and list files in a temporary game folder, loads them into a
 * PrototypeCache and checks what can be read back by list index, by pid or as a whole item. A test
 * writes its files first, then loads, because the reads are answered for the kind loaded last. The
 * list gives each entry its index, so a listed file that is absent or too large still holds its
 * place with no size and no bytes. Reads that do not fit an entry give 0, and writes that do not
 * fit change nothing. One test loads critters from an archive instead of the folder.
 */
#include "gamedata/prototypecache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "datbuilder.h"
#include "resources/filefinder.h"
#include "savegame/savelayout.h"
#include "tempfiles.h"

namespace tarnel {
namespace {

using kit::Bytes;

// Item type codes the tests store at kItemTypeOffset. They differ in inventory entry size too: 100
// bytes for 3 and 96 for 5, as the last test checks.
constexpr int32_t kWeapon = 3;
constexpr int32_t kMisc = 5;

// A prototype of `size` bytes with big-endian values at the given offsets.
Bytes Proto(size_t size, const std::vector<std::pair<size_t, uint32_t>>& fields = {}) {
  // Bytes no field names stay 0, so a type that was never set reads as type 0.
  Bytes bytes(size, 0);
  for (const auto& [offset, value] : fields) {
    Bytes word;
    kit::PutU32(word, value);
    // The copy is not bounded here: offset + 4 must not exceed size. Proto(117, {{113, v}}) just
    // fits, filling bytes 113 to 116.
    std::copy(word.begin(), word.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
  }
  return bytes;
}

// googletest builds a new fixture for each test, so no files or loaded entries carry over from one
// test to the next.
class ProWorkerTest : public testing::Test {
 protected:
  // The folder is given with a closing backslash, unlike the .DAT path that the archive test adds.
  ProWorkerTest() { finder_.AddLocation(dir_.Join("data") + "\\"); }

  void Put(const std::string& gamePath, const Bytes& bytes) {
    std::string native = gamePath;
    // Game paths use backslashes and the disk uses slashes: proto\items\a.pro is written to
    // data/proto/items/a.pro.
    std::replace(native.begin(), native.end(), '\\', '/');
    kit::WriteFile(dir_.Join("data/" + native), bytes);
  }
  void PutItem(const std::string& name, const Bytes& bytes) { Put("proto\\items\\" + name, bytes); }
  // The text is passed on as it stands, so each test spells its own line ends, including a missing
  // last one.
  void PutItemList(std::string_view text) { Put("proto\\items\\items.lst", kit::ToBytes(text)); }

  // Declared first, so the folder exists before the other members and is destroyed after them.
  kit::TempDir dir_;
  FileFinder finder_;
  PrototypeCache worker_;
};

// One worker loads all the lists in turn, so each case also shows that the entries of the case
// before are gone.
TEST_F(ProWorkerTest, listLinesBecomeEntriesExceptTrailingEmptyOnes) {
  PutItem("a.pro", Proto(60));
  PutItem("b.pro", Proto(70));
  struct Case {
    const char* list;
    int32_t protoCount;
    // nullopt stands for a line that became an entry but has no prototype file behind it.
    std::vector<std::optional<int32_t>> sizes;
  };
  const Case cases[] = {
      {"a.pro", 1, {60}},
      {"a.pro\r\nb.pro\r\n", 2, {60, 70}},
      {"a.pro\r\n\r\n\r\n", 1, {60}},
      {"a.pro\r\n\r\nb.pro\r\n\r\n", 3, {60, std::nullopt, 70}},  // the inner empty line names the bare folder
      {"\r\n\r\n", 0, {}},
      {"", 0, {}},
      {"a.pro\nb.pro\n", 1, {std::nullopt}},  // line feeds alone do not end lines
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.list)));
    PutItemList(c.list);
    // A load succeeds even when the list is empty or names a file that is not there; only the
    // entry shows it.
    EXPECT_TRUE(worker_.LoadPrototypes(0, finder_).ok());
    EXPECT_EQ(worker_.protoCount, c.protoCount);
    EXPECT_EQ(worker_.sizes, c.sizes);
    for (int32_t i = 0; i < worker_.protoCount; ++i)
      EXPECT_EQ(worker_.EntryBytes(i).size(), static_cast<size_t>(c.sizes[i].value_or(0)));
  }
}

TEST_F(ProWorkerTest, trailingEmptyLinesStayInTheLinesButNotInTheEntries) {
  PutItem("a.pro", Proto(60));
  PutItemList("a.pro\r\n\r\n");
  worker_.LoadPrototypes(0, finder_);
  // Splitting at each CR LF gives "a.pro", "" and "", hence three lines; the two empty ones at the
  // end make no entries.
  EXPECT_EQ(worker_.lines.lineCount(), 3);
  EXPECT_EQ(worker_.protoCount, 1);
  EXPECT_EQ(worker_.EntryLine(0), "a.pro");
  EXPECT_EQ(worker_.EntryLine(1), "");
}

TEST_F(ProWorkerTest, prototypePathIsTheWholeLineUnchanged) {
  PutItem("knife.pro", Proto(60, {{4, 100}}));
  PutItem("spear.pro ; comment", Proto(61, {{4, 200}}));
  PutItemList("knife.pro ; comment\r\nspear.pro ; comment\r\n");
  worker_.LoadPrototypes(0, finder_);
  // The first entry looks for a file named "knife.pro ; comment", but only knife.pro exists. The
  // spear file carries the whole line as its name and is found.
  EXPECT_EQ(worker_.sizes, (std::vector<std::optional<int32_t>>{std::nullopt, 61}));
  EXPECT_EQ(worker_.ReadByIndex(1, kItemNameOffset), 200);
}

TEST_F(ProWorkerTest, missingListLeavesTheCacheEmptyEvenAfterAnEarlierLoad) {
  PutItem("a.pro", Proto(60));
  PutItemList("a.pro\r\na.pro\r\n");
  worker_.LoadPrototypes(0, finder_);
  ASSERT_EQ(worker_.protoCount, 2);

  EXPECT_FALSE(worker_.LoadPrototypes(2, finder_).ok());  // there is no scenery list
  EXPECT_EQ(worker_.protoCount, 0);
  // a.pro is all zeros, so type 0 with minimum size 0 would still list it if anything of the first
  // load were left.
  EXPECT_TRUE(worker_.ItemsOfType(0, 0).empty());
  EXPECT_TRUE(worker_.data.empty());
  EXPECT_EQ(worker_.lines.lineCount(), 0);
  EXPECT_EQ(worker_.ReadByIndex(0, 0), 0);
  // A kind that does not exist is told apart from a missing list by its own outcome.
  EXPECT_TRUE(worker_.LoadPrototypes(6, finder_).badArgument());
}

TEST_F(ProWorkerTest, loadingAgainReplacesEverything) {
  PutItem("a.pro", Proto(60, {{kItemTypeOffset, kWeapon}}));
  PutItem("b.pro", Proto(60, {{kItemTypeOffset, kMisc}}));
  PutItemList("a.pro\r\nb.pro\r\na.pro\r\n");
  worker_.LoadPrototypes(0, finder_);
  PutItemList("b.pro\r\n");
  worker_.LoadPrototypes(0, finder_);
  EXPECT_EQ(worker_.protoCount, 1);
  EXPECT_EQ(worker_.data.size(), 1u);
  // b.pro moves from index 1 to index 0, so an index kept from the first load would show here.
  EXPECT_EQ(worker_.ItemsOfType(kMisc, 0), std::vector<int32_t>{0});
  EXPECT_EQ(worker_.ReadByIndex(0, kItemTypeOffset), kMisc);
}

// For pid 0x01000002 the low 24 bits are 2, which is index 1, so offset 4 gives b.pro's 222. Low
// bits of 0 name no entry. Offset 56 is the last that fits: 56 + 4 = 60.
TEST_F(ProWorkerTest, readByPidUsesTheLow24BitsAsOneBasedPosition) {
  PutItem("a.pro", Proto(60, {{4, 111}}));
  PutItem("b.pro", Proto(60, {{4, 222}, {56, 0xFFFFFFFE}}));
  PutItemList("a.pro\r\nb.pro\r\nmissing.pro\r\n");
  worker_.LoadPrototypes(0, finder_);
  struct Case {
    int32_t pid;
    int32_t offset;
    int32_t expected;
  };
  const Case cases[] = {
      {0x00000001, 4, 111},
      {0x00000002, 4, 222},
      {0x00000002, 56, -2},
      {0x00000002, 57, 0},  // reaches past the end of the 60 bytes
      {0x00000002, -4, 0},
      {0x01000002, 4, 222},  // the object class byte is ignored
      {static_cast<int32_t>(0xFF000001), 4, 111},
      {0x00000000, 4, 0},
      {0x00000003, 0, 0},  // not found
      {0x00000004, 4, 0},  // beyond the list
      {0x01000000, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "pid 0x" << c.pid << std::dec << " offset " << c.offset);
    EXPECT_EQ(worker_.ReadByPid(c.pid, c.offset), c.expected);
  }
}

TEST_F(ProWorkerTest, ammoPidAtOffset113NeedsA117BytePrototype) {
  // Bytes 113 to 115 are AA BB CC, so a read that took the bytes present instead of giving 0 would
  // show.
  PutItem("short.pro", Proto(116, {{112, 0x00AABBCC}}));
  PutItem("long.pro", Proto(117, {{113, 0x01020304}}));
  PutItemList("short.pro\r\nlong.pro\r\n");
  worker_.LoadPrototypes(0, finder_);
  EXPECT_EQ(worker_.ReadByPid(1, kItemAmmoPidOffset), 0);
  EXPECT_EQ(worker_.ReadByPid(2, kItemAmmoPidOffset), 0x01020304);
}

TEST_F(ProWorkerTest, itemsOfATypeLeaveOutShortAndMissingPrototypes) {
  PutItem("gun.pro", Proto(122, {{kItemTypeOffset, kWeapon}}));
  PutItem("rock.pro", Proto(69, {{kItemTypeOffset, kMisc}}));
  PutItem("stub.pro", Proto(55, {{kItemTypeOffset, kWeapon}}));
  PutItem("edge.pro", Proto(56, {{kItemTypeOffset, kWeapon}}));
  PutItemList("gun.pro\r\nrock.pro\r\nstub.pro\r\nnothing.pro\r\nedge.pro\r\ngun.pro\r\n");
  worker_.LoadPrototypes(0, finder_);
  // The minimum is inclusive: edge.pro with 56 bytes stays, stub.pro with 55 goes. gun.pro is
  // listed twice and so appears at both 0 and 5.
  EXPECT_EQ(worker_.ItemsOfType(kWeapon, 56), (std::vector<int32_t>{0, 4, 5}));
  EXPECT_EQ(worker_.ItemsOfType(kMisc, 56), std::vector<int32_t>{1});
  EXPECT_TRUE(worker_.ItemsOfType(0, 56).empty());  // the missing file reads 0
}

TEST_F(ProWorkerTest, aMinimumSizeOfZeroKeepsShortPrototypesButNoMissingOne) {
  PutItem("stub.pro", Proto(10));
  // The last line has no line end and still counts, as index 2.
  PutItemList("stub.pro\r\nnothing.pro\r\nstub.pro");
  worker_.LoadPrototypes(0, finder_);
  // Too short to hold a type, a prototype reads as armor; a missing one is none.
  EXPECT_EQ(worker_.ItemsOfType(0, 0), (std::vector<int32_t>{0, 2}));
}

TEST_F(ProWorkerTest, anItemPrototypeIsReadByItsFieldsEachZeroBeyondTheFile) {
  const Bytes gun = Proto(122, {{kItemPidOffset, 7},
                                {kItemNameOffset, 700},
                                {kItemFidOffset, 0x01000007},
                                {kItemTypeOffset, kWeapon},
                                {kItemInventoryFidOffset, 0x07000007},
                                {kItemAmmoPidOffset, 40},
                                {kItemAmmoCapacityOffset, 12}});
  PutItem("gun.pro", gun);
  // Keeps bytes 0 to 115, one too few for the ammo pid, which takes up 113 to 116.
  PutItem("short.pro", Bytes(gun.begin(), gun.begin() + 116));
  PutItemList("gun.pro\r\nshort.pro\r\n");
  worker_.LoadPrototypes(0, finder_);
  // The pid asked for only picks the first list position; the pid returned is the 7 stored in the
  // file.
  const ItemPrototype read = worker_.ItemOfPid(0x00000001);
  EXPECT_EQ(read.pid, 7);
  EXPECT_EQ(read.name, 700);
  EXPECT_EQ(read.fid, 0x01000007);
  EXPECT_EQ(read.type, kWeapon);
  EXPECT_EQ(read.inventoryFid, 0x07000007);
  EXPECT_EQ(read.ammoPid, 40);
  EXPECT_EQ(read.ammoCapacity, 12);
  // Item takes the zero-based index, so 1 is short.pro, while ItemOfPid counts from one.
  const ItemPrototype cut = worker_.Item(1);
  EXPECT_EQ(cut.type, kWeapon);
  EXPECT_EQ(cut.ammoPid, 0);
  EXPECT_EQ(cut.ammoCapacity, 0);
  EXPECT_TRUE(worker_.HoldsItemType(1));
  EXPECT_FALSE(worker_.HoldsItemType(2));
}

TEST_F(ProWorkerTest, writtenValueIsStoredBigEndianAndReadBack) {
  PutItem("a.pro", Proto(60));
  PutItemList("a.pro\r\nnothing.pro\r\n");
  worker_.LoadPrototypes(0, finder_);

  // Offset 53 is odd on purpose of no alignment: the value fills bytes 53 to 56 of 60.
  worker_.WriteByIndex(0, 53, 0x12345678);
  EXPECT_EQ(worker_.ReadByIndex(0, 53), 0x12345678);
  const std::span<const uint8_t> bytes = worker_.EntryBytes(0);
  EXPECT_EQ(Bytes(bytes.begin() + 53, bytes.begin() + 57), (Bytes{0x12, 0x34, 0x56, 0x78}));

  // A span only views its bytes, so they are copied to have something to compare with after the
  // refused writes.
  const Bytes before(bytes.begin(), bytes.end());
  worker_.WriteByIndex(0, 57, -1);  // one byte too far
  worker_.WriteByIndex(0, -1, -1);
  worker_.WriteByIndex(1, 0, -1);  // not found
  worker_.WriteByIndex(2, 0, -1);  // beyond the list
  EXPECT_EQ(Bytes(worker_.EntryBytes(0).begin(), worker_.EntryBytes(0).end()), before);
  EXPECT_TRUE(worker_.EntryBytes(1).empty());
  EXPECT_EQ(worker_.EntrySize(1), std::nullopt);
}

TEST_F(ProWorkerTest, critterPrototypesAreReadFromAnArchive) {
  kit::DatBuilder dat;
  dat.Add("PROTO\\CRITTERS\\CRITTERS.LST", "HMWARR.PRO\r\n");
  // The indexes 34 and 17 reach the 35th bonus statistic and the 18th skill, each value taking
  // four bytes.
  Bytes critter = Proto(412, {{kCritterNameOffset, 101},
                              {kCritterBaseStatsOffset, 5},
                              {kCritterBonusStatsOffset + 4 * 34, 7},
                              {kCritterSkillsOffset + 4 * 17, 45}});
  dat.Add("PROTO\\CRITTERS\\HMWARR.PRO", critter);
  dat.WriteTo(dir_.Join("CRITTER.DAT"));
  FileFinder archive;
  archive.AddLocation(dir_.Join("CRITTER.DAT"));

  worker_.LoadPrototypes(1, archive);
  ASSERT_EQ(worker_.protoCount, 1);
  EXPECT_EQ(worker_.EntryLine(0), "HMWARR.PRO");
  EXPECT_EQ(worker_.ReadByPid(0x01000001, kCritterNameOffset), 101);
  EXPECT_EQ(worker_.ReadByIndex(0, kCritterBaseStatsOffset), 5);
  EXPECT_EQ(worker_.ReadByIndex(0, kCritterBonusStatsOffset + 4 * 34), 7);
  EXPECT_EQ(worker_.ReadByIndex(0, kCritterSkillsOffset + 4 * 17), 45);
  // Both ends are passed, so a difference in length fails as well as a differing byte.
  EXPECT_TRUE(std::equal(critter.begin(), critter.end(), worker_.EntryBytes(0).begin(), worker_.EntryBytes(0).end()));
}

TEST_F(ProWorkerTest, prototypesLargerThanTheGamesAreMissingAndEmptyLinesNameNothing) {
  // 129 bytes is the largest item prototype accepted; one more makes the entry missing, yet ok.pro
  // keeps index 3 behind it.
  PutItem("ok.pro", Proto(129));
  PutItem("big.pro", Proto(130));
  PutItemList("ok.pro\r\nbig.pro\r\n\r\nok.pro\r\n");
  ASSERT_TRUE(worker_.LoadPrototypes(0, finder_).ok());
  ASSERT_EQ(worker_.protoCount, 4);
  EXPECT_EQ(worker_.EntrySize(0), 129);
  EXPECT_EQ(worker_.EntrySize(1), std::nullopt);
  EXPECT_EQ(worker_.EntrySize(2), std::nullopt);
  EXPECT_EQ(worker_.EntrySize(3), 129);
  EXPECT_TRUE(worker_.EntryBytes(1).empty());
}

TEST(ItemEntrySizeTest, followsTheItemTypeCode) {
  // Codes 0 to 6 have a size; the neighbours -1 and 7 check that both ends of the range give none.
  const std::pair<int, std::optional<size_t>> cases[] = {
      {-1, std::nullopt}, {0, 92}, {1, 92}, {2, 92}, {3, 100}, {4, 96}, {5, 96}, {6, 96}, {7, std::nullopt}};
  for (const auto& [type, size] : cases) {
    SCOPED_TRACE(type);
    EXPECT_EQ(InventoryEntrySize(type), size);
  }
}

}  // namespace
}  // namespace tarnel
