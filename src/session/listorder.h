#pragma once
// The orders a list of "name=value" lines can be shown in.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

enum class ListOrder {
  File,   // as the file holds the values
  Name,   // by name, ignoring ASCII case
  Value,  // by value, smallest first
};

// A line's two halves, split at its last "=": "12:GVAR_X=5" is "12:GVAR_X"
// and "5". A line without "=" is all name.
struct NameValue {
  std::string_view name;
  std::string_view value;
};
NameValue SplitNameValue(std::string_view line);

// The positions of `lines` in `order`. Names are compared without a leading
// number ("12:GVAR_X" as "GVAR_X"); values are read through the integer
// format `intFormat`, and lines whose value is no number come last. Lines
// that compare equal keep their file order.
std::vector<size_t> OrderLines(const std::vector<std::string>& lines, ListOrder order, std::string_view intFormat);

}  // namespace tarnel
