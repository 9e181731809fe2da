// The field catalog and the editor's edits by key: where each key lies in a
// save of the test kit, how flags, names and texts are read and written, and
// that an edit changes exactly the field's bytes or nothing at all.
#include "savegame/fieldcatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>

#include "../sessionaccess.h"
#include "platform/bytes.h"
#include "savebuilder.h"
#include "session/fieldtitle.h"
#include "session/gametables.h"
#include "session/saveeditor.h"
#include "slotfixture.h"

namespace tarnel {
namespace {

using kit::Bytes;

// The valid keys run from global.0 to global.9, so global.10 is the first one past the end. The
// game written by Open and the direct calls to SaveFields and FindSaveField must agree on this
// count.
constexpr int kGlobals = 10;

// A slot of the test kit, every value the catalog names set apart from its
// neighbours so that a wrong offset reads the wrong number.
kit::SaveContent DistinctContent() {
  kit::SaveContent content;
  content.header = {"Tandi's Friend", "Raiders cleared", 7654321, "RAIDERS.SAV", {}};
  content.maps = {"V13ENT.SAV", "RAIDERS.SAV"};
  // Global n holds 1000 + n, so global.7 starts as 1007, the value aGlobalIsWrittenIntoBothCopies
  // counts on when it expects every byte to change.
  for (int i = 0; i < kGlobals; ++i) content.globals[static_cast<size_t>(i)] = 1000 + i;
  content.hitPoints = 41;
  content.radiation = 42;
  content.poison = 43;
  // Entry n holds 100 + n: stat.luck, entry 6, reads 106 and stat.gender, entry 34, reads 134.
  for (int i = 0; i < 35; ++i) content.baseStats[static_cast<size_t>(i)] = 100 + i;
  for (int i = 0; i < 15; ++i) content.kills[static_cast<size_t>(i)] = 300 + i;
  // Ranks repeat every four perks, so neighbours still differ: entry 2 holds 2, and entry 63 holds
  // 63 % 4 = 3.
  for (int i = 0; i < 64; ++i) content.perks[static_cast<size_t>(i)] = i % 4;
  content.tags[0] = 2;
  content.tags[1] = 17;
  // The -1 sits between two set slots, so that a reader which stops at it or skips it would get
  // tag4 wrong.
  content.tags[2] = -1;
  content.tags[3] = 9;
  content.traits[0] = 15;
  content.traits[1] = 3;
  content.skillPoints = 7;
  content.level = 6;
  content.experience = 21000;
  return content;
}

// Tests built on this fixture call Open first; it writes a one-slot game and loads it. The helpers
// then read the loaded save directly, giving the tests a view of the bytes that does not depend on
// the catalog under test.
class FieldCatalog : public SlotFixture {
 protected:
  void Open(const kit::SaveContent& content = DistinctContent()) {
    kit::SlotGame(game_.path(), kit::NumberedGlobals(kGlobals))
        .Loose(kit::SlotPath("SLOT01"), kit::BuildSave(content))
        .Write();
    OpenSlot("SLOT01");
    // A fatal assertion here returns from Open only. The test that called it goes on, so its later
    // failures may follow from this one.
    ASSERT_TRUE(editor_->save().faults.empty());
  }
  // Returned by value, so a result taken before an edit stays as it was and can be compared with a
  // later one.
  Bytes File() const { return editor_->save().Bytes(); }
  // Turns an offset within a section into one within the whole file. The section's start is looked
  // up at each call, so the result holds for the save as it is at that moment.
  size_t FileOffset(int section, size_t offset) const {
    return static_cast<size_t>(editor_->save().SectionOffset(section)) + offset;
  }
  // The file offsets at which `after` differs from `before` (same size).
  static std::vector<size_t> Changed(const Bytes& before, const Bytes& after) {
    // A size mismatch is reported without stopping the test, which is why the loop below is
    // bounded by the shorter of the two.
    EXPECT_EQ(before.size(), after.size());
    std::vector<size_t> changed;
    for (size_t i = 0; i < std::min(before.size(), after.size()); ++i)
      if (before[i] != after[i]) changed.push_back(i);
    return changed;
  }
  int32_t Word(int section, size_t offset) const { return editor_->save().GetInt(section, offset); }
};

// One expected catalog row: where a key's bytes lie and what they hold. It is written out by hand
// so that the catalog is checked against independent numbers.
struct Place {
  const char* key;
  FieldKind kind;
  int section;
  // Counted from the start of the section, not of the file; FileOffset adds the section's own
  // start.
  size_t offset;
  int32_t value;  // in DistinctContent(); texts 0
};

// Each key is checked twice: through the editor, and by decoding the file's bytes at the expected
// place. An offset wrong in both the reading and the writing of a field would pass a plain round
// trip, but not this.
TEST_F(FieldCatalog, keysLieWhereTheSaveHoldsTheirValues) {
  Open();
  // List entries are four bytes apart. In section 7 the statistics start at 8, so stat.gender is
  // at 8 + 4 * 34 = 144; the 35 bonuses follow at 148 and the skills at 148 + 4 * 35 = 288, which
  // puts skill.outdoorsman, entry 17, at 356.
  const Place places[] = {
      {"header.player_name", FieldKind::Text, 0, 29, 0},
      {"header.save_name", FieldKind::Text, 0, 61, 0},
      {"header.game_time", FieldKind::Int32, 0, 107, 7654321},
      {"header.map_name", FieldKind::Text, 0, 115, 0},
      {"player.hit_points", FieldKind::Int32, 6, 116, 41},
      {"player.radiation", FieldKind::Int32, 6, 120, 42},
      {"player.poison", FieldKind::Int32, 6, 124, 43},
      {"player.ghost_mode", FieldKind::Flag, 6, 36, 0},
      {"player.crippled_eyes", FieldKind::Flag, 6, 100, 0},
      {"player.crippled_left_leg", FieldKind::Flag, 6, 100, 0},
      {"player.skill_points", FieldKind::Int32, 14, 0, 7},
      {"player.level", FieldKind::Int32, 14, 4, 6},
      {"player.experience", FieldKind::Int32, 14, 8, 21000},
      {"player.tag1", FieldKind::Enum, 9, 0, 2},
      {"player.tag2", FieldKind::Enum, 9, 4, 17},
      {"player.tag3", FieldKind::Enum, 9, 8, -1},
      {"player.tag4", FieldKind::Enum, 9, 12, 9},
      {"player.trait1", FieldKind::Enum, 16, 0, 15},
      {"player.trait2", FieldKind::Enum, 16, 4, 3},
      {"stat.strength", FieldKind::Int32, 7, 8, 100},
      {"stat.luck", FieldKind::Int32, 7, 32, 106},
      {"stat.gender", FieldKind::Int32, 7, 144, 134},
      {"bonus.strength", FieldKind::Int32, 7, 148, 0},
      {"bonus.gender", FieldKind::Int32, 7, 284, 0},
      {"skill.small_guns", FieldKind::Int32, 7, 288, 0},
      {"skill.outdoorsman", FieldKind::Int32, 7, 356, 0},
      {"perk.awareness", FieldKind::Int32, 11, 0, 0},
      {"perk.bonus_hth_damage", FieldKind::Int32, 11, 8, 2},
      {"perk.combat_armor", FieldKind::Int32, 11, 252, 3},
      {"kills.man", FieldKind::Int32, 8, 0, 300},
      {"kills.deathclaw", FieldKind::Int32, 8, 52, 313},
      {"kills.plant", FieldKind::Int32, 8, 56, 314},
      {"global.0", FieldKind::Int32, 3, 0, 1000},
      {"global.9", FieldKind::Int32, 3, 36, 1009},
      {"worldmap.x", FieldKind::Int32, 20, 8, 0},
      {"worldmap.y", FieldKind::Int32, 20, 12, 0},
      {"worldmap.car_city", FieldKind::Int32, 20, 36, 0},
      {"worldmap.car_fuel", FieldKind::Int32, 20, 40, 0},
      {"character.pick_perk", FieldKind::Flag, 19, 4, 0},
  };
  const Bytes file = File();
  for (const Place& place : places) {
    SCOPED_TRACE(place.key);
    const std::optional<SaveField> field = editor().Field(place.key);
    ASSERT_TRUE(field.has_value());
    EXPECT_EQ(field->key, place.key);
    EXPECT_EQ(field->kind, place.kind);
    // Texts carry 0 in the table only as a filler; their contents are compared as strings further
    // down.
    if (place.kind != FieldKind::Text) {
      EXPECT_EQ(editor().FieldInt(place.key), place.value);
    }
    // The section's bytes as the file holds them, read without the catalog
    // (this game's saves leave sections 19 and 20 empty).
    if (place.section == 19 || place.section == 20) continue;
    const uint8_t* bytes = file.data() + FileOffset(place.section, place.offset);
    // Flags are left out, because their word or byte can hold other bits and need not equal the 0
    // or 1 the editor reports.
    if (place.kind == FieldKind::Int32 || place.kind == FieldKind::Enum) {
      EXPECT_EQ(ReadI32BE(bytes), place.value);
    }
    if (place.kind == FieldKind::Text) {
      // Building the string this way stops at the first NUL, so it works only while the text is
      // shorter than its field, as all three in DistinctContent are.
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes)), editor().FieldText(place.key));
    }
  }
  EXPECT_EQ(editor().FieldText("header.player_name"), "Tandi's Friend");
  EXPECT_EQ(editor().FieldText("header.save_name"), "Raiders cleared");
  EXPECT_EQ(editor().FieldText("header.map_name"), "RAIDERS.SAV");
  // Both body parts share the word at offset 100 of section 6, so the mask is all that tells them
  // apart.
  EXPECT_EQ(editor().Field("player.crippled_eyes")->mask, 0x40);
  EXPECT_EQ(editor().Field("player.crippled_left_leg")->mask, 0x04);
  // Eighteen names cover the tag values 0 to 17 and sixteen the trait values 0 to 15. The value -1
  // is also accepted but has no name of its own.
  EXPECT_EQ(editor().Field("player.tag1")->names.size(), 18u);
  EXPECT_EQ(editor().Field("player.trait1")->names.size(), 16u);
}

TEST_F(FieldCatalog, theCatalogListsEachKeyOnceInItsOrder) {
  const std::vector<SaveField> fields = SaveFields(kGlobals);
  // Header 4, player 3 + ghost mode + 5 body parts, level 3, tags 4, traits
  // 2, 35 + 35 statistics, 18 skills, 64 perks, 15 kill counters, the
  // globals, the world map 4 and the pick-a-perk flag.
  EXPECT_EQ(fields.size(), 4u + 9u + 3u + 4u + 2u + 70u + 18u + 64u + 15u + kGlobals + 4u + 1u);
  // Inserting a key that is already there returns false in `second`, which is how a duplicate
  // shows up below.
  std::set<std::string> keys;
  for (const SaveField& field : fields) {
    SCOPED_TRACE(field.key);
    EXPECT_TRUE(keys.insert(field.key).second);
    // Only lower-case letters, digits, underscores and dots may appear, so a key that breaks this
    // pattern fails here as soon as it joins the catalog.
    EXPECT_TRUE(std::all_of(field.key.begin(), field.key.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    }));
    // Looking a key up must lead back to the same field, so the list and the lookup cannot drift
    // apart.
    const std::optional<SaveField> found = FindSaveField(field.key, kGlobals);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->key, field.key);
  }
  EXPECT_EQ(fields.front().key, "header.player_name");
  EXPECT_EQ(fields.back().key, "character.pick_perk");
  const auto firstGlobal =
      std::find_if(fields.begin(), fields.end(), [](const SaveField& f) { return f.key == "global.0"; });
  ASSERT_NE(firstGlobal, fields.end());
  // The globals form one unbroken run: kills.plant stands right before global.0, and the entry ten
  // places after global.0 is worldmap.x.
  EXPECT_EQ((firstGlobal - 1)->key, "kills.plant");
  EXPECT_EQ((firstGlobal + kGlobals)->key, "worldmap.x");
  // Without globals only their run disappears: 204 fields become 194.
  EXPECT_EQ(SaveFields(0).size(), fields.size() - kGlobals);
}

// The expected description of a field apart from its place in the save: which list it belongs to,
// which part of the save it is filed under and where its title comes from.
struct Row {
  const char* key;
  FieldGroup group;
  // Zero-based position in the group's list, or -1 for a field that stands alone. Tags and traits
  // count from 1 in their keys, so player.tag3 is entry 2.
  int entry;
  // Empty for fields that belong to no part, as with worldmap.car_fuel.
  std::optional<SavePart> part;
  FieldTitleSource title;
};

// Needs no save, since all of this follows from the key and the number of globals. The table
// samples each group; the loop at the end then covers the whole catalog.
TEST(FieldCatalogRows, eachFieldKnowsItsGroupEntryPartAndTitleSource) {
  using G = FieldGroup;
  using T = FieldTitleSource;
  const Row rows[] = {
      {"header.save_name", G::Header, -1, SavePart::Header, T::KeyWords},
      {"header.game_time", G::Header, -1, SavePart::Header, T::KeyWords},
      {"player.hit_points", G::Player, -1, SavePart::Stats, T::KeyWords},
      {"player.experience", G::Player, -1, SavePart::Stats, T::KeyWords},
      {"character.pick_perk", G::Player, -1, SavePart::Perks, T::KeyWords},
      {"player.crippled_right_arm", G::Crippled, 1, SavePart::Stats, T::KeyWords},
      {"player.tag3", G::TagSkill, 2, SavePart::Skills, T::KeyWords},
      {"player.trait2", G::Trait, 1, SavePart::Traits, T::KeyWords},
      {"stat.luck", G::Stat, 6, SavePart::Stats, T::StatName},
      {"bonus.gender", G::Bonus, 34, SavePart::Stats, T::StatBonusName},
      {"skill.outdoorsman", G::Skill, 17, SavePart::Skills, T::SkillName},
      {"perk.toughness", G::Perk, 12, SavePart::Perks, T::PerkName},
      {"kills.plant", G::Kills, 14, SavePart::Stats, T::KillTypeName},
      {"global.9", G::Global, 9, SavePart::Globals, T::GlobalName},
      {"worldmap.car_fuel", G::WorldMap, -1, std::nullopt, T::KeyWords},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    const std::optional<SaveField> field = FindSaveField(row.key, kGlobals);
    ASSERT_TRUE(field.has_value());
    EXPECT_EQ(field->group, row.group);
    EXPECT_EQ(field->entry, row.entry);
    EXPECT_EQ(field->part, row.part);
    EXPECT_EQ(field->title, row.title);
  }
  // A list's entry n is the field of the list's key for n.
  const std::pair<FieldGroup, std::string (*)(int)> lists[] = {
      {G::Stat, StatKey},
      {G::Bonus, BonusKey},
      {G::Skill, SkillKey},
      {G::Perk, PerkKey},
      {G::Kills, KillsKey},
      {G::Crippled, CrippledKey},
      {G::Global, [](int n) { return GlobalKey(static_cast<uint32_t>(n)); }},
      {G::TagSkill, [](int n) { return "player.tag" + std::to_string(n + 1); }},
      {G::Trait, [](int n) { return "player.trait" + std::to_string(n + 1); }},
  };
  // Ties entry and key together for every field: the key built from the group and entry must be
  // the field's own. An entry off by one would give the name of its neighbour.
  for (const SaveField& field : SaveFields(kGlobals)) {
    SCOPED_TRACE(field.key);
    const auto list =
        std::find_if(std::begin(lists), std::end(lists), [&](const auto& l) { return l.first == field.group; });
    if (list == std::end(lists)) {
      // A group without a key function above is a set of single fields, and those must not claim a
      // list position.
      EXPECT_EQ(field.entry, -1);
    } else {
      EXPECT_EQ(list->second(field.entry), field.key);
    }
  }
}

TEST(FieldTitles, aFieldIsTitledByTheGamesNameOfItsEntryElseByItsKeysWords) {
  GameTables tables;
  // The tables are deliberately short. Entry 1, Perception, has a name, while stat.luck is entry 6
  // and must fall back to the words of its key.
  tables.statNames = {"Strength", "Perception"};
  tables.skillNames = {"Small Guns"};
  tables.perkNames = {"Awareness"};
  tables.killTypeNames = {"Man"};
  // Globals are numbered in the order of their lines, so the second one is global.1. Nothing names
  // number 23, which therefore gets the generic title.
  ParseGam(tables.globals, "GVAR_PLAYER_REPUTATION :=0;\r\nGVAR_VAULT_WATER :=150;\r\n");
  const std::pair<const char*, const char*> titles[] = {
      {"stat.perception", "Perception"},
      {"bonus.strength", "Strength bonus"},
      {"skill.small_guns", "Small Guns"},
      {"perk.awareness", "Awareness"},
      {"kills.man", "Kills of Man"},
      {"global.1", "GVAR_VAULT_WATER (1)"},
      {"global.23", "Global variable 23"},
      // Entries the game's tables do not name, and the single fields.
      {"stat.luck", "Luck"},
      {"skill.big_guns", "Big guns"},
      {"kills.woman", "Woman"},
      {"player.hit_points", "Hit points"},
      {"player.crippled_eyes", "Crippled eyes"},
      {"player.tag1", "Tag1"},
      {"character.pick_perk", "Pick perk"},
  };
  // The prefix goes with the game's name only: kills.man becomes "Kills of Man", but the unnamed
  // kills.woman is just "Woman".
  for (const auto& [key, title] : titles) EXPECT_EQ(FieldTitleOf(tables, key), title) << key;
}

TEST_F(FieldCatalog, keysThatNameNoFieldAreBadArgumentsAndChangeNothing) {
  Open();
  const Bytes before = File();
  // A global's number must be in its one plain form: no leading zero, sign or trailing space.
  // 4294967296 is 2^32, which would become 0 if cut to 32 bits and so reach global.0. Other
  // entries check letter case, stray dots and list numbers one past the end.
  for (const char* key : {"global.012", "global.00", "global.10", "global.4294967296", "global.-1", "global.+1",
                          "global.", "global", "global.1 ", "Player.hit_points", "player.hp", "stat.Strength",
                          "stat.strength.", "perk.", "", "player.tag5", "player.trait3", "kills.mutant"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(editor().Field(key).has_value());
    const Outcome set = editor().SetFieldInt(key, 1);
    EXPECT_TRUE(set.badArgument()) << set.problem();
    EXPECT_TRUE(editor().SetFieldText(key, "x").badArgument());
  }
  EXPECT_TRUE(editor().Field("global.9").has_value());
  // The call that takes a number instead of a key must apply the same upper bound: 10 is refused
  // where 9 is the last.
  EXPECT_TRUE(editor().SetGlobal(kGlobals, 1).badArgument());
  EXPECT_EQ(File(), before);
}

// The flag reads as set when either bit of 0x18 is on. Setting it adds 0x10 alone, and clearing it
// removes both bits, since one left behind would still read as set.
TEST_F(FieldCatalog, ghostModeSetsItsOwnBitAndClearsBoth) {
  Open();
  struct Case {
    int32_t before;
    int64_t value;
    int32_t after;
  };
  // The last row carries other bits through both ways: 0x107 gains 0x10 to give 0x117, and 0x11F
  // loses 0x18 to give 0x107. The sign bit in 0x80000008 must survive too.
  const Case cases[] = {
      {0x00, 1, 0x10},   {0x08, 1, 0x18},   {0x10, 1, 0x10},
      {0x08, 0, 0x00},   {0x18, 0, 0x00},   {0x10, 0, 0x00},
      {0x107, 1, 0x117}, {0x11F, 0, 0x107}, {int32_t(0x80000008), 0, int32_t(0x80000000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    // Writes the raw word past the catalog, so that each case starts from bits the flag's own
    // setter might not produce.
    EditableSave(editor()).SetInt(6, 36, c.before);
    EXPECT_EQ(editor().FieldInt("player.ghost_mode"), (c.before & 0x18) != 0 ? 1 : 0);
    ASSERT_TRUE(editor().SetFieldInt("player.ghost_mode", c.value).ok());
    EXPECT_EQ(Word(6, 36), c.after);
    EXPECT_EQ(editor().FieldInt("player.ghost_mode"), c.value);
  }
}

TEST_F(FieldCatalog, eachBodyPartHasItsOwnCrippledBit) {
  Open();
  const char* parts[] = {"eyes", "right_arm", "left_arm", "right_leg", "left_leg"};
  for (int j = 0; j < 5; ++j) {
    const std::string key = std::string("player.crippled_") + parts[j];
    EXPECT_EQ(CrippledKey(j), key);
    // The parts go down one bit at a time, from 0x40 for the eyes through 0x20, 0x10 and 0x08 to
    // 0x04 for the left leg.
    const int32_t bit = 0x40 >> j;
    // Tried once with all other bits clear and once with them set. 0x7C is the five parts together
    // and 0x183 adds bits on both sides of them, giving 0x1FF, so a setter that touches a
    // neighbour is caught either way.
    for (const int32_t others : {int32_t{0}, int32_t(0x7C | 0x183)}) {
      SCOPED_TRACE(key + " among " + std::to_string(others));
      EditableSave(editor()).SetInt(6, 100, others & ~bit);
      EXPECT_EQ(editor().FieldInt(key), 0);
      ASSERT_TRUE(editor().SetFieldInt(key, 1).ok());
      EXPECT_EQ(Word(6, 100), (others & ~bit) | bit);
      EXPECT_EQ(editor().FieldInt(key), 1);
      ASSERT_TRUE(editor().SetFieldInt(key, 0).ok());
      EXPECT_EQ(Word(6, 100), others & ~bit);
    }
  }
}

TEST_F(FieldCatalog, thePickAPerkFlagIsOneByteOfASectionThisGameLeavesEmpty) {
  Open();
  const Bytes before = File();
  EXPECT_EQ(editor().save().size(19), 0);
  const Outcome refused = editor().SetFieldInt("character.pick_perk", 1);
  // The refusal is not a bad argument: key and value are both valid, but this save has no byte to
  // hold them.
  EXPECT_FALSE(refused.ok());
  EXPECT_FALSE(refused.badArgument());
  EXPECT_EQ(File(), before);

  // A save of the later game holds the section: the byte at 4 alone.
  EditableSave(editor()).Section(19)->bytes = {0xAA, 0xBB, 0xCC, 0xDD, 0x00, 0xEE};
  EXPECT_EQ(editor().FieldInt("character.pick_perk"), 0);
  ASSERT_TRUE(editor().SetFieldInt("character.pick_perk", 1).ok());
  EXPECT_EQ(editor().save().Section(19)->bytes, (Bytes{0xAA, 0xBB, 0xCC, 0xDD, 0x01, 0xEE}));
  // Any nonzero byte reads as 1, not just the 0x01 that the setter writes. Clearing must therefore
  // zero the whole byte and not only its lowest bit.
  EditableSave(editor()).Section(19)->bytes[4] = 0x80;
  EXPECT_EQ(editor().FieldInt("character.pick_perk"), 1);
  ASSERT_TRUE(editor().SetFieldInt("character.pick_perk", 0).ok());
  EXPECT_EQ(editor().save().Section(19)->bytes, (Bytes{0xAA, 0xBB, 0xCC, 0xDD, 0x00, 0xEE}));
  EXPECT_TRUE(editor().SetFieldInt("character.pick_perk", 2).badArgument());
  // Five bytes hold it; four do not.
  EditableSave(editor()).Section(19)->bytes = {0, 0, 0, 0, 0};
  EXPECT_TRUE(editor().SetFieldInt("character.pick_perk", 1).ok());
  // The flag is the fifth byte, so a four-byte section ends just before it. The edit must fail and
  // must not lengthen the section.
  EditableSave(editor()).Section(19)->bytes = {0, 0, 0, 0};
  EXPECT_FALSE(editor().SetFieldInt("character.pick_perk", 1).ok());
  EXPECT_EQ(editor().save().Section(19)->bytes, (Bytes{0, 0, 0, 0}));
}

TEST_F(FieldCatalog, valuesOutsideAFieldsRangeAreBadArgumentsAndChangeNothing) {
  Open();
  struct Case {
    const char* key;
    // Wider than the field, so that INT32_MIN - 1 and INT32_MAX + 1 can be computed and passed
    // without overflow, and without being cut back into range on the way.
    int64_t least, most;  // the ends taken
  };
  const Case cases[] = {
      {"player.tag1", -1, 17},
      {"player.trait2", -1, 15},
      {"player.ghost_mode", 0, 1},
      {"player.crippled_right_arm", 0, 1},
      {"player.hit_points", INT32_MIN, INT32_MAX},
      {"global.3", INT32_MIN, INT32_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Taken anew for each case, because the accepted values written at the end of one round stay
    // in the save for the next.
    const Bytes before = File();
    for (const int64_t outside : {c.least - 1, c.most + 1}) {
      const Outcome refused = editor().SetFieldInt(c.key, outside);
      EXPECT_TRUE(refused.badArgument()) << outside;
      EXPECT_NE(refused.problem().find(c.key), std::string::npos) << refused.problem();
    }
    EXPECT_EQ(File(), before);
    // Both ends belong to the range, so each must be accepted and read back unchanged.
    for (const int64_t inside : {c.least, c.most}) {
      ASSERT_TRUE(editor().SetFieldInt(c.key, inside).ok()) << inside;
      EXPECT_EQ(editor().FieldInt(c.key), inside);
    }
  }
  // A text cannot be set as a number nor a number as a text, even when the text would parse, as
  // "7" does.
  EXPECT_TRUE(editor().SetFieldInt("header.save_name", 1).badArgument());
  EXPECT_TRUE(editor().SetFieldText("player.level", "7").badArgument());
}

TEST_F(FieldCatalog, textsFillTheirWidthAndArePaddedWithNuls) {
  Open();
  const size_t at = FileOffset(0, 61);
  // Exactly the width of the field, which leaves no room for a closing NUL. A reader that looked
  // for one would run on into the bytes after it.
  const std::string thirty(30, 'W');
  ASSERT_TRUE(editor().SetFieldText("header.save_name", thirty).ok());
  Bytes file = File();
  EXPECT_EQ(std::string(file.begin() + static_cast<ptrdiff_t>(at), file.begin() + static_cast<ptrdiff_t>(at + 30)),
            thirty);
  EXPECT_EQ(editor().FieldText("header.save_name"), thirty);  // no NUL: it ends at its width

  const Bytes before = File();
  // A lone 0xE9 is not valid UTF-8, so this also shows that the text is stored byte for byte.
  ASSERT_TRUE(editor().SetFieldText("header.save_name", "Caf\xE9").ok());
  file = File();
  EXPECT_EQ(editor().FieldText("header.save_name"), "Caf\xE9");
  // The field was full of W before. All 26 bytes after the new text must be zero, or remains of
  // the old name would stay in the file.
  for (size_t i = 4; i < 30; ++i) EXPECT_EQ(file[at + i], 0) << i;
  for (size_t i : Changed(before, file)) {
    EXPECT_GE(i, at);
    EXPECT_LT(i, at + 30);
  }

  const Bytes unchanged = File();
  EXPECT_TRUE(editor().SetFieldText("header.save_name", std::string(31, 'x')).badArgument());
  EXPECT_TRUE(editor().SetFieldText("header.map_name", std::string(17, 'x')).badArgument());
  // The length is given because the literal alone would end at its NUL and pass just "a". A text
  // with a NUL inside is refused, as it could not be read back whole.
  EXPECT_TRUE(editor().SetFieldText("header.save_name", std::string("a\0b", 3)).badArgument());
  EXPECT_EQ(File(), unchanged);
  ASSERT_TRUE(editor().SetFieldText("header.player_name", "").ok());
  EXPECT_EQ(editor().FieldText("header.player_name"), "");
}

TEST_F(FieldCatalog, aGlobalIsWrittenIntoBothCopies) {
  Open();
  const Bytes before = File();
  ASSERT_TRUE(editor().SetGlobal(7, -123456).ok());
  const Bytes after = File();
  // Global 7 lies at 7 * 4 = 28 in both sections. 1007 is 00 00 03 EF and -123456 is FF FE 1D C0,
  // so four bytes change in each copy. Going through section 3 before 5 lists them in ascending
  // order, as Changed does.
  std::vector<size_t> expected;
  for (const int section : {3, 5})
    for (size_t i = 0; i < 4; ++i)
      if (before[FileOffset(section, 28 + i)] != after[FileOffset(section, 28 + i)])
        expected.push_back(FileOffset(section, 28 + i));
  EXPECT_EQ(Changed(before, after), expected);
  EXPECT_EQ(expected.size(), 8u);  // 1007 and -123456 differ in every byte
  EXPECT_EQ(Word(3, 28), -123456);
  EXPECT_EQ(Word(5, 28), -123456);
  EXPECT_EQ(editor().FieldInt("global.7"), -123456);
  EXPECT_TRUE(editor().CheckLoadedSave().empty());
  // Setting a global by key must reach the second copy as well, not just SetGlobal.
  ASSERT_TRUE(editor().SetFieldInt("global.0", 5).ok());
  EXPECT_EQ(Word(5, 0), 5);
}

TEST_F(FieldCatalog, worldMapFieldsOfASaveWithoutTheSectionAreRefused) {
  Open();
  ASSERT_EQ(editor().save().size(20), 0);
  const Bytes before = File();
  for (const char* key : {"worldmap.x", "worldmap.y", "worldmap.car_city", "worldmap.car_fuel"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(editor().Field(key).has_value());
    // The catalog knows the key whatever the save holds; whether this save has room for the field
    // is a separate question, answered by FieldPresent.
    EXPECT_FALSE(FieldPresent(editor().save(), *editor().Field(key)));
    const Outcome refused = editor().SetFieldInt(key, 5);
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(refused.badArgument());
    EXPECT_NE(refused.problem().find(key), std::string::npos);
    EXPECT_EQ(editor().FieldInt(key), 0);
  }
  EXPECT_EQ(File(), before);
  // A refused edit must not create the section either, which comparing the file with its former
  // bytes might not make plain.
  EXPECT_EQ(editor().save().size(20), 0);
}

// Every field the save holds, set to another value: only its bytes change.
TEST_F(FieldCatalog, anEditChangesExactlyTheFieldsBytes) {
  Open();
  for (const SaveField& field : editor().Fields()) {
    // Skips fields whose section is empty in this save; the tests for sections 19 and 20 cover
    // their refusal.
    if (!FieldPresent(editor().save(), field)) continue;
    SCOPED_TRACE(field.key);
    const Bytes before = File();
    Outcome set;
    if (field.kind == FieldKind::Text) {
      set = editor().SetFieldText(field.key, editor().FieldText(field.key) == "Q" ? "R" : "Q");
    } else {
      const int32_t old = editor().FieldInt(field.key);
      // Inverting a number changes all of its bytes. Flags and enums have narrow ranges, so they
      // move between 0 and 1 instead: an enum at -1 or 17 goes to 0, which is valid and different.
      set = editor().SetFieldInt(field.key, field.kind == FieldKind::Int32 ? ~old : old == 0 ? 1 : 0);
    }
    ASSERT_TRUE(set.ok()) << set.problem();
    const std::vector<size_t> changed = Changed(before, File());
    // Without this, an edit that reports success and writes nothing would pass the loop below.
    EXPECT_FALSE(changed.empty());
    for (const size_t i : changed) {
      const bool inField =
          i >= FileOffset(field.section, field.offset) && i < FileOffset(field.section, field.offset) + field.width;
      // A negative copySection means the field has no second copy. Where there is one, it lies at
      // the same offset within its own section.
      const bool inCopy = field.copySection >= 0 && i >= FileOffset(field.copySection, field.offset) &&
                          i < FileOffset(field.copySection, field.offset) + field.width;
      EXPECT_TRUE(inField || inCopy) << i;
    }
  }
  EXPECT_TRUE(editor().CheckLoadedSave().empty());
}

TEST_F(FieldCatalog, nothingIsSetWithoutALoadedSave) {
  // An editor with no slot opened: edits fail, and reads give 0 or an empty text instead of
  // failing.
  TestEditor empty(exe_.path());
  EXPECT_FALSE(empty.SetFieldInt("player.level", 2).ok());
  EXPECT_FALSE(empty.SetFieldText("header.save_name", "x").ok());
  EXPECT_EQ(empty.FieldInt("player.level"), 0);
  EXPECT_EQ(empty.FieldText("header.save_name"), "");
}

TEST_F(FieldCatalog, clearingCombatLeavesTheStateWordAlone) {
  kit::SaveContent content = DistinctContent();
  content.inCombat = true;
  content.combatants = {0x4E20, 0x4E21};
  Open(content);
  ASSERT_EQ(editor().save().size(12), 32 + 8);
  ASSERT_TRUE(editor().ClearCombat().ok());
  // Only the four bytes of the state word remain of the 40, with its value 2 unchanged.
  EXPECT_EQ(editor().save().Section(12)->bytes, (Bytes{0, 0, 0, 2}));
  EXPECT_TRUE(editor().CheckLoadedSave().empty());
  const Bytes before = File();
  // With no combat left to clear, a second call reports failure and leaves the file as it is.
  EXPECT_FALSE(editor().ClearCombat().ok());
  EXPECT_EQ(File(), before);
}

TEST_F(FieldCatalog, theThumbnailIsTheHeadersPaletteIndices) {
  kit::SaveContent content = DistinctContent();
  content.header.thumbnail.resize(224 * 133);
  // The cast wraps at 256, so pixel 37 holds 259 - 256 = 3. Neighbouring pixels differ, and a
  // picture read from a shifted start would not match.
  for (size_t i = 0; i < content.header.thumbnail.size(); ++i)
    content.header.thumbnail[i] = static_cast<uint8_t>(i * 7);
  Open(content);
  EXPECT_EQ(editor().ThumbnailPixels(), content.header.thumbnail);
  // A header cut short gives zeros for the pixels it lacks.
  EditableSave(editor()).Section(0)->bytes.resize(131 + 10);
  const std::vector<uint8_t> pixels = editor().ThumbnailPixels();
  // The picture keeps its full size of 29792 pixels. They start at byte 131 of the header, so
  // cutting it to 141 bytes leaves ten real ones and zeros after them.
  ASSERT_EQ(pixels.size(), 224u * 133u);
  EXPECT_TRUE(std::equal(pixels.begin(), pixels.begin() + 10, content.header.thumbnail.begin()));
  EXPECT_TRUE(std::all_of(pixels.begin() + 10, pixels.end(), [](uint8_t p) { return p == 0; }));
}

}  // namespace
}  // namespace tarnel
