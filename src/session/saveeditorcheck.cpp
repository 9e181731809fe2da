// SaveEditor: the game check of the loaded save.
#include <algorithm>

#include "savegame/sections.h"
#include "session/saveeditor.h"

namespace tarnel {

namespace {

// Rule and key identify a problem. Message, fix and section stay out of the comparison, so a
// problem a caller got from an earlier check is still found after other edits.
bool SameProblem(const rules::CheckProblem& a, const rules::CheckProblem& b) {
  return a.rule == b.rule && a.key == b.key;
}

}  // namespace

// Works everything out from the save's present bytes on each call, so the result is true only
// until the next edit. An empty list also comes back when no save is loaded.
std::vector<rules::CheckProblem> SaveEditor::Check() const {
  const SaveSection* player = save_.Section(save::kPlayerSection);
  if (!save_.loaded() || !player) return {};
  const InventoryWalk inventory = Inventory();
  const ItemPrototypeLookup prototypes = ItemPrototypes();
  const rules::CharacterSheet sheet = rules::ComputeSheet(CharacterRecordOf(save_));
  const GameTables& tables = install_.tables();
  // A PID the tables hold no prototype for gets an empty name and never reaches ItemName.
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

// Compares a fresh check with the baseline that NoteProblemsAsWritten stored last.
std::vector<rules::CheckProblem> SaveEditor::IntroducedProblems() const {
  return rules::IntroducedProblems(problemsAsWritten_, Check());
}

// Replaces the whole baseline, so problems present at this moment no longer count as introduced.
void SaveEditor::NoteProblemsAsWritten() { problemsAsWritten_ = Check(); }

// The caller's problem serves only to find its match in a fresh check; fix, key, section and
// offset come from that match. The fix then takes one of three ways: the recomputed statistics, a
// catalog field, or a plain integer in a section.
Outcome SaveEditor::ApplyFix(const rules::CheckProblem& problem) {
  using rules::FixKind;
  const std::vector<rules::CheckProblem> now = Check();
  const auto held =
      std::find_if(now.begin(), now.end(), [&](const rules::CheckProblem& p) { return SameProblem(p, problem); });
  if (held == now.end()) return Outcome::Failed("the saved game no longer has this problem: " + problem.message);
  const rules::CheckFix fix = held->fix;
  if (fix.kind == FixKind::None) return Outcome::Failed("there is no fix for this problem: " + problem.message);
  if (fix.kind == FixKind::RecomputeDerived) {
    // RecomputeDerived records its own history step, so nothing is recorded here. An empty list
    // means it wrote nothing.
    if (RecomputeDerived().empty()) return Outcome::Failed("the derived statistics already hold their formulas");
    return {};
  }
  // A step of its own, never merged with an edit of the same value before it.
  const std::string fixed = "Fixed for the game: " + std::string(rules::FixName(fix.kind));
  if (const std::optional<SaveField> field = Field(held->key)) {
    // Read ahead of the write, so the label holds the old value whenever it is built.
    const std::string before = install_.FormatInt(ReadFieldInt(save_, *field));
    return Recorded(
        [&] {
          return SaveHistory::Label{fixed, before, install_.FormatInt(fix.value)};
        },
        FieldChange(*field),
        [&] {
          WriteFieldInt(save_, *field, fix.value);
          return Outcome{};
        });
  }
  // A key without a catalog field is written straight to its section and offset; SectionChange
  // finds the fields which that may affect.
  return Recorded([&] { return SaveHistory::Label{fixed}; }, SectionChange({held->section}),
                  [&] {
                    save_.SetInt(held->section, held->offset, fix.value);
                    return Outcome{};
                  });
}

// Goes on after a failed fix and returns the first failure. With three problems whose second fix
// fails, the first and third are still applied and the second's outcome is returned.
Outcome SaveEditor::ApplyFixes(const std::vector<rules::CheckProblem>& problems) {
  Outcome first;
  // Every path through the loop must reach EndEdit, so the loop has no early return.
  BeginEdit("Fixed for the game");
  for (const rules::CheckProblem& problem : problems) {
    // One fix may have taken away another problem of the list.
    const std::vector<rules::CheckProblem> now = Check();
    // Without this test ApplyFix would report a problem that is already gone as a failure.
    if (std::none_of(now.begin(), now.end(), [&](const rules::CheckProblem& p) { return SameProblem(p, problem); }))
      continue;
    Outcome fixed = ApplyFix(problem);
    if (first.ok() && !fixed.ok()) first = std::move(fixed);
  }
  EndEdit();
  return first;
}

}  // namespace tarnel
