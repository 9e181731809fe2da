#pragma once
// Writing SAVE.DAT files of the game, section by section, as the game's
// save functions write them.
//
//   header, 30051 bytes: 0 signature "FALLOUT SAVE FILE", 29 player name (32),
//   61 save name (30), 107 game time in ticks (u32), 115 map name (16),
//   131 thumbnail 224 x 133 palette indices, then zeros to the end.
//   then: 4 bytes; globals (4 each) + 1 flag byte; map list (count, NUL-ended
//   names, automap size); globals again; the player object (72-byte object
//   header, 12-byte inventory header: count at 72; entries from 128; a tile
//   number); stats 372; kills 15 x 4; tag skills 4 x 4; perks 64 x 4; combat
//   (state; in combat 7 more ints, combatant count at 24, one int each);
//   skill points, level, experience, 2 ints; the event queue (count, then
//   time, type, owner and type-dependent data); traits 2 x 4; the rest.
#include <cstdint>
#include <string>
#include <vector>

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

// An inventory entry; its size follows from `type` (92, 100 or 96 bytes).
struct SaveItem {
  int32_t pid = 1;
  int type = 5;  // the item type code of the prototype the pid names
  int32_t quantity = 1;
  std::vector<SaveItem> contents;  // containers only
};

struct SaveEvent {
  int32_t time = 0;
  int32_t type = 1;
  int32_t owner = -2;  // -2: no owner
  Bytes data;          // 24 bytes for type 0, 12 for 2, 8 for 3 and 6, none otherwise
};

// The data a SaveEvent of `type` carries in the game's queue.
size_t EventDataSize(int32_t type);

struct SaveContent {
  SaveHeader header;
  std::vector<int32_t> globals = std::vector<int32_t>(10, 0);
  std::vector<std::string> maps = {"V13ENT.SAV"};
  int32_t automapSize = 1234;
  std::vector<SaveItem> inventory;
  int32_t hitPoints = 30, radiation = 0, poison = 0;
  int32_t tileNumber = 20100;
  std::vector<int32_t> baseStats = std::vector<int32_t>(35, 5);
  std::vector<int32_t> kills = std::vector<int32_t>(15, 0);
  int32_t tags[4] = {0, 3, -1, -1};
  std::vector<int32_t> perks = std::vector<int32_t>(64, 0);
  bool inCombat = false;
  std::vector<int32_t> combatants;
  int32_t skillPoints = 0, level = 1, experience = 0;
  std::vector<SaveEvent> events;
  int32_t traits[2] = {-1, -1};
  // The rest: automap flags 4, options 80, character editor 5, world map
  // 1028, movies 14, skill uses 216, party 8 + 4 x (members - 1),
  // interface 16. The member count is written 1347 bytes in when it fits,
  // the interface when the rest holds the party block before it.
  int32_t partyMembers = 1;
  int32_t activeHand = 1;  // 0 left, 1 right: the third of the interface's four ints that end the rest
  size_t restSize = 4 + 80 + 5 + 1028 + 14 + 216 + 8 + 16;
};

// The section sizes the content's file has, sections 0 to 27.
std::vector<size_t> SaveSectionSizes(const SaveContent& content);

Bytes BuildSave(const SaveContent& content);

// Entry size of an item type code.
size_t SaveItemSize(int type);

}  // namespace tarnel::kit
