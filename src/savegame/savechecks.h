#pragma once
// The rules that pin the layout of a SAVE.DAT. Measuring alone cannot tell a
// save read with the wrong number of global variables from a sound one: the
// sections still add up. These four rules can.
//   - the map list holds at least one name, each a plain file name ending
//     in ".SAV" (any letter case);
//   - the two copies of the global variables are identical;
//   - the event queue (section 15) walks from its count through its events,
//     each sized by its type, to exactly the end of its section, where the
//     traits start (a queue found only by scanning for an ownerless event
//     before the traits breaks it);
//   - the rest of the file (section 17) is exactly 1371 + 4 x (party
//     members - 1) bytes, the member count (at least 1) being the int 1347
//     bytes into it.
// One more holds after every edit of the player section: its inventory walks
// to exactly the tile number that ends the section. And a save whose
// sections were replaced whole must still read back as the same sections.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "savegame/sections.h"

namespace tarnel {

class SaveDatFile;

enum class LayoutRule { MapList, GlobalCopies, EventQueue, RestOfFile, Inventory, ReadBack };

struct LayoutFault {
  LayoutRule rule;
  int64_t offset = 0;  // in the file
  std::string text;    // names the rule and the offset
};

// The sections as they would be written, in file order.
using SectionSpans = std::array<std::span<const uint8_t>, 28>;

// With `itemTypeOf` the inventory of section 6 is walked too.
std::vector<LayoutFault> CheckSaveLayout(const SectionSpans& sections,
                                         const std::function<int32_t(int32_t pid)>& itemTypeOf = {});
std::vector<LayoutFault> CheckSaveLayout(const SaveDatFile& save);

// The sections written one after another and measured again as a load
// measures them (with the count of global variables the save was read
// with, entries of PIDs without prototype at the sizes a load would choose): a fault naming the first section that
// would come out at another size, nullopt when every section reads back as it is held.
std::optional<LayoutFault> CheckReadsBack(const SaveDatFile& save);

// The section that holds a byte of the file, counted as the load measured
// them; the last one for an offset beyond them all.
int SectionAtOffset(const SaveDatFile& save, int64_t offset);

// Every fault as one line each.
std::string DescribeFaults(const std::vector<LayoutFault>& faults);

// A name the game could have written into the map list: not empty, no
// separator, no drive letter, not "." or "..", ending in ".SAV".
bool IsMapFileName(std::string_view name);

// The length of the map list that starts `bytes` (count, NUL-ended names,
// 4 more bytes) when it holds at least one name and every name is a map file
// name; 0 otherwise. Names longer than 255 bytes and lists of more than 4096
// names are taken for damage.
size_t MapListLength(std::span<const uint8_t> bytes, std::vector<std::string>* names = nullptr);

inline constexpr size_t kRestBeforeParty = 1347;
// Right before the party: per skill, the game times (ticks) of its last
// three uses, 0 for a free slot.
inline constexpr size_t kRestSkillUses = 1131;
inline constexpr int kSkillUseSlots = 3;
static_assert(kRestSkillUses + 4 * save::kSkillCount * kSkillUseSlots == kRestBeforeParty);
inline constexpr size_t kRestWithOneMember = 1371;
// The rest ends with the interface's four ints: the buttons enabled, hidden,
// the active hand (0 left, 1 right) and the end-turn button.
inline constexpr size_t kRestInterfaceSize = 16;
inline constexpr size_t kActiveHandInInterface = 8;

}  // namespace tarnel
