/*
 * Builds prototype files by writing big-endian fields at fixed offsets into a zeroed buffer, so a
 * field that is not written reads as 0. BuildItemProto fills the common part, lets PutTypeFields
 * add the part that depends on the type, and adjusts the length last. BuildCritterProto needs no
 * such step, as its size is fixed. All 32-bit fields pass through PutU32At, which refuses a write
 * past the end.
 */
#include "protobuilder.h"

#include <stdexcept>

namespace tarnel::kit {
namespace {

uint32_t U32(int32_t value) { return static_cast<uint32_t>(value); }

// Offsets count from the start of the file, and `out` must already have the full size of its type,
// or PutU32At throws.
void PutTypeFields(Bytes& out, const ItemProto& p) {
  switch (p.type) {
    case ItemType::Armor:
      PutU32At(out, kArmorOffsetClass, U32(p.armorClass));
      PutU32At(out, 61, U32(p.armorClass));      // normal damage resistance, in percent
      // Integer division: armor class 17 gives a threshold of 3, and anything below 5 gives 0.
      PutU32At(out, 89, U32(p.armorClass / 5));  // normal damage threshold
      PutU32At(out, 117, kNoPid);                // no perk
      break;
    case ItemType::Container: PutU32At(out, kContainerOffsetCapacity, U32(p.capacity)); break;
    case ItemType::Drug:
      PutU32At(out, 57, 2);  // first statistic changed: Endurance
      PutU32At(out, 69, 1);
      PutU32At(out, 81, 60);  // minutes until the second change
      PutU32At(out, 117, kNoPid);
      break;
    case ItemType::Weapon:
      PutU32At(out, kWeaponOffsetMinDamage, U32(p.minDamage));
      PutU32At(out, kWeaponOffsetMaxDamage, U32(p.maxDamage));
      // A weapon that holds rounds is treated as a gun with range 20 and 5 action points; capacity
      // 0 means a melee weapon with range 1 and 3 points.
      PutU32At(out, 73, p.capacity > 0 ? 20 : 1);  // range of the first attack
      PutU32At(out, 81, kNoPid);                   // no projectile
      PutU32At(out, 89, p.capacity > 0 ? 5 : 3);   // action points of the first attack
      PutU32At(out, 101, kNoPid);                  // no perk
      PutU32At(out, kWeaponOffsetCaliber, U32(p.caliber));
      PutU32At(out, kWeaponOffsetAmmoPid, p.ammoPid);
      PutU32At(out, kWeaponOffsetCapacity, U32(p.capacity));
      break;
    case ItemType::Ammo:
      PutU32At(out, kAmmoOffsetCaliber, U32(p.caliber));
      PutU32At(out, kAmmoOffsetQuantity, U32(p.quantity));
      PutU32At(out, 73, 1);  // damage multiplier
      PutU32At(out, 77, 1);  // damage divisor
      break;
    case ItemType::Misc:
      PutU32At(out, 57, kNoPid);  // no power source
      PutU32At(out, kMiscOffsetCharges, U32(p.quantity));
      break;
    case ItemType::Key: PutU32At(out, kKeyOffsetCode, U32(p.quantity)); break;
  }
}

}  // namespace

// Each size ends right after the last field of the type: a key's code at 57 ends at 61, and a
// weapon's capacity at 117 is followed by one sound byte, giving 122.
size_t ItemProtoSize(ItemType type) {
  switch (type) {
    case ItemType::Armor: return 129;
    case ItemType::Container: return 65;
    case ItemType::Drug: return 125;
    case ItemType::Weapon: return 122;
    case ItemType::Ammo: return 81;
    case ItemType::Misc: return 69;
    case ItemType::Key: return 61;
  }
  // Reached only by a value cast from outside the enumerators.
  throw std::invalid_argument("unknown item type");
}

void PutU32At(Bytes& bytes, size_t offset, uint32_t value) {
  // Checking the last byte covers the three before it, so the unchecked writes below stay inside.
  // With 61 bytes, offset 57 passes and 58 throws std::out_of_range before anything is changed.
  bytes.at(offset + 3);  // throws when there is no room
  bytes[offset] = static_cast<uint8_t>(value >> 24);
  bytes[offset + 1] = static_cast<uint8_t>(value >> 16);
  bytes[offset + 2] = static_cast<uint8_t>(value >> 8);
  bytes[offset + 3] = static_cast<uint8_t>(value);
}

Bytes BuildItemProto(const ItemProto& p) {
  const size_t typeSize = ItemProtoSize(p.type);
  Bytes out(typeSize, 0);
  PutU32At(out, kItemProtoOffsetPid, p.pid);
  PutU32At(out, kItemProtoOffsetName, U32(p.nameMessage));
  PutU32At(out, kItemProtoOffsetFid, p.fid);
  PutU32At(out, 28, kNoPid);  // no script
  PutU32At(out, kItemProtoOffsetType, U32(static_cast<int32_t>(p.type)));
  PutU32At(out, kItemProtoOffsetMaterial, U32(p.material));
  PutU32At(out, kItemProtoOffsetVolume, U32(p.volume));
  PutU32At(out, kItemProtoOffsetWeight, U32(p.weight));
  PutU32At(out, kItemProtoOffsetCost, U32(p.cost));
  PutU32At(out, kItemProtoOffsetInventoryFid, p.inventoryFid);
  // This single byte is why the type fields start at the odd offset 57.
  out[56] = 0x30;  // sound '0'
  PutTypeFields(out, p);
  // Resizing must come last, since fields written after a cut would throw. A key with size 60
  // loses the last byte of its code; size 200 gets 139 zeros appended.
  out.resize(p.size == 0 ? typeSize : p.size, 0);
  return out;
}

Bytes BuildCritterProto(const CritterProto& p) {
  Bytes out(kCritterProtoSize, 0);
  PutU32At(out, kCritterOffsetPid, p.pid);
  PutU32At(out, kCritterOffsetName, U32(p.nameMessage));
  PutU32At(out, kCritterOffsetFid, p.fid);
  PutU32At(out, 12, 0);           // light radius
  PutU32At(out, 20, 0x20000000);  // flags: may be shot through
  PutU32At(out, 28, kNoPid);      // no script
  PutU32At(out, 32, kNoPid);      // no talking head
  PutU32At(out, 36, U32(p.aiPacket));
  PutU32At(out, 40, U32(p.team));
  PutU32At(out, kCritterOffsetFlags, p.critterFlags);
  // The two blocks adjoin: 35 base values of 4 bytes run from 48 to 188, where the bonus values
  // begin, and those end at 328, where the skills begin.
  for (int i = 0; i < kStatCount; ++i) {
    PutU32At(out, kCritterOffsetBaseStats + 4 * static_cast<size_t>(i), U32(p.baseStats[static_cast<size_t>(i)]));
    PutU32At(out, kCritterOffsetBonusStats + 4 * static_cast<size_t>(i), U32(p.bonusStats[static_cast<size_t>(i)]));
  }
  for (int i = 0; i < kSkillCount; ++i) {
    PutU32At(out, kCritterOffsetSkills + 4 * static_cast<size_t>(i), U32(p.skills[static_cast<size_t>(i)]));
  }
  PutU32At(out, kCritterOffsetExperience, U32(p.experience));
  PutU32At(out, kCritterOffsetKillType, U32(p.killType));
  return out;
}

}  // namespace tarnel::kit
