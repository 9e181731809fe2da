// The history of a loaded save: every kind of edit undone to the start gives
// the bytes of the file, redone gives the edited bytes, edits of one value in
// a row are one step, and grouped edits are one step.
#include "session/savehistory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "demoinstall.h"
#include "savegame/inventory.h"
#include "savegame/sections.h"
#include "session/gamesession.h"
#include "tempfiles.h"

namespace tarnel {
namespace {

class History : public testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_DATA_HOME", store_.path().c_str(), 1);
    kit::WriteDemoInstallation(game_.path());
    session_ = std::make_unique<GameSession>(exe_.path());
    ASSERT_EQ(session_->LoadGame(game_.path()), GameSession::GameLoad::Loaded);
    ASSERT_TRUE(session_->OpenSlot("SLOT02").ok());
  }
  GameSession& session() { return *session_; }
  std::vector<uint8_t> FileBytes() const { return kit::ReadFile(game_.Join("DATA/SAVEGAME/SLOT02/SAVE.DAT")); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const SaveHistory::Step& step : session_->history().steps()) texts.push_back(step.Text());
    return texts;
  }

  kit::TempDir game_, exe_, store_;
  std::unique_ptr<GameSession> session_;
};

TEST_F(History, everyKindOfEditUndoneToTheStartGivesTheFileBackAndRedoneGivesTheEdits) {
  const std::vector<uint8_t> file = FileBytes();
  ASSERT_EQ(session().save().Bytes(), file);
  ASSERT_TRUE(session().SetFieldInt("stat.strength", 9).ok());
  ASSERT_TRUE(session().SetFieldText("header.save_name", "Renamed").ok());
  ASSERT_TRUE(session().SetGlobal(3, 77).ok());
  ASSERT_TRUE(session().SetEntryQuantity(1, 40).ok());
  const SaveSection& player = *session().save().Section(save::kPlayerSection);
  const int32_t pid = ReadItemWords(player, session().Inventory().entries.at(0))[item::kPid / 4];
  ASSERT_TRUE(session().AddItemOfPrototype(pid, 2).ok());
  ASSERT_TRUE(session().RemoveEntry(0).ok());
  ASSERT_TRUE(session().RemoveMapName(0).ok());
  const std::vector<uint8_t> header(session().save().Section(save::kHeaderSection)->bytes);
  ASSERT_TRUE(session().ApplySection(save::kHeaderSection, header).ok());  // the same bytes: no step
  const std::vector<uint8_t> edited = session().save().Bytes();
  const size_t steps = session().history().steps().size();
  EXPECT_GE(steps, 6u);
  EXPECT_TRUE(session().save().Modified());

  while (session().Undo()) {
  }
  EXPECT_EQ(session().save().Bytes(), file);
  EXPECT_FALSE(session().save().Modified());
  EXPECT_EQ(session().history().done(), 0u);

  EXPECT_TRUE(session().MoveInHistory(steps));
  EXPECT_EQ(session().save().Bytes(), edited);
  EXPECT_FALSE(session().Redo());
}

TEST_F(History, stepsAreNamedAndEditsOfOneValueInARowAreOneStep) {
  const int32_t strength = session().FieldInt("stat.strength");
  for (int32_t typed : {1, 15, 150}) ASSERT_TRUE(session().SetFieldInt("stat.strength", typed).ok());
  ASSERT_TRUE(session().SetGlobal(3, 5).ok());
  ASSERT_EQ(Texts().size(), 2u);
  EXPECT_EQ(Texts()[0], "Strength " + std::to_string(strength) + " -> 150");
  EXPECT_EQ(Texts()[1].substr(Texts()[1].size() - 5), " -> 5");

  // Typed back to what it was, the value's step goes.
  ASSERT_TRUE(session().SetFieldInt("stat.luck", 9).ok());
  ASSERT_EQ(Texts().size(), 3u);
  ASSERT_TRUE(session().SetFieldInt("stat.luck", 1).ok());
  ASSERT_EQ(Texts().size(), 3u);
  const int32_t luck = session().FieldInt("stat.luck");
  session().Undo();
  const int32_t original = session().FieldInt("stat.luck");
  session().Redo();
  ASSERT_EQ(luck, 1);
  ASSERT_TRUE(session().SetFieldInt("stat.luck", original).ok());
  EXPECT_EQ(Texts().size(), 2u);
}

TEST_F(History, aNewEditDropsTheUndoneStepsAndARefusedEditRecordsNothing) {
  ASSERT_TRUE(session().SetFieldInt("stat.strength", 9).ok());
  ASSERT_TRUE(session().SetFieldInt("stat.agility", 9).ok());
  ASSERT_TRUE(session().Undo());
  ASSERT_TRUE(session().SetFieldInt("stat.luck", 9).ok());
  EXPECT_EQ(session().history().steps().size(), 2u);
  EXPECT_FALSE(session().history().CanRedo());
  EXPECT_FALSE(session().SetFieldInt("player.tag1", 99).ok());
  EXPECT_FALSE(session().RemoveMapName(999).ok());
  EXPECT_EQ(session().history().steps().size(), 2u);
}

TEST_F(History, editsBetweenBeginAndEndAreOneStepAndLoadingForgetsTheHistory) {
  session().BeginEdit("Imported a character");
  ASSERT_TRUE(session().SetFieldInt("stat.strength", 9).ok());
  ASSERT_TRUE(session().SetGlobal(3, 8).ok());
  session().EndEdit();
  ASSERT_EQ(session().history().steps().size(), 1u);
  EXPECT_EQ(session().history().steps()[0].Text(), "Imported a character");
  ASSERT_TRUE(session().Undo());
  EXPECT_EQ(session().save().Bytes(), FileBytes());

  ASSERT_TRUE(session().Redo());
  ASSERT_TRUE(session().OpenSlot("SLOT01").ok());
  EXPECT_TRUE(session().history().steps().empty());
  ASSERT_TRUE(session().SetFieldInt("stat.strength", 9).ok());
  session().RevertLoadedSave();
  EXPECT_TRUE(session().history().steps().empty());
}

}  // namespace
}  // namespace tarnel
