/*
 * Walks the world map's city records, whose lengths vary with their entrance counts, to find each
 * start and the end where the block of states begins. The walk and the reading of one record share
 * a bounds check. Revealing needs a layout measured from the same section.
 */
#include "savegame/worldmap.h"

#include <algorithm>

namespace tarnel {

using namespace worldmap;

namespace {

// The record at `record` when it lies whole inside the section: its size.
std::optional<size_t> RecordSize(const SaveSection& section, size_t record) {
  const size_t size = section.bytes.size();
  if (record > size || size - record < kFirstEntrance) return std::nullopt;
  const int32_t entrances = section.GetInt(record + kEntranceCount);
  // Dividing the room left keeps a huge count from overflowing: record 48 in a 100-byte section
  // leaves 32 bytes, so at most 8 entrances.
  if (entrances < 0 || static_cast<size_t>(entrances) > (size - record - kFirstEntrance) / 4) return std::nullopt;
  return kFirstEntrance + 4 * static_cast<size_t>(entrances);
}

}  // namespace

bool HoldsWorldMap(const SaveSection& section) { return section.bytes.size() >= kFirstRecord; }

WorldMapLayout MeasureWorldMap(const SaveSection& section) {
  WorldMapLayout layout;
  const int32_t count = section.GetInt(kCityCount);
  size_t at = kFirstRecord;
  for (int32_t n = 0; n < count; ++n) {
    const std::optional<size_t> size = RecordSize(section, at);
    if (!size) return layout;
    layout.records.push_back(at);
    at += *size;
  }
  // With no records the end is 48; a negative count leaves it unset, so nothing is revealed.
  if (count >= 0) layout.end = at;
  return layout;
}

std::vector<int32_t> CityRecordValues(const SaveSection& section, size_t record) {
  const std::optional<size_t> size = RecordSize(section, record);
  std::vector<int32_t> values;
  // The entrance count is no line: two entrances make 28 bytes, 7 ints, 6 lines.
  for (size_t line = 0; size && line < *size / 4 - 1; ++line)
    values.push_back(section.GetInt(CityLineOffset(record, line)));
  return values;
}

size_t CityLineOffset(size_t record, size_t line) { return record + 4 * line + (line < kFixedLines ? 0 : 4); }

size_t RevealWorldMap(SaveSection& section, const WorldMapLayout& layout) {
  if (!layout.end) return 0;
  const size_t first = *layout.end + kFirstState;
  const int32_t blocks = section.GetInt(*layout.end);
  if (blocks <= 0 || first > section.bytes.size()) return 0;
  // A block count too large for the section is cut to the whole ints left.
  const size_t states = std::min(static_cast<size_t>(blocks) * kStatesPerBlock, (section.bytes.size() - first) / 4);
  for (size_t i = 0; i < states; ++i) section.SetInt(first + 4 * i, kUncovered);
  return states;
}

}  // namespace tarnel
