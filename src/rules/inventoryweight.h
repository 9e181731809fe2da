#pragma once
// What the player carries, as the inventory screen weighs it: each entry's
// prototype weight times its quantity, a weapon's loaded rounds at their
// ammunition's weight per started pack, a container's contents inside it.
#include <cstdint>
#include <span>

namespace tarnel::rules {

// One inventory entry as its weight needs it, in pre-order (a container
// before the entries inside it).
struct CarriedItem {
  int parent = -1;  // the index of the container it lies in; -1 at the top level
  int32_t quantity = 1;
  int32_t weight = 0;  // its prototype's
  // Weapons: the rounds loaded and their ammunition prototype's weight and
  // pack size; 0 without ammunition.
  int32_t loadedRounds = 0;
  int32_t ammoWeight = 0;
  int32_t ammoPackSize = 0;
};

// The weight of everything carried. A quantity of 0 or below weighs that
// many times the item, as in the game; an entry whose parent does not come
// before it counts at the top level.
int64_t InventoryWeight(std::span<const CarriedItem> items);

}  // namespace tarnel::rules
