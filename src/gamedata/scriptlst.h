#pragma once
// The script list "scripts\scripts.lst": one script per line, line i naming
// the script with index i. A line reads: file name ";" description "#" key
// "=" number; only the three separators matter. A line without all three,
// the empty last line of a file that ends with a line break included, is an
// "!ERROR!" record so that indices keep matching lines.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "resources/filefinder.h"

namespace tarnel {

struct ScriptRec {
  std::string name;
  std::string description;
  int32_t value = 0;  // the number after the line's last "="
};

class ScriptLst {
 public:
  // The lines that read as a script, with their indices, in file order; the
  // other lines (empty ones above all) cost nothing but their count.
  std::vector<std::pair<int32_t, ScriptRec>> scripts;
  int32_t lineCount = 0;

  int32_t ScriptCount() const { return lineCount; }
  // An "!ERROR!" record outside the list.
  const ScriptRec& Script(int32_t index) const;
};

// Loads "scripts\scripts.lst"; refused when it is not found (the list then
// untouched).
Outcome LoadScriptList(ScriptLst& list, FileFinder& finder);

// Replaces the records by one per line of `text`.
void ParseScriptList(ScriptLst& list, std::string_view text);
void ParseScriptList(ScriptLst& list, std::span<const uint8_t> data);

}  // namespace tarnel
