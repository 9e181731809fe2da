/*
 * Checks the tables the game keeps as text: comma-separated number tables, the quest list built on
 * one of them, and the script list. The parser tests feed text straight in, while the loading
 * tests write files into a scratch game folder and reach them through a FileFinder. Parsing takes
 * the column count from the table, so it has to be set first, and the loaders set it themselves.
 * Loading a missing file is expected to fail and leave the earlier contents in place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "gamedata/datatxt.h"
#include "gamedata/scriptlst.h"
#include "tempfiles.h"

namespace tarnel {
namespace {

using Rows = std::vector<std::vector<int32_t>>;

// Reads the table through Value() rather than its flat vector, so the comparison also covers how a
// row and column are turned into a position.
Rows RowsOf(const DataTxtFile& table) {
  Rows rows(static_cast<size_t>(table.RowCount()));
  for (int32_t r = 0; r < table.RowCount(); ++r)
    for (int32_t c = 0; c < table.columns; ++c) rows[static_cast<size_t>(r)].push_back(table.Value(r, c));
  return rows;
}

DataTxtFile Parsed(std::string_view text, int32_t columns) {
  DataTxtFile table;
  table.columns = columns;
  ParseDataTxt(table, text);
  return table;
}

// A line needs a comma to be a row. Empty fields are skipped and do not count as zero: "3,,101"
// puts 101 in the second column. Missing columns are filled with 0 and surplus ones dropped. Text
// that is no number, such as "x", takes its column with a 0, and everything from "#" on is
// ignored.
TEST(ParseDataTxt, commaLinesBecomeRowsOfTheColumnCount) {
  struct Case {
    std::string line;
    Rows rows;
  };
  const Case cases[] = {
      {"3, 1, 101, 0", {{3, 1, 101, 0}}},
      {"3", {}},
      {"  ", {}},
      {"3,,101", {{3, 101, 0, 0}}},
      {",,7,,,8,,", {{7, 8, 0, 0}}},
      {",,,", {{0, 0, 0, 0}}},
      {"# 1, 2, 3, 4", {}},
      {"5,6 # note, 7", {{5, 6, 0, 0}}},
      {"1,2,3,4,5,6", {{1, 2, 3, 4}}},
      {"-4, x, +2", {{-4, 0, 2, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(RowsOf(Parsed(c.line, 4)), c.rows);
  }
}

TEST(ParseDataTxt, rowsFollowTheLinesThatHoldOne) {
  const DataTxtFile table = Parsed("# karma\r\n10, 0, 1000, 0\r\nheading\r\n\r\n11,1,1001,1\r\n", 4);
  EXPECT_EQ(table.rows, 2);
  // The values lie row after row in one vector, so with 4 columns the second row starts at index
  // 4. Lines without a row leave no gap.
  EXPECT_EQ(table.values, (std::vector<int32_t>{10, 0, 1000, 0, 11, 1, 1001, 1}));
}

// Lines end at carriage returns, so the whole text is one line. Its third field is "3\n4", which
// reads as 3, and the fields after it exceed the three columns.
TEST(ParseDataTxt, fileWithLineFeedsOnlyIsOneLine) {
  EXPECT_EQ(RowsOf(Parsed("1,2,3\n4,5,6\n7,8,9\n", 3)), (Rows{{1, 2, 3}}));
}

// A column count of 0 gives no row shape to parse into, so the call leaves the earlier row and
// values alone instead of clearing them.
TEST(ParseDataTxt, withoutColumnsTheTableStaysAsItWas) {
  DataTxtFile table = Parsed("1,2", 2);
  table.columns = 0;
  ParseDataTxt(table, "3,4\r\n5,6");
  EXPECT_EQ(table.rows, 1);
  EXPECT_EQ(table.values, (std::vector<int32_t>{1, 2}));
}

TEST(DataTxtFile, valuesOutsideTheTableReadZeroAndTakeNoWrites) {
  DataTxtFile table = Parsed("1,2\r\n3,4", 2);
  // Covers both sides of a 2 by 2 table, with 2 as the first index past the end. With INT32_MAX a
  // position worked out before the range check would overflow.
  const std::pair<int32_t, int32_t> outside[] = {{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {INT32_MAX, INT32_MAX}};
  for (const auto& [row, column] : outside) {
    SCOPED_TRACE(testing::Message() << row << ", " << column);
    EXPECT_EQ(table.Value(row, column), 0);
    table.SetValue(row, column, 99);
    table.SwapRows(row, 0);
  }
  EXPECT_EQ(table.values, (std::vector<int32_t>{1, 2, 3, 4}));
  // Valid calls must still work after the ignored ones: the second row becomes 9, 4 and is then
  // swapped to the front.
  table.SetValue(1, 0, 9);
  table.SwapRows(0, 1);
  EXPECT_EQ(RowsOf(table), (Rows{{9, 4}, {1, 2}}));
}

// Swaps neighbours whose key is strictly greater until a pass swaps nothing.
Rows BubbleSorted(Rows rows, size_t column) {
  // After a pass the largest key of the first n rows is at their end, so the next pass can stop
  // one row earlier.
  for (size_t n = rows.size(); n > 1; --n) {
    bool swapped = false;
    for (size_t i = 0; i + 1 < n; ++i) {
      // Rows with equal keys are not swapped, so they keep their order. This is what the sort
      // under test has to match.
      if (rows[i][column] <= rows[i + 1][column]) continue;
      std::swap(rows[i], rows[i + 1]);
      swapped = true;
    }
    if (!swapped) break;
  }
  return rows;
}

// The fixed seed gives the same tables on each run, from 0 to 133 rows. Keys range just from -2 to
// 2, so ties are frequent, and the row number in the second column shows whether tied rows kept
// their order.
TEST(DataTxtFile, sortByColumnOrdersRowsAsNeighbourSwappingDoes) {
  std::mt19937 random(13);
  for (int round = 0; round < 20; ++round) {
    std::string text;
    for (int row = 0; row < round * 7; ++row)
      text += std::to_string(static_cast<int>(random() % 5) - 2) + "," + std::to_string(row) + "\r\n";
    SCOPED_TRACE(text);
    DataTxtFile table = Parsed(text, 2);
    const Rows expected = BubbleSorted(RowsOf(table), 0);
    table.SortByColumn(0);
    EXPECT_EQ(RowsOf(table), expected);
  }
}

TEST(DataTxtFile, sortByAColumnOutsideTheTableChangesNothing) {
  DataTxtFile table = Parsed("2,1\r\n1,2", 2);
  table.SortByColumn(2);
  table.SortByColumn(-1);
  EXPECT_EQ(RowsOf(table), (Rows{{2, 1}, {1, 2}}));
}

class TableLoading : public testing::Test {
 protected:
  // The location ends in a backslash because the tables are asked for by names like
  // "data\\holodisk.txt". The finder has to match these to the files Write() makes with forward
  // slashes.
  void SetUp() override { finder_.AddLocation(dir_.Join("game") + "\\"); }

  void Write(const std::string& relative, std::string_view text) {
    kit::WriteFile(dir_.Join("game/" + relative), text);
  }

  kit::TempDir dir_;
  FileFinder finder_;
};

TEST_F(TableLoading, foundTableTakesTheColumnCountAndItsRows) {
  Write("data/holodisk.txt", "1,2,3,4\r\n5,6");
  // Starts with four columns of nines, so the test shows that loading replaces both the old column
  // count and the old rows.
  DataTxtFile table = Parsed("9,9,9,9", 4);
  EXPECT_TRUE(LoadDataTxtFile(table, finder_, "data\\holodisk.txt", 3).ok());
  EXPECT_EQ(table.columns, 3);
  EXPECT_EQ(RowsOf(table), (Rows{{1, 2, 3}, {5, 6, 0}}));
}

TEST_F(TableLoading, missingTableIsRefusedAndKeepsItsColumnsAndRows) {
  DataTxtFile table = Parsed("9,8", 4);
  EXPECT_FALSE(LoadDataTxtFile(table, finder_, "data\\karmavar.txt", 3).ok());
  EXPECT_EQ(table.columns, 4);
  EXPECT_EQ(RowsOf(table), (Rows{{9, 8, 0, 0}}));
}

// Turns each group into a pair of its first row and its number of rows, which can be compared in
// one go.
std::vector<std::pair<int32_t, int32_t>> GroupsOf(const QuestsTxt& quests) {
  std::vector<std::pair<int32_t, int32_t>> groups;
  for (int32_t i = 0; i < quests.GroupCount(); ++i)
    groups.emplace_back(quests.Group(i).firstRow, quests.Group(i).rowCount);
  return groups;
}

// Sorting by the first column brings the two quests of location 3 before those of location 7, and
// within a location the file's order stays. The runs are then rows 0 to 1 and rows 2 to 3. The
// heading has commas too, but its "#" keeps it from becoming a row.
TEST_F(TableLoading, questsAreSortedByLocationAndGroupedIntoRuns) {
  Write("data/quests.txt",
        "# location, description, gvar, display, completed\r\n"
        "7, 100, 1, 1, 2\r\n3, 101, 2, 1, 2\r\n7, 102, 3, 1, 2\r\n3, 103, 4, 1, 2\r\n");
  QuestsTxt quests;
  EXPECT_TRUE(LoadQuests(quests, finder_).ok());
  EXPECT_EQ(quests.table.columns, 5);
  EXPECT_EQ(RowsOf(quests.table), (Rows{{3, 101, 2, 1, 2}, {3, 103, 4, 1, 2}, {7, 100, 1, 1, 2}, {7, 102, 3, 1, 2}}));
  EXPECT_EQ(GroupsOf(quests), (std::vector<std::pair<int32_t, int32_t>>{{0, 2}, {2, 2}}));
  EXPECT_EQ(quests.Value(3, 1), 102);
}

// A single row must still close its run at the end of the table. The second load finds a file
// without quests and so empties the list, after which Group(0) is out of range and answers with a
// row count of 0.
TEST_F(TableLoading, oneQuestMakesOneGroupAndNoQuestsNone) {
  QuestsTxt quests;
  Write("data/quests.txt", "4, 100, 1, 1, 2");
  LoadQuests(quests, finder_);
  EXPECT_EQ(GroupsOf(quests), (std::vector<std::pair<int32_t, int32_t>>{{0, 1}}));
  Write("data/quests.txt", "# none yet\r\n");
  LoadQuests(quests, finder_);
  EXPECT_EQ(quests.GroupCount(), 0);
  EXPECT_EQ(quests.Group(0).rowCount, 0);
}

TEST_F(TableLoading, missingQuestFileLeavesTheQuestsAsTheyWere) {
  QuestsTxt quests;
  Write("data/quests.txt", "4, 100, 1, 1, 2");
  LoadQuests(quests, finder_);
  std::filesystem::remove(dir_.Join("game/data/quests.txt"));
  EXPECT_FALSE(LoadQuests(quests, finder_).ok());
  EXPECT_EQ(quests.GroupCount(), 1);
  EXPECT_EQ(quests.RowCount(), 1);
}

// The name ends at the first ";", and both texts are trimmed. With several "#" the description
// runs up to the last one, and the value follows the last "=". A "#" before the ";" belongs to the
// name, so "after all=5" stays whole. The sixth record is the empty line after the closing line
// end: a bad line still takes its place, so the indices of later scripts do not shift.
TEST(ParseScriptList, everyLineIsARecordAndLinesThatCannotBeSplitAreErrors) {
  ScriptLst list;
  ParseScriptList(list,
                  "  Door.int ; Door in the vault  # local_vars=3\r\n"
                  "noequals.int ; no key # local_vars\r\n"
                  "hash#first.int; after all=5\r\n"
                  "many.int;a#b#c=1=-2\r\n"
                  "\r\n");
  struct Expected {
    const char* name;
    const char* description;
    int32_t value;
  };
  const Expected expected[] = {
      {"Door.int", "Door in the vault", 3},
      {"!ERROR!", "!ERROR!", 0},
      {"hash#first.int", "after all=5", 5},
      {"many.int", "a#b", -2},
      {"!ERROR!", "!ERROR!", 0},
      {"!ERROR!", "!ERROR!", 0},
  };
  ASSERT_EQ(list.ScriptCount(), 6);
  for (int32_t i = 0; i < list.ScriptCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list.Script(i).name, expected[i].name);
    EXPECT_EQ(list.Script(i).description, expected[i].description);
    EXPECT_EQ(list.Script(i).value, expected[i].value);
  }
}

TEST(ScriptLst, indicesOutsideTheListAnswerAnErrorRecord) {
  ScriptLst list;
  ParseScriptList(list, "a.int;b#c=1");
  // The list has one record, so 1 is the first index past its end.
  for (int32_t index : {-1, 1, INT32_MAX}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(list.Script(index).name, "!ERROR!");
    EXPECT_EQ(list.Script(index).description, "!ERROR!");
  }
}

TEST_F(TableLoading, scriptListIsReadFromScriptsFolderAndAMissingOneChangesNothing) {
  ScriptLst list;
  EXPECT_FALSE(LoadScriptList(list, finder_).ok());
  // There is no line end after the last record, as it would add an error record and make the count
  // 3.
  const std::string text = "a.int;b#c=1\r\nd.int;e#f=2";
  Write("scripts/scripts.lst", text);
  EXPECT_TRUE(LoadScriptList(list, finder_).ok());
  ASSERT_EQ(list.ScriptCount(), 2);
  EXPECT_EQ(list.Script(1).name, "d.int");
  std::filesystem::remove(dir_.Join("game/scripts/scripts.lst"));
  EXPECT_FALSE(LoadScriptList(list, finder_).ok());
  EXPECT_EQ(list.ScriptCount(), 2);
}

}  // namespace
}  // namespace tarnel
