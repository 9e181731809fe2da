/*
 * Puts the figures the rules code has worked out into short English phrases for the character
 * sheet, without applying any game rule to the save itself. Names of traits, skills and statistics
 * come from the game's tables, with a numbered fallback. The note functions each fill a short
 * text, a longer tooltip and a mark, and an empty note means there is nothing to show. No state is
 * kept between calls.
 */
#include "session/sheettext.h"

#include <vector>

#include "session/gametables.h"

namespace tarnel {

namespace {

// std::to_string brings its own minus sign, so a plus is added just for zero and above: 2 gives
// "+2", 0 gives "+0".
std::string Signed(int32_t amount) { return (amount >= 0 ? "+" : "") + std::to_string(amount); }

// A missing or empty name becomes the fallback and the index, such as "trait 7". The sign is
// tested before the cast, since a negative index would turn into a huge size_t.
std::string NameOf(const std::vector<std::string>& names, int index, const char* fallback) {
  if (index >= 0 && static_cast<size_t>(index) < names.size() && !names[static_cast<size_t>(index)].empty())
    return names[static_cast<size_t>(index)];
  return std::string(fallback) + " " + std::to_string(index);
}

std::string ReasonText(const rules::StatReason& reason, const GameTables& tables) {
  using Kind = rules::StatReason::Kind;
  switch (reason.kind) {
    case Kind::Recomputed: return "the game recomputes this to " + std::to_string(reason.amount);
    case Kind::Bonus: return "bonus " + Signed(reason.amount);
    case Kind::Trait: return "trait " + NameOf(tables.traitNames, reason.trait, "trait") + " " + Signed(reason.amount);
    case Kind::Blind: return "blind " + Signed(reason.amount);
    case Kind::Age: return Signed(reason.amount) + " years of game time";
    case Kind::Clamped: return "clamped to " + std::to_string(reason.amount);
  }
  // Reached just for a kind the switch does not list, which then yields empty text.
  return {};
}

}  // namespace

std::string StatReasonsText(const rules::StatLine& line, const GameTables& tables) {
  std::string text;
  for (const rules::StatReason& reason : line.reasons) {
    if (!text.empty()) text += ", ";
    text += ReasonText(reason, tables);
  }
  return text;
}

std::string PerkPickText(const rules::PerkLine& line, const GameTables& tables) {
  using Block = rules::PerkLine::Block;
  switch (line.block) {
    case Block::None: return "the character could pick this perk now";
    case Block::NeverPicked: return "an effect of drugs or armor: never picked";
    case Block::HighestRank: return "at its highest rank";
    case Block::Level: return "needs level " + std::to_string(line.needed);
    case Block::Skill:
      return "needs " + NameOf(tables.skillNames, line.what, "skill") + " " + std::to_string(line.needed) + "%";
    case Block::Special:
      return "needs " + NameOf(tables.statNames, line.what, "statistic") + " " + std::to_string(line.needed);
  }
  return {};
}

std::string PerkNote(const rules::PerkLine& line) {
  // A negative highest rank stands for an effect, so it is tested before the number could show up
  // as "max -1".
  if (line.maxRank < 0) return "effect";
  const std::string most = "max " + std::to_string(line.maxRank);
  return line.CanPick() ? "can pick, " + most : most;
}

namespace {

std::string LevelDetailsText(const rules::LevelLine& line) {
  std::string text;
  // The level is widened to 64 bits before 1 is added, so a level at the 32-bit limit cannot
  // overflow. With no next threshold and a level below kMaxLevel, this part stays out.
  if (line.nextLevelExperience)
    text = "Level " + std::to_string(int64_t{line.level} + 1) + " needs " + std::to_string(*line.nextLevelExperience) +
           " experience. ";
  else if (line.level >= rules::kMaxLevel)
    text = "Level 21 is the highest. ";
  // Stored level 3 with experience enough for level 5 adds this sentence. NextLevelNote marks its
  // note on the same comparison, so the two must stay in step.
  if (line.levelOfExperience > line.level)
    text += "The experience reaches level " + std::to_string(line.levelOfExperience) +
            ": the game raises the level at the next experience it awards. ";
  // The sentence is left open here because the perk clause may follow; the return adds the full
  // stop.
  text += "A new level gives " + std::to_string(line.hitPointsPerLevel) + " hit points and " +
          std::to_string(line.skillPointsPerLevel) + " skill points";
  if (line.nextPerkLevel) text += "; the next perk comes at level " + std::to_string(*line.nextPerkLevel);
  return text + ".";
}

}  // namespace

SheetNote NextLevelNote(const rules::LevelLine& line) {
  SheetNote note;
  note.text = line.nextLevelExperience ? "next at " + std::to_string(*line.nextLevelExperience) : "no next level";
  note.tip = LevelDetailsText(line);
  note.marked = line.levelOfExperience > line.level;
  return note;
}

SheetNote MaxHitPointsNote(const rules::ConditionLine& line) {
  SheetNote note{"of " + std::to_string(line.maxHitPoints), "The maximum hit points the game shows"};
  if (line.overMaximum) note.tip = "Above the maximum: the game lowers them to it at their next change";
  // Set after the tip for being over the maximum, so this warning wins if both flags are on.
  if (line.dying) note.tip = "At 0 or below: the next change of hit points that leaves them there kills the player";
  note.marked = line.overMaximum || line.dying;
  return note;
}

SheetNote RadiationNote(const rules::ConditionLine& line, const GameTables& tables) {
  if (line.radiationLevel < 1) return {};
  const std::string level = std::to_string(line.radiationLevel);
  std::string effects;
  const auto add = [&](const std::string& what, int32_t amount) {
    // Zero amounts are skipped, so `effects` stays empty when nothing changes, and the tip below
    // relies on that to say "no effect yet".
    if (amount == 0) return;
    effects += (effects.empty() ? "" : ", ") + what + " " + Signed(amount);
  };
  const rules::RadiationEffect& effect = line.radiationEffect;
  // The position in `special` doubles as the index into the statistic names, so both must keep the
  // same order from 0.
  for (size_t s = 0; s < effect.special.size(); ++s)
    add(NameOf(tables.statNames, static_cast<int>(s), "statistic"), effect.special[s]);
  add("hit points", effect.hitPoints);
  add(NameOf(tables.statNames, rules::stat::kHealingRate, "statistic"), effect.healingRate);
  SheetNote note{"sickness level " + level, "Radiation sickness level " + level + " at the midnight check: "};
  note.tip += effects.empty() ? "no effect yet" : effects + " until it heals";
  note.tip += "; one level more when an Endurance roll fails";
  note.marked = true;
  return note;
}

SheetNote PoisonNote(const rules::ConditionLine& line) {
  if (line.poisonHitPoints <= 0) return {};
  SheetNote note{"takes " + std::to_string(line.poisonHitPoints) + " hit points",
                 "Each poison event takes 2 poison and 1 hit point, until the poison is gone"};
  // Marked once the poison's total reaches the current hit points: 5 against 5 is marked, 5
  // against 6 is not.
  note.marked = line.poisonHitPoints >= line.hitPoints;
  return note;
}

}  // namespace tarnel
