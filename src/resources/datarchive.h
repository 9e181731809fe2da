#pragma once
// DAT archives of the game.
//
//   0   u32  directory count N
//   4   12 bytes, unused
//   16  N x { u8 L, L bytes name }           root directory named "."
//       N x { u32 file count M, 12 bytes unused,
//             M x { u8 L, L bytes name, u32 attributes, u32 data offset,
//                   u32 unpacked size, u32 packed size } }
//   attributes 0x40: block-encoded (lzss.h); anything else: stored
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/outcome.h"
#include "resources/filefinder.h"

namespace tarnel {

class BinaryFile;

constexpr uint32_t kAttrBlockEncoded = 0x40;

// Fills the location's entries from the archive at its path, sorted by name
// (stable). A damaged or foreign file yields the entries read before the
// damage and says where the archive is damaged; the editor ignores that, the
// command-line tool reports it.
Outcome ReadArchiveDirectory(FilesLocation& location);

// Writes the bytes of the entry at `entryOffset` into `dst` (at most its
// size) and answers how many the archive supplied; the rest is zero-filled.
// nullopt when the archive or the entry cannot be read.
std::optional<size_t> ExtractEntry(const std::string& archivePath, uint32_t entryOffset, std::span<uint8_t> dst);
// The same from an archive already open, for reading many entries in a row.
std::optional<size_t> ExtractEntry(BinaryFile& archive, uint32_t entryOffset, std::span<uint8_t> dst);

}  // namespace tarnel
