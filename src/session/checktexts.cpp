/*
 * Turns the results of the game check into text for the user. ProblemPlace and FixText look up
 * names and number formats through the editor's game install, and BrokenSaveQuestion joins each
 * problem's message and fix into one prompt. Nothing here applies a fix or alters the save.
 */
#include "session/checktexts.h"

#include <algorithm>
#include <cctype>

#include "savegame/inventory.h"
#include "savegame/sections.h"
#include "session/saveeditor.h"

namespace tarnel {

namespace {

std::string Capitalized(std::string_view text) {
  std::string capitalized(text);
  // toupper takes an unsigned char value; a plain char above 127 could be negative, which is
  // undefined there.
  if (!capitalized.empty()) capitalized[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return capitalized;
}

}  // namespace

std::string SeverityTitle(rules::Severity severity) {
  return severity == rules::Severity::Breaks ? "Breaks the game" : "The game changes it";
}

// Tries the most specific place first: inventory entry, then catalog field, then section and
// offset. An entry index beyond the current inventory falls through to the later two.
std::string ProblemPlace(const SaveEditor& editor, const rules::CheckProblem& problem) {
  const GameInstall& install = editor.install();
  if (problem.entry >= 0) {
    // Walked afresh on each call, so the entry index is matched against the inventory as it stands
    // now.
    const InventoryWalk walk = editor.Inventory();
    if (static_cast<size_t>(problem.entry) < walk.entries.size()) {
      const InventoryEntry& entry = walk.entries[static_cast<size_t>(problem.entry)];
      const ItemWords words = ReadItemWords(*editor.save().Section(save::kPlayerSection), entry);
      return "Inventory: " + install.ItemText(words.pid(), entry.type, words.quantity());
    }
  }
  if (const std::optional<SaveField> field = editor.Field(problem.key)) {
    // Entries count from 0 and titles from 1: entry 1 is "Trait 2".
    if (field->group == FieldGroup::Trait) return "Trait " + std::to_string(field->entry + 1);
    if (field->group == FieldGroup::TagSkill) return "Tag skill " + std::to_string(field->entry + 1);
    // As the page that shows it: a statistic is no box of the Misc page.
    if (field->group == FieldGroup::Stat) return "Stats: " + install.FieldTitle(problem.key);
    if (field->group == FieldGroup::Perk) return "Perks: " + install.FieldTitle(problem.key);
    return install.FieldTitle(problem.key);
  }
  return install.SectionLabel(problem.section) + ", offset " + std::to_string(problem.offset);
}

std::string FixText(const SaveEditor& editor, const rules::CheckProblem& problem) {
  using rules::FixKind;
  const std::string name = Capitalized(rules::FixName(problem.fix.kind));
  switch (problem.fix.kind) {
    case FixKind::None: return {};
    // These two are shown by name alone, without fix.value; a new kind falls to the default and
    // shows its value.
    case FixKind::ClearDeathFlags:
    case FixKind::RecomputeDerived: return name;
    default: return name + ": " + editor.install().FormatInt(problem.fix.value);
  }
}

bool EachHasAFix(const std::vector<rules::CheckProblem>& problems) {
  // An empty list gives true, so callers test for problems first.
  return std::all_of(problems.begin(), problems.end(),
                     [](const rules::CheckProblem& p) { return p.fix.kind != rules::FixKind::None; });
}

std::string BrokenSaveQuestion(const SaveEditor& editor, const std::vector<rules::CheckProblem>& breaking) {
  std::string text = "Your edits make a save that breaks the game:\n";
  for (const rules::CheckProblem& problem : breaking) {
    text += "\n- " + problem.message;
    if (const std::string fix = FixText(editor, problem); !fix.empty()) text += " (Fix: " + fix + ")";
  }
  // Fix and save is explained only when every problem has a fix; a single one without leaves just
  // Save anyway.
  text += EachHasAFix(breaking) ? "\n\nFix and save makes the fixes, then saves. Save anyway writes the save as it is."
                                : "\n\nSave anyway writes the save as it is.";
  return text;
}

}  // namespace tarnel
