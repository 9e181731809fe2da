#pragma once
#include <string>
#include <string_view>

namespace tarnel {

struct GameTables;

// How the history and the comparison name the field of a catalog key: by
// the game's name of its entry ("Strength", "Strength bonus", "Small Guns",
// "Kills of Rat", "GVAR_VAULT_WATER (23)", "Global variable 23" for a
// variable the list does not name), else by the words of its key
// ("player.hit_points" is "Hit points").
std::string FieldTitleOf(const GameTables& tables, std::string_view key);

}  // namespace tarnel
