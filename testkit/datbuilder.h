#pragma once
// Writing DAT archives of the game.
//
//   0   u32  directory count N, then three u32 never read (written N, 0, 0)
//   16  N x { u8 L, L bytes name }           root directory named "."
//       N x { u32 file count M, 12 bytes unused,
//             M x { u8 L, L bytes name, u32 attributes, u32 data offset,
//                   u32 unpacked size, u32 packed size } }
//       file data, in directory order
//   attributes 0x40: block-encoded (lzssencoder.h); 0x20 or 0: stored
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kitbytes.h"
#include "lzssencoder.h"

namespace tarnel::kit {

inline constexpr uint32_t kAttrCompressed = 0x40;
inline constexpr uint32_t kAttrStored = 0x20;

enum class Storage {
  Lzss,      // attributes 0x40, every block LZSS
  Mixed,     // attributes 0x40, blocks alternately stored and LZSS, stored first
  Stored32,  // attributes 0x20, as the game stores files
  Stored0,   // attributes 0
};

// One file entry as it will be written. Every field may be changed after
// adding, to make deliberately damaged archives.
struct DatEntry {
  std::string name;  // written exactly as given, "KNIFE.FRM"
  uint32_t attributes = kAttrStored;
  uint32_t unpackedSize = 0;
  uint32_t packedSize = 0;
  Bytes payload;                   // the bytes put into the data area
  std::optional<uint32_t> offset;  // written instead of the payload's offset
};

// Where Build() put an entry.
struct DatPlacement {
  std::string directory;
  std::string name;
  uint32_t entryOffset = 0;  // the entry's name-length byte
  uint32_t dataOffset = 0;   // the payload (whatever offset is written)
};

class DatBuilder {
 public:
  // Appends a directory block, even when one of that name exists (for
  // archives with duplicates); answers its index. Names are kept as given.
  size_t AddDirectory(std::string name);

  // The first directory block named `name`, appended when missing.
  size_t Directory(std::string_view name);

  // Adds a file to the directory named by the part of `path` before its last
  // "\" ("." when there is none), in the order of calls.
  DatEntry& Add(std::string_view path, std::span<const uint8_t> data, Storage storage = Storage::Lzss);
  DatEntry& Add(std::string_view path, std::string_view text, Storage storage = Storage::Lzss);

  // Adds a block-encoded file with a chosen block plan.
  DatEntry& AddBlocks(std::string_view path, std::span<const uint8_t> data, const BlockOptions& options);

  // Adds a file to a given directory block.
  DatEntry& AddTo(size_t directory, std::string name, std::span<const uint8_t> data, Storage storage = Storage::Lzss);

  // Adds an entry written exactly as given.
  DatEntry& AddRaw(size_t directory, DatEntry entry);

  Bytes Build() const;
  // Placements of all entries, in directory order, as Build() writes them.
  std::vector<DatPlacement> Placements() const;
  void WriteTo(const std::string& path) const;

  // The entry made for `data` stored as `storage`.
  static DatEntry MakeEntry(std::string name, std::span<const uint8_t> data, Storage storage);

 private:
  struct Dir {
    std::string name;
    std::deque<DatEntry> entries;  // a deque keeps handed-out references valid
  };

  Bytes Layout(std::vector<DatPlacement>* placements) const;

  std::deque<Dir> dirs_;
};

// Splits "ART\ITEMS\KNIFE.FRM" into "ART\ITEMS" and "KNIFE.FRM"; a path
// without "\" lies in ".".
std::pair<std::string, std::string> SplitDatPath(std::string_view path);

}  // namespace tarnel::kit
