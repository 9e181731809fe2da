/*
 * Sizes the offset column and the rows, and turns a row and cell back into a byte position. Row
 * numbers are clamped before use, so one out of range still gives a valid position.
 */
#include "session/hexlayout.h"

namespace tarnel {

int HexLayout::OffsetDigits(int64_t size) {
  int digits = 1;
  // One digit per four bits: size 0x10000 gives five.
  for (uint64_t v = static_cast<uint64_t>(std::max<int64_t>(size, 0)) >> 4; v != 0; v >>= 4) ++digits;
  return std::max(digits, kMinOffsetDigits);
}

int HexLayout::BytesPerRowFor(int cells, int64_t size) {
  // "0x", the digits, a gap before the hex pane and one before the characters.
  const int fixed = 2 + OffsetDigits(size) + 2;
  // For 80 cells and four offset digits, 72 / 4 gives 18, rounded down to 16.
  const int fit = (cells - fixed) / 4;  // three cells of hex and one character each
  return std::max(kRowGrain, fit - fit % kRowGrain);
}

int HexLayout::bytesInRow(int64_t row) const {
  const int64_t first = clampRow(row) * bytesPerRow_;
  return static_cast<int>(std::clamp<int64_t>(size_ - first, 0, bytesPerRow_));
}

HexLayout::RowRange HexLayout::visibleRows(int64_t topRow, int rows) const {
  RowRange range;
  range.first = clampRow(topRow);
  range.last = std::min(rowCount() - 1, range.first + std::max(rows, 1) - 1);
  return range;
}

HexLayout::Hit HexLayout::hitTest(int64_t row, int cell) const {
  Hit hit;
  const int64_t first = clampRow(row) * bytesPerRow_;
  int column = 0;
  if (cell >= charCell(0) - 1) {
    hit.pane = Pane::Chars;
    column = std::clamp(cell - charCell(0), 0, bytesPerRow_ - 1);
  } else if (cell >= hexCell(0)) {
    const int inPane = cell - hexCell(0);
    column = std::min(inPane / 3, bytesPerRow_ - 1);
    // Cell 4 of the pane is byte 1's second digit.
    hit.lowNibble = inPane % 3 == 1 && inPane / 3 < bytesPerRow_;
  }
  hit.pos = std::min(first + column, size_);
  // The append slot has no digits yet.
  if (hit.pos == size_) hit.lowNibble = false;
  return hit;
}

}  // namespace tarnel
