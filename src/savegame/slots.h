#pragma once
// The save slots of an installation: the folders of data\SAVEGAME that hold
// a SAVE.DAT, with the save name stored in each.
#include <cstdint>
#include <string>
#include <vector>

namespace tarnel {

struct SaveSlot {
  std::string folder;    // the slot folder's name as on disk, "SLOT01"
  std::string saveName;  // the header's save name; the folder's name when empty
};

// The save name and game time of a SAVE.DAT (or a copy of one) read from
// its header; false when the file is too short to hold them.
struct SaveSummary {
  std::string saveName;
  uint32_t ticks = 0;
};
bool ReadSaveSummary(const std::string& path, SaveSummary& summary);

// GameDir + "\data\SAVEGAME"
std::string SaveGameFolder(const std::string& gameDir);
// The SAVE.DAT of one slot.
std::string SaveDatPath(const std::string& gameDir, const std::string& slotFolder);

// Every sub-folder whose SAVE.DAT can be opened, in the order a player
// expects (folder names compared without regard to letter case).
std::vector<SaveSlot> ListSaveSlots(const std::string& gameDir);

}  // namespace tarnel
