#pragma once
// Pictures of the game: FRM files of palette indices and 6-bit palettes.
//
//   FRM, big-endian:
//     0  u32 version (4)          4  u16 frames per second
//     6  u16 action frame         8  u16 frames per direction
//     10 6 x i16 shift x          22 6 x i16 shift y
//     34 6 x u32 offset of each direction's first frame, from byte 62
//     58 u32 size of the frame area
//     62 frames, each: u16 width, u16 height, u32 pixel count, i16 x, i16 y,
//        then width x height palette indices, rows from the top
//   The first frame's width is at 62, its height at 64, its pixels at 74.
//
//   palette (.pal): 256 entries of red, green, blue, each 0..63.
#include <array>
#include <cstdint>
#include <span>

#include "kitbytes.h"
#include "protobuilder.h"

namespace tarnel::kit {

// A picture of palette indices; index 0 is the game's transparent colour.
class Picture {
 public:
  Picture() = default;
  Picture(int width, int height, uint8_t fill = 0);

  int width() const { return width_; }
  int height() const { return height_; }
  const Bytes& pixels() const { return pixels_; }  // rows from the top
  uint8_t At(int x, int y) const;

  // Drawing clips to the picture.
  void Set(int x, int y, uint8_t index);
  void FillRect(int left, int top, int right, int bottom, uint8_t index);  // right, bottom exclusive
  void FillEllipse(int centerX, int centerY, int radiusX, int radiusY, uint8_t index);
  void DrawLine(int x0, int y0, int x1, int y1, uint8_t index);

 private:
  int width_ = 0;
  int height_ = 0;
  Bytes pixels_;
};

// One direction whose frames are `first` followed by `more`.
Bytes BuildFrm(const Picture& first, std::span<const Picture> more = {});

struct Rgb {
  uint8_t red = 0;  // 0..63, as are the others
  uint8_t green = 0;
  uint8_t blue = 0;
  bool operator==(const Rgb&) const = default;
};
using Palette = std::array<Rgb, 256>;

// 768 bytes.
Bytes BuildPalette(const Palette& palette);

// The colour families of ColorPal(): 16 shades each from index
// 1 + 16 x family, shade 0 darkest.
enum class Hue { Grey, Red, Orange, Yellow, Olive, Green, Teal, Cyan, Blue, Violet, Purple, Pink, Brown, Skin };
inline constexpr int kHueCount = 14;
inline constexpr int kShadeCount = 16;
uint8_t PaletteIndex(Hue hue, int shade);

// The game's default palette, color.pal: 0 black (transparent), 1..224 the
// ramps of PaletteIndex, 225..254 the colours the game cycles (fire,
// water, screens), 255 white.
Palette ColorPal();

// ColorPal() with every ramp showing the colours of the ramp `steps`
// families further on; the own palette of a few item pictures.
Palette ShiftedPalette(int steps);

// Item pictures of recognisable shapes (a vest, a box, a syringe, a gun or
// blade, a box of rounds, a coil of rope, a key) in the colours of `hue`;
// `variant` changes details. Any size; designed for 40 x 30.
Picture ItemPicture(ItemType type, Hue hue, int width, int height, int variant = 0);

// A standing figure, `frame` moving its legs; designed for 20 x 40.
Picture CritterPicture(Hue body, int width, int height, int frame = 0);

}  // namespace tarnel::kit
