#pragma once
// The prototype cache: one object class's list file and every prototype file
// it names, each kept whole and big-endian, answering 32-bit values at byte
// offsets, and item prototypes by their fields and by their type.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gamedata/stringlist.h"
#include "platform/outcome.h"

namespace tarnel {

class FileFinder;

// Item prototype fields (32-bit big-endian; 113 and 117 are unaligned).
inline constexpr int32_t kItemPidOffset = 0;
inline constexpr int32_t kItemNameOffset = 4;  // message in game\pro_item.msg
inline constexpr int32_t kItemFidOffset = 8;
inline constexpr int32_t kItemTypeOffset = 32;  // item type code 0..6
inline constexpr int32_t kItemWeightOffset = 44;
inline constexpr int32_t kItemInventoryFidOffset = 52;
inline constexpr int32_t kItemAmmoPidOffset = 113;       // weapons only
inline constexpr int32_t kItemAmmoCapacityOffset = 117;  // weapons only
inline constexpr int32_t kItemPackSizeOffset = 61;       // ammunition only: rounds a pack holds
inline constexpr int32_t kItemMaxChargesOffset = 65;     // misc items only: the charges they hold

// The fields of an item prototype the program reads; each 0 when the file
// was not found or is too short to hold it.
struct ItemPrototype {
  int32_t pid = 0;
  int32_t name = 0;  // message number in game\pro_item.msg
  int32_t fid = 0;
  int32_t type = 0;  // item type code 0..6
  int32_t inventoryFid = 0;
  int32_t weight = 0;
  int32_t ammoPid = 0;       // weapons: the ammunition they are made for
  int32_t ammoCapacity = 0;  // weapons: the rounds they hold
  int32_t packSize = 0;      // ammunition: the rounds a pack holds
  int32_t maxCharges = 0;    // misc items: the charges they hold
};

// Critter prototype fields.
inline constexpr int32_t kCritterNameOffset = 4;  // message in game\pro_crit.msg
inline constexpr int32_t kCritterFidOffset = 8;
inline constexpr int32_t kCritterFlagsOffset = 44;
inline constexpr int32_t kCritterBaseStatsOffset = 48;    // 35 values
inline constexpr int32_t kCritterBonusStatsOffset = 188;  // 35 values
inline constexpr int32_t kCritterSkillsOffset = 328;      // 18 values

// A PID: the object type in its high byte (0 items, 1 critters, 2 scenery,
// 3 walls, 4 tiles, 5 misc: the kinds of LoadPrototypes), the 1-based line
// of the type's list in its low 24 bits.
inline constexpr int32_t kItemObjectType = 0;
inline constexpr int32_t kObjectTypeCount = 6;
int32_t PidObjectType(int32_t pid);
// The 0-based list position; nullopt for line 0, which names nothing.
std::optional<int32_t> PidListPosition(int32_t pid);
// "item", "critter", "scenery object", "wall", "tile" or "misc object"; empty
// for other types.
const char* ObjectTypeName(int32_t objectType);

class PrototypeCache {
 public:
  // Per list line: the prototype file's bytes, empty when it was not found.
  std::vector<std::vector<uint8_t>> data;
  // Per list line: the file's size; nullopt when it was not found.
  std::vector<std::optional<int32_t>> sizes;
  // Every line of the list file, trailing empty lines included.
  StringList lines;
  // The number of lines without the trailing empty ones.
  int32_t protoCount = 0;

  // Reads the list of `kind` (0 items, 1 critters, 2 scenery, 3 walls,
  // 4 tiles, 5 misc) and every prototype it names, replacing everything
  // loaded before. Empty lines name no file; a prototype larger than the
  // game's (items 129 bytes, every other kind 412) counts as missing.
  // Refused when there is no list file (the cache is then empty).
  Outcome LoadPrototypes(int32_t kind, FileFinder& finder);
  void Release();

  // The big-endian value at `offset` of the entry; 0 when the entry does not
  // exist or is shorter than offset + 4. A PID's low 24 bits are the 1-based
  // list position; its high byte is ignored.
  int32_t ReadByPid(int32_t pid, int32_t offset) const;
  int32_t ReadByIndex(int32_t index, int32_t offset) const;
  // Stores `value` big-endian in the in-memory copy; ignored when the entry
  // is shorter than offset + 4.
  void WriteByIndex(int32_t index, int32_t offset, int32_t value);

  // The entry read as an item prototype, by list position or PID.
  ItemPrototype Item(int32_t index) const;
  ItemPrototype ItemOfPid(int32_t pid) const;
  // Whether the entry's file holds an item's type code: shorter ones are no
  // item prototypes.
  bool HoldsItemType(int32_t index) const;

  // The list positions, in order, of the entries whose file was found,
  // holds at least `minimumSize` bytes and reads as an item of `type`.
  std::vector<int32_t> ItemsOfType(int32_t type, int32_t minimumSize) const;

  // The entry's bytes (empty when not found or out of range).
  std::span<const uint8_t> EntryBytes(int32_t index) const;
  // The entry's size; nullopt when not found or out of range.
  std::optional<int32_t> EntrySize(int32_t index) const;
  // The list line naming the entry's file; empty when out of range.
  const std::string& EntryLine(int32_t index) const;

 private:
  bool HoldsField(int32_t index, int32_t offset) const;
};

}  // namespace tarnel
