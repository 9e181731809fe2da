#pragma once
// The world map, section 20 of SAVE.DAT (empty in the saves of Fallout 1).
// Every field is a signed 32-bit big-endian int.
//
//   8   current position X        36  the car's city (-1: none)
//   12  current position Y        40  the car's fuel
//   44  N, the number of city records
//   48  N city records, back to back, 20 + 4n bytes each:
//         0 X, 4 Y, 8 state, 12 city button, 16 n entrances, 20 + 4k entrance k
//   T   (just past the last record) A; T + 8: A x 42 uncovered states
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "savegame/savedat.h"
#include "savegame/sections.h"

namespace tarnel {

namespace worldmap {
inline constexpr int kSection = save::kWorldMapSection;
inline constexpr size_t kCityCount = 44;
inline constexpr size_t kFirstRecord = 48;
inline constexpr size_t kEntranceCount = 16;
inline constexpr size_t kFirstEntrance = 20;
inline constexpr size_t kFixedLines = 4;  // X, Y, state, city button
inline constexpr size_t kStatesPerBlock = 42;
inline constexpr size_t kFirstState = 8;  // after T
inline constexpr int32_t kUncovered = 2;
}  // namespace worldmap

struct WorldMapLayout {
  // Offsets of the records that lie whole inside the section, in order.
  std::vector<size_t> records;
  // T, when all N records lie inside.
  std::optional<size_t> end;
};

// Whether the section holds world map data: the position, the car and the
// number of city records. Fallout 1's saves hold none.
bool HoldsWorldMap(const SaveSection& section);

// Walks the records; a record whose entrances run past the section's end
// ends the walk, so damaged counts cost no more than the section's size.
WorldMapLayout MeasureWorldMap(const SaveSection& section);

// The values lbCity shows for the record at `record`: X, Y, state, city
// button, then one per entrance; none when no record lies whole there.
std::vector<int32_t> CityRecordValues(const SaveSection& section, size_t record);

// Where the value of line `line` of a record lies: the four fixed fields,
// then, past the entrance count, the entrances.
size_t CityLineOffset(size_t record, size_t line);

// Writes the uncovered state into each of the A x 42 ints after T that lie
// inside the section; answers how many were written (0 without a T).
size_t RevealWorldMap(SaveSection& section, const WorldMapLayout& layout);

}  // namespace tarnel
