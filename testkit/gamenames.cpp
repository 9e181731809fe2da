/*
 * Turns fixed English tables into single names by index and into numbered message lists. The
 * tables are string_view arrays built at compile time, and two templates work on them: NameAt
 * copies out one entry, MessagesOf numbers a whole table upwards. The public functions pair these
 * with a table and, for lists, with the table's first number. Because lookup and list read the
 * same array, an entry's position fixes both its index and its message number, so reordering a
 * table changes both at once. Nothing here is mutable, so calls may come in any order.
 */
#include "gamenames.h"

#include <array>
#include <string_view>

namespace tarnel::kit {
namespace {

// The seven thresholds (indices 17-23) and the seven resistances (24-30) follow the same order of
// damage types, so a resistance sits 7 after its threshold: DT Fire is 19, DR Fire is 26. With too
// many entries the array does not compile, but too few leave empty names at the end without an
// error.
constexpr std::array<std::string_view, kStatCount> kStatNames = {
    "Strength",
    "Perception",
    "Endurance",
    "Charisma",
    "Intelligence",
    "Agility",
    "Luck",
    "Hit Points",
    "Action Points",
    "Armor Class",
    "Unarmed Damage",
    "Melee Damage",
    "Carry Weight",
    "Sequence",
    "Healing Rate",
    "Critical Chance",
    "Better Criticals",
    "Damage Threshold",
    "DT Laser",
    "DT Fire",
    "DT Plasma",
    "DT Electrical",
    "DT EMP",
    "DT Explosive",
    "Damage Resistance",
    "DR Laser",
    "DR Fire",
    "DR Plasma",
    "DR Electrical",
    "DR EMP",
    "DR Explosive",
    "Radiation Resistance",
    "Poison Resistance",
    "Age",
    "Gender",
};

// Runs parallel to kStatNames, so a change of order in one needs the same change in the other.
// Some entries are two literals that the compiler joins. A comma lost between two entries would
// join them as well, move the later descriptions down by one index and leave the last one empty.
constexpr std::array<std::string_view, kStatCount> kStatDescriptions = {
    "Raw physical strength. A high Strength is good for physical characters.",
    "The ability to see, hear, taste and notice unusual things. A high Perception is important for a "
    "sharpshooter.",
    "Stamina and physical toughness. A character with a high Endurance will survive where others may not.",
    "A combination of appearance and charm. A high Charisma is important for characters that want to "
    "influence people with words.",
    "Knowledge, wisdom and the ability to think quickly. A high Intelligence is important for any character.",
    "Coordination and the ability to move well. A high Agility is important for any active character.",
    "Fate. Karma. An extremely high or low Luck will affect the character - somehow.",
    "How much damage the character can take before dying.",
    "The number of actions the character can take during one combat turn.",
    "How hard the character is to hit in combat.",
    "The extra damage of an attack without a weapon.",
    "The extra damage of an attack with a melee weapon.",
    "The most weight, in pounds, that the character can carry.",
    "Who acts first in combat: the higher the Sequence, the earlier the turn.",
    "How many Hit Points the character heals each day of rest.",
    "The chance to cause a critical hit in combat.",
    "How much worse the critical hits of the character are.",
    "Damage below this value is ignored.",
    "Laser damage below this value is ignored.",
    "Fire damage below this value is ignored.",
    "Plasma damage below this value is ignored.",
    "Electrical damage below this value is ignored.",
    "EMP damage below this value is ignored.",
    "Explosive damage below this value is ignored.",
    "The share of normal damage that the character resists.",
    "The share of laser damage that the character resists.",
    "The share of fire damage that the character resists.",
    "The share of plasma damage that the character resists.",
    "The share of electrical damage that the character resists.",
    "The share of EMP damage that the character resists.",
    "The share of explosive damage that the character resists.",
    "The share of radiation that the character resists.",
    "The share of poison that the character resists.",
    "The age of the character, in years.",
    "The character's gender.",
};

// Read row by row, six to a row: Lockpick is at index 6 + 3 = 9 and so becomes message 109.
constexpr std::array<std::string_view, kSkillCount> kSkillNames = {
    "Small Guns", "Big Guns", "Energy Weapons", "Unarmed",  "Melee Weapons", "Throwing",
    "First Aid",  "Doctor",   "Sneak",          "Lockpick", "Steal",         "Traps",
    "Science",    "Repair",   "Speech",         "Barter",   "Gambling",      "Outdoorsman",
};

// Numbering starts at 101 here, not at 100 as for stats, skills and traits: Awareness, index 0, is
// message 101 and Combat Armor, index 63, is 164.
constexpr std::array<std::string_view, kPerkCount> kPerkNames = {
    "Awareness",
    "Bonus HtH Attacks",
    "Bonus HtH Damage",
    "Bonus Move",
    "Bonus Ranged Damage",
    "Bonus Rate of Fire",
    "Earlier Sequence",
    "Faster Healing",
    "More Criticals",
    "Night Vision",
    "Presence",
    "Rad Resistance",
    "Toughness",
    "Strong Back",
    "Sharpshooter",
    "Silent Running",
    "Survivalist",
    "Master Trader",
    "Educated",
    "Healer",
    "Fortune Finder",
    "Better Criticals",
    "Empathy",
    "Slayer",
    "Sniper",
    "Silent Death",
    "Action Boy",
    "Mental Block",
    "Lifegiver",
    "Dodger",
    "Snakeater",
    "Mr. Fixit",
    "Medic",
    "Master Thief",
    "Speaker",
    "Heave Ho!",
    "Friendly Foe",
    "Pickpocket",
    "Ghost",
    "Cult of Personality",
    "Scrounger",
    "Explorer",
    "Flower Child",
    "Pathfinder",
    "Animal Friend",
    "Scout",
    "Mysterious Stranger",
    "Ranger",
    "Quick Pockets",
    "Smooth Talker",
    "Swift Learner",
    "Tag!",
    "Mutate!",
    "Nuka-Cola Addiction",
    "Buffout Addiction",
    "Mentats Addiction",
    "Psycho Addiction",
    "Radaway Addiction",
    "Weapon Long Range",
    "Weapon Accurate",
    "Weapon Penetrate",
    "Weapon Knockback",
    "Powered Armor",
    "Combat Armor",
};

constexpr std::array<std::string_view, kTraitCount> kTraitNames = {
    "Fast Metabolism", "Bruiser",      "Small Frame", "One Hander", "Finesse",      "Kamikaze",
    "Heavy Handed",    "Fast Shot",    "Bloody Mess", "Jinxed",     "Good Natured", "Chem Reliant",
    "Chem Resistant",  "Night Person", "Skilled",     "Gifted",
};

// The position is the kill type: Deathclaws, index 13, become message 450 + 13 = 463.
constexpr std::array<std::string_view, kKillTypeCount> kKillTypeNames = {
    "Men",      "Women",    "Children", "Super Mutants", "Ghouls",  "Brahmin",    "Radscorpions", "Rats",
    "Floaters", "Centaurs", "Robots",   "Dogs",          "Mantids", "Deathclaws", "Plants",
};

constexpr std::array<std::string_view, kItemTypeCount> kItemTypeNames = {
    "Armor", "Container", "Drug", "Weapon", "Ammo", "Misc", "Key",
};

// A calendar month counted from 1 must be lowered by one before the lookup; 12 is already out of
// range.
constexpr std::array<std::string_view, kMonthCount> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December",
};

// The right limb comes before the left one in each pair; Crippled Left Leg, index 4, becomes
// message 318.
constexpr std::array<std::string_view, kCrippledCount> kCrippledNames = {
    "Eye Damage", "Crippled Right Arm", "Crippled Left Arm", "Crippled Right Leg", "Crippled Left Leg",
};

// N is deduced from the table, so one body serves tables of every length and the bounds check
// follows each table's own size.
template <size_t N>
std::string NameAt(const std::array<std::string_view, N>& names, int index) {
  // The cast turns a negative index into a huge one, so the single upper bound check of at()
  // rejects both sides: -1 becomes the largest size_t and throws.
  return std::string(names.at(static_cast<size_t>(index)));
}

template <size_t N>
Messages MessagesOf(int first, const std::array<std::string_view, N>& texts) {
  Messages messages;
  // The counter is a by-value parameter, and the post-increment gives the first text the number
  // `first` itself: from 150, Armor gets 150 and Container 151. The last field of each message
  // stays empty.
  for (std::string_view text : texts) messages.push_back({first++, std::string(text), {}});
  return messages;
}

// Neither sorts nor looks for equal numbers, so callers have to append their blocks in the wanted
// order and keep the number ranges apart.
void Append(Messages& to, const Messages& more) { to.insert(to.end(), more.begin(), more.end()); }

}  // namespace

std::string StatName(int index) { return NameAt(kStatNames, index); }
std::string StatDescription(int index) { return NameAt(kStatDescriptions, index); }
std::string SkillName(int index) { return NameAt(kSkillNames, index); }
std::string PerkName(int index) { return NameAt(kPerkNames, index); }
std::string TraitName(int index) { return NameAt(kTraitNames, index); }
std::string KillTypeName(int index) { return NameAt(kKillTypeNames, index); }
std::string ItemTypeName(int index) { return NameAt(kItemTypeNames, index); }
std::string MonthName(int index) { return NameAt(kMonthNames, index); }
std::string CrippledName(int index) { return NameAt(kCrippledNames, index); }

Messages StatMessages() {
  Messages messages = MessagesOf(kStatNameFirst, kStatNames);
  // Both tables share the stat index, so a description is always 100 above its name: Luck, index
  // 6, has messages 106 and 206.
  Append(messages, MessagesOf(kStatDescriptionFirst, kStatDescriptions));
  return messages;
}

Messages SkillMessages() { return MessagesOf(kSkillNameFirst, kSkillNames); }
Messages PerkMessages() { return MessagesOf(kPerkNameFirst, kPerkNames); }
Messages TraitMessages() { return MessagesOf(kTraitNameFirst, kTraitNames); }

Messages ProtoMessages() {
  Messages messages =
      NumberedMessages(100, {"Glass", "Metal", "Plastic", "Wood", "Dirt", "Stone", "Cement", "Leather"});
  // Blocks are added in ascending order of their first numbers, which keeps the whole list sorted.
  Append(messages, MessagesOf(kItemTypeNameFirst, kItemTypeNames));
  Append(messages, MessagesOf(kKillTypeNameFirst, kKillTypeNames));
  return messages;
}

Messages EditorMessages() {
  // The position in this list decides the number, so new texts belong at the end: Male is 109 and
  // Female 110.
  Messages messages = NumberedMessages(100, {"CHARACTER POINTS", "OPTIONAL TRAITS", "TAG SKILLS", "PRINT", "DONE",
                                             "CANCEL", "NAME", "AGE", "SEX", "Male", "Female"});
  // These take 312 and 313, right below the crippled limbs that start at 314; a third text here
  // would share its number with Eye Damage.
  Append(messages, NumberedMessages(312, {"Poisoned", "Radiated"}));
  Append(messages, MessagesOf(kCrippledNameFirst, kCrippledNames));
  Append(messages, MessagesOf(kMonthNameFirst, kMonthNames));
  return messages;
}

}  // namespace tarnel::kit
