// SaveEditor: the player as the game shows it.
#include "savegame/sections.h"
#include "session/saveeditor.h"

namespace tarnel {

PlayerSheet SaveEditor::Sheet() const {
  PlayerSheet sheet;
  sheet.character = rules::ComputeSheet(CharacterRecordOf(save_));
  if (const SaveSection* player = save_.Section(save::kPlayerSection)) {
    sheet.inventoryWeight = rules::InventoryWeight(CarriedItemsOf(*player, Inventory(), install_.tables().items));
  }
  return sheet;
}

}  // namespace tarnel
