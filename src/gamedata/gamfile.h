#pragma once
// Variable lists (".gam"): "data\vault13.gam" declares the global variables,
// "maps\<name>.gam" those of a map. A line "NAME := value; // comment"
// declares one variable; the position among the declaring lines is the
// variable's index in the saved game. Lines without ":=", or whose first "//"
// comes before their first ":=", declare nothing.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "resources/filefinder.h"

namespace tarnel {

struct GameVariable {
  std::string name;  // the line's first word; "X:=7;" when nothing separates it from ":="
  int32_t value = 0;
  std::string comment;  // everything after the first "//", untrimmed
};

class GamFile {
 public:
  std::vector<GameVariable> vars;  // in file order
  uint32_t varCount = 0;

  uint32_t VariableCount() const { return varCount; }
  // An empty variable outside the list.
  const GameVariable& Variable(uint32_t index) const;
};

// Its variables replace the old ones; refused when the file is not found,
// the GamFile then untouched.
Outcome LoadGamFile(GamFile& gam, FileFinder& finder, std::string_view relativePath);

void ParseGam(GamFile& gam, std::string_view text);
void ParseGam(GamFile& gam, std::span<const uint8_t> data);

}  // namespace tarnel
