#pragma once
// The loaded save's player as the rules model reads it (rules/character.h),
// and the sheet it gives, with the weight of what the player carries.
#include <cstdint>
#include <vector>

#include "rules/character.h"
#include "rules/inventoryweight.h"
#include "savegame/inventory.h"

namespace tarnel {

class PrototypeCache;
class SaveDatFile;

struct PlayerSheet {
  rules::CharacterSheet character;
  int64_t inventoryWeight = 0;
};

// The stored values of the player in `save`: statistics, skills, tags,
// traits, perks, condition flags, level, experience, hit points, radiation,
// poison, the preferences' game difficulty and the game time.
rules::CharacterRecord CharacterRecordOf(const SaveDatFile& save);

// The entries of `walk` in `player` with their prototypes' weights.
std::vector<rules::CarriedItem> CarriedItemsOf(const SaveSection& player, const InventoryWalk& walk,
                                               const PrototypeCache& prototypes);

}  // namespace tarnel
