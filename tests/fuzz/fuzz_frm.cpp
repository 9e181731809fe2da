// Loads arbitrary bytes as an FRM picture and as its own palette through a
// folder location (a game folder made once, whose item art list names
// PIC.FRM), and builds bitmaps of them. The first byte chooses whether the
// own palette is there and the brightness; the next two the size of a
// bitmap built straight from the bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "fuzzscratch.h"
#include "gamedata/artloader.h"
#include "resources/filefinder.h"

namespace {

const std::string& ArtDir() {
  static const std::string dir = [] {
    const std::string art = fuzz::ScratchDir() + "/game/data/art/items";
    const std::string_view list = "PIC.FRM ; a picture\r\n";
    fuzz::WriteFile(art + "/items.lst", std::span(reinterpret_cast<const uint8_t*>(list.data()), list.size()));
    return art;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const std::span<const uint8_t> file(data + 3, size - 3);
  fuzz::WriteFile(ArtDir() + "/PIC.FRM", file);
  if (data[0] & 1)
    fuzz::WriteFile(ArtDir() + "/PIC.PAL", file);
  else
    unlink((ArtDir() + "/PIC.PAL").c_str());

  tarnel::FileFinder finder;
  finder.AddLocation(fuzz::ScratchDir() + "/game/data\\");
  tarnel::ArtLoader art;
  art.searchPath = &finder;
  art.SetBrightness(1.0 + (data[0] >> 1) / 512.0);
  art.Prepare();
  if (art.LoadArt(0).ok()) {
    const int32_t width = art.infoHeader.width;
    const int32_t height = art.infoHeader.height;
    if (width <= 0 || height <= 0 || int64_t{width} * height > static_cast<int64_t>(file.size())) std::abort();
    if (art.pixels.size() != static_cast<size_t>(tarnel::RowStride(width)) * static_cast<size_t>(height)) std::abort();
    if (art.Bitmap().size() != art.fileHeader.fileSize) std::abort();
  }

  const int32_t width = data[1] - 8;
  const int32_t height = data[2] - 8;
  const auto colours = art.CurrentColourTable();
  const std::vector<uint8_t> bitmap = tarnel::BuildBitmap(width, height, file, colours);
  const size_t pixels = width > 0 && height > 0 ? static_cast<size_t>(tarnel::RowStride(width) * height) : 0;
  if (bitmap.size() != tarnel::kBitmapPixelOffset + pixels) std::abort();
  return 0;
}
