/*
 * Copies values out of a loaded save into the plain records the rules model calculates with.
 * CharacterRecordOf gathers the player's numbers from several sections, and CarriedItemsOf joins
 * an inventory walk with prototype weights. Neither changes the save or checks the values it
 * copies.
 */
#include "session/charactersheet.h"

#include "gamedata/prototypecache.h"
#include "savegame/savedat.h"
#include "savegame/sections.h"

namespace tarnel {

namespace {

// The array's own size sets how many values are read, so resizing a record array changes how far
// into the section this reaches.
template <size_t N>
void ReadInts(const SaveDatFile& save, int section, size_t first, std::array<int32_t, N>& values) {
  // Values lie four bytes apart: the third one is at first + 8.
  for (size_t i = 0; i < N; ++i) values[i] = save.GetInt(section, first + 4 * i);
}

}  // namespace

rules::CharacterRecord CharacterRecordOf(const SaveDatFile& save) {
  using namespace save;
  rules::CharacterRecord record;
  ReadInts(save, kStatsSection, kBaseStatsOffset, record.base);
  ReadInts(save, kStatsSection, kBonusStatsOffset, record.bonus);
  ReadInts(save, kStatsSection, kSkillsOffset, record.skillPoints);
  ReadInts(save, kTagSkillsSection, 0, record.tags);
  ReadInts(save, kTraitsSection, 0, record.traits);
  ReadInts(save, kPerksSection, 0, record.perkRanks);
  record.conditionFlags = save.GetInt(kPlayerSection, kCrippledOffset);
  record.hitPoints = save.GetInt(kPlayerSection, kHitPointsOffset);
  record.radiation = save.GetInt(kPlayerSection, kRadiationOffset);
  record.poison = save.GetInt(kPlayerSection, kPoisonOffset);
  record.unspentSkillPoints = save.GetInt(kLevelSection, kSkillPointsOffset);
  record.level = save.GetInt(kLevelSection, kLevelOffset);
  record.experience = save.GetInt(kLevelSection, kExperienceOffset);
  record.difficulty = save.GetInt(kRestSection, kGameDifficultyOffset);
  // Read as signed but kept as unsigned, so a time with the top bit set stays a large number
  // instead of turning negative.
  record.gameTime = static_cast<uint32_t>(save.GetInt(kHeaderSection, kGameTimeOffset));
  return record;
}

// Gives one item per walk entry at the same index, with nothing skipped or merged. `walk` must
// have been made from this same `player` section, as its offsets are used directly.
std::vector<rules::CarriedItem> CarriedItemsOf(const SaveSection& player, const InventoryWalk& walk,
                                               const PrototypeCache& prototypes) {
  std::vector<rules::CarriedItem> carried;
  carried.reserve(walk.entries.size());
  for (const InventoryEntry& entry : walk.entries) {
    // Field offsets count from the start of the entry, not of the section.
    const auto word = [&](size_t offset) { return player.GetInt(entry.offset + offset); };
    rules::CarriedItem item;
    item.parent = entry.parent;
    item.quantity = word(item::kQuantity);
    item.weight = prototypes.ItemOfPid(word(item::kPid)).weight;
    // Loaded ammunition is looked up for weapons alone; other items keep CarriedItem's defaults in
    // these three fields.
    if (entry.type == item::kWeapon) {
      const ItemPrototype ammo = prototypes.ItemOfPid(word(item::kLoadedAmmoPid));
      item.loadedRounds = word(item::kLoadedAmmo);
      item.ammoWeight = ammo.weight;
      item.ammoPackSize = ammo.packSize;
    }
    carried.push_back(item);
  }
  return carried;
}

}  // namespace tarnel
