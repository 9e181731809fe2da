// SaveEditor: the player as the game shows it.
#include "savegame/sections.h"
#include "session/saveeditor.h"

namespace tarnel {

// Without a player section the weight keeps its initial value.
PlayerSheet SaveEditor::Sheet() const {
  PlayerSheet sheet;
  sheet.character = rules::ComputeSheet(CharacterRecordOf(save_));
  if (const SaveSection* player = save_.Section(save::kPlayerSection))
    sheet.inventoryWeight = rules::InventoryWeight(CarriedItemsOf(*player, Inventory(), install_.tables().items));
  return sheet;
}

// Returns what it wrote, with old and new values; ApplyFix takes an empty list as nothing to do.
// All new values come from one sheet computed before the first write, so no write affects another.
std::vector<SaveEditor::StatWrite> SaveEditor::RecomputeDerived() {
  std::vector<StatWrite> writes;
  if (!save_.loaded()) return writes;
  const rules::CharacterSheet sheet = rules::ComputeSheet(CharacterRecordOf(save_));
  SaveChange change{false, {}, {save::kStatsSection}};
  for (const int stat : sheet.StatsRecomputed()) {
    const std::optional<SaveField> field = Field(StatKey(stat));
    // A statistic the save has no room for is left out and does not stop the others.
    if (!field || !FieldPresent(save_, *field)) continue;
    const rules::StatLine& line = sheet.stats[static_cast<size_t>(stat)];
    writes.push_back({field->key, line.base, *line.recomputed});
    change.keys.push_back(field->key);
  }
  // Returning here avoids a history step that changes nothing.
  if (writes.empty()) return writes;
  Recorded([] { return SaveHistory::Label{"Recomputed the derived statistics"}; }, change,
           [&] {
             // The lookup finds a field for each key, since the loop above took the keys from
             // fields it had found.
             for (const StatWrite& write : writes) WriteFieldInt(save_, *Field(write.key), write.after);
             return Outcome{};
           });
  return writes;
}

}  // namespace tarnel
