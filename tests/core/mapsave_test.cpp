// Map save files: reading them as Fallout writes them (uncompressed) and as
// gzip, the script sections, writing back, and damaged files.
#include "savegame/mapsave.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <functional>

#include "mapsavebuilder.h"
#include "platform/bytes.h"
#include "tempfiles.h"

namespace tarnel {
namespace {

using kit::Bytes;
using kit::MapSaveContent;

// The two forms in which a map save file can lie on disk; the MapSaveFile tests run once for each.
enum class Packing { Plain, Gzip };

// GoogleTest appends this to the name of the test, so it may hold only letters, digits and
// underscores, and the two results must differ.
std::string PackingName(const testing::TestParamInfo<Packing>& info) {
  return info.param == Packing::Plain ? "uncompressed" : "gzip";
}

// What the test reads back from a script: type, index, first local, count.
std::vector<std::array<int32_t, 4>> Scripts(const MapSave& map) {
  std::vector<std::array<int32_t, 4>> scripts;
  for (const MapScript& s : map.scripts) scripts.push_back({s.type, s.scriptIndex, s.firstLocal, s.localCount});
  return scripts;
}

// `count` scripts of `type`, indexes 100, 101, ...
std::vector<kit::MapScriptRecord> ScriptsOfType(int type, int count) {
  std::vector<kit::MapScriptRecord> scripts;
  // Rising indexes show whether the last script was reached: of 17 scripts it has index 116. The
  // two zeros claim no local variables.
  for (int i = 0; i < count; ++i) scripts.push_back({type, 100 + i, 0, 0});
  return scripts;
}

// Builds a map image from chosen content, stores it plain or as gzip and loads it. After Load,
// plain_ is the unpacked image, file_ the bytes as stored and map_ what was read, so a test can
// compare a later write with either form.
class MapSaveFile : public testing::TestWithParam<Packing> {
 protected:
  bool gzip() const { return GetParam() == Packing::Gzip; }
  // Writes the content packed as the parameter says and loads it.
  Outcome Load(const MapSaveContent& content) {
    plain_ = kit::BuildMapSave(content);
    // header_ is used here, so a test that wants its own gzip header sets the fields before it
    // calls Load. The plain form ignores them.
    file_ = gzip() ? kit::Gzip(plain_, header_) : plain_;
    kit::WriteFile(path_, file_);
    return map_.Load(path_);
  }
  // Goes by the parameter and not by the bytes: a plain map written back as gzip would stay packed
  // here and no longer equal plain_.
  Bytes Unpacked(const Bytes& file) const { return gzip() ? kit::Gunzip(file) : file; }

  kit::TempDir dir_;
  // Members are initialised in the order they are declared, so dir_ must stay above path_.
  std::string path_ = dir_.Join("V13ENT.SAV");
  kit::GzipHeader header_;
  Bytes plain_, file_;
  MapSave map_;
};

// The five local variables are shared out without overlap: 0 and 1 to the first script, 2 to the
// second, 3 and 4 to the one with index 11. Section 3 is empty and must still be stepped over to
// reach section 4.
TEST_P(MapSaveFile, readsTheVariablesAndTheScriptsOfEverySection) {
  MapSaveContent content;
  content.mapNumber = 2;
  content.mapVars = {1, -2, 3};
  content.localVars = {10, 11, 12, 13, 14};
  content.scripts[0] = {{0, 5, 0, 2}};
  content.scripts[1] = {{1, 0x00030007, 2, 1}};
  content.scripts[2] = {{2, 9, 3, 0}};
  content.scripts[4] = {{4, 11, 3, 2}, {4, 12, 5, 0}};
  ASSERT_TRUE(Load(content).ok());
  EXPECT_EQ(map_.compressed, gzip());
  EXPECT_EQ(map_.mapNumber, 2);
  EXPECT_EQ(map_.mapVars, content.mapVars);
  EXPECT_EQ(map_.localVars, content.localVars);
  const std::vector<std::array<int32_t, 4>> expected = {
      {0, 5, 0, 2}, {1, 0x00030007, 2, 1}, {2, 9, 3, 0}, {4, 11, 3, 2}, {4, 12, 5, 0}};
  EXPECT_EQ(Scripts(map_), expected);
  // The low half of the stored index is the answer: 0x00030007 gives 7, without the 3 above it.
  EXPECT_EQ(map_.scripts[1].ListIndex(), 7);
}

// The three tile blocks are 40000 bytes each unless their flag bit says they
// are absent; a wrong start would read tile data as script counts.
TEST_P(MapSaveFile, scriptsFollowTheTileBlocksThatTheFlagsLeavePresent) {
  // In turn no block, all three, two and two are present, so the scripts start 0, 120000, 80000
  // and 80000 bytes after the variables. Bit 0x1 belongs to no tile block.
  for (int32_t flags : {0x2 | 0x4 | 0x8, 0, 0x4, 0x1 | 0x8}) {
    MapSaveContent content;
    content.flags = flags;
    content.mapVars = {4};
    content.scripts[3] = {{3, 77, 0, 0}};
    ASSERT_TRUE(Load(content).ok()) << flags;
    EXPECT_EQ(Scripts(map_), (std::vector<std::array<int32_t, 4>>{{3, 77, 0, 0}})) << flags;
  }
  // The names tell of flag bits, not of blocks: `none` sets no bit and so holds all three blocks,
  // `all` holds no block. The builder has to obey the flags itself, or the loop above would prove
  // little.
  MapSaveContent none, all;
  all.flags = 0x2 | 0x4 | 0x8;
  EXPECT_EQ(kit::BuildMapSave(none).size() - kit::BuildMapSave(all).size(), 120000u);
}

// c = 16 fills one block; c = 17 takes a second one whose 15 unused slots are
// skipped by their own lengths (72 bytes each here) before the next section.
TEST_P(MapSaveFile, sectionsOf16And17ScriptsTakeOneAndTwoBlocks) {
  for (int count : {16, 17}) {
    MapSaveContent content;
    content.unusedType = 1;
    content.scripts[2] = ScriptsOfType(2, count);
    // A marker behind the section under test: index 999 turns up only if section 2, with its
    // unused slots, and the empty section 3 end exactly where the reader thinks.
    content.scripts[4] = {{4, 999, 0, 0}};
    ASSERT_TRUE(Load(content).ok()) << count;
    ASSERT_EQ(map_.scripts.size(), static_cast<size_t>(count) + 1) << count;
    EXPECT_EQ(map_.scripts[static_cast<size_t>(count) - 1].scriptIndex, 100 + count - 1);
    EXPECT_EQ(map_.scripts.back().scriptIndex, 999) << count;
  }
}

TEST_P(MapSaveFile, okWithoutAChangeWritesTheSameImageWithTheSameFirstBytes) {
  MapSaveContent content;
  content.mapVars = {1, 2};
  content.localVars = {3};
  content.scripts[4] = {{4, 1, 0, 1}};
  // Values other than zero, so that a writer putting in its own time or system would be noticed.
  // They must be set before Load packs the file.
  header_.mtime = 0x01020304;
  header_.extraFlags = 2;
  header_.system = 3;
  ASSERT_TRUE(Load(content).ok());
  ASSERT_TRUE(map_.Write().ok());
  const Bytes written = kit::ReadFile(path_);
  EXPECT_EQ(Unpacked(written), plain_);
  // Ten bytes are the fixed part of a gzip header. The packed data behind it are compared only
  // once unpacked, since the same image can be packed into different bytes.
  EXPECT_EQ(Bytes(written.begin(), written.begin() + 10), Bytes(file_.begin(), file_.begin() + 10));
  if (!gzip()) {
    EXPECT_EQ(written, file_);
  }
}

TEST_P(MapSaveFile, editsChangeOnlyTheBytesOfTheEditedVariables) {
  MapSaveContent content;
  content.mapVars = {1, 2, 3};
  content.localVars = {4, 5, 6};
  ASSERT_TRUE(Load(content).ok());
  map_.mapVars[1] = -5;
  map_.localVars[2] = 0x12345678;
  ASSERT_TRUE(map_.Write().ok());
  // The variables follow the 236-byte header as big-endian 32-bit numbers, the map's first. The
  // second map variable thus lies at 240 and the third local one at 236 + 3 * 4 + 2 * 4 = 256.
  Bytes expected = plain_;
  WriteI32BE(expected.data() + 236 + 4, -5);
  WriteI32BE(expected.data() + 236 + 12 + 8, 0x12345678);
  EXPECT_EQ(Unpacked(kit::ReadFile(path_)), expected);
  // A second object reads the file afresh, so the values cannot come from the vectors edited
  // above.
  MapSave again;
  ASSERT_TRUE(again.Load(path_).ok());
  EXPECT_EQ(again.localVars, (std::vector<int32_t>{4, 5, 0x12345678}));
}

INSTANTIATE_TEST_SUITE_P(Packings, MapSaveFile, testing::Values(Packing::Plain, Packing::Gzip), PackingName);

TEST(MapSaveGzip, aHeaderWithAStoredFileNameIsWrittenWithoutItButWithItsTimeAndSystem) {
  kit::TempDir dir;
  const std::string path = dir.Join("HUBENT.SAV");
  const Bytes plain = kit::BuildMapSave({});
  // Flag 0x08 announces a NUL-ended file name between the ten fixed bytes and the packed data,
  // which a reader has to skip before unpacking.
  kit::WriteFile(path, kit::Gzip(plain, {0x08, 0x11223344, 4, 0, "hubent.sav"}));
  MapSave map;
  ASSERT_TRUE(map.Load(path).ok());
  ASSERT_TRUE(map.Write().ok());
  const Bytes written = kit::ReadFile(path);
  // The flag byte is 0 because no name follows; left at 0x08 it would make a reader take packed
  // data for a name. Gzip stores the time little-endian, so 0x11223344 begins with 0x44.
  EXPECT_EQ(Bytes(written.begin(), written.begin() + 10), (Bytes{0x1F, 0x8B, 8, 0, 0x44, 0x33, 0x22, 0x11, 4, 0}));
  EXPECT_EQ(kit::Gunzip(written), plain);
}

// One way to spoil a file. The name also becomes the name of the test, so it is made of letters
// and digits only.
struct DamageCase {
  std::string name;
  std::function<Bytes(Bytes plain)> file;  // from the sound map's unpacked bytes
  std::string problem;                     // a part of the explanation
};

// GoogleTest prints a parameter through this operator; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const DamageCase& c) { return out << c.name; }

// Works on its own copy, so the caller's bytes stay as they were. All four bytes from `offset` on
// must lie inside them.
Bytes WithInt(Bytes bytes, size_t offset, int32_t value) {
  WriteI32BE(bytes.data() + offset, value);
  return bytes;
}

// `size` must not exceed the present length, as a larger one would append zero bytes.
Bytes Cut(Bytes bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

// The sound map: one variable, all tile blocks absent, one script in
// section 0, so section 0's count is at 240; its 15 unused slots take 72
// bytes each.
MapSaveContent SoundMap() {
  MapSaveContent content;
  content.unusedType = 1;
  content.flags = 0x2 | 0x4 | 0x8;
  content.mapVars = {42};
  content.scripts[0] = {{0, 1, 0, 0}};
  return content;
}

class DamagedMapSave : public testing::TestWithParam<DamageCase> {};

// One MapSave loads the sound file and then the damaged one from the same path, so what it holds
// afterwards shows whether the failed load touched it.
TEST_P(DamagedMapSave, isExplainedAndLeavesTheLoadedMapAsItWas) {
  kit::TempDir dir;
  const std::string path = dir.Join("MAP.SAV");
  const Bytes plain = kit::BuildMapSave(SoundMap());
  kit::WriteFile(path, plain);
  MapSave map;
  ASSERT_TRUE(map.Load(path).ok());
  kit::WriteFile(path, GetParam().file(plain));
  const Outcome loaded = map.Load(path);
  ASSERT_FALSE(loaded.ok());
  EXPECT_NE(loaded.problem().find(GetParam().problem), std::string::npos) << loaded.problem();
  EXPECT_EQ(map.mapVars, std::vector<int32_t>{42});
  // The image also covers the bytes beyond the variables, which the check above cannot see.
  EXPECT_EQ(map.Image(), plain);
}

// Offset 48 holds the map variable count, 40 the flags, 240 the first script count. 0x40000000
// variables of four bytes make 2^32 bytes, which is 0 in 32 bits, and INT_MAX cannot be rounded up
// to a multiple of 16 there. Flags of 0 announce 120000 bytes of tiles. The cut record keeps 1072
// bytes after the count, fewer than the 1080 of the 15 unused slots alone. Twelve bytes cannot
// hold gzip's ten-byte header and eight-byte end.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedMapSave,
    testing::Values(DamageCase{"shorterThanTheHeader", [](Bytes p) { return Cut(p, 100); }, "too short"},
                    DamageCase{"negativeVariableCount", [](Bytes p) { return WithInt(p, 48, -1); }, "-1 map"},
                    DamageCase{"variablesBeyondTheFile", [](Bytes p) { return WithInt(p, 32, 0x40000000); },
                               "more than the file holds"},
                    DamageCase{"tileBlocksBeyondTheFile", [](Bytes p) { return WithInt(p, 40, 0); }, "tile data"},
                    DamageCase{"scriptCountBeyondTheFile", [](Bytes p) { return WithInt(p, 240, INT_MAX); },
                               "more scripts than the file holds"},
                    DamageCase{"negativeScriptCount", [](Bytes p) { return WithInt(p, 240, -16); }, "count -16"},
                    DamageCase{"recordBeyondTheFile", [](Bytes p) { return Cut(p, 240 + 4 + 16 * 64 + 8 + 40); },
                               "past the end"},
                    DamageCase{"gzipEndAnnouncingFourGigabytes",
                               [](Bytes p) { return WithInt(kit::Gzip(p), kit::Gzip(p).size() - 4, -1); },
                               "more than the file can hold"},
                    DamageCase{"gzipEndAnnouncingTooLittle",
                               [](Bytes p) {
                                 Bytes packed = kit::Gzip(p);
                                 // Only the announced size changes, by one; the packed data stay
                                 // intact, so the fault lies in the comparison of sizes alone.
                                 packed[packed.size() - 4] ^= 1;  // ISIZE is little-endian
                                 return packed;
                               },
                               "does not unpack"},
                    DamageCase{"gzipDataDamaged",
                               [](Bytes p) {
                                 Bytes packed = kit::Gzip(p);
                                 // The first bytes are spared, so the file is still taken for gzip
                                 // and the fault shows only in unpacking.
                                 for (size_t i = 20; i < 60; ++i) packed[i] ^= 0x55;
                                 return packed;
                               },
                               "does not unpack"},
                    DamageCase{"gzipCutShort", [](Bytes p) { return Cut(kit::Gzip(p), 12); }, "too short"}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST(MapSaveLocals, onlyTheLocalVariablesThatTheMapHoldsAreShown) {
  // `first` and `count` are what the script claims. The shown numbers count from the script's own
  // first variable, number n being the map's local first + n, and shownEnd is one past the last.
  struct Case {
    int32_t first, count;
    int32_t shownFirst, shownEnd;
    bool inside;
  };
  // The map holds locals 0 to 5. First 5 with count 4 claims 5 to 8, so only number 0 exists: span
  // 0 to 1. First -2 with count 4 claims -2 to 1, so numbers 2 and 3 exist: span 2 to 4. Where
  // nothing is shown the span is 0 to 0.
  const Case cases[] = {
      {4, 2, 0, 2, true},
      {5, 4, 0, 1, false},
      {-2, 4, 2, 4, false},
      {0, INT_MAX, 0, 6, false},
      {10, 3, 0, 0, false},
      {0, -1, 0, 0, false},
      {INT_MIN, INT_MAX, 0, 0, false},
      {6, 0, 0, 0, true},
      // No local variables: sound whatever the first number (the game writes -1).
      {-1, 0, 0, 0, true},
      {99, 0, 0, 0, true},
      {INT_MIN, 0, 0, 0, true},
      // First number -1: not placed yet, whatever the count; nothing to show
      // (never the map's first variables as the script's).
      {-1, 2, 0, 0, true},
      {-1, 7, 0, 0, true},
      {-1, INT_MAX, 0, 0, true},
      {-1, -3, 0, 0, true},
      {-2, 3, 2, 3, false},
  };
  MapSaveContent content;
  content.localVars = {1, 2, 3, 4, 5, 6};
  MapSave map;
  ASSERT_TRUE(map.Parse(kit::BuildMapSave(content)).ok());
  for (const Case& c : cases) {
    const MapScript script{4, 0, c.first, c.count};
    const MapSave::LocalSpan shown = map.LocalsShown(script);
    EXPECT_EQ(shown.first, c.shownFirst) << c.first << " " << c.count;
    EXPECT_EQ(shown.end, c.shownEnd) << c.first << " " << c.count;
    // This cannot be told from the span: 5 with count 4 shows a variable and is not inside, -1
    // with count 7 shows none and is.
    EXPECT_EQ(map.LocalsInside(script), c.inside) << c.first << " " << c.count;
  }
}

// The whole name counts: AUTOMAP1.SAV begins alike and is still a map.
TEST(MapSaveNames, automapSavIsNoMapInAnyLetterCase) {
  EXPECT_TRUE(IsAutomapName("AUTOMAP.SAV"));
  EXPECT_TRUE(IsAutomapName("automap.sav"));
  EXPECT_FALSE(IsAutomapName("AUTOMAP1.SAV"));
  EXPECT_FALSE(IsAutomapName("V13ENT.SAV"));
}

}  // namespace
}  // namespace tarnel
