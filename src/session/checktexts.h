#pragma once
// The game check (rules/gamecheck.h) in the editor's words: the severities'
// titles, where a problem lies as the pages name it, what its fix does, and
// the question before a write that breaks the game.
#include <string>
#include <vector>

#include "rules/gamecheck.h"

namespace tarnel {

class SaveEditor;

// "Breaks the game", "The game changes it".
std::string SeverityTitle(rules::Severity severity);
// Where the problem lies: the field's title ("Hit points", "Stats:
// Strength", "Perks: Awareness", "Trait 2"), the inventory entry ("Inventory: Knife (Weapon) x 1"), or the
// section and the offset in it ("Function16 - the rest: ..., offset 1347").
std::string ProblemPlace(const SaveEditor& editor, const rules::CheckProblem& problem);
// "Hit points to the maximum: 45"; empty for a problem without a fix.
std::string FixText(const SaveEditor& editor, const rules::CheckProblem& problem);
// Whether each of `problems` has a fix.
bool EachHasAFix(const std::vector<rules::CheckProblem>& problems);
// The question before writing a save whose edits brought in `breaking`:
// what each does, and what "Fix and save" (when each has a fix), "Save
// anyway" and "Cancel" do.
std::string BrokenSaveQuestion(const SaveEditor& editor, const std::vector<rules::CheckProblem>& breaking);

}  // namespace tarnel
