/*
 * Turns an art identifier into an 8-bit bitmap held in memory. Prepare must run first: it reads
 * the list files that ArtPath looks names up in, then the brightness table, then the default
 * palette that is computed through that table. LoadArt finds the path, checks and flips the first
 * frame, and picks the picture's own palette or the default one. Bitmap then joins the stored
 * headers, colours and rows, so it shows whatever LoadArt last stored. BuildBitmap makes the same
 * layout from a caller's pixels without using a loader.
 */
#include "gamedata/artloader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/bytes.h"
#include "resources/filefinder.h"

namespace tarnel {

namespace {

// Both paths are relative to the search path. The folder ends in a backslash because ArtPath
// appends the listed name directly.
struct ArtKind {
  std::string_view listFile;
  std::string_view folder;
};

// The position is the kind number taken from bits 24 to 27 of the FID, so the order of these rows
// must not change.
constexpr std::array<ArtKind, kArtKindCount> kArtKinds = {{
    {"art\\items\\items.lst", "art\\items\\"},
    {"art\\critters\\critters.lst", "art\\critters\\"},
    {"art\\scenery\\scenery.lst", "art\\scenery\\"},
    {"art\\walls\\walls.lst", "art\\walls\\"},
    {"art\\tiles\\tiles.lst", "art\\tiles\\"},
    {"art\\misc\\misc.lst", "art\\misc\\"},
    {"art\\intrface\\intrface.lst", "art\\intrface\\"},
    {"art\\inven\\inven.lst", "art\\inven\\"},
    {"art\\heads\\heads.lst", "art\\heads\\"},
    {"art\\backgrnd\\backgrnd.lst", "art\\backgrnd\\"},
    {"art\\skilldex\\skilldex.lst", "art\\skilldex\\"},
}};

// Must stay the index of the critters row in kArtKinds.
constexpr int32_t kCritterArtKind = 1;
// Critter list lines are completed with this ending, while the other kinds list whole file names.
constexpr std::string_view kCritterArtSuffix = "aa.frm";
constexpr uint32_t kLineMask = 0xFFF;
constexpr std::string_view kDefaultPaletteFile = "color.pal";

constexpr double kLowestBrightness = 1.0;
constexpr double kHighestBrightness = 1.179993;

// The palette's first 255 entries of red, green, blue; entry 255 is never
// read, so it stays black.
constexpr size_t kPaletteEntriesRead = 255;
// Also the last index of brightnessTable, so a level must be checked against it before the lookup.
constexpr uint8_t kHighestPaletteLevel = 63;

// FRM: big-endian; the first frame's header starts at 62.
constexpr size_t kFrameOffsetField = 34;
constexpr size_t kWidthField = 62;
constexpr size_t kHeightField = 64;
constexpr size_t kFrameDataBase = 74;

// Writes the low byte first whatever the byte order of the machine: 19778 is 0x4D42 and gives
// 0x42, 0x4D, the letters "BM".
void PutU16LE(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32LE(std::vector<uint8_t>& out, uint32_t v) {
  PutU16LE(out, static_cast<uint16_t>(v));
  PutU16LE(out, static_cast<uint16_t>(v >> 16));
}

// Each entry is 0x00RRGGBB and is stored as blue, green, red. The fourth byte is never assigned
// and keeps the 0 from the initialiser.
std::array<uint8_t, kColourTableBytes> ColourTableBytes(const std::array<uint32_t, 256>& table) {
  std::array<uint8_t, kColourTableBytes> bytes{};
  for (size_t i = 0; i < table.size(); ++i) {
    bytes[4 * i] = static_cast<uint8_t>(table[i]);            // blue
    bytes[4 * i + 1] = static_cast<uint8_t>(table[i] >> 8);   // green
    bytes[4 * i + 2] = static_cast<uint8_t>(table[i] >> 16);  // red
  }
  return bytes;
}

// The first frame as the file describes it; pixels past the file's end are
// missing from `topDown`.
struct FirstFrame {
  int32_t width = 0;
  int32_t height = 0;
  std::span<const uint8_t> topDown;
};

// False when the header is missing or cannot describe a picture this file
// holds: no positive width and height, or more pixels than the file has
// bytes after the frame header (a damaged header then never allocates more
// than the file's size).
bool ReadFirstFrame(std::span<const uint8_t> file, FirstFrame& frame) {
  // This also keeps the header reads below inside the file and the later subtraction from going
  // below zero.
  if (file.size() < kFrameDataBase) return false;
  // The fields are read as signed 16-bit numbers, so 0x8000 and above become negative and are
  // refused by the next test.
  const int32_t width = static_cast<int16_t>(ReadU16BE(file.data() + kWidthField));
  const int32_t height = static_cast<int16_t>(ReadU16BE(file.data() + kHeightField));
  if (width <= 0 || height <= 0) return false;
  // The product is taken in 64 bits. A 100 by 50 picture needs at least 5000 bytes after offset
  // 74, wherever its pixels start.
  if (uint64_t(width) * uint64_t(height) > file.size() - kFrameDataBase) return false;
  const uint64_t stride = static_cast<uint64_t>(RowStride(width));
  if (kBitmapPixelOffset + stride * uint64_t(height) > uint64_t(std::numeric_limits<int32_t>::max())) return false;

  // A file cut short, or a frame offset pointing too far, leaves pixels
  // missing; BottomUpRows fills them with 0.
  const uint64_t start = kFrameDataBase + uint64_t(ReadU32BE(file.data() + kFrameOffsetField));
  frame.width = width;
  frame.height = height;
  // The start is a 64-bit sum, so a huge offset cannot wrap round. Past the end it is cut to the
  // file size, which gives an empty span. The span points into the file's bytes and is valid only
  // while they are.
  frame.topDown = file.subspan(static_cast<size_t>(std::min<uint64_t>(start, file.size())));
  return true;
}

// The rows must already be bottom-up and padded, and the headers must already match them, as
// nothing is checked or adjusted here.
std::vector<uint8_t> AssembleBitmap(const BmpFileHeader& fileHeader, const BmpInfoHeader& infoHeader,
                                    std::span<const uint8_t, kColourTableBytes> colourTable,
                                    std::span<const uint8_t> rows) {
  std::vector<uint8_t> bitmap;
  bitmap.reserve(kBitmapPixelOffset + rows.size());
  fileHeader.AppendTo(bitmap);
  infoHeader.AppendTo(bitmap);
  bitmap.insert(bitmap.end(), colourTable.begin(), colourTable.end());
  bitmap.insert(bitmap.end(), rows.begin(), rows.end());
  return bitmap;
}

// art\inven\knife.frm gives art\inven\knife.pal.
std::string OwnPalettePath(const std::string& artPath) {
  const size_t dot = artPath.rfind('.');
  if (dot == std::string::npos) return artPath + ".pal";
  return artPath.substr(0, dot + 1) + "pal";
}

Outcome NoSearchPath() { return Outcome::Failed("no game data is loaded to read pictures from"); }

// "0x0100002A"
std::string FidText(uint32_t fid) {
  // Ten characters and the closing zero.
  char text[11];
  std::snprintf(text, sizeof text, "0x%08X", fid);
  return text;
}

}  // namespace

// Written field by field because the struct in memory may have padding after the 2-byte type,
// which the file layout must not have.
void BmpFileHeader::AppendTo(std::vector<uint8_t>& out) const {
  PutU16LE(out, type);
  PutU32LE(out, fileSize);
  PutU16LE(out, reserved1);
  PutU16LE(out, reserved2);
  PutU32LE(out, pixelOffset);
}

void BmpInfoHeader::AppendTo(std::vector<uint8_t>& out) const {
  PutU32LE(out, size);
  PutU32LE(out, static_cast<uint32_t>(width));
  PutU32LE(out, static_cast<uint32_t>(height));
  PutU16LE(out, planes);
  PutU16LE(out, bitsPerPixel);
  PutU32LE(out, compression);
  PutU32LE(out, imageSize);
  PutU32LE(out, static_cast<uint32_t>(xPixelsPerMetre));
  PutU32LE(out, static_cast<uint32_t>(yPixelsPerMetre));
  PutU32LE(out, coloursUsed);
  PutU32LE(out, coloursImportant);
}

// Width 5 gives (5 + 3) / 4 * 4 = 8 and width 4 stays 4. The sum is taken in 64 bits so that a
// width near the int32_t limit does not overflow.
int32_t RowStride(int32_t width) {
  if (width <= 0) return 0;
  return static_cast<int32_t>((int64_t{width} + 3) / 4 * 4);
}

std::vector<uint8_t> BottomUpRows(int32_t width, int32_t height, std::span<const uint8_t> topDown) {
  if (width <= 0 || height <= 0) return {};
  const size_t rowWidth = static_cast<size_t>(width);
  const size_t stride = static_cast<size_t>(RowStride(width));
  const size_t rowCount = static_cast<size_t>(height);
  // The zeros set here serve as both the row padding and the missing pixels, since the loop copies
  // only bytes that exist.
  std::vector<uint8_t> rows(stride * rowCount, 0);
  for (size_t r = 0; r < rowCount; ++r) {
    const size_t from = r * rowWidth;
    if (from >= topDown.size()) break;
    const size_t present = std::min(rowWidth, topDown.size() - from);
    // With width 5, height 2 and 8 source bytes the stride is 8: row 0 copies 5 bytes to offset 8,
    // and row 1 copies the 3 bytes left to offset 0.
    std::memcpy(rows.data() + (rowCount - 1 - r) * stride, topDown.data() + from, present);
  }
  return rows;
}

std::vector<uint8_t> BuildBitmap(int32_t width, int32_t height, std::span<const uint8_t> topDown,
                                 std::span<const uint8_t, kColourTableBytes> colourTable) {
  // Both become 0 together, so the header never states one positive side for a picture without
  // pixels.
  if (width <= 0 || height <= 0) width = height = 0;
  const std::vector<uint8_t> rows = BottomUpRows(width, height, topDown);

  BmpFileHeader fileHeader;
  fileHeader.fileSize = static_cast<uint32_t>(kBitmapPixelOffset + rows.size());
  BmpInfoHeader infoHeader;
  infoHeader.width = width;
  infoHeader.height = height;
  return AssembleBitmap(fileHeader, infoHeader, colourTable, rows);
}

// Only stores the value. Palette colours follow it once Prepare has rebuilt the table and a
// palette is loaded through it.
void ArtLoader::SetBrightness(double value) {
  if (value > kHighestBrightness)
    brightness = kHighestBrightness;
  else if (value >= kLowestBrightness)
    brightness = value;
  else
    brightness = kLowestBrightness;  // also a value that is not a number
}

// The brightness table must come before the palette, whose levels are converted through it. A
// missing color.pal is not reported and leaves the default palette as it was.
void ArtLoader::Prepare() {
  if (searchPath == nullptr) return;
  ReadArtLists();
  BuildBrightnessTable();
  LoadPalette(kDefaultPaletteFile, PaletteTable::Default);
  currentPalette = PaletteTable::Default;
}

void ArtLoader::ReadArtLists() {
  for (size_t kind = 0; kind < kArtKinds.size(); ++kind) {
    StringList& list = artLists[kind];
    const auto bytes = searchPath->LoadFile(kArtKinds[kind].listFile);
    if (!bytes) {
      // Old lines are dropped, so ArtPath finds nothing for this kind instead of using names from
      // an earlier list.
      list.ClearLines();
      continue;
    }
    SplitLines(list, *bytes);
    CutAtMarker(list, ";");
    CutAtMarker(list, ",");
    // Trimmed after the cuts, because cutting off a remark can leave blanks behind the file name.
    for (StringList::NumberedLine& line : list.FilledLines()) line.text = TrimText(line.text);
  }
}

void ArtLoader::BuildBrightnessTable() {
  for (size_t level = 0; level < brightnessTable.size(); ++level) {
    // At brightness 1.179993 level 10 becomes 15.1, cut to 15, and is stored as 60; at 1.0 it is
    // stored as 40. Level 63 is clamped back to 63, so the highest intensity is 252.
    const double lifted = std::pow(static_cast<double>(level), brightness);
    const int32_t v = std::clamp(static_cast<int32_t>(lifted), 0, int32_t{kHighestPaletteLevel});
    brightnessTable[level] = static_cast<uint8_t>(v * 4);
  }
}

std::optional<std::string> ArtLoader::ArtPath(uint32_t fid) const {
  // Four bits allow 0 to 15, and kinds 11 to 15 have no list, so they fall back to kind 0. For
  // 0x0100002A the kind is 1 and the line is 42, giving the critters folder, that line's text and
  // "aa.frm".
  uint32_t kind = (fid >> 24) & 0xF;
  if (kind >= kArtKinds.size()) kind = 0;
  uint32_t line = fid & kLineMask;
  if (line == kLineMask) line = 0;
  const StringList& list = artLists[kind];
  if (line >= static_cast<uint32_t>(list.lineCount())) return std::nullopt;

  std::string path(kArtKinds[kind].folder);
  path += list.Line(line);
  if (kind == kCritterArtKind) path += kCritterArtSuffix;
  return path;
}

std::array<uint32_t, 256>& ArtLoader::Table(PaletteTable which) {
  return which == PaletteTable::Art ? artPalette : defaultPalette;
}

// The table is touched only after the file has been read, so a palette that is not found leaves
// the old colours in place.
Outcome ArtLoader::LoadPalette(std::string_view path, PaletteTable which) {
  if (searchPath == nullptr) return NoSearchPath();
  const auto bytes = searchPath->LoadFile(path);
  if (!bytes) return MissingDataFile(path);

  // A palette cut short: the missing bytes read as 0, so the entries it
  // lacks become black rather than keeping an earlier palette's colours.
  const auto level = [&bytes](size_t at) -> uint8_t { return at < bytes->size() ? (*bytes)[at] : 0; };
  std::array<uint32_t, 256>& table = Table(which);
  for (size_t e = 0; e < kPaletteEntriesRead; ++e) {
    const uint8_t red = level(3 * e);
    const uint8_t green = level(3 * e + 1);
    const uint8_t blue = level(3 * e + 2);
    // One level above 63 turns the whole entry black. The test also keeps the three lookups below
    // inside the 64 entries of brightnessTable.
    if (red > kHighestPaletteLevel || green > kHighestPaletteLevel || blue > kHighestPaletteLevel) {
      table[e] = 0;
      continue;
    }
    table[e] =
        uint32_t{brightnessTable[red]} << 16 | uint32_t{brightnessTable[green]} << 8 | uint32_t{brightnessTable[blue]};
  }
  return {};
}

// Every refusal returns before a member is assigned, so Bitmap keeps giving the previous picture
// after a failure.
Outcome ArtLoader::LoadArt(uint32_t fid) {
  if (searchPath == nullptr) return NoSearchPath();
  const std::optional<std::string> listed = ArtPath(fid);
  if (!listed) return Outcome::Failed("the art id " + FidText(fid) + " names no line of its art list");
  const std::string& path = *listed;
  const auto file = searchPath->LoadFile(path);
  if (!file) return MissingDataFile(path);
  FirstFrame frame;
  if (!ReadFirstFrame(*file, frame))
    return Outcome::Failed(path + ": its first frame describes no picture the file holds");

  infoHeader.width = frame.width;
  infoHeader.height = frame.height;
  pixels = BottomUpRows(frame.width, frame.height, frame.topDown);
  pixelBytes = static_cast<int32_t>(pixels.size());
  // A picture without its own palette is normal and no error: the default palette is used, and
  // artPalette may still hold an earlier picture's colours.
  currentPalette =
      LoadPalette(OwnPalettePath(path), PaletteTable::Art).ok() ? PaletteTable::Art : PaletteTable::Default;
  fileHeader.fileSize = static_cast<uint32_t>(kBitmapPixelOffset + pixelBytes);
  return {};
}

// Before the first successful LoadArt this gives a 0 by 0 bitmap of headers and colour table only.
std::vector<uint8_t> ArtLoader::Bitmap() const {
  return AssembleBitmap(fileHeader, infoHeader, CurrentColourTable(), pixels);
}

std::array<uint8_t, kColourTableBytes> ArtLoader::CurrentColourTable() const {
  return ColourTableBytes(currentPalette == PaletteTable::Art ? artPalette : defaultPalette);
}

}  // namespace tarnel
