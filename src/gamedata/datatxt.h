#pragma once
// The game's integer tables ("data\karmavar.txt", "data\holodisk.txt",
// "data\quests.txt"): comma-separated lines of numbers, "#" starting a
// comment. A line without a comma is no row; a run of commas separates like
// one, and commas at either end of a line add no field.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "resources/filefinder.h"

namespace tarnel {

class DataTxtFile {
 public:
  std::vector<int32_t> values;  // row after row: row r, column c at r * columns + c
  int32_t columns = 0;          // set by the loader before parsing
  int32_t rows = 0;

  int32_t RowCount() const { return rows; }
  // 0 outside the table.
  int32_t Value(int32_t row, int32_t column) const;
  // Does nothing outside the table.
  void SetValue(int32_t row, int32_t column, int32_t value);
  void SwapRows(int32_t a, int32_t b);
  // Ascending by the column; rows with equal values keep their order.
  void SortByColumn(int32_t column);

 private:
  bool Holds(int32_t row, int32_t column) const;
  size_t IndexOf(int32_t row, int32_t column) const;
};

// Refused when the file is not found (the table then untouched). When
// found, `columns` becomes the given count and the file is parsed.
Outcome LoadDataTxtFile(DataTxtFile& table, FileFinder& finder, std::string_view relativePath, int32_t columns);

// Replaces the rows by those of `text`; does nothing while `columns` is not
// positive. Missing fields are 0, fields past `columns` are ignored.
void ParseDataTxt(DataTxtFile& table, std::string_view text);
void ParseDataTxt(DataTxtFile& table, std::span<const uint8_t> data);

// A run of quests that share a location: rows firstRow to firstRow +
// rowCount - 1 of the sorted table.
struct QuestRec {
  int32_t firstRow = 0;
  int32_t rowCount = 0;
};

// "data\quests.txt": location (a "game\map.msg" number), description (a
// "game\quests.msg" number), global variable, display threshold, completed
// threshold. Rows are sorted by location, ties in file order.
class QuestsTxt {
 public:
  static constexpr int32_t kColumns = 5;

  DataTxtFile table;
  std::vector<QuestRec> groups;  // in table order

  int32_t RowCount() const { return table.RowCount(); }
  int32_t Value(int32_t row, int32_t column) const { return table.Value(row, column); }
  int32_t GroupCount() const { return static_cast<int32_t>(groups.size()); }
  // {0, 0} outside the groups.
  QuestRec Group(int32_t index) const;
};

// Loads "data\quests.txt" and groups it; refused when it is not found
// (unchanged).
Outcome LoadQuests(QuestsTxt& quests, FileFinder& finder);

// Sorts the loaded table by location and rebuilds the groups.
void ParseQuests(QuestsTxt& quests);

}  // namespace tarnel
