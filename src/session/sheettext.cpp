#include "session/sheettext.h"

#include <vector>

#include "session/gametables.h"

namespace tarnel {

namespace {

std::string Signed(int32_t amount) { return (amount >= 0 ? "+" : "") + std::to_string(amount); }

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
  if (line.maxRank < 0) return "effect";
  const std::string most = "max " + std::to_string(line.maxRank);
  return line.CanPick() ? "can pick, " + most : most;
}

std::string NextLevelText(const rules::LevelLine& line) {
  if (!line.nextLevelExperience) return "no next level";
  return "next at " + std::to_string(*line.nextLevelExperience);
}

std::string LevelDetailsText(const rules::LevelLine& line) {
  std::string text;
  if (line.nextLevelExperience)
    text = "Level " + std::to_string(int64_t{line.level} + 1) + " needs " + std::to_string(*line.nextLevelExperience) +
           " experience. ";
  else if (line.level >= rules::kMaxLevel)
    text = "Level 21 is the highest. ";
  if (line.levelOfExperience > line.level)
    text += "The experience reaches level " + std::to_string(line.levelOfExperience) +
            ": the game raises the level at the next experience it awards. ";
  text += "A new level gives " + std::to_string(line.hitPointsPerLevel) + " hit points and " +
          std::to_string(line.skillPointsPerLevel) + " skill points";
  if (line.nextPerkLevel) text += "; the next perk comes at level " + std::to_string(*line.nextPerkLevel);
  return text + ".";
}

}  // namespace tarnel
