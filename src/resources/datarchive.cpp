#include "resources/datarchive.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/binaryfile.h"
#include "platform/bytes.h"
#include "platform/gamepath.h"
#include "resources/lzss.h"

namespace tarnel {

namespace {

constexpr size_t kHeaderSize = 16;
constexpr size_t kBlockHeaderSize = 16;
constexpr size_t kEntryFixedSize = 16;  // after the name: four u32
// A block-encoded byte decodes to at most 144 / 17 bytes (a flag byte and
// eight references of 18 bytes each), so 9 per byte bounds any entry.
constexpr uint64_t kMaxExpansion = 9;

// The directory sits before the file data; it is read from the front of the
// archive in growing chunks, never past the end of the file.
class DirectoryBytes {
 public:
  explicit DirectoryBytes(BinaryFile& file) : file_(file) {}

  // Makes bytes [0, end) available; false when the file is shorter.
  bool Need(uint64_t end) {
    if (end <= bytes_.size()) return true;
    if (end > file_.size()) return false;
    uint64_t grown = std::max<uint64_t>(end, std::min<uint64_t>(bytes_.size() * 2 + 65536, file_.size()));
    size_t old = bytes_.size();
    bytes_.resize(grown);
    size_t got = file_.ReadAt(old, std::span(bytes_).subspan(old));
    bytes_.resize(old + got);
    return end <= bytes_.size();
  }

  const uint8_t* at(uint64_t pos) const { return bytes_.data() + pos; }

 private:
  BinaryFile& file_;
  std::vector<uint8_t> bytes_;
};

struct RawEntry {
  uint64_t position = 0;
  std::string_view name;
  uint32_t attributes = 0, dataOffset = 0, unpackedSize = 0, packedSize = 0;
};

// Reads the entry at `pos`; false when it runs past the end of the file.
bool ReadRawEntry(DirectoryBytes& bytes, uint64_t pos, RawEntry& entry) {
  if (!bytes.Need(pos + 1)) return false;
  const size_t nameLength = *bytes.at(pos);
  if (!bytes.Need(pos + 1 + nameLength + kEntryFixedSize)) return false;
  const uint8_t* p = bytes.at(pos);
  entry.position = pos;
  entry.name = std::string_view(reinterpret_cast<const char*>(p + 1), nameLength);
  p += 1 + nameLength;
  entry.attributes = ReadU32BE(p);
  entry.dataOffset = ReadU32BE(p + 4);
  entry.unpackedSize = ReadU32BE(p + 8);
  entry.packedSize = ReadU32BE(p + 12);
  return true;
}

uint64_t EntryEnd(const RawEntry& e) { return e.position + 1 + e.name.size() + kEntryFixedSize; }

// The size an entry can really deliver: a damaged entry may claim gigabytes
// that its archive cannot hold. Callers allocate this size, so it is bounded
// by the data the file has after the entry's data offset, and kept within
// the signed 32-bit sizes of the search path.
uint32_t DeliverableSize(const RawEntry& e, uint64_t fileSize) {
  const uint64_t available = e.dataOffset < fileSize ? fileSize - e.dataOffset : 0;
  uint64_t bound = available;
  if (e.attributes == kAttrBlockEncoded) bound = std::min<uint64_t>(e.packedSize, available) * kMaxExpansion;
  bound = std::min<uint64_t>(bound, std::numeric_limits<int32_t>::max());
  return static_cast<uint32_t>(std::min<uint64_t>(e.unpackedSize, bound));
}

std::string JoinedName(const std::string& directory, std::string_view fileName) {
  std::string lowered = AsciiLower(fileName);
  if (directory == ".") return lowered;
  return directory + "\\" + lowered;
}

}  // namespace

Outcome ReadArchiveDirectory(FilesLocation& location) {
  location.entries.clear();
  BinaryFile file(location.path);
  if (!file.isOpen()) return Outcome::Failed("cannot be opened");
  DirectoryBytes bytes(file);
  if (!bytes.Need(kHeaderSize)) return Outcome::Failed("shorter than the 16-byte header");

  const uint32_t directoryCount = ReadU32BE(bytes.at(0));
  // Each directory takes at least a length byte and a 16-byte block header.
  if (directoryCount > (file.size() - kHeaderSize) / (1 + kBlockHeaderSize))
    return Outcome::Failed("directory count " + std::to_string(directoryCount) + " is more than the file can hold");
  std::vector<std::string> directories;
  directories.reserve(directoryCount);
  uint64_t pos = kHeaderSize;
  // Every name takes at least one byte, so the file's size bounds the count.
  for (uint32_t d = 0; d < directoryCount; ++d) {
    if (!bytes.Need(pos + 1) || !bytes.Need(pos + 1 + *bytes.at(pos)))
      return Outcome::Failed("directory name " + std::to_string(d) + " of " + std::to_string(directoryCount) +
                             " runs past the end of the file");
    const size_t length = *bytes.at(pos);
    directories.push_back(AsciiLower(std::string_view(reinterpret_cast<const char*>(bytes.at(pos + 1)), length)));
    pos += 1 + length;
  }

  // First pass: count the entries that lie wholly inside the file, so the
  // table is allocated once; a damaged block ends the directory.
  Outcome result;
  const uint64_t firstBlock = pos;
  size_t total = 0;
  RawEntry entry;
  for (uint32_t d = 0; d < directoryCount && result.ok(); ++d) {
    if (!bytes.Need(pos + kBlockHeaderSize)) {
      result = Outcome::Failed("directory block " + std::to_string(d) + " runs past the end of the file");
      break;
    }
    const uint32_t fileCount = ReadU32BE(bytes.at(pos));
    pos += kBlockHeaderSize;
    for (uint32_t f = 0; f < fileCount; ++f) {
      if (!ReadRawEntry(bytes, pos, entry)) {
        result = Outcome::Failed("entry " + std::to_string(f) + " of directory \"" + directories[d] +
                                 "\" runs past the end of the file");
        break;
      }
      pos = EntryEnd(entry);
      ++total;
    }
  }

  location.entries.reserve(total);
  pos = firstBlock;
  for (uint32_t d = 0; d < directoryCount && location.entries.size() < total; ++d) {
    const uint32_t fileCount = ReadU32BE(bytes.at(pos));
    pos += kBlockHeaderSize;
    for (uint32_t f = 0; f < fileCount && location.entries.size() < total; ++f) {
      ReadRawEntry(bytes, pos, entry);
      location.entries.push_back({JoinedName(directories[d], entry.name), static_cast<uint32_t>(entry.position),
                                  DeliverableSize(entry, file.size())});
      pos = EntryEnd(entry);
    }
  }
  std::stable_sort(location.entries.begin(), location.entries.end(),
                   [](const FileRec& a, const FileRec& b) { return a.name < b.name; });
  return result;
}

std::optional<size_t> ExtractEntry(const std::string& archivePath, uint32_t entryOffset, std::span<uint8_t> dst) {
  BinaryFile file(archivePath);
  return ExtractEntry(file, entryOffset, dst);
}

std::optional<size_t> ExtractEntry(BinaryFile& file, uint32_t entryOffset, std::span<uint8_t> dst) {
  std::fill(dst.begin(), dst.end(), 0);
  if (!file.isOpen()) return std::nullopt;
  RawEntry entry;
  std::array<uint8_t, 1 + 255 + kEntryFixedSize> raw{};
  const size_t got = file.ReadAt(entryOffset, raw);
  if (got < 1 || got < 1 + size_t{raw[0]} + kEntryFixedSize) return std::nullopt;
  const uint8_t* fields = raw.data() + 1 + raw[0];
  entry.attributes = ReadU32BE(fields);
  entry.dataOffset = ReadU32BE(fields + 4);
  entry.unpackedSize = ReadU32BE(fields + 8);
  entry.packedSize = ReadU32BE(fields + 12);

  const size_t wanted = std::min<size_t>(dst.size(), entry.unpackedSize);
  if (entry.attributes != kAttrBlockEncoded) return file.ReadAt(entry.dataOffset, dst.first(wanted));
  const uint64_t available = entry.dataOffset < file.size() ? file.size() - entry.dataOffset : 0;
  std::vector<uint8_t> packed(std::min<uint64_t>(entry.packedSize, available));
  packed.resize(file.ReadAt(entry.dataOffset, packed));
  const size_t delivered = DecodeBlocks(packed.data(), packed.size(), dst.data(), wanted);
  // The decoder may leave scratch bytes past what it delivered.
  std::fill(dst.begin() + static_cast<ptrdiff_t>(delivered), dst.end(), 0);
  return delivered;
}

}  // namespace tarnel
