// Feeds arbitrary bytes after a zeroed 30051-byte header to the measuring of
// a SAVE.DAT, the layout checks and the search for the count of global
// variables. The first byte chooses the count the variable list names; item
// types follow the prototype id (7 and up are unknown types).
#include <cstdint>
#include <vector>

#include "savegame/savechecks.h"
#include "savegame/savelayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::vector<uint8_t> file(30051, 0);
  file.insert(file.end(), data + 1, data + size);
  const int32_t named = data[0];
  auto typeOf = [](int32_t pid) { return static_cast<int32_t>(static_cast<uint32_t>(pid) % 9); };
  tarnel::SaveLayout layout = tarnel::MeasureSave(file, named, typeOf, 1);
  if (layout.ok()) {
    tarnel::SectionSpans spans;
    size_t pos = 0;
    for (size_t s = 0; s < spans.size(); ++s) {
      spans[s] = std::span<const uint8_t>(file.data() + pos, layout.sizes[s]);
      pos += layout.sizes[s];
    }
    tarnel::CheckSaveLayout(spans);
  }
  tarnel::FindGlobalCount(file, named, typeOf, 1);
  std::vector<std::string> names;
  tarnel::MapListLength(std::span<const uint8_t>(data, size), &names);
  return 0;
}
