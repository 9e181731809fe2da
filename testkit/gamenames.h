#pragma once
// The fixed name tables of the game in English, and the message files that
// hold them. Indices are 0-based; a name's message number is the table's
// first number plus its index (stat 0 is message 100 of stat.msg).
#include <string>

#include "gamefiles.h"

namespace tarnel::kit {

inline constexpr int kStatCount = 35;
inline constexpr int kSkillCount = 18;
inline constexpr int kPerkCount = 64;
inline constexpr int kTraitCount = 16;
inline constexpr int kKillTypeCount = 15;
inline constexpr int kItemTypeCount = 7;
inline constexpr int kMonthCount = 12;
inline constexpr int kCrippledCount = 5;  // eyes, right arm, left arm, right leg, left leg

inline constexpr int kStatNameFirst = 100;         // game\stat.msg
inline constexpr int kStatDescriptionFirst = 200;  // game\stat.msg
inline constexpr int kPerkNameFirst = 101;         // game\perk.msg
inline constexpr int kSkillNameFirst = 100;        // game\skill.msg
inline constexpr int kTraitNameFirst = 100;        // game\trait.msg
inline constexpr int kItemTypeNameFirst = 150;     // game\proto.msg
inline constexpr int kKillTypeNameFirst = 450;     // game\proto.msg
inline constexpr int kMonthNameFirst = 500;        // game\editor.msg
inline constexpr int kCrippledNameFirst = 314;     // game\editor.msg

// Each throws std::out_of_range for an index outside its table.
std::string StatName(int index);
std::string StatDescription(int index);
std::string SkillName(int index);
std::string PerkName(int index);
std::string TraitName(int index);
std::string KillTypeName(int index);
std::string ItemTypeName(int index);  // by item type code: 0 "Armor" ... 6 "Key"
std::string MonthName(int index);     // 0 "January"
std::string CrippledName(int index);  // 0 "Eye Damage"

// Contents of the message files.
Messages StatMessages();   // names 100-134, descriptions 200-234
Messages SkillMessages();  // names 100-117
Messages PerkMessages();   // names 101-164
Messages TraitMessages();  // names 100-115
// Materials 100-107, item types 150-156, kill types 450-464.
Messages ProtoMessages();
// Interface texts 100-110, conditions 312-318, months 500-511; karma titles
// are added by the game data builder.
Messages EditorMessages();

}  // namespace tarnel::kit
