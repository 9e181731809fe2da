/*
 * Looks up game files by name across an ordered list of folders and archives and reads their
 * bytes. AddLocation loads an archive's directory once; FindFile lowercases the name and lets
 * LookUp walk the locations, and ReadFile takes the resulting FoundFile and probes again whether
 * its location is a folder or an archive. While batchDepth_ is above zero, probes_ and lookups_
 * answer repeated questions from memory, so changes on disk or to the locations may go unnoticed
 * until the last Batch ends.
 */
#include "resources/filefinder.h"

#include <algorithm>
#include <limits>

#include "platform/binaryfile.h"
#include "platform/fileprobe.h"
#include "platform/gamepath.h"
#include "resources/datarchive.h"

namespace tarnel {

namespace {

// An archive shorter than this is never searched.
constexpr uint64_t kMinArchiveSize = 29;

}  // namespace

// The bounds are signed because high drops to -1 for an empty list or a name before the first
// entry; with three entries, mid goes 1, 0 and then the loop ends. Among equal names the one
// probed first is answered: of three, the middle one.
std::optional<size_t> FindEntry(const std::vector<FileRec>& entries, std::string_view lowercasedName) {
  int64_t low = 0;
  int64_t high = static_cast<int64_t>(entries.size()) - 1;
  while (low <= high) {
    const int64_t mid = (low + high) / 2;
    const int order = lowercasedName.compare(entries[static_cast<size_t>(mid)].name);
    if (order < 0)
      high = mid - 1;
    else if (order > 0)
      low = mid + 1;
    else
      return static_cast<size_t>(mid);
  }
  return std::nullopt;
}

void FileFinder::AddLocation(const std::string& path) {
  FilesLocation location;
  location.path = path;
  // A folder, a missing path and an empty file get no entries but are still appended, so the
  // location keeps its place in the order.
  if (FileSize(path).value_or(0) > 0) ReadArchiveDirectory(location);
  locations.push_back(std::move(location));
}

void FileFinder::ClearLocations() { locations.clear(); }

FileFinder::Probe& FileFinder::CachedProbe(const std::string& path) {
  auto cached = probes_.find(path);
  if (cached != probes_.end()) return cached->second;
  Probe probe;
  probe.fileSize = FileSize(path);
  // Only a folder path (ending in "\\") has files below it, as outside a batch.
  if (!probe.fileSize && path.ends_with('\\') && DirectoryExists(path)) probe.nativeFolder = NativePath(path);
  // References into a std::map survive later insertions, so callers may hold the returned Probe
  // while other paths are probed.
  return probes_[path] = std::move(probe);
}

std::optional<uint64_t> FileFinder::LocationFileSize(const std::string& path) {
  return batchDepth_ > 0 ? CachedProbe(path).fileSize : FileSize(path);
}

std::optional<uint64_t> FileFinder::LooseFileSize(const std::string& locationPath, const std::string& key) {
  if (batchDepth_ == 0) return FileSize(locationPath + key);
  const Probe& probe = CachedProbe(locationPath);
  if (!probe.nativeFolder) return std::nullopt;  // nothing lies below a folder that is not there
  auto native = ExistingPathBelow(*probe.nativeFolder, key);
  return native ? FileSize(*native) : std::nullopt;
}

std::optional<FoundFile> FileFinder::FindFile(std::string_view relativePath) {
  const std::string key = AsciiLower(relativePath);
  if (batchDepth_ == 0) return LookUp(key);
  auto known = lookups_.find(key);
  // A miss is stored too, as nullopt, so a name no location holds is also searched only once per
  // batch.
  if (known == lookups_.end()) known = lookups_.emplace(key, LookUp(key)).first;
  return known->second;
}

std::optional<FoundFile> FileFinder::LookUp(const std::string& key) {
  // The key goes to the file system only when it cannot leave a folder.
  std::optional<bool> staysInFolder;
  for (const FilesLocation& location : locations) {
    const std::optional<uint64_t> fileSize = LocationFileSize(location.path);
    // No file size means the location is not a regular file, so it is treated as a folder.
    if (!fileSize) {
      if (!staysInFolder) staysInFolder = IsSafeRelativePath(key);
      if (!*staysInFolder) continue;
      const std::optional<uint64_t> size = LooseFileSize(location.path, key);
      // A loose file above 2147483647 bytes is passed over and the search goes on with the next
      // location; the limit also keeps the cast to 32 bits below lossless.
      if (!size || *size > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) continue;
      return FoundFile{location.path, key, 0, static_cast<uint32_t>(*size)};
    }
    if (*fileSize < kMinArchiveSize) continue;
    const std::optional<size_t> index = FindEntry(location.entries, key);
    if (!index) continue;
    const FileRec& entry = location.entries[*index];
    return FoundFile{location.path, key, entry.entryOffset, entry.size};
  }
  return std::nullopt;
}

std::optional<size_t> FileFinder::ReadFile(const FoundFile& file, std::span<uint8_t> buffer) {
  // The shorter length wins: a 10-byte file read into a 4-byte buffer gives its first 4 bytes.
  const std::span<uint8_t> wanted = buffer.first(std::min<size_t>(buffer.size(), file.size));
  if (!LocationFileSize(file.location)) {
    BinaryFile loose(file.location + file.name);
    if (!loose.isOpen()) return std::nullopt;
    return loose.ReadAt(0, wanted);
  }
  if (batchDepth_ == 0) {
    ExtractEntry(file.location, file.entryOffset, wanted);
  } else {
    // A reference into the cached probe, so the archive opened here serves the later reads of the
    // batch.
    std::shared_ptr<BinaryFile>& archive = CachedProbe(file.location).archive;
    if (!archive) archive = std::make_shared<BinaryFile>(file.location);
    ExtractEntry(*archive, file.entryOffset, wanted);
  }
  return wanted.size();
}

std::optional<std::vector<uint8_t>> FileFinder::LoadFile(std::string_view relativePath, uint32_t largest) {
  const std::optional<FoundFile> found = FindFile(relativePath);
  // The size is checked before the buffer is allocated, so a damaged size field cannot demand
  // gigabytes.
  if (!found || found->size > largest) return std::nullopt;
  std::vector<uint8_t> bytes(found->size);
  // A loose file that vanished or shrank since it was found is not there.
  if (ReadFile(*found, bytes) != bytes.size()) return std::nullopt;
  return bytes;
}

Outcome MissingDataFile(std::string_view relativePath) {
  return Outcome::Failed(std::string(relativePath) + " is not in the game's data");
}

}  // namespace tarnel
