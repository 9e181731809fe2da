#pragma once
// A map save file of a slot ("V13ENT.SAV" beside SAVE.DAT): the state of one
// visited map. Fallout writes them uncompressed (they start with the version,
// 00 00 00 13); a file that starts with the gzip magic 1F 8B is read and
// written as one gzip member. Every integer is signed 32-bit big-endian.
//
//   0    version                 40   flags: 0x2, 0x4 and 0x8 each mark one
//   4    map name                     of the three tile blocks absent
//   32   L, local variables      48   M, map variables
//                                52   map number (section of data\maps.txt)
//   236  M map variables, then L local variables
//        40000 bytes for each tile block present
//   S    five script sections, back to back: a count c; when c > 0,
//        ceil(c / 16) blocks of 16 record slots and 8 more bytes, the first c
//        slots holding the section's scripts. After the counted blocks, more
//        blocks of that shape follow for as long as the next int is at least
//        0x01000000. A record's length follows from its type, the top byte of
//        its first int: 72 bytes for type 1, 68 for type 2, 64 for the rest.
//        Counted from the record's end: -52 the script index (its low 16 bits
//        pick the line of scripts\scripts.lst), -40 the script's first local
//        variable, -36 its number of local variables. A first number of -1
//        means the script's variables are not placed yet, whatever the count
//        says: the game places them among the map's the first time the
//        script reads or writes one (a script without any has count 0 and
//        first number -1).
//   then the map's objects, not read.
//
// Only the variables are ever changed; every other byte is written back as
// it was read.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "savegame/savedat.h"

namespace tarnel {

namespace mapsave {
inline constexpr size_t kLocalCount = 32;
inline constexpr size_t kFlags = 40;
inline constexpr size_t kMapVarCount = 48;
inline constexpr size_t kMapNumber = 52;
inline constexpr size_t kHeaderSize = 236;
inline constexpr size_t kTileBlockSize = 40000;
inline constexpr int32_t kTileBlockFlags[] = {0x2, 0x4, 0x8};
inline constexpr int kScriptSections = 5;
inline constexpr int kSlotsPerBlock = 16;
inline constexpr size_t kBlockTail = 8;
inline constexpr size_t kGzipHeaderSize = 10;
// The first local variable of a script whose variables are not placed yet.
inline constexpr int32_t kLocalsNotPlaced = -1;
// The game's maps are some 200 KB unpacked; a file far larger is no map.
inline constexpr size_t kLargestImage = 16 << 20;
}  // namespace mapsave

struct MapScript {
  int8_t type = 0;
  int32_t scriptIndex = 0;
  int32_t firstLocal = 0;
  int32_t localCount = 0;

  // The line of scripts\scripts.lst.
  int32_t ListIndex() const { return scriptIndex & 0xFFFF; }
};

class MapSave {
 public:
  std::string path;  // the game path it was read from and is written to
  bool compressed = false;
  int32_t mapNumber = 0;
  int32_t flags = 0;
  // The copies the editing works on; Write puts them back.
  std::vector<int32_t> mapVars;
  std::vector<int32_t> localVars;
  // In file order, the first section's first.
  std::vector<MapScript> scripts;

  // Reads and measures the file. A damaged file leaves this object as it
  // was and answers what is wrong.
  Outcome Load(const std::string& gamePath);
  // Measures an image already unpacked; the same checks as Load.
  Outcome Parse(std::vector<uint8_t> image);

  // The numbers j (first <= j < end) of a script's local variables that lie
  // among the map's; local variable j is localVars[firstLocal + j]. None for
  // a script whose variables are not placed yet (first number -1).
  struct LocalSpan {
    int32_t first = 0;
    int32_t end = 0;
  };
  LocalSpan LocalsShown(const MapScript& script) const;
  // Local variable j of a script, for a j of LocalsShown(script).
  int32_t& LocalVar(const MapScript& script, int32_t j) {
    return localVars[static_cast<size_t>(script.firstLocal + j)];
  }
  int32_t LocalVar(const MapScript& script, int32_t j) const {
    return localVars[static_cast<size_t>(script.firstLocal + j)];
  }
  // Whether every local variable of the script lies among the map's; true
  // for a script without any, whatever its first number, and for one whose
  // variables are not placed yet (first number -1), whatever its count.
  bool LocalsInside(const MapScript& script) const;

  // The unpacked image with the variables put back.
  std::vector<uint8_t> Image() const;
  // The file's new bytes into `bytes`: the image itself, or the image as
  // gzip whose header keeps the old time stamp, extra flags and system byte
  // (optional header fields, a stored file name for one, are not written
  // again).
  Outcome Encode(std::vector<uint8_t>& bytes) const;
  // Replaces the file through a complete temporary file renamed into place.
  // Backups are the caller's.
  Outcome Write();
  // Whether the file at `path` is still the one read or last written (see
  // CheckUnchanged).
  Outcome CheckUnchangedOnDisk() const;

 private:
  FileStamp fileStamp_;
  std::vector<uint8_t> fileBytes_;
  std::vector<uint8_t> image_;
  std::array<uint8_t, mapsave::kGzipHeaderSize> gzipHeader_{};
};

// AUTOMAP.SAV in any letter case: the slot's automaps, listed beside the
// maps but no map save file.
bool IsAutomapName(std::string_view name);

// The bytes of a gzip file unpacked through zlib's gzip reader into `image`,
// their length taken from the file's end and bounded by what the file can
// hold; `image` stays as it was when they cannot be.
Outcome ReadGzipFile(const std::string& gamePath, std::vector<uint8_t>& image);
// `bytes` packed through zlib's gzip writer (default compression) into
// `packed`.
Outcome GzipBytes(std::span<const uint8_t> bytes, std::vector<uint8_t>& packed);

}  // namespace tarnel
