#pragma once
// The save slots of an installation: the folders of data\SAVEGAME that hold
// a SAVE.DAT, with the save name stored in each.
#include <cstdint>
#include <optional>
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
// expects (folder names compared without regard to letter case; folders
// whose names differ in letter case alone, "SLOT01" and "slot01", both
// listed, in byte order).
std::vector<SaveSlot> ListSaveSlots(const std::string& gameDir);

// The folder among `folders` that the slot name `slot` names: the exact
// name, else the first in byte order that matches without regard to letter
// case; nullopt when none does. Every slot lookup goes through this, so that
// "SLOT01" beside "slot01" always means the same folder.
std::optional<std::string> MatchSlotFolder(const std::vector<std::string>& folders, const std::string& slot);

}  // namespace tarnel
