// The world map section: city records, their lines and uncovering the map.
#include "savegame/worldmap.h"
#include "../sessionaccess.h"

#include <gtest/gtest.h>

#include <climits>

#include "kitbytes.h"
#include "mapsavebuilder.h"
#include "session/lines.h"
#include "session/saveeditor.h"
#include "tempfiles.h"

namespace tarnel {
namespace {

// X, Y, state, city button, then the entrances.
using CityRecord = std::vector<int32_t>;

// The entrance count is left out of `cities`. The builder stores it as a fifth int between the
// city button and the entrances, so a record takes 20 bytes plus 4 for each entrance.
SaveSection WorldSection(const std::vector<CityRecord>& cities, int32_t blocks) {
  SaveSection section;
  section.bytes = kit::BuildWorldMapSection({.cities = cities, .blocks = blocks});
  return section;
}

TEST(WorldMap, recordsFollowOneAnotherByTheirEntranceCounts) {
  const SaveSection section = WorldSection({{250, 130, 1, 1}, {650, 90, 0, 0, 7, 8, 9}}, 1);
  const WorldMapLayout layout = MeasureWorldMap(section);
  // The first record has no entrances and takes 20 bytes, 48 to 68. The second has three and takes
  // 32, so the records end at 100.
  EXPECT_EQ(layout.records, (std::vector<size_t>{48, 68}));
  EXPECT_EQ(layout.end, std::optional<size_t>(68 + 32));
  EXPECT_EQ(CityRecordValues(section, 48), (std::vector<int32_t>{250, 130, 1, 1}));
  EXPECT_EQ(CityRecordValues(section, 68), (std::vector<int32_t>{650, 90, 0, 0, 7, 8, 9}));
}

// Fallout 1 leaves the section empty; the page's fields end with the count
// of city records, the 48th byte.
TEST(WorldMap, aSectionHoldsWorldMapDataFromTheCountOfCityRecordsOn) {
  SaveSection section = WorldSection({}, 0);
  // With no cities and no blocks, two ints still follow the place of the records.
  ASSERT_EQ(section.bytes.size(), worldmap::kFirstRecord + 8);
  EXPECT_TRUE(HoldsWorldMap(section));
  for (const size_t size : {size_t{0}, size_t{4}, worldmap::kFirstRecord - 1}) {
    section.bytes.resize(size);
    EXPECT_FALSE(HoldsWorldMap(section)) << size;
  }
  // Exactly 48 bytes is the smallest size accepted, as the count at 44 is then whole.
  section.bytes.resize(worldmap::kFirstRecord);
  EXPECT_TRUE(HoldsWorldMap(section));
}

TEST(WorldMap, lineFourIsTheFirstEntranceNotTheEntranceCount) {
  EXPECT_EQ(CityLineOffset(68, 0), 68u);
  EXPECT_EQ(CityLineOffset(68, 3), 68u + 12);
  EXPECT_EQ(CityLineOffset(68, 4), 68u + 20);
  EXPECT_EQ(CityLineOffset(68, 6), 68u + 28);
}

TEST(WorldMap, revealWritesTwoIntoEveryStateAndNothingElse) {
  SaveSection section = WorldSection({{1, 2, 3, 4, 5}}, 2);
  const SaveSection before = section;
  const WorldMapLayout layout = MeasureWorldMap(section);
  // Stops the test here if no end was found, since the next line dereferences it.
  ASSERT_TRUE(layout.end);
  const size_t t = *layout.end;
  EXPECT_EQ(RevealWorldMap(section, layout), 84u);
  // Everything up to the two ints after the records must stay as it was. The states follow, 42 to
  // a block, so two blocks give 84.
  kit::Bytes expected(before.bytes.begin(), before.bytes.begin() + static_cast<ptrdiff_t>(t + 8));
  for (int i = 0; i < 84; ++i) kit::PutU32(expected, 2);
  EXPECT_EQ(section.bytes, expected);
}

TEST(WorldMap, damagedCountsCostNoMoreThanTheSectionHolds) {
  struct Case {
    const char* name;
    size_t offset;  // an int to spoil
    int32_t value;
    // An upper bound, not the exact number: 248 / 20 is how many of the shortest records could
    // fit.
    size_t mostRecords;
    bool end;
  };
  // One city of one entrance (its entrance count at 64), A at 72, 248 bytes
  // in all.
  const Case cases[] = {
      {"cityCountHuge", 44, INT_MAX, 248 / 20, false},
      {"cityCountNegative", 44, -1, 0, false},
      {"entranceCountHuge", 64, INT_MAX, 0, false},
      {"entranceCountNegative", 64, -3, 0, false},
      {"blocksHuge", 72, INT_MAX, 1, true},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so one spoiled int never carries over into the next.
    SaveSection section = WorldSection({{1, 2, 3, 4, 5}}, 1);
    section.SetInt(c.offset, c.value);
    const WorldMapLayout layout = MeasureWorldMap(section);
    EXPECT_LE(layout.records.size(), c.mostRecords) << c.name;
    EXPECT_EQ(layout.end.has_value(), c.end) << c.name;
    const size_t written = RevealWorldMap(section, layout);
    // Without an end nothing is written. With a huge block count only the 42 states present are,
    // (248 - 72 - 8) / 4.
    EXPECT_EQ(written, c.end ? 42u : 0u) << c.name;
  }
  SaveSection empty;
  EXPECT_TRUE(MeasureWorldMap(empty).records.empty());
  EXPECT_EQ(RevealWorldMap(empty, MeasureWorldMap(empty)), 0u);
  // Offset 48 lies past the end of an empty section, which must give no values.
  EXPECT_TRUE(CityRecordValues(empty, 48).empty());
}

TEST(WorldMap, cityLinesCarryTheirLabels) {
  kit::TempDir exe;
  TestEditor editor(exe.path());
  EXPECT_EQ(CityRecordLines(editor.install(), {250, 130, 1, 0, 7, -1}),
            (std::vector<std::string>{"X=250", "Y=130", "State=1", "City button=0", "Entrance_0=7", "Entrance_1=-1"}));
}

}  // namespace
}  // namespace tarnel
