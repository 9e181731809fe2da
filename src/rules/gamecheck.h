#pragma once
// The game check: what the game does with a saved game's values when it
// loads it. Each rule is one row of a table: the keys it looks at, whether
// the game breaks on it (a crash, corrupted memory, the game over at once, a
// save it refuses) or changes it later by itself, the rule in a player's
// words and the fix an editor can make, if any. The check reads the save
// through the field catalog, the inventory walk and the section readers, and
// the character through the rules model (character.h).
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/character.h"
#include "savegame/inventory.h"

namespace tarnel {
class SaveDatFile;
}

namespace tarnel::rules {

enum class Severity {
  Breaks,   // the game crashes, corrupts its memory, ends at once or refuses the save
  Changes,  // the game sets another value by itself, or the player cannot do something
};

// What an editor can do about a problem, each one edit.
enum class FixKind {
  None,
  HitPointsToMaximum,   // player.hit_points to the maximum
  LevelFromExperience,  // player.level to the level the experience reaches
  RoomToEntryCount,     // an inventory's room to the number of entries it holds
  RoundsToMagazine,     // a weapon's loaded rounds to its magazine
  ClearDeathFlags,      // the knocked-out and dead condition flags cleared
  RecomputeDerived,     // every derived statistic set as the character screen sets it
  ClampStatistic,       // a statistic's stored base into its range
  LowerRank,            // a perk's rank to its highest
  ChargesToMaximum,     // a misc item's charges to the most it holds
  RotationToFirst,      // the player's rotation to 0
  PlayerPid,            // the player's PID to the player's own
  ClearSkillUse,        // a skill use's time to 0, a free slot
};

// What the check reads of a loaded save.
struct CheckedSave {
  const SaveDatFile& save;
  // The player's inventory walked through `prototypes` (section 6).
  const InventoryWalk& inventory;
  // The game's item prototypes: a weapon's magazine, a misc item's charges.
  const ItemPrototypeLookup& prototypes;
  const CharacterSheet& sheet;
  int64_t inventoryWeight = 0;
  // Names for the messages; unset, the key's own words and the PID.
  std::function<std::string(std::string_view key)> fieldTitle;  // "Strength"
  std::function<std::string(int32_t pid)> itemName;             // "10mm Pistol"
};

struct CheckFix {
  FixKind kind = FixKind::None;
  int32_t value = 0;  // what it writes (RecomputeDerived: nothing)
};

struct CheckProblem {
  std::string_view rule;  // the row's id
  Severity severity = Severity::Changes;
  // The catalog key of the value ("player.hit_points"), or its section and
  // offset in it where no key names it ("section.6+100").
  std::string key;
  std::string message;  // in a player's words
  // Where the value lies; `entry` is its inventory entry's index in the walk,
  // -1 when it lies in no entry.
  int section = 0;
  size_t offset = 0;
  int entry = -1;
  CheckFix fix;
  // What the problem is about, the same after an edit that moves bytes: the
  // key, or the item's PID for a problem of an inventory entry.
  std::string subject;
};

class CheckFindings;

struct CheckRule {
  std::string_view id;
  // The keys it looks at: "player.hit_points", "stat.*", "section.6+100";
  // "section.6+(entry+80)" for a value inside an inventory entry.
  std::string_view keys;
  Severity severity;
  std::string_view what;  // the rule, for the manual
  FixKind fix;
  void (*test)(const CheckedSave& save, CheckFindings& found);
};

// Every rule, those that break the game first.
std::span<const CheckRule> CheckRules();

// The problems of the save, those that break the game first, each severity
// in table order.
std::vector<CheckProblem> CheckSave(const CheckedSave& save);

// The problems of `after` that `before` did not hold: per rule and subject,
// those beyond as many as `before` held.
std::vector<CheckProblem> IntroducedProblems(const std::vector<CheckProblem>& before,
                                             const std::vector<CheckProblem>& after);

bool BreaksTheGame(const std::vector<CheckProblem>& problems);

// "breaks" and "changes", as tarnel-cli prints them.
std::string_view SeverityWord(Severity severity);
// What a fix does, for a button or the manual: "hit points to the maximum".
std::string_view FixName(FixKind kind);

// Collects a rule's problems while its test runs.
class CheckFindings {
 public:
  CheckFindings(const CheckRule& rule, std::vector<CheckProblem>& problems) : rule_(rule), problems_(problems) {}
  // A problem of the catalog field `key`.
  CheckProblem& OfField(std::string_view key, std::string message, CheckFix fix = {});
  // A problem of the value at `offset` of `section` that no key names.
  CheckProblem& At(int section, size_t offset, std::string message, std::string subject, CheckFix fix = {});

 private:
  CheckProblem& Add(std::string key, std::string message, CheckFix fix);

  const CheckRule& rule_;
  std::vector<CheckProblem>& problems_;
};

}  // namespace tarnel::rules
