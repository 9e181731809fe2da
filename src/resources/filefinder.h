#pragma once
// The resource search path: an ordered list of places to look, each a folder
// of loose files or a DAT archive. The first location that holds a file wins.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/outcome.h"

namespace tarnel {

class BinaryFile;

// One file inside an archive.
struct FileRec {
  std::string name;          // lowercased, "art\items\knife.frm"; root files bare
  uint32_t entryOffset = 0;  // archive position of the entry's name-length byte
  uint32_t size = 0;         // unpacked size
};

// A folder (path ending in "\", no entries) or an archive (its directory,
// sorted by name). The kind is not stored: it is probed anew on every use.
struct FilesLocation {
  std::string path;
  std::vector<FileRec> entries;

  uint32_t entryCount() const { return static_cast<uint32_t>(entries.size()); }
};

// A file the search path holds, as FindFile answers it.
struct FoundFile {
  std::string location;      // the folder (ending in "\") or archive holding it
  std::string name;          // the name looked up, lowercased
  uint32_t entryOffset = 0;  // in an archive, its entry's position; 0 for a loose file
  uint32_t size = 0;
};

class FileFinder {
 public:
  std::vector<FilesLocation> locations;

  // Appends a location; a path that is a non-empty regular file has its
  // archive directory read.
  void AddLocation(const std::string& path);
  void ClearLocations();

  // The first file named `relativePath` (any letter case); nullopt when no
  // location holds one.
  std::optional<FoundFile> FindFile(std::string_view relativePath);

  // Copies `file` into `buffer` (at most its size); answers the number of
  // bytes delivered, nullopt when a loose file vanished.
  std::optional<size_t> ReadFile(const FoundFile& file, std::span<uint8_t> buffer);

  // FindFile and ReadFile together; nullopt when the file was not
  // found. A file larger than `largest` is damaged: nullopt, as if it were
  // not there.
  std::optional<std::vector<uint8_t>> LoadFile(std::string_view relativePath, uint32_t largest = kLargestDataFile);

  // No message file, table, list or picture of the game comes near this.
  static constexpr uint32_t kLargestDataFile = 16 << 20;

  // While a Batch lives, each location's kind (and a folder's native path)
  // is probed once instead of on every lookup, each archive is opened once
  // for every file read from it, and each name is looked up once: loading
  // hundreds of files in one go then costs a few system calls per file, and
  // a list naming one file a million times costs one lookup.
  class Batch {
   public:
    explicit Batch(FileFinder& finder) : finder_(finder) { ++finder_.batchDepth_; }
    ~Batch() {
      if (--finder_.batchDepth_ == 0) {
        finder_.probes_.clear();
        finder_.lookups_.clear();
      }
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    FileFinder& finder_;
  };

 private:
  // A location whose path is a regular file is an archive; any other is a
  // folder, and one that exists has its native path.
  struct Probe {
    std::optional<uint64_t> fileSize;
    std::optional<std::string> nativeFolder;
    std::shared_ptr<BinaryFile> archive;  // opened by the first read from it
  };
  Probe& CachedProbe(const std::string& path);
  std::optional<uint64_t> LocationFileSize(const std::string& path);
  std::optional<uint64_t> LooseFileSize(const std::string& locationPath, const std::string& key);

  std::optional<FoundFile> LookUp(const std::string& key);

  int batchDepth_ = 0;
  std::map<std::string, Probe> probes_;
  std::unordered_map<std::string, std::optional<FoundFile>> lookups_;  // nullopt: not found
};

// Binary search over entries sorted by name; nullopt when absent.
std::optional<size_t> FindEntry(const std::vector<FileRec>& entries, std::string_view lowercasedName);

// Why a file of the game's data could not be loaded: no location holds it.
Outcome MissingDataFile(std::string_view relativePath);

}  // namespace tarnel
