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
// What the Misc page shows beside a stored value, its tooltip, and whether
// it is marked (something the player may not expect).
struct SheetNote {
  std::string text;
  std::string tip;
  bool marked = false;
};
// Beside the experience: "next at 15000" ("no next level" at level 21);
// the tip what a level gives and, marked, the level the experience already
// reaches.
SheetNote NextLevelNote(const rules::LevelLine& line);
// Beside the current hit points: "of 35", marked above the maximum and at 0
// or below.
SheetNote MaxHitPointsNote(const rules::ConditionLine& line);
// Beside the radiation: "sickness level 3" and what it does; nothing below
// level 1.
SheetNote RadiationNote(const rules::ConditionLine& line, const GameTables& tables);
// Beside the poison: "takes 5 hit points", marked when that is all the
// player has; nothing without poison.
SheetNote PoisonNote(const rules::ConditionLine& line);

}  // namespace tarnel
