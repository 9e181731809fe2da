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
// An entry is 32-bit big-endian words: the quantity, then the item's own
// object record; the values known by name are in `item` below.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

class SaveSection;

namespace item {
// Item type codes.
inline constexpr int32_t kArmor = 0;
inline constexpr int32_t kContainer = 1;
inline constexpr int32_t kDrug = 2;
inline constexpr int32_t kWeapon = 3;
inline constexpr int32_t kAmmo = 4;
inline constexpr int32_t kMisc = 5;
inline constexpr int32_t kKey = 6;
inline constexpr int kTypeCount = 7;
inline constexpr int kMostWords = 25;
// An entry holds at least one of its item.
inline constexpr int32_t kLeastQuantity = 1;

// Byte offsets in an entry.
inline constexpr size_t kQuantity = 0;
inline constexpr size_t kFid = 36;
inline constexpr size_t kPid = 48;
// Containers: the entries directly inside, and those the game has room for.
inline constexpr size_t kContents = 76;
inline constexpr size_t kContentsCapacity = 80;
// Weapons: the rounds loaded and the PID of their ammunition.
inline constexpr size_t kLoadedAmmo = 92;
inline constexpr size_t kLoadedAmmoPid = 96;
// Misc items: the charges left.
inline constexpr size_t kCharges = 92;
}  // namespace item

// The values of an entry known by name.
enum class ItemValue { Quantity, Fid, Pid, ContentsCount, ContentsCapacity, LoadedAmmo, LoadedAmmoPid, Charges };

namespace item {
// Where each named value lies, and in the entries of which item type
// (kEveryType: of all).
inline constexpr int32_t kEveryType = -1;
struct ValuePlace {
  ItemValue value;
  size_t offset;
  int32_t type;
};
inline constexpr std::array<ValuePlace, 8> kValuePlaces = {{
    {ItemValue::Quantity, kQuantity, kEveryType},
    {ItemValue::Fid, kFid, kEveryType},
    {ItemValue::Pid, kPid, kEveryType},
    {ItemValue::ContentsCount, kContents, kContainer},
    {ItemValue::ContentsCapacity, kContentsCapacity, kContainer},
    {ItemValue::LoadedAmmo, kLoadedAmmo, kWeapon},
    {ItemValue::LoadedAmmoPid, kLoadedAmmoPid, kWeapon},
    {ItemValue::Charges, kCharges, kMisc},
}};

// Where `value` lies.
constexpr const ValuePlace& PlaceOf(ItemValue value) {
  for (const ValuePlace& place : kValuePlaces)
    if (place.value == value) return place;
  return kValuePlaces.front();  // every value has its place
}
// The byte offset of `value` in an entry of `type`; nullopt when such an
// entry holds no such value.
constexpr std::optional<size_t> ValueOffset(int32_t type, ItemValue value) {
  const ValuePlace& place = PlaceOf(value);
  if (place.type != kEveryType && place.type != type) return std::nullopt;
  return place.offset;
}

// The words of an entry the editor names, in a player's words.
struct NamedWord {
  ItemValue value;
  std::string_view name;
};
inline constexpr std::array<NamedWord, 6> kNamedWords = {{
    {ItemValue::Quantity, "quantity"},
    {ItemValue::Fid, "picture (FID)"},
    {ItemValue::Pid, "PID"},
    {ItemValue::ContentsCount, "contents count"},
    {ItemValue::LoadedAmmo, "ammunition count"},
    {ItemValue::LoadedAmmoPid, "ammunition PID"},
}};
// Whether the name of the word at `offset` says what it means for an item
// of `type` (every word without a name does).
constexpr bool WordBelongsTo(int32_t type, size_t offset) {
  for (const NamedWord& named : kNamedWords)
    if (PlaceOf(named.value).offset == offset) return ValueOffset(type, named.value).has_value();
  return true;
}
}  // namespace item

// The values of the item prototype a PID names that an inventory entry
// depends on: the type sizes the entry, the corrections copy the others.
struct ItemPrototypeValues {
  int32_t pid = 0;   // the prototype's own PID; 0 when the game holds none
  int32_t type = 0;  // item type code
  int32_t fid = 0;
  int32_t ammoPid = 0;       // weapons: the ammunition they are made for
  int32_t ammoCapacity = 0;  // weapons: the rounds they hold
  int32_t maxCharges = 0;    // misc items: the charges they hold
};
using ItemPrototypeLookup = std::function<ItemPrototypeValues(int32_t pid)>;
// A lookup that knows the item types alone: enough to walk an inventory,
// nothing to correct from.
ItemPrototypeLookup ItemTypesOnly(std::function<int32_t(int32_t pid)> itemTypeOf);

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
InventoryWalk WalkInventory(const SaveSection& player, const ItemPrototypeLookup& prototypes);

// Whether the inventory walks to exactly 4 bytes before the section's end.
bool InventoryFits(const SaveSection& player, const ItemPrototypeLookup& prototypes);

struct ItemCorrections {
  bool fid = true;           // FID from the prototype
  bool ammoType = true;      // weapons: ammunition PID from the prototype
  bool ammoQuantity = true;  // weapons: ammunition capped at the capacity
};

// The words of one entry in host order, as the item editor edits them, with
// its item type, which decides how many there are and what they mean.
class ItemWords {
 public:
  // Every word 0.
  ItemWords() = default;
  explicit ItemWords(int32_t type) : type_(type) {}
  // The entry's words from its big-endian bytes (as many as `bytes` holds).
  static ItemWords FromBytes(int32_t type, std::span<const uint8_t> bytes);

  int32_t type() const { return type_; }
  size_t size() const;  // bytes of an entry of the type; 0 for an unknown type
  size_t wordCount() const { return size() / 4; }
  // The same words as an entry of another type.
  ItemWords AsType(int32_t type) const;
  // The entry's bytes: its words big-endian.
  std::vector<uint8_t> Bytes() const;

  // The value an entry of its type holds by that name; nullopt when it holds
  // none (ammunition is a weapon's, charges a misc item's).
  std::optional<int32_t> Value(ItemValue value) const;
  // False, nothing changed, when the entry holds no such value.
  bool SetValue(ItemValue value, int32_t number);
  // Values of every entry.
  int32_t pid() const { return words_[item::kPid / 4]; }
  int32_t quantity() const { return words_[item::kQuantity / 4]; }
  void SetPid(int32_t pid) { words_[item::kPid / 4] = pid; }
  void SetQuantity(int32_t quantity) { words_[item::kQuantity / 4] = quantity; }
  // The named value word `w` holds; nullopt for a word without a name.
  std::optional<ItemValue> ValueAt(size_t w) const;
  // The word that holds `value`; nullopt when the entry holds none.
  std::optional<size_t> WordOf(ItemValue value) const;

  // Every word, named or not, as the item editor and the transfer files show
  // them (w below item::kMostWords).
  int32_t word(size_t w) const { return words_[w]; }
  void SetWord(size_t w, int32_t value) { words_[w] = value; }

 private:
  std::array<int32_t, item::kMostWords> words_{};
  int32_t type_ = item::kArmor;
};

// The words of the entry.
ItemWords ReadItemWords(const SaveSection& player, const InventoryEntry& entry);

// The corrections, from the prototype the entry's PID names; none when there
// is no such prototype.
void CorrectItemWords(ItemWords& words, const ItemCorrections& corrections, const ItemPrototypeLookup& prototypes);

// The words of a new entry of `type`: the template file `templatesFolder` +
// "/" + armor, container, drug, weapon, ammo, misc or key (little-endian
// words) when it can be read, topped up from the built-in record when it is
// short; the built-in record otherwise.
ItemWords LoadItemTemplate(int32_t type, const std::string& templatesFolder);

// Edits of section 6. Each answers false and changes nothing when its entry
// does not exist.
bool SetItemQuantity(SaveSection& player, const InventoryEntry& entry, int32_t quantity);
// Writes the words (corrected) over the entry; the entry keeps its size.
bool ApplyItemWords(SaveSection& player, const InventoryEntry& entry, const ItemWords& words,
                    const ItemCorrections& corrections, const ItemPrototypeLookup& prototypes);
// Appends a top-level entry after the last one; answers its index.
std::optional<int> InsertItem(SaveSection& player, ItemWords words, const ItemCorrections& corrections,
                              const ItemPrototypeLookup& prototypes);
// The number of entries inside entry `index`, at every depth (those that
// follow it in pre-order, deeper than it); 0 for an index outside the list.
size_t EntriesInside(const std::vector<InventoryEntry>& entries, int index);
// The things inside entry `index`: the quantities of those entries added up
// (a bag holding 3 stimpaks and a box with a key inside holds 5).
int64_t QuantityInside(const SaveSection& player, const std::vector<InventoryEntry>& entries, int index);

// Removes entry `index` with everything inside it and lowers the count of
// the list it lay in (the player's, or its container's).
bool RemoveItem(SaveSection& player, const std::vector<InventoryEntry>& entries, int index);

// The file name of an item type's template, "armor" to "key".
const char* ItemTypeFileName(int32_t type);

}  // namespace tarnel
