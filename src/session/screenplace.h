#pragma once
// Where a window that stays open beside the main window goes so that it
// leaves the part the player works in uncovered: screen arithmetic in
// pixels, without any widget.
#include <optional>

namespace tarnel {

struct ScreenBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  int right() const { return x + width; }    // just past the last column
  int bottom() const { return y + height; }  // just past the last row
  bool Overlaps(const ScreenBox& other) const {
    return x < other.right() && other.x < right() && y < other.bottom() && other.y < bottom();
  }
};

// A place on `screen` for a window of `wanted` size (x and y unused), no
// smaller than `least`, that does not overlap `keep`: the band of the screen
// right of, left of, below or above `keep` that holds the largest part of
// the wanted size, the window shrunk to it and lined up with `keep`;
// nullopt when no band holds `least`.
std::optional<ScreenBox> PlaceBeside(const ScreenBox& screen, const ScreenBox& keep, const ScreenBox& wanted,
                                     const ScreenBox& least);

}  // namespace tarnel
