#pragma once
// File probes and whole-file reads on game paths (see gamepath.h).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/outcome.h"

namespace tarnel {

// Size in bytes of a readable regular file; nullopt for a directory, a
// missing path or anything that cannot be opened for reading.
std::optional<uint64_t> FileSize(std::string_view gamePath);

bool FileExists(std::string_view gamePath);  // a readable regular file
bool DirectoryExists(std::string_view gamePath);

// Whole file, or nullopt when it cannot be read.
std::optional<std::vector<uint8_t>> ReadWholeFile(std::string_view gamePath);
// The same for a file of at most `largest` bytes; a larger one is not read.
std::optional<std::vector<uint8_t>> ReadWholeFile(std::string_view gamePath, uint64_t largest);

// What a regular file was when it was read or written: which file (device
// and inode), its size and its modification time to the nanosecond.
struct FileStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modifiedSeconds = 0;
  int64_t modifiedNanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};

// A whole file and its stamp as it was opened.
struct StampedFile {
  std::vector<uint8_t> bytes;
  FileStamp stamp;
};
std::optional<StampedFile> ReadStampedFile(std::string_view gamePath, uint64_t largest);

// Whether the file a game path names is still the file that was stamped
// `stamp` and held `bytes` (links followed); when it is not, a change on
// disk saying what happened to it: "<path> was removed since it was opened"
// ("was replaced by another file", "was changed"...).
Outcome CheckUnchanged(std::string_view gamePath, const FileStamp& stamp, std::span<const uint8_t> bytes);

// Reads up to `length` bytes at `offset`; answers the bytes actually read
// (fewer at the end of the file, empty when it cannot be opened).
std::vector<uint8_t> ReadFileRange(std::string_view gamePath, uint64_t offset, size_t length);

// Replaces (or creates) the file with `data`: a complete temporary file is
// written beside it, flushed and renamed into place, so the old file stays as
// it was when anything fails. A symbolic link is followed through all its
// levels: the file it leads to is replaced beside itself and the link stays.
// Refused before anything is written: a path that exists (or leads through
// links) to anything but a regular file, and a link that leads nowhere.
// Our own temporary files that a killed write left in the folder, older
// than kStaleTemporaryAge, are removed. A failure says why; on success
// `written` (when given) gets the stamp of the new file.
Outcome WriteFileAtomically(std::string_view gamePath, const std::vector<uint8_t>& data, FileStamp* written = nullptr);

// The same for a path the file system takes as it is (no game notation, no
// letter-case matching).
Outcome WriteNativeFileAtomically(const std::string& nativePath, const std::vector<uint8_t>& data,
                                  FileStamp* written = nullptr);

// Done when a file may be written at a native path; else why
// WriteNativeFileAtomically would refuse it before writing anything.
Outcome CheckOutputPath(const std::string& nativePath);

// The temporary files of the atomic writes are named ".<name>.tmp-" and six
// letters or digits; one whose last change is this old was left by a write
// that never finished (a write that is still going on changes it far more
// recently), and the next write into its folder removes it.
inline constexpr int64_t kStaleTemporaryAge = 60;  // seconds
bool IsTemporaryFileName(std::string_view name);

// Names of the entries of a folder that are regular files (or folders when
// `folders` is set), in the order the file system lists them.
std::vector<std::string> ListFolder(std::string_view gamePath, bool folders);

// Creates a native folder and the folders above it that are missing.
// Answers whether the folder exists afterwards.
bool CreateFolders(const std::string& nativePath);

// Whether the process may create files in a native folder.
bool IsWritableFolder(const std::string& nativePath);

}  // namespace tarnel
