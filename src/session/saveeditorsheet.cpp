// SaveEditor: the player as the game shows it.
#include "savegame/sections.h"
#include "session/saveeditor.h"

namespace tarnel {

PlayerSheet SaveEditor::Sheet() const {
  PlayerSheet sheet;
  sheet.character = rules::ComputeSheet(CharacterRecordOf(save_));
  if (const SaveSection* player = save_.Section(save::kPlayerSection)) {
    const ItemPrototypeValue prototype = ItemPrototype();
    sheet.inventoryWeight =
        rules::InventoryWeight(CarriedItemsOf(*player, WalkInventory(*player, prototype), prototype));
  }
  return sheet;
}

}  // namespace tarnel
