#pragma once
// Measuring the sections of a SAVE.DAT held in memory.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace tarnel {

struct SaveLayout {
  std::array<size_t, 28> sizes{};
  std::string problem;  // empty when every section was measured inside the file
  bool ok() const { return problem.empty(); }
};

// Section offsets that the measurement and the pages share.
namespace save {
inline constexpr size_t kPlayerInventoryCount = 72;  // section 6: entries still to walk
inline constexpr size_t kPlayerFirstEntry = 128;     // section 6: first inventory entry
inline constexpr size_t kEntryPid = 48;              // inventory entry: prototype id
inline constexpr size_t kContainerCount = 76;        // container entry: entries inside it
inline constexpr size_t kCombatNotInCombat = 2;      // section 12: state outside combat
inline constexpr size_t kCombatCount = 24;           // section 12 in combat: combatants
}  // namespace save

SaveLayout MeasureSave(std::span<const uint8_t> file, int32_t globalVariableCount,
                       const std::function<int32_t(int32_t pid)>& itemTypeOf, int perkBlocks);

// The number of global variables that `file` holds when the count from the
// variable list does not fit it: the count nearest to `globalVariableCount`
// for which the map list after the first copy is a list of map file names,
// the second copy equals the first and every section can be measured;
// nullopt when no count fits.
std::optional<int32_t> FindGlobalCount(std::span<const uint8_t> file, int32_t globalVariableCount,
                                       const std::function<int32_t(int32_t pid)>& itemTypeOf, int perkBlocks);

// Inventory entry size of an item type code: 92 armor, container and drug,
// 100 weapon, 96 ammo, misc and key; -1 for any other code.
int32_t InventoryEntrySize(int32_t typeCode);

}  // namespace tarnel
