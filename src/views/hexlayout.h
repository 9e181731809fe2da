#pragma once
// Row and column arithmetic of the hex editor, in character cells of a
// monospaced font. A row reads
//
//   0x0000 | 00 11 22 33 ... | ....
//   offset   hex pane          character pane
//
// The offset column is "0x" followed by a fixed number of hex digits, then a
// gap of one cell; each byte takes three cells in the hex pane (two digits and
// a blank) and one cell in the character pane, which follows after one more
// gap. Positions run from 0 to size: position size is the slot just past the
// last byte, where typing appends.
#include <algorithm>
#include <cstdint>

namespace tarnel::views {

class HexLayout {
 public:
  enum class Pane { Hex, Chars };

  struct Hit {
    int64_t pos = 0;
    bool lowNibble = false;
    Pane pane = Pane::Hex;
  };

  static constexpr int kMinOffsetDigits = 4;

  HexLayout(int64_t size, int bytesPerRow)
      : size_(std::max<int64_t>(size, 0)),
        bytesPerRow_(std::max(bytesPerRow, 1)),
        offsetDigits_(OffsetDigits(size_)) {}

  // Hex digits of the largest offset shown (the append slot), at least
  // kMinOffsetDigits.
  static int OffsetDigits(int64_t size) {
    int digits = 1;
    for (uint64_t v = static_cast<uint64_t>(std::max<int64_t>(size, 0)) >> 4; v != 0; v >>= 4) ++digits;
    return std::max(digits, kMinOffsetDigits);
  }

  // The most bytes per row whose row fits into `cells`, but never fewer than
  // `minimum`.
  static int BytesPerRowFor(int cells, int64_t size, int minimum) {
    const int fixed = 2 + OffsetDigits(size) + 2;
    return std::max(minimum, (cells - fixed) / 4);
  }

  int64_t size() const { return size_; }
  int bytesPerRow() const { return bytesPerRow_; }
  int offsetDigits() const { return offsetDigits_; }

  // Every row holding a byte, plus the row of the append slot.
  int64_t rowCount() const { return size_ / bytesPerRow_ + 1; }
  int64_t rowOf(int64_t pos) const { return clampPos(pos) / bytesPerRow_; }
  int columnOf(int64_t pos) const { return static_cast<int>(clampPos(pos) % bytesPerRow_); }
  int64_t rowStart(int64_t row) const { return clampPos(clampRow(row) * bytesPerRow_); }
  // Last position of a row: its last byte, or the append slot on the last row.
  int64_t rowEnd(int64_t row) const {
    return std::min(clampRow(row) * bytesPerRow_ + bytesPerRow_ - 1, size_);
  }
  // Bytes held by a row (the append slot not counted).
  int bytesInRow(int64_t row) const {
    const int64_t first = clampRow(row) * bytesPerRow_;
    return static_cast<int>(std::clamp<int64_t>(size_ - first, 0, bytesPerRow_));
  }

  int64_t clampPos(int64_t pos) const { return std::clamp<int64_t>(pos, 0, size_); }
  int64_t clampRow(int64_t row) const { return std::clamp<int64_t>(row, 0, rowCount() - 1); }

  // Cell columns.
  int offsetCells() const { return 2 + offsetDigits_; }
  int hexCell(int column) const { return offsetCells() + 1 + 3 * column; }
  int charCell(int column) const { return hexCell(bytesPerRow_) + 1 + column; }
  int totalCells() const { return charCell(bytesPerRow_); }

  // The position under a cell of a row. Cells left of the hex pane hit the
  // row's first byte, gaps hit the byte to their left, and cells right of the
  // character pane the row's last position; rows out of range are clamped.
  Hit hitTest(int64_t row, int cell) const {
    Hit hit;
    const int64_t first = clampRow(row) * bytesPerRow_;
    int column = 0;
    if (cell >= charCell(0) - 1) {
      hit.pane = Pane::Chars;
      column = std::clamp(cell - charCell(0), 0, bytesPerRow_ - 1);
    } else if (cell >= hexCell(0)) {
      const int inPane = cell - hexCell(0);
      column = std::min(inPane / 3, bytesPerRow_ - 1);
      hit.lowNibble = inPane % 3 == 1 && inPane / 3 < bytesPerRow_;
    }
    hit.pos = std::min(first + column, size_);
    if (hit.pos == size_) hit.lowNibble = false;
    return hit;
  }

 private:
  int64_t size_;
  int bytesPerRow_;
  int offsetDigits_;
};

}  // namespace tarnel::views
