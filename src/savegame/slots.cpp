#include "savegame/slots.h"

#include <algorithm>
#include <array>

#include "platform/binaryfile.h"
#include "platform/bytes.h"
#include "platform/fileprobe.h"
#include "platform/gamepath.h"
#include "savegame/sections.h"

namespace tarnel {

std::string SaveGameFolder(const std::string& gameDir) { return gameDir + "\\data\\SAVEGAME"; }

std::string SaveDatPath(const std::string& gameDir, const std::string& slotFolder) {
  return SaveGameFolder(gameDir) + "\\" + slotFolder + "\\SAVE.DAT";
}

namespace {

using save::kGameTimeOffset;
using save::kSaveNameLength;
using save::kSaveNameOffset;

// The save name is read up to its NUL but never past its 30-byte field: a
// name of exactly 30 characters has no NUL, and the bytes after it are other
// header fields.
std::string ReadSaveName(BinaryFile& file) {
  std::array<uint8_t, kSaveNameLength> field{};
  const size_t got = file.ReadAt(kSaveNameOffset, field);
  const auto end = std::find(field.begin(), field.begin() + static_cast<ptrdiff_t>(got), 0);
  return std::string(field.begin(), end);
}

}  // namespace

bool ReadSaveSummary(const std::string& path, SaveSummary& summary) {
  const std::vector<uint8_t> head = ReadFileRange(path, 0, kGameTimeOffset + 4);
  if (head.size() < kGameTimeOffset + 4) return false;
  const auto name = head.begin() + kSaveNameOffset;
  summary.saveName.assign(name, std::find(name, name + kSaveNameLength, 0));
  summary.ticks = ReadU32BE(head.data() + kGameTimeOffset);
  return true;
}

std::vector<SaveSlot> ListSaveSlots(const std::string& gameDir) {
  std::vector<std::string> folders = ListFolder(SaveGameFolder(gameDir), true);
  // The file system lists folders in no useful order; the game's own listing
  // comes sorted, SLOT01 before SLOT02.
  std::sort(folders.begin(), folders.end(), [](const std::string& a, const std::string& b) {
    const std::string lowerA = AsciiLower(a), lowerB = AsciiLower(b);
    return lowerA != lowerB ? lowerA < lowerB : a < b;
  });
  std::vector<SaveSlot> slots;
  for (const std::string& folder : folders) {
    BinaryFile file(SaveDatPath(gameDir, folder));
    if (!file.isOpen()) continue;
    std::string name = ReadSaveName(file);
    slots.push_back({folder, name.empty() ? folder : name});
  }
  return slots;
}

std::optional<std::string> MatchSlotFolder(const std::vector<std::string>& folders, const std::string& slot) {
  if (slot.empty()) return std::nullopt;
  if (std::find(folders.begin(), folders.end(), slot) != folders.end()) return slot;
  const std::string wanted = AsciiLower(slot);
  std::optional<std::string> match;
  for (const std::string& folder : folders)
    if (AsciiLower(folder) == wanted && (!match || folder < *match)) match = folder;
  return match;
}

}  // namespace tarnel
