#pragma once
// The player's inventory as a tree, each entry with the entries inside it:
// read from a walk of section 6 and written back whole, as an inventory
// taken from elsewhere replaces the one a save holds.
#include <cstddef>
#include <optional>
#include <vector>

#include "savegame/inventory.h"

namespace tarnel {

// Containers inside containers at most this deep (the top level is depth
// 0); the game's own inventories nest two or three.
inline constexpr int kMostItemDepth = 32;

struct ItemTree {
  ItemWords words;
  std::vector<ItemTree> contents;
};

// The entries of `walk` as trees, in order; nullopt when the walk is not
// complete or nests deeper than kMostItemDepth.
std::optional<std::vector<ItemTree>> ReadItemTrees(const SaveSection& player, const InventoryWalk& walk);

// The number of entries of `items` and, at every depth, inside them.
size_t CountItems(const std::vector<ItemTree>& items);
// Their bytes in section 6.
size_t ItemBytes(const std::vector<ItemTree>& items);

// Replaces every entry of section 6 with `items` in pre-order, their words
// as they are but for the counts: each list's count (the player's, or a
// container's contents count) becomes the number of its entries, and the
// room the game keeps for a list grows to hold them. False, the section unchanged, when its inventory cannot be
// walked to its end, an entry's type has no size, an entry that is no
// container holds entries, or the items nest deeper than kMostItemDepth.
bool ReplaceItems(SaveSection& player, const std::vector<ItemTree>& items, const ItemPrototypeLookup& prototypes);

}  // namespace tarnel
