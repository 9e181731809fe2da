#pragma once
// The sheet's reasons and limits in a player's words, with the game's names
// of traits, statistics and skills: "trait Gifted +1, clamped to 10", "needs
// Agility 6", "next at 15000".
#include <string>

#include "rules/character.h"

namespace tarnel {

struct GameTables;

// Why a statistic shows another value than its stored base, the reasons
// joined by ", "; empty when it shows the stored base.
std::string StatReasonsText(const rules::StatLine& line, const GameTables& tables);
// Whether the character could pick the perk now, or what keeps it from it.
std::string PerkPickText(const rules::PerkLine& line, const GameTables& tables);
// "max 3", or "can pick, max 3"; "effect" for a perk nobody picks.
std::string PerkNote(const rules::PerkLine& line);
// "next at 15000", or "no next level" at level 21 and beyond.
std::string NextLevelText(const rules::LevelLine& line);
// What the next level needs, the level the experience reaches when it is
// above the stored one, and what a new level gives.
std::string LevelDetailsText(const rules::LevelLine& line);

}  // namespace tarnel
