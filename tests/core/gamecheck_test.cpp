// The game check, rule by rule: each case takes the demo's first slot,
// changes what its rule looks at and expects the check to find a problem of
// that rule at that key, brought in by the change, and the rule's fix, as
// one step, to take it away; the demo's saves break nothing.
#include "rules/gamecheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "../sessionaccess.h"
#include "demoinstall.h"
#include "gamedata/prototypecache.h"
#include "savegame/savechecks.h"
#include "savegame/savelayout.h"
#include "savegame/sections.h"
#include "tempfiles.h"

namespace tarnel {
namespace {

using rules::CheckProblem;
using rules::Severity;

// The demo's first slot holds a weapon, ammunition, a bag holding a drug and
// a bag with a key, and armour, in that order.
enum Entry { kWeapon = 0, kAmmo = 1, kBag = 2, kKey = 5, kArmor = 6 };

class DemoSlot {
 public:
  DemoSlot() : editor_(exe_.path()) {
    kit::WriteDemoInstallation(game_.path());
    EXPECT_EQ(editor_.install().LoadGame(game_.path()), GameInstall::GameLoad::Loaded);
    // The weapon's magazine: 20 rounds.
    EditableTables(editor_).items.WriteByIndex(*PidListPosition(Pid(kWeapon)), kItemAmmoCapacityOffset, kMagazine);
    // The first misc item: 20 charges at most.
    EditableTables(editor_).items.WriteByIndex(*PidListPosition(MiscPid()), kItemMaxChargesOffset, kMostCharges);
  }
  TestEditor& Open(const std::string& slot) {
    EXPECT_TRUE(editor_.OpenSlot(slot).ok());
    return editor_;
  }

  int32_t Pid(Entry entry) {
    if (!editor_.save().loaded()) Open("SLOT01");
    return EditableSave(editor_).GetInt(save::kPlayerSection, Offset(entry) + item::kPid);
  }
  size_t Offset(Entry entry) const { return editor_.Inventory().entries.at(entry).offset; }
  int32_t MiscPid() const { return editor_.install().tables().items.ItemsOfType(item::kMisc, 0).at(0) + 1; }

  static constexpr int32_t kMagazine = 20;
  static constexpr int32_t kMostCharges = 20;

 private:
  kit::TempDir game_, exe_;
  TestEditor editor_;
};

DemoSlot& Demo() {
  static DemoSlot demo;
  return demo;
}

struct Case {
  std::string rule;
  // Changes the loaded save; answers the key the problem names.
  std::function<std::string(TestEditor& editor, SaveDatFile& save)> change;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.rule; }

std::string At(int section, size_t offset) {
  return "section." + std::to_string(section) + "+" + std::to_string(offset);
}

// Sets an int of a section, answering its key.
std::string SetInt(SaveDatFile& save, int section, size_t offset, int32_t value) {
  save.SetInt(section, offset, value);
  return At(section, offset);
}
std::string SetEntryWord(SaveDatFile& save, Entry entry, size_t word, int32_t value) {
  return SetInt(save, save::kPlayerSection, Demo().Offset(entry) + word, value);
}
// The key, of an entry as large as a misc item's, made the first misc item
// holding `charges`.
std::string SetMiscCharges(SaveDatFile& save, int32_t charges) {
  SetEntryWord(save, kKey, item::kPid, Demo().MiscPid());
  return SetEntryWord(save, kKey, item::kCharges, charges);
}
std::string SetField(TestEditor& editor, const std::string& key, int64_t value) {
  EXPECT_TRUE(editor.SetFieldInt(key, value).ok()) << key;
  return key;
}

class GameCheck : public testing::TestWithParam<Case> {};

TEST_P(GameCheck, findsWhatTheChangeBroughtIn) {
  const Case& c = GetParam();
  TestEditor& editor = Demo().Open("SLOT01");
  const std::string key = c.change(editor, EditableSave(editor));
  const std::vector<CheckProblem> introduced = editor.IntroducedProblems();
  const auto found = std::find_if(introduced.begin(), introduced.end(),
                                  [&](const CheckProblem& p) { return p.rule == c.rule && p.key == key; });
  ASSERT_NE(found, introduced.end()) << "no " << c.rule << " at " << key;
  EXPECT_FALSE(found->message.empty());
  const auto rule = std::find_if(rules::CheckRules().begin(), rules::CheckRules().end(),
                                 [&](const rules::CheckRule& r) { return r.id == c.rule; });
  ASSERT_NE(rule, rules::CheckRules().end());
  EXPECT_EQ(found->severity, rule->severity);
  EXPECT_EQ(found->fix.kind, rule->fix);
  if (rule->fix == rules::FixKind::None) {
    EXPECT_FALSE(editor.ApplyFix(*found).ok());
    return;
  }
  // The fix is one step of the history, and the problem is gone.
  const size_t steps = editor.history().done();
  ASSERT_TRUE(editor.ApplyFix(*found).ok());
  EXPECT_EQ(editor.history().done(), steps + 1);
  const std::vector<CheckProblem> after = editor.Check();
  EXPECT_TRUE(std::none_of(after.begin(), after.end(),
                           [&](const CheckProblem& p) { return p.rule == c.rule && p.key == key; }));
}

const Case kCases[] = {
    // What breaks the game.
    {"death-flags",
     [](TestEditor&, SaveDatFile& s) { return SetInt(s, save::kPlayerSection, save::kCrippledOffset, 0x80); }},
    {"death-flags",
     [](TestEditor&, SaveDatFile& s) { return SetInt(s, save::kPlayerSection, save::kCrippledOffset, 0x01 | 0x40); }},
    {"hit-points-without-life", [](TestEditor& e, SaveDatFile&) { return SetField(e, "player.hit_points", 0); }},
    {"inventory-room",
     [](TestEditor&, SaveDatFile& s) { return SetInt(s, save::kPlayerSection, save::kPlayerInventoryCapacity, 3); }},
    {"container-room", [](TestEditor&, SaveDatFile& s) { return SetEntryWord(s, kBag, item::kContentsCapacity, 1); }},
    {"item-without-prototype",
     [](TestEditor&, SaveDatFile& s) { return SetEntryWord(s, kArmor, item::kPid, 0x00000FFF); }},
    {"ammunition-that-is-none",
     [](TestEditor&, SaveDatFile& s) {
       SetEntryWord(s, kWeapon, item::kLoadedAmmo, 5);
       return SetEntryWord(s, kWeapon, item::kLoadedAmmoPid, Demo().Pid(kArmor));
     }},
    {"weapon-past-ammo-bar",
     [](TestEditor&, SaveDatFile& s) { return SetEntryWord(s, kWeapon, item::kLoadedAmmo, 22); }},
    {"trait-out-of-range",
     [](TestEditor&, SaveDatFile& s) {
       SetInt(s, save::kTraitsSection, 4, 16);
       return std::string("player.trait2");
     }},
    {"party-too-large",
     [](TestEditor&, SaveDatFile& s) { return SetInt(s, save::kRestSection, kRestBeforeParty, 21); }},
    // The one event of the slot: its type, after the count and the time.
    {"event-of-unknown-type", [](TestEditor&, SaveDatFile& s) { return SetInt(s, save::kEventQueueSection, 8, 13); }},
    {"active-hand-out-of-range",
     [](TestEditor&, SaveDatFile& s) {
       const size_t hand = s.Section(save::kRestSection)->bytes.size() - kRestInterfaceSize + kActiveHandInInterface;
       return SetInt(s, save::kRestSection, hand, 2);
     }},
    {"negative-level", [](TestEditor& e, SaveDatFile&) { return SetField(e, "player.level", -1); }},
    {"map-name-too-long",
     [](TestEditor& e, SaveDatFile&) {
       EXPECT_TRUE(e.SetFieldText("header.map_name", "SHADYEAST.SAV").ok());
       return std::string("header.map_name");
     }},
    {"map-name-too-long",
     [](TestEditor& e, SaveDatFile&) {
       const std::string list = std::string("\0\0\0\1SHADYEAST.SAV\0\0\0\0\0", 22);
       EXPECT_TRUE(
           e.ApplySection(save::kMapListSection, {reinterpret_cast<const uint8_t*>(list.data()), list.size()}).ok());
       return At(save::kMapListSection, 4);
     }},
    {"player-name-without-end",
     [](TestEditor& e, SaveDatFile&) {
       EXPECT_TRUE(e.SetFieldText("header.player_name", std::string(32, 'A')).ok());
       return std::string("header.player_name");
     }},
    {"world-map-position-outside",
     [](TestEditor&, SaveDatFile& s) {
       s.Section(save::kWorldMapSection)->Resize(48);  // this game's saves leave it empty
       SetInt(s, save::kWorldMapSection, save::kWorldMapYOffset, 1500);
       return std::string("worldmap.y");
     }},
    {"misc-past-charge-bar", [](TestEditor&, SaveDatFile& s) { return SetMiscCharges(s, 22); }},
    {"player-rotation-out-of-range",
     [](TestEditor&, SaveDatFile& s) { return SetInt(s, save::kPlayerSection, save::kPlayerRotationOffset, 6); }},
    // The slot's script event made a radiation event (both hold 8 bytes of
    // data) of level 7.
    {"radiation-level-out-of-range",
     [](TestEditor&, SaveDatFile& s) {
       SetInt(s, save::kEventQueueSection, 8, kRadiationEventType);
       return SetInt(s, save::kEventQueueSection, 4 + kEventDataOffset, 7);
     }},
    // What the game changes.
    {"statistic-out-of-range", [](TestEditor& e, SaveDatFile&) { return SetField(e, "stat.strength", 50); }},
    {"derived-statistic-differs", [](TestEditor& e, SaveDatFile&) { return SetField(e, "stat.armor_class", 9); }},
    {"hit-points-over-maximum", [](TestEditor& e, SaveDatFile&) { return SetField(e, "player.hit_points", 31); }},
    {"level-zero", [](TestEditor& e, SaveDatFile&) { return SetField(e, "player.level", 0); }},
    {"level-against-experience", [](TestEditor& e, SaveDatFile&) { return SetField(e, "player.level", 2); }},
    {"level-against-experience", [](TestEditor& e, SaveDatFile&) { return SetField(e, "player.level", 4); }},
    {"perk-rank-above-maximum", [](TestEditor& e, SaveDatFile&) { return SetField(e, "perk.awareness", 9); }},
    {"skill-tagged-twice", [](TestEditor& e, SaveDatFile&) { return SetField(e, "player.tag3", 0); }},
    {"quantity-below-one", [](TestEditor&, SaveDatFile& s) { return SetEntryWord(s, kAmmo, item::kQuantity, 0); }},
    {"weapon-past-magazine",
     [](TestEditor&, SaveDatFile& s) { return SetEntryWord(s, kWeapon, item::kLoadedAmmo, 21); }},
    {"weight-over-carry-limit",
     [](TestEditor&, SaveDatFile& s) {
       SetEntryWord(s, kArmor, item::kQuantity, 100);  // leather armour weighs 8
       return std::string("stat.carry_weight");
     }},
    {"misc-past-charges", [](TestEditor&, SaveDatFile& s) { return SetMiscCharges(s, 21); }},
    {"player-tile-outside",
     [](TestEditor&, SaveDatFile& s) { return SetInt(s, save::kPlayerSection, save::kPlayerTileOffset, 40000); }},
    {"player-tile-outside",
     [](TestEditor&, SaveDatFile& s) { return SetInt(s, save::kPlayerSection, save::kPlayerElevationOffset, 3); }},
    {"player-pid-other",
     [](TestEditor&, SaveDatFile& s) { return SetInt(s, save::kPlayerSection, save::kPlayerPidOffset, 0x01000005); }},
    // First Aid's first slot, later than the slot's game time of 2000000.
    {"skill-use-after-game-time",
     [](TestEditor&, SaveDatFile& s) {
       return SetInt(s, save::kRestSection, kRestSkillUses + 4 * 6 * kSkillUseSlots, 3000000);
     }},
};

INSTANTIATE_TEST_SUITE_P(Rules, GameCheck, testing::ValuesIn(kCases));

TEST(GameCheckTable, everyRuleHasACase) {
  for (const rules::CheckRule& rule : rules::CheckRules())
    EXPECT_TRUE(std::any_of(std::begin(kCases), std::end(kCases), [&](const Case& c) { return c.rule == rule.id; }))
        << rule.id;
}

TEST(GameCheckTable, theDemoSavesBreakNothing) {
  for (const char* slot : {"SLOT01", "SLOT02", "SLOT03"}) {
    const std::vector<CheckProblem> problems = Demo().Open(slot).Check();
    for (const CheckProblem& problem : problems)
      EXPECT_NE(problem.severity, Severity::Breaks) << slot << ": " << problem.key << ": " << problem.message;
  }
}

}  // namespace
}  // namespace tarnel
