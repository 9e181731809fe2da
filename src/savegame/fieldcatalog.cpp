/*
 * Gives values inside a save file text keys such as "stat.strength" and "global.12", and describes
 * for each where its bytes lie and how to read them. The name tables and the Row constants feed a
 * few small builders, which produce the SaveField records. SaveFields returns the whole list in
 * order, while FindSaveField returns one record by key. The read, check and write functions at the
 * end work from such a record alone. The write functions test neither presence nor range, so a
 * caller runs FieldPresent and the matching check first.
 */
#include "savegame/fieldcatalog.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "savegame/savedat.h"
#include "savegame/sections.h"

namespace tarnel {

namespace {

using namespace std::string_view_literals;

// A name's position is its number in the save: AppendList turns position i into byte offset 4 * i,
// so moving a name would point its key at another statistic's bytes. The table serves both the
// "stat." and the "bonus." keys.
constexpr std::array kStatNames = {"strength"sv,
                                   "perception"sv,
                                   "endurance"sv,
                                   "charisma"sv,
                                   "intelligence"sv,
                                   "agility"sv,
                                   "luck"sv,
                                   "maximum_hit_points"sv,
                                   "maximum_action_points"sv,
                                   "armor_class"sv,
                                   "unarmed_damage"sv,
                                   "melee_damage"sv,
                                   "carry_weight"sv,
                                   "sequence"sv,
                                   "healing_rate"sv,
                                   "critical_chance"sv,
                                   "better_criticals"sv,
                                   "damage_threshold_normal"sv,
                                   "damage_threshold_laser"sv,
                                   "damage_threshold_fire"sv,
                                   "damage_threshold_plasma"sv,
                                   "damage_threshold_electrical"sv,
                                   "damage_threshold_emp"sv,
                                   "damage_threshold_explosion"sv,
                                   "damage_resistance_normal"sv,
                                   "damage_resistance_laser"sv,
                                   "damage_resistance_fire"sv,
                                   "damage_resistance_plasma"sv,
                                   "damage_resistance_electrical"sv,
                                   "damage_resistance_emp"sv,
                                   "damage_resistance_explosion"sv,
                                   "radiation_resistance"sv,
                                   "poison_resistance"sv,
                                   "age"sv,
                                   "gender"sv};
// The array takes its size from the list, so a dropped or doubled name would otherwise compile and
// shift those after it. This catches a wrong count, but not two names that changed places.
static_assert(kStatNames.size() == save::kStatCount);

// Used in two ways: as the keys of the skill values, and as the choices of the tag slots, where a
// stored 3 means "unarmed".
constexpr std::array kSkillNames = {"small_guns"sv, "big_guns"sv,  "energy_weapons"sv, "unarmed"sv, "melee_weapons"sv,
                                    "throwing"sv,   "first_aid"sv, "doctor"sv,         "sneak"sv,   "lockpick"sv,
                                    "steal"sv,      "traps"sv,     "science"sv,        "repair"sv,  "speech"sv,
                                    "barter"sv,     "gambling"sv,  "outdoorsman"sv};
static_assert(kSkillNames.size() == save::kSkillCount);

// The position times 4 is the offset in the perks section: "educated" is number 18, so its rank
// lies at byte 72.
constexpr std::array kPerkNames = {"awareness"sv,
                                   "bonus_hth_attacks"sv,
                                   "bonus_hth_damage"sv,
                                   "bonus_move"sv,
                                   "bonus_ranged_damage"sv,
                                   "bonus_rate_of_fire"sv,
                                   "earlier_sequence"sv,
                                   "faster_healing"sv,
                                   "more_criticals"sv,
                                   "night_vision"sv,
                                   "presence"sv,
                                   "rad_resistance"sv,
                                   "toughness"sv,
                                   "strong_back"sv,
                                   "sharpshooter"sv,
                                   "silent_running"sv,
                                   "survivalist"sv,
                                   "master_trader"sv,
                                   "educated"sv,
                                   "healer"sv,
                                   "fortune_finder"sv,
                                   "better_criticals"sv,
                                   "empathy"sv,
                                   "slayer"sv,
                                   "sniper"sv,
                                   "silent_death"sv,
                                   "action_boy"sv,
                                   "mental_block"sv,
                                   "lifegiver"sv,
                                   "dodger"sv,
                                   "snakeater"sv,
                                   "mr_fixit"sv,
                                   "medic"sv,
                                   "master_thief"sv,
                                   "speaker"sv,
                                   "heave_ho"sv,
                                   "friendly_foe"sv,
                                   "pickpocket"sv,
                                   "ghost"sv,
                                   "cult_of_personality"sv,
                                   "scrounger"sv,
                                   "explorer"sv,
                                   "flower_child"sv,
                                   "pathfinder"sv,
                                   "animal_friend"sv,
                                   "scout"sv,
                                   "mysterious_stranger"sv,
                                   "ranger"sv,
                                   "quick_pockets"sv,
                                   "smooth_talker"sv,
                                   "swift_learner"sv,
                                   "tag"sv,
                                   "mutate"sv,
                                   "nuka_cola_addiction"sv,
                                   "buffout_addiction"sv,
                                   "mentats_addiction"sv,
                                   "psycho_addiction"sv,
                                   "radaway_addiction"sv,
                                   "weapon_long_range"sv,
                                   "weapon_accurate"sv,
                                   "weapon_penetrate"sv,
                                   "weapon_knockback"sv,
                                   "powered_armor"sv,
                                   "combat_armor"sv};
static_assert(kPerkNames.size() == save::kPerkCount);

// Traits have no list of counters as perks do. A trait slot stores a position in this table, so
// the names serve as choices and not as keys.
constexpr std::array kTraitNames = {"fast_metabolism"sv, "bruiser"sv,      "small_frame"sv,  "one_hander"sv,
                                    "finesse"sv,         "kamikaze"sv,     "heavy_handed"sv, "fast_shot"sv,
                                    "bloody_mess"sv,     "jinxed"sv,       "good_natured"sv, "chem_reliant"sv,
                                    "chem_resistant"sv,  "night_person"sv, "skilled"sv,      "gifted"sv};
static_assert(kTraitNames.size() == save::kTraitCount);

// One counter for each name, in this order: "rat" is number 7 and lies at byte 28 of the kills
// section.
constexpr std::array kKillTypeNames = {"man"sv,     "woman"sv,       "child"sv,  "super_mutant"sv, "ghoul"sv,
                                       "brahmin"sv, "radscorpion"sv, "rat"sv,    "floater"sv,      "centaur"sv,
                                       "robot"sv,   "dog"sv,         "mantis"sv, "deathclaw"sv,    "plant"sv};
static_assert(kKillTypeNames.size() == save::kKillTypeCount);

// Body part j of the crippled flags is bit 6 - j: eyes 0x40 down to the left
// leg 0x04.
constexpr std::array kBodyPartNames = {"eyes"sv, "right_arm"sv, "left_arm"sv, "right_leg"sv, "left_leg"sv};
// The part must be 0 to 6, as a larger one would shift by a negative count, which is undefined.
// The caller stays within the five names above.
int32_t CrippledBit(size_t part) { return int32_t{1} << (6 - static_cast<int>(part)); }

std::string Joined(std::string_view prefix, std::string_view name) {
  std::string key(prefix);
  key += '.';
  key += name;
  return key;
}

// An index outside the table gives an empty name instead of a read past the array. The key
// functions below pass their argument straight in and rely on this.
template <size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, int index) {
  return index >= 0 && static_cast<size_t>(index) < N ? names[static_cast<size_t>(index)] : std::string_view();
}

// What a row of the catalog is one of, which part carries it and where its
// title comes from.
struct Row {
  FieldGroup group;
  // Empty for fields that belong to none of the save parts, as with the world map rows.
  std::optional<SavePart> part;
  // Rows that leave this out get their title from the words of the key. Rows backed by a numbered
  // list name another source, and the field's entry then tells which item of the list is meant.
  FieldTitleSource title = FieldTitleSource::KeyWords;
};

constexpr Row kHeader{FieldGroup::Header, SavePart::Header};
constexpr Row kPlayer{FieldGroup::Player, SavePart::Stats};
constexpr Row kCrippled{FieldGroup::Crippled, SavePart::Stats};
constexpr Row kTagSkill{FieldGroup::TagSkill, SavePart::Skills};
constexpr Row kTrait{FieldGroup::Trait, SavePart::Traits};
constexpr Row kStat{FieldGroup::Stat, SavePart::Stats, FieldTitleSource::StatName};
constexpr Row kBonus{FieldGroup::Bonus, SavePart::Stats, FieldTitleSource::StatBonusName};
constexpr Row kSkill{FieldGroup::Skill, SavePart::Skills, FieldTitleSource::SkillName};
constexpr Row kPerk{FieldGroup::Perk, SavePart::Perks, FieldTitleSource::PerkName};
constexpr Row kKills{FieldGroup::Kills, SavePart::Stats, FieldTitleSource::KillTypeName};
constexpr Row kGlobal{FieldGroup::Global, SavePart::Globals, FieldTitleSource::GlobalName};
constexpr Row kWorldMap{FieldGroup::WorldMap, std::nullopt};
// The pick-a-perk flag goes with the perks.
constexpr Row kPickPerk{FieldGroup::Player, SavePart::Perks};

// The base of the other builders. It leaves kind, width and copySection at SaveField's own
// defaults, and Text, Enum, Flag and GlobalField replace the ones they need.
SaveField Int(std::string key, Row row, int section, size_t offset, int entry = -1) {
  SaveField field;
  field.key = std::move(key);
  field.group = row.group;
  field.entry = entry;
  field.part = row.part;
  field.title = row.title;
  field.section = section;
  field.offset = offset;
  return field;
}

// The length is the full room in the header, not the length of the text now stored. It becomes the
// width that the checks and the zero padding go by.
SaveField Text(std::string key, size_t offset, size_t length) {
  SaveField field = Int(std::move(key), kHeader, save::kHeaderSection, offset);
  field.kind = FieldKind::Text;
  field.width = length;
  return field;
}

// The entry is the slot, not the value chosen: slot 2 lies at byte 8 of its section. The field
// only refers to the names, so they must outlive it, as the constant tables here do.
SaveField Enum(std::string key, Row row, int section, int entry, std::span<const std::string_view> names) {
  SaveField field = Int(std::move(key), row, section, 4 * static_cast<size_t>(entry), entry);
  field.kind = FieldKind::Enum;
  field.names = names;
  return field;
}

struct FlagBits {
  // The bits that count when the flag is read, and the bits cleared when it is switched off.
  int32_t mask;
  // The bits switched on. They should lie within the mask, since a bit outside it would stay set
  // after the flag is cleared.
  int32_t setBits;
  // Width in bytes: 1 goes through the byte calls when read or written, other widths through the
  // 32-bit ones.
  size_t width = 4;
};

SaveField Flag(std::string key, Row row, int section, size_t offset, FlagBits bits, int entry = -1) {
  SaveField field = Int(std::move(key), row, section, offset, entry);
  field.kind = FieldKind::Flag;
  field.mask = bits.mask;
  field.setBits = bits.setBits;
  field.width = bits.width;
  return field;
}

// Adds one 32-bit field for each name, at consecutive offsets from firstOffset. The index is also
// kept as the field's entry, so number, name and position cannot drift apart.
template <size_t N>
void AppendList(std::vector<SaveField>& fields, std::string_view prefix, const std::array<std::string_view, N>& names,
                Row row, int section, size_t firstOffset) {
  for (size_t i = 0; i < N; ++i)
    fields.push_back(Int(Joined(prefix, names[i]), row, section, firstOffset + 4 * i, static_cast<int>(i)));
}

// The catalog is built in two halves because the number of global variables differs from call to
// call and their fields stand between the halves.
std::vector<SaveField> FixedFieldsBeforeGlobals() {
  using namespace save;
  std::vector<SaveField> fields = {
      Text("header.player_name", kPlayerNameOffset, kPlayerNameLength),
      Text("header.save_name", kSaveNameOffset, kSaveNameLength),
      Int("header.game_time", kHeader, kHeaderSection, kGameTimeOffset),
      Text("header.map_name", kCurrentMapOffset, kCurrentMapLength),
      Int("player.hit_points", kPlayer, kPlayerSection, kHitPointsOffset),
      Int("player.radiation", kPlayer, kPlayerSection, kRadiationOffset),
      Int("player.poison", kPlayer, kPlayerSection, kPoisonOffset),
      Flag("player.ghost_mode", kPlayer, kPlayerSection, kObjectFlagsOffset, {kGhostModeBits, kGhostModeSet}),
  };
  // These fields share one 32-bit word and differ only in their bit, so each must be written by
  // changing its own bit and keeping the rest.
  for (size_t part = 0; part < kBodyPartNames.size(); ++part)
    fields.push_back(Flag(CrippledKey(static_cast<int>(part)), kCrippled, kPlayerSection, kCrippledOffset,
                          {CrippledBit(part), CrippledBit(part)}, static_cast<int>(part)));
  fields.push_back(Int("player.skill_points", kPlayer, kLevelSection, kSkillPointsOffset));
  fields.push_back(Int("player.level", kPlayer, kLevelSection, kLevelOffset));
  fields.push_back(Int("player.experience", kPlayer, kLevelSection, kExperienceOffset));
  // Keys count from 1 and slots from 0: "player.tag1" is slot 0, at the start of the section.
  for (int tag = 0; tag < kTagSkillCount; ++tag)
    fields.push_back(Enum("player.tag" + std::to_string(tag + 1), kTagSkill, kTagSkillsSection, tag, kSkillNames));
  for (int trait = 0; trait < kTraitSlots; ++trait)
    fields.push_back(Enum("player.trait" + std::to_string(trait + 1), kTrait, kTraitsSection, trait, kTraitNames));
  // The statistics, their bonuses and the skills lie in the same section and are told apart by
  // their first offsets. The perks and kills below fill sections of their own from byte 0.
  AppendList(fields, "stat", kStatNames, kStat, kStatsSection, kBaseStatsOffset);
  AppendList(fields, "bonus", kStatNames, kBonus, kStatsSection, kBonusStatsOffset);
  AppendList(fields, "skill", kSkillNames, kSkill, kStatsSection, kSkillsOffset);
  AppendList(fields, "perk", kPerkNames, kPerk, kPerksSection, 0);
  AppendList(fields, "kills", kKillTypeNames, kKills, kKillsSection, 0);
  return fields;
}

// The flag at the end is a single byte with the mask 0xFF: a byte with any bit set reads as 1,
// switching on sets the lowest bit, and switching off zeroes the byte.
std::vector<SaveField> FixedFieldsAfterGlobals() {
  using namespace save;
  return {
      Int("worldmap.x", kWorldMap, kWorldMapSection, kWorldMapXOffset),
      Int("worldmap.y", kWorldMap, kWorldMapSection, kWorldMapYOffset),
      Int("worldmap.car_city", kWorldMap, kWorldMapSection, kCarCityOffset),
      Int("worldmap.car_fuel", kWorldMap, kWorldMapSection, kCarFuelOffset),
      Flag("character.pick_perk", kPickPerk, kPerkFlagSection, kPerkFlagOffset, {0xFF, 1, 1}),
  };
}

// The fields that do not depend on the number of globals, built on the first call and then shared
// by later lookups. Callers get a reference to the one list and copy what they need from it.
const std::vector<SaveField>& FixedFields() {
  static const std::vector<SaveField> fields = [] {
    std::vector<SaveField> all = FixedFieldsBeforeGlobals();
    for (SaveField& field : FixedFieldsAfterGlobals()) all.push_back(std::move(field));
    return all;
  }();
  return fields;
}

// A global's record follows from its number alone: variable 12 has the key "global.12" and lies at
// byte 48.
SaveField GlobalField(uint32_t variable) {
  SaveField field =
      Int(GlobalKey(variable), kGlobal, save::kGlobalsSection, 4 * size_t{variable}, static_cast<int>(variable));
  // The globals are held in a second section too, at the same offsets. WriteFieldInt changes both,
  // while reading uses only the first.
  field.copySection = save::kGlobalsCopySection;
  return field;
}

// "global.12" -> 12; nullopt for anything else ("global.012" among them, so
// that each variable has one key).
std::optional<uint32_t> GlobalNumber(std::string_view key) {
  constexpr std::string_view kPrefix = "global.";
  if (!key.starts_with(kPrefix)) return std::nullopt;
  const std::string_view digits = key.substr(kPrefix.size());
  // A lone "0" passes, so that variable 0 has a key.
  if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
  uint32_t number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // Both tests are needed. A number too large for 32 bits, such as 4294967296, reports an error,
  // while "12x" parses as 12 without one and shows only in where parsing stopped. A sign is
  // refused, since from_chars takes none for an unsigned type.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

}  // namespace

// These views point at constant tables that last as long as the program, and a name's index is its
// number in the save.
std::span<const std::string_view> StatKeyNames() { return kStatNames; }
std::span<const std::string_view> SkillKeyNames() { return kSkillNames; }
std::span<const std::string_view> PerkKeyNames() { return kPerkNames; }
std::span<const std::string_view> TraitKeyNames() { return kTraitNames; }
std::span<const std::string_view> KillTypeKeyNames() { return kKillTypeNames; }
std::span<const std::string_view> BodyPartKeyNames() { return kBodyPartNames; }

// A number outside the table gives the bare prefix, "stat.", which is the key of no field, so
// FindSaveField answers nullopt for it.
std::string StatKey(int stat) { return Joined("stat", NameAt(kStatNames, stat)); }
std::string BonusKey(int stat) { return Joined("bonus", NameAt(kStatNames, stat)); }
std::string SkillKey(int skill) { return Joined("skill", NameAt(kSkillNames, skill)); }
std::string PerkKey(int perk) { return Joined("perk", NameAt(kPerkNames, perk)); }
std::string KillsKey(int killType) { return Joined("kills", NameAt(kKillTypeNames, killType)); }
std::string GlobalKey(uint32_t variable) { return "global." + std::to_string(variable); }
// The catalog builds its own crippled keys with this function, so the keys callers make here match
// it.
std::string CrippledKey(int bodyPart) { return "player.crippled_" + std::string(NameAt(kBodyPartNames, bodyPart)); }

// Builds a new list on each call, with one field per global, so a caller may change or keep it.
// The count only sets how many fields are listed; whether the save holds their bytes is for
// FieldPresent to say.
std::vector<SaveField> SaveFields(uint32_t globalCount) {
  std::vector<SaveField> fields = FixedFieldsBeforeGlobals();
  fields.reserve(fields.size() + globalCount + FixedFieldsAfterGlobals().size());
  for (uint32_t n = 0; n < globalCount; ++n) fields.push_back(GlobalField(n));
  for (SaveField& field : FixedFieldsAfterGlobals()) fields.push_back(std::move(field));
  return fields;
}

// Globals are worked out from their number instead of searched for, so the cost does not grow with
// globalCount. Other keys must match exactly, letter case included.
std::optional<SaveField> FindSaveField(std::string_view key, uint32_t globalCount) {
  if (const std::optional<uint32_t> n = GlobalNumber(key)) {
    // With a count of 100, "global.99" is found and "global.100" is not.
    if (*n < globalCount) return GlobalField(*n);
    return std::nullopt;
  }
  const std::vector<SaveField>& fields = FixedFields();
  const auto found = std::find_if(fields.begin(), fields.end(), [key](const SaveField& f) { return f.key == key; });
  if (found == fields.end()) return std::nullopt;
  return *found;
}

// The last byte must fit as well: a field at offset 48 with width 4 needs a section of at least 52
// bytes. Only the main section is looked at, not the copy that a global also has.
bool FieldPresent(const SaveDatFile& save, const SaveField& field) {
  const SaveSection* section = save.Section(field.section);
  return section && field.offset + field.width <= section->bytes.size();
}

// An absent field reads as 0, just like a stored 0, so a caller that must tell them apart asks
// FieldPresent.
int32_t ReadFieldInt(const SaveDatFile& save, const SaveField& field) {
  if (!FieldPresent(save, field)) return 0;
  // The cast keeps a single byte in 0 to 255, so a high byte does not turn negative.
  const int32_t value =
      field.width == 1 ? uint8_t(save.GetByte(field.section, field.offset)) : save.GetInt(field.section, field.offset);
  // One bit of the mask is enough for the flag to count as on, even where setBits names fewer bits
  // than the mask.
  if (field.kind == FieldKind::Flag) return (value & field.mask) != 0 ? 1 : 0;
  return value;
}

std::string ReadFieldText(const SaveDatFile& save, const SaveField& field) {
  if (!FieldPresent(save, field)) return {};
  const std::vector<uint8_t>& bytes = save.Section(field.section)->bytes;
  const auto first = bytes.begin() + static_cast<ptrdiff_t>(field.offset);
  const auto last = first + static_cast<ptrdiff_t>(field.width);
  // The text ends at its first zero byte. One that fills the whole width has no zero, and then the
  // search stops at the end of the field instead of running into the next.
  return std::string(first, std::find(first, last, 0));
}

// Takes 64 bits so that a number too large for the save arrives whole and is refused, instead of
// being cut to 32 bits beforehand.
Outcome CheckFieldInt(const SaveField& field, int64_t value) {
  switch (field.kind) {
    case FieldKind::Flag:
      if (value == 0 || value == 1) return {};
      return Outcome::BadArgument(field.key + " is a flag: 0 or 1");
    case FieldKind::Enum:
      // The size is cast to a signed type because -1, the empty slot, would otherwise be compared
      // as a huge unsigned number. With 18 skill names the range is -1 to 17.
      if (value >= -1 && value < static_cast<int64_t>(field.names.size())) return {};
      return Outcome::BadArgument(field.key + " takes -1 (none) to " + std::to_string(field.names.size() - 1));
    case FieldKind::Int32:
      if (value >= INT32_MIN && value <= INT32_MAX) return {};
      return Outcome::BadArgument(field.key + " takes a signed 32-bit number");
    case FieldKind::Text: break;
  }
  return Outcome::BadArgument(field.key + " is a text");
}

Outcome CheckFieldText(const SaveField& field, std::string_view text) {
  if (field.kind != FieldKind::Text) return Outcome::BadArgument(field.key + " is a number");
  // A text of exactly the full width is accepted: it is stored without a closing zero, which
  // ReadFieldText allows for.
  if (text.size() > field.width)
    return Outcome::BadArgument(field.key + " holds at most " + std::to_string(field.width) + " bytes");
  // Reading stops at the first zero byte, so whatever followed it would be lost.
  if (text.find('\0') != std::string_view::npos) return Outcome::BadArgument(field.key + " cannot hold a NUL byte");
  return {};
}

void WriteFieldInt(SaveDatFile& save, const SaveField& field, int32_t value) {
  // Writes the main section and then the copy, if the field has one; a negative number means there
  // is none.
  for (const int section : {field.section, field.copySection}) {
    if (section < 0) continue;
    int32_t stored = value;
    if (field.kind == FieldKind::Flag) {
      // Read anew for each section, so each keeps the other bits it held itself.
      const int32_t old =
          field.width == 1 ? uint8_t(save.GetByte(section, field.offset)) : save.GetInt(section, field.offset);
      // With 0x44 stored (eyes and left leg), switching the left leg off clears 0x04 and leaves
      // 0x40, while switching the right arm on adds 0x20 and gives 0x64.
      stored = value != 0 ? (old | field.setBits) : (old & ~field.mask);
    }
    // A one-byte field must not be written as a 32-bit number, which would overwrite the bytes
    // beside it.
    if (field.width == 1)
      save.SetByte(section, field.offset, stored);
    else
      save.SetInt(section, field.offset, stored);
  }
}

// Fills the whole width, with zeros after the text, so nothing of a longer earlier text remains.
// Bytes beyond the width are dropped without notice; CheckFieldText is what refuses them.
void WriteFieldText(SaveDatFile& save, const SaveField& field, std::string_view text) {
  for (size_t i = 0; i < field.width; ++i)
    save.SetByte(field.section, field.offset + i, i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

}  // namespace tarnel
