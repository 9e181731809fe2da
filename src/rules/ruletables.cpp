#include "rules/ruletables.h"

#include <climits>

namespace tarnel::rules {

namespace {

constexpr StatRule kPrimary{1, 10, false};
constexpr StatRule kDerived{0, INT_MAX, true};
constexpr StatRule kDerivedPercent{0, 100, true};
constexpr StatRule kThreshold{0, 100, false};
constexpr StatRule kResistance{0, 90, false};

constexpr std::array<StatRule, kStatCount> kStats = {
    kPrimary,
    kPrimary,
    kPrimary,
    kPrimary,
    kPrimary,
    kPrimary,
    kPrimary,
    kDerived,                     // maximum hit points
    kDerived,                     // maximum action points
    kDerived,                     // armor class
    StatRule{0, INT_MAX, false},  // unarmed damage
    kDerived,                     // melee damage
    kDerived,                     // carry weight
    kDerived,                     // sequence
    kDerived,                     // healing rate
    kDerivedPercent,              // critical chance
    StatRule{-60, 100, true},     // better criticals
    kThreshold,
    kThreshold,
    kThreshold,
    kThreshold,
    kThreshold,
    kThreshold,
    kThreshold,
    kResistance,
    kResistance,
    kResistance,
    kResistance,
    kResistance,
    StatRule{0, 100, false},  // damage resistance EMP
    kResistance,              // damage resistance explosion
    kDerivedPercent,
    kDerivedPercent,          // radiation and poison resistance
    StatRule{16, 35, false},  // age
    StatRule{0, 1, false},    // gender
};

using namespace stat;
using namespace skill;

constexpr std::array<SkillRule, kSkillCount> kSkills = {{
    {35, kAgility, -1, 1},                // small guns
    {10, kAgility, -1, 1},                // big guns
    {10, kAgility, -1, 1},                // energy weapons
    {65, kAgility, kStrength, 1},         // unarmed
    {55, kAgility, kStrength, 1},         // melee weapons
    {40, kAgility, -1, 1},                // throwing
    {30, kPerception, kIntelligence, 1},  // first aid
    {15, kPerception, kIntelligence, 1},  // doctor
    {25, kAgility, -1, 1},                // sneak
    {20, kPerception, kAgility, 1},       // lockpick
    {20, kAgility, -1, 1},                // steal
    {20, kPerception, kAgility, 1},       // traps
    {25, kIntelligence, -1, 2},           // science
    {20, kIntelligence, -1, 1},           // repair
    {25, kCharisma, -1, 2},               // speech
    {20, kCharisma, -1, 2},               // barter
    {20, kLuck, -1, 3},                   // gambling
    {5, kEndurance, kIntelligence, 1},    // outdoorsman
}};

// SPECIAL requirements in S, P, E, C, I, A, L order.
constexpr std::array<int32_t, kSpecialCount> Needs(int32_t s, int32_t p, int32_t e, int32_t c, int32_t i, int32_t a,
                                                   int32_t l) {
  return {s, p, e, c, i, a, l};
}
constexpr std::array<int32_t, kSpecialCount> kNone{};
constexpr PerkRule kEffect{-1, 1};

constexpr std::array<PerkRule, kPerkCount> kPerks = {{
    {1, 3, -1, 0, Needs(0, 5, 0, 0, 0, 0, 0)},             // awareness
    {1, 6, -1, 0, Needs(0, 0, 0, 0, 0, 6, 0)},             // bonus HtH attacks
    {3, 3, -1, 0, Needs(6, 0, 0, 0, 0, 6, 0)},             // bonus HtH damage
    {3, 6, -1, 0, Needs(0, 0, 0, 0, 0, 5, 0)},             // bonus move
    {2, 6, -1, 0, Needs(0, 0, 0, 0, 0, 6, 6)},             // bonus ranged damage
    {1, 9, -1, 0, Needs(0, 6, 0, 0, 6, 7, 0)},             // bonus rate of fire
    {3, 3, -1, 0, Needs(0, 6, 0, 0, 0, 0, 0)},             // earlier sequence
    {3, 3, -1, 0, Needs(0, 0, 6, 0, 0, 0, 0)},             // faster healing
    {3, 6, -1, 0, Needs(0, 0, 0, 0, 0, 0, 6)},             // more criticals
    {3, 3, -1, 0, Needs(0, 6, 0, 0, 0, 0, 0)},             // night vision
    {3, 3, -1, 0, Needs(0, 0, 0, 6, 0, 0, 0)},             // presence
    {3, 6, -1, 0, Needs(0, 0, 6, 0, 4, 0, 0)},             // rad resistance
    {3, 3, -1, 0, Needs(0, 0, 6, 0, 0, 0, 6)},             // toughness
    {3, 3, -1, 0, Needs(6, 0, 6, 0, 0, 0, 0)},             // strong back
    {2, 6, -1, 0, Needs(0, 7, 0, 0, 6, 0, 0)},             // sharpshooter
    {1, 6, kSneak, 50, Needs(0, 0, 0, 0, 0, 6, 0)},        // silent running
    {3, 3, kOutdoorsman, 40, Needs(0, 0, 6, 0, 6, 0, 0)},  // survivalist
    {1, 9, kBarter, 60, Needs(0, 0, 0, 7, 0, 0, 0)},       // master trader
    {3, 6, -1, 0, Needs(0, 0, 0, 0, 6, 0, 0)},             // educated
    {3, 3, kFirstAid, 40, Needs(0, 7, 0, 0, 5, 6, 0)},     // healer
    {1, 6, -1, 0, Needs(0, 0, 0, 0, 0, 0, 8)},             // fortune finder
    {1, 9, -1, 0, Needs(0, 6, 0, 0, 0, 4, 6)},             // better criticals
    {1, 6, -1, 0, Needs(0, 7, 0, 0, 5, 0, 0)},             // empathy
    {1, 18, kUnarmed, 80, Needs(8, 0, 0, 0, 0, 8, 0)},     // slayer
    {1, 18, kSmallGuns, 80, Needs(0, 8, 0, 0, 0, 8, 0)},   // sniper
    {1, 18, kSneak, 80, Needs(0, 0, 0, 0, 0, 10, 0)},      // silent death
    {3, 12, -1, 0, Needs(0, 0, 0, 0, 0, 5, 0)},            // action boy
    {1, 15, -1, 0, kNone},                                 // mental block
    {3, 12, -1, 0, Needs(0, 0, 4, 0, 0, 0, 0)},            // lifegiver
    {2, 9, -1, 0, Needs(0, 0, 0, 0, 0, 4, 0)},             // dodger
    {1, 6, -1, 0, Needs(0, 0, 3, 0, 0, 0, 0)},             // snakeater
    {1, 12, -1, 0, kNone},                                 // mr fixit
    {1, 12, -1, 0, kNone},                                 // medic
    {1, 12, -1, 0, kNone},                                 // master thief
    {1, 12, -1, 0, kNone},                                 // speaker
    {3, 6, -1, 0, kNone},                                  // heave ho
    {1, 6, -1, 0, Needs(0, 4, 0, 0, 0, 0, 0)},             // friendly foe
    {1, 9, kSneak, 80, Needs(0, 0, 0, 0, 0, 8, 0)},        // pickpocket
    {1, 6, kSneak, 60, kNone},                             // ghost
    {1, 12, -1, 0, Needs(0, 0, 0, 10, 0, 0, 0)},           // cult of personality
    {1, 9, -1, 0, Needs(0, 0, 0, 0, 0, 0, 8)},             // scrounger
    {1, 9, -1, 0, kNone},                                  // explorer
    {1, 9, -1, 0, Needs(0, 0, 5, 0, 0, 0, 0)},             // flower child
    {2, 6, kOutdoorsman, 40, Needs(0, 0, 6, 0, 0, 0, 0)},  // pathfinder
    {1, 9, kOutdoorsman, 25, Needs(0, 0, 0, 0, 5, 0, 0)},  // animal friend
    {1, 3, -1, 0, Needs(0, 8, 0, 0, 0, 0, 0)},             // scout
    {1, 6, -1, 0, Needs(0, 0, 0, 0, 0, 0, 7)},             // mysterious stranger
    {3, 6, -1, 0, Needs(0, 6, 0, 0, 0, 0, 0)},             // ranger
    {3, 3, -1, 0, Needs(0, 0, 0, 0, 0, 5, 0)},             // quick pockets
    {3, 3, -1, 0, Needs(0, 0, 0, 0, 4, 0, 0)},             // smooth talker
    {3, 3, -1, 0, Needs(0, 0, 0, 0, 4, 0, 0)},             // swift learner
    {1, 12, -1, 0, kNone},                                 // tag
    {1, 9, -1, 0, kNone},                                  // mutate
    kEffect,
    kEffect,
    kEffect,
    kEffect,
    kEffect,  // the five addictions
    kEffect,
    kEffect,
    kEffect,
    kEffect,  // the weapons' perks
    kEffect,
    kEffect,  // powered and combat armor
}};

}  // namespace

const std::array<StatRule, kStatCount>& StatRules() { return kStats; }
const std::array<SkillRule, kSkillCount>& SkillRules() { return kSkills; }
const std::array<PerkRule, kPerkCount>& PerkRules() { return kPerks; }

}  // namespace tarnel::rules
