/*
 * Decodes BMP bytes into an image and makes black transparent through the colour table, leaving
 * the pixels alone.
 */
#include "views/artimage.h"

#include "session/gameinstall.h"
#include "views/imagelabel.h"

namespace tarnel::views {

QImage BitmapImage(const std::vector<uint8_t>& bitmap, bool blackTransparent) {
  QImage image = QImage::fromData(bitmap.data(), static_cast<int>(bitmap.size()), "BMP");
  // Only an indexed image has a colour table to edit; others are returned as decoded.
  if (image.isNull() || !blackTransparent || image.format() != QImage::Format_Indexed8) return image;
  QList<QRgb> colours = image.colorTable();
  auto isBlack = [](QRgb c) { return qRed(c) == 0 && qGreen(c) == 0 && qBlue(c) == 0; };
  // Entry 0 decides: a table of black, red, black gets entries 0 and 2 cleared, while red, black
  // stays opaque.
  if (colours.isEmpty() || !isBlack(colours[0])) return image;
  // Black is the transparent colour: every black entry, not entry 0 alone.
  for (QRgb& colour : colours)
    if (isBlack(colour)) colour = qRgba(0, 0, 0, 0);
  image.setColorTable(colours);
  return image;
}

void ShowArt(ImageLabel* image, GameInstall& install, int32_t fid) {
  const std::optional<std::vector<uint8_t>> bitmap = install.ArtBitmap(static_cast<uint32_t>(fid));
  if (!bitmap) {
    image->clear();
    return;
  }
  image->setImage(BitmapImage(*bitmap, true));
}

}  // namespace tarnel::views
