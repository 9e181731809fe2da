#include "rules/inventoryweight.h"

#include <limits>
#include <vector>

namespace tarnel::rules {

namespace {

// A weapon's rounds weigh one ammunition item for each pack they start. The
// game divides by a pack size of 0 and fails; here such rounds weigh nothing.
int64_t LoadedAmmoWeight(const CarriedItem& item) {
  if (item.loadedRounds <= 0 || item.ammoPackSize <= 0) return 0;
  return int64_t{item.ammoWeight} * ((item.loadedRounds - 1) / item.ammoPackSize + 1);
}

// Sums and products held at the ends of int64 rather than wrapping, for
// quantities no real save holds.
constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
constexpr int64_t kLeast = std::numeric_limits<int64_t>::min();
int64_t Plus(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return a < 0 ? kLeast : kMost;
  return sum;
}
int64_t Times(int64_t a, int64_t b) {
  int64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) return (a < 0) != (b < 0) ? kLeast : kMost;
  return product;
}

}  // namespace

int64_t InventoryWeight(std::span<const CarriedItem> items) {
  // Entries come after their container, so walking backwards each entry's
  // contents are complete before it is added to its own container.
  std::vector<int64_t> contents(items.size(), 0);
  int64_t total = 0;
  for (size_t i = items.size(); i-- > 0;) {
    const CarriedItem& item = items[i];
    const int64_t weight = Times(Plus(item.weight + LoadedAmmoWeight(item), contents[i]), item.quantity);
    int64_t& sum =
        item.parent >= 0 && static_cast<size_t>(item.parent) < i ? contents[static_cast<size_t>(item.parent)] : total;
    sum = Plus(sum, weight);
  }
  return total;
}

}  // namespace tarnel::rules
