#pragma once
// The save slots of an installation: the folders of data\SAVEGAME that hold
// a SAVE.DAT, with the save name stored in each.
#include <string>
#include <vector>

namespace tarnel {

struct SaveSlot {
  std::string folder;    // the slot folder's name as on disk, "SLOT01"
  std::string saveName;  // the header's save name; the folder's name when empty
};

inline constexpr size_t kSaveNameOffset = 61;
inline constexpr size_t kSaveNameLength = 30;

// GameDir + "\data\SAVEGAME"
std::string SaveGameFolder(const std::string& gameDir);
// The SAVE.DAT of one slot.
std::string SaveDatPath(const std::string& gameDir, const std::string& slotFolder);

// Every sub-folder whose SAVE.DAT can be opened, in the order a player
// expects (folder names compared without regard to letter case).
std::vector<SaveSlot> ListSaveSlots(const std::string& gameDir);

}  // namespace tarnel
