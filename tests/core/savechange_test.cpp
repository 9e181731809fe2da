// What the editor tells its subscribers after each operation: the catalog
// keys and sections an edit changed, everything after another save was
// loaded, a move through the history, an import, a restore or the edits
// dropped, and nothing after a refused edit.
#include "session/savechange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../sessionaccess.h"
#include "savegame/inventory.h"
#include "savegame/sections.h"
#include "session/saveeditor.h"
#include "session/savetransfer.h"
#include "slotfixture.h"

namespace tarnel {
namespace {

// Opens SLOT02 of the demo game and gathers each notice in told_, in the order told.
class Notices : public SlotFixture {
 protected:
  // Subscribing comes after OpenSlot, so the notice of that opening is not heard and told_ starts
  // empty in each test.
  void SetUp() override {
    WriteDemoGame();
    OpenSlot("SLOT02");
    token_ = editor_->Subscribe([this](const SaveChange& change) { told_.push_back(change); });
  }
  // The subscriber captures this, so it has to go before the fixture does.
  void TearDown() override { editor_->Unsubscribe(token_); }
  // Reads the PID out of the raw bytes of the player section, at the place the inventory walk
  // gives for entry 0. An empty inventory makes at(0) throw.
  int32_t FirstPid() {
    const SaveSection& player = *editor().save().Section(save::kPlayerSection);
    return ReadItemWords(player, editor().Inventory().entries.at(0)).pid();
  }

  SaveEditor::Token token_ = 0;
  std::vector<SaveChange> told_;
};

// One edit with the exact lists its notice must carry. Both are compared as whole vectors, so
// order counts and an extra key or section fails the case.
struct EditCase {
  const char* name;
  std::function<Outcome(SaveEditor&, int32_t firstPid)> edit;
  std::vector<std::string> keys;
  std::vector<int> sections;
};

// The cases run in turn on one loaded save that is not reset between them, so a new case must
// allow for the items and map names the earlier ones removed.
TEST_F(Notices, eachEditTellsTheKeysAndSectionsItChanged) {
  const std::vector<EditCase> cases = {
      {"a statistic", [](SaveEditor& e, int32_t) { return e.SetFieldInt("stat.strength", 9); }, {"stat.strength"}, {7}},
      {"a text",
       [](SaveEditor& e, int32_t) { return e.SetFieldText("header.save_name", "Renamed"); },
       {"header.save_name"},
       {0}},
      {"a global, both copies", [](SaveEditor& e, int32_t) { return e.SetGlobal(3, 77); }, {"global.3"}, {3, 5}},
      {"a quantity", [](SaveEditor& e, int32_t) { return e.SetEntryQuantity(1, 40); }, {}, {6}},
      {"an added item", [](SaveEditor& e, int32_t pid) { return e.AddItemOfPrototype(pid, 2); }, {}, {6}},
      {"a removed item", [](SaveEditor& e, int32_t) { return e.RemoveEntry(0); }, {}, {6}},
      {"a map name", [](SaveEditor& e, int32_t) { return e.RemoveMapName(0); }, {}, {4}},
  };
  // Read before the loop, because a later case removes entry 0.
  const int32_t pid = FirstPid();
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    told_.clear();
    const Outcome result = c.edit(editor(), pid);
    ASSERT_TRUE(result.ok()) << result.problem();
    // One edit gives one notice, even where it changes two sections, as the global does with 3 and
    // 5.
    ASSERT_EQ(told_.size(), 1u);
    EXPECT_FALSE(told_[0].all);
    EXPECT_EQ(told_[0].keys, c.keys);
    EXPECT_EQ(told_[0].sections, c.sections);
  }
}

// The section gets its own bytes back, so no value differs. The notice still names each kill
// count, since raw bytes are told by the section they lie in and not by comparing values.
TEST_F(Notices, bytesAppliedToASectionTellEveryFieldLyingInIt) {
  const std::vector<uint8_t> kills(editor().save().Section(save::kKillsSection)->bytes);
  ASSERT_TRUE(editor().ApplySection(save::kKillsSection, kills).ok());
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_EQ(told_[0].sections, std::vector<int>{save::kKillsSection});
  EXPECT_EQ(told_[0].keys.size(), KillTypeKeyNames().size());
  EXPECT_TRUE(told_[0].Touches(KillsKey(0)));
  EXPECT_FALSE(told_[0].Touches("stat.strength"));
}

// One refusal is for a key that does not exist, the other for a value the trait does not accept.
// Neither may leave a notice behind.
TEST_F(Notices, aRefusedEditTellsNothingAndAWriteTellsNoField) {
  EXPECT_FALSE(editor().SetFieldInt("stat.no_such_stat", 1).ok());
  EXPECT_FALSE(editor().SetFieldInt("player.trait1", 99).ok());
  EXPECT_TRUE(told_.empty());
  ASSERT_TRUE(editor().SetFieldInt("stat.strength", 9).ok());
  told_.clear();
  ASSERT_TRUE(editor().WriteLoadedSave(false).ok());
  // A write does tell its subscribers, with both lists empty: no field changed, but the save no
  // longer has unsaved edits.
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_FALSE(told_[0].all);
  EXPECT_TRUE(told_[0].keys.empty() && told_[0].sections.empty());
  EXPECT_FALSE(editor().HasUnsavedEdits());
}

// The operation returns void because the fatal ASSERT macros need that. A failed one leaves only
// the lambda, and the checks after the call still run.
struct WholeCase {
  const char* name;
  std::function<void(SaveEditor&)> operation;
};

TEST_F(Notices, everythingChangedAfterLoadingMovingThroughTheHistoryImportingRestoringAndDropping) {
  std::string json;
  ASSERT_TRUE(ExportSave(editor(), SaveParts::All(), json).ok());
  const std::vector<WholeCase> cases = {
      {"another slot", [](SaveEditor& e) { ASSERT_TRUE(e.OpenSlot("SLOT01").ok()); }},
      {"undo", [](SaveEditor& e) { ASSERT_TRUE(e.Undo()); }},
      {"redo",
       [](SaveEditor& e) {
         // Redo needs an undone step, so this case gives more than one operation's notices.
         ASSERT_TRUE(e.Undo());
         ASSERT_TRUE(e.Redo());
       }},
      {"a point of the history", [](SaveEditor& e) { ASSERT_TRUE(e.MoveInHistory(0)); }},
      {"an import", [&json](SaveEditor& e) { ASSERT_TRUE(ImportSave(e, json, SaveParts::All(), "Imported").ok()); }},
      {"a restored copy",
       [](SaveEditor& e) {
         // The write puts a copy of the slot into the store; without it the list could be empty
         // and front() would have nothing to return.
         ASSERT_TRUE(e.WriteLoadedSave(false).ok());
         ASSERT_TRUE(e.RestoreBackup(e.slotFolder(), e.LoadedSlotBackups().front(), false).ok());
       }},
      {"the edits dropped", [](SaveEditor& e) { e.RevertLoadedSave(); }},
      {"no slot", [](SaveEditor& e) { e.CloseSlot(); }},
      {"a slot that cannot be found", [](SaveEditor& e) { EXPECT_FALSE(e.OpenSlot("SLOT99").ok()); }},
  };
  for (const WholeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Reopening and editing afresh gives each case a history step to undo and an edit to drop,
    // even when the case before it closed the slot.
    ASSERT_TRUE(editor().OpenSlot("SLOT02").ok());
    ASSERT_TRUE(editor().SetFieldInt("stat.strength", 9).ok());
    told_.clear();
    c.operation(editor());
    ASSERT_FALSE(told_.empty());
    // Only the last notice is checked, as some cases perform several operations.
    EXPECT_TRUE(told_.back().all);
    EXPECT_TRUE(told_.back().Touches("stat.strength") && told_.back().TouchesSection(save::kPlayerSection));
  }
}

// Between BeginEdit and EndEdit the notices are held back. The end gives a single one that says
// everything changed, not a merged list of the keys and sections of the two edits.
TEST_F(Notices, theEditsOfAnImportTellNothingUntilItEnds) {
  editor().BeginEdit("Two edits");
  ASSERT_TRUE(editor().SetFieldInt("stat.strength", 9).ok());
  ASSERT_TRUE(editor().SetGlobal(3, 77).ok());
  EXPECT_TRUE(told_.empty());
  editor().EndEdit();
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_TRUE(told_[0].all);
}

// The second subscriber hears the first edit only, while the fixture's own subscription hears
// both. Removing one token must leave the others in place.
TEST_F(Notices, aSubscriberThatUnsubscribesIsToldNoMore) {
  int heard = 0;
  const SaveEditor::Token other = editor().Subscribe([&heard](const SaveChange&) { ++heard; });
  ASSERT_TRUE(editor().SetFieldInt("stat.strength", 9).ok());
  editor().Unsubscribe(other);
  ASSERT_TRUE(editor().SetFieldInt("stat.strength", 8).ok());
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(told_.size(), 2u);
}

}  // namespace
}  // namespace tarnel
