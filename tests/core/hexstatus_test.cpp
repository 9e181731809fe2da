// What the status bar of the HEX page shows for a selection, and the hex
// text and offsets the editor reads.
#include "session/hexstatus.h"

#include <gtest/gtest.h>

#include <limits>

#include "session/hextext.h"

namespace tarnel {
namespace {

using Bytes = std::vector<uint8_t>;

// One row of the table. The selection is written as anchor, caret and count, and a count of 0
// means a bare caret with nothing selected. Without a sectionOffset every panel stays empty except
// the last, the size.
struct StatusCase {
  // Becomes the end of the test's name, so it must be unique and made of letters, digits and
  // underscores, as GoogleTest demands.
  const char* name;
  Bytes data;
  HexSelection selection;
  std::optional<int64_t> sectionOffset;
  HexStatusPanels expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in
// messages instead of dumping its bytes.
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class HexStatus : public testing::TestWithParam<StatusCase> {};

TEST_P(HexStatus, panelsShowOffsetsValuesCountAndSize) {
  const StatusCase& c = GetParam();
  EXPECT_EQ(DescribeHexSelection(c.data, c.selection, c.sectionOffset), c.expected);
}

// Chosen so that the readings differ: 01 02 is 258 or 513 by byte order, FF FF FF FE differs by
// order and by sign, and the last byte 0x80 is 128 or -128.
const Bytes kSection = {0x01, 0x02, 0xFF, 0xFF, 0xFF, 0xFE, 0x80};

// The panels are, in order: offset in the file, offset in the section, big-endian unsigned and
// signed, little-endian unsigned and signed, count, size. Offsets follow the anchor, so the
// backward selection from 5 to 2 shows 0x5, yet its values are read upwards from byte 2 like the
// forward one. Values appear for one, two and four bytes but not for three or five. With the
// section at 0x1F0, byte 0x1A lies at 0x20A in the file.
INSTANTIATE_TEST_SUITE_P(
    Selections, HexStatus,
    testing::Values(
        StatusCase{
            "twoBytesReadBothWays", kSection, {0, 1, 2}, 0, {"0x0", "0x0", "258", "258", "513", "513", "2", "7"}},
        StatusCase{"oneByteUnderTheCaret", kSection, {2, 2, 0}, 0, {"0x2", "0x2", "255", "-1", "255", "-1", "0", "7"}},
        StatusCase{"oneSelectedByte", kSection, {6, 6, 1}, 0, {"0x6", "0x6", "128", "-128", "128", "-128", "1", "7"}},
        StatusCase{"fourBytes",
                   kSection,
                   {2, 5, 4},
                   0,
                   {"0x2", "0x2", "4294967294", "-2", "4278190079", "-16777217", "4", "7"}},
        StatusCase{"fourBytesSelectedBackwards",
                   kSection,
                   {5, 2, 4},
                   0,
                   {"0x5", "0x5", "4294967294", "-2", "4278190079", "-16777217", "4", "7"}},
        StatusCase{"threeBytesHaveNoValues", kSection, {0, 2, 3}, 0, {"0x0", "0x0", "", "", "", "", "3", "7"}},
        StatusCase{"fiveBytesHaveNoValues", kSection, {0, 4, 5}, 0, {"0x0", "0x0", "", "", "", "", "5", "7"}},
        StatusCase{"offsetsInTheFileAndTheSection",
                   Bytes(0x40, 0x1A),
                   {0x1A, 0x1A, 0},
                   0x1F0,
                   {"0x20A", "0x1A", "26", "26", "26", "26", "0", "64"}},
        StatusCase{"theAppendSlotShowsOnlyTheSize", kSection, {7, 7, 0}, 0, {"", "", "", "", "", "", "", "7"}},
        StatusCase{
            "noChosenSectionShowsOnlyTheSize", kSection, {0, 1, 2}, std::nullopt, {"", "", "", "", "", "", "", "7"}},
        StatusCase{"anEmptySection", Bytes{}, {0, 0, 0}, 30051, {"", "", "", "", "", "", "", "0"}}),
    [](const testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

// The last check ties the two functions together: whatever a copy writes, a paste must read back
// as the same bytes.
TEST(HexText, bytesCopyAsSpacedPairsAndPasteBack) {
  const Bytes bytes = {0x00, 0x0A, 0xFF, 0x7F};
  EXPECT_EQ(FormatHexText(bytes), "00 0A FF 7F");
  EXPECT_EQ(FormatHexText({}), "");
  EXPECT_EQ(ParseHexText(FormatHexText(bytes)), bytes);
}

// A separator ends a pair, so "1 2" is two halves and not 0x12. A single bad character refuses the
// entire text, and no bytes before it are kept. Blank text is valid and gives an empty vector,
// which callers must tell apart from nullopt.
TEST(HexText, pastedTextIsReadInPairsOrRefusedWhole) {
  struct Case {
    const char* text;
    std::optional<Bytes> expected;
  };
  const Case cases[] = {
      {"01 02 ff", Bytes{1, 2, 0xFF}},
      {"0102FF", Bytes{1, 2, 0xFF}},
      {"0x01, 0x02\r\n0xFf", Bytes{1, 2, 0xFF}},
      {"de:ad-be ef", Bytes{0xDE, 0xAD, 0xBE, 0xEF}},
      {"  ", Bytes{}},
      {"1 2", std::nullopt},
      {"012", std::nullopt},
      {"01 zz", std::nullopt},
      {"0x", std::nullopt},
      {"01g2", std::nullopt},
      {"hello", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseHexText(c.text), c.expected) << '"' << c.text << '"';
}

// A sign makes the number a step from the caret: 100 + 16 is 116, 100 - 0x10 is 84, and 100 - 101
// falls below 0 and is refused. The upper bound is inclusive, since 512 equals the size and names
// the append slot, while 513 is out. A number too large for 64 bits is refused too.
TEST(HexText, goToTakesDecimalHexAndStepsFromTheCaretWithinTheSection) {
  struct Case {
    const char* text;
    std::optional<int64_t> expected;
  };
  const int64_t caret = 100, size = 0x200;
  const Case cases[] = {
      {"26", 26},
      {"0x1A", 26},
      {"$1a", 26},
      {" 1Ah ", 26},
      {"+16", 116},
      {"-0x10", 84},
      {"512", 512},
      {"513", std::nullopt},
      {"-101", std::nullopt},
      {"", std::nullopt},
      {"12x", std::nullopt},
      {"0x", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseHexOffset(c.text, caret, size), c.expected) << '"' << c.text << '"';
  // A step past the end is refused before caret and step are added.
  constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
  EXPECT_EQ(ParseHexOffset("+0x7FFFFFFFFFFFFFFF", kLargest, kLargest), std::nullopt);
  // Landing exactly on the size must still work at the top of the range, so the overflow guard may
  // not refuse one value too many.
  EXPECT_EQ(ParseHexOffset("+1", kLargest - 1, kLargest), kLargest);
}

// Shift with the movement keys: each key moves the caret's edge by one byte
// (+1, -1) from where the selection's edges are.
TEST(HexKeySelection, shiftAndTheArrowsSelectTheBytesPassed) {
  struct Case {
    const char* name;
    int64_t caret;
    std::vector<int> steps;
    HexKeySelection expected;
  };
  const int64_t size = 16;
  const Case cases[] = {
      {"fourRightSelectFourBytes", 0, {+1, +1, +1, +1}, {0, 3, true, false}},
      {"oneRightSelectsTheByteUnderTheCaret", 5, {+1}, {5, 5, true, false}},
      {"backAgainSelectsNothing", 5, {+1, -1}, {5, 5, false, false}},
      {"twoLeftSelectTheTwoBytesBefore", 5, {-1, -1}, {4, 3, true, true}},
      {"oneLeftThenOneMoreKeepsGoingLeft", 5, {-1, -1, -1}, {4, 2, true, true}},
      {"leftPastTheAnchorTurnsTheSelection", 5, {+1, +1, -1, -1, -1}, {4, 4, true, true}},
      {"stopsAtTheEnd", 14, {+1, +1, +1, +1}, {14, 15, true, false}},
      {"stopsAtTheStart", 1, {-1, -1, -1}, {0, 0, true, true}},
      {"fromTheAppendSlotLeft", 16, {-1}, {15, 15, true, true}},
  };
  // Edges lie between bytes, edge n just before byte n. Four steps right from 0 give edges 0 and
  // 4, hence bytes 0 to 3; two left from 5 give edges 5 and 3, hence anchor 4 and caret 3. Steps
  // run past the limits on purpose, as SelectBetweenEdges has to hold the caret's edge within 0
  // and size.
  for (const Case& c : cases) {
    HexKeySelection selection{c.caret, c.caret, false, false};
    for (int step : c.steps) selection = SelectBetweenEdges(AnchorEdge(selection), CaretEdge(selection) + step, size);
    EXPECT_EQ(selection.anchor, c.expected.anchor) << c.name;
    EXPECT_EQ(selection.caret, c.expected.caret) << c.name;
    EXPECT_EQ(selection.selecting, c.expected.selecting) << c.name;
    // With one byte selected, anchor and caret are equal and no longer tell the direction, so
    // backward must: byte 5 taken rightwards has its caret edge at 6, taken leftwards at 5. Longer
    // selections show it by their order.
    if (c.expected.selecting && selection.anchor == selection.caret) {
      EXPECT_EQ(selection.backward, c.expected.backward) << c.name;
    }
  }
  // Four bytes selected so read as 4-byte values.
  HexKeySelection four{0, 0, false, false};
  for (int i = 0; i < 4; ++i) four = SelectBetweenEdges(AnchorEdge(four), CaretEdge(four) + 1, size);
  // A HexKeySelection has no count, so it is worked out here. Caret minus anchor plus one holds
  // for this forward selection: 3 - 0 + 1 is 4.
  const HexStatusPanels panels =
      DescribeHexSelection(kSection, {four.anchor, four.caret, four.caret - four.anchor + 1}, 0);
  EXPECT_EQ(panels[2], "16973823");  // 01 02 FF FF
  EXPECT_EQ(panels[6], "4");
}

// Text needs its quotes: a bare VAULT is refused because it is not hex. Empty quotes and an empty
// box both give nullopt, not an empty pattern.
TEST(HexText, theFindBoxTakesHexOrQuotedTextAndFindsGoingRound) {
  EXPECT_EQ(ParseByteSearch("de ad"), (Bytes{0xDE, 0xAD}));
  EXPECT_EQ(ParseByteSearch(" \"VAULT\" "), (Bytes{'V', 'A', 'U', 'L', 'T'}));
  EXPECT_EQ(ParseByteSearch("\"\""), std::nullopt);
  EXPECT_EQ(ParseByteSearch(""), std::nullopt);
  EXPECT_EQ(ParseByteSearch("VAULT"), std::nullopt);

  const Bytes data = {0xAA, 0x01, 0x02, 0xBB, 0x01, 0x02, 0xCC, 0x01};
  struct Case {
    Bytes wanted;
    int64_t from;
    std::optional<int64_t> expected;
  };
  // The search tries from the given offset to the end, then from the start. From 5 the pair 01 02
  // is not met again before the end, so the answer is 1. An offset equal to the size is allowed,
  // and an empty pattern or one longer than the data finds nothing.
  const Case cases[] = {
      {{0x01, 0x02}, 0, 1},  {{0x01, 0x02}, 2, 4},
      {{0x01, 0x02}, 5, 1},  // round to the start
      {{0x01}, 8, 1},        {{0x01, 0x02, 0x03}, 0, std::nullopt},
      {{0xCC, 0x01}, 7, 6},  // found only going round
      {{}, 0, std::nullopt}, {Bytes(9, 0), 0, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindBytes(data, c.wanted, c.from), c.expected)
        << "from " << c.from << ", " << c.wanted.size() << " bytes";
}

}  // namespace
}  // namespace tarnel
