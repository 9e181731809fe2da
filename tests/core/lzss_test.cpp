/*
 * Feeds hand-made packed bytes to the two decoders and compares the text they give.
 * LzssDecodeBlock handles one block: a flag byte, read from its lowest bit, tells for up to eight
 * items whether a literal or a two-byte reference into a 4096-byte ring follows. The ring starts
 * full of spaces and is written from position 4078. DecodeBlocks puts a big-endian 16-bit count
 * before each block: bit 15 marks stored bytes, a clear bit an LZSS block, and zero ends the data.
 */
#include "resources/lzss.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnel {
namespace {

using Bytes = std::vector<uint8_t>;

// Cuts the buffer to the returned length, so a wrong count shows up as a wrong string.
std::string DecodeBlock(const Bytes& input, size_t capacity = 4096) {
  std::string out(capacity, '\0');
  size_t n = LzssDecodeBlock(reinterpret_cast<uint8_t*>(out.data()), capacity, input.data(), input.size());
  out.resize(n);
  return out;
}

std::string Decode(const Bytes& packed, size_t capacity) {
  std::string out(capacity, '\0');
  size_t n = DecodeBlocks(packed.data(), packed.size(), reinterpret_cast<uint8_t*>(out.data()), capacity);
  out.resize(n);
  return out;
}

struct BlockCase {
  const char* name;
  Bytes input;
  std::string expected;
};

class LzssBlock : public testing::TestWithParam<BlockCase> {};

TEST_P(LzssBlock, decodesAsTheRingPrescribes) { EXPECT_EQ(DecodeBlock(GetParam().input), GetParam().expected); }

// In a reference the first byte and the high half of the second give the position, the low half
// the length less 3. EE F0 is position 0xFEE, or 4078, with length 3. EE FF has length 18 and
// reads bytes while it writes them, so one x becomes 19.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, LzssBlock,
    testing::Values(BlockCase{"literalsThenReferenceToWritePosition", {0x07, 'a', 'b', 'c', 0xEE, 0xF0}, "abcabc"},
                    BlockCase{"referenceIntoInitialSpaces", {0x00, 0x00, 0x02}, "     "},
                    BlockCase{"overlappingReferenceRepeatsOneByte", {0x01, 'x', 0xEE, 0xFF}, std::string(19, 'x')},
                    BlockCase{
                        "referenceOneBackRepeatsLastByte", {0x03, 'a', 'b', 0xEF, 0xFF}, "ab" + std::string(18, 'b')},
                    BlockCase{"incompleteLastGroupEndsTheBlock", {0xFF, 'a', 'b'}, "ab"},
                    BlockCase{"referenceMissingItsSecondByteIsDropped", {0x01, 'a', 0xEE}, "a"},
                    BlockCase{"emptyInputGivesNothing", {}, ""},
                    BlockCase{"referenceToUnwrittenTailReadsSpaces", {0x00, 0xF8, 0xF1}, "    "}),
    [](const testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

TEST(Lzss, referenceReachingAFullTurnBackReadsTheByteWrittenThere) {
  // 4096 literals 'a'..'p' cycling, then a reference to the ring position of
  // the very first literal (4078): that byte is exactly 4096 back.
  Bytes input;
  std::string expected;
  for (int i = 0; i < 4096; i += 8) {
    input.push_back(0xFF);
    for (int k = 0; k < 8; ++k) {
      char c = static_cast<char>('a' + (i + k) % 16);
      input.push_back(static_cast<uint8_t>(c));
      expected += c;
    }
  }
  // After 4096 literals the write position is back at 4078. The reference must read the old byte
  // there before overwriting it.
  input.insert(input.end(), {0x00, 0xEE, 0xF0});
  expected += expected.substr(0, 3);
  EXPECT_EQ(DecodeBlock(input, 8192), expected);
}

TEST(Lzss, blockNeverWritesPastTheDestination) {
  std::string out(8, '#');
  Bytes input = {0x01, 'x', 0xEE, 0xFF};  // 19 bytes
  // The decoder is told 5 although the buffer has 8, so the three marks behind show any overrun.
  size_t n = LzssDecodeBlock(reinterpret_cast<uint8_t*>(out.data()), 5, input.data(), input.size());
  EXPECT_EQ(n, 5u);
  EXPECT_EQ(out, "xxxxx###");
}

TEST(DecodeBlocks, readsCountsAsTheGameDoes) {
  struct Case {
    const char* name;
    Bytes packed;
    size_t capacity;
    std::string expected;
  };
  // 0x8000 and 0x0000 both carry no bytes, but the first is an empty stored block to skip and the
  // second the end. 0x8010 claims 16 bytes where two remain, and those two are still copied.
  const Case cases[] = {
      {"storedBlockWithBit15", {0x80, 0x03, 'a', 'b', 'c'}, 16, "abc"},
      {"zeroCountEndsTheData", {0x80, 0x01, 'a', 0x00, 0x00, 0x80, 0x01, 'b'}, 16, "a"},
      {"lzssBlockThenStoredBlock", {0x00, 0x06, 0x07, 'a', 'b', 'c', 0xEE, 0xF0, 0x80, 0x02, 'x', 'y'}, 16, "abcabcxy"},
      {"storedLzssStoredInOrder",
       {0x80, 0x01, 'S', 0x00, 0x04, 0x01, 'x', 0xEE, 0xF0, 0x80, 0x01, 'E'},
       16,
       "Sxxxx"
       "E"},
      {"emptyStoredBlockOfMinus32768IsSkipped", {0x80, 0x00, 0x80, 0x01, 'z'}, 16, "z"},
      {"storedBlockClaimingMoreThanRemainsIsCut", {0x80, 0x10, 'a', 'b'}, 16, "ab"},
      {"outputBeyondTheCapacityIsDropped", {0x80, 0x05, 'a', 'b', 'c', 'd', 'e'}, 3, "abc"},
      {"loneCountByteIsIgnored", {0x80}, 16, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decode(c.packed, c.capacity), c.expected);
  }
}

TEST(DecodeBlocks, storedCountFFFBIsOf32763Bytes) {
  // The length is the low 15 bits, 0x7FFB or 32763, and not the 5 that negating the signed count
  // would give.
  Bytes packed = {0xFF, 0xFB};
  packed.resize(2 + 32763, 'q');
  EXPECT_EQ(Decode(packed, 40000), std::string(32763, 'q'));
}

TEST(DecodeBlocks, secondLzssBlockStartsWithAFreshRing) {
  // The first block writes x at ring position 4078; the second refers to
  // 4078 before writing it, so it reads the fresh ring's spaces.
  Bytes packed = {0x00, 0x02, 0x01, 'x', 0x00, 0x03, 0x00, 0xEE, 0xF0};
  // A ring carried over from the first block would give "xxxx" instead.
  EXPECT_EQ(Decode(packed, 16), "x   ");
}

}  // namespace
}  // namespace tarnel
