// The map list of section 4 and the editor's operations on the loaded
// slot's map save files.
#include "savegame/maplist.h"
#include "../sessionaccess.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "mapsavebuilder.h"
#include "platform/bytes.h"
#include "session/lines.h"
#include "session/saveeditor.h"
#include "slotfixture.h"

namespace tarnel {
namespace {

using kit::Bytes;

SaveSection MapList(const std::vector<std::string>& names, int32_t automapSize = 0x01020304) {
  SaveSection list;
  kit::PutU32(list.bytes, static_cast<uint32_t>(names.size()));
  for (const std::string& name : names) {
    kit::PutText(list.bytes, name);
    list.bytes.push_back(0);
  }
  kit::PutU32(list.bytes, static_cast<uint32_t>(automapSize));
  return list;
}

// The one walk that reading, measuring and checking the list share.
TEST(MapList, theWalkStopsAtTheCountAtTheEndOfTheBytesAndAtTheLongestName) {
  const SaveSection list = MapList({"A.SAV", "LONGER.SAV"});
  MapListWalk whole(list.bytes);
  EXPECT_EQ(whole.count(), 2);
  EXPECT_EQ(whole.Next(), "A.SAV");
  EXPECT_EQ(whole.Next(), "LONGER.SAV");
  EXPECT_EQ(whole.Next(), std::nullopt);
  EXPECT_TRUE(whole.finished());
  EXPECT_EQ(whole.end(), list.bytes.size() - kAutomapSizeBytes);

  MapListWalk limited(list.bytes);
  EXPECT_EQ(limited.Next(5), "A.SAV");
  EXPECT_EQ(limited.Next(9), std::nullopt);  // ten bytes before its NUL
  EXPECT_FALSE(limited.finished());
  EXPECT_EQ(limited.end(), 10u);

  SaveSection overcounted = list;
  overcounted.SetInt(0, 0x7FFFFFFF);
  MapListWalk beyond(overcounted.bytes);
  size_t names = 0;
  while (beyond.Next()) ++names;
  EXPECT_EQ(names, 2u);  // the automap size holds no NUL-ended name
  EXPECT_FALSE(beyond.finished());

  SaveSection negative = list;
  negative.SetInt(0, -3);
  MapListWalk none(negative.bytes);
  EXPECT_EQ(none.Next(), std::nullopt);
  EXPECT_TRUE(none.finished());
  EXPECT_EQ(none.end(), 4u);
  EXPECT_EQ(MapListWalk(Bytes{0, 0, 0}).count(), 0);
}

TEST(MapList, namesAreReadAsTheCountGivesAndTheSectionHolds) {
  EXPECT_EQ(MapListNames(MapList({"A.SAV", "BB.SAV"})), (std::vector<std::string>{"A.SAV", "BB.SAV"}));
  SaveSection cut = MapList({"A.SAV", "BB.SAV"});
  cut.bytes.resize(4 + 6 + 3);  // the second name has lost its NUL
  EXPECT_EQ(MapListNames(cut), std::vector<std::string>{"A.SAV"});
  SaveSection overcounted = MapList({"A.SAV"});
  overcounted.SetInt(0, 1000000);
  EXPECT_LE(MapListNames(overcounted).size(), 2u);
  EXPECT_TRUE(MapListNames(SaveSection{}).empty());
}

TEST(MapList, removingANameLeavesTheOthersTheNewCountAndTheAutomapSize) {
  struct Case {
    size_t index;
    std::vector<std::string> left;
  };
  for (const Case& c : {Case{2, {"A.SAV", "BB.SAV"}}, Case{0, {"BB.SAV", "CCC.SAV"}}, Case{1, {"A.SAV", "CCC.SAV"}}}) {
    SaveSection list = MapList({"A.SAV", "BB.SAV", "CCC.SAV"});
    ASSERT_TRUE(RemoveMapListName(list, c.index));
    EXPECT_EQ(list.bytes, MapList(c.left).bytes) << c.index;
  }
  SaveSection list = MapList({"A.SAV"});
  EXPECT_FALSE(RemoveMapListName(list, 1));
  EXPECT_EQ(list.bytes, MapList({"A.SAV"}).bytes);
}

TEST(MapList, theCurrentMapNameIsSixteenBytesAtMost) {
  SaveDatFile save;
  save.sections[0].bytes.assign(kit::kSaveHeaderSize, 0x41);
  EXPECT_EQ(CurrentMapName(save), std::string(16, 'A'));
  save.sections[0].bytes[115 + 6] = 0;
  EXPECT_EQ(CurrentMapName(save), "AAAAAA");
}

// The map game of the test kit, loaded into an editor.
class MapSession : public SlotFixture {
 protected:
  void SetUp() override { Load(); }
  void Load() {
    map_.Write(game_.path());
    OpenSlot("slot01");
  }

  kit::MapGame map_;
};

TEST_F(MapSession, theCurrentMapIsRecognisedInAnotherLetterCase) {
  EXPECT_EQ(editor_->MapNames(), map_.save.maps);
  EXPECT_TRUE(editor_->IsCurrentMap("V13ENT.SAV"));
  EXPECT_FALSE(editor_->IsCurrentMap("SHADYE.SAV"));
}

TEST_F(MapSession, theLastNameLeftIsNeverRemoved) {
  ASSERT_TRUE(editor_->RemoveMapName(2).ok());
  ASSERT_TRUE(editor_->RemoveMapName(0).ok());
  const Bytes before = editor_->save().Bytes();
  const Outcome refused = editor_->RemoveMapName(0);
  EXPECT_NE(refused.problem().find("at least one map"), std::string::npos);
  EXPECT_FALSE(editor_->RemoveMapName(5).ok());
  EXPECT_EQ(editor_->save().Bytes(), before);
  EXPECT_EQ(editor_->MapNames(), std::vector<std::string>{"SHADYE.SAV"});
  EXPECT_TRUE(editor_->CheckLoadedSave().empty());
}

TEST_F(MapSession, onlyPlainNamesOfMapsAreOpened) {
  struct Case {
    std::string name;
    SaveEditor::MapOpen result;
    std::string problem;
  };
  const Case cases[] = {
      {"V13ENT.SAV", SaveEditor::MapOpen::Opened, ""},
      {"v13ent.sav", SaveEditor::MapOpen::Opened, ""},
      {"HUBENT.SAV", SaveEditor::MapOpen::Missing, "Can't find: " + SlotFile("SLOT01", "HUBENT.SAV")},
      {"AUTOMAP.SAV", SaveEditor::MapOpen::BadName, "automaps"},
      {"..\\SLOT01\\V13ENT.SAV", SaveEditor::MapOpen::BadName, "Can't find"},
      {"/etc/V13ENT.SAV", SaveEditor::MapOpen::BadName, "Can't find"},
      {"V13ENT.MAP", SaveEditor::MapOpen::BadName, "Can't find"},
  };
  kit::WriteFile(SlotFile("SLOT01", "AUTOMAP.SAV"), Bytes(64, 0));
  for (const Case& c : cases) {
    const SaveEditor::OpenedMap opened = editor_->OpenMapSave(c.name);
    EXPECT_EQ(opened.result, c.result) << c.name;
    if (c.problem.empty())
      EXPECT_EQ(opened.problem, "") << c.name;
    else
      EXPECT_NE(opened.problem.find(c.problem), std::string::npos) << c.name << ": " << opened.problem;
  }
}

TEST_F(MapSession, scriptsWhoseLocalVariablesLieBeyondTheMapsAreNoted) {
  map_.v13ent.scripts[4] = {{4, 2, 4, 5}};
  Load();
  const SaveEditor::OpenedMap opened = editor_->OpenMapSave("V13ENT.SAV");
  ASSERT_EQ(opened.result, SaveEditor::MapOpen::Opened);
  ASSERT_EQ(opened.notes.size(), 1u);
  EXPECT_NE(opened.notes[0].find("OVERSEER.INT[critter]"), std::string::npos) << opened.notes[0];
}

// The game stores a script without local variables with first number -1
// (every real map save holds some), and a script whose variables are not
// placed yet with -1 and its count: no fault either way.
TEST_F(MapSession, aScriptWithoutLocalVariablesIsNoFaultWhateverItsFirstNumber) {
  map_.v13ent.scripts[2] = {{2, 1, -1, 0}, {2, 0, -1, 0}, {2, 1, 40, 0}};
  map_.v13ent.scripts[3] = {{3, 0x00010002, -1, 0}, {3, 1, 5, 2}, {3, 0, -1, 3}, {3, 1, -1, 2}};
  Load();
  const SaveEditor::OpenedMap opened = editor_->OpenMapSave("V13ENT.SAV");
  ASSERT_EQ(opened.result, SaveEditor::MapOpen::Opened);
  ASSERT_EQ(opened.notes.size(), 1u);
  EXPECT_NE(opened.notes[0].find("claims 2 local variables from number 5, but the map holds 6"), std::string::npos)
      << opened.notes[0];
  for (const MapScript& script : opened.map.scripts) {
    if (script.firstLocal == -1) {
      EXPECT_EQ(opened.map.LocalsShown(script).end, 0) << script.localCount;
    }
  }
}

TEST_F(MapSession, namesDefaultsAndCaptionComeFromTheGame) {
  const SaveEditor::OpenedMap opened = editor_->OpenMapSave("V13ENT.SAV");
  const std::optional<GamFile> names = editor_->install().MapVariableList("V13ENT.SAV");
  ASSERT_TRUE(names);
  std::vector<std::string> lines;
  for (size_t i = 0; i < opened.map.mapVars.size(); ++i)
    lines.push_back(MapVarLine(editor_->install(), *names, i, opened.map.mapVars[i]));
  // "???" and "=" written apart: "??=" would read as a trigraph.
  EXPECT_EQ(lines, (std::vector<std::string>{"0:MVAR_DOOR_OPEN=1", "1:MVAR_GUARDS_ALERTED=0", "2:MVAR_LOOT_TAKEN=7",
                                             "3:???"
                                             "=40",
                                             "4:???"
                                             "=50"}));
  EXPECT_EQ(names->Variable(2).value, 7);
  EXPECT_FALSE(editor_->install().MapVariableList("SHADYE.SAV"));
  EXPECT_EQ(editor_->install().MapCaption(opened.map), "Vault 13 Entrance");
  MapSave unknown = opened.map;
  unknown.mapNumber = 99;
  EXPECT_EQ(editor_->install().MapCaption(unknown), "");
  EXPECT_EQ(MapScriptLine(editor_->install(), opened.map.scripts[1]), "V13DOOR.INT[spatial]");
  EXPECT_EQ(MapScriptLine(editor_->install(), opened.map.scripts[2]), "OVERSEER.INT[critter]");
  EXPECT_EQ(LocalVarLine(editor_->install(), 3, -7), "LVAR_3=-7");
}

TEST_F(MapSession, writingKeepsTheOldFileInTheBackupStoreFirst) {
  SaveEditor::OpenedMap opened = editor_->OpenMapSave("V13ENT.SAV");
  opened.map.mapVars[0] = 9;
  ASSERT_TRUE(editor_->WriteMapSave(opened.map).ok());
  const std::vector<BackupEntry> copies =
      editor_->install().backups().List(editor_->install().gameDir(), "SLOT01", "V13ENT.SAV");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(kit::ReadFile(copies[0].path), map_.V13entFile());
  EXPECT_EQ(ReadI32BE(kit::ReadFile(SlotFile("SLOT01", "V13ENT.SAV")).data() + 236), 9);
  EXPECT_TRUE(editor_->LoadedSlotBackups().empty());  // the copies of SAVE.DAT only
}

TEST_F(MapSession, aBackupThatCannotBeMadeStopsTheWrite) {
  kit::WriteFile(store_.Join("file"), "a file where the store's folder should be");
  EditableBackups(editor_->install()).root = store_.Join("file");
  SaveEditor::OpenedMap opened = editor_->OpenMapSave("V13ENT.SAV");
  opened.map.mapVars[0] = 9;
  EXPECT_FALSE(editor_->WriteMapSave(opened.map).ok());
  EXPECT_EQ(kit::ReadFile(SlotFile("SLOT01", "V13ENT.SAV")), map_.V13entFile());
}

}  // namespace
}  // namespace tarnel
