#pragma once
// The game's pictures on screen: the 8-bit bitmap the art loader builds,
// turned into an image for the image controls.
#include <QImage>
#include <cstdint>
#include <vector>

namespace tarnel::views {

// With `blackTransparent`, when colour-table entry 0 is black every black
// pixel is shown transparent, as item pictures are.
QImage BitmapImage(const std::vector<uint8_t>& bitmap, bool blackTransparent);

}  // namespace tarnel::views
