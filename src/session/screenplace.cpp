/*
 * Finds room for a second window by cutting the screen into four bands around the kept box,
 * shrinking the wanted size to each and keeping the largest result that meets the minimum. The
 * side bands run the screen's full height and the other two its full width, so bands share corners
 * but none enters the kept box.
 */
#include "session/screenplace.h"

#include <algorithm>
#include <array>

namespace tarnel {

namespace {

// `length` placed inside [first, last) as near `centre` as it fits.
int Centred(int centre, int length, int first, int last) {
  // The inner max keeps the upper bound from dropping below `first`, which std::clamp requires.
  // Centre 50 and length 200 in [0, 1000) give -50, clamped to 0.
  return std::clamp(centre - length / 2, first, std::max(first, last - length));
}

}  // namespace

std::optional<ScreenBox> PlaceBeside(const ScreenBox& screen, const ScreenBox& keep, const ScreenBox& wanted,
                                     const ScreenBox& least) {
  // Clamped edges keep every band's size from going negative when `keep` lies partly or wholly off
  // the screen.
  const int left = std::clamp(keep.x, screen.x, screen.right());
  const int right = std::clamp(keep.right(), screen.x, screen.right());
  const int top = std::clamp(keep.y, screen.y, screen.bottom());
  const int bottom = std::clamp(keep.bottom(), screen.y, screen.bottom());
  enum Side { kRight, kLeft, kBelow, kAbove };
  const std::array<ScreenBox, 4> bands = {
      ScreenBox{right, screen.y, screen.right() - right, screen.height},
      ScreenBox{screen.x, screen.y, left - screen.x, screen.height},
      ScreenBox{screen.x, bottom, screen.width, screen.bottom() - bottom},
      ScreenBox{screen.x, screen.y, screen.width, top - screen.y},
  };
  std::optional<ScreenBox> best;
  long bestArea = -1;
  for (int side = kRight; side <= kAbove; ++side) {
    const ScreenBox& band = bands[static_cast<size_t>(side)];
    const int width = std::min(wanted.width, band.width), height = std::min(wanted.height, band.height);
    if (width < least.width || height < least.height) continue;
    const long area = long{width} * height;
    // On equal areas the earlier side stays: right, left, below, above.
    if (area <= bestArea) continue;
    bestArea = area;
    ScreenBox place{0, 0, width, height};
    const bool beside = side == kRight || side == kLeft;
    place.x = side == kRight  ? band.x
              : side == kLeft ? band.right() - width
                              : Centred(keep.x + keep.width / 2, width, band.x, band.right());
    place.y = beside           ? Centred(keep.y + keep.height / 2, height, band.y, band.bottom())
              : side == kBelow ? band.y
                               : band.bottom() - height;
    best = place;
  }
  return best;
}

}  // namespace tarnel
