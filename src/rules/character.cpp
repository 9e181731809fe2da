/*
 * Turns the stored values of one character into a complete sheet. ComputeSheet wraps the record in
 * a Character and fills the sheet in an order later steps depend on: primary statistics, the
 * derived bases computed from the shown primaries, the skills, the perks, which compare shown
 * statistics and skill percentages, then level and condition. Two readings of a statistic run side
 * by side: the shown one, with bonus and clamped, and BaseWithTraits, with neither, which maximum
 * hit points and the gains of a level use. Statistic sums run in 64 bits and are clamped when
 * narrowed.
 */
#include "rules/character.h"

#include <algorithm>
#include <climits>

namespace tarnel::rules {

namespace {

// A value outside 32 bits stops at the nearest end instead of wrapping: 3000000000 becomes
// 2147483647.
int32_t Saturated(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

// The experience that reaching `level` needs: 1000 x (level - 1) x level / 2.
int64_t ExperienceOfLevel(int64_t level) { return 1000 * (level - 1) * level / 2; }

// The trait modifiers and the stored values they read, as the engine applies
// them to the player.
class Character {
 public:
  // The record is held by reference and not copied, so it must outlive the Character.
  explicit Character(const CharacterRecord& record) : r_(record) {}

  bool HasTrait(int trait) const { return std::find(r_.traits.begin(), r_.traits.end(), trait) != r_.traits.end(); }
  int32_t PerkRank(int perk) const { return r_.perkRanks[static_cast<size_t>(perk)]; }
  int32_t StoredBase(int stat) const { return r_.base[static_cast<size_t>(stat)]; }

  // What each trait adds to statistic `stat` whose base is `base`, added to
  // `reasons` as it goes; the sum.
  int64_t TraitModifiers(int stat, int32_t base, std::vector<StatReason>* reasons) const {
    int64_t sum = 0;
    const auto add = [&](int trait, int64_t amount) {
      // An amount of 0 leaves no reason behind, as with Kamikaze on a base of 0.
      if (amount == 0 || !HasTrait(trait)) return;
      sum += amount;
      // `reasons` is null when BaseWithTraits wants the sum alone.
      if (reasons) reasons->push_back({StatReason::Kind::Trait, Saturated(amount), trait});
    };
    using namespace stat;
    // Relies on the primary statistics being numbered up to kLuck, before the derived ones.
    if (stat <= kLuck) add(trait::kGifted, 1);
    switch (stat) {
      case kStrength: add(trait::kBruiser, 2); break;
      case kMaxActionPoints: add(trait::kBruiser, -2); break;
      case kAgility: add(trait::kSmallFrame, 1); break;
      // Reads the stored Strength, while the carry weight formula reads the shown one. A stored 6
      // shown as 7 gives 25 x 7 + 25 = 200, less 60, so 140.
      case kCarryWeight: add(trait::kSmallFrame, -10 * int64_t{StoredBase(kStrength)}); break;
      case kPerception:
      case kIntelligence: add(trait::kNightPerson, NightPersonModifier()); break;
      // `base` is the recomputed base here, so the trait takes away exactly what the formula gave
      // and the bonus remains. Fast Metabolism does the same to the two resistances below.
      case kArmorClass: add(trait::kKamikaze, -int64_t{base}); break;
      case kSequence: add(trait::kKamikaze, 5); break;
      case kMeleeDamage: add(trait::kHeavyHanded, 4); break;
      case kBetterCriticals: add(trait::kHeavyHanded, -30); break;
      case kHealingRate: add(trait::kFastMetabolism, 2); break;
      case kRadiationResistance:
      case kPoisonResistance: add(trait::kFastMetabolism, -int64_t{base}); break;
      case kCriticalChance: add(trait::kFinesse, 10); break;
      default: break;
    }
    return sum;
  }

  // The stored base with the trait modifiers, no bonus and no clamp, as the
  // engine reads it for maximum hit points and for what a level gives.
  int64_t BaseWithTraits(int stat) const { return StoredBase(stat) + TraitModifiers(stat, StoredBase(stat), nullptr); }

  // Night Person: -1 to 17:59, +1 from 18:00, compared as the engine does
  // on the hour written HHMM.
  int NightPersonModifier() const {
    const uint32_t minutes = r_.gameTime / kTicksPerMinute;
    const int32_t hhmm = static_cast<int32_t>(100 * (minutes / 60 % 24) + minutes % 60);
    // The difference has to be signed. 17:59 gives 1759 - 600 = 1159 and so -1, 18:00 gives 1200
    // and so +1, and 02:30 gives -370, which is -1 again.
    return hhmm - 600 < 1200 ? -1 : 1;
  }

  // The statistic as the engine's stat_level gives it for a base of `base`.
  StatLine Shown(int stat, int32_t base) const {
    StatLine line;
    line.base = StoredBase(stat);
    line.bonus = r_.bonus[static_cast<size_t>(stat)];
    // Primary statistics are passed their stored base, so this reason arises for derived ones
    // alone.
    if (base != line.base) line.reasons.push_back({StatReason::Kind::Recomputed, base});
    if (line.bonus != 0) line.reasons.push_back({StatReason::Kind::Bonus, line.bonus});
    int64_t value = int64_t{base} + TraitModifiers(stat, base, &line.reasons) + line.bonus;
    if (stat == stat::kPerception && (r_.conditionFlags & kBlindFlag) != 0) {
      value += kBlindPerception;
      line.reasons.push_back({StatReason::Kind::Blind, kBlindPerception});
    }
    // Whole years count; before the first is over there is no reason to record.
    if (stat == stat::kAge && r_.gameTime >= kTicksPerYear) {
      const int32_t years = static_cast<int32_t>(r_.gameTime / kTicksPerYear);
      value += years;
      line.reasons.push_back({StatReason::Kind::Age, years});
    }
    const StatRule& rule = StatRules()[static_cast<size_t>(stat)];
    // The clamp comes after all additions, so a surplus can absorb a penalty: with a range ending
    // at 10, a base of 10 with +2 from a trait and -1 from the bonus is 11 and still shows 10.
    line.shown = static_cast<int32_t>(std::clamp<int64_t>(value, rule.min, rule.max));
    if (line.shown != value) line.reasons.push_back({StatReason::Kind::Clamped, line.shown});
    return line;
  }

  // The bases stat_recalc_derived writes, from the shown primaries.
  std::array<std::optional<int32_t>, kStatCount> DerivedBases(const std::array<StatLine, kStatCount>& stats) const {
    using namespace stat;
    // The formulas take the shown primaries, so those entries of `stats` must be filled before the
    // call. Maximum hit points are the exception and ignore bonuses: Strength 6 and Endurance 5
    // without traits give 6 + 10 + 15 = 31.
    const auto p = [&](int s) { return int64_t{stats[static_cast<size_t>(s)].shown}; };
    // Statistics without a formula stay empty, which tells Stats to keep their stored base.
    std::array<std::optional<int32_t>, kStatCount> derived;
    const auto set = [&](int s, int64_t value) { derived[static_cast<size_t>(s)] = Saturated(value); };
    set(kMaxHitPoints, BaseWithTraits(kStrength) + 2 * BaseWithTraits(kEndurance) + 15);
    set(kMaxActionPoints, p(kAgility) / 2 + 5);
    set(kArmorClass, p(kAgility));
    set(kMeleeDamage, std::max<int64_t>(p(kStrength) - 5, 1));
    set(kCarryWeight, 25 * p(kStrength) + 25);
    set(kSequence, 2 * p(kPerception));
    set(kHealingRate, std::max<int64_t>(p(kEndurance) / 3, 1));
    set(kCriticalChance, p(kLuck));
    set(kBetterCriticals, 0);
    set(kRadiationResistance, 2 * p(kEndurance));
    set(kPoisonResistance, 5 * p(kEndurance));
    return derived;
  }

  std::array<StatLine, kStatCount> Stats() const {
    std::array<StatLine, kStatCount> stats;
    // The primaries must be complete before DerivedBases reads them, hence two loops.
    for (int s = 0; s <= stat::kLuck; ++s) stats[static_cast<size_t>(s)] = Shown(s, StoredBase(s));
    const std::array<std::optional<int32_t>, kStatCount> derived = DerivedBases(stats);
    for (int s = stat::kLuck + 1; s < kStatCount; ++s) {
      const std::optional<int32_t>& formula = derived[static_cast<size_t>(s)];
      stats[static_cast<size_t>(s)] = Shown(s, formula.value_or(StoredBase(s)));
      // Kept even when it equals the stored base; Recomputes() makes that comparison.
      stats[static_cast<size_t>(s)].recomputed = formula;
    }
    return stats;
  }

  // A search and not a count, so a skill in two tag slots is tagged once.
  bool Tagged(int skill) const { return std::find(r_.tags.begin(), r_.tags.end(), skill) != r_.tags.end(); }

  int64_t SkillTraitModifier(int s) const {
    using namespace skill;
    int64_t sum = 0;
    // Gifted and Skilled together cancel out.
    if (HasTrait(trait::kGifted)) sum -= 10;
    if (HasTrait(trait::kSkilled)) sum += 10;
    if (HasTrait(trait::kGoodNatured)) {
      // Depends on the skill numbering: everything up to kThrowing takes the penalty.
      if (s <= kThrowing) sum -= 10;
      if (s == kFirstAid || s == kDoctor || s == kSpeech || s == kBarter) sum += 15;
    }
    return sum;
  }

  // A flat bonus for each perk of rank other than 0. Ghost's needs the dark,
  // which the save does not tell, so it is left out.
  int64_t SkillPerkModifier(int s) const {
    using namespace skill;
    int64_t sum = 0;
    const auto add = [&](int perk, int64_t amount) {
      // The amount does not grow with the rank.
      if (PerkRank(perk) != 0) sum += amount;
    };
    if (s == kFirstAid || s == kDoctor) add(perk::kMedic, 20);
    if (s == kSneak || s == kLockpick || s == kSteal || s == kTraps) add(perk::kMasterThief, 10);
    if (s == kScience || s == kRepair) add(perk::kMrFixit, 20);
    if (s == kSpeech || s == kBarter) add(perk::kSpeaker, 20);
    return sum;
  }

  static int64_t DifficultyModifier(int s, int32_t difficulty) {
    // Skills numbered before kFirstAid are the same at every difficulty.
    if (s < skill::kFirstAid) return 0;
    if (difficulty == kEasy) return 20;
    if (difficulty == kHard) return -10;
    return 0;
  }

  SkillLine Skill(int s, const std::array<StatLine, kStatCount>& stats, int32_t difficulty) const {
    SkillLine line;
    line.points = r_.skillPoints[static_cast<size_t>(s)];
    line.tagged = Tagged(s);
    // Negative points are shown as they are, with no statistic, tag, trait, perk or difficulty
    // added.
    if (line.points < 0) {
      line.percent = line.points;
      return line;
    }
    const SkillRule& rule = SkillRules()[static_cast<size_t>(s)];
    const auto shown = [&](int stat) { return int64_t{stats[static_cast<size_t>(stat)].shown}; };
    // A negative second statistic means the skill rests on one. With two, the halving comes after
    // the multiplication: 5 and 6 with multiplier 2 give 22 / 2 = 11, where halving first would
    // give 10.
    const int64_t statPart = rule.secondStat < 0
                                 ? shown(rule.firstStat) * rule.multiplier
                                 : (shown(rule.firstStat) + shown(rule.secondStat)) * rule.multiplier / 2;
    int64_t value = rule.base + statPart + line.points;
    // Points of a tagged skill count twice: 10 points add 10 above and 30 here, 40 in all.
    if (line.tagged) value += 20 + line.points;
    value += SkillTraitModifier(s) + SkillPerkModifier(s) + DifficultyModifier(s, difficulty);
    // The cap works upwards only; penalties can take a low skill below 0.
    line.percent = static_cast<int32_t>(std::min<int64_t>(value, kSkillCap));
    return line;
  }

  // Needs the sheet's statistics and skills already filled. The first test that fails decides the
  // block reported, so the order of the tests is part of the result.
  PerkLine Perk(int p, const CharacterSheet& sheet) const {
    const PerkRule& rule = PerkRules()[static_cast<size_t>(p)];
    PerkLine line;
    line.rank = PerkRank(p);
    line.maxRank = rule.maxRank;
    const auto blocked = [&](PerkLine::Block block, int what = -1, int32_t needed = 0) {
      line.block = block;
      line.what = what;
      line.needed = needed;
      return line;
    };
    // Has to precede the rank test, where a rank of 0 would pass as >= -1 and report HighestRank.
    if (rule.maxRank == -1) return blocked(PerkLine::Block::NeverPicked);
    if (line.rank >= rule.maxRank) return blocked(PerkLine::Block::HighestRank);
    if (r_.level < rule.level) return blocked(PerkLine::Block::Level, -1, rule.level);
    // A negative skill number in the rule means no skill is required.
    if (rule.skill >= 0 && sheet.skills[static_cast<size_t>(rule.skill)].percent < rule.skillMin)
      return blocked(PerkLine::Block::Skill, rule.skill, rule.skillMin);
    for (int s = 0; s < kSpecialCount; ++s) {
      const int32_t needed = rule.special[static_cast<size_t>(s)];
      if (sheet.stats[static_cast<size_t>(s)].shown < needed) return blocked(PerkLine::Block::Special, s, needed);
    }
    return line;
  }

  LevelLine Level() const {
    LevelLine line;
    line.level = r_.level;
    line.experience = r_.experience;
    line.levelOfExperience = LevelOfExperience(r_.experience);
    line.nextLevelExperience = NextLevelExperience(r_.level);
    // Endurance 5 gives 5 / 2 + 2 = 4, and each rank of Lifegiver 4 more.
    line.hitPointsPerLevel =
        Saturated(BaseWithTraits(stat::kEndurance) / 2 + 2 + 4 * int64_t{PerkRank(perk::kLifegiver)});
    // Intelligence 6 gives 5 + 12 = 17, and each rank of Educated 2 more.
    line.skillPointsPerLevel =
        Saturated(5 + 2 * BaseWithTraits(stat::kIntelligence) + 2 * int64_t{PerkRank(perk::kEducated)});
    int64_t pool = int64_t{r_.unspentSkillPoints} + line.skillPointsPerLevel;
    // Gifted's 5 go before the cap is applied: 95 unspent and 17 gained make 112, then 107, then
    // 99. Capping first would leave 94.
    if (HasTrait(trait::kGifted)) pool = std::max<int64_t>(pool - 5, 0);
    line.unspentAfterNextLevel = Saturated(std::min<int64_t>(pool, kMostUnspentSkillPoints));
    // Counts perks and not ranks: one perk at rank 3 is one.
    const auto withRank =
        std::count_if(r_.perkRanks.begin(), r_.perkRanks.end(), [](int32_t rank) { return rank > 0; });
    const int32_t interval = HasTrait(trait::kSkilled) ? 4 : 3;
    if (withRank < kMostPerksWithRank) {
      // Starts one past the stored level. From level 7 the next pick is at 9, or at 8 with
      // Skilled. The clamp makes a negative level start at 1 and a level at or above the maximum
      // skip the loop.
      for (int32_t l = std::clamp(r_.level, 0, kMaxLevel) + 1; l <= kMaxLevel; ++l) {
        if (l % interval == 0) {
          line.nextPerkLevel = l;
          break;
        }
      }
    }
    return line;
  }

  ConditionLine Condition(int32_t maxHitPoints) const {
    ConditionLine line;
    line.hitPoints = r_.hitPoints;
    line.maxHitPoints = maxHitPoints;
    line.overMaximum = r_.hitPoints > maxHitPoints;
    line.dying = r_.hitPoints <= 0 && (r_.conditionFlags & kDeadFlag) == 0;
    line.radiationLevel = RadiationLevel(r_.radiation);
    line.radiationEffect = RadiationEffectAt(line.radiationLevel);
    // From radiation level 5 this asks for event level 6, the last row of the table.
    line.radiationEffectOnFailedRoll = RadiationEffectAt(line.radiationLevel + 1);
    line.radiated = r_.radiation != 0;
    line.poisoned = r_.poison != 0;
    // Half the poison rounded up, as a last odd point still costs an event: 5 poison take 3 hit
    // points. The sum is 64-bit because adding 1 to the largest stored value would overflow.
    line.poisonHitPoints = r_.poison > 0 ? static_cast<int32_t>((int64_t{r_.poison} + 1) / 2) : 0;
    return line;
  }

 private:
  const CharacterRecord& r_;
};

}  // namespace

std::vector<int> CharacterSheet::StatsRecomputed() const {
  std::vector<int> recomputed;
  for (int s = 0; s < kStatCount; ++s)
    if (stats[static_cast<size_t>(s)].Recomputes()) recomputed.push_back(s);
  return recomputed;
}

CharacterSheet ComputeSheet(const CharacterRecord& record) {
  const Character character(record);
  CharacterSheet sheet;
  // The skills need a difficulty in range: a stored value above kHard counts as kHard.
  sheet.difficulty = std::clamp(record.difficulty, kEasy, kHard);
  sheet.stats = character.Stats();
  for (int s = 0; s < kSkillCount; ++s)
    sheet.skills[static_cast<size_t>(s)] = character.Skill(s, sheet.stats, sheet.difficulty);
  // Perk reads the statistics and skills from the sheet, so this loop must stay below theirs.
  for (int p = 0; p < kPerkCount; ++p) sheet.perks[static_cast<size_t>(p)] = character.Perk(p, sheet);
  sheet.level = character.Level();
  sheet.condition = character.Condition(sheet.stats[stat::kMaxHitPoints].shown);
  return sheet;
}

int32_t LevelOfExperience(int32_t experience) {
  // Level 2 needs 1000 and level 3 needs 3000, so 2999 answers 2. Negative experience answers 1,
  // and the search ends at kMaxLevel.
  int32_t level = 1;
  while (level < kMaxLevel && experience >= ExperienceOfLevel(level + 1)) ++level;
  return level;
}

std::optional<int64_t> NextLevelExperience(int32_t level) {
  // Level 0 is let through and answers 0, the experience of level 1.
  if (level < 0 || level >= kMaxLevel) return std::nullopt;
  return ExperienceOfLevel(int64_t{level} + 1);
}

int RadiationLevel(int32_t radiation) {
  // Highest bound first, so the first one exceeded decides: 250 passes 199 at index 3 and answers
  // 5 - 3 = 2. The bounds are exclusive: 99 is level 0 and 100 is level 1.
  constexpr std::array<int32_t, 5> kAbove = {999, 599, 399, 199, 99};
  for (size_t i = 0; i < kAbove.size(); ++i)
    if (radiation > kAbove[i]) return static_cast<int>(kAbove.size() - i);
  return 0;
}

RadiationEffect RadiationEffectAt(int eventLevel) {
  // S, P, E, C, I, A, hit points, healing rate of event levels 1 to 6.
  static constexpr std::array<std::array<int32_t, 8>, 6> kRows = {{
      {0, 0, 0, 0, 0, 0, 0, 0},
      {-1, 0, 0, 0, 0, 0, 0, 0},
      {-1, 0, 0, 0, 0, -1, 0, -3},
      {-2, 0, -1, 0, 0, -2, -5, -5},
      {-4, -3, -3, -3, -1, -5, -15, -10},
      {-6, -5, -5, -5, -3, -6, -20, -10},
  }};
  RadiationEffect effect;
  // Levels outside the table answer an effect of zeros, which Condition relies on for radiation
  // level 0.
  if (eventLevel < 1 || eventLevel > static_cast<int>(kRows.size())) return effect;
  const std::array<int32_t, 8>& row = kRows[static_cast<size_t>(eventLevel - 1)];
  // The first six columns match the order of `special`, which has no place for Luck.
  std::copy_n(row.begin(), effect.special.size(), effect.special.begin());
  effect.hitPoints = row[6];
  effect.healingRate = row[7];
  return effect;
}

}  // namespace tarnel::rules
