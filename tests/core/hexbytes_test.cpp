// The byte model under the hex editor: edits of ranges, undo and redo, the
// marks of changed bytes and the changes it reports.
#include "session/hexbytes.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using Bytes = std::vector<uint8_t>;

// Each test starts from six bytes, 0x10 to 0x15, so a byte's low digit tells its original position
// and edits are easy to follow.
class HexBytesTest : public testing::Test {
 protected:
  void SetUp() override {
    model_.onChanged = [this](const HexChange& c) { changes_.push_back(c); };
    model_.Load(Bytes{0x10, 0x11, 0x12, 0x13, 0x14, 0x15});
    // Load reports a change of its own. Without this clear, changes_[0] would be that load and not
    // the test's first edit.
    changes_.clear();
  }
  std::vector<bool> Marks() const {
    std::vector<bool> marks;
    for (int64_t i = 0; i < model_.size(); ++i) marks.push_back(model_.changed(i));
    return marks;
  }

  HexBytes model_;
  std::vector<HexChange> changes_;
};

TEST_F(HexBytesTest, replaceOverwritesInsertsAndErasesAndReportsEachChange) {
  const Bytes ab = {0xAA, 0xBB};
  model_.Replace(1, 2, ab);
  EXPECT_EQ(model_.bytes(), (Bytes{0x10, 0xAA, 0xBB, 0x13, 0x14, 0x15}));
  model_.Insert(6, ab);  // at the end: appends
  EXPECT_EQ(model_.size(), 8);
  model_.Erase(0, 3);
  EXPECT_EQ(model_.bytes(), (Bytes{0x13, 0x14, 0x15, 0xAA, 0xBB}));
  // Only one byte is left from position 4, so the count of 100 is cut to 1 and the 0xBB goes.
  model_.Replace(4, 100, Bytes{});  // the count stops at the end
  EXPECT_EQ(model_.bytes(), (Bytes{0x13, 0x14, 0x15, 0xAA}));
  ASSERT_EQ(changes_.size(), 4u);
  EXPECT_EQ(changes_[0].pos, 1);
  EXPECT_EQ(changes_[0].removed, 2);
  EXPECT_EQ(changes_[0].inserted, 2);
  EXPECT_EQ(changes_[2].removed, 3);
  EXPECT_EQ(changes_[2].inserted, 0);
  EXPECT_EQ(model_.Read(2, 10), (Bytes{0x15, 0xAA}));
  EXPECT_EQ(model_.at(4), 0);  // outside
}

TEST_F(HexBytesTest, undoTakesEveryEditBackInTurnAndRedoDoesThemAgain) {
  const Bytes original = model_.bytes();
  // The three edits change the size by +3, -1 and 0, so undoing them in any order but the reverse
  // would hit the wrong positions.
  model_.Insert(2, Bytes{1, 2, 3});
  model_.Erase(0, 1);
  model_.Replace(3, 1, Bytes{9});
  const Bytes edited = model_.bytes();
  int undone = 0;
  while (model_.Undo()) ++undone;
  EXPECT_EQ(undone, 3);
  EXPECT_EQ(model_.bytes(), original);
  EXPECT_FALSE(model_.HasChanges());
  while (model_.Redo()) {
  }
  EXPECT_EQ(model_.bytes(), edited);

  model_.Undo();
  model_.Insert(0, Bytes{7});  // a new edit forgets what could be redone
  EXPECT_FALSE(model_.CanRedo());
  const auto back = model_.Undo();
  ASSERT_TRUE(back.has_value());
  // Undo answers the change it made, not the edit it took back: undoing an insertion of one byte
  // at 0 is a removal of one byte at 0.
  EXPECT_EQ(back->pos, 0);
  EXPECT_EQ(back->removed, 1);
}

TEST_F(HexBytesTest, theSecondDigitOfAByteJoinsTheFirstInOneUndoStep) {
  const uint8_t high = 0xA0, both = 0xAB;
  model_.Insert(1, std::span(&high, 1));
  // The last argument joins this edit to the one before it. The first digit typed inserts 0xA0 and
  // the second makes it 0xAB, so a single Undo removes the byte and leaves nothing more to undo.
  model_.Replace(1, 1, std::span(&both, 1), true);
  EXPECT_EQ(model_.at(1), 0xAB);
  model_.Undo();
  EXPECT_EQ(model_.bytes(), (Bytes{0x10, 0x11, 0x12, 0x13, 0x14, 0x15}));
  EXPECT_FALSE(model_.CanUndo());
}

TEST_F(HexBytesTest, atLeastAHundredStepsAreKeptAndTheOldestGoFirst) {
  // 150 insertions against a history of 100 steps: the first 50 can no longer be undone, so 50
  // bytes stay on top of the original 6.
  for (int i = 0; i < 150; ++i) model_.Insert(0, Bytes{static_cast<uint8_t>(i)});
  int undone = 0;
  while (model_.Undo()) ++undone;
  EXPECT_EQ(undone, 100);
  EXPECT_EQ(model_.size(), 6 + 50);
}

TEST_F(HexBytesTest, changedBytesStayMarkedUntilAppliedAndUndoAfterApplyMarksWhatItPutsBack) {
  model_.Replace(2, 1, Bytes{0xEE});
  model_.Insert(0, Bytes{0xDD});
  // Marks move with their bytes. 0xEE was marked at 2, and the insertion at 0 pushes it to 3 and
  // marks the new byte as well.
  EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false, true, false, false, false}));
  model_.Undo();
  EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true, false, false, false}));
  // Applying clears the marks but keeps the undo history, which is why the next Undo still has a
  // step to take back.
  model_.MarkApplied();
  EXPECT_FALSE(model_.HasChanges());
  model_.Undo();  // 0x12 differs from the 0xEE applied
  EXPECT_EQ(model_.at(2), 0x12);
  EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true, false, false, false}));

  model_.Load(Bytes{1, 2});
  EXPECT_FALSE(model_.CanUndo());
  EXPECT_FALSE(model_.CanRedo());
  EXPECT_FALSE(model_.HasChanges());
  // A load is reported as one replacement of the whole content: six old bytes out, two new ones
  // in.
  EXPECT_EQ(changes_.back().removed, 6);
  EXPECT_EQ(changes_.back().inserted, 2);
}

TEST_F(HexBytesTest, editsArePendingUntilAppliedOrLoadedEvenWhenTheyLeaveNoChangedByte) {
  EXPECT_FALSE(model_.HasPendingEdits());
  model_.Erase(1, 1);
  // Marks belong to bytes that are present, so after a deletion HasChanges stays false. Code that
  // asks whether there is something to apply needs HasPendingEdits.
  EXPECT_FALSE(model_.HasChanges());  // a deletion marks nothing
  EXPECT_TRUE(model_.HasPendingEdits());
  model_.Undo();
  EXPECT_FALSE(model_.HasPendingEdits());  // back to what was loaded
  model_.Replace(0, 1, Bytes{0xAB});
  EXPECT_TRUE(model_.HasPendingEdits());
  model_.MarkApplied();
  EXPECT_FALSE(model_.HasPendingEdits());
  model_.Undo();  // the 0x10 put back differs from the 0xAB applied
  EXPECT_TRUE(model_.HasPendingEdits());
  model_.Load(Bytes{1, 2});
  EXPECT_FALSE(model_.HasPendingEdits());
}

}  // namespace
}  // namespace tarnel
