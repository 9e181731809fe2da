/*
 * Converts the inventory between its flat pre-order entries and nested trees. Reading rebuilds the
 * nesting from the depth of each walked entry; writing recurses through the trees, sets each
 * container's counts and joins the entries into one byte run. A replacement is put together in
 * full before it goes between the section's fixed part and its last bytes, so a refused tree
 * leaves the section as it was.
 */
#include "savegame/itemtree.h"

#include <algorithm>

#include "savegame/savedat.h"
#include "savegame/savelayout.h"

namespace tarnel {

namespace {

// The entries `items` at `depth` and everything inside them appended to
// `bytes` in pre-order; false for an entry that cannot be written.
bool AppendEntries(std::vector<uint8_t>& bytes, const std::vector<ItemTree>& items, int depth) {
  // An empty list passes at every depth, so an empty container at depth 32 can still be written.
  if (!items.empty() && depth > kMostItemDepth) return false;
  for (const ItemTree& entry : items) {
    if (entry.words.size() == 0) return false;
    ItemWords words = entry.words;
    if (words.type() == item::kContainer) {
      const int32_t count = static_cast<int32_t>(entry.contents.size());
      words.SetValue(ItemValue::ContentsCount, count);
      // The room only grows: a capacity of 10 becomes 12 for 12 entries and stays 10 for 3.
      words.SetValue(ItemValue::ContentsCapacity, std::max(*words.Value(ItemValue::ContentsCapacity), count));
    } else if (!entry.contents.empty()) {
      return false;
    }
    const std::vector<uint8_t> written = words.Bytes();
    bytes.insert(bytes.end(), written.begin(), written.end());
    if (!AppendEntries(bytes, entry.contents, depth + 1)) return false;
  }
  return true;
}

}  // namespace

std::optional<std::vector<ItemTree>> ReadItemTrees(const SaveSection& player, const InventoryWalk& walk) {
  if (!walk.complete) return std::nullopt;
  std::vector<ItemTree> trees;
  // The lists open at each depth down to the entry read last. An entry is
  // appended only to the deepest list kept, so the lists above it stay put.
  std::vector<std::vector<ItemTree>*> open = {&trees};
  for (const InventoryEntry& entry : walk.entries) {
    // An entry may lie at most one level below the one before it, and only when that one is a
    // container, since nothing else opens a list.
    if (entry.depth > kMostItemDepth || static_cast<size_t>(entry.depth) >= open.size()) return std::nullopt;
    // Closes the deeper lists: after a container at depth 0 two lists are open, and a next entry
    // at depth 0 leaves only the top-level one.
    open.resize(static_cast<size_t>(entry.depth) + 1);
    open.back()->push_back({ReadItemWords(player, entry), {}});
    if (entry.type == item::kContainer) open.push_back(&open.back()->back().contents);
  }
  return trees;
}

size_t CountItems(const std::vector<ItemTree>& items) {
  size_t count = items.size();
  for (const ItemTree& entry : items) count += CountItems(entry.contents);
  return count;
}

size_t ItemBytes(const std::vector<ItemTree>& items) {
  size_t bytes = 0;
  for (const ItemTree& entry : items) bytes += entry.words.size() + ItemBytes(entry.contents);
  return bytes;
}

bool ReplaceItems(SaveSection& player, const std::vector<ItemTree>& items, const ItemPrototypeLookup& prototypes) {
  if (!InventoryFits(player, prototypes)) return false;
  std::vector<uint8_t> entries;
  entries.reserve(ItemBytes(items));
  if (!AppendEntries(entries, items, 0)) return false;
  // The check above put this end exactly 4 bytes before the section's end, so just the tile number
  // is carried over behind the new entries.
  const size_t end = WalkInventory(player, prototypes).end;
  std::vector<uint8_t> bytes(player.bytes.begin(), player.bytes.begin() + save::kPlayerFirstEntry);
  bytes.insert(bytes.end(), entries.begin(), entries.end());
  bytes.insert(bytes.end(), player.bytes.begin() + static_cast<ptrdiff_t>(end), player.bytes.end());
  player.bytes = std::move(bytes);
  const int32_t count = static_cast<int32_t>(items.size());
  player.SetInt(save::kPlayerInventoryCount, count);
  player.SetInt(save::kPlayerInventoryCapacity, std::max(player.GetInt(save::kPlayerInventoryCapacity), count));
  return true;
}

}  // namespace tarnel
