#include "savebuilder.h"

#include <algorithm>

namespace tarnel::kit {

namespace {

void PutField(Bytes& out, size_t offset, const std::string& text, size_t length) {
  std::copy_n(text.begin(), std::min(text.size(), length), out.begin() + static_cast<ptrdiff_t>(offset));
}

Bytes GradientThumbnail() {
  Bytes pixels(kThumbnailWidth * kThumbnailHeight);
  for (int y = 0; y < kThumbnailHeight; ++y)
    for (int x = 0; x < kThumbnailWidth; ++x)
      pixels[static_cast<size_t>(y * kThumbnailWidth + x)] = static_cast<uint8_t>((x / 14 + y / 14 * 16) & 0xFF);
  return pixels;
}

}  // namespace

Bytes BuildSaveHeader(const SaveHeader& header) {
  Bytes out(kSaveHeaderSize, 0);
  PutField(out, 0, "FALLOUT SAVE FILE", 24);
  PutField(out, 29, header.playerName, 32);
  PutField(out, 61, header.saveName, 30);
  out[107] = static_cast<uint8_t>(header.ticks >> 24);
  out[108] = static_cast<uint8_t>(header.ticks >> 16);
  out[109] = static_cast<uint8_t>(header.ticks >> 8);
  out[110] = static_cast<uint8_t>(header.ticks);
  PutField(out, 115, header.mapName, 16);
  const Bytes thumbnail = header.thumbnail.empty() ? GradientThumbnail() : header.thumbnail;
  std::copy_n(thumbnail.begin(), std::min<size_t>(thumbnail.size(), kThumbnailWidth * kThumbnailHeight),
              out.begin() + 131);
  return out;
}

}  // namespace tarnel::kit
