// SaveEditor: the game check of the loaded save.
#include "savegame/sections.h"
#include "session/saveeditor.h"

namespace tarnel {

std::vector<rules::CheckProblem> SaveEditor::Check() const {
  const SaveSection* player = save_.Section(save::kPlayerSection);
  if (!save_.loaded() || !player) return {};
  const InventoryWalk inventory = Inventory();
  const ItemPrototypeLookup prototypes = ItemPrototypes();
  const rules::CharacterSheet sheet = rules::ComputeSheet(CharacterRecordOf(save_));
  const GameTables& tables = install_.tables();
  const rules::CheckedSave checked{
      .save = save_,
      .inventory = inventory,
      .prototypes = prototypes,
      .sheet = sheet,
      .inventoryWeight = rules::InventoryWeight(CarriedItemsOf(*player, inventory, tables.items)),
      .fieldTitle = [this](std::string_view key) { return install_.FieldTitle(key); },
      .itemName = [&tables](int32_t pid) { return tables.HoldsItemPrototype(pid) ? tables.ItemName(pid) : ""; },
  };
  return rules::CheckSave(checked);
}

std::vector<rules::CheckProblem> SaveEditor::IntroducedProblems() const {
  return rules::IntroducedProblems(problemsAsWritten_, Check());
}

void SaveEditor::NoteProblemsAsWritten() { problemsAsWritten_ = Check(); }

}  // namespace tarnel
