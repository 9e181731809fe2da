// Writes arbitrary bytes as a map save file and loads it: as they are, or,
// when they start with the gzip magic, through zlib's gzip reader. A map
// that loads uncompressed gives back exactly the bytes it was read from. The
// same bytes are also read as a world map section (records, lines, reveal)
// and as a map list with its first name removed.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzzscratch.h"
#include "savegame/maplist.h"
#include "savegame/mapsave.h"
#include "savegame/worldmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  const std::string path = fuzz::ScratchDir() + "/MAP.SAV";
  fuzz::WriteFile(path, bytes);
  tarnel::MapSave map;
  if (map.Load(path).ok()) {
    if (!map.compressed && map.Image() != bytes) std::abort();
    for (const tarnel::MapScript& script : map.scripts) {
      const tarnel::MapSave::LocalSpan shown = map.LocalsShown(script);
      for (int32_t j = shown.first; j < shown.end; ++j)
        if (static_cast<size_t>(script.firstLocal + j) >= map.localVars.size()) std::abort();
    }
  }

  tarnel::SaveSection section;
  section.bytes = bytes;
  const tarnel::WorldMapLayout layout = tarnel::MeasureWorldMap(section);
  for (size_t record : layout.records) tarnel::CityRecordValues(section, record);
  tarnel::RevealWorldMap(section, layout);
  if (section.bytes.size() != size) std::abort();

  tarnel::SaveSection list;
  list.bytes = bytes;
  const size_t names = tarnel::MapListNames(list).size();
  if (tarnel::RemoveMapListName(list, 0) && tarnel::MapListNames(list).size() + 1 != names) std::abort();
  return 0;
}
