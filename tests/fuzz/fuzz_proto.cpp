// Loads arbitrary bytes as a prototype through a folder location of the
// search path. A tiny game folder is made once: item and critter lists each
// naming 00000001.pro and a file that does not exist, names partly in
// capitals. The first byte chooses items or critters, the rest is written as
// that kind's 00000001.pro. The cache must hold exactly those bytes (or count
// the file missing when it is larger than any prototype of its kind: 129
// bytes for items, 412 for critters) and answer the big-endian values at the
// offsets the editor reads.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "fuzzscratch.h"
#include "gamedata/prototypecache.h"
#include "resources/filefinder.h"
#include "savegame/savelayout.h"

namespace {

const std::string& DataDir() {
  static const std::string dir = [] {
    const std::string data = fuzz::ScratchDir() + "/game/data";
    const std::string_view list = "00000001.pro\r\nMISSING.PRO\r\n";
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(list.data()), list.size());
    fuzz::WriteFile(data + "/proto/items/items.lst", bytes);
    fuzz::WriteFile(data + "/proto/CRITTERS/CRITTERS.LST", bytes);
    return data;
  }();
  return dir;
}

int32_t BigEndianAt(std::span<const uint8_t> bytes, size_t offset) {
  if (offset + 4 > bytes.size()) return 0;
  return static_cast<int32_t>(uint32_t{bytes[offset]} << 24 | uint32_t{bytes[offset + 1]} << 16 |
                              uint32_t{bytes[offset + 2]} << 8 | bytes[offset + 3]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int32_t kind = data[0] & 1;
  const bool tooLarge = size - 1 > (kind == 0 ? 129u : 412u);
  const std::span<const uint8_t> proto(data + 1, tooLarge ? 0 : size - 1);
  fuzz::WriteFile(DataDir() + (kind == 0 ? "/proto/items/00000001.pro" : "/proto/CRITTERS/00000001.pro"),
                  std::span(data + 1, size - 1));

  tarnel::FileFinder finder;
  finder.AddLocation(DataDir() + "\\");
  tarnel::PrototypeCache protos;
  if (!protos.LoadPrototypes(kind, finder).ok() || protos.protoCount != 2) std::abort();
  const std::span<const uint8_t> held = protos.EntryBytes(0);
  const std::optional<int32_t> size0 = tooLarge ? std::nullopt : std::optional(static_cast<int32_t>(proto.size()));
  if (protos.EntrySize(0) != size0 || protos.EntrySize(1) != std::nullopt ||
      !std::equal(held.begin(), held.end(), proto.begin(), proto.end()))
    std::abort();
  const int32_t type = protos.ReadByIndex(0, tarnel::kItemTypeOffset);
  if (protos.ItemsOfType(type, 56).size() != (proto.size() >= 56 ? 1u : 0u)) std::abort();

  for (int32_t offset : {tarnel::kItemPidOffset, tarnel::kItemTypeOffset, tarnel::kItemAmmoPidOffset,
                         tarnel::kItemAmmoCapacityOffset, tarnel::kCritterSkillsOffset + 17 * 4}) {
    if (protos.ReadByPid(0x01000001, offset) != BigEndianAt(proto, static_cast<size_t>(offset))) std::abort();
  }
  tarnel::InventoryEntrySize(type);
  const tarnel::ItemPrototype item = protos.Item(0);
  if (item.type != type || item.ammoCapacity != protos.ReadByIndex(0, tarnel::kItemAmmoCapacityOffset)) std::abort();
  protos.WriteByIndex(0, tarnel::kItemAmmoCapacityOffset, 12345);
  if (proto.size() >= tarnel::kItemAmmoCapacityOffset + 4 &&
      protos.ReadByIndex(0, tarnel::kItemAmmoCapacityOffset) != 12345)
    std::abort();
  return 0;
}
