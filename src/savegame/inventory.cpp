/*
 * Reads and edits the item entries packed into the player section of a save, where an entry's
 * length depends on an item type that only the prototype lookup knows. WalkInventory turns those
 * bytes into a flat list with each container's contents right after it, and the editing functions
 * take their offsets from that list. Inserting or removing an entry moves bytes, so a list from an
 * earlier walk must be made again before the next edit. Words pass through ItemWords, which
 * converts between the save's big-endian bytes and typed values.
 */
#include "savegame/inventory.h"

#include <algorithm>

#include "platform/bytes.h"
#include "platform/fileprobe.h"
#include "savegame/savedat.h"
#include "savegame/savelayout.h"

namespace tarnel {

namespace {

constexpr size_t kTopLevelCount = save::kPlayerInventoryCount;
constexpr size_t kFirstEntry = save::kPlayerFirstEntry;
constexpr size_t kTileNumber = 4;  // after the last entry

// Indexed by item type, so the order must follow the type numbers; each name is also the
// template's file name.
constexpr const char* kTypeFileNames[item::kTypeCount] = {"armor", "container", "drug", "weapon",
                                                          "ammo",  "misc",      "key"};

// The record a new entry starts from when there is no template.
constexpr std::array<int32_t, item::kMostWords> kNewItemRecord = {1,  0, -1, 0, 0,  0,  0, 0, 0, 0, 0, 0, 0,
                                                                  -1, 0, 0,  0, -1, -1, 0, 0, 0, 0, 0, -1};

}  // namespace

// Sets nothing but the type, which is all that walking the inventory needs; the other values keep
// their defaults.
ItemPrototypeLookup ItemTypesOnly(std::function<int32_t(int32_t pid)> itemTypeOf) {
  return [itemTypeOf = std::move(itemTypeOf)](int32_t pid) {
    ItemPrototypeValues values;
    values.type = itemTypeOf(pid);
    return values;
  };
}

// Stops at the first word the bytes do not hold whole: 10 bytes fill two words, and the rest stay
// as the constructor left them.
ItemWords ItemWords::FromBytes(int32_t type, std::span<const uint8_t> bytes) {
  ItemWords words(type);
  for (size_t w = 0; w < words.wordCount() && 4 * w + 4 <= bytes.size(); ++w)
    words.words_[w] = ReadI32BE(bytes.data() + 4 * w);
  return words;
}

// 0 for a type that has no entry size, which InsertItem and LoadItemTemplate take as "no such
// item".
size_t ItemWords::size() const { return InventoryEntrySize(type_).value_or(0); }

// Changes only the layout the words are read by. No word is moved or cleared, so a value with
// another place in the new type reads whatever word stands there.
ItemWords ItemWords::AsType(int32_t type) const {
  ItemWords words = *this;
  words.type_ = type;
  return words;
}

std::vector<uint8_t> ItemWords::Bytes() const {
  std::vector<uint8_t> bytes(size());
  for (size_t w = 0; w < wordCount(); ++w) WriteI32BE(bytes.data() + 4 * w, words_[w]);
  return bytes;
}

std::optional<int32_t> ItemWords::Value(ItemValue value) const {
  const std::optional<size_t> w = WordOf(value);
  if (!w) return std::nullopt;
  return words_[*w];
}

bool ItemWords::SetValue(ItemValue value, int32_t number) {
  const std::optional<size_t> w = WordOf(value);
  if (!w) return false;
  words_[*w] = number;
  return true;
}

// One offset can hold different values in different types, so a place counts only if this type has
// its value.
std::optional<ItemValue> ItemWords::ValueAt(size_t w) const {
  for (const item::ValuePlace& place : item::kValuePlaces)
    if (place.offset == 4 * w && WordOf(place.value)) return place.value;
  return std::nullopt;
}

// The layout gives byte offsets: offset 12 is word 3.
std::optional<size_t> ItemWords::WordOf(ItemValue value) const {
  const std::optional<size_t> offset = item::ValueOffset(type_, value);
  if (!offset) return std::nullopt;
  return *offset / 4;
}

const char* ItemTypeFileName(int32_t type) { return type >= 0 && type < item::kTypeCount ? kTypeFileNames[type] : ""; }

// Keeps a stack of open lists instead of recursing. With a top-level count of 2 and a first entry
// that is a container holding 1, the parents come out as -1, 0, -1 and the depths as 0, 1, 0. When
// the bytes do not add up, `complete` is false and the entries found so far stay in the list.
InventoryWalk WalkInventory(const SaveSection& player, const ItemPrototypeLookup& prototypes) {
  InventoryWalk walk;
  const size_t sectionSize = player.bytes.size();
  size_t pos = kFirstEntry;
  walk.end = pos;
  // Per open list: the container it belongs to (-1 the top level) and how
  // many of its entries are still to come.
  std::vector<std::pair<int, int64_t>> open = {{-1, player.GetInt(kTopLevelCount)}};
  // Also keeps the unsigned `sectionSize - pos` below from wrapping; later each entry is checked
  // to fit before `pos` moves past it.
  if (sectionSize < kFirstEntry + kTileNumber) {
    walk.complete = false;
    return walk;
  }
  while (!open.empty()) {
    if (open.back().second <= 0) {
      open.pop_back();
      continue;
    }
    // Counted off before a container pushes its own list, which then becomes the back.
    --open.back().second;
    const int parent = open.back().first;
    if (sectionSize - pos < item::kPid + 4) {
      walk.complete = false;
      return walk;
    }
    const int32_t pid = player.GetInt(pos + item::kPid);
    const int32_t type = prototypes ? prototypes(pid).type : 0;
    const std::optional<size_t> size = InventoryEntrySize(type);
    if (!size || sectionSize - pos < *size) {
      walk.complete = false;
      return walk;
    }
    walk.entries.push_back({pos, type, *size, parent, static_cast<int>(open.size()) - 1});
    if (type == item::kContainer) {
      const int32_t inside = player.GetInt(pos + item::kContents);
      // The container itself is already listed here, but `end` still points at its start.
      if (inside < 0) {
        walk.complete = false;
        return walk;
      }
      if (inside > 0) open.push_back({static_cast<int>(walk.entries.size()) - 1, inside});
    }
    pos += *size;
    walk.end = pos;
  }
  return walk;
}

// Demands an exact match, because a wrong type gives a wrong size and shifts every entry after it.
// With `end` at 1000 the section must be 1004 bytes long.
bool InventoryFits(const SaveSection& player, const ItemPrototypeLookup& prototypes) {
  const InventoryWalk walk = WalkInventory(player, prototypes);
  return walk.complete && walk.end + kTileNumber == player.bytes.size();
}

ItemWords ReadItemWords(const SaveSection& player, const InventoryEntry& entry) {
  const std::span<const uint8_t> bytes(player.bytes);
  return ItemWords::FromBytes(entry.type, entry.offset < bytes.size() ? bytes.subspan(entry.offset) : bytes.last(0));
}

void CorrectItemWords(ItemWords& words, const ItemCorrections& corrections, const ItemPrototypeLookup& prototypes) {
  if (!prototypes) return;
  const ItemPrototypeValues prototype = prototypes(words.pid());
  // An item the game holds no prototype for has nothing to correct from:
  // its FID and ammunition would become 0.
  if (prototype.pid == 0) return;
  // SetValue does nothing for a type without the value, so these need no check of the type.
  if (corrections.fid) words.SetValue(ItemValue::Fid, prototype.fid);
  if (corrections.ammoType) words.SetValue(ItemValue::LoadedAmmoPid, prototype.ammoPid);
  const std::optional<int32_t> loaded = words.Value(ItemValue::LoadedAmmo);
  // Only lowers the count: with a capacity of 12, 20 loaded rounds become 12 and 5 stay 5.
  if (corrections.ammoQuantity && loaded && prototype.ammoCapacity < *loaded)
    words.SetValue(ItemValue::LoadedAmmo, prototype.ammoCapacity);
}

// Starts from the built-in record and overwrites it with the words the file holds, so a short file
// leaves defaults in the rest. Template files are little-endian, unlike the save.
ItemWords LoadItemTemplate(int32_t type, const std::string& templatesFolder) {
  ItemWords words(type);
  for (size_t w = 0; w < kNewItemRecord.size(); ++w) words.SetWord(w, kNewItemRecord[w]);
  const size_t size = words.size();
  if (size == 0) return words;
  const std::vector<uint8_t> bytes = ReadFileRange(templatesFolder + "\\" + ItemTypeFileName(type), 0, size);
  for (size_t w = 0; 4 * w + 4 <= bytes.size(); ++w)
    words.SetWord(w, static_cast<int32_t>(ReadU32LE(bytes.data() + 4 * w)));
  return words;
}

bool SetItemQuantity(SaveSection& player, const InventoryEntry& entry, int32_t quantity) {
  if (player.bytes.size() < entry.offset + entry.size) return false;
  player.SetInt(entry.offset + item::kQuantity, quantity);
  return true;
}

// Overwrites the entry in place; since its size stays the same, neither later entries nor any
// count changes.
bool ApplyItemWords(SaveSection& player, const InventoryEntry& entry, const ItemWords& words,
                    const ItemCorrections& corrections, const ItemPrototypeLookup& prototypes) {
  if (player.bytes.size() < entry.offset + entry.size) return false;
  ItemWords written = words.AsType(entry.type);  // the entry keeps its size
  CorrectItemWords(written, corrections, prototypes);
  const std::vector<uint8_t> bytes = written.Bytes();
  std::copy_n(bytes.begin(), std::min(bytes.size(), entry.size),
              player.bytes.begin() + static_cast<ptrdiff_t>(entry.offset));
  return true;
}

// The new entry goes last in the top-level list, so earlier offsets stay valid and its index is
// the last one of a new walk. The fit is checked before anything is written, since the insertion
// point is reckoned back from the section's end.
std::optional<int> InsertItem(SaveSection& player, ItemWords words, const ItemCorrections& corrections,
                              const ItemPrototypeLookup& prototypes) {
  if (words.size() == 0 || !InventoryFits(player, prototypes)) return std::nullopt;
  CorrectItemWords(words, corrections, prototypes);
  const std::vector<uint8_t> bytes = words.Bytes();
  const int32_t count = player.GetInt(kTopLevelCount) + 1;
  player.SetInt(kTopLevelCount, count);
  // The game makes room for this many entries when it loads the save: fewer
  // than the count would overrun it.
  player.SetInt(save::kPlayerInventoryCapacity, std::max(player.GetInt(save::kPlayerInventoryCapacity), count));
  player.Insert(player.bytes.size() - kTileNumber, bytes.data(), bytes.size());
  return static_cast<int>(WalkInventory(player, prototypes).entries.size()) - 1;
}

// Contents are the run of deeper entries right after the container, at every level: for depths 0,
// 1, 2, 1, 0 the first entry has 3 inside. An index outside the list gives 0.
size_t EntriesInside(const std::vector<InventoryEntry>& entries, int index) {
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) return 0;
  const size_t first = static_cast<size_t>(index);
  size_t j = first + 1;
  while (j < entries.size() && entries[j].depth > entries[first].depth) ++j;
  return j - first - 1;
}

// Nested containers count with their own quantity as well as their contents'. The sum is 64-bit
// because several 32-bit quantities can exceed an int32.
int64_t QuantityInside(const SaveSection& player, const std::vector<InventoryEntry>& entries, int index) {
  const size_t inside = EntriesInside(entries, index);
  int64_t things = 0;
  for (size_t k = static_cast<size_t>(index) + 1; k <= static_cast<size_t>(index) + inside; ++k)
    if (player.bytes.size() >= entries[k].offset + item::kQuantity + 4)
      things += player.GetInt(entries[k].offset + item::kQuantity);
  return things;
}

// Takes a container's contents out with it, as one run of bytes. Just one count drops, by one:
// that of the list the entry stood in, as the nested counts go with the erased bytes.
bool RemoveItem(SaveSection& player, const std::vector<InventoryEntry>& entries, int index) {
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) return false;
  const InventoryEntry& entry = entries[static_cast<size_t>(index)];
  size_t length = entry.size;
  const size_t inside = EntriesInside(entries, index);
  for (size_t j = static_cast<size_t>(index) + 1; j <= static_cast<size_t>(index) + inside; ++j)
    length += entries[j].size;
  if (player.bytes.size() < entry.offset + length) return false;
  // This count lies before the entry, so its offset still holds after the erase.
  const size_t count =
      entry.parent < 0 ? kTopLevelCount : entries[static_cast<size_t>(entry.parent)].offset + item::kContents;
  player.Erase(entry.offset, length);
  player.SetInt(count, player.GetInt(count) - 1);
  return true;
}

}  // namespace tarnel
