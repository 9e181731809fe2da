// The character as the game shows it, on the engine's worked cases: each
// case starts from a character with every SPECIAL 5 on Normal, no traits,
// perks, tags or points, changes what it names and reads one number of the
// sheet (and for some statistics why it differs from the stored base).
#include "rules/character.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarnel::rules {
namespace {

using Reason = StatReason::Kind;

// Returns a new record by value, so what one case changes cannot reach another.
CharacterRecord FiveAcross() {
  CharacterRecord record;
  // The SPECIAL statistics are the first kSpecialCount entries of base. The derived ones after
  // them are not set here, which is why a case that needs a stored one sets it itself.
  for (int s = 0; s < kSpecialCount; ++s) record.base[static_cast<size_t>(s)] = 5;
  // The starting age, to which whole years of game time are added: two years and 5 ticks show 25 +
  // 2 = 27.
  record.base[stat::kAge] = 25;
  record.difficulty = kNormal;
  // Far less than a year, so it adds nothing to the age.
  record.gameTime = 1;
  return record;
}

// One row of the table: given edits the record, read picks one number from the finished sheet, and
// expected is compared with it. Counts, flags and absent values all go through optional<int64_t>,
// so one test body serves every row; a flag that is true compares as 1.
struct WorkedCase {
  using Given = std::function<void(CharacterRecord&)>;
  using Read = std::function<std::optional<int64_t>(const CharacterSheet&)>;
  // Most rows check no reasons and leave out the last two arguments. The default is -1 and not 0
  // because 0 is itself the index of a statistic.
  WorkedCase(std::string name, Given given, Read read, std::optional<int64_t> expected, int reasonsOf = -1,
             std::vector<StatReason> reasons = {})
      : name(std::move(name)),
        given(std::move(given)),
        read(std::move(read)),
        expected(expected),
        reasonsOf(reasonsOf),
        reasons(std::move(reasons)) {}

  // Becomes part of the googletest test name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  std::string name;
  Given given;
  Read read;
  // nullopt is a real expectation: the sheet has no such number, as for the experience needed
  // after level 21.
  std::optional<int64_t> expected;
  // When set, the statistic whose reasons are checked too.
  int reasonsOf;
  // Compared as a whole and in order: strength 9 with bonus 3 must give the bonus of 3 first and
  // then the clamp to 10. With reasonsOf set, an empty list would demand that there are no
  // reasons.
  std::vector<StatReason> reasons;
};

// googletest finds this by its name and the argument's namespace. Without it, a failing case would
// be printed as raw bytes instead of its name.
void PrintTo(const WorkedCase& c, std::ostream* os) { *os << c.name; }

// Holds no state of its own; it only gives the test body access to GetParam.
class WorkedCases : public testing::TestWithParam<WorkedCase> {};

TEST_P(WorkedCases, sheetShowsWhatTheGameShows) {
  const WorkedCase& c = GetParam();
  CharacterRecord record = FiveAcross();
  // Must come before ComputeSheet, which gets the finished record; a later change to the record
  // would not be in this sheet.
  c.given(record);
  const CharacterSheet sheet = ComputeSheet(record);
  // An empty optional equals only another empty one, so a number the sheet lacks cannot pass for
  // 0.
  EXPECT_EQ(c.read(sheet), c.expected);
  if (c.reasonsOf >= 0) {
    EXPECT_EQ(sheet.stats[static_cast<size_t>(c.reasonsOf)].reasons, c.reasons);
  }
}

// Readers of one number of the sheet.
auto Shown(int s) {
  // The statistic is captured by value because the lambda is kept in the table long after this
  // call has returned.
  return
      [s](const CharacterSheet& sheet) -> std::optional<int64_t> { return sheet.stats[static_cast<size_t>(s)].shown; };
}
auto Recomputed(int s) {
  return [s](const CharacterSheet& sheet) -> std::optional<int64_t> {
    // Empty for a statistic that is never recomputed, such as unarmed damage, even when a value is
    // stored for it.
    return sheet.stats[static_cast<size_t>(s)].recomputed;
  };
}
auto Percent(int s) {
  return [s](const CharacterSheet& sheet) -> std::optional<int64_t> {
    // Can be negative: -3 points in doctor show as -3. At the top it stops at 200, as with 215
    // points in small guns.
    return sheet.skills[static_cast<size_t>(s)].percent;
  };
}
// Takes a pointer to a LevelLine member. The type is left open because the members differ:
// nextLevelExperience can be empty, and the return type turns them all into one.
template <typename Member>
auto OfLevel(Member member) {
  return [member](const CharacterSheet& sheet) -> std::optional<int64_t> { return sheet.level.*member; };
}
auto CanPick(int p) {
  return [p](const CharacterSheet& sheet) -> std::optional<int64_t> {
    // Calls a method where the other readers take a field; its result becomes 1 or 0 in the
    // optional.
    return sheet.perks[static_cast<size_t>(p)].CanPick();
  };
}
// Works like OfLevel on the condition line, for a flag such as overMaximum as well as a number
// such as radiationLevel.
auto Condition(auto member) {
  return [member](const CharacterSheet& sheet) -> std::optional<int64_t> { return sheet.condition.*member; };
}

// Changes of the character.
auto Set(int s, int32_t value) {
  // Changes only the stored base. Storing 12 maximum hit points leaves the recomputed value at 30,
  // and that difference is what the case reads.
  return [s, value](CharacterRecord& r) { r.base[static_cast<size_t>(s)] = value; };
}
// Sets the points, not the percentage. With agility 6 and 10 points in a tagged small guns, the
// sheet shows 81.
auto Points(int s, int32_t points, bool tagged = false) {
  return [=](CharacterRecord& r) {
    r.skillPoints[static_cast<size_t>(s)] = points;
    // Always the first tag slot, so of two tagged skills in one case only the later would stay
    // tagged.
    if (tagged) r.tags[0] = s;
  };
}
auto Difficulty(int32_t difficulty) {
  return [difficulty](CharacterRecord& r) { r.difficulty = difficulty; };
}
auto Experience(int32_t xp) {
  // Leaves record.level alone: levelOfExperience follows from the points, giving 1 for 999 and 2
  // for 1000.
  return [xp](CharacterRecord& r) { r.experience = xp; };
}
auto Level(int32_t level) {
  // Likewise leaves the experience alone, so a case can ask about level 5 and its 15000 points
  // without earning any.
  return [level](CharacterRecord& r) { r.level = level; };
}
auto Perk(int p, int32_t rank) {
  // The rank is written directly, with no check that the character could pick the perk: Lifegiver
  // is set on the starting character and raises the hit points per level from 4 to 8.
  return [=](CharacterRecord& r) { r.perkRanks[static_cast<size_t>(p)] = rank; };
}
auto Trait(int t) {
  // Uses the first trait slot each time, so a second Trait in the same All would replace the
  // first.
  return [t](CharacterRecord& r) { r.traits[0] = t; };
}
// Joins several changes into one that fits WorkedCase::Given. The result can itself be passed to
// All.
template <typename... Changes>
auto All(Changes... changes) {
  // The fold over the comma runs the changes from left to right, so when two touch the same field
  // the last one wins. They are copied into the lambda, since the arguments are gone by the time
  // it runs.
  return [=](CharacterRecord& r) { (changes(r), ...); };
}
// Stands in for "no change", because calling an empty std::function would throw.
void Nothing(CharacterRecord&) {}

using namespace stat;
using namespace skill;
using L = LevelLine;

// The other SPECIAL statistics stay 5. Against all fives, maximum hit points go from 30 to 45,
// action points from 7 to 10 and carry weight from 150 to 275.
const auto kTens = All(Set(kStrength, 10), Set(kEndurance, 10), Set(kAgility, 10));

// Some expected values combine several rules. Blindness takes 5 from perception 6 and leaves 1.
// Gifted adds 1 to each SPECIAL, so intelligence 4 counts as 5 and earns 15 skill points; with 3
// unspent and 5 taken by the trait, 3 + 15 - 5 = 13 remain. The experience cases sit on both sides
// of a threshold, such as 209999 and 210000, to catch a limit that is off by one. The lambda at
// the end names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Engine, WorkedCases,
    testing::Values(
        // Derived statistics, all SPECIAL 5 and with ST, EN and AG 10.
        WorkedCase{"maxHitPointsOfFives", Nothing, Shown(kMaxHitPoints), 30},
        WorkedCase{"actionPointsOfAgility5", Nothing, Shown(kMaxActionPoints), 7},
        WorkedCase{"armorClassOfFives", Nothing, Shown(kArmorClass), 5},
        WorkedCase{"meleeOfFives", Nothing, Shown(kMeleeDamage), 1},
        WorkedCase{"carryOfFives", Nothing, Shown(kCarryWeight), 150},
        WorkedCase{"sequenceOfFives", Nothing, Shown(kSequence), 10},
        WorkedCase{"healingOfFives", Nothing, Shown(kHealingRate), 1},
        WorkedCase{"criticalOfFives", Nothing, Shown(kCriticalChance), 5},
        WorkedCase{"radResistanceOfFives", Nothing, Shown(kRadiationResistance), 10},
        WorkedCase{"poisonResistanceOfFives", Nothing, Shown(kPoisonResistance), 25},
        WorkedCase{"maxHitPointsOfTens", kTens, Shown(kMaxHitPoints), 45},
        WorkedCase{"actionPointsOfAgility10", kTens, Shown(kMaxActionPoints), 10},
        WorkedCase{"meleeOfTens", kTens, Shown(kMeleeDamage), 5},
        WorkedCase{"carryOfTens", kTens, Shown(kCarryWeight), 275},
        WorkedCase{"healingOfTens", kTens, Shown(kHealingRate), 3},
        WorkedCase{"radResistanceOfTens", kTens, Shown(kRadiationResistance), 20},
        WorkedCase{"poisonResistanceOfTens", kTens, Shown(kPoisonResistance), 50},
        WorkedCase{"storedMaxHitPointsTheScreenRecomputes",
                   Set(kMaxHitPoints, 12),
                   Recomputed(kMaxHitPoints),
                   30,
                   kMaxHitPoints,
                   {{Reason::Recomputed, 30}}},
        WorkedCase{"unarmedDamageIsNeverRecomputed", Set(kUnarmedDamage, 3), Recomputed(kUnarmedDamage), std::nullopt},
        // Shown statistics.
        WorkedCase{"storedNineWithGiftedShowsTen",
                   All(Set(kStrength, 9), Trait(trait::kGifted)),
                   Shown(kStrength),
                   10,
                   kStrength,
                   {{Reason::Trait, 1, trait::kGifted}}},
        WorkedCase{"nineWithBonusThreeIsClampedToTen",
                   All(Set(kStrength, 9), [](CharacterRecord& r) { r.bonus[kStrength] = 3; }),
                   Shown(kStrength),
                   10,
                   kStrength,
                   {{Reason::Bonus, 3}, {Reason::Clamped, 10}}},
        WorkedCase{"blindPerceptionSixShowsOne",
                   All(Set(kPerception, 6), [](CharacterRecord& r) { r.conditionFlags = kBlindFlag; }),
                   Shown(kPerception),
                   1,
                   kPerception,
                   {{Reason::Blind, -5}}},
        WorkedCase{"ageGrowsWithGameTime",
                   [](CharacterRecord& r) { r.gameTime = 2 * kTicksPerYear + 5; },
                   Shown(kAge),
                   27,
                   kAge,
                   {{Reason::Age, 2}}},
        // Skills.
        WorkedCase{"smallGunsOfFives", Nothing, Percent(kSmallGuns), 40},
        WorkedCase{"unarmedOfFives", Nothing, Percent(kUnarmed), 70},
        WorkedCase{"firstAidOfFives", Nothing, Percent(kFirstAid), 35},
        WorkedCase{"scienceOfFives", Nothing, Percent(kScience), 35},
        WorkedCase{"gamblingOfFives", Nothing, Percent(kGambling), 35},
        WorkedCase{"outdoorsmanOfFives", Nothing, Percent(kOutdoorsman), 10},
        WorkedCase{"taggedSmallGunsCountsPointsTwice", All(Set(kAgility, 6), Points(kSmallGuns, 10, true)),
                   Percent(kSmallGuns), 81},
        WorkedCase{"negativePointsShowThemselves", Points(kDoctor, -3), Percent(kDoctor), -3},
        WorkedCase{"skillsStopAt200", Points(kSmallGuns, 215), Percent(kSmallGuns), 200},
        WorkedCase{"firstAidOnEasy", Difficulty(kEasy), Percent(kFirstAid), 55},
        WorkedCase{"firstAidOnHard", Difficulty(kHard), Percent(kFirstAid), 25},
        WorkedCase{"smallGunsOnEasyUnchanged", Difficulty(kEasy), Percent(kSmallGuns), 40},
        // Level and experience.
        WorkedCase{"experience999IsLevel1", Experience(999), OfLevel(&L::levelOfExperience), 1},
        WorkedCase{"experience1000IsLevel2", Experience(1000), OfLevel(&L::levelOfExperience), 2},
        WorkedCase{"experience209999IsLevel20", Experience(209999), OfLevel(&L::levelOfExperience), 20},
        WorkedCase{"experience210000IsLevel21", Experience(210000), OfLevel(&L::levelOfExperience), 21},
        WorkedCase{"level5NeedsFifteenThousand", Level(5), OfLevel(&L::nextLevelExperience), 15000},
        WorkedCase{"level21NeedsNothing", Level(21), OfLevel(&L::nextLevelExperience), std::nullopt},
        WorkedCase{"hitPointsPerLevelOfEndurance5", Nothing, OfLevel(&L::hitPointsPerLevel), 4},
        WorkedCase{"hitPointsPerLevelOfEndurance10", Set(kEndurance, 10), OfLevel(&L::hitPointsPerLevel), 7},
        WorkedCase{"hitPointsPerLevelWithLifegiver", Perk(perk::kLifegiver, 1), OfLevel(&L::hitPointsPerLevel), 8},
        WorkedCase{"skillPointsPerLevelOfIntelligence5", Nothing, OfLevel(&L::skillPointsPerLevel), 15},
        WorkedCase{"skillPointsPerLevelWithEducated", Perk(perk::kEducated, 1), OfLevel(&L::skillPointsPerLevel), 17},
        WorkedCase{
            "giftedTakesFiveOfThePool",
            All(Set(kIntelligence, 4), Trait(trait::kGifted), [](CharacterRecord& r) { r.unspentSkillPoints = 3; }),
            OfLevel(&L::unspentAfterNextLevel), 3 + 15 - 5},
        // Perks.
        WorkedCase{"awarenessAtLevel3", Level(3), CanPick(0), true},
        WorkedCase{"awarenessNotBeforeLevel3", Level(2), CanPick(0), false},
        WorkedCase{"addictionsAreNeverPicked", Level(21), CanPick(54), false},
        // Condition.
        WorkedCase{"hitPointsAboveTheMaximum", [](CharacterRecord& r) { r.hitPoints = 31; },
                   Condition(&ConditionLine::overMaximum), true},
        WorkedCase{"radiation600IsLevel4", [](CharacterRecord& r) { r.radiation = 600; },
                   Condition(&ConditionLine::radiationLevel), 4}),
    [](const testing::TestParamInfo<WorkedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tarnel::rules
