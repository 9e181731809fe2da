/*
 * Parses comma-separated number tables into one flat vector and groups the quest table by
 * location. A loader sets the column count, then ParseDataTxt strips comments and pads each row to
 * that width, which lets a cell be found by row * columns + column. ParseQuests sorts the rows
 * first and then records each run of equal locations. Groups hold row numbers, so they describe
 * the table only until its rows are moved again.
 */
#include "gamedata/datatxt.h"

#include <algorithm>
#include <numeric>

#include "gamedata/stringlist.h"

namespace tarnel {

namespace {

// Appends the first `columns` comma-separated fields of `line`, 0 for each
// missing one.
void AppendRow(std::vector<int32_t>& values, std::string_view line, int32_t columns) {
  // Always appends exactly `columns` values, which the row count relies on. With 3 columns,
  // ",5,,7" gives 5, 7, 0.
  int32_t taken = 0;
  size_t start = 0;
  while (taken < columns) {
    start = line.find_first_not_of(',', start);
    if (start == std::string_view::npos) break;
    // Without another comma find gives npos, and the smaller value is then the end of the line.
    const size_t end = std::min(line.find(',', start), line.size());
    values.push_back(ReadLeadingInt(line.substr(start, end - start)));
    ++taken;
    start = end;
  }
  values.insert(values.end(), static_cast<size_t>(columns - taken), 0);
}

}  // namespace

bool DataTxtFile::Holds(int32_t row, int32_t column) const {
  if (row < 0 || row >= rows || column < 0 || column >= columns) return false;
  // The members are public and can disagree, so the real size of `values` is checked as well as
  // the row and column.
  return IndexOf(row, column) < values.size();
}

size_t DataTxtFile::IndexOf(int32_t row, int32_t column) const {
  return static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column);
}

int32_t DataTxtFile::Value(int32_t row, int32_t column) const {
  return Holds(row, column) ? values[IndexOf(row, column)] : 0;
}

void DataTxtFile::SetValue(int32_t row, int32_t column, int32_t value) {
  if (Holds(row, column)) values[IndexOf(row, column)] = value;
}

void DataTxtFile::SwapRows(int32_t a, int32_t b) {
  // If a row's last cell exists, so do the cells before it. With no columns the index is -1 and
  // the swap is refused.
  if (!Holds(a, columns - 1) || !Holds(b, columns - 1)) return;
  for (int32_t c = 0; c < columns; ++c) std::swap(values[IndexOf(a, c)], values[IndexOf(b, c)]);
}

// Gives the same order as swapping neighbours that are strictly out of order
// until none are, without its quadratic time.
void DataTxtFile::SortByColumn(int32_t column) {
  // The last cell being present proves that all are, so the comparison can read without checks. An
  // empty table or a column out of range leaves the order alone.
  if (!Holds(rows - 1, columns - 1) || !Holds(0, column)) return;
  std::vector<int32_t> order(static_cast<size_t>(rows));
  std::iota(order.begin(), order.end(), 0);
  // Sorts row numbers, not cells, and whole rows are then copied in that order.
  std::stable_sort(order.begin(), order.end(),
                   [&](int32_t a, int32_t b) { return values[IndexOf(a, column)] < values[IndexOf(b, column)]; });
  std::vector<int32_t> sorted;
  sorted.reserve(IndexOf(rows, 0));
  for (int32_t row : order) {
    const auto first = values.begin() + static_cast<ptrdiff_t>(IndexOf(row, 0));
    sorted.insert(sorted.end(), first, first + columns);
  }
  values = std::move(sorted);
}

void ParseDataTxt(DataTxtFile& table, std::string_view text) {
  // Also guards the division by `columns` below.
  if (table.columns <= 0) return;
  table.values.clear();
  table.rows = 0;
  StringList lines;
  SplitLines(lines, text);
  CutAtMarker(lines, "#");
  std::vector<int32_t> values;
  for (const StringList::NumberedLine& line : lines.FilledLines())
    if (line.text.find(',') != std::string::npos) AppendRow(values, line.text, table.columns);
  // Divides without remainder, because AppendRow adds full rows.
  table.rows = static_cast<int32_t>(values.size() / static_cast<size_t>(table.columns));
  table.values = std::move(values);
}

void ParseDataTxt(DataTxtFile& table, std::span<const uint8_t> data) {
  ParseDataTxt(table, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

Outcome LoadDataTxtFile(DataTxtFile& table, FileFinder& finder, std::string_view relativePath, int32_t columns) {
  const auto bytes = finder.LoadFile(relativePath);
  if (!bytes) return MissingDataFile(relativePath);
  table.columns = columns;
  ParseDataTxt(table, *bytes);
  return {};
}

QuestRec QuestsTxt::Group(int32_t index) const {
  if (index < 0 || index >= GroupCount()) return {};
  return groups[static_cast<size_t>(index)];
}

void ParseQuests(QuestsTxt& quests) {
  DataTxtFile& table = quests.table;
  // Equal locations must be neighbours before the loop, which compares each row only with the
  // first of the current run.
  table.SortByColumn(0);
  quests.groups.clear();
  const int32_t rows = table.RowCount();
  if (rows <= 0) return;
  int32_t first = 0;
  for (int32_t row = 1; row < rows; ++row) {
    if (table.Value(row, 0) == table.Value(first, 0)) continue;
    // Locations 3, 3, 5 close the run {0, 2} here at row 2; the last run, {2, 1}, is added after
    // the loop.
    quests.groups.push_back({first, row - first});
    first = row;
  }
  quests.groups.push_back({first, rows - first});
}

Outcome LoadQuests(QuestsTxt& quests, FileFinder& finder) {
  Outcome loaded = LoadDataTxtFile(quests.table, finder, "data\\quests.txt", QuestsTxt::kColumns);
  if (loaded.ok()) ParseQuests(quests);
  return loaded;
}

}  // namespace tarnel
