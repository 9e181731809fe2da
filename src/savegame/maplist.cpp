#include "savegame/maplist.h"

#include <algorithm>

namespace tarnel {

namespace {

// Where each name starts, and the end of the last one's NUL.
std::vector<size_t> NameStarts(const SaveSection& section) {
  std::vector<size_t> starts;
  const int32_t count = section.GetInt(0);
  const auto begin = section.bytes.begin(), end = section.bytes.end();
  size_t at = 4;
  for (int32_t n = 0; n < count && at < section.bytes.size(); ++n) {
    const auto nul = std::find(begin + static_cast<ptrdiff_t>(at), end, 0);
    if (nul == end) break;
    starts.push_back(at);
    at = static_cast<size_t>(nul - begin) + 1;
  }
  starts.push_back(at);
  return starts;
}

}  // namespace

std::vector<std::string> MapListNames(const SaveSection& section) {
  const std::vector<size_t> starts = NameStarts(section);
  std::vector<std::string> names;
  for (size_t n = 0; n + 1 < starts.size(); ++n)
    names.emplace_back(section.bytes.begin() + static_cast<ptrdiff_t>(starts[n]),
                       section.bytes.begin() + static_cast<ptrdiff_t>(starts[n + 1] - 1));
  return names;
}

bool RemoveMapListName(SaveSection& section, size_t index) {
  const std::vector<size_t> starts = NameStarts(section);
  if (index + 1 >= starts.size()) return false;
  section.Erase(starts[index], starts[index + 1] - starts[index]);
  section.SetInt(0, static_cast<int32_t>(starts.size() - 2));
  return true;
}

std::string CurrentMapName(const SaveDatFile& save) {
  const SaveSection* header = save.Section(0);
  std::string name;
  for (size_t i = kCurrentMapOffset; i < kCurrentMapOffset + kCurrentMapLength && i < header->bytes.size(); ++i) {
    if (header->bytes[i] == 0) break;
    name += static_cast<char>(header->bytes[i]);
  }
  return name;
}

}  // namespace tarnel
