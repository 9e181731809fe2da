/*
 * Draws small pictures in palette indices and packs them, and the palettes that colour them, into
 * the game's file formats. ItemPicture and CritterPicture start from an empty Picture and draw on
 * it through a Pen, which turns design units into pixels; the shapes end in Picture::Set, where
 * clipping happens. Colours are picked by PaletteIndex, whose numbering PaletteWithRampsFrom
 * follows when it fills the ramps, so a picture keeps its shape under a shifted palette and
 * changes only its hues. Index 0 serves both as background and as the way to cut holes.
 */
#include "artbuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace tarnel::kit {
namespace {

// Width and height (2 bytes each), pixel count (4) and the x and y shifts (2 each), as putFrame in
// BuildFrm writes them; the frame area is wrong if the two disagree.
constexpr size_t kFrameHeaderSize = 12;
constexpr uint16_t kFramesPerSecond = 10;

// The brightest shade of each family, in order of Hue.
constexpr std::array<Rgb, kHueCount> kHueTops = {{
    {63, 63, 63},
    {63, 8, 8},
    {63, 32, 4},
    {63, 60, 10},
    {40, 44, 12},
    {12, 56, 12},
    {8, 44, 36},
    {12, 56, 60},
    {10, 18, 63},
    {34, 16, 60},
    {48, 10, 48},
    {63, 30, 44},
    {44, 28, 14},
    {60, 44, 34},
}};

// Colours the game cycles: fire, water, screens, slime, shore, alarm.
constexpr std::array<Rgb, 30> kCycleColours = {{
    {63, 20, 0},  {63, 32, 0},  {63, 44, 8},  {56, 12, 0},  {48, 8, 0},  {4, 12, 40},  {6, 18, 46},  {10, 24, 52},
    {14, 30, 58}, {18, 36, 63}, {8, 14, 44},  {0, 40, 0},   {0, 48, 0},  {8, 56, 8},   {16, 63, 16}, {0, 32, 0},
    {20, 40, 4},  {24, 48, 8},  {28, 56, 12}, {32, 63, 16}, {16, 32, 0}, {40, 36, 24}, {44, 40, 28}, {48, 44, 32},
    {52, 48, 36}, {56, 52, 40}, {63, 0, 0},   {48, 0, 0},   {32, 0, 0},  {20, 0, 0},
}};

// The brightest shade, 15, gives top x 17 / 17, the top itself. Shade 0 keeps 2/17 of it, so a top
// of 63 starts at 7 and even the darkest grey stands out from black.
uint8_t Shade(uint8_t top, int shade) { return static_cast<uint8_t>(top * (shade + 2) / (kShadeCount + 1)); }

Rgb RampColour(int family, int shade) {
  const Rgb& top = kHueTops[static_cast<size_t>(family)];
  return {Shade(top.red, shade), Shade(top.green, shade), Shade(top.blue, shade)};
}

Palette PaletteWithRampsFrom(int steps) {
  Palette palette{};
  for (int family = 0; family < kHueCount; ++family) {
    // The second remainder keeps negative steps in range: family 0 with -1 step gives -1, then 13,
    // the last family.
    const int shown = ((family + steps) % kHueCount + kHueCount) % kHueCount;
    for (int shade = 0; shade < kShadeCount; ++shade) {
      palette[static_cast<size_t>(PaletteIndex(static_cast<Hue>(family), shade))] = RampColour(shown, shade);
    }
  }
  // The ramps end at 1 + 13 x 16 + 15 = 224, so the 30 cycling colours fill 225 to 254 and leave
  // 255 for white. Index 0 keeps the zeros of the initialiser.
  for (size_t i = 0; i < kCycleColours.size(); ++i) palette[225 + i] = kCycleColours[i];
  palette[255] = {63, 63, 63};
  return palette;
}

// Draws in the coordinates of a 40 x 30 design, scaled to the picture.
class Pen {
 public:
  Pen(Picture& picture, int designWidth, int designHeight)
      : picture_(picture),
        sx_(picture.width() / static_cast<double>(designWidth)),
        sy_(picture.height() / static_cast<double>(designHeight)) {}

  void Rect(int left, int top, int right, int bottom, uint8_t index) {
    // Edges are scaled, not widths, so shapes that touch in the design still touch in the picture.
    // In a picture 10 wide, a band from 10 to 12 of 40 rounds to 3 and 3; the maximum makes it 3
    // to 4 instead of letting it vanish.
    picture_.FillRect(X(left), Y(top), std::max(X(right), X(left) + 1), std::max(Y(bottom), Y(top) + 1), index);
  }
  void Ellipse(int cx, int cy, int rx, int ry, uint8_t index) {
    // Radii are scaled like positions and kept at 1 or more, so a small ellipse is still a visible
    // dot with arms.
    picture_.FillEllipse(X(cx), Y(cy), std::max(1, X(rx)), std::max(1, Y(ry)), index);
  }
  void Line(int x0, int y0, int x1, int y1, uint8_t index) { picture_.DrawLine(X(x0), Y(y0), X(x1), Y(y1), index); }

 private:
  int X(int v) const { return static_cast<int>(std::lround(v * sx_)); }
  int Y(int v) const { return static_cast<int>(std::lround(v * sy_)); }

  Picture& picture_;
  double sx_;
  double sy_;
};

uint8_t Grey(int shade) { return PaletteIndex(Hue::Grey, shade); }

void DrawArmor(Pen& pen, uint8_t dark, uint8_t mid, uint8_t light, int variant) {
  pen.Rect(9, 5, 31, 11, mid);  // shoulders
  pen.Rect(12, 5, 28, 27, mid);
  // Index 0 cuts the neck opening out of the vest, so it has to come after the two filled
  // rectangles.
  pen.Ellipse(20, 5, 4, 3, 0);  // neck
  pen.Line(20, 8, 20, 25, dark);
  pen.Rect(12, 25, 28, 27, dark);
  if (variant % 2 == 1) {
    pen.Rect(14, 16, 18, 20, light);
    pen.Rect(22, 16, 26, 20, light);
  }
}

void DrawContainer(Pen& pen, uint8_t dark, uint8_t mid, uint8_t light, int variant) {
  pen.Rect(6, 11, 34, 26, mid);
  pen.Rect(5, 7, 35, 12, light);  // lid
  pen.Rect(10, 7, 12, 26, dark);
  pen.Rect(28, 7, 30, 26, dark);
  pen.Rect(18, 10, 22, 15 + variant % 3, PaletteIndex(Hue::Yellow, 12));  // latch
}

void DrawDrug(Pen& pen, uint8_t mid, int variant) {
  if (variant % 2 == 0) {  // a bottle with a red cross
    pen.Rect(14, 9, 26, 27, mid);
    pen.Rect(15, 4, 25, 9, Grey(12));
    pen.Rect(14, 14, 26, 22, Grey(15));
    pen.Rect(19, 15, 21, 21, PaletteIndex(Hue::Red, 10));
    pen.Rect(17, 17, 23, 19, PaletteIndex(Hue::Red, 10));
    return;
  }
  pen.Rect(8, 12, 28, 18, Grey(13));  // a syringe
  pen.Rect(10, 13, 22, 17, mid);
  pen.Rect(28, 14, 34, 16, Grey(8));
  pen.Rect(34, 11, 36, 19, Grey(8));
  pen.Line(2, 15, 8, 15, Grey(10));
}

// The remainder by 3 picks the weapon, so variants 0, 1, 2 are blade, pistol, rifle and 3 is a
// blade again. The hue shows only in small parts, as the metal is grey and the grips brown.
void DrawWeapon(Pen& pen, uint8_t dark, uint8_t mid, int variant) {
  const uint8_t grip = PaletteIndex(Hue::Brown, 7);
  switch (variant % 3) {
    case 0:  // a blade
      pen.Rect(5, 13, 26, 17, Grey(13));
      pen.Line(1, 15, 5, 13, Grey(13));
      pen.Line(1, 15, 5, 16, Grey(13));
      pen.Line(6, 13, 25, 13, Grey(15));
      pen.Rect(25, 9, 27, 21, dark);
      pen.Rect(27, 13, 37, 17, grip);
      pen.Rect(30, 14, 33, 16, mid);
      break;
    case 1:  // a pistol
      pen.Rect(6, 9, 30, 14, Grey(7));
      pen.Line(6, 9, 29, 9, Grey(11));
      pen.Rect(22, 14, 29, 26, grip);
      pen.Line(16, 14, 16, 18, Grey(6));
      pen.Line(16, 18, 22, 18, Grey(6));
      pen.Rect(10, 10, 14, 13, mid);
      break;
    default:  // a rifle
      pen.Rect(1, 11, 24, 13, Grey(7));
      pen.Rect(14, 10, 30, 16, Grey(6));
      pen.Rect(28, 11, 39, 19, PaletteIndex(Hue::Brown, 8));
      pen.Rect(18, 16, 22, 23, dark);
      pen.Rect(15, 11, 27, 12, mid);
      break;
  }
}

void DrawAmmo(Pen& pen, uint8_t mid, uint8_t light, int variant) {
  pen.Rect(7, 14, 33, 27, mid);
  pen.Rect(11, 18, 29, 23, light);
  // Two to four rounds for variants from 0 up. The fourth starts at 10 + 3 x 6 = 28 and ends at
  // 32, still within the box that ends at 33.
  const int rounds = 2 + variant % 3;
  for (int k = 0; k < rounds; ++k) {
    const int x = 10 + k * 6;
    pen.Rect(x, 7, x + 4, 14, PaletteIndex(Hue::Yellow, 10));
    pen.Ellipse(x + 2, 6, 2, 2, PaletteIndex(Hue::Orange, 8));
  }
}

void DrawMisc(Pen& pen, uint8_t dark, uint8_t mid, uint8_t light, int variant) {
  // The ellipses go from the outside in, each covering the middle of the one before: the dark one
  // survives only as a thin ring between radii 12 and 11, and the last, of index 0, opens the hole
  // of the coil.
  pen.Ellipse(20, 15, 15, 11, mid);  // a coil of rope
  pen.Ellipse(20, 15, 12, 8, dark);
  pen.Ellipse(20, 15, 11, 7, mid);
  pen.Ellipse(20, 15, 7, 4, 0);
  pen.Line(31, 21, 38, 28, mid);
  if (variant % 2 == 1) pen.Line(11, 8, 19, 5, light);
}

void DrawKey(Pen& pen, uint8_t mid, uint8_t light, int variant) {
  pen.Ellipse(10, 15, 8, 8, mid);
  // The hole comes before the shaft, which begins at 17, inside the bow's right edge at 18, so
  // that the two join without a gap.
  pen.Ellipse(10, 15, 4, 4, 0);
  pen.Rect(17, 13, 37, 17, mid);
  pen.Line(18, 13, 36, 13, light);
  pen.Rect(27, 17, 30, 22, mid);
  pen.Rect(33, 17, 36, 21 + variant % 3, mid);
}

}  // namespace

Picture::Picture(int width, int height, uint8_t fill) : width_(width), height_(height) {
  // Checked before the casts below, which would turn a negative size into a huge one. A size of 0
  // is allowed and gives a picture without pixels.
  if (width < 0 || height < 0) throw std::invalid_argument("negative picture size");
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
}

uint8_t Picture::At(int x, int y) const {
  // Reading outside the picture throws, while Set ignores such a pixel: shapes may hang over the
  // edge, but a wrong coordinate in a read has no colour to return.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("pixel outside the picture");
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Picture::Set(int x, int y, uint8_t index) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = index;
}

void Picture::FillRect(int left, int top, int right, int bottom, uint8_t index) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) Set(x, y, index);
}

void Picture::FillEllipse(int centerX, int centerY, int radiusX, int radiusY, uint8_t index) {
  const long rx2 = static_cast<long>(radiusX) * radiusX;
  const long ry2 = static_cast<long>(radiusY) * radiusY;
  for (int dy = -radiusY; dy <= radiusY; ++dy) {
    for (int dx = -radiusX; dx <= radiusX; ++dx) {
      // The ellipse equation multiplied by both squared radii, which needs no division, so a
      // radius of 0 works and gives a straight line. The edge counts as inside: radius 4 covers 9
      // pixels across.
      if (dx * dx * ry2 + dy * dy * rx2 <= rx2 * ry2) Set(centerX + dx, centerY + dy, index);
    }
  }
}

// Bresenham's line for all directions, both ends included. From (0,0) to (2,1) the error starts at
// 2 - 1 = 1 and the pixels set are (0,0), (1,1) and (2,1).
void Picture::DrawLine(int x0, int y0, int x1, int y1, uint8_t index) {
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int stepX = x0 < x1 ? 1 : -1;
  const int stepY = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  while (true) {
    Set(x0, y0, index);
    if (x0 == x1 && y0 == y1) return;
    // Taken once for both tests, so that a single round can step in x and in y and move
    // diagonally; the first step must not sway the second test.
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x0 += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y0 += stepY;
    }
  }
}

Bytes BuildFrm(const Picture& first, std::span<const Picture> more) {
  // The size of the frame area stands in the header, ahead of the frames, so it is added up first.
  // One frame of 40 x 30 gives 12 + 1200 = 1212.
  size_t frameArea = kFrameHeaderSize + first.pixels().size();
  for (const Picture& frame : more) frameArea += kFrameHeaderSize + frame.pixels().size();

  Bytes out;
  PutU32(out, 4);
  PutU16(out, kFramesPerSecond);
  PutU16(out, 0);
  PutU16(out, static_cast<uint16_t>(1 + more.size()));
  out.resize(out.size() + 12 + 12, 0);  // no shifts
  // Offset 0 for each of the six directions makes them share the one set of frames that follows.
  for (int direction = 0; direction < 6; ++direction) PutU32(out, 0);
  PutU32(out, static_cast<uint32_t>(frameArea));
  auto putFrame = [&out](const Picture& frame) {
    PutU16(out, static_cast<uint16_t>(frame.width()));
    PutU16(out, static_cast<uint16_t>(frame.height()));
    PutU32(out, static_cast<uint32_t>(frame.pixels().size()));
    PutU16(out, 0);
    PutU16(out, 0);
    PutBytes(out, frame.pixels());
  };
  putFrame(first);
  for (const Picture& frame : more) putFrame(frame);
  return out;
}

Bytes BuildPalette(const Palette& palette) {
  Bytes out;
  for (const Rgb& c : palette) {
    PutU8(out, c.red);
    PutU8(out, c.green);
    PutU8(out, c.blue);
  }
  return out;
}

uint8_t PaletteIndex(Hue hue, int shade) {
  if (shade < 0 || shade >= kShadeCount) throw std::out_of_range("shade outside 0..15");
  // Index 0 is left out of the ramps because it is transparent: Grey shade 0 is 1, Red shade 9 is
  // 1 + 16 + 9 = 26.
  return static_cast<uint8_t>(1 + static_cast<int>(hue) * kShadeCount + shade);
}

Palette ColorPal() { return PaletteWithRampsFrom(0); }

Palette ShiftedPalette(int steps) { return PaletteWithRampsFrom(steps); }

Picture ItemPicture(ItemType type, Hue hue, int width, int height, int variant) {
  Picture picture(width, height);
  // Width and height scale separately, so a size of other proportions than 40 x 30 stretches the
  // shape instead of leaving a margin.
  Pen pen(picture, 40, 30);
  const uint8_t dark = PaletteIndex(hue, 4);
  const uint8_t mid = PaletteIndex(hue, 9);
  const uint8_t light = PaletteIndex(hue, 13);
  switch (type) {
    case ItemType::Armor: DrawArmor(pen, dark, mid, light, variant); break;
    case ItemType::Container: DrawContainer(pen, dark, mid, light, variant); break;
    case ItemType::Drug: DrawDrug(pen, mid, variant); break;
    case ItemType::Weapon: DrawWeapon(pen, dark, mid, variant); break;
    case ItemType::Ammo: DrawAmmo(pen, mid, light, variant); break;
    case ItemType::Misc: DrawMisc(pen, dark, mid, light, variant); break;
    case ItemType::Key: DrawKey(pen, mid, light, variant); break;
  }
  return picture;
}

Picture CritterPicture(Hue body, int width, int height, int frame) {
  Picture picture(width, height);
  Pen pen(picture, 20, 40);
  const uint8_t clothes = PaletteIndex(body, 8);
  const uint8_t legs = PaletteIndex(Hue::Brown, 5);
  pen.Ellipse(10, 6, 4, 5, PaletteIndex(Hue::Skin, 10));
  pen.Rect(6, 11, 14, 25, clothes);
  pen.Rect(3, 12, 6, 24, clothes);
  pen.Rect(14, 12, 17, 24, clothes);
  // Even frames stand with the legs together; odd ones spread them and lift the left foot by one
  // unit, so successive frames alternate between two poses.
  if (frame % 2 == 0) {
    pen.Rect(7, 25, 10, 38, legs);
    pen.Rect(11, 25, 14, 38, legs);
  } else {
    pen.Rect(5, 25, 8, 37, legs);
    pen.Rect(12, 25, 15, 38, legs);
  }
  return picture;
}

}  // namespace tarnel::kit
