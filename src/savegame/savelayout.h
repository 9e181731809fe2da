#pragma once
// Measuring the sections of a SAVE.DAT held in memory.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/outcome.h"

namespace tarnel {

struct SaveLayout {
  std::array<size_t, 28> sizes{};
  // Done when every section was measured inside the file; else where the
  // measure stopped.
  Outcome measured;
  bool ok() const { return measured.ok(); }
};

// Section offsets that the measurement and the pages share.
namespace save {
inline constexpr size_t kPlayerInventoryCount = 72;  // section 6: entries still to walk
// Section 6: the entries the game has room for; it grows as items come in.
inline constexpr size_t kPlayerInventoryCapacity = 76;
inline constexpr size_t kPlayerFirstEntry = 128;  // section 6: first inventory entry
inline constexpr size_t kCombatCount = 24;        // section 12 in combat: combatants
}  // namespace save

SaveLayout MeasureSave(std::span<const uint8_t> file, int32_t globalVariableCount,
                       const std::function<int32_t(int32_t pid)>& itemTypeOf, int perkBlocks);

// The number of global variables that `file` holds when the count from the
// variable list does not fit it: the count nearest to `globalVariableCount`
// for which the map list after the first copy is a list of map file names,
// the second copy equals the first and every section can be measured (with
// `hasPrototype`, also when only a choice of sizes for the inventory entries
// of PIDs without prototype lets it: see FindUnknownItemTypes); nullopt when
// no count fits.
std::optional<int32_t> FindGlobalCount(std::span<const uint8_t> file, int32_t globalVariableCount,
                                       const std::function<int32_t(int32_t pid)>& itemTypeOf, int perkBlocks,
                                       const std::function<bool(int32_t pid)>& hasPrototype = {});

// The item type code an inventory entry of a PID without item prototype is
// read as, per such PID: 0 for a 92-byte entry, 5 for 96, 3 for 100.
using UnknownItemTypes = std::map<int32_t, int32_t>;

struct UnknownItemSearch {
  // The type chosen per PID without prototype; empty when the inventory
  // holds none or no choice fits.
  UnknownItemTypes chosen;
  bool fits = true;          // false: no choice of sizes makes the save fit
  int32_t firstUnknown = 0;  // when it does not: the first such PID met
};

// The inventory entries whose PID has no item prototype (`hasPrototype`
// answers false) measured with each entry size, one size per PID for all its
// entries: of the choices for which the save measures and the rules that
// follow the player section (the event queue and the rest of the file,
// savechecks.h) hold, the one that meets the fewest PIDs without prototype
// (the first of those, 92 before 96 before 100, PID by PID in the order they
// are met). Such a PID must still look like an item's (high byte 0, list
// position at least 1). Only the first three such PIDs are searched (any
// further one is read as a 92-byte entry), so at most 40 measures are made.
UnknownItemSearch FindUnknownItemTypes(std::span<const uint8_t> file, int32_t globalVariableCount,
                                       const std::function<int32_t(int32_t pid)>& itemTypeOf,
                                       const std::function<bool(int32_t pid)>& hasPrototype, int perkBlocks);

// `itemTypeOf` answering the chosen type for the PIDs of `chosen`.
std::function<int32_t(int32_t pid)> WithUnknownItemTypes(std::function<int32_t(int32_t pid)> itemTypeOf,
                                                         UnknownItemTypes chosen);

// The length of the event queue that starts `bytes`, walked from its count
// through its events (time, type, owner and the data of the type: 24 bytes
// for type 0, 12 for 2, 8 for 3 and 6, none for 1, 4, 5 and 7 to 12); 0 when
// an event has another type or the queue runs past the end of `bytes`.
size_t EventQueueLength(std::span<const uint8_t> bytes);

// The event types the game has handlers for: 0 to this.
inline constexpr int32_t kLastEventType = 12;
// An event of the queue: where it starts in the queue's bytes, its type,
// the int 4 bytes in (after the time, before the owner), and the data of
// its type after the 12 bytes of time, type and owner (empty when the bytes
// end before it does).
struct QueuedEvent {
  size_t offset = 0;
  int32_t type = 0;
  std::span<const uint8_t> data;
};
inline constexpr size_t kEventTypeOffset = 4;
inline constexpr size_t kEventDataOffset = 12;
// A radiation event's data: the sickness level first (1 to 6), then
// whether it heals.
inline constexpr int32_t kRadiationEventType = 6;
inline constexpr int32_t kLowestRadiationLevel = 1;
inline constexpr int32_t kHighestRadiationLevel = 6;
// The events of the queue that starts `bytes`, in order, as far as its
// count and bytes go: the walk stops after an event of an unknown type (the
// last listed) and before one that runs past the end.
std::vector<QueuedEvent> QueuedEvents(std::span<const uint8_t> bytes);

// Inventory entry size of an item type code: 92 armor, container and drug,
// 100 weapon, 96 ammo, misc and key; nullopt for any other code.
std::optional<size_t> InventoryEntrySize(int32_t typeCode);

}  // namespace tarnel
