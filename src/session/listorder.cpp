/*
 * Works out a display order as a list of indexes, leaving the lines themselves where they are.
 * OrderLines splits each line with SplitNameValue, derives one sort key per line before sorting,
 * and then sorts the indexes by those keys. Plain file order is the untouched sequence 0, 1, 2 and
 * so on.
 */
#include "session/listorder.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>

#include "session/formatting.h"

namespace tarnel {

namespace {

// "12:GVAR_X" is sorted as "GVAR_X": the number in front is the file order.
std::string_view SortedName(std::string_view name) {
  const size_t colon = name.find(':');
  if (colon == std::string_view::npos || colon == 0) return name;
  const std::string_view number = name.substr(0, colon);
  // Text before the colon counts as a number when it is non-empty and free of blanks, so "a b:X"
  // stays whole.
  if (number.find_first_of(" \t") != std::string_view::npos) return name;
  return name.substr(colon + 1);
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool NameBefore(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
}

}  // namespace

NameValue SplitNameValue(std::string_view line) {
  const size_t equals = line.rfind('=');
  if (equals == std::string_view::npos) return {line, {}};
  return {line.substr(0, equals), line.substr(equals + 1)};
}

std::vector<size_t> OrderLines(const std::vector<std::string>& lines, ListOrder order, std::string_view intFormat) {
  std::vector<size_t> positions(lines.size());
  std::iota(positions.begin(), positions.end(), size_t{0});
  if (order == ListOrder::Name) {
    // These are views into `lines`, which stays unchanged for the whole call.
    std::vector<std::string_view> names;
    names.reserve(lines.size());
    for (const std::string& line : lines) names.push_back(SortedName(SplitNameValue(line).name));
    std::stable_sort(positions.begin(), positions.end(),
                     [&](size_t a, size_t b) { return NameBefore(names[a], names[b]); });
  } else if (order == ListOrder::Value) {
    std::vector<std::optional<int32_t>> values;
    values.reserve(lines.size());
    for (const std::string& line : lines)
      values.push_back(ReadTypedNumber(SplitNameValue(line).value, {.format = intFormat}).number());
    std::stable_sort(positions.begin(), positions.end(), [&](size_t a, size_t b) {
      // A missing value sorts behind every number, and two missing ones compare false both ways,
      // as the sort requires of equal elements. Values 5, none, -2 give positions 2, 0, 1.
      if (!values[b]) return values[a].has_value();
      return values[a] && *values[a] < *values[b];
    });
  }
  return positions;
}

}  // namespace tarnel
