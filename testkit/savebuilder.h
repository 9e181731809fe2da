#pragma once
// Writing SAVE.DAT files of the game.
//
//   header, 30051 bytes: 0 signature "FALLOUT SAVE FILE", 29 player name (32),
//   61 save name (30), 107 game time in ticks (u32), 115 map name (16),
//   131 thumbnail 224 x 133 palette indices, then zeros to the end.
#include <cstdint>
#include <string>

#include "kitbytes.h"

namespace tarnel::kit {

inline constexpr size_t kSaveHeaderSize = 30051;
inline constexpr int kThumbnailWidth = 224;
inline constexpr int kThumbnailHeight = 133;

struct SaveHeader {
  std::string playerName = "Vault Dweller";
  std::string saveName = "Vault 13";
  uint32_t ticks = 0;
  std::string mapName = "V13ENT.SAV";
  Bytes thumbnail;  // 224 x 133 indices; empty gives a gradient
};

Bytes BuildSaveHeader(const SaveHeader& header);

}  // namespace tarnel::kit
