#pragma once
// What an operation of the SaveEditor changed in the loaded save, as it tells
// its subscribers: the catalog keys of the fields it wrote (fieldcatalog.h)
// and the sections whose bytes changed, or everything at once (`all`: another
// save loaded or none, a move through the history, an import, a restore, the
// edits dropped). A change with neither keys nor sections only says that
// whether the save differs from its file may have changed (it was written).
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

struct SaveChange {
  bool all = false;
  std::vector<std::string> keys;
  std::vector<int> sections;

  static SaveChange All() { return {true, {}, {}}; }

  bool Touches(std::string_view key) const;
  bool TouchesSection(int section) const;
};

}  // namespace tarnel
