// Rows, columns, cells and hits of the hex editor, without any widget.
#include "session/hexlayout.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(HexLayout, bytesPerRowFollowTheWidthInStepsOfFour) {
  struct Case {
    int cells;
    int64_t size;
    int expected;
  };
  // A row of a 4-digit layout takes 8 cells plus 4 per byte.
  const Case cases[] = {{8 + 4 * 16, 100, 16}, {8 + 4 * 16 + 3, 100, 16}, {8 + 4 * 15, 100, 12},    {8 + 4 * 5, 100, 4},
                        {0, 100, 4},           {9 + 4 * 16, 0x10000, 16}, {8 + 4 * 16, 0x10000, 12}};
  for (const Case& c : cases)
    EXPECT_EQ(HexLayout::BytesPerRowFor(c.cells, c.size), c.expected) << c.cells << " cells, size " << c.size;
}

TEST(HexLayout, offsetsTakeFourDigitsOrAsManyAsTheAppendSlotNeeds) {
  EXPECT_EQ(HexLayout::OffsetDigits(0), 4);
  EXPECT_EQ(HexLayout::OffsetDigits(0xFFFF), 4);
  EXPECT_EQ(HexLayout::OffsetDigits(0x10000), 5);
  const HexLayout lay(0x10000, 16);
  EXPECT_EQ(lay.offsetCells(), 2 + 5);
  EXPECT_EQ(lay.hexCell(0), 8);
  EXPECT_EQ(lay.hexCell(1), 11);
  EXPECT_EQ(lay.charCell(0), 8 + 48 + 1);
  EXPECT_EQ(lay.totalCells(), 8 + 48 + 1 + 16);
}

TEST(HexLayout, rowsHoldTheBytesAndTheLastRowTheAppendSlot) {
  const HexLayout lay(40, 16);
  EXPECT_EQ(lay.rowCount(), 3);
  EXPECT_EQ(lay.rowOf(16), 1);
  EXPECT_EQ(lay.columnOf(17), 1);
  EXPECT_EQ(lay.rowStart(2), 32);
  EXPECT_EQ(lay.rowEnd(1), 31);
  EXPECT_EQ(lay.rowEnd(2), 40);  // the append slot
  EXPECT_EQ(lay.bytesInRow(2), 8);
  EXPECT_EQ(HexLayout(32, 16).rowCount(), 3);  // a full last row: the slot opens a row of its own
  EXPECT_EQ(HexLayout(0, 16).bytesInRow(0), 0);
}

TEST(HexLayout, aViewportShowsOnlyItsOwnRowsOfTheLargestSection) {
  const HexLayout lay(40 * 1024, 16);  // 2561 rows
  HexLayout::RowRange rows = lay.visibleRows(1000, 30);
  EXPECT_EQ(rows.first, 1000);
  EXPECT_EQ(rows.count(), 30);
  rows = lay.visibleRows(2550, 30);
  EXPECT_EQ(rows.last, 2560);
  EXPECT_EQ(rows.count(), 11);
  EXPECT_EQ(lay.lastTopRow(30), 2561 - 30);
  EXPECT_EQ(HexLayout(0, 16).visibleRows(0, 30).count(), 1);
}

TEST(HexLayout, hitsFindTheByteThePaneAndTheNibble) {
  const HexLayout lay(20, 8);  // hex pane from cell 7, characters from cell 32
  struct Case {
    int64_t row;
    int cell;
    int64_t pos;
    HexLayout::Pane pane;
    bool lowNibble;
  };
  const Case cases[] = {
      {0, 0, 0, HexLayout::Pane::Hex, false},      // offset column: the row's first byte
      {0, 7, 0, HexLayout::Pane::Hex, false},      // high digit
      {0, 8, 0, HexLayout::Pane::Hex, true},       // low digit
      {0, 9, 0, HexLayout::Pane::Hex, false},      // the gap after it
      {1, 10, 9, HexLayout::Pane::Hex, false},     // second byte of row 1
      {0, 33, 1, HexLayout::Pane::Chars, false},   // characters
      {1, 99, 15, HexLayout::Pane::Chars, false},  // right of everything: the row's last byte
      {2, 25, 20, HexLayout::Pane::Hex, false},    // past the data: the append slot
      {9, 7, 16, HexLayout::Pane::Hex, false},     // rows past the end are the last row
  };
  for (const Case& c : cases) {
    const HexLayout::Hit hit = lay.hitTest(c.row, c.cell);
    EXPECT_EQ(hit.pos, c.pos) << "row " << c.row << " cell " << c.cell;
    EXPECT_EQ(hit.pane, c.pane) << "row " << c.row << " cell " << c.cell;
    EXPECT_EQ(hit.lowNibble, c.lowNibble) << "row " << c.row << " cell " << c.cell;
  }
}

}  // namespace
}  // namespace tarnel
