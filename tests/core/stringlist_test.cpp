/*
 * Checks how text is split into numbered lines, cut at comment markers, trimmed, lowered and read
 * as integers. The tests are tables of inputs and results, built around the places where these
 * functions differ from what one might expect: lone line feeds, bytes above 127, embedded zero
 * bytes and numbers past 32 bits.
 */
#include "gamedata/stringlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnel {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

// Every line of the list, the empty ones included.
Lines AllLines(const StringList& list) {
  Lines lines;
  for (int32_t i = 0; i < list.lineCount(); ++i) lines.push_back(list.Line(static_cast<size_t>(i)));
  return lines;
}

struct SplitCase {
  std::string text;
  Lines lines;
};

// A line feed is swallowed just when it directly follows a carriage return. The line count is the
// number of carriage returns plus one, so empty text is one line and a closing line end adds an
// empty one.
TEST(SplitLines, linesEndAtCarriageReturnsAndALoneLineFeedIsAnOrdinaryByte) {
  const SplitCase cases[] = {
      {"", {""}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\n", {"a", ""}},
      {"a\r", {"a", ""}},
      {"a\rb", {"a", "b"}},
      {"a\nb\n", {"a\nb\n"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\r\n\nb", {"a", "\nb"}},
      {"\r\n\r\n", {"", "", ""}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    StringList list;
    SplitLines(list, c.text);
    EXPECT_EQ(AllLines(list), c.lines);
    EXPECT_EQ(list.lineCount(), static_cast<int32_t>(c.lines.size()));
  }
}

TEST(SplitLines, replacesWhatTheListHeld) {
  StringList list;
  SplitLines(list, "old\r\nlines\r\nhere");
  const std::vector<uint8_t> bytes{'n', 'e', 'w'};
  SplitLines(list, bytes);
  EXPECT_EQ(AllLines(list), Lines{"new"});
}

// The seven carriage returns make eight lines, of which two are stored, each with its index.
// Reading a line past the end gives an empty string, and 100000 line ends cost no stored line.
TEST(SplitLines, emptyLinesKeepTheirPlaceButAreNotStored) {
  StringList list;
  SplitLines(list, "\r\n\r\nfirst\r\n\r\rsecond\r\n\r\n");
  EXPECT_EQ(list.lineCount(), 8);
  EXPECT_EQ(AllLines(list), (Lines{"", "", "first", "", "", "second", "", ""}));
  ASSERT_EQ(list.FilledLines().size(), 2u);
  EXPECT_EQ(list.FilledLines()[0].index, 2u);
  EXPECT_EQ(list.FilledLines()[1].index, 5u);
  EXPECT_EQ(list.Line(100), "");
  SplitLines(list, std::string(100000, '\r'));
  EXPECT_EQ(list.lineCount(), 100001);
  EXPECT_TRUE(list.FilledLines().empty());
}

TEST(CutAtMarker, everyLineLosesEverythingFromItsFirstMarker) {
  StringList list;
  SplitLines(list, "a#b#c\r\n#all\r\nnone\r\nx // y // z");
  CutAtMarker(list, "#");
  EXPECT_EQ(AllLines(list), (Lines{"a", "", "none", "x // y // z"}));
  CutAtMarker(list, "//");
  // The cut starts at the marker itself, so the blank before it stays.
  EXPECT_EQ(list.Line(3), "x ");
}

// As signed bytes, E9 is -23 and FF is -1, so both count as white space at the ends of a text. 7F
// is 127 and stays, and "!" is 33, the first value above the limit. Blanks inside the text are
// kept.
TEST(TrimText, whiteSpaceIsEverySignedByteUpToThirtyTwo) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},          {"    ", ""},     {"  a  ", "a"}, {"\t a b \r\n", "a b"}, {"\xE9name\xFF", "name"},
      {"\0x\x01"s, "x"}, {"\x7F", "\x7F"}, {"!", "!"},
  };
  for (const auto& [text, trimmed] : cases) {
    SCOPED_TRACE(testing::PrintToString(text));
    EXPECT_EQ(TrimText(text), trimmed);
  }
}

// "[" and "@" are the neighbours of the capital range and must stay, as must C9. The Z behind the
// zero byte is not reached.
TEST(LowerText, lowersAsciiCapitalsUpToTheFirstZeroByte) {
  std::string text = "AbZ [@\xC9] Q\0Z"s;
  LowerText(text);
  EXPECT_EQ(text, "abz [@\xC9] q\0Z"s);
}

// Digits must follow the sign directly. 4294967297 is 2^32 + 1 and wraps to 1; 2147483648 is 2^31
// and wraps to the smallest value. Byte A0 is not skipped as white space.
TEST(ReadLeadingInt, readsSignAndDigitsAfterWhiteSpaceAndWrapsPastThirtyTwoBits) {
  const std::pair<std::string, int32_t> cases[] = {
      {"42", 42},
      {" \t\r\n\v\f7;", 7},
      {"-3", -3},
      {"+4", 4},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"- 5", 0},
      {"--5", 0},
      {"\xA0"
       "5",
       0},
      {"-2147483648", INT32_MIN},
      {"4294967297", 1},
      {"2147483648", INT32_MIN},
  };
  for (const auto& [text, value] : cases) {
    SCOPED_TRACE(testing::PrintToString(text));
    EXPECT_EQ(ReadLeadingInt(text), value);
  }
}

}  // namespace
}  // namespace tarnel
