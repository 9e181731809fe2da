// Checks the test kit's own writers with small independent readers, so that a
// fault in the kit is not mistaken for one in the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "datbuilder.h"
#include "demoinstall.h"
#include "generators.h"
#include "lzssencoder.h"
#include "tempfiles.h"

namespace tarnel::kit {
namespace {

// The ring algorithm as plainly as possible. Reading a ring position that
// holds no known byte (4078..4095 before the block wrote it) is a fault.
std::optional<Bytes> DecodeLzss(const Bytes& in) {
  uint8_t ring[4096];
  bool known[4096];
  for (int i = 0; i < 4096; ++i) {
    ring[i] = ' ';
    // The first 4078 positions count as known because they start as spaces, which a block may
    // refer to before writing anything.
    known[i] = i < 4078;
  }
  int r = 4078;
  Bytes out;
  // Each output byte also enters the ring at r, which wraps from 4095 to 0, so later references
  // can find it.
  auto put = [&](uint8_t c) {
    out.push_back(c);
    ring[r] = c;
    known[r] = true;
    r = (r + 1) & 4095;
  };
  size_t p = 0;
  while (p < in.size()) {
    uint8_t flags = in[p++];
    // Flag bits are used from the lowest up: 1 is a literal byte, 0 a two-byte reference. The loop
    // also stops when the input ends, since the last flag byte may have bits left over.
    for (int bit = 0; bit < 8 && p < in.size(); ++bit) {
      if (flags >> bit & 1) {
        put(in[p++]);
        continue;
      }
      // One leftover byte cannot form a reference, so decoding ends here with the output so far
      // rather than a fault.
      if (p + 1 >= in.size()) return out;
      // The high four bits of the second byte extend the start, the low four hold the length less
      // 3. For EE F0 the start is 0xEE | 0xF00 = 4078 and the length 3.
      int start = in[p] | ((in[p + 1] & 0xF0) << 4);
      int length = (in[p + 1] & 0x0F) + 3;
      p += 2;
      // Copying byte by byte lets a reference read what it has just written. After one 'x' at
      // 4078, start 4078 with length 18 yields 18 more.
      for (int k = 0; k < length; ++k) {
        int at = (start + k) & 4095;
        if (!known[at]) return std::nullopt;
        put(ring[at]);
      }
    }
  }
  return out;
}

struct Block {
  bool stored;
  Bytes bytes;
};

std::vector<Block> SplitBlocks(const Bytes& in) {
  std::vector<Block> blocks;
  size_t p = 0;
  while (p + 2 <= in.size()) {
    // The count is big-endian. Its top bit marks a stored block and the low 15 bits give the
    // number of bytes that follow; a count of zero ends the sequence.
    uint16_t count = static_cast<uint16_t>(in[p] << 8 | in[p + 1]);
    p += 2;
    if (count == 0) break;
    size_t length = count & 0x7FFF;
    blocks.push_back({(count & 0x8000) != 0, Bytes(in.begin() + p, in.begin() + p + length)});
    p += length;
  }
  return blocks;
}

// Each LZSS block starts with a fresh ring, so no reference reaches back into an earlier block. A
// fault in one block voids the whole result.
std::optional<Bytes> DecodeBlocks(const Bytes& in) {
  Bytes out;
  for (const Block& block : SplitBlocks(in)) {
    std::optional<Bytes> part = block.stored ? block.bytes : DecodeLzss(block.bytes);
    if (!part) return std::nullopt;
    out.insert(out.end(), part->begin(), part->end());
  }
  return out;
}

// A fault turns into a text that none of the expected strings equals, so a plain comparison
// reports it.
std::string Text(const std::optional<Bytes>& bytes) {
  return bytes ? std::string(bytes->begin(), bytes->end()) : "<fault>";
}

TEST(KitLzss, ReferenceDecoderReadsTheWorkedExamples) {
  struct Case {
    Bytes block;
    std::string text;
  };
  const Case cases[] = {
      {{0x07, 0x61, 0x62, 0x63, 0xEE, 0xF0}, "abcabc"},
      {{0x00, 0x00, 0x02}, "     "},
      {{0x01, 0x78, 0xEE, 0xFF}, std::string(19, 'x')},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(DecodeLzss(c.block)), c.text);
}

TEST(KitLzss, EncodedBlocksDecodeToTheirInput) {
  struct Case {
    const char* name;
    Bytes input;
  };
  // 5000 spaces exceed the 4096-byte ring, so the write position has already wrapped when the text
  // begins.
  Bytes spacesThenText = ToBytes(std::string(5000, ' ') + "{100}{}{Strength}\r\n");
  const Case cases[] = {
      {"empty", {}},
      {"one byte", {'a'}},
      {"abcabc", ToBytes("abcabc")},
      {"all spaces", Bytes(20000, ' ')},
      {"one repeated byte", Bytes(20000, 'x')},
      {"spaces then text", spacesThenText},
      {"text-like", TextLikeData(16384, 2)},
      {"text-like, ring wraps several times", TextLikeData(30000, 3)},
      {"binary", BinaryData(16384, 4)},
      {"random", RandomData(16384, 5)},
  };
  for (const Case& c : cases) {
    // The whole input goes in as one block, so 30000 bytes carry the write position around the
    // ring more than seven times.
    std::optional<Bytes> decoded = DecodeLzss(LzssEncodeBlock(c.input));
    // This must stop the test, because the next line dereferences the optional.
    ASSERT_TRUE(decoded.has_value()) << c.name << ": reads an unwritten ring position";
    EXPECT_TRUE(*decoded == c.input) << c.name;
  }
}

TEST(KitLzss, LeadingSpacesBecomeReferencesIntoTheInitialRing) {
  // 36 spaces: one flag byte and two references of 18.
  Bytes block = LzssEncodeBlock(Bytes(36, ' '));
  EXPECT_EQ(block.size(), 5u);
  // The two lowest flag bits cover the only two items; both being zero means neither is a literal.
  EXPECT_EQ(block[0] & 3, 0);
}

TEST(KitLzss, TextLikeDataCompressesToAboutAFifth) {
  Bytes text = TextLikeData(1 << 20, 1);
  // The encoded size includes the block counts as well as the packed bytes.
  double ratio = static_cast<double>(EncodeBlocks(text).size()) / text.size();
  EXPECT_LT(ratio, 0.22);
  EXPECT_GT(ratio, 0.10);
}

TEST(KitBlocks, PlansChooseTheKindOfEachBlockInTurn) {
  Bytes data = TextLikeData(40000, 6);
  // The plan repeats when it runs out: 40000 bytes make blocks of 16384, 16384 and 7232, and the
  // third is stored again.
  Bytes encoded = EncodeBlocks(data, {.plan = {BlockKind::Stored, BlockKind::Lzss}, .terminator = true});
  std::vector<Block> blocks = SplitBlocks(encoded);
  ASSERT_EQ(blocks.size(), 3u);
  // 0xC000 is the stored bit 0x8000 plus the length 0x4000, which is 16384.
  EXPECT_EQ(encoded[0] << 8 | encoded[1], 0xC000);
  EXPECT_TRUE(blocks[0].stored);
  EXPECT_FALSE(blocks[1].stored);
  EXPECT_TRUE(blocks[2].stored);
  EXPECT_EQ(blocks[2].bytes.size(), 40000u - 2 * 16384);
  EXPECT_EQ(encoded[encoded.size() - 2] | encoded.back(), 0);
  EXPECT_TRUE(DecodeBlocks(encoded) == data);
}

// A DAT file entry as read back by the test.
struct ReadEntry {
  std::string path;
  // Both offsets count from the start of the archive: entryOffset to the entry's record in the
  // directory, offset to its data.
  uint32_t entryOffset, attributes, offset, unpacked, packed;
};

// Reads a 16-byte header, then the names of all directories, then one file table for each
// directory in the same order. Numbers are big-endian and names follow a length byte. Running past
// the end while reading a number throws, through at().
std::vector<ReadEntry> ReadDirectory(const Bytes& dat) {
  size_t p = 0;
  auto u8 = [&] { return dat.at(p++); };
  auto u32 = [&] {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | u8();
    return v;
  };
  auto name = [&] {
    size_t length = u8();
    std::string s(dat.begin() + p, dat.begin() + p + length);
    p += length;
    return s;
  };
  uint32_t dirCount = u32();
  p = 16;
  std::vector<std::string> dirs;
  for (uint32_t i = 0; i < dirCount; ++i) dirs.push_back(name());
  std::vector<ReadEntry> entries;
  for (const std::string& dir : dirs) {
    uint32_t fileCount = u32();
    // The file count is the first of four 32-bit fields in the table's header; the other three are
    // skipped.
    p += 12;
    for (uint32_t i = 0; i < fileCount; ++i) {
      ReadEntry e;
      // Taken before name() moves p, so it points at the length byte of the name.
      e.entryOffset = static_cast<uint32_t>(p);
      // The root directory is named "." and adds no prefix to the path.
      e.path = dir == "." ? name() : dir + "\\" + name();
      e.attributes = u32();
      e.offset = u32();
      e.unpacked = u32();
      e.packed = u32();
      entries.push_back(e);
    }
  }
  return entries;
}

Bytes Contents(const Bytes& dat, const ReadEntry& e) {
  // Only compressed entries are measured by their packed size; for the others the unpacked size is
  // the number of bytes in the archive.
  size_t length = e.attributes == kAttrCompressed ? e.packed : e.unpacked;
  Bytes raw(dat.begin() + e.offset, dat.begin() + e.offset + length);
  if (e.attributes != kAttrCompressed) return raw;
  // A decoding fault becomes empty contents, which shows up as a mismatch for an entry that should
  // hold bytes.
  return DecodeBlocks(raw).value_or(Bytes{});
}

TEST(KitDat, DirectoryDescribesEveryEntryInTheOrderAdded) {
  Bytes big = BinaryData(50000, 7);
  DatBuilder builder;
  builder.Add("README.TXT", "root file", Storage::Stored32);
  builder.Add("ART\\ITEMS\\KNIFE.FRM", big, Storage::Lzss);
  builder.Add("Text\\English\\Game\\stat.msg", "{100}{}{Strength}\r\n", Storage::Mixed);
  builder.Add("ART\\ITEMS\\Spear.frm", "", Storage::Stored0);
  // Opens a second directory of the same name. AddTo reaches it by its index, while the later Add
  // of ROPE.FRM still goes into the first one.
  size_t again = builder.AddDirectory("ART\\ITEMS");
  builder.AddTo(again, "KNIFE.FRM", ToBytes("second knife"), Storage::Lzss);
  // Overrides the size the directory records: 99, although the data is 4 bytes long.
  builder.Add("ART\\ITEMS\\ROPE.FRM", "rope", Storage::Stored32).unpackedSize = 99;

  Bytes dat = builder.Build();
  std::vector<ReadEntry> entries = ReadDirectory(dat);
  struct Expected {
    std::string path;
    uint32_t attributes;
    std::string contents;
  };
  // This is directory order rather than call order: ROPE.FRM joins the first ART\ITEMS and so
  // comes before stat.msg.
  const Expected expected[] = {
      {"README.TXT", 0x20, "root file"},
      {"ART\\ITEMS\\KNIFE.FRM", 0x40, std::string(big.begin(), big.end())},
      {"ART\\ITEMS\\Spear.frm", 0, ""},
      {"ART\\ITEMS\\ROPE.FRM", 0x20, "rope"},
      {"Text\\English\\Game\\stat.msg", 0x40, "{100}{}{Strength}\r\n"},
      {"ART\\ITEMS\\KNIFE.FRM", 0x40, "second knife"},
  };
  std::vector<DatPlacement> placements = builder.Placements();
  // The loop indexes three sequences side by side, so their lengths must agree before it starts.
  ASSERT_EQ(entries.size(), std::size(expected));
  ASSERT_EQ(placements.size(), std::size(expected));
  for (size_t i = 0; i < entries.size(); ++i) {
    const ReadEntry& e = entries[i];
    EXPECT_EQ(e.path, expected[i].path);
    EXPECT_EQ(e.attributes, expected[i].attributes) << e.path;
    EXPECT_EQ(e.entryOffset, placements[i].entryOffset) << e.path;
    EXPECT_EQ(e.offset, placements[i].dataOffset) << e.path;
    // Its contents are not read, because the recorded 99 would be taken as the length of the
    // stored data.
    if (e.path == "ART\\ITEMS\\ROPE.FRM") {
      EXPECT_EQ(e.unpacked, 99u);
      continue;
    }
    EXPECT_EQ(e.unpacked, expected[i].contents.size()) << e.path;
    Bytes contents = Contents(dat, e);
    EXPECT_EQ(std::string(contents.begin(), contents.end()), expected[i].contents) << e.path;
  }
}

TEST(KitDemo, DemoArchivesHoldReadableEntriesAndTheLoosePatchDiffers) {
  TempDir dir;
  WriteDemoInstallation(dir.path());
  for (const char* archive : {"MASTER.DAT", "CRITTER.DAT"}) {
    Bytes dat = ReadFile(dir.Join(archive));
    std::vector<ReadEntry> entries = ReadDirectory(dat);
    EXPECT_GE(entries.size(), 3u) << archive;
    for (const ReadEntry& e : entries) EXPECT_EQ(Contents(dat, e).size(), e.unpacked) << e.path;
  }
  Bytes master = ReadFile(dir.Join("MASTER.DAT"));
  for (const ReadEntry& e : ReadDirectory(master)) {
    if (e.path != "TEXT\\ENGLISH\\GAME\\STAT.MSG") continue;
    Bytes archived = Contents(master, e);
    EXPECT_NE(std::string(archived.begin(), archived.end()), DemoPatchedStatMsg());
  }
  // The loose file must hold exactly the patched text, while the archived entry of the same path
  // must differ from it.
  Bytes patch = ReadFile(dir.Join("DATA/Text/English/Game/STAT.MSG"));
  EXPECT_EQ(std::string(patch.begin(), patch.end()), DemoPatchedStatMsg());
}

TEST(KitDemo, DemoRefusesAForeignFolderButRewritesItsOwn) {
  TempDir dir;
  WriteDemoInstallation(dir.path());
  // A second run over its own output must succeed, so the refusal below cannot rest on the folder
  // merely holding files.
  EXPECT_NO_THROW(WriteDemoInstallation(dir.path()));

  TempDir foreign;
  WriteFile(foreign.Join("SAVE.DAT"), "mine");
  EXPECT_THROW(WriteDemoInstallation(foreign.path()), std::runtime_error);
  // The refusal has to come before anything is written, or the foreign folder would be left with a
  // stray archive.
  EXPECT_FALSE(std::filesystem::exists(foreign.Join("MASTER.DAT")));
}

}  // namespace
}  // namespace tarnel::kit
