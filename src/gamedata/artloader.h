#pragma once
// The image loader: an art identifier (FID) to a file path through the art
// lists, the first frame of an .FRM to an 8-bit Windows bitmap (BMP) whose
// colour table comes from a 6-bit palette lifted by the brightness curve.
//
// The bitmap: 14-byte file header, 40-byte info header, 256 colour-table
// entries of 4 bytes (blue, green, red, 0), then the rows, bottom row first,
// each padded with zero bytes to a multiple of 4.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/stringlist.h"
#include "platform/outcome.h"

namespace tarnel {

class FileFinder;

inline constexpr int32_t kArtKindCount = 11;
inline constexpr int32_t kBitmapPixelOffset = 1078;  // 14 + 40 + 1024
inline constexpr size_t kColourTableBytes = 1024;

struct BmpFileHeader {
  uint16_t type = 19778;  // "BM"
  uint32_t fileSize = kBitmapPixelOffset;
  uint16_t reserved1 = 0;
  uint16_t reserved2 = 0;
  uint32_t pixelOffset = kBitmapPixelOffset;

  static constexpr size_t kBytes = 14;
  void AppendTo(std::vector<uint8_t>& out) const;  // little-endian, packed
};

struct BmpInfoHeader {
  uint32_t size = 40;
  int32_t width = 0;
  int32_t height = 0;  // positive: rows stored bottom-up
  uint16_t planes = 1;
  uint16_t bitsPerPixel = 8;
  uint32_t compression = 0;
  uint32_t imageSize = 0;
  int32_t xPixelsPerMetre = 0;
  int32_t yPixelsPerMetre = 0;
  uint32_t coloursUsed = 0;
  uint32_t coloursImportant = 0;

  static constexpr size_t kBytes = 40;
  void AppendTo(std::vector<uint8_t>& out) const;  // little-endian, packed
};

enum class PaletteTable { Default, Art };

// Width rounded up to a multiple of 4.
int32_t RowStride(int32_t width);

// Bottom-up rows of `stride` bytes from top-down rows of `width` bytes with
// no padding. Pixels that `topDown` does not hold read as 0; padding is 0.
std::vector<uint8_t> BottomUpRows(int32_t width, int32_t height, std::span<const uint8_t> topDown);

// A whole 8-bit bitmap: headers, colour table, BottomUpRows. A width or
// height below 1 gives a bitmap without pixels.
std::vector<uint8_t> BuildBitmap(int32_t width, int32_t height, std::span<const uint8_t> topDown,
                                 std::span<const uint8_t, kColourTableBytes> colourTable);

class ArtLoader {
 public:
  // The cleaned lines of each art kind's list file.
  std::array<StringList, kArtKindCount> artLists;
  FileFinder* searchPath = nullptr;
  BmpFileHeader fileHeader;
  BmpInfoHeader infoHeader;
  PaletteTable currentPalette = PaletteTable::Default;
  // Entry j: the 8-bit intensity of the 6-bit palette level j.
  std::array<uint8_t, 64> brightnessTable{};
  std::vector<uint8_t> pixels;  // bottom-up padded rows
  int32_t pixelBytes = 0;
  double brightness = 1.0;
  // Colour-table entries red * 65536 + green * 256 + blue; entry 255 stays 0.
  std::array<uint32_t, 256> defaultPalette{};
  std::array<uint32_t, 256> artPalette{};

  // Clamped to 1.0 .. 1.179993.
  void SetBrightness(double value);
  // Reads the art lists, builds the brightness table and loads color.pal
  // into the default palette. Does nothing without a search path.
  void Prepare();
  // The art file's relative path; nullopt when the FID's line is not listed.
  std::optional<std::string> ArtPath(uint32_t fid) const;
  // Reads the palette into the table; refused when it is not found.
  Outcome LoadPalette(std::string_view path, PaletteTable which);
  // Loads the picture; refused (nothing changed) without a search path or
  // when the art cannot be read.
  Outcome LoadArt(uint32_t fid);

  // The bitmap of the last picture loaded, with the current colour table.
  std::vector<uint8_t> Bitmap() const;
  // The current colour table as the bitmap stores it.
  std::array<uint8_t, kColourTableBytes> CurrentColourTable() const;

 private:
  void ReadArtLists();
  void BuildBrightnessTable();
  std::array<uint32_t, 256>& Table(PaletteTable which);
};

}  // namespace tarnel
