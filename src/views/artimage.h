#pragma once
// The game's pictures on screen: the 8-bit bitmap the art loader builds,
// turned into an image for the image controls.
#include <QImage>
#include <cstdint>
#include <vector>

namespace tarnel {
class GameInstall;
}

namespace tarnel::views {

class ImageLabel;

// With `blackTransparent`, when colour-table entry 0 is black every black
// pixel is shown transparent, as item pictures are.
QImage BitmapImage(const std::vector<uint8_t>& bitmap, bool blackTransparent);

// The picture of an art id through the art loader, black shown transparent
// (items and critters alike); a picture that cannot be read leaves the box
// empty.
void ShowArt(ImageLabel* image, GameInstall& install, int32_t fid);

}  // namespace tarnel::views
