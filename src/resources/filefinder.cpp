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
  if (FileSize(path).value_or(0) > 0) ReadArchiveDirectory(location);
  locations.push_back(std::move(location));
}

void FileFinder::ClearLocations() { locations.clear(); }

FileFinder::Probe& FileFinder::CachedProbe(const std::string& path) {
  auto cached = probes_.find(path);
  if (cached != probes_.end()) return cached->second;
  Probe probe;
  probe.fileSize = FileSize(path);
  if (!probe.fileSize && DirectoryExists(path)) probe.nativeFolder = NativePath(path);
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

std::optional<uint32_t> FileFinder::FindFile(std::string_view relativePath) {
  const std::string key = AsciiLower(relativePath);
  if (batchDepth_ == 0) return LookUp(key);
  auto known = lookups_.find(key);
  if (known == lookups_.end()) {
    Lookup lookup;
    lookup.size = LookUp(key);
    if (lookup.size) {
      lookup.location = foundLocation;
      lookup.entry = foundEntry;
    }
    known = lookups_.emplace(key, std::move(lookup)).first;
  }
  const Lookup& lookup = known->second;
  if (!lookup.size) return std::nullopt;
  foundName = key;
  foundLocation = lookup.location;
  foundEntry = lookup.entry;
  foundSize = static_cast<int32_t>(*lookup.size);
  return lookup.size;
}

std::optional<uint32_t> FileFinder::LookUp(const std::string& key) {
  // The key goes to the file system only when it cannot leave a folder.
  std::optional<bool> staysInFolder;
  for (const FilesLocation& location : locations) {
    const std::optional<uint64_t> fileSize = LocationFileSize(location.path);
    if (!fileSize) {
      if (!staysInFolder) staysInFolder = IsSafeRelativePath(key);
      if (!*staysInFolder) continue;
      const std::optional<uint64_t> size = LooseFileSize(location.path, key);
      if (!size || *size > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) continue;
      foundName = key;
      foundEntry = 0;
      foundLocation = location.path;
      foundSize = static_cast<int32_t>(*size);
      return static_cast<uint32_t>(*size);
    }
    if (*fileSize < kMinArchiveSize) continue;
    const std::optional<size_t> index = FindEntry(location.entries, key);
    if (!index) continue;
    const FileRec& entry = location.entries[*index];
    foundName = key;
    foundEntry = static_cast<int32_t>(entry.entryOffset);
    foundLocation = location.path;
    foundSize = static_cast<int32_t>(entry.size);
    return entry.size;
  }
  return std::nullopt;
}

std::optional<size_t> FileFinder::ReadFoundFile(std::span<uint8_t> buffer) {
  const size_t wanted = std::min(buffer.size(), static_cast<size_t>(std::max(foundSize, 0)));
  if (!LocationFileSize(foundLocation)) {
    BinaryFile file(foundLocation + foundName);
    if (!file.isOpen()) return std::nullopt;
    return file.ReadAt(0, buffer.first(wanted));
  }
  if (batchDepth_ == 0) {
    ExtractEntry(foundLocation, static_cast<uint32_t>(foundEntry), buffer.first(wanted));
  } else {
    std::shared_ptr<BinaryFile>& archive = CachedProbe(foundLocation).archive;
    if (!archive) archive = std::make_shared<BinaryFile>(foundLocation);
    ExtractEntry(*archive, static_cast<uint32_t>(foundEntry), buffer.first(wanted));
  }
  return wanted;
}

std::optional<std::vector<uint8_t>> FileFinder::LoadFile(std::string_view relativePath, uint32_t largest) {
  const std::optional<uint32_t> size = FindFile(relativePath);
  if (!size || *size > largest) return std::nullopt;
  std::vector<uint8_t> bytes(*size);
  ReadFoundFile(bytes);
  return bytes;
}

Outcome MissingDataFile(std::string_view relativePath) {
  return Outcome::Failed(std::string(relativePath) + " is not in the game's data");
}

}  // namespace tarnel
