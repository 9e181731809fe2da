/*
 * Checks how text made of brace groups becomes message records sorted by number, how a number is
 * looked up among them, and how tables of consecutive names are filled. A record is three groups:
 * number, sound and text. The parsing tests feed strings straight to the parser, while the loading
 * tests write files into a temporary folder and reach them through a FileFinder. A lookup that
 * fails answers the file's own not-found text, which parsing and loading leave alone and filling a
 * name table replaces.
 */
#include "gamedata/messagefile.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "tempfiles.h"

namespace tarnel {
namespace {

using namespace std::string_literals;

// The not-found text is set before parsing, which keeps it, so a failed lookup shows as "missing".
// Without a conversion table the texts stay as they are in the data.
MessageFile Parsed(std::string_view data, const ConversionTable* conversion = nullptr) {
  MessageFile messages;
  messages.notFoundText = "missing";
  ParseMessages(messages, data, conversion);
  return messages;
}

// Gives the numbers in the order the records are held, which is what the sorting tests look at.
std::vector<int32_t> Numbers(const MessageFile& messages) {
  std::vector<int32_t> numbers;
  for (const MessageRecord& record : messages.records) numbers.push_back(record.number);
  return numbers;
}

std::vector<std::string> Texts(const MessageFile& messages) {
  std::vector<std::string> texts;
  for (const MessageRecord& record : messages.records) texts.push_back(record.text);
  return texts;
}

// Maps each byte to itself but for two. The digit is changed so that a conversion applied to the
// number group would show: record 1 would become 9.
ConversionTable LowercaseAAndOneToNine() {
  ConversionTable table;
  std::iota(table.begin(), table.end(), 0);
  table['A'] = 'a';
  table['1'] = '9';
  return table;
}

TEST(ParseMessages, recordsOnSeparateLinesAreFoundByNumber) {
  const MessageFile m = Parsed("{100}{}{Strength}\r\n{101}{}{Perception}");
  EXPECT_EQ(m.count, 2);
  EXPECT_EQ(GetText(m, 100), "Strength");
  EXPECT_EQ(GetText(m, 101), "Perception");
  EXPECT_EQ(GetText(m, 102), "missing");
}

// A group ends at its first closing brace, and an opening brace inside it is plain content, so
// nothing nests.
TEST(ParseMessages, groupContentsKeepLineBreaksOpeningBracesAndSpaces) {
  const MessageFile m = Parsed("{5}{ snd\r\n}{a\r\nb}{6}{}{ x{y }");
  ASSERT_EQ(m.count, 2);
  EXPECT_EQ(m.records[0].text, "a\r\nb");
  EXPECT_EQ(m.records[0].sound, " snd\r\n");
  EXPECT_EQ(m.records[1].text, " x{y ");
}

TEST(ParseMessages, bytesBetweenRecordsAreSkippedUntilTheNextOpeningBrace) {
  const MessageFile plain = Parsed("# stats\r\n\r\n{1}{}{one} junk\r\n# more\r\n{2} - {} - {two}");
  EXPECT_EQ(Texts(plain), (std::vector<std::string>{"one", "two"}));

  // A brace inside a comment opens a record and the real one is read askew.
  const MessageFile askew = Parsed("# see {x}\r\n{1}{}{one}");
  ASSERT_EQ(askew.count, 1);
  EXPECT_EQ(askew.records[0].number, 0);
  EXPECT_EQ(askew.records[0].sound, "1");
  EXPECT_EQ(askew.records[0].text, "");
}

// White space before the number, line breaks included, is skipped and a sign is accepted. Reading
// stops at the first byte that is no digit, and a group without digits gives 0.
TEST(ParseMessages, numberIsTheLeadingIntegerOfTheFirstGroup) {
  const std::pair<std::string, int32_t> cases[] = {
      {"{ 7 }", 7}, {"{abc}", 0}, {"{}", 0}, {"{-12}", -12}, {"{\r\n+3x}", 3}, {"{1 2}", 1},
  };
  for (const auto& [group, number] : cases) {
    SCOPED_TRACE(group);
    const MessageFile m = Parsed(group + "{}{t}");
    ASSERT_EQ(m.count, 1);
    EXPECT_EQ(m.records[0].number, number);
  }
}

// The three records numbered 2 stand apart in the data and must come out as b1, b2, b3. The order
// is signed, so -4 comes first.
TEST(ParseMessages, recordsAreSortedByNumberAndEqualNumbersKeepFileOrder) {
  const MessageFile m = Parsed("{3}{}{c}{2}{}{b1}{1}{}{a}{2}{}{b2}{-4}{}{minus}{2}{}{b3}");
  EXPECT_EQ(Numbers(m), (std::vector<int32_t>{-4, 1, 2, 2, 2, 3}));
  EXPECT_EQ(Texts(m), (std::vector<std::string>{"minus", "a", "b1", "b2", "b3", "c"}));
  EXPECT_EQ(GetText(m, 3), "c");
  EXPECT_EQ(GetText(m, -4), "minus");
  EXPECT_EQ(GetText(m, 0), "missing");
}

TEST(ParseMessages, manyEqualNumbersStillKeepFileOrder) {
  std::string data;
  // Numbers run 2, 1, 0 over and over, twenty records of each, and the text is the position in the
  // data. Sixty are used because a sort without a promise about equal elements can still keep the
  // order of a short list.
  for (int i = 0; i < 60; ++i) data += "{" + std::to_string(2 - i % 3) + "}{}{" + std::to_string(i) + "}\r\n";
  const MessageFile m = Parsed(data);
  ASSERT_EQ(m.count, 60);
  for (int i = 1; i < 60; ++i) {
    const MessageRecord& before = m.records[static_cast<size_t>(i - 1)];
    const MessageRecord& after = m.records[static_cast<size_t>(i)];
    ASSERT_LE(before.number, after.number);
    // Among equal numbers the text must rise, since it tells the place in the data.
    if (before.number == after.number) {
      EXPECT_LT(std::stoi(before.text), std::stoi(after.text));
    }
  }
}

// Of three records the first middle is (0 + 2) / 2 = 1, so the second answers, neither the first
// nor the last of the equals.
TEST(GetText, equalNumbersAnswerTheRecordTheHalvingMeetsFirst) {
  EXPECT_EQ(GetText(Parsed("{5}{}{x}{5}{}{y}{5}{}{z}"), 5), "y");
  // Four records: the first middle is (0 + 3) / 2 = 1.
  EXPECT_EQ(GetText(Parsed("{5}{}{a}{5}{}{b}{5}{}{c}{5}{}{d}"), 5), "b");
}

TEST(ParseMessages, theScanStopsAtTheEndOfTheData) {
  struct Case {
    std::string data;
    std::vector<std::string> texts;
  };
  // A record whose third group is not closed is dropped, and those before it stay. In {1}{}{} the
  // last opening brace is at 5 of 7 bytes, so it is not taken; one more byte, inside the group or
  // after it, makes the record count.
  const Case cases[] = {
      {"", {}},
      {"{", {}},
      {"{}", {}},
      {"{1}{}", {}},
      {"{1}{}{one}{2}{}{two", {"one"}},
      {"{1}{}{one}{2", {"one"}},
      // An opening brace in the last two bytes is never taken.
      {"{1}{}{}", {}},
      {"{1}{}{x}", {"x"}},
      {"{1}{}{} ", {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    const MessageFile m = Parsed(c.data);
    EXPECT_EQ(Texts(m), c.texts);
    EXPECT_EQ(m.count, static_cast<int32_t>(c.texts.size()));
  }
}

TEST(ParseMessages, conversionTableChangesTextsUpToTheirFirstZeroByteOnly) {
  const ConversionTable table = LowercaseAAndOneToNine();
  // The s suffix keeps the zero byte and what follows it; a plain literal would end there. In the
  // second text the A before the zero is converted and the one after it is not.
  const MessageFile m = Parsed("{1}{A1}{A1}{2}{A}{A\0A}"s, &table);
  ASSERT_EQ(m.count, 2);
  EXPECT_EQ(m.records[0].number, 1);
  EXPECT_EQ(m.records[0].sound, "A1");
  EXPECT_EQ(m.records[0].text, "a9");
  EXPECT_EQ(m.records[1].text, "a\0A"s);
  EXPECT_EQ(Parsed("{1}{A1}{A1}").records[0].text, "A1");
}

// Parsing into a used object must not add to what it holds: 1 and 2 are gone afterwards.
// ClearMessages likewise drops the records and keeps the not-found text.
TEST(ParseMessages, replacesTheRecordsButKeepsTheNotFoundText) {
  MessageFile m = Parsed("{1}{}{old}{2}{}{old}");
  ParseMessages(m, std::string_view("{3}{}{new}"), nullptr);
  EXPECT_EQ(Numbers(m), std::vector<int32_t>{3});
  EXPECT_EQ(m.count, 1);
  EXPECT_EQ(GetText(m, 1), "missing");
  m.ClearMessages();
  EXPECT_EQ(m.count, 0);
  EXPECT_TRUE(m.records.empty());
  EXPECT_EQ(GetText(m, 3), "missing");
}

// The finder's one location is the data folder inside the temporary one. Write takes paths
// relative to it with forward slashes, while the tests ask for files with backslashes as
// separators.
class MessageFileLoading : public testing::Test {
 protected:
  void SetUp() override { finder_.AddLocation(dir_.Join("data") + "\\"); }

  void Write(const std::string& relative, std::string_view text) {
    kit::WriteFile(dir_.Join("data/" + relative), text);
  }

  kit::TempDir dir_;
  FileFinder finder_;
};

TEST_F(MessageFileLoading, foundFileReplacesTheRecords) {
  const std::string text = "{10}{}{Ten}\r\n{11}{}{AAA}\r\n";
  Write("text/english/game/map.msg", text);
  const ConversionTable table = LowercaseAAndOneToNine();
  MessageFile m = Parsed("{1}{}{old}");
  EXPECT_TRUE(LoadMessageFile(m, finder_, "text\\english\\game\\map.msg", &table).ok());
  EXPECT_EQ(Numbers(m), (std::vector<int32_t>{10, 11}));
  EXPECT_EQ(GetText(m, 11), "aaa");
  EXPECT_EQ(m.notFoundText, "missing");
}

// A failed load must not clear first: the old record can still be looked up.
TEST_F(MessageFileLoading, missingFileIsRefusedAndLeavesTheFileAsItWas) {
  MessageFile m = Parsed("{1}{}{old}");
  EXPECT_FALSE(LoadMessageFile(m, finder_, "text\\english\\game\\none.msg", nullptr).ok());
  EXPECT_EQ(m.count, 1);
  EXPECT_EQ(GetText(m, 1), "old");
  EXPECT_EQ(m.notFoundText, "missing");
}

TEST_F(MessageFileLoading, nameTableTakesConsecutiveNumbersAndMarksGapsAsErrors) {
  Write("game/stat.msg", "{100}{}{Strength}{102}{}{Endurance}{103}{}{Agility}");
  const ConversionTable table = LowercaseAAndOneToNine();
  // The stale name shows that the table is refilled and resized, not appended to. Numbers 100 to
  // 102 are asked for; 101 is missing, and its place is marked so that the later names do not move
  // up.
  std::vector<std::string> names{"stale"};
  LoadNameTable(names, 3, finder_, "game\\stat.msg", 100, &table);
  EXPECT_EQ(names, (std::vector<std::string>{"Strength", "**ERROR**", "Endurance"}));

  // This form takes no count but fills the array as long as it is: two places, so 103 and 104, of
  // which only 103 exists.
  std::string fixed[2];
  LoadNameTable(fixed, finder_, "game\\stat.msg", 103, nullptr);
  EXPECT_EQ(fixed[0], "Agility");
  EXPECT_EQ(fixed[1], "**ERROR**");
}

TEST_F(MessageFileLoading, nameTableOfAMissingFileIsAllErrors) {
  // Four names shrink to the two asked for, and none of the old ones survives the missing file.
  std::vector<std::string> names{"a", "b", "c", "d"};
  LoadNameTable(names, 2, finder_, "game\\none.msg", 100, nullptr);
  EXPECT_EQ(names, (std::vector<std::string>{"**ERROR**", "**ERROR**"}));
}

TEST(FillNameTable, givesTheFileTheErrorTextAndCopiesConsecutiveMessages) {
  MessageFile proto = Parsed("{150}{}{Armor}{151}{}{Container}{450}{}{Men}");
  std::vector<std::string> kinds;
  FillNameTable(kinds, 3, proto, 150);
  EXPECT_EQ(kinds, (std::vector<std::string>{"Armor", "Container", "**ERROR**"}));
  // The change to the caller's file lasts: later lookups in it that fail answer the error text
  // instead of "missing".
  EXPECT_EQ(proto.notFoundText, "**ERROR**");
}

}  // namespace
}  // namespace tarnel
