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
#include <span>
#include <string>

#include "resources/filefinder.h"

namespace tarnel {

class BinaryFile;

constexpr uint32_t kAttrBlockEncoded = 0x40;

// What a directory read met: empty `problem` when the whole directory was
// read, else a description of where the archive is damaged.
struct DirectoryReadResult {
  std::string problem;
  bool complete() const { return problem.empty(); }
};

// Fills the location's entries from the archive at its path, sorted by name
// (stable). A damaged or foreign file yields the entries read before the
// damage; the editor ignores the result, the command-line tool reports it.
DirectoryReadResult ReadArchiveDirectory(FilesLocation& location);

struct ExtractResult {
  bool opened = false;   // the archive and the entry could be read
  size_t delivered = 0;  // bytes the archive supplied; the rest is zero-filled
};

// Writes the bytes of the entry at `entryOffset` into `dst` (at most its
// size). Bytes the archive cannot supply are zero-filled.
ExtractResult ExtractEntry(const std::string& archivePath, uint32_t entryOffset, std::span<uint8_t> dst);
// The same from an archive already open, for reading many entries in a row.
ExtractResult ExtractEntry(BinaryFile& archive, uint32_t entryOffset, std::span<uint8_t> dst);

}  // namespace tarnel
