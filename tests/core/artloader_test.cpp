/*
 * Checks how the art loader turns a FID into a path, pixels, a palette and a finished bitmap. The
 * fixture's tests put lists, FRM files and palettes into a temporary data folder, call Prepare()
 * to take in the lists and the default palette, then load pictures and inspect the loader's public
 * state. The BuildBitmap tests need no folder and compare bytes directly. Lists and color.pal have
 * to be in place before Prepare(), while a picture and its own palette may be written or replaced
 * between loads.
 */
#include "gamedata/artloader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "resources/filefinder.h"
#include "tempfiles.h"

namespace tarnel {
namespace {

using kit::Bytes;

// Palette levels as the file stores them: 0 to 63 are valid, and larger values are used here to
// provoke black entries.
struct Rgb {
  uint8_t red, green, blue;
};

Bytes WithFrameOffset(Bytes frm, uint32_t frameOffset) {
  // The offset is stored big-endian at bytes 34 to 37: 6 becomes 0, 0, 0, 6.
  for (size_t i = 0; i < 4; ++i) frm[34 + i] = static_cast<uint8_t>(frameOffset >> (24 - 8 * i));
  return frm;
}

// An FRM whose first frame is `width` x `height` pixels at 74 + frameOffset.
Bytes Frm(int16_t width, int16_t height, const Bytes& topDownPixels, uint32_t frameOffset = 0) {
  // The frame header starts at 62: width at 62, height at 64, pixel count at 66 and shifts at 70,
  // which puts the pixels at 74. The count is simply the product, so a negative size gives a
  // wrapped value.
  Bytes frm(62, 0);
  kit::PutU16(frm, static_cast<uint16_t>(width));
  kit::PutU16(frm, static_cast<uint16_t>(height));
  kit::PutU32(frm, static_cast<uint32_t>(width * height));
  kit::PutU32(frm, 0);  // frame shift x, y
  // With an offset, zeros fill the gap between the frame header and the pixels.
  frm.resize(74 + frameOffset, 0);
  kit::PutBytes(frm, topDownPixels);
  return WithFrameOffset(std::move(frm), frameOffset);
}

Bytes Palette(const std::vector<Rgb>& entries) {
  // Fewer than 256 entries give a file shorter than 768 bytes, which the short palette tests
  // depend on.
  Bytes pal;
  for (const Rgb& e : entries) pal.insert(pal.end(), {e.red, e.green, e.blue});
  return pal;
}

// Bytes 4e..4e+3 of a colour table: blue, green, red, 0.
std::array<uint8_t, 4> Entry(std::span<const uint8_t> table, size_t e) {
  return {table[4 * e], table[4 * e + 1], table[4 * e + 2], table[4 * e + 3]};
}

uint32_t U32LE(const Bytes& bytes, size_t at) {
  return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
         uint32_t{bytes[at + 3]} << 24;
}

Bytes Sequence(size_t count, uint8_t first = 1) {
  Bytes bytes(count);
  // Values wrap at 256; the sequences used here are short enough that each pixel is distinct and a
  // misplaced one shows.
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(first + i);
  return bytes;
}

class FrmWorkerTest : public testing::Test {
 protected:
  FrmWorkerTest() {
    // The location is given with a trailing backslash, in the style of game paths, although the
    // folder itself is a native one.
    finder_.AddLocation(dir_.Join("data") + "\\");
    worker_.searchPath = &finder_;
  }

  void Put(const std::string& gamePath, const Bytes& bytes) {
    // Game paths use backslashes; without the replacement they would become part of a single file
    // name on a POSIX system.
    std::string native = gamePath;
    std::replace(native.begin(), native.end(), '\\', '/');
    kit::WriteFile(dir_.Join("data/" + native), bytes);
  }
  void Put(const std::string& gamePath, std::string_view text) { Put(gamePath, kit::ToBytes(text)); }

  // inven.lst names knife.frm (line 0) and plain.frm (line 1).
  void PutKnifeAndPlain() {
    Put("art\\inven\\inven.lst", "knife.frm\r\nplain.frm\r\n");
    Put("art\\inven\\knife.frm", Frm(2, 1, {1, 2}));
    Put("art\\inven\\plain.frm", Frm(1, 2, {3, 4}));
  }

  // The order matters: worker_ points at finder_, and finder_ searches dir_, so members are
  // destroyed in the reverse order of that dependence.
  kit::TempDir dir_;
  FileFinder finder_;
  ArtLoader worker_;
};

constexpr uint32_t kInven = 7u << 24;

TEST_F(FrmWorkerTest, fidNamesALineOfItsKindsList) {
  Put("art\\items\\items.lst", "i0\r\ni1\r\ni2\r\ni3\r\ni4\r\ni5.frm\r\n");
  Put("art\\inven\\inven.lst", "v0.frm\r\nv1\r\nv2\r\nv3\r\nv4\r\nv5.frm\r\n");
  Put("art\\critters\\critters.lst", "hmwarr\r\n");
  worker_.Prepare();
  struct Case {
    uint32_t fid;
    std::optional<std::string> path;
  };
  const Case cases[] = {
      {0x07000005, "art\\inven\\v5.frm"},
      {0x0C000005, "art\\items\\i5.frm"},  // kinds above 10 are kind 0
      {0x0F000005, "art\\items\\i5.frm"},
      {0x07000FFF, "art\\inven\\v0.frm"},
      {0xF7ABC005, "art\\inven\\v5.frm"},  // bits 12 to 23 and 28 to 31 are ignored
      {0x01000000, "art\\critters\\hmwarraa.frm"},
      {0x07000006, "art\\inven\\"},  // the empty line after the last CR LF
      {0x07000007, std::nullopt},    // past the end of the list
      {0x0A000000, std::nullopt},    // no skilldex list
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "fid 0x" << c.fid);
    EXPECT_EQ(worker_.ArtPath(c.fid), c.path);
  }
  // Written after Prepare() on purpose: the picture is looked up when it is loaded.
  Put("art\\critters\\hmwarraa.frm", Frm(1, 1, {7}));
  EXPECT_TRUE(worker_.LoadArt(0x01000000).ok());
}

TEST_F(FrmWorkerTest, listLinesLoseCommentsNumbersAndSurroundingSpace) {
  Put("art\\misc\\misc.lst",
      "knife.frm ;a comment\r\n"
      "knife.frm,12\r\n"
      "  x  \r\n"
      "\tgun.frm\t,3 ; both\r\n"
      "rock.frm;x,y\r\n"
      "; only a comment\r\n");
  worker_.Prepare();
  const StringList& list = worker_.artLists[5];
  std::vector<std::string> lines;
  for (int32_t i = 0; i < list.lineCount(); ++i) lines.push_back(list.Line(static_cast<size_t>(i)));
  // Six lines are written but seven come back: the comment-only line stays as an empty one, so
  // later line numbers do not shift, and the last CR LF is followed by another empty line.
  EXPECT_EQ(lines, (std::vector<std::string>{"knife.frm", "knife.frm", "x", "gun.frm", "rock.frm", "", ""}));
}

TEST_F(FrmWorkerTest, fivePixelWideRowsArePaddedToEightAndStoredBottomUp) {
  Put("art\\inven\\inven.lst", "five.frm");
  // Three rows of five: 1 to 5 on top, 11 to 15 at the bottom. Each row is padded to 8 bytes, so 3
  // x 8 gives 24.
  const Bytes topDown = Sequence(15);
  Put("art\\inven\\five.frm", Frm(5, 3, topDown));
  worker_.Prepare();
  ASSERT_TRUE(worker_.LoadArt(kInven).ok());

  EXPECT_EQ(worker_.pixelBytes, 24);
  EXPECT_EQ(worker_.pixels, (Bytes{11, 12, 13, 14, 15, 0, 0, 0,  //
                                   6,  7,  8,  9,  10, 0, 0, 0,  //
                                   1,  2,  3,  4,  5,  0, 0, 0}));
  const Bytes bitmap = worker_.Bitmap();
  // 1078 is the 14-byte file header, the 40-byte info header and 256 colour entries of 4 bytes.
  ASSERT_EQ(bitmap.size(), 1078u + 8 * 3);
  EXPECT_EQ(U32LE(bitmap, 2), 1078u + 8 * 3);
  EXPECT_EQ(U32LE(bitmap, 18), 5u);
  EXPECT_EQ(U32LE(bitmap, 22), 3u);
  EXPECT_EQ(bitmap, BuildBitmap(5, 3, topDown, worker_.CurrentColourTable()));
}

TEST(BuildBitmapTest, writesHeadersColourTableAndPaddedBottomUpRows) {
  std::array<uint8_t, kColourTableBytes> table{};
  // A changing pattern, so that a shifted or reordered colour table would not compare equal.
  for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(i * 7);
  const Bytes bitmap = BuildBitmap(5, 2, Sequence(10), table);

  const Bytes headers = {'B',  'M',  0x46, 0x04, 0, 0,                    // file size 1078 + 16
                         0,    0,    0,    0,                             // reserved
                         0x36, 0x04, 0,    0,                             // pixels at 1078
                         40,   0,    0,    0,    5, 0, 0, 0, 2, 0, 0, 0,  // size, width, height (bottom-up)
                         1,    0,    8,    0,                             // planes, bits per pixel
                         0,    0,    0,    0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_EQ(bitmap.size(), 1078u + 16);
  EXPECT_EQ(Bytes(bitmap.begin(), bitmap.begin() + 54), headers);
  EXPECT_TRUE(std::equal(table.begin(), table.end(), bitmap.begin() + 54));
  EXPECT_EQ(Bytes(bitmap.begin() + 1078, bitmap.end()), (Bytes{6, 7, 8, 9, 10, 0, 0, 0, 1, 2, 3, 4, 5, 0, 0, 0}));
}

TEST(BuildBitmapTest, thumbnailOf224By133HasNoPaddingAndMissingPixelsAreZero) {
  const std::array<uint8_t, kColourTableBytes> table{};
  Bytes topDown(224 * 133, 9);
  topDown[0] = 1;  // top left
  const Bytes bitmap = BuildBitmap(224, 133, topDown, table);
  ASSERT_EQ(bitmap.size(), 1078u + 224 * 133);
  // 224 is a multiple of 4, so rows need no padding, and 132 rows come before the top one.
  EXPECT_EQ(bitmap[1078 + 224 * 132], 1);  // the top row is stored last

  // Only the top row is supplied. It must still land at the end of the bitmap, with the 132 rows
  // below it zero.
  const Bytes partial = BuildBitmap(224, 133, Bytes(224, 9), table);
  EXPECT_EQ(partial[1078 + 224 * 132], 9);
  EXPECT_EQ(std::count(partial.begin() + 1078, partial.end(), 0), 224 * 132);
}

TEST_F(FrmWorkerTest, frameOffsetMovesThePixelsButNotTheSize) {
  Put("art\\inven\\inven.lst", "moved.frm");
  // The pixels start at 74 + 6 = 80, while width and height are still read at 62.
  Put("art\\inven\\moved.frm", Frm(4, 1, {5, 6, 7, 8}, 6));
  worker_.Prepare();
  ASSERT_TRUE(worker_.LoadArt(kInven).ok());
  EXPECT_EQ(worker_.infoHeader.width, 4);
  EXPECT_EQ(worker_.pixels, (Bytes{5, 6, 7, 8}));
}

TEST_F(FrmWorkerTest, paletteLevelsAboveSixtyThreeGiveBlackAndEntry255IsNeverWritten) {
  std::vector<Rgb> entries(256, Rgb{1, 1, 1});
  // One level above 63 in any channel blackens the whole entry, so entries 0, 3 and 4 each test a
  // different channel. Valid levels are multiplied by 4 here: 10, 20, 30 become 40, 80, 120,
  // stored as blue 120, green 80, red 40.
  entries[0] = {64, 0, 0};
  entries[1] = {63, 63, 63};
  entries[2] = {10, 20, 30};
  entries[3] = {0, 255, 0};
  entries[4] = {0, 0, 64};
  entries[255] = {63, 63, 63};
  Put("color.pal", Palette(entries));
  worker_.Prepare();

  const auto table = worker_.CurrentColourTable();
  const std::array<uint8_t, 4> black = {0, 0, 0, 0};
  EXPECT_EQ(Entry(table, 0), black);
  EXPECT_EQ(Entry(table, 1), (std::array<uint8_t, 4>{252, 252, 252, 0}));
  EXPECT_EQ(Entry(table, 2), (std::array<uint8_t, 4>{120, 80, 40, 0}));
  EXPECT_EQ(Entry(table, 3), black);
  EXPECT_EQ(Entry(table, 4), black);
  EXPECT_EQ(Entry(table, 254), (std::array<uint8_t, 4>{4, 4, 4, 0}));
  EXPECT_EQ(Entry(table, 255), black);
  // The palette array holds the same colour as one number, red in bits 16 to 23 and blue lowest.
  EXPECT_EQ(worker_.defaultPalette[2], 40u * 65536 + 80 * 256 + 120);
}

TEST_F(FrmWorkerTest, shortPaletteReadsMissingBytesAsZero) {
  Put("color.pal", Palette(std::vector<Rgb>(255, Rgb{63, 63, 63})));
  Put("art\\inven\\inven.lst", "knife.frm");
  Put("art\\inven\\knife.frm", Frm(1, 1, {0}));
  // Entry 1 has only its red level, 10, which gives 40; its green and blue are past the end and
  // count as zero.
  Put("art\\inven\\knife.pal", Bytes{63, 63, 63, 10});  // one entry and a red level
  worker_.Prepare();
  ASSERT_TRUE(worker_.LoadArt(kInven).ok());

  const auto table = worker_.CurrentColourTable();
  EXPECT_EQ(Entry(table, 0), (std::array<uint8_t, 4>{252, 252, 252, 0}));
  EXPECT_EQ(Entry(table, 1), (std::array<uint8_t, 4>{0, 0, 40, 0}));
  EXPECT_EQ(Entry(table, 2), (std::array<uint8_t, 4>{0, 0, 0, 0}));

  // An empty palette file still counts as read: loading succeeds and the earlier art palette is
  // replaced by zeros, not kept.
  Put("art\\inven\\knife.pal", Bytes{});
  ASSERT_TRUE(worker_.LoadArt(kInven).ok());
  EXPECT_EQ(worker_.artPalette, (std::array<uint32_t, 256>{}));
}

TEST_F(FrmWorkerTest, brightnessIsClampedToTheRangeTheOptionsOffer) {
  const std::pair<double, double> cases[] = {{2.0, 1.179993}, {1.179993, 1.179993}, {1.1, 1.1},
                                             {1.0, 1.0},      {0.5, 1.0},           {-3.0, 1.0}};
  for (const auto& [given, used] : cases) {
    SCOPED_TRACE(given);
    worker_.SetBrightness(given);
    EXPECT_EQ(worker_.brightness, used);
  }
}

TEST_F(FrmWorkerTest, brightnessLiftsTheMiddleLevelsAndSaturatesTheTop) {
  worker_.SetBrightness(1.0);
  worker_.Prepare();
  for (size_t level = 0; level < 64; ++level) EXPECT_EQ(worker_.brightnessTable[level], level * 4);

  // Clamped to 1.179993, which is used as an exponent on the level. Level 10 gives 15.1, cut to 15
  // and multiplied by 4, so 60; level 62 would give about 130, is held at 63 and ends as 252.
  // Levels 0 and 1 do not move under any exponent.
  worker_.SetBrightness(2.0);
  worker_.Prepare();
  EXPECT_EQ(worker_.brightnessTable[0], 0);
  EXPECT_EQ(worker_.brightnessTable[1], 4);
  EXPECT_EQ(worker_.brightnessTable[10], 60);  // 10 ^ 1.179993 = 15.1
  EXPECT_EQ(worker_.brightnessTable[62], 252);
  EXPECT_EQ(worker_.brightnessTable[63], 252);
}

TEST_F(FrmWorkerTest, pictureWithItsOwnPaletteUsesItAndTheNextOneTheDefaultAgain) {
  // The default palette gives 2 x 4 = 8 and the picture's own 1 x 4 = 4, so entry 0 alone tells
  // which one is in use.
  Put("color.pal", Palette({{2, 2, 2}}));
  PutKnifeAndPlain();
  Put("art\\inven\\knife.pal", Palette({{1, 1, 1}}));
  worker_.Prepare();
  const std::array<uint8_t, 4> own = {4, 4, 4, 0};
  const std::array<uint8_t, 4> standard = {8, 8, 8, 0};

  ASSERT_TRUE(worker_.LoadArt(kInven | 0).ok());
  EXPECT_EQ(worker_.currentPalette, PaletteTable::Art);
  const Bytes bitmap = worker_.Bitmap();
  // The colour table starts at byte 54, after the two headers.
  EXPECT_EQ(Entry(std::span<const uint8_t>(bitmap).subspan(54), 0), own);
  ASSERT_TRUE(worker_.LoadArt(kInven | 1).ok());
  EXPECT_EQ(worker_.currentPalette, PaletteTable::Default);
  EXPECT_EQ(Entry(worker_.CurrentColourTable(), 0), standard);
}

TEST_F(FrmWorkerTest, artThatCannotBeReadLeavesTheLastPictureAsItWas) {
  PutKnifeAndPlain();
  // Has to follow PutKnifeAndPlain(), which writes a two-line list to the same file.
  Put("art\\inven\\inven.lst", "knife.frm\r\nplain.frm\r\nbroken.frm\r\nabsent.frm\r\n");
  Put("color.pal", Palette({{5, 5, 5}}));
  worker_.Prepare();
  ASSERT_TRUE(worker_.LoadArt(kInven | 0).ok());
  const Bytes shown = worker_.Bitmap();

  struct Case {
    const char* what;
    Bytes frm;
  };
  // The edges are exact: the frame header ends at 74, so 73 bytes are one too few, and a 4 x 2
  // picture needs 8 pixels where 7 are present. 0x7FFF squared is still within a 32-bit int, so
  // the size check meets a huge but positive count.
  const Case cases[] = {
      {"shorter than the frame header", Bytes(73, 1)},
      {"empty", Bytes{}},
      {"zero width", Frm(0, 3, {})},
      {"zero height", Frm(3, 0, {})},
      {"negative width", Frm(-5, 1, Sequence(5))},
      {"negative height", Frm(1, -5, Sequence(5))},
      {"more pixels than the file holds", Frm(0x7FFF, 0x7FFF, Sequence(100))},
      {"one pixel more than the file holds", Frm(4, 2, Sequence(7))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put("art\\inven\\broken.frm", c.frm);
    EXPECT_FALSE(worker_.LoadArt(kInven | 2).ok());
    // Compares headers, colours and pixels together, so a failed load may not change even part of
    // the picture.
    EXPECT_EQ(worker_.Bitmap(), shown);
  }
  EXPECT_FALSE(worker_.LoadArt(kInven | 3).ok());  // listed, but no file
  EXPECT_FALSE(worker_.LoadArt(kInven | 9).ok());  // beyond the list
  EXPECT_FALSE(worker_.LoadArt(3u << 24).ok());    // no walls list
  EXPECT_EQ(worker_.Bitmap(), shown);
  EXPECT_EQ(worker_.currentPalette, PaletteTable::Default);
}

// Width and height always come from the frame header at 62; a frame offset
// pointing elsewhere can only leave pixels missing.
TEST_F(FrmWorkerTest, pixelsThatTheFrameOffsetPutsPastTheEndAreZero) {
  Put("art\\inven\\inven.lst", "cut.frm");
  worker_.Prepare();
  const Bytes frm = Frm(2, 2, Sequence(4));  // pixels 1 2 / 3 4 at 74..77
  struct Case {
    uint32_t frameOffset;
    Bytes rows;
  };
  // Offset 1 starts at byte 75 and reads 2 3 / 4 and one missing pixel; stored bottom-up with rows
  // padded to 4 bytes, that is 4 0 0 0, 2 3 0 0. Offset 4 starts at 78, the end of the file. 74 +
  // 0xFFFFFFFF would wrap to 73 in 32 bits and pick up real pixels, so the zeros show that the sum
  // does not wrap.
  const Case cases[] = {
      {1, Bytes{4, 0, 0, 0, 2, 3, 0, 0}},
      {4, Bytes(8, 0)},
      {0xFFFFFFFF, Bytes(8, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameOffset);
    Put("art\\inven\\cut.frm", WithFrameOffset(frm, c.frameOffset));
    ASSERT_TRUE(worker_.LoadArt(kInven).ok());
    EXPECT_EQ(worker_.pixels, c.rows);
    EXPECT_EQ(worker_.Bitmap().size(), 1078u + 8);
  }
}

TEST_F(FrmWorkerTest, withoutSearchPathNothingIsReadOrChanged) {
  PutKnifeAndPlain();
  Put("color.pal", Palette({{5, 5, 5}}));
  worker_.searchPath = nullptr;
  worker_.Prepare();
  EXPECT_EQ(worker_.artLists[7].lineCount(), 0);
  // Prepare() would otherwise set level 1 to 4, so zero shows that it left the brightness table
  // alone.
  EXPECT_EQ(worker_.brightnessTable[1], 0);
  EXPECT_FALSE(worker_.LoadPalette("color.pal", PaletteTable::Default).ok());
  EXPECT_FALSE(worker_.LoadArt(kInven).ok());
  // Headers and colour table only: with no picture loaded there are no pixel bytes.
  EXPECT_EQ(worker_.Bitmap().size(), 1078u);
  EXPECT_EQ(worker_.defaultPalette, (std::array<uint32_t, 256>{}));
}

TEST_F(FrmWorkerTest, missingDefaultPaletteKeepsTheEarlierOne) {
  Put("color.pal", Palette({{5, 5, 5}}));
  worker_.Prepare();
  const auto before = worker_.defaultPalette;
  // Without this, two all-zero palettes would compare equal and the test would prove nothing.
  ASSERT_NE(before[0], 0u);
  EXPECT_FALSE(worker_.LoadPalette("nothing.pal", PaletteTable::Default).ok());
  EXPECT_EQ(worker_.defaultPalette, before);
}

}  // namespace
}  // namespace tarnel
