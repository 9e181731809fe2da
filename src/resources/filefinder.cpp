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
constexpr int64_t kMinArchiveSize = 29;

}  // namespace

int32_t FindEntry(const std::vector<FileRec>& entries, std::string_view lowercasedName) {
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
      return static_cast<int32_t>(mid);
  }
  return -1;
}

void FileFinder::AddLocation(const std::string& path) {
  FilesLocation location;
  location.path = path;
  if (FileSize(path) > 0) ReadArchiveDirectory(location);
  locations.push_back(std::move(location));
}

void FileFinder::ClearLocations() { locations.clear(); }

FileFinder::Probe& FileFinder::CachedProbe(const std::string& path) {
  auto cached = probes_.find(path);
  if (cached != probes_.end()) return cached->second;
  Probe probe;
  probe.kind = FileSize(path);
  if (probe.kind < 0 && DirectoryExists(path)) probe.nativeFolder = NativePath(path);
  return probes_[path] = std::move(probe);
}

int64_t FileFinder::LocationKind(const std::string& path) {
  return batchDepth_ > 0 ? CachedProbe(path).kind : FileSize(path);
}

int64_t FileFinder::LooseFileSize(const std::string& locationPath, const std::string& key) {
  if (batchDepth_ == 0) return FileSize(locationPath + key);
  const Probe& probe = CachedProbe(locationPath);
  if (!probe.nativeFolder) return -1;  // nothing lies below a folder that is not there
  auto native = ExistingPathBelow(*probe.nativeFolder, key);
  return native ? FileSize(*native) : -1;
}

int32_t FileFinder::FindFile(std::string_view relativePath) {
  const std::string key = AsciiLower(relativePath);
  if (batchDepth_ == 0) return LookUp(key);
  auto known = lookups_.find(key);
  if (known == lookups_.end()) {
    Lookup lookup;
    lookup.size = LookUp(key);
    if (lookup.size >= 0) {
      lookup.location = foundLocation;
      lookup.entry = foundEntry;
    }
    known = lookups_.emplace(key, std::move(lookup)).first;
  }
  const Lookup& lookup = known->second;
  if (lookup.size < 0) return -1;
  foundName = key;
  foundLocation = lookup.location;
  foundEntry = lookup.entry;
  foundSize = lookup.size;
  return foundSize;
}

int32_t FileFinder::LookUp(const std::string& key) {
  // The key goes to the file system only when it cannot leave a folder.
  std::optional<bool> staysInFolder;
  for (const FilesLocation& location : locations) {
    const int64_t kind = LocationKind(location.path);
    if (kind < 0) {
      if (!staysInFolder) staysInFolder = IsSafeRelativePath(key);
      if (!*staysInFolder) continue;
      const int64_t size = LooseFileSize(location.path, key);
      if (size < 0 || size > std::numeric_limits<int32_t>::max()) continue;
      foundName = key;
      foundEntry = 0;
      foundLocation = location.path;
      foundSize = static_cast<int32_t>(size);
      return foundSize;
    }
    if (kind < kMinArchiveSize) continue;
    const int32_t index = FindEntry(location.entries, key);
    if (index < 0) continue;
    const FileRec& entry = location.entries[static_cast<size_t>(index)];
    foundName = key;
    foundEntry = static_cast<int32_t>(entry.entryOffset);
    foundLocation = location.path;
    foundSize = static_cast<int32_t>(entry.size);
    return foundSize;
  }
  return -1;
}

int32_t FileFinder::ReadFoundFile(std::span<uint8_t> buffer) {
  const size_t wanted = std::min(buffer.size(), static_cast<size_t>(std::max(foundSize, 0)));
  if (LocationKind(foundLocation) < 0) {
    BinaryFile file(foundLocation + foundName);
    if (!file.isOpen()) return -1;
    return static_cast<int32_t>(file.ReadAt(0, buffer.first(wanted)));
  }
  if (batchDepth_ == 0) {
    ExtractEntry(foundLocation, static_cast<uint32_t>(foundEntry), buffer.first(wanted));
  } else {
    std::shared_ptr<BinaryFile>& archive = CachedProbe(foundLocation).archive;
    if (!archive) archive = std::make_shared<BinaryFile>(foundLocation);
    ExtractEntry(*archive, static_cast<uint32_t>(foundEntry), buffer.first(wanted));
  }
  return static_cast<int32_t>(wanted);
}

std::optional<std::vector<uint8_t>> FileFinder::LoadFile(std::string_view relativePath, int32_t& size,
                                                         int32_t largest) {
  size = FindFile(relativePath);
  if (size > largest) size = -1;
  if (size < 0) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  ReadFoundFile(bytes);
  return bytes;
}

}  // namespace tarnel
