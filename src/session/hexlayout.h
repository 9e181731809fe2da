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

namespace tarnel {

class HexLayout {
 public:
  enum class Pane { Hex, Chars };

  struct Hit {
    int64_t pos = 0;
    bool lowNibble = false;
    Pane pane = Pane::Hex;
  };

  // The rows a viewport shows, both ends included; empty when last < first.
  struct RowRange {
    int64_t first = 0;
    int64_t last = -1;
    int64_t count() const { return last < first ? 0 : last - first + 1; }
  };

  static constexpr int kMinOffsetDigits = 4;
  // Rows hold a multiple of this many bytes once that many fit.
  static constexpr int kRowGrain = 4;

  HexLayout(int64_t size, int bytesPerRow)
      : size_(std::max<int64_t>(size, 0)), bytesPerRow_(std::max(bytesPerRow, 1)), offsetDigits_(OffsetDigits(size_)) {}

  // Hex digits of the largest offset shown (the append slot), at least
  // kMinOffsetDigits.
  static int OffsetDigits(int64_t size);

  // Bytes per row for a viewport `cells` wide: as many as fit, rounded down
  // to a multiple of kRowGrain, but never fewer than kRowGrain (the view
  // then scrolls sideways).
  static int BytesPerRowFor(int cells, int64_t size);

  int64_t size() const { return size_; }
  int bytesPerRow() const { return bytesPerRow_; }
  int offsetDigits() const { return offsetDigits_; }

  // Every row holding a byte, plus the row of the append slot.
  int64_t rowCount() const { return size_ / bytesPerRow_ + 1; }
  int64_t rowOf(int64_t pos) const { return clampPos(pos) / bytesPerRow_; }
  int columnOf(int64_t pos) const { return static_cast<int>(clampPos(pos) % bytesPerRow_); }
  int64_t rowStart(int64_t row) const { return clampPos(clampRow(row) * bytesPerRow_); }
  // Last position of a row: its last byte, or the append slot on the last row.
  int64_t rowEnd(int64_t row) const { return std::min(clampRow(row) * bytesPerRow_ + bytesPerRow_ - 1, size_); }
  // Bytes held by a row (the append slot not counted).
  int bytesInRow(int64_t row) const;
  // The rows a viewport with room for `rows` rows (a partly shown one
  // counted) shows from `topRow` on; rows past the last one do not count.
  RowRange visibleRows(int64_t topRow, int rows) const;
  // The top row that shows the last row at the bottom of a viewport `rows` high.
  int64_t lastTopRow(int rows) const { return std::max<int64_t>(0, rowCount() - std::max(rows, 1)); }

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
  Hit hitTest(int64_t row, int cell) const;

 private:
  int64_t size_;
  int bytesPerRow_;
  int offsetDigits_;
};

}  // namespace tarnel
