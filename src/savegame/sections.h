#pragma once
// Where things lie in SAVE.DAT: the number of each section and the offsets
// of the values inside them that more than one place reads. Sections are
// numbered as the file holds them, 0 being the 30051-byte header.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarnel::save {

inline constexpr int kHeaderSection = 0;
inline constexpr int kWordSection = 2;  // one int the editor leaves alone
inline constexpr size_t kWordSectionSize = 4;
inline constexpr int kGlobalsSection = 3;
inline constexpr int kMapListSection = 4;
// The game reads the first copy of the globals and throws this one away;
// the editor writes both alike.
inline constexpr int kGlobalsCopySection = 5;
inline constexpr int kPlayerSection = 6;
inline constexpr int kStatsSection = 7;
inline constexpr int kKillsSection = 8;
inline constexpr int kTagSkillsSection = 9;
inline constexpr int kPerksSection = 11;
inline constexpr int kCombatSection = 12;
inline constexpr int kLevelSection = 14;
inline constexpr int kEventQueueSection = 15;
inline constexpr int kTraitsSection = 16;
inline constexpr int kRestSection = 17;
// Empty in the saves of this game: sections a later game of the series
// fills, still shown when the settings ask for its pages.
inline constexpr int kPerkFlagSection = 19;
inline constexpr int kWorldMapSection = 20;

// What each section holds, in a player's words, by section number.
inline constexpr std::array<std::string_view, 28> kSectionDescriptions = {
    "names, date, map, picture",
    "empty in this game",
    "a game word (unknown)",
    "global variables",
    "map list",
    "global variables, second copy",
    "player and inventory",
    "statistics and skills",
    "kill counters",
    "tag skills",
    "empty in this game",
    "perks",
    "combat state",
    "empty in this game",
    "skill points, level, experience",
    "event queue (drugs, withdrawal, scripts, radiation)",
    "traits",
    "the rest: automap, options, world map, party",
    "empty in this game",
    "empty in this game (the pick-a-perk flag in Fallout 2)",
    "empty in this game (the world map in Fallout 2)",
    "empty in this game",
    "empty in this game",
    "empty in this game",
    "empty in this game",
    "empty in this game",
    "empty in this game",
    "empty in this game",
};

// Header (section 0).
inline constexpr size_t kPlayerNameOffset = 29;
inline constexpr size_t kPlayerNameLength = 32;
inline constexpr size_t kSaveNameOffset = 61;
inline constexpr size_t kSaveNameLength = 30;
inline constexpr size_t kGameTimeOffset = 107;  // ticks, 10 a second
inline constexpr size_t kCurrentMapOffset = 115;
inline constexpr size_t kCurrentMapLength = 16;
inline constexpr size_t kThumbnailOffset = 131;
inline constexpr int kThumbnailWidth = 224;
inline constexpr int kThumbnailHeight = 133;

// The player's object record (section 6).
inline constexpr size_t kPlayerTileOffset = 4;
inline constexpr int32_t kTileCount = 40000;  // tiles of an elevation, 0 to 39999
inline constexpr size_t kPlayerRotationOffset = 28;
inline constexpr int32_t kRotationCount = 6;  // the directions the art is drawn in, 0 to 5
inline constexpr size_t kObjectFlagsOffset = 36;
inline constexpr size_t kPlayerElevationOffset = 40;
inline constexpr int32_t kElevationCount = 3;  // 0 to 2
inline constexpr size_t kPlayerPidOffset = 44;
// The only PID the game maps to its built-in player prototype.
inline constexpr int32_t kPlayerPid = 0x01000000;
inline constexpr int32_t kGhostModeBits = 0x08 | 0x10;  // either set: the player walks through walls
inline constexpr int32_t kGhostModeSet = 0x10;          // what setting it writes
inline constexpr size_t kCrippledOffset = 100;
inline constexpr size_t kHitPointsOffset = 116;
inline constexpr size_t kRadiationOffset = 120;
inline constexpr size_t kPoisonOffset = 124;

// Statistics and skills (section 7): 35 base values, 35 bonus values, 18
// skills, each a 32-bit int.
inline constexpr size_t kBaseStatsOffset = 8;
inline constexpr size_t kBonusStatsOffset = 148;
inline constexpr size_t kSkillsOffset = 288;
inline constexpr size_t kStatsSectionSize = 372;
inline constexpr int kStatCount = 35;
inline constexpr int kSkillCount = 18;

inline constexpr int kKillTypeCount = 15;  // section 8, one int each
inline constexpr size_t kKillsSectionSize = 4 * kKillTypeCount;
inline constexpr int kTagSkillCount = 4;  // section 9, -1 for none
inline constexpr size_t kTagSkillsSectionSize = 4 * kTagSkillCount;
inline constexpr int kPerkCount = 64;  // section 11, one level each per block
inline constexpr size_t kPerkBlockSize = 4 * kPerkCount;
inline constexpr int kTraitCount = 16;  // the names a trait slot may hold
inline constexpr int kTraitSlots = 2;   // section 16, -1 for none
inline constexpr size_t kTraitsSectionSize = 4 * kTraitSlots;

// Section 14.
inline constexpr size_t kSkillPointsOffset = 0;
inline constexpr size_t kLevelOffset = 4;
inline constexpr size_t kExperienceOffset = 8;
inline constexpr size_t kLevelSectionSize = 20;

// The rest (section 17): 4 bytes of automap flags, then the preferences,
// the game difficulty first (0 easy, 1 normal, 2 hard).
inline constexpr size_t kGameDifficultyOffset = 4;

// The combat section: a state word; outside combat it is that word alone.
inline constexpr size_t kCombatStateSize = 4;
// In combat: the state word and seven more ints, then one per combatant.
inline constexpr size_t kCombatHeaderSize = 32;
inline constexpr int32_t kCombatStateOutside = 2;
inline constexpr int32_t kInCombatBit = 1;

// The world map (section 20).
inline constexpr size_t kWorldMapXOffset = 8;
inline constexpr size_t kWorldMapYOffset = 12;
inline constexpr size_t kCarCityOffset = 36;
inline constexpr size_t kCarFuelOffset = 40;

// The pick-a-perk flag: one byte.
inline constexpr size_t kPerkFlagOffset = 4;

}  // namespace tarnel::save
