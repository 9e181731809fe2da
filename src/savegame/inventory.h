#pragma once
// The player's inventory inside section 6 of a SAVE.DAT: the object record's
// word at offset 72 counts the top-level entries; entries follow from offset
// 128 in pre-order (a container, then the entries inside it, then its next
// sibling); a 4-byte tile number follows the last entry. An entry's size
// follows from the item type code of its prototype:
//
//   0 armor, 1 container, 2 drug: 92 bytes    3 weapon: 100
//   4 ammo, 5 misc, 6 key: 96
//
// Words of an entry (32-bit big-endian): 0 quantity, 9 (offset 36) FID,
// 12 (48) PID, 19 (76) containers: entries directly inside, 23 (92) weapons:
// ammunition quantity, 24 (96) weapons: ammunition PID.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

class SaveSection;

namespace item {
inline constexpr size_t kQuantity = 0;
inline constexpr size_t kFid = 36;
inline constexpr size_t kPid = 48;
inline constexpr size_t kContents = 76;
// Containers: the entries the game has room for inside.
inline constexpr size_t kContentsCapacity = 80;
inline constexpr size_t kAmmoQuantity = 92;
inline constexpr size_t kAmmoPid = 96;
inline constexpr int32_t kContainer = 1;
inline constexpr int32_t kWeapon = 3;
inline constexpr int kTypeCount = 7;
inline constexpr int kMostWords = 25;
// An entry holds at least one of its item.
inline constexpr int32_t kLeastQuantity = 1;

// The words of an entry the editor names, in a player's words; -1 for words
// of every item type.
struct NamedWord {
  size_t offset;
  int32_t type;
  std::string_view name;
};
inline constexpr std::array<NamedWord, 6> kNamedWords = {{
    {kQuantity, -1, "quantity"},
    {kFid, -1, "picture (FID)"},
    {kPid, -1, "PID"},
    {kContents, kContainer, "contents count"},
    {kAmmoQuantity, kWeapon, "ammunition count"},
    {kAmmoPid, kWeapon, "ammunition PID"},
}};
// Whether the word at `offset` means for an item of `type` what its name
// says (every word without a name does).
constexpr bool WordBelongsTo(int32_t type, size_t offset) {
  for (const NamedWord& named : kNamedWords)
    if (named.offset == offset) return named.type < 0 || named.type == type;
  return true;
}
}  // namespace item

// The value at a byte offset of the item prototype a PID names (0 when there
// is none): offset 0 its own PID, 8 its FID, 32 its type code, 52 its
// inventory FID, 113 a weapon's ammunition PID, 117 its capacity.
using ItemPrototypeValue = std::function<int32_t(int32_t pid, int32_t offset)>;

struct InventoryEntry {
  size_t offset = 0;  // in section 6
  int32_t type = 0;   // item type code
  size_t size = 0;    // bytes
  int parent = -1;    // index of the container it lies in; -1 at the top level
  int depth = 0;      // 0 at the top level
};

// The entries in pre-order (the tree's order). `complete` is false when the
// counts promise more entries than the section holds or an entry has an
// unknown item type: the walk stops there.
struct InventoryWalk {
  std::vector<InventoryEntry> entries;
  bool complete = true;
  size_t end = 0;  // where the last entry ends
};
InventoryWalk WalkInventory(const SaveSection& player, const ItemPrototypeValue& prototype);

// Whether the inventory walks to exactly 4 bytes before the section's end.
bool InventoryFits(const SaveSection& player, const ItemPrototypeValue& prototype);

struct ItemCorrections {
  bool fid = true;           // FID from the prototype
  bool ammoType = true;      // weapons: ammunition PID from the prototype
  bool ammoQuantity = true;  // weapons: ammunition capped at the capacity
};

// Host-order words of one entry, as the item editor edits them.
struct ItemWords {
  std::array<int32_t, item::kMostWords> words{};
  int32_t type = 0;
  size_t size() const;  // bytes of an entry of `type`
  int32_t& operator[](size_t w) { return words[w]; }
  int32_t operator[](size_t w) const { return words[w]; }
};

// The words of the entry.
ItemWords ReadItemWords(const SaveSection& player, const InventoryEntry& entry);

// The corrections, with the prototype named by word 12; none when there is
// no such prototype.
void CorrectItemWords(ItemWords& words, const ItemCorrections& corrections, const ItemPrototypeValue& prototype);

// The words of a new entry of `type`: the template file `templatesFolder` +
// "/" + armor, container, drug, weapon, ammo, misc or key (little-endian
// words) when it can be read, topped up from the built-in record when it is
// short; the built-in record otherwise.
ItemWords LoadItemTemplate(int32_t type, const std::string& templatesFolder);

// Edits of section 6. Each answers false and changes nothing when its entry
// does not exist.
bool SetItemQuantity(SaveSection& player, const InventoryEntry& entry, int32_t quantity);
// Writes the words (corrected) over the entry; the entry keeps its size.
bool ApplyItemWords(SaveSection& player, const InventoryEntry& entry, ItemWords words,
                    const ItemCorrections& corrections, const ItemPrototypeValue& prototype);
// Appends a top-level entry after the last one; answers its index.
std::optional<int> InsertItem(SaveSection& player, ItemWords words, const ItemCorrections& corrections,
                              const ItemPrototypeValue& prototype);
// The number of entries inside entry `index`, at every depth (those that
// follow it in pre-order, deeper than it); 0 for an index outside the list.
size_t EntriesInside(const std::vector<InventoryEntry>& entries, int index);
// The things inside entry `index`: the quantities of those entries added up
// (a bag holding 3 stimpaks and a box with a key inside holds 5).
int64_t QuantityInside(const SaveSection& player, const std::vector<InventoryEntry>& entries, int index);

// Removes entry `index` with everything inside it and lowers the count of
// the list it lay in (word 72, or its container's word 19).
bool RemoveItem(SaveSection& player, const std::vector<InventoryEntry>& entries, int index);

// The file name of an item type's template, "armor" to "key".
const char* ItemTypeFileName(int32_t type);

}  // namespace tarnel
