#pragma once
// The character as the game shows it, as notes beside the stored values of
// the pages' lists (SetLineNote): a statistic's shown value, a skill's
// percentage, a perk's highest rank and whether it could be picked.
class QListWidget;

namespace tarnel {
struct GameTables;
namespace rules {
struct CharacterSheet;
}
}  // namespace tarnel

namespace tarnel::views {

// Beside each stored base statistic the value the game shows, marked where
// they differ, the reasons in the line's tooltip.
void ShowStatsAsShown(QListWidget* baseStats, const rules::CharacterSheet& sheet, const GameTables& tables);
// Beside each skill's points its percentage; a tagged skill's line in bold.
void ShowSkillPercents(QListWidget* skills, const rules::CharacterSheet& sheet);
// Beside each perk's rank its highest rank, marked when the character could
// pick it now, what keeps it from it in the line's tooltip.
void ShowPerkRanks(QListWidget* perks, const rules::CharacterSheet& sheet, const GameTables& tables);

}  // namespace tarnel::views
