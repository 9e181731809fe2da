#pragma once
// Every single-value field of SAVE.DAT that the editor shows or edits, named
// by a stable key: "header.save_name", "player.hit_points", "stat.strength",
// "perk.toughness", "global.12"... Each key says where the field lies
// (section, offset, width) and how it reads (a 32-bit big-endian int, a text
// of N bytes, one of a list of names, a flag). The keys are lowercase ASCII
// and never change with the language or the game's message files; the names
// in them are the game's English names made lowercase with "_".
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/outcome.h"

namespace tarnel {

class SaveDatFile;

enum class FieldKind {
  Int32,  // any signed 32-bit value
  Text,   // Latin-1 bytes, padded with NULs to the width
  Enum,   // -1 (none) or the number of one of `names`
  Flag,   // 0 or 1: whether any of `mask` is set
};

// What a field is one of. A list's fields are its entries, numbered from 0
// in save order: the player's crippled body parts, tag skill slots
// ("player.tag1" is 0) and trait slots, the statistics and their bonus
// values, the skills, perks, kill counters and global variables. The
// header, the player's other fields (level, hit points, the pick-a-perk
// flag...) and the world map are single fields.
enum class FieldGroup {
  Header,
  Player,
  Crippled,
  TagSkill,
  Trait,
  Stat,
  Bonus,
  Skill,
  Perk,
  Kills,
  Global,
  WorldMap,
};

// The parts of the save that a transfer file carries (savetransfer.h), in
// file order.
enum class SavePart { Header, Stats, Skills, Perks, Traits, Globals, Inventory };
inline constexpr size_t kSavePartCount = 7;

// Where a field's title comes from: the words of its key ("player.hit_points"
// is "Hit points"), or the game's name of its entry: a statistic's, the same
// with " bonus", a skill's, a perk's, a kill type's as "Kills of ..." and a
// global variable's with its number.
enum class FieldTitleSource { KeyWords, StatName, StatBonusName, SkillName, PerkName, KillTypeName, GlobalName };

struct SaveField {
  std::string key;
  FieldGroup group = FieldGroup::Header;
  // The field's number in its list (the statistic, the global variable...);
  // -1 for a single field.
  int entry = -1;
  // The part carrying it:
  //   header  the header
  //   stats   the statistics, bonus values and kill counters, and the
  //           player's fields but tag skills and traits (hit points,
  //           radiation, poison, crippled body parts, ghost mode, skill
  //           points, level, experience)
  //   skills  the skills and tag skills
  //   perks   the perks and the pick-a-perk flag
  //   traits  the traits
  //   globals the global variables
  // None for the world map.
  std::optional<SavePart> part;
  FieldTitleSource title = FieldTitleSource::KeyWords;
  FieldKind kind = FieldKind::Int32;
  int section = 0;
  size_t offset = 0;
  size_t width = 4;  // bytes; a text's length
  // A second copy written together with the field (the globals); -1 none.
  int copySection = -1;
  // Flag: the bits that say it is set, and the bits setting it writes.
  int32_t mask = 0;
  int32_t setBits = 0;
  // Enum: the names of its values 0, 1, ... (keys' words, not captions).
  std::span<const std::string_view> names;
};

// The game's names as keys use them, in save order.
std::span<const std::string_view> StatKeyNames();      // 35
std::span<const std::string_view> SkillKeyNames();     // 18
std::span<const std::string_view> PerkKeyNames();      // 64
std::span<const std::string_view> TraitKeyNames();     // 16
std::span<const std::string_view> KillTypeKeyNames();  // 15
std::span<const std::string_view> BodyPartKeyNames();  // 5: eyes, right arm ... left leg

// Keys of the lists' entries: "stat.strength", "bonus.strength",
// "skill.small_guns", "perk.awareness", "kills.man", "global.12",
// "player.crippled_eyes".
std::string StatKey(int stat);
std::string BonusKey(int stat);
std::string SkillKey(int skill);
std::string PerkKey(int perk);
std::string KillsKey(int killType);
std::string GlobalKey(uint32_t variable);
std::string CrippledKey(int bodyPart);

// The fields in catalog order: header, player, level, tag skills, traits,
// statistics, bonus values, skills, perks, kill counters, the
// `globalCount` global variables, then the world map and the pick-a-perk
// flag (fields of sections this game leaves empty).
std::vector<SaveField> SaveFields(uint32_t globalCount);
// The field of `key`; nullopt for a key that names none (a global at or
// beyond `globalCount` among them).
std::optional<SaveField> FindSaveField(std::string_view key, uint32_t globalCount);
// More global variables than a save can hold: with it FindSaveField finds
// the field of every global variable's key.
inline constexpr uint32_t kEveryGlobalVariable = uint32_t{1} << 31;

// Whether the field's bytes lie inside its section of `save` (the world map
// fields do not in this game's saves).
bool FieldPresent(const SaveDatFile& save, const SaveField& field);
// An Int32's or Enum's value, a Flag's 0 or 1; 0 when not present.
int32_t ReadFieldInt(const SaveDatFile& save, const SaveField& field);
// A Text's bytes up to the first NUL.
std::string ReadFieldText(const SaveDatFile& save, const SaveField& field);

// Whether `value` can go into the field, a bad argument saying why not: a
// Flag takes 0 or 1, an Enum -1 to its last name, an Int32 any signed 32-bit
// value.
Outcome CheckFieldInt(const SaveField& field, int64_t value);
// The same for `text`: not longer than the field, no NUL byte.
Outcome CheckFieldText(const SaveField& field, std::string_view text);
// Writes the value (a Flag: sets its bits for non-zero, clears them for 0)
// into the field and its copy; nothing outside the sections' bytes.
void WriteFieldInt(SaveDatFile& save, const SaveField& field, int32_t value);
// Writes the text and NULs up to the width.
void WriteFieldText(SaveDatFile& save, const SaveField& field, std::string_view text);

}  // namespace tarnel
