#pragma once
// The game's tables behind the character screen: the range of each of the 35
// statistics and whether the engine recomputes it, the 18 skills' base
// formulas, the 64 perks' ranks and requirements, and the numbers of the
// statistics, skills, perks and traits the formulas name. Numbers are in
// save order, as the field catalog's names (fieldcatalog.h) are.
#include <array>
#include <cstdint>

#include "savegame/sections.h"

namespace tarnel::rules {

inline constexpr int kStatCount = save::kStatCount;
inline constexpr int kSpecialCount = 7;
inline constexpr int kSkillCount = save::kSkillCount;
inline constexpr int kPerkCount = save::kPerkCount;
inline constexpr int kTraitCount = save::kTraitCount;
inline constexpr int kTraitSlots = save::kTraitSlots;
inline constexpr int kTagSkillCount = save::kTagSkillCount;

namespace stat {
enum : int {
  kStrength,
  kPerception,
  kEndurance,
  kCharisma,
  kIntelligence,
  kAgility,
  kLuck,
  kMaxHitPoints,
  kMaxActionPoints,
  kArmorClass,
  kUnarmedDamage,
  kMeleeDamage,
  kCarryWeight,
  kSequence,
  kHealingRate,
  kCriticalChance,
  kBetterCriticals,
  kDamageResistance = 24,
  kRadiationResistance = 31,
  kPoisonResistance,
  kAge,
  kGender,
};
}  // namespace stat

namespace skill {
enum : int {
  kSmallGuns,
  kBigGuns,
  kEnergyWeapons,
  kUnarmed,
  kMeleeWeapons,
  kThrowing,
  kFirstAid,
  kDoctor,
  kSneak,
  kLockpick,
  kSteal,
  kTraps,
  kScience,
  kRepair,
  kSpeech,
  kBarter,
  kGambling,
  kOutdoorsman,
};
}  // namespace skill

namespace trait {
enum : int {
  kFastMetabolism,
  kBruiser,
  kSmallFrame,
  kOneHander,
  kFinesse,
  kKamikaze,
  kHeavyHanded,
  kFastShot,
  kBloodyMess,
  kJinxed,
  kGoodNatured,
  kChemReliant,
  kChemResistant,
  kNightPerson,
  kSkilled,
  kGifted,
};
}  // namespace trait

namespace perk {
enum : int {
  kEducated = 18,
  kLifegiver = 28,
  kMrFixit = 31,
  kMedic = 32,
  kMasterThief = 33,
  kSpeaker = 34,
  kGhost = 38,
};
}  // namespace perk

// The range the game clamps a statistic to when it shows it, and whether
// its character screen sets the base from the primary statistics.
struct StatRule {
  int32_t min;
  int32_t max;
  bool derived;
};
const std::array<StatRule, kStatCount>& StatRules();

// A skill's value before points: base + (one statistic x multiplier), or
// base + (two statistics added x multiplier) / 2.
struct SkillRule {
  int32_t base;
  int firstStat;
  int secondStat;  // -1: one statistic
  int32_t multiplier;
};
const std::array<SkillRule, kSkillCount>& SkillRules();

// A perk's highest rank (-1: never picked, the effects of drugs and armour),
// the level it needs, the shown skill (-1 none) and each shown SPECIAL it
// needs (0 none).
struct PerkRule {
  int32_t maxRank;
  int32_t level;
  int skill = -1;
  int32_t skillMin = 0;
  std::array<int32_t, kSpecialCount> special{};
};
const std::array<PerkRule, kPerkCount>& PerkRules();

inline constexpr int32_t kMaxLevel = 21;
inline constexpr int32_t kSkillCap = 200;
inline constexpr int32_t kMostUnspentSkillPoints = 99;
// The character screen lists at most this many perks; a level brings no
// pick once as many have a rank.
inline constexpr int kMostPerksWithRank = 7;
inline constexpr uint32_t kTicksPerYear = 365u * 24 * 3600 * 10;
inline constexpr uint32_t kTicksPerMinute = 600;
// Condition flags of the player's object record.
inline constexpr int32_t kBlindFlag = 0x40;
inline constexpr int32_t kBlindPerception = -5;
inline constexpr int32_t kDeadFlag = 0x80;
// The game's main loop treats it as death.
inline constexpr int32_t kKnockedOutFlag = 0x01;
// Game difficulty: easy, normal, hard.
inline constexpr int32_t kEasy = 0;
inline constexpr int32_t kNormal = 1;
inline constexpr int32_t kHard = 2;

}  // namespace tarnel::rules
