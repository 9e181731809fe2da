/*
 * Loads one list file and the prototype files its lines name, then answers big-endian 32-bit
 * values from the copies in memory. data, sizes and the list lines share one index, the list
 * position, and protoCount is its limit. Field reads and writes pass through HoldsField, so a
 * missing or short entry reads as 0 and a write to it is dropped. LoadPrototypes has to succeed
 * before there are entries to read, and Release takes them away again.
 */
#include "gamedata/prototypecache.h"

#include <array>
#include <string_view>

#include "platform/bytes.h"
#include "resources/filefinder.h"

namespace tarnel {

namespace {

struct ProtoListKind {
  std::string_view folder;
  std::string_view listFile;
};

// The position in this table is both the kind given to LoadPrototypes and the object type in a
// PID's high byte, so the order must not change.
constexpr std::array<ProtoListKind, 6> kProtoListKinds = {{
    {"proto\\items\\", "items.lst"},
    {"proto\\critters\\", "critters.lst"},
    {"proto\\scenery\\", "scenery.lst"},
    {"proto\\walls\\", "walls.lst"},
    {"proto\\tiles\\", "tiles.lst"},
    {"proto\\misc\\", "misc.lst"},
}};

// The game's item prototypes are 61 to 129 bytes by type, its critter
// prototypes 412.
constexpr int32_t kLargestItemPrototype = 129;
constexpr int32_t kLargestPrototype = 412;

// A list line ends at its first zero byte, as the game reads it.
std::string_view UpToZero(std::string_view line) { return line.substr(0, line.find('\0')); }

// The lines "a", "", "b", "" give 3: the empty line in the middle keeps its position, the last one
// is dropped. FilledLines leaves empty lines out, so the result comes from the stored index and
// not from the place in the span. A line that starts with a zero byte is stored but counts as
// empty here.
int32_t CountWithoutTrailingEmptyLines(const StringList& list) {
  const std::span<const StringList::NumberedLine> filled = list.FilledLines();
  for (auto line = filled.rbegin(); line != filled.rend(); ++line)
    if (!UpToZero(line->text).empty()) return static_cast<int32_t>(line->index + 1);
  return 0;
}

// EntryLine returns a reference, so its empty answer needs an object that outlives the call.
const std::string kNoLine;

}  // namespace

// The shift is done unsigned so that a PID with its top bit set gives 128 to 255 and not a
// negative type. 0x01000005 gives 1, a critter.
int32_t PidObjectType(int32_t pid) { return static_cast<int32_t>(static_cast<uint32_t>(pid) >> 24); }

std::optional<int32_t> PidListPosition(int32_t pid) {
  const int32_t line = static_cast<int32_t>(static_cast<uint32_t>(pid) & 0x00FFFFFFu);
  if (line == 0) return std::nullopt;
  return line - 1;
}

const char* ObjectTypeName(int32_t objectType) {
  constexpr std::array<const char*, kObjectTypeCount> kNames = {"item", "critter", "scenery object",
                                                                "wall", "tile",    "misc object"};
  return objectType >= 0 && objectType < kObjectTypeCount ? kNames[static_cast<size_t>(objectType)] : "";
}

Outcome PrototypeCache::LoadPrototypes(int32_t kind, FileFinder& finder) {
  // Release does not touch `lines`, which is why both refusals below clear them themselves.
  if (protoCount != 0) Release();
  if (kind < 0 || kind >= static_cast<int32_t>(kProtoListKinds.size())) {
    lines.ClearLines();
    return Outcome::BadArgument("there is no prototype list of kind " + std::to_string(kind));
  }
  const ProtoListKind& listKind = kProtoListKinds[static_cast<size_t>(kind)];
  FileFinder::Batch batch(finder);

  std::string path(listKind.folder);
  path += listKind.listFile;
  const std::optional<std::vector<uint8_t>> listBytes = finder.LoadFile(path);
  if (!listBytes) {
    lines.ClearLines();
    return MissingDataFile(path);
  }
  SplitLines(lines, *listBytes);
  protoCount = CountWithoutTrailingEmptyLines(lines);

  const size_t count = static_cast<size_t>(protoCount);
  // Each entry starts out as not found. The loop below fills in only those whose file loads, so
  // skipping a line leaves it with no bytes and no size.
  data.assign(count, {});
  sizes.assign(count, std::nullopt);

  // The line is used exactly as it stands: no trimming, no comment cutting.
  // An empty line names no file; a file larger than the game's prototypes
  // of the kind is damaged and counts as missing.
  const uint32_t largest = kind == 0 ? kLargestItemPrototype : kLargestPrototype;
  for (const StringList::NumberedLine& line : lines.FilledLines()) {
    const size_t i = line.index;
    const std::string_view name = UpToZero(line.text);
    if (name.empty() || i >= count) continue;
    // Cuts the path back to the folder, which drops the list's or the previous prototype's name
    // before the next one is appended.
    path.resize(listKind.folder.size());
    path += name;
    std::optional<std::vector<uint8_t>> bytes = finder.LoadFile(path, largest);
    if (!bytes) continue;
    // The size has to be taken before the next line moves the bytes away.
    sizes[i] = static_cast<int32_t>(bytes->size());
    data[i] = std::move(*bytes);
  }
  return {};
}

// The list lines stay in memory, but with protoCount at 0 EntryLine no longer reaches them.
void PrototypeCache::Release() {
  data.clear();
  sizes.clear();
  protoCount = 0;
}

// Guards the pointer arithmetic of ReadByIndex and WriteByIndex. The type code at offset 32 needs
// a file of at least 36 bytes. The sum is made in 64 bits so that an offset near the top of the
// 32-bit range cannot overflow.
bool PrototypeCache::HoldsField(int32_t index, int32_t offset) const {
  if (index < 0 || index >= protoCount || offset < 0) return false;
  const std::optional<int32_t> size = sizes[static_cast<size_t>(index)];
  return size && int64_t{*size} >= int64_t{offset} + 4;
}

int32_t PrototypeCache::ReadByPid(int32_t pid, int32_t offset) const {
  const std::optional<int32_t> position = PidListPosition(pid);
  return position ? ReadByIndex(*position, offset) : 0;
}

int32_t PrototypeCache::ReadByIndex(int32_t index, int32_t offset) const {
  if (!HoldsField(index, offset)) return 0;
  return ReadI32BE(data[static_cast<size_t>(index)].data() + offset);
}

void PrototypeCache::WriteByIndex(int32_t index, int32_t offset, int32_t value) {
  if (!HoldsField(index, offset)) return;
  WriteI32BE(data[static_cast<size_t>(index)].data() + offset, value);
}

// Reads each field whatever the item's type, so the caller must look at `type` before using those
// that belong to one type only. A 65-byte entry, for example, yields packSize (61 + 4 = 65) but 0
// for maxCharges and both weapon fields.
ItemPrototype PrototypeCache::Item(int32_t index) const {
  ItemPrototype item;
  item.pid = ReadByIndex(index, kItemPidOffset);
  item.name = ReadByIndex(index, kItemNameOffset);
  item.fid = ReadByIndex(index, kItemFidOffset);
  item.type = ReadByIndex(index, kItemTypeOffset);
  item.inventoryFid = ReadByIndex(index, kItemInventoryFidOffset);
  item.weight = ReadByIndex(index, kItemWeightOffset);
  item.ammoPid = ReadByIndex(index, kItemAmmoPidOffset);
  item.ammoCapacity = ReadByIndex(index, kItemAmmoCapacityOffset);
  item.packSize = ReadByIndex(index, kItemPackSizeOffset);
  item.maxCharges = ReadByIndex(index, kItemMaxChargesOffset);
  return item;
}

ItemPrototype PrototypeCache::ItemOfPid(int32_t pid) const {
  const std::optional<int32_t> position = PidListPosition(pid);
  return position ? Item(*position) : ItemPrototype{};
}

// Tells a stored type code of 0 from the 0 that ReadByIndex answers for a missing or short entry.
bool PrototypeCache::HoldsItemType(int32_t index) const { return HoldsField(index, kItemTypeOffset); }

// A minimumSize of 36 or more makes sure the type was really read, since a shorter entry answers 0
// for it.
std::vector<int32_t> PrototypeCache::ItemsOfType(int32_t type, int32_t minimumSize) const {
  std::vector<int32_t> positions;
  for (int32_t i = 0; i < protoCount; ++i) {
    const std::optional<int32_t> size = sizes[static_cast<size_t>(i)];
    if (size && *size >= minimumSize && ReadByIndex(i, kItemTypeOffset) == type) positions.push_back(i);
  }
  return positions;
}

// The span looks into the cache's own storage and must not be used after the next LoadPrototypes
// or Release.
std::span<const uint8_t> PrototypeCache::EntryBytes(int32_t index) const {
  if (index < 0 || index >= protoCount) return {};
  return data[static_cast<size_t>(index)];
}

std::optional<int32_t> PrototypeCache::EntrySize(int32_t index) const {
  if (index < 0 || index >= protoCount) return std::nullopt;
  return sizes[static_cast<size_t>(index)];
}

const std::string& PrototypeCache::EntryLine(int32_t index) const {
  if (index < 0 || index >= protoCount) return kNoLine;
  return lines.Line(static_cast<size_t>(index));
}

}  // namespace tarnel
