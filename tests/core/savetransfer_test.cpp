// Export and import of a save's parts as JSON: a round trip into another
// slot makes the parts equal, a file with anything wrong (unknown keys,
// values out of range, wrong types, texts Latin-1 lacks, unknown PIDs,
// hostile sizes and depths) changes nothing, and an import is one step of
// the history.
#include "session/savetransfer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../sessionaccess.h"
#include "demoinstall.h"
#include "platform/textencoding.h"
#include "savegame/inventory.h"
#include "savegame/itemtree.h"
#include "savegame/sections.h"
#include "session/saveeditor.h"
#include "slotfixture.h"

namespace tarnel {
namespace {

using Json = nlohmann::ordered_json;

// The PID of the demo's first item of `type`.
int32_t DemoPid(kit::ItemType type) {
  // The first match in the order of the demo's item list wins. With no item of the type the result
  // is 0, so a caller would go on with PID 0 rather than stop.
  for (const kit::GameItem& item : kit::DemoGameData().items)
    if (item.proto.type == type) return static_cast<int32_t>(item.proto.pid);
  return 0;
}

// An inventory as lines "depth pid quantity words...", the room word of a
// container left out: the demo's containers claim no room for what they
// hold, and an import gives them that room.
std::vector<std::string> InventoryLines(const SaveEditor& editor) {
  std::vector<std::string> lines;
  const SaveSection& player = *editor.save().Section(save::kPlayerSection);
  for (const InventoryEntry& entry : editor.Inventory().entries) {
    // An entry only says where its item lies; the numbers come from the player section, so the
    // entry and the section must belong to the same save.
    const ItemWords words = ReadItemWords(player, entry);
    std::string line = std::to_string(entry.depth);
    // The room word is found by what it means, not by its position, and dropped without a gap. An
    // entry at depth 1 whose words are 40, 2 and 0 gives "1 40 2 0".
    for (size_t w = 0; w < words.wordCount(); ++w)
      if (words.ValueAt(w) != ItemValue::ContentsCapacity) line += " " + std::to_string(words.word(w));
    lines.push_back(line);
  }
  return lines;
}

// Writes the demo game before each test but opens no slot. The tests open their own editors, so
// that one can hold a source and a target side by side, or the same slot twice.
class Transfer : public SlotFixture {
 protected:
  void SetUp() override { WriteDemoGame(); }
  static std::string Export(const SaveEditor& editor, const SaveParts& parts = SaveParts::All()) {
    std::string json;
    // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and this
    // function returns a string. After a failed export the test goes on with whatever the string
    // holds.
    const Outcome exported = ExportSave(editor, parts, json);
    EXPECT_TRUE(exported.ok()) << exported.problem();
    return json;
  }
  // The catalog's values of the keys a part carries.
  static std::vector<std::string> Values(const SaveEditor& editor, SavePart part) {
    // Gives "key=value" lines in the order of the catalog. A key present in one save and absent
    // from the other makes two lists differ, just as a different value does.
    std::vector<std::string> values;
    for (const SaveField& field : editor.Fields()) {
      // A field of no part compares unequal to whatever part is asked for, so the world map's
      // fields are left out. The presence check comes before the value is read.
      if (field.part != part || !FieldPresent(editor.save(), field)) continue;
      values.push_back(
          field.key + "=" +
          (field.kind == FieldKind::Text ? editor.FieldText(field.key) : std::to_string(editor.FieldInt(field.key))));
    }
    return values;
  }
};

TEST_F(Transfer, exportThenImportIntoAnotherSlotMakesTheExportedPartsEqual) {
  const std::unique_ptr<TestEditor> source = OpenedEditor("SLOT01");
  const std::unique_ptr<TestEditor> target = OpenedEditor("SLOT03");
  // The target differs in names, time, map, level, experience and traits
  // already; more in every part.
  ASSERT_TRUE(target->SetFieldInt("stat.strength", 9).ok());
  // The edits from here to the new item make the target differ from the source in each part.
  // Without them a part that was equal from the start would pass the comparison after the import
  // even if the import skipped it.
  ASSERT_TRUE(target->SetFieldInt("skill.lockpick", 77).ok());
  ASSERT_TRUE(target->SetFieldInt("perk.toughness", 2).ok());
  ASSERT_TRUE(target->SetFieldInt("kills.rat", 12).ok());
  ASSERT_TRUE(target->SetGlobal(5, 77).ok());
  ASSERT_TRUE(target->RemoveEntry(2).ok());
  ASSERT_TRUE(target->AddItemOfPrototype(DemoPid(kit::ItemType::Misc), 5).ok());
  // Taken after the edits above, so the undo at the end has to come back to the edited save and
  // not to the file as it was opened.
  const std::vector<uint8_t> before = target->save().Bytes();
  const size_t steps = target->history().steps().size();
  // Guards the test itself: it stops here if the slots agree in some part already. The inventory
  // is compared by its lines instead of by keys.
  for (const SavePart part : AllSaveParts()) {
    if (part == SavePart::Inventory) continue;
    ASSERT_NE(Values(*source, part), Values(*target, part)) << SavePartName(part);
  }
  ASSERT_NE(InventoryLines(*source), InventoryLines(*target));

  std::vector<PartCount> counts;
  // The counts come back through the last argument, one for each part in the order of the parts,
  // whether the part is made of keys or of entries.
  const Outcome imported = ImportSave(*target, Export(*source), SaveParts::All(), "Imported shady.json", &counts);
  ASSERT_TRUE(imported.ok()) << imported.problem();

  for (const SavePart part : AllSaveParts()) {
    if (part == SavePart::Inventory) continue;
    EXPECT_EQ(Values(*source, part), Values(*target, part)) << SavePartName(part);
  }
  EXPECT_EQ(InventoryLines(*source), InventoryLines(*target));
  ASSERT_EQ(counts.size(), kSavePartCount);
  EXPECT_EQ(counts.back().part, SavePart::Inventory);
  // Entries inside containers count as well, since the editor's list holds the entries of all
  // depths.
  EXPECT_EQ(counts.back().count, source->Inventory().entries.size());
  // Index 5 is the globals: the order is header, stats, skills, perks, traits, globals, inventory,
  // counted from 0.
  EXPECT_EQ(counts[5].count, source->GlobalCount());
  EXPECT_TRUE(target->CheckLoadedSave().empty());

  // One step of the history, undone to the exact bytes.
  ASSERT_EQ(target->history().steps().size(), steps + 1);
  EXPECT_EQ(target->history().steps().back().Text(), "Imported shady.json");
  ASSERT_TRUE(target->Undo());
  EXPECT_EQ(target->save().Bytes(), before);
}

TEST_F(Transfer, eachKeyBelongsToOnePartAndTheWorldMapToNone) {
  const std::unique_ptr<TestEditor> editor = OpenedEditor("SLOT01");
  // The prefix of a key does not settle its part: "player." keys are found among the stats, the
  // skills and the traits, and "character.pick_perk" among the perks.
  const std::pair<const char*, std::optional<SavePart>> cases[] = {
      {"header.player_name", SavePart::Header},
      {"header.game_time", SavePart::Header},
      {"stat.strength", SavePart::Stats},
      {"bonus.luck", SavePart::Stats},
      {"kills.rat", SavePart::Stats},
      {"player.hit_points", SavePart::Stats},
      {"player.crippled_eyes", SavePart::Stats},
      {"player.level", SavePart::Stats},
      {"skill.small_guns", SavePart::Skills},
      {"player.tag1", SavePart::Skills},
      {"perk.toughness", SavePart::Perks},
      {"character.pick_perk", SavePart::Perks},
      {"player.trait2", SavePart::Traits},
      {"global.0", SavePart::Globals},
      {"worldmap.car_fuel", std::nullopt},
  };
  for (const auto& [key, part] : cases) {
    const std::optional<SaveField> field = editor->Field(key);
    ASSERT_TRUE(field.has_value()) << key;
    EXPECT_EQ(field->part, part) << key;
  }
  // Checks the rule both ways over the whole catalog: a field outside the world map must have a
  // part, and a world map field must have none. A new field without a part fails here.
  for (const SaveField& field : editor->Fields())
    EXPECT_EQ(field.part.has_value(), !field.key.starts_with("worldmap.")) << field.key;

  // Parsed as ordered_json, which keeps members as the text lists them. The default json type
  // sorts its keys, so the comparison below could not tell in which order the export wrote the
  // parts.
  const Json json = Json::parse(Export(*editor, SaveParts::All()));
  std::vector<std::string> members;
  for (const auto& [name, value] : json.items()) members.push_back(name);
  EXPECT_EQ(members,
            (std::vector<std::string>{"header", "stats", "skills", "perks", "traits", "globals", "inventory"}));
  EXPECT_EQ(json["header"]["header.player_name"], "Aradesh's Friend");
  EXPECT_EQ(json["stats"]["player.level"], 3);
  EXPECT_EQ(json["traits"]["player.trait1"], -1);
  EXPECT_EQ(json["globals"].size(), editor->GlobalCount());
  EXPECT_EQ(json["globals"].begin().key(), "global.0");
  const Json& bag = json["inventory"][2];
  EXPECT_EQ(bag["name"], "Bag");
  EXPECT_EQ(bag["words"].size(), 23u);
  EXPECT_EQ(bag["contents"].size(), 2u);
  // Two levels down: the second thing in the bag is itself a container, and its first entry is the
  // key. This shows that the export follows contents recursively.
  EXPECT_EQ(bag["contents"][1]["contents"][0]["pid"], DemoPid(kit::ItemType::Key));
  EXPECT_FALSE(json["inventory"][0].contains("contents"));
}

TEST_F(Transfer, onlyTheChosenPartsAreAppliedAndKeysTheFileLacksStay) {
  const std::unique_ptr<TestEditor> source = OpenedEditor("SLOT01");
  const std::unique_ptr<TestEditor> target = OpenedEditor("SLOT03");
  const std::string file = Export(*source);
  // A new SaveParts holds no part, and Set adds one. The file below carries all seven parts, so
  // what keeps the others out is this selection and not the file.
  SaveParts stats;
  stats.Set(SavePart::Stats);
  const std::vector<std::string> header = Values(*target, SavePart::Header);
  const std::vector<std::string> traits = Values(*target, SavePart::Traits);
  const std::vector<std::string> inventory = InventoryLines(*target);
  ASSERT_TRUE(ImportSave(*target, file, stats, "Imported").ok());
  EXPECT_EQ(Values(*target, SavePart::Stats), Values(*source, SavePart::Stats));
  EXPECT_EQ(Values(*target, SavePart::Header), header);
  EXPECT_EQ(Values(*target, SavePart::Traits), traits);
  EXPECT_EQ(InventoryLines(*target), inventory);

  // A file of one key changes that key's bytes alone.
  const std::vector<uint8_t> was = target->save().Bytes();
  // The empty "traits" object is accepted and changes nothing: a part that is present without keys
  // is no order to clear it.
  ASSERT_TRUE(ImportSave(*target, R"({"stats": {"stat.luck": 8}, "traits": {}})", SaveParts::All(), "Imported").ok());
  EXPECT_EQ(target->FieldInt("stat.luck"), 8);
  const std::vector<uint8_t> now = target->save().Bytes();
  // Must stop the test when it fails, because the loop below indexes both byte lists up to the
  // size of the new one.
  ASSERT_EQ(now.size(), was.size());
  size_t changed = 0;
  for (size_t i = 0; i < now.size(); ++i) changed += now[i] != was[i];
  // The field is a four-byte number, so at most four bytes may differ. A step from 5 to 8, for
  // example, changes its lowest byte alone and counts as 1.
  EXPECT_LE(changed, 4u);
  EXPECT_GE(changed, 1u);

  // The parts a file holds.
  SaveParts held;
  // Empty parts count as held: what matters is that the member is there, not that it has something
  // in it.
  ASSERT_TRUE(PartsInTransfer(R"({"stats": {}, "inventory": []})", held).ok());
  SaveParts expected;
  expected.Set(SavePart::Stats);
  expected.Set(SavePart::Inventory);
  EXPECT_EQ(held, expected);
}

// Every file here holds something wrong, most of them beside values that are
// fine: the import is refused as a bad argument and nothing changes.
TEST_F(Transfer, anythingWrongInTheFileLeavesTheSaveUnchanged) {
  const std::string misc = std::to_string(DemoPid(kit::ItemType::Misc));
  const std::string bag = std::to_string(DemoPid(kit::ItemType::Container));
  // Ends in a comma, so another member has to follow it. That is why "{" + good + "}" stands among
  // the texts that are no JSON, and why the last import of this test adds an empty "traits".
  const std::string good = R"("stats": {"stat.strength": 9}, "globals": {"global.3": 4}, )";
  // Some numbers lie just past a type's edge. 2147483648 and -2147483649 are one beyond a signed
  // 32-bit value on either side. 18446744073709551615 is the largest unsigned 64-bit value and
  // would turn into -1 if cut to 32 bits; 4294967297 is 2^32 + 1 and would turn into PID 1. In
  // "Zoë €" only the euro sign is outside Latin-1. The lone byte E9 is "ë"'s kind of Latin-1
  // letter but not valid UTF-8.
  const std::vector<std::string> files = {
      // Keys and parts that name nothing.
      "{" + good + R"("skills": {"skill.lockpik": 5}})",
      "{" + good + R"("skills": {"stat.luck": 5}})",
      "{" + good + R"("stat": {}})",
      "{" + good + R"("traits": {"worldmap.x": 1}})",
      "{" + good + R"("globals": {"global.320": 1}})",
      "{" + good + R"("globals": {"global.03": 1}})",
      // Values outside their field's range.
      "{" + good + R"("traits": {"player.trait1": 16}})",
      "{" + good + R"("skills": {"player.tag1": -2}})",
      "{" + good + R"("stats": {"player.ghost_mode": 2}})",
      "{" + good + R"("perks": {"perk.toughness": 2147483648}})",
      "{" + good + R"("perks": {"perk.toughness": -2147483649}})",
      "{" + good + R"("perks": {"perk.toughness": 18446744073709551615}})",
      "{" + good + R"("header": {"header.save_name": "0123456789012345678901234567890"}})",
      // Wrong types.
      "{" + good + R"("perks": {"perk.toughness": "2"}})",
      "{" + good + R"("perks": {"perk.toughness": 2.5}})",
      "{" + good + R"("perks": {"perk.toughness": true}})",
      "{" + good + R"("perks": {"perk.toughness": null}})",
      "{" + good + R"("perks": {"perk.toughness": [2]}})",
      "{" + good + R"("header": {"header.player_name": 5}})",
      "{" + good + R"("perks": [1, 2]})",
      "{" + good + R"("inventory": {}})",
      R"([{"stats": {"stat.strength": 9}}])",
      R"("stats")",
      // Texts a save cannot hold.
      "{" + good + R"("header": {"header.player_name": "Zoë €"}})",
      "{" + good + R"("header": {"header.player_name": "a\u0000b"}})",
      // Inventory entries the game cannot take.
      "{" + good + R"("inventory": [5]})",
      "{" + good + R"("inventory": [{"pid": )" + misc + "}]}",
      "{" + good + R"("inventory": [{"quantity": 1}]})",
      "{" + good + R"("inventory": [{"pid": )" + misc + R"(, "quantity": 0}]})",
      "{" + good + R"("inventory": [{"pid": )" + misc + R"(, "quantity": "1"}]})",
      "{" + good + R"("inventory": [{"pid": 999999, "quantity": 1}]})",
      "{" + good + R"("inventory": [{"pid": 16777217, "quantity": 1}]})",
      "{" + good + R"("inventory": [{"pid": 4294967297, "quantity": 1}]})",
      "{" + good + R"("inventory": [{"pid": )" + misc + R"(, "quantity": 1, "words": [1, 2]}]})",
      "{" + good + R"("inventory": [{"pid": )" + misc + R"(, "quantity": 1, "words": 7}]})",
      "{" + good + R"("inventory": [{"pid": )" + misc + R"(, "quantity": 1, "name": 7}]})",
      "{" + good + R"("inventory": [{"pid": )" + misc + R"(, "quantity": 1, "colour": "red"}]})",
      "{" + good + R"("inventory": [{"pid": )" + misc + R"(, "quantity": 1, "contents": [{"pid": )" + misc +
          R"(, "quantity": 1}]}]})",
      "{" + good + R"("inventory": [{"pid": )" + bag +
          R"(, "quantity": 1, "contents": [{"pid": 999999, "quantity": 1}]}]})",
      "{" + good + R"("inventory": [{"pid": )" + bag + R"(, "quantity": 1, "contents": {}}]})",
      // A key twice in one object: which one is meant?
      "{" + good + R"("perks": {"perk.toughness": 1, "perk.toughness": 2}})",
      "{" + good + R"("perks": {}, "perks": {}})",
      "{" + good + R"("inventory": [{"pid": )" + misc + R"(, "quantity": 1, "quantity": 2}]})",
      // No JSON.
      "",
      "{",
      "{" + good + "}",
      R"({"stats": {"stat.strength": 9},})",
      "{\"header\": {\"header.player_name\": \"\xE9\"}}",
      R"({"stats": {"stat.strength": 9}} {})",
  };
  // One editor serves the whole list. That works because each refused file must leave it as it
  // was, which is checked against the same bytes after each of them.
  const std::unique_ptr<TestEditor> editor = OpenedEditor("SLOT01");
  ASSERT_TRUE(editor->SetFieldInt("stat.luck", 7).ok());  // an edit before stays
  const std::vector<uint8_t> before = editor->save().Bytes();
  const size_t steps = editor->history().steps().size();
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const Outcome imported = ImportSave(*editor, file, SaveParts::All(), "Imported");
    // A bad argument means that the file is at fault. An import the save could not take fails
    // without this mark, as whatTheSaveCannotTakeIsAFailureAndChangesNothing shows.
    EXPECT_TRUE(imported.badArgument()) << imported.problem();
    EXPECT_FALSE(imported.problem().empty());
    EXPECT_EQ(editor->save().Bytes(), before);
    EXPECT_EQ(editor->history().steps().size(), steps);
    // The position in the history must stay at its end too: an import that made its changes and
    // then undid them could restore the bytes and still leave a trace here.
    EXPECT_EQ(editor->history().done(), steps);
  }
  // The same good values alone go in.
  ASSERT_TRUE(ImportSave(*editor, "{" + good + R"("traits": {}})", SaveParts::All(), "Imported").ok());
  EXPECT_EQ(editor->FieldInt("stat.strength"), 9);
  EXPECT_EQ(editor->FieldInt("global.3"), 4);
}

// A fault in a part left out refuses the import all the same; what only
// the save could not take matters for the parts applied alone.
TEST_F(Transfer, theWholeFileIsCheckedWhateverPartsAreApplied) {
  const std::string good = R"("stats": {"stat.strength": 9}, )";
  SaveParts stats;
  stats.Set(SavePart::Stats);
  const std::unique_ptr<TestEditor> editor = OpenedEditor("SLOT01");
  const std::vector<uint8_t> before = editor->save().Bytes();
  // The elements are std::string values, so the braces form an initializer list that lives until
  // the loop ends, and the reference stays valid.
  for (const std::string& file :
       {"{" + good + R"("traits": {"player.trait1": 16}})", "{" + good + R"("skills": {"skill.lockpik": 5}})",
        "{" + good + R"("header": {"header.player_name": "Zoë €"}})",
        "{" + good + R"("inventory": [{"pid": 999999, "quantity": 1}]})",
        "{" + good + R"("globals": {"global.3": 1, "global.3": 2}})"}) {
    SCOPED_TRACE(file);
    const Outcome imported = ImportSave(*editor, file, stats, "Imported");
    EXPECT_TRUE(imported.badArgument()) << imported.problem();
    EXPECT_EQ(editor->save().Bytes(), before);
    EXPECT_TRUE(editor->history().steps().empty());
  }
  // An inventory that cannot be walked keeps out an inventory, not stats.
  const std::string file = Export(*editor);
  EditableSave(*editor).Section(save::kPlayerSection)->SetInt(save::kPlayerInventoryCount, 1000);
  EXPECT_FALSE(ImportSave(*editor, file, SaveParts::All(), "Imported").ok());
  // The same file and the same save as on the line before; only the selection differs. The
  // inventory is not among the parts applied, so its broken count does not matter.
  EXPECT_TRUE(ImportSave(*editor, file, stats, "Imported").ok());
  // The save of this slot has no place for character.pick_perk, and an import that applies the
  // perks fails on it. Here the key is known and its value in range, so the check of the file
  // passes, and the perks are then left alone.
  ASSERT_TRUE(ImportSave(*editor, "{" + good + R"("perks": {"character.pick_perk": 1}})", stats, "Imported").ok());
  EXPECT_EQ(editor->FieldInt("stat.strength"), 9);
}

TEST_F(Transfer, whatTheSaveCannotTakeIsAFailureAndChangesNothing) {
  const std::unique_ptr<TestEditor> editor = OpenedEditor("SLOT01");
  const std::string file = Export(*editor);
  // An inventory count that promises more entries than the section holds.
  SaveSection& player = *EditableSave(*editor).Section(save::kPlayerSection);
  // Written past the editor's history, so the list of steps stays empty and a later check for
  // emptiness still tells whether the import added one.
  player.SetInt(save::kPlayerInventoryCount, 1000);
  const std::vector<uint8_t> before = editor->save().Bytes();

  std::string json;
  Outcome exported = ExportSave(*editor, SaveParts::All(), json);
  EXPECT_FALSE(exported.ok());
  EXPECT_FALSE(exported.badArgument());
  SaveParts stats;
  stats.Set(SavePart::Stats);
  // The stats can still be exported, because an export reads no more of the save than the chosen
  // parts need.
  EXPECT_TRUE(ExportSave(*editor, stats, json).ok());

  const Outcome imported = ImportSave(*editor, file, SaveParts::All(), "Imported");
  EXPECT_FALSE(imported.ok());
  // The file was exported from this very slot and is sound; what fails is the save it should go
  // into. Hence a failure, but no bad argument.
  EXPECT_FALSE(imported.badArgument());
  EXPECT_NE(imported.problem().find("inventory"), std::string::npos) << imported.problem();
  EXPECT_EQ(editor->save().Bytes(), before);
  EXPECT_TRUE(editor->history().steps().empty());

  // The world map's fields lie in sections this game's saves leave empty.
  const std::unique_ptr<TestEditor> other = OpenedEditor("SLOT01");
  // The key belongs to the perks and its value is in range, so the file passes its own check, and
  // the refusal comes from the save having no such field.
  const Outcome absent = ImportSave(*other, R"({"perks": {"character.pick_perk": 1}})", SaveParts::All(), "x");
  EXPECT_FALSE(absent.ok());
  EXPECT_FALSE(absent.badArgument());
  EXPECT_FALSE(other->save().Modified());
}

TEST_F(Transfer, hostileFilesAreRefusedWithinBounds) {
  const std::unique_ptr<TestEditor> editor = OpenedEditor("SLOT01");
  const std::string bag = std::to_string(DemoPid(kit::ItemType::Container));
  std::vector<std::string> files;
  // Deep nesting of lists, and of objects in a part.
  files.push_back(std::string(200000, '[') + std::string(200000, ']'));
  // The braces are never closed and lack the keys JSON asks for, so this text is broken as well as
  // deep. The one before it is balanced, and its depth is what counts.
  files.push_back(R"({"stats": )" + std::string(100000, '{') + "}");
  // Containers nested deeper than an inventory may be, within the JSON bound.
  std::string nested = R"({"pid": )" + bag + R"(, "quantity": 1})";
  // The innermost entry starts at depth 0 and each pass puts it one container deeper. Were the
  // limit 3, four passes would leave it at depth 4, one too deep.
  for (int depth = 0; depth < kMostItemDepth + 1; ++depth)
    nested = R"({"pid": )" + bag + R"(, "quantity": 1, "contents": [)" + nested + "]}";
  files.push_back(R"({"inventory": [)" + nested + "]}");
  // A huge list of words, and a huge list of entries.
  std::string words = R"({"inventory": [{"pid": )" + bag + R"(, "quantity": 1, "words": [0)";
  // One 0 is in the list already, so the words alone come to one value more than the limit.
  for (size_t i = 0; i < kMostTransferValues; ++i) words += ",0";
  files.push_back(words + "]}]}");
  std::string entries = R"({"inventory": [)";
  // Each entry brings two values, a PID and a quantity, so half the limit in entries reaches the
  // limit. Each also ends in a comma, which the "{}" added below follows up.
  for (size_t i = 0; i < kMostTransferValues / 2; ++i) entries += R"({"pid": 1, "quantity": 1},)";
  files.push_back(entries + "{}]}");
  // A part of many keys.
  std::string keys = R"({"globals": {"global.0": 1)";
  // The keys k0, k1 and so on are all different, so none is refused as a repeat of another.
  for (size_t i = 0; i < kMostTransferValues / 4; ++i) keys += R"(, "k)" + std::to_string(i) + R"(": 1)";
  files.push_back(keys + "}}");
  // A key a megabyte long: the message shows its start.
  files.push_back(R"({"stats": {")" + std::string(1 << 20, 'k') + R"(": 1}})");

  const std::vector<uint8_t> before = editor->save().Bytes();
  for (const std::string& file : files) {
    // Cut to 60 characters because these files run to hundreds of thousands and more; a failure
    // would otherwise print them whole. The problem text is cut below for the same reason.
    SCOPED_TRACE(file.substr(0, 60));
    const Outcome imported = ImportSave(*editor, file, SaveParts::All(), "Imported");
    EXPECT_TRUE(imported.badArgument()) << imported.problem().substr(0, 200);
    // Holds for the key of 1048576 characters too: a message must not grow with the text it
    // quotes.
    EXPECT_LT(imported.problem().size(), 300u);
    EXPECT_EQ(editor->save().Bytes(), before);
  }
  // Containers nested as deep as an inventory may be go in.
  nested = R"({"pid": )" + bag + R"(, "quantity": 1})";
  // One pass fewer than above, so the innermost entry lies exactly at the limit. The two loops
  // together pin the limit from both sides.
  for (int depth = 0; depth < kMostItemDepth; ++depth)
    nested = R"({"pid": )" + bag + R"(, "quantity": 1, "contents": [)" + nested + "]}";
  const Outcome deepest = ImportSave(*editor, R"({"inventory": [)" + nested + "]}", SaveParts::All(), "Imported");
  ASSERT_TRUE(deepest.ok()) << deepest.problem();
  // Entries are listed with a container before its contents, so in a single chain the last one is
  // the deepest.
  EXPECT_EQ(editor->Inventory().entries.back().depth, kMostItemDepth);
  std::string json;
  // What an import lets in an export must be able to write again, the deepest nesting included.
  EXPECT_TRUE(ExportSave(*editor, SaveParts::All(), json).ok());
}

TEST_F(Transfer, textsAreLatin1BytesAsUnicode) {
  const std::unique_ptr<TestEditor> source = OpenedEditor("SLOT01");
  const std::unique_ptr<TestEditor> target = OpenedEditor("SLOT03");
  // The editor takes and gives texts as the save's own Latin-1 bytes: EB is ë, C6 is Æ and FF is
  // ÿ. Only the JSON file holds them as UTF-8.
  ASSERT_TRUE(source->SetFieldText("header.player_name", "Zo\xEB \xC6sir \xFF").ok());
  SaveParts header;
  header.Set(SavePart::Header);
  const std::string file = Export(*source, header);
  EXPECT_NE(file.find("Zoë Æsir ÿ"), std::string::npos) << file;
  ASSERT_TRUE(ImportSave(*target, file, SaveParts::All(), "Imported").ok());
  EXPECT_EQ(target->FieldText("header.player_name"), "Zo\xEB \xC6sir \xFF");
  // Escapes name the same characters.
  ASSERT_TRUE(ImportSave(*target, R"({"header": {"header.save_name": "Caf\u00e9"}})", header, "Imported").ok());
  EXPECT_EQ(target->FieldText("header.save_name"), "Caf\xE9");

  // E9 is 11 101001 in bits: the upper two go into C3 and the lower six into A9. 41 is ASCII and
  // stays one byte. The expected text is split into pieces because an "A" right after \xA9 would
  // be read as another hex digit.
  EXPECT_EQ(Latin1ToUtf8("\xE9\x41\x80"),
            "\xC3\xA9"
            "A"
            "\xC2\x80");
  uint32_t refused = 0;
  EXPECT_EQ(Utf8ToLatin1("\xC3\xA9\xC3\xBF"), "\xE9\xFF");
  // E2 82 AC decodes to 0x2000 + 0x80 + 0x2C = 0x20AC, the euro sign, which is above FF. The code
  // point is handed back through the pointer so that a message can name it.
  EXPECT_EQ(Utf8ToLatin1("\xE2\x82\xAC", &refused), std::nullopt);
  EXPECT_EQ(refused, 0x20ACu);
  // C3 opens a sequence of two bytes and the second is missing: a cut text gives no result, not a
  // shortened one.
  EXPECT_EQ(Utf8ToLatin1("\xC3"), std::nullopt);
}

TEST_F(Transfer, anEntryWithoutWordsIsMadeAsANewItemOfItsPid) {
  const int32_t drug = DemoPid(kit::ItemType::Drug);
  const std::unique_ptr<TestEditor> imported = OpenedEditor("SLOT01");
  const std::unique_ptr<TestEditor> added = OpenedEditor("SLOT01");
  const std::string file = R"({"inventory": [{"pid": )" + std::to_string(drug) + R"(, "quantity": 3}]})";
  // The import replaces the whole inventory, so the other editor has to be emptied before its item
  // is added; otherwise the two would not hold the same entries.
  ASSERT_TRUE(ImportSave(*imported, file, SaveParts::All(), "Imported").ok());
  while (!added->Inventory().entries.empty()) ASSERT_TRUE(added->RemoveEntry(0).ok());
  ASSERT_TRUE(added->AddItemOfPrototype(drug, 3).ok());
  // Compares the raw section, so the counts, the room and all the words of the new item must match
  // what the editor itself makes, not just its PID and quantity.
  EXPECT_EQ(imported->save().Section(save::kPlayerSection)->bytes, added->save().Section(save::kPlayerSection)->bytes);

  // An empty list empties the inventory.
  ASSERT_TRUE(ImportSave(*imported, R"({"inventory": []})", SaveParts::All(), "Imported").ok());
  EXPECT_TRUE(imported->Inventory().entries.empty());
  EXPECT_TRUE(imported->CheckLoadedSave().empty());
}

TEST_F(Transfer, listsGetRoomForTheirEntries) {
  const std::unique_ptr<TestEditor> editor = OpenedEditor("SLOT03");
  const std::string bag = std::to_string(DemoPid(kit::ItemType::Container));
  const std::string misc = std::to_string(DemoPid(kit::ItemType::Misc));
  std::string entries;
  // The separator goes before each entry except the first, so the list can be placed both inside
  // the bag's contents and after the bag.
  for (int i = 0; i < 12; ++i) entries += (i ? ", " : "") + (R"({"pid": )" + misc + R"(, "quantity": 1})");
  const std::string file =
      R"({"inventory": [{"pid": )" + bag + R"(, "quantity": 1, "contents": [)" + entries + "]}, " + entries + "]}";
  ASSERT_TRUE(ImportSave(*editor, file, SaveParts::All(), "Imported").ok());
  const SaveSection& player = *editor->save().Section(save::kPlayerSection);
  EXPECT_EQ(player.GetInt(save::kPlayerInventoryCount), 13);
  // The top list may keep more room than it needs, so only a lower bound holds here. The bag below
  // is made anew by the import and gets room for exactly its 12 entries.
  EXPECT_GE(player.GetInt(save::kPlayerInventoryCapacity), 13);
  const InventoryEntry container = editor->Inventory().entries.at(0);
  // The item's word offsets count from the start of the entry, and the entry's offset from the
  // start of the player section, so the two are added.
  EXPECT_EQ(player.GetInt(container.offset + item::kContents), 12);
  EXPECT_EQ(player.GetInt(container.offset + item::kContentsCapacity), 12);
  // The bag and 12 items at the top make 13, and the 12 inside the bag bring the total to 25.
  EXPECT_EQ(editor->Inventory().entries.size(), 25u);
}

TEST_F(Transfer, partListsNameParts) {
  SaveParts parts;
  // Naming a part twice is allowed and has the effect of naming it once.
  ASSERT_TRUE(ParseSaveParts("stats,skills,stats", parts).ok());
  SaveParts expected;
  expected.Set(SavePart::Stats);
  expected.Set(SavePart::Skills);
  EXPECT_EQ(parts, expected);
  ASSERT_TRUE(ParseSaveParts("header,stats,skills,perks,traits,globals,inventory", parts).ok());
  EXPECT_EQ(parts, SaveParts::All());
  // The list must be exact: no empty name before or after a comma, no other case, no shortened
  // name, no space as separator. "kills" begins some keys but is not a part.
  for (const char* list : {"", "stats,", ",stats", "Stats", "stat", "stats skills", "kills"}) {
    const Outcome parsed = ParseSaveParts(list, parts);
    EXPECT_TRUE(parsed.badArgument()) << list;
    // None of the lists above contains "inventory", so the word can only come from the message,
    // which names the parts to choose from.
    EXPECT_NE(parsed.problem().find("inventory"), std::string::npos) << parsed.problem();
  }
}

}  // namespace
}  // namespace tarnel
