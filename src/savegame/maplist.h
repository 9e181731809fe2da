#pragma once
// The map list, section 4 of SAVE.DAT: the names of the slot's map save
// files, and the header's name of the map the player is on.
//
//   0  C, the number of names        4  C names, each ended by a NUL byte
//   after the names, 4 bytes: the size of the slot's AUTOMAP.SAV
#include <string>
#include <vector>

#include "savegame/savedat.h"

namespace tarnel {

inline constexpr int kMapListSection = 4;
// In the header, section 0: 16 bytes, ended by a NUL when shorter.
inline constexpr size_t kCurrentMapOffset = 115;
inline constexpr size_t kCurrentMapLength = 16;

// The names one after the other, as many as the count gives and the section
// holds (a name without its NUL ends the list).
std::vector<std::string> MapListNames(const SaveSection& section);

// Removes name `index` and its NUL and writes the new count. False, the
// section unchanged, when there is no such name.
bool RemoveMapListName(SaveSection& section, size_t index);

// The header's current map name, up to its NUL.
std::string CurrentMapName(const SaveDatFile& save);

}  // namespace tarnel
