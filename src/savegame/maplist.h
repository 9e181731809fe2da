#pragma once
// The map list, section 4 of SAVE.DAT: the names of the slot's map save
// files, and the header's name of the map the player is on.
//
//   0  C, the number of names        4  C names, each ended by a NUL byte
//   after the names, 4 bytes: the size of the slot's AUTOMAP.SAV
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "savegame/savedat.h"
#include "savegame/sections.h"

namespace tarnel {

using save::kMapListSection;
// The size of AUTOMAP.SAV that follows the names.
inline constexpr size_t kAutomapSizeBytes = 4;

// Walks the names of a map list held in `bytes`, its count first: as many
// names as the count gives, each ended by a NUL. Every read stays inside
// `bytes`, so a damaged count costs no more than the bytes.
class MapListWalk {
 public:
  explicit MapListWalk(std::span<const uint8_t> bytes);
  // The count the list starts with; 0 when `bytes` cannot hold it.
  int64_t count() const { return count_; }
  // The next name without its NUL; nullopt when the count's names were all
  // walked, or no NUL ends the next name inside `bytes` or within `longest`
  // bytes.
  std::optional<std::string_view> Next(size_t longest = std::numeric_limits<size_t>::max());
  // Whether every name the count gives was walked.
  bool finished() const { return walked_ >= count_; }
  // The offset just past the last name walked: 4 before the first.
  size_t end() const { return at_; }

 private:
  std::span<const uint8_t> bytes_;
  int64_t count_ = 0;
  int64_t walked_ = 0;
  size_t at_ = 4;
};

// The names one after the other, as many as the count gives and the section
// holds (a name without its NUL ends the list).
std::vector<std::string> MapListNames(const SaveSection& section);

// Removes name `index` and its NUL and writes the new count. False, the
// section unchanged, when there is no such name.
bool RemoveMapListName(SaveSection& section, size_t index);

// The header's current map name, up to its NUL.
std::string CurrentMapName(const SaveDatFile& save);

}  // namespace tarnel
