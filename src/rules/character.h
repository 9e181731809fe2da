#pragma once
// The character as the game shows it, from the values a save stores: each
// statistic as the character screen shows it and why it differs from the
// stored base, the derived statistics as the screen recomputes them when it
// opens, each skill's percentage, level and experience, the perks that could
// be picked now, and the player's condition. Every division is an integer
// division, as the engine's are.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "rules/ruletables.h"

namespace tarnel::rules {

// What a save stores about the player, plainly.
struct CharacterRecord {
  std::array<int32_t, kStatCount> base{};
  std::array<int32_t, kStatCount> bonus{};
  std::array<int32_t, kSkillCount> skillPoints{};
  std::array<int32_t, kTagSkillCount> tags{-1, -1, -1, -1};  // -1: no tag
  std::array<int32_t, kTraitSlots> traits{-1, -1};           // -1: no trait
  std::array<int32_t, kPerkCount> perkRanks{};
  int32_t conditionFlags = 0;  // the object record's damage flags
  int32_t level = 1;
  int32_t experience = 0;
  int32_t unspentSkillPoints = 0;
  int32_t hitPoints = 0;
  int32_t radiation = 0;
  int32_t poison = 0;
  int32_t difficulty = kNormal;  // as the preferences store it; the game clamps it to 0..2
  uint32_t gameTime = 0;         // ticks, 10 a second
};

// Why a statistic shows another value than its stored base, in the order the
// engine applies them.
struct StatReason {
  enum class Kind {
    Recomputed,  // a derived statistic: `amount` is the base the screen writes
    Bonus,       // the stored bonus, `amount`
    Trait,       // trait `trait` adds `amount`
    Blind,       // `amount` to Perception
    Age,         // `amount` years of game time
    Clamped,     // to `amount`, the end of the statistic's range
  };
  Kind kind;
  int32_t amount = 0;
  int trait = -1;

  bool operator==(const StatReason&) const = default;
};

struct StatLine {
  int32_t base = 0;   // stored
  int32_t bonus = 0;  // stored
  // What the character screen shows: the base it recomputes (derived
  // statistics) plus trait modifier and bonus, the blind and age rules,
  // clamped to the statistic's range.
  int32_t shown = 0;
  // Derived statistics: the base the engine's formula sets.
  std::optional<int32_t> recomputed;
  std::vector<StatReason> reasons;  // empty when shown is the stored base

  bool Recomputes() const { return recomputed && *recomputed != base; }
};

struct SkillLine {
  int32_t points = 0;
  bool tagged = false;
  int32_t percent = 0;  // as the character screen shows it
};

struct PerkLine {
  // What keeps the character from picking the perk now, the first the game
  // checks.
  enum class Block { None, NeverPicked, HighestRank, Level, Skill, Special };
  int32_t rank = 0;
  int32_t maxRank = 0;  // -1: never picked
  Block block = Block::None;
  // Level: the level needed. Skill: the skill and the percentage needed.
  // Special: the SPECIAL statistic and the value needed.
  int what = -1;
  int32_t needed = 0;

  bool CanPick() const { return block == Block::None; }
};

struct LevelLine {
  int32_t level = 1;  // stored
  int32_t experience = 0;
  // The level the experience reaches; the game raises the stored level to
  // it at the next experience award.
  int32_t levelOfExperience = 1;
  // The experience the stored level's next needs; none at level 21 and
  // beyond, and for a level below 0.
  std::optional<int64_t> nextLevelExperience;
  // What each new level gives: hit points (to current and the bonus of
  // maximum hit points) and skill points.
  int32_t hitPointsPerLevel = 0;
  int32_t skillPointsPerLevel = 0;
  // The unspent skill points after the character screen grants the next
  // level: Gifted takes 5, and the pool holds at most 99.
  int32_t unspentAfterNextLevel = 0;
  // The next level after the stored one that brings a perk pick; none when
  // no level up to 21 does or 7 perks have a rank.
  std::optional<int32_t> nextPerkLevel;
};

// What radiation does at an event of some level: added to bonus statistics
// (and to current hit points) until it heals.
struct RadiationEffect {
  std::array<int32_t, kSpecialCount - 1> special{};  // S, P, E, C, I, A
  int32_t hitPoints = 0;
  int32_t healingRate = 0;

  bool operator==(const RadiationEffect&) const = default;
};

struct ConditionLine {
  int32_t hitPoints = 0;
  int32_t maxHitPoints = 0;  // shown
  // Hit points stay above the maximum until the next change of them.
  bool overMaximum = false;
  // At 0 or below without the dead flag, the next change of hit points that
  // leaves them there kills the player.
  bool dying = false;
  // 0 to 5 from the stored radiation; the midnight check adds 1 when an
  // Endurance roll fails. The effects at the level, and at the next.
  int radiationLevel = 0;
  RadiationEffect radiationEffect;
  RadiationEffect radiationEffectOnFailedRoll;
  bool radiated = false;
  bool poisoned = false;
  // Each poison event takes 2 poison and 1 hit point: what the stored
  // poison takes in all.
  int32_t poisonHitPoints = 0;
};

struct CharacterSheet {
  std::array<StatLine, kStatCount> stats;
  std::array<SkillLine, kSkillCount> skills;
  std::array<PerkLine, kPerkCount> perks;
  LevelLine level;
  ConditionLine condition;
  int32_t difficulty = kNormal;  // clamped

  // The derived statistics whose stored base the screen would change.
  std::vector<int> StatsRecomputed() const;
};

CharacterSheet ComputeSheet(const CharacterRecord& record);

// The rules the sheet is made of, on their own.
int32_t LevelOfExperience(int32_t experience);
// The experience that level `level` + 1 needs; none at 21 and beyond.
std::optional<int64_t> NextLevelExperience(int32_t level);
// Radiation level 0..5 of the stored radiation.
int RadiationLevel(int32_t radiation);
// The effects of a radiation event of level 1..6; none outside.
RadiationEffect RadiationEffectAt(int eventLevel);

}  // namespace tarnel::rules
