/*
 * Loads a map save, plain or gzip, finds its variables and scripts, and turns edited variables
 * back into file bytes. Loading unpacks the file if needed and parses it into a fresh object that
 * replaces the current one only on success. Parsing checks each region's size before reading it
 * and walks the script sections to learn which local variables belong to which script. Writing
 * copies the kept image, overlays the two variable lists and packs the result again if the file
 * was gzip. Those lists must keep the lengths they were parsed with, because the overlay writes in
 * place.
 */
#include "savegame/mapsave.h"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/bytes.h"
#include "platform/fileprobe.h"
#include "platform/gamepath.h"

namespace tarnel {

using namespace mapsave;

namespace {

constexpr int32_t kMoreBlocksMarker = 0x01000000;
constexpr size_t kShortestRecord = 64;
// 16 * 64 + 8 = 1032 bytes, the least a block can take; it bounds how many blocks the remaining
// bytes can hold.
constexpr size_t kShortestBlock = kSlotsPerBlock * kShortestRecord + kBlockTail;
// From a record's end.
constexpr size_t kScriptIndexBack = 52;
constexpr size_t kFirstLocalBack = 40;
constexpr size_t kLocalCountBack = 36;
// A gzip member: 10-byte header, at least one deflate block, 8-byte trailer.
constexpr uint64_t kShortestGzip = 18;
// Deflate turns one byte into at most 1032.
constexpr uint64_t kLargestDeflateRatio = 1032;
constexpr size_t kGzipFlagByte = 3;

size_t RecordLength(int8_t type) { return type == 1 ? 72 : type == 2 ? 68 : 64; }

// Every read checked against the image's end.
class ImageReader {
 public:
  explicit ImageReader(std::span<const uint8_t> image) : image_(image) {}
  size_t size() const { return image_.size(); }
  // The position is compared first so that the subtraction cannot wrap, and no sum is formed that
  // could overflow.
  bool Has(size_t pos, size_t n) const { return pos <= image_.size() && n <= image_.size() - pos; }
  std::optional<int32_t> Int(size_t pos) const {
    if (!Has(pos, 4)) return std::nullopt;
    return ReadI32BE(image_.data() + pos);
  }

 private:
  std::span<const uint8_t> image_;
};

// A cursor over the script sections: `pos` moves forward as slots and blocks are accepted,
// `scripts` grows in file order, and a false answer leaves its reason in `problem`. The reader is
// held by reference and must outlive the walk.
struct ScriptWalk {
  const ImageReader& r;
  size_t pos;
  std::vector<MapScript> scripts;
  std::string problem;

  bool Fail(std::string text) {
    problem = std::move(text);
    return false;
  }
  bool PastEnd(int section) {
    return Fail("script section " + std::to_string(section + 1) + " runs past the end of the file");
  }

  // 16 record slots and the 8 bytes after them; the first `used` slots hold
  // scripts, the others are skipped by their own lengths.
  bool Block(int section, int used) {
    for (int slot = 0; slot < kSlotsPerBlock; ++slot) {
      const std::optional<int32_t> first = r.Int(pos);
      // The shift leaves the record's top byte. When the int is missing, 0 stands in only until
      // the check below fails the block.
      const int8_t type = static_cast<int8_t>(first.value_or(0) >> 24);
      const size_t length = RecordLength(type);
      if (!first || !r.Has(pos, length)) return PastEnd(section);
      const size_t end = pos + length;
      // The three reads always have a value here: the whole record is inside the image and is at
      // least 64 bytes long, more than the 52 the farthest field lies back.
      if (slot < used)
        scripts.push_back(
            {type, *r.Int(end - kScriptIndexBack), *r.Int(end - kFirstLocalBack), *r.Int(end - kLocalCountBack)});
      pos = end;
    }
    if (!r.Has(pos, kBlockTail)) return PastEnd(section);
    pos += kBlockTail;
    return true;
  }

  bool Section(int section) {
    const std::optional<int32_t> count = r.Int(pos);
    if (!count) return PastEnd(section);
    const std::string name = "script section " + std::to_string(section + 1);
    if (*count < 0) return Fail(name + " has the count " + std::to_string(*count));
    pos += 4;
    // An empty section is its count alone; the next int is already the following section's count,
    // so it must not be tested for further blocks.
    if (*count == 0) return true;
    // Rounds up: 17 scripts take (17 + 15) / 16 = 2 blocks. The sum is 64-bit because a count near
    // the 32-bit limit would overflow.
    const int64_t blocks = (int64_t{*count} + kSlotsPerBlock - 1) / kSlotsPerBlock;
    // Refuses an impossible count up front, before any of its blocks is walked.
    if (static_cast<uint64_t>(blocks) > (r.size() - pos) / kShortestBlock)
      return Fail(name + " has the count " + std::to_string(*count) + ", more scripts than the file holds");
    for (int64_t b = 0; b < blocks; ++b) {
      // Blocks before the last are full; with 17 scripts the first uses 16 slots and the second 17
      // - 16 = 1.
      const int used = b + 1 < blocks ? kSlotsPerBlock : static_cast<int>(*count - kSlotsPerBlock * (blocks - 1));
      if (!Block(section, used)) return false;
    }
    // Each pass moves on by a whole block or fails, so this ends.
    for (std::optional<int32_t> next = r.Int(pos); next && *next >= kMoreBlocksMarker; next = r.Int(pos))
      if (!Block(section, 0)) return false;
    return true;
  }
};

// Does no bounds check of its own: the caller must have made sure that `offset` + 4 * `count` lies
// within the image.
std::vector<int32_t> ReadInts(std::span<const uint8_t> image, size_t offset, size_t count) {
  std::vector<int32_t> values(count);
  for (size_t i = 0; i < count; ++i) values[i] = ReadI32BE(image.data() + offset + 4 * i);
  return values;
}

// Overwrites in place without growing the image, so the values must fit the room already there.
void WriteInts(std::vector<uint8_t>& image, size_t offset, const std::vector<int32_t>& values) {
  for (size_t i = 0; i < values.size(); ++i) WriteI32BE(image.data() + offset + 4 * i, values[i]);
}

bool StartsWithGzipMagic(const std::vector<uint8_t>& head) {
  return head.size() >= 2 && head[0] == 0x1F && head[1] == 0x8B;
}

}  // namespace

// Works on locals until every check has passed, so a refused image leaves the object's members as
// they were.
Outcome MapSave::Parse(std::vector<uint8_t> image) {
  const ImageReader r(image);
  if (image.size() < mapsave::kHeaderSize)
    return Outcome::Failed("the file is " + std::to_string(image.size()) + " bytes, too short for the header of a map");
  const int32_t locals = *r.Int(kLocalCount), mapVarCount = *r.Int(kMapVarCount);
  const std::string counts =
      "the header counts " + std::to_string(mapVarCount) + " map and " + std::to_string(locals) + " local variables";
  if (locals < 0 || mapVarCount < 0) return Outcome::Failed(counts);
  // Added in 64 bits, so two large counts cannot wrap past the check below. With 3 map and 2 local
  // variables the region ends at 236 + 4 * 5 = 256.
  const uint64_t variables = uint64_t{static_cast<uint32_t>(mapVarCount)} + static_cast<uint32_t>(locals);
  const uint64_t varsEnd = mapsave::kHeaderSize + 4 * variables;
  if (varsEnd > image.size()) return Outcome::Failed(counts + ", more than the file holds");

  const int32_t mapFlags = *r.Int(kFlags);
  // A set flag means the block is absent, so each clear one adds 40000 bytes: flags of 0x2 alone
  // skip 80000.
  uint64_t scriptsStart = varsEnd;
  for (int32_t absent : kTileBlockFlags)
    if ((mapFlags & absent) == 0) scriptsStart += kTileBlockSize;
  if (scriptsStart > image.size()) return Outcome::Failed("the tile data runs past the end of the file");
  ScriptWalk walk{r, static_cast<size_t>(scriptsStart), {}, {}};
  for (int s = 0; s < kScriptSections; ++s)
    if (!walk.Section(s)) return Outcome::Failed(walk.problem);

  mapNumber = *r.Int(kMapNumber);
  flags = mapFlags;
  mapVars = ReadInts(image, mapsave::kHeaderSize, static_cast<size_t>(mapVarCount));
  // The locals start right behind the map variables: after 3 of those, at 236 + 12 = 248.
  localVars = ReadInts(image, mapsave::kHeaderSize + 4 * mapVars.size(), static_cast<size_t>(locals));
  scripts = std::move(walk.scripts);
  // Moved last, since both variable lists are read out of it above.
  image_ = std::move(image);
  return {};
}

Outcome MapSave::Load(const std::string& gamePath) {
  const std::optional<uint64_t> size = FileSize(gamePath);
  if (!size) return Outcome::Failed(gamePath + ": the file cannot be read");
  if (*size > kLargestImage)
    return Outcome::Failed(gamePath + ": " + std::to_string(*size) + " bytes is too large for a map save file");
  // The file as it is now, to tell before a write whether it changed since.
  std::optional<StampedFile> file = ReadStampedFile(gamePath, kLargestImage);
  if (!file) return Outcome::Failed(gamePath + ": the file cannot be read");
  const bool gzip = StartsWithGzipMagic(file->bytes);
  std::vector<uint8_t> image;
  if (!gzip) {
    // Copied, not moved: the file's own bytes are still needed below for the comparison with the
    // disk.
    image = file->bytes;
  } else if (Outcome unpacked = ReadGzipFile(gamePath, image); !unpacked.ok()) {
    return Outcome::Failed(gamePath + ": " + unpacked.problem());
  }

  // Everything is gathered in a separate object, which is moved over this one only once the image
  // has parsed.
  MapSave loaded;
  if (Outcome parsed = loaded.Parse(std::move(image)); !parsed.ok())
    return Outcome::Failed(gamePath + ": " + parsed.problem());
  loaded.path = gamePath;
  loaded.compressed = gzip;
  // Kept for Encode, which lays these bytes over the header zlib writes.
  if (gzip) std::copy_n(file->bytes.begin(), kGzipHeaderSize, loaded.gzipHeader_.begin());
  loaded.fileStamp_ = file->stamp;
  loaded.fileBytes_ = std::move(file->bytes);
  *this = std::move(loaded);
  return {};
}

// Clips the script's numbers to those that index into localVars. With 10 variables, a first local
// of 8 and a count of 5, the end is min(5, 10 - 8) = 2, giving j 0 and 1. With a first local of -3
// and the same count, j starts at 3, which is localVars[0]. The -1 case must leave first, or it
// would be clipped like any other negative number and show variables that are not the script's.
MapSave::LocalSpan MapSave::LocalsShown(const MapScript& script) const {
  if (script.firstLocal == kLocalsNotPlaced) return {};
  const int64_t first = std::max<int64_t>(0, -int64_t{script.firstLocal});
  const int64_t end = std::min<int64_t>(script.localCount, static_cast<int64_t>(localVars.size()) - script.firstLocal);
  if (end <= first) return {};
  return {static_cast<int32_t>(first), static_cast<int32_t>(end)};
}

bool MapSave::LocalsInside(const MapScript& script) const {
  // The game stores a script without local variables with first number -1,
  // and keeps -1 with the script's count until the script first uses one.
  if (script.localCount == 0 || script.firstLocal == kLocalsNotPlaced) return true;
  // Unlike LocalsShown this is all or nothing: of 10 variables, a first local of 8 with a count of
  // 2 fits and a count of 3 does not. The sum is 64-bit so that it cannot overflow.
  return script.firstLocal >= 0 && script.localCount >= 0 &&
         int64_t{script.firstLocal} + script.localCount <= static_cast<int64_t>(localVars.size());
}

// Works on a copy; the stored image keeps the variables as they were parsed, and the edits live in
// the two lists alone.
std::vector<uint8_t> MapSave::Image() const {
  std::vector<uint8_t> image = image_;
  WriteInts(image, mapsave::kHeaderSize, mapVars);
  WriteInts(image, mapsave::kHeaderSize + 4 * mapVars.size(), localVars);
  return image;
}

// Bytes 0 to 9 of a packed result, except the flag byte, come from the file that was loaded; the
// deflate data and trailer are new.
Outcome MapSave::Encode(std::vector<uint8_t>& bytes) const {
  if (!compressed) {
    bytes = Image();
    return {};
  }
  if (Outcome packed = GzipBytes(Image(), bytes); !packed.ok()) return packed;
  // zlib writes a header without optional fields (flag byte 0), which the
  // old flag byte would no longer describe.
  for (size_t i = 0; i < kGzipHeaderSize; ++i)
    if (i != kGzipFlagByte) bytes[i] = gzipHeader_[i];
  return {};
}

Outcome MapSave::CheckUnchangedOnDisk() const { return CheckUnchanged(path, fileStamp_, fileBytes_); }

Outcome MapSave::Write() {
  std::vector<uint8_t> bytes;
  Outcome written = Encode(bytes);
  if (written.ok()) written = WriteFileAtomically(path, bytes, &fileStamp_);
  if (!written.ok()) return Outcome::Failed(path + ": " + written.problem());
  // Replaced only after a successful write, so CheckUnchangedOnDisk goes on comparing with what
  // the file last held.
  fileBytes_ = std::move(bytes);
  return {};
}

bool IsAutomapName(std::string_view name) { return AsciiLower(name) == "automap.sav"; }

Outcome ReadGzipFile(const std::string& gamePath, std::vector<uint8_t>& image) {
  const std::optional<uint64_t> size = FileSize(gamePath);
  const std::optional<std::string> native = NativePath(gamePath);
  if (!size || *size < kShortestGzip || !native) return Outcome::Failed("the file is too short for gzip data");
  // A gzip member ends with its unpacked length, modulo 2^32, as a little-endian word.
  const std::vector<uint8_t> tail = ReadFileRange(gamePath, *size - 4, 4);
  if (tail.size() != 4) return Outcome::Failed("the file cannot be read");
  const uint64_t length = ReadU32LE(tail.data());
  // Bounds the allocation below before the announced length is believed. A 118-byte file has 100
  // bytes beyond the smallest member, so it may announce at most 100 * 1032 = 103200. The size
  // check above keeps the subtraction from wrapping.
  if (length > kLargestImage || length > (*size - kShortestGzip) * kLargestDeflateRatio)
    return Outcome::Failed("its end announces " + std::to_string(length) +
                           " unpacked bytes, more than the file can hold");
  gzFile gz = gzopen(native->c_str(), "rb");
  if (!gz) return Outcome::Failed("the file cannot be opened");
  std::vector<uint8_t> unpacked(static_cast<size_t>(length));
  const int got = length > 0 ? gzread(gz, unpacked.data(), static_cast<unsigned>(length)) : 0;
  uint8_t beyond = 0;
  // Asks for one byte beyond the announced length: 0 proves the data ends there, 1 means there is
  // more, and -1 is an error. It also takes zlib on through the trailer, where the checksum is
  // compared.
  const int more = gzread(gz, &beyond, 1);
  // Closed before any result is judged, so the failure answer below does not leak the handle.
  const int closed = gzclose(gz);
  if (got != static_cast<int>(length) || more != 0 || closed != Z_OK)
    return Outcome::Failed("the gzip data does not unpack to the " + std::to_string(length) +
                           " bytes its end announces");
  image = std::move(unpacked);
  return {};
}

Outcome GzipBytes(std::span<const uint8_t> bytes, std::vector<uint8_t>& packed) {
  // zlib's gzip writer writes to a file; an anonymous one leaves nothing behind.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> scratch(std::tmpfile(), &std::fclose);
  if (!scratch) return Outcome::Failed(std::string("no scratch file for packing: ") + std::strerror(errno));
  // gzclose closes the descriptor it was given; the duplicate lets `scratch` stay open so the
  // packed bytes can be read back.
  const int fd = dup(fileno(scratch.get()));
  gzFile gz = fd >= 0 ? gzdopen(fd, "wb") : nullptr;
  if (!gz) {
    // zlib takes over the descriptor only when gzdopen succeeds, so after a failure it is still
    // ours to close.
    if (fd >= 0) close(fd);
    return Outcome::Failed("the data cannot be packed");
  }
  const bool written =
      bytes.empty() || gzwrite(gz, bytes.data(), static_cast<unsigned>(bytes.size())) == static_cast<int>(bytes.size());
  // The close comes first in the condition so that it runs even after a failed write. It also
  // flushes the remaining deflate data and the trailer, without which the scratch file would be
  // incomplete.
  if (gzclose(gz) != Z_OK || !written) return Outcome::Failed("the data cannot be packed");
  std::vector<uint8_t> read;
  if (std::fseek(scratch.get(), 0, SEEK_END) != 0) return Outcome::Failed("the packed data cannot be read");
  // ftell answers -1 on failure; taken as 0, it ends in the refusal of results shorter than a gzip
  // header, which also lets Encode index the first ten bytes.
  read.resize(static_cast<size_t>(std::max(0L, std::ftell(scratch.get()))));
  std::rewind(scratch.get());
  if (std::fread(read.data(), 1, read.size(), scratch.get()) != read.size() || read.size() < kGzipHeaderSize)
    return Outcome::Failed("the packed data cannot be read");
  packed = std::move(read);
  return {};
}

}  // namespace tarnel
