// The history of a loaded save: every kind of edit undone to the start gives
// the bytes of the file, redone gives the edited bytes, edits of one value in
// a row are one step, and grouped edits are one step.
#include "session/savehistory.h"
#include "../sessionaccess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "savegame/inventory.h"
#include "savegame/sections.h"
#include "session/saveeditor.h"
#include "slotfixture.h"

namespace tarnel {
namespace {

// Each test starts with SLOT02 of a freshly written demo game open and no steps recorded.
class History : public SlotFixture {
 protected:
  void SetUp() override {
    WriteDemoGame();
    OpenSlot("SLOT02");
  }
  // Reads the disk at each call, so after a write it gives the newly written bytes, not those
  // first loaded.
  std::vector<uint8_t> FileBytes() const { return kit::ReadFile(SlotFile("SLOT02")); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const SaveHistory::Step& step : editor_->history().steps()) texts.push_back(step.Text());
    return texts;
  }
};

TEST_F(History, everyKindOfEditUndoneToTheStartGivesTheFileBackAndRedoneGivesTheEdits) {
  const std::vector<uint8_t> file = FileBytes();
  ASSERT_EQ(editor().save().Bytes(), file);
  ASSERT_TRUE(editor().SetFieldInt("stat.strength", 9).ok());
  ASSERT_TRUE(editor().SetFieldText("header.save_name", "Renamed").ok());
  ASSERT_TRUE(editor().SetGlobal(3, 77).ok());
  ASSERT_TRUE(editor().SetEntryQuantity(1, 40).ok());
  const SaveSection& player = *editor().save().Section(save::kPlayerSection);
  // Taken from an existing entry, so the prototype is one this game has. It is read before the
  // edits below change the player section.
  const int32_t pid = ReadItemWords(player, editor().Inventory().entries.at(0)).pid();
  ASSERT_TRUE(editor().AddItemOfPrototype(pid, 2).ok());
  ASSERT_TRUE(editor().RemoveEntry(0).ok());
  ASSERT_TRUE(editor().RemoveMapName(0).ok());
  // A copy, so the section is applied from bytes that do not alias the ones being replaced.
  const std::vector<uint8_t> header(editor().save().Section(save::kHeaderSection)->bytes);
  ASSERT_TRUE(editor().ApplySection(save::kHeaderSection, header).ok());  // the same bytes: no step
  const std::vector<uint8_t> edited = editor().save().Bytes();
  const size_t steps = editor().history().steps().size();
  EXPECT_GE(steps, 6u);
  EXPECT_TRUE(editor().save().Modified());

  // Undo answers false once no step is left, which ends the loop.
  while (editor().Undo()) {
  }
  EXPECT_EQ(editor().save().Bytes(), file);
  EXPECT_FALSE(editor().save().Modified());
  EXPECT_EQ(editor().history().done(), 0u);

  // Goes from the first state to the last in one call, where the way back was taken step by step.
  EXPECT_TRUE(editor().MoveInHistory(steps));
  EXPECT_EQ(editor().save().Bytes(), edited);
  EXPECT_FALSE(editor().Redo());
}

TEST_F(History, stepsAreNamedAndEditsOfOneValueInARowAreOneStep) {
  const int32_t strength = editor().FieldInt("stat.strength");
  // The values a field passes through while 150 is being typed. They merge into one step, which
  // keeps the value from before the first of them.
  for (int32_t typed : {1, 15, 150}) ASSERT_TRUE(editor().SetFieldInt("stat.strength", typed).ok());
  // An edit of another value ends the run and starts a second step.
  ASSERT_TRUE(editor().SetGlobal(3, 5).ok());
  ASSERT_EQ(Texts().size(), 2u);
  EXPECT_EQ(Texts()[0], "Strength " + std::to_string(strength) + " -> 150");
  EXPECT_EQ(Texts()[1].substr(Texts()[1].size() - 5), " -> 5");

  // Typed back to what it was, the value's step goes.
  ASSERT_TRUE(editor().SetFieldInt("stat.luck", 9).ok());
  ASSERT_EQ(Texts().size(), 3u);
  ASSERT_TRUE(editor().SetFieldInt("stat.luck", 1).ok());
  ASSERT_EQ(Texts().size(), 3u);
  // The original luck is not known here, so it is read by undoing the step and redoing it. Setting
  // that value then cancels the step, and the count falls from 3 to 2.
  const int32_t luck = editor().FieldInt("stat.luck");
  editor().Undo();
  const int32_t original = editor().FieldInt("stat.luck");
  editor().Redo();
  ASSERT_EQ(luck, 1);
  ASSERT_TRUE(editor().SetFieldInt("stat.luck", original).ok());
  EXPECT_EQ(Texts().size(), 2u);
}

TEST_F(History, aNewEditDropsTheUndoneStepsAndARefusedEditRecordsNothing) {
  ASSERT_TRUE(editor().SetFieldInt("stat.strength", 9).ok());
  ASSERT_TRUE(editor().SetFieldInt("stat.agility", 9).ok());
  ASSERT_TRUE(editor().Undo());
  ASSERT_TRUE(editor().SetFieldInt("stat.luck", 9).ok());
  // Strength and luck: the undone agility step was dropped when luck was set, so it can no longer
  // be redone.
  EXPECT_EQ(editor().history().steps().size(), 2u);
  EXPECT_FALSE(editor().history().CanRedo());
  EXPECT_FALSE(editor().SetFieldInt("player.tag1", 99).ok());
  EXPECT_FALSE(editor().RemoveMapName(999).ok());
  EXPECT_EQ(editor().history().steps().size(), 2u);
}

TEST_F(History, editsBetweenBeginAndEndAreOneStepAndLoadingForgetsTheHistory) {
  // Both edits up to EndEdit go into one step under this title, so a single Undo takes them back
  // together.
  editor().BeginEdit("Imported a character");
  ASSERT_TRUE(editor().SetFieldInt("stat.strength", 9).ok());
  ASSERT_TRUE(editor().SetGlobal(3, 8).ok());
  editor().EndEdit();
  ASSERT_EQ(editor().history().steps().size(), 1u);
  EXPECT_EQ(editor().history().steps()[0].Text(), "Imported a character");
  ASSERT_TRUE(editor().Undo());
  EXPECT_EQ(editor().save().Bytes(), FileBytes());

  ASSERT_TRUE(editor().Redo());
  ASSERT_TRUE(editor().OpenSlot("SLOT01").ok());
  EXPECT_TRUE(editor().history().steps().empty());
  ASSERT_TRUE(editor().SetFieldInt("stat.strength", 9).ok());
  // Reverting replaces the loaded bytes, so steps recorded against the old ones would no longer
  // fit.
  editor().RevertLoadedSave();
  EXPECT_TRUE(editor().history().steps().empty());
}

using Sections = std::vector<std::vector<uint8_t>>;

// Kept per section, since the joined bytes could match even if a byte had moved across a section
// border.
Sections SectionsOf(const SaveDatFile& save) {
  Sections sections;
  for (const SaveSection& section : save.sections) sections.push_back(section.bytes);
  return sections;
}

// Neighbouring bytes differ by 7, wrapping at 256: Run(3, 4) is 4, 11, 18. A run put back one
// place off is therefore noticed, which equal bytes would hide.
std::vector<uint8_t> Run(size_t count, uint8_t first) {
  std::vector<uint8_t> bytes(count);
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(first + i * 7);
  return bytes;
}

// A position past the end is cut to the end, so the bytes are appended there.
void Insert(SaveDatFile& save, int section, size_t at, const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t>& to = save.sections[static_cast<size_t>(section)].bytes;
  to.insert(to.begin() + static_cast<std::ptrdiff_t>(std::min(at, to.size())), bytes.begin(), bytes.end());
}

// The caller must keep at + count within the section, since the range is not cut to its size.
void Erase(SaveDatFile& save, int section, size_t at, size_t count) {
  std::vector<uint8_t>& from = save.sections[static_cast<size_t>(section)].bytes;
  from.erase(from.begin() + static_cast<std::ptrdiff_t>(at), from.begin() + static_cast<std::ptrdiff_t>(at + count));
}

// Edits of every shape a step must take back exactly: bytes changed in
// place, far apart or close together, a section grown or shrunk in its
// middle with bytes changed on both sides, grown at both ends, emptied,
// filled again, replaced whole, several sections at once, and the layout
// faults changed.
const std::vector<std::pair<const char*, std::function<void(SaveDatFile&)>>> kShapes = {
    {"one header byte", [](SaveDatFile& s) { s.sections[0].bytes[40] ^= 0x5A; }},
    {"two stats far apart",
     [](SaveDatFile& s) {
       s.SetInt(save::kStatsSection, 0, 77);
       s.SetInt(save::kStatsSection, 300, -5);
     }},
    {"bytes put into the player's middle, some changed around them",
     [](SaveDatFile& s) {
       s.SetInt(save::kPlayerSection, 8, 123456);
       Insert(s, save::kPlayerSection, 100, Run(96, 3));
       s.SetByte(save::kPlayerSection, 250, 0x11);
     }},
    {"globals shrunk in their middle, a byte changed after",
     [](SaveDatFile& s) {
       Erase(s, 3, 8, 40);
       s.sections[3].bytes.back() ^= 0xFF;
     }},
    {"a section grown at both ends",
     [](SaveDatFile& s) {
       Insert(s, save::kPlayerSection, 0, Run(5, 9));
       // The size is read after the first insertion, so these bytes go to the end of the already
       // grown section.
       Insert(s, save::kPlayerSection, s.sections[save::kPlayerSection].bytes.size(), Run(11, 1));
     }},
    {"a section emptied", [](SaveDatFile& s) { s.sections[save::kStatsSection].bytes.clear(); }},
    {"the emptied section filled again", [](SaveDatFile& s) { s.sections[save::kStatsSection].bytes = Run(372, 2); }},
    {"a section replaced by other bytes of another size", [](SaveDatFile& s) { s.sections[4].bytes = Run(57, 200); }},
    {"three sections at once",
     [](SaveDatFile& s) {
       s.sections[0].bytes[100] ^= 1;
       Insert(s, 20, 0, Run(3, 4));
       Erase(s, save::kPlayerSection, 0, 5);
     }},
    {"the layout faults",
     [](SaveDatFile& s) {
       s.sections[0].bytes[41] ^= 1;
       s.faults.push_back({LayoutRule::GlobalCopies, 12, "the copies differ"});
     }},
    {"the faults gone again",
     [](SaveDatFile& s) {
       // Flipping the same bit a second time restores the byte, so this step changes both the byte
       // and the list of faults back.
       s.sections[0].bytes[41] ^= 1;
       s.faults.clear();
     }},
};

// Records the shapes one after another on one save, so their order matters: a section is filled
// again after it was emptied. It runs once with room for all steps and once with a limit that
// forces the oldest out.
TEST_F(History, undoAndRedoGiveBackEveryStatesBytesWhateverTheShapeOfTheEditAndAfterStepsWereDropped) {
  for (const size_t limit : {SaveHistory::kDefaultByteLimit, size_t{2000}}) {
    SCOPED_TRACE(limit);
    // A copy with a history of its own, so the editor's history plays no part.
    SaveDatFile save = editor().save();
    SaveHistory history;
    history.byteLimit = limit;
    // states[k] holds the sections after k edits, with the loaded save at 0, and faults is counted
    // the same way.
    std::vector<Sections> states{SectionsOf(save)};
    std::vector<size_t> faults{save.faults.size()};
    for (const auto& [shape, edit] : kShapes) {
      // Must be taken before the edit, as the step is worked out from the difference between this
      // snapshot and the save afterwards.
      const SaveHistory::Snapshot before = SaveHistory::Take(save);
      edit(save);
      history.Record(SaveHistory::Label(shape), before, save);
      states.push_back(SectionsOf(save));
      faults.push_back(save.faults.size());
      // Four states are the loaded one and three edits, so the mark is set at 3 steps done.
      if (states.size() == 4) history.MarkSaved();
    }
    const size_t dropped = history.dropped();
    ASSERT_EQ(history.steps().size() + dropped, kShapes.size());
    if (limit == SaveHistory::kDefaultByteLimit) {
      EXPECT_EQ(dropped, 0u);
      EXPECT_EQ(history.saved(), std::optional<size_t>(3));
    } else {
      // More than three dropped steps put the marked state before the oldest one that can still be
      // reached, which is why saved() is empty below.
      EXPECT_GT(dropped, 3u);
      EXPECT_LE(history.ByteCount(), limit);
      EXPECT_EQ(history.saved(), std::nullopt);  // the steps leading there are gone
    }
    // Goes to the ends and back and forth between them, so MoveTo has to undo and redo several
    // steps in one call.
    for (const size_t done : {size_t{0}, history.steps().size(), size_t{1}, size_t{4}, size_t{2}, size_t{5}, size_t{3},
                              history.steps().size() - 1, size_t{0}}) {
      // Under the small limit fewer steps may be left than the fixed numbers ask for. With none
      // left, size() - 1 wraps to a huge number and is skipped here too.
      if (done > history.steps().size()) continue;
      SCOPED_TRACE(done);
      history.MoveTo(done, save);
      // Dropping steps shifts the numbering: with d steps gone, position 0 is states[d], the
      // oldest state still reachable.
      ASSERT_EQ(SectionsOf(save), states[dropped + done]);
      EXPECT_EQ(save.faults.size(), faults[dropped + done]);
    }
  }
}

TEST_F(History, aStepKeepsOnlyTheBytesItChangedAndTheHistoryStaysWithinItsLimit) {
  ASSERT_TRUE(editor().SetFieldInt("stat.strength", 9).ok());
  ASSERT_EQ(editor().history().steps().size(), 1u);
  // Room for the 4 bytes of one number before and after the change.
  EXPECT_LE(editor().history().steps()[0].bytes.size(), 8u);  // not the 372 bytes of the stats
  const int32_t pid =
      ReadItemWords(*editor().save().Section(save::kPlayerSection), editor().Inventory().entries.at(0)).pid();
  ASSERT_TRUE(editor().AddItemOfPrototype(pid, 2).ok());
  ASSERT_EQ(editor().history().steps().size(), 2u);
  EXPECT_LE(editor().history().steps()[1].bytes.size(), 140u);  // one entry and the count, not the whole player
  EXPECT_LT(editor().history().ByteCount(), 2000u);
}

TEST_F(History, theStateLastWrittenIsKnownUntilTheStepsLeadingThereAreGone) {
  // An opened save equals its file, so position 0 counts as written before any edit.
  EXPECT_EQ(editor().history().saved(), std::optional<size_t>(0));
  ASSERT_TRUE(editor().SetFieldInt("stat.strength", 9).ok());
  ASSERT_TRUE(editor().SetFieldInt("stat.agility", 9).ok());
  ASSERT_TRUE(editor().WriteLoadedSave(false).ok());
  EXPECT_EQ(editor().history().saved(), std::optional<size_t>(2));
  // The value typed again after the write is a step of its own.
  ASSERT_TRUE(editor().SetFieldInt("stat.agility", 8).ok());
  // Without the write between them, 9 and then 8 for agility would merge into one step and leave
  // two. The written state would then no longer be a position in the history.
  EXPECT_EQ(editor().history().steps().size(), 3u);
  ASSERT_TRUE(editor().MoveInHistory(2));
  EXPECT_EQ(editor().save().Bytes(), FileBytes());
  ASSERT_TRUE(editor().Undo());
  // Undoing past the written state keeps the mark at 2, since a redo can still reach it.
  EXPECT_EQ(editor().history().saved(), std::optional<size_t>(2));
  ASSERT_TRUE(editor().SetFieldInt("stat.luck", 9).ok());
  // One step was done when luck was set, so the steps after it were dropped, among them the one
  // that led to the written state.
  EXPECT_EQ(editor().history().saved(), std::nullopt);
}

}  // namespace
}  // namespace tarnel
