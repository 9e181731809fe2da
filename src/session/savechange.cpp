/*
 * Answers whether a change concerns a given key or section, by exact match unless `all` is set.
 */
#include "session/savechange.h"

#include <algorithm>

namespace tarnel {

bool SaveChange::Touches(std::string_view key) const {
  return all || std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool SaveChange::TouchesSection(int section) const {
  return all || std::find(sections.begin(), sections.end(), section) != sections.end();
}

}  // namespace tarnel
