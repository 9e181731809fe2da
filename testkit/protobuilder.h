#pragma once
// Prototype files (.PRO) of the game: 32-bit big-endian fields, some at
// unaligned offsets.
//
// Item prototypes: 57 bytes common to every type,
//   0 PID   4 name (pro_item.msg)   8 FID (ground picture)   12 light radius
//   16 light intensity   20 flags   24 more flags   28 script   32 type
//   36 material   40 volume   44 weight   48 cost   52 inventory FID
//   56 sound (1 byte)
// then by type, up to the file size:
//   armor      129  57 armor class, 61 7 resistances, 89 7 thresholds, 117 perk,
//                   121 male FID, 125 female FID
//   container   65  57 capacity, 61 flags
//   drug       125  57 3 stats, 69 3 amounts, 81 delay, 85 3 amounts, 97 delay,
//                   101 3 amounts, 113 addiction chance, 117 addiction perk,
//                   121 addiction delay
//   weapon     122  57 animation, 61 min damage, 65 max damage, 69 damage type,
//                   73 range 1, 77 range 2, 81 projectile PID, 85 min strength,
//                   89 AP 1, 93 AP 2, 97 critical failure, 101 perk, 105 burst,
//                   109 caliber, 113 ammo PID, 117 capacity, 121 sound (1 byte)
//   ammo        81  57 caliber, 61 quantity, 65 AC modifier, 69 DR modifier,
//                   73 damage multiplier, 77 damage divisor
//   misc        69  57 power PID, 61 power type, 65 charges
//   key         61  57 key code
//
// Critter prototypes, 412 bytes:
//   0 PID   4 name (pro_crit.msg)   8 FID   12 light radius   16 light intensity
//   20 flags   24 more flags   28 script   32 head FID   36 AI packet   40 team
//   44 critter flags   48 35 base stats   188 35 bonus stats   328 18 skills
//   400 body type   404 experience   408 kill type
#include <array>
#include <cstddef>
#include <cstdint>

#include "gamenames.h"
#include "kitbytes.h"

namespace tarnel::kit {

enum class ItemType : int32_t { Armor = 0, Container = 1, Drug = 2, Weapon = 3, Ammo = 4, Misc = 5, Key = 6 };

// armor 129, container 65, drug 125, weapon 122, ammo 81, misc 69, key 61.
size_t ItemProtoSize(ItemType type);

inline constexpr size_t kItemProtoOffsetPid = 0;
inline constexpr size_t kItemProtoOffsetName = 4;
inline constexpr size_t kItemProtoOffsetFid = 8;
inline constexpr size_t kItemProtoOffsetType = 32;
inline constexpr size_t kItemProtoOffsetMaterial = 36;
inline constexpr size_t kItemProtoOffsetVolume = 40;
inline constexpr size_t kItemProtoOffsetWeight = 44;
inline constexpr size_t kItemProtoOffsetCost = 48;
inline constexpr size_t kItemProtoOffsetInventoryFid = 52;
inline constexpr size_t kArmorOffsetClass = 57;
inline constexpr size_t kContainerOffsetCapacity = 57;
inline constexpr size_t kWeaponOffsetMinDamage = 61;
inline constexpr size_t kWeaponOffsetMaxDamage = 65;
inline constexpr size_t kWeaponOffsetCaliber = 109;
inline constexpr size_t kWeaponOffsetAmmoPid = 113;
inline constexpr size_t kWeaponOffsetCapacity = 117;
inline constexpr size_t kAmmoOffsetCaliber = 57;
inline constexpr size_t kAmmoOffsetQuantity = 61;
inline constexpr size_t kMiscOffsetCharges = 65;
inline constexpr size_t kKeyOffsetCode = 57;

inline constexpr size_t kCritterProtoSize = 412;
inline constexpr size_t kCritterOffsetPid = 0;
inline constexpr size_t kCritterOffsetName = 4;
inline constexpr size_t kCritterOffsetFid = 8;
inline constexpr size_t kCritterOffsetFlags = 44;
inline constexpr size_t kCritterOffsetBaseStats = 48;
inline constexpr size_t kCritterOffsetBonusStats = 188;
inline constexpr size_t kCritterOffsetSkills = 328;
inline constexpr size_t kCritterOffsetExperience = 404;
inline constexpr size_t kCritterOffsetKillType = 408;

inline constexpr uint32_t kNoPid = 0xFFFFFFFF;  // "none", as the game writes -1

// Art kinds: the high byte of an FID names the art list.
enum class ArtKind : uint32_t {
  Items = 0,
  Critters = 1,
  Scenery = 2,
  Walls = 3,
  Tiles = 4,
  Misc = 5,
  Interface = 6,
  Inventory = 7,
  Heads = 8,
  Backgrounds = 9,
  Skilldex = 10,
};

// (kind << 24) | line: line `line` (0-based) of the kind's art list.
inline uint32_t Fid(ArtKind kind, uint32_t line) { return static_cast<uint32_t>(kind) << 24 | line; }
// An item's PID: its 0-based position in proto\items\items.lst + 1.
inline uint32_t ItemPid(int position) { return static_cast<uint32_t>(position) + 1; }
// A critter's PID: object class 1 in the high byte, position + 1 below.
inline uint32_t CritterPid(int position) { return 0x01000000u | (static_cast<uint32_t>(position) + 1); }

struct ItemProto {
  uint32_t pid = 1;
  int32_t nameMessage = 100;  // its description is nameMessage + 1
  uint32_t fid = 0;           // ground picture, art kind 0
  ItemType type = ItemType::Misc;
  int32_t material = 1;
  int32_t volume = 1;
  int32_t weight = 1;
  int32_t cost = 10;
  uint32_t inventoryFid = 0x07000000;
  int32_t armorClass = 0;     // armor
  int32_t capacity = 0;       // weapon: rounds held; container: volume held
  uint32_t ammoPid = kNoPid;  // weapon
  int32_t minDamage = 0;      // weapon
  int32_t maxDamage = 0;      // weapon
  int32_t caliber = 0;        // weapon and ammo
  int32_t quantity = 0;       // ammo: rounds per box; misc: charges; key: key code
  size_t size = 0;            // bytes written; 0: ItemProtoSize(type)
};

// The prototype file; fields beyond `size` are left out, and bytes beyond
// the type's own size are zeros.
Bytes BuildItemProto(const ItemProto& proto);

struct CritterProto {
  uint32_t pid = 0x01000001;
  int32_t nameMessage = 100;
  uint32_t fid = 0x01000000;
  uint32_t critterFlags = 0;
  std::array<int32_t, kStatCount> baseStats{};
  std::array<int32_t, kStatCount> bonusStats{};
  std::array<int32_t, kSkillCount> skills{};
  int32_t team = 0;
  int32_t aiPacket = 0;
  int32_t experience = 0;
  int32_t killType = 0;
};

Bytes BuildCritterProto(const CritterProto& proto);

// Writes `value` big-endian at `offset`, which must leave room for 4 bytes.
void PutU32At(Bytes& bytes, size_t offset, uint32_t value);

}  // namespace tarnel::kit
