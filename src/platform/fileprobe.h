#pragma once
// File probes and whole-file reads on game paths (see gamepath.h).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// Size in bytes of a readable regular file; -1 for a directory, a missing
// path or anything that cannot be opened for reading.
int64_t FileSize(std::string_view gamePath);

bool FileExists(std::string_view gamePath);       // a readable regular file
bool DirectoryExists(std::string_view gamePath);

// Whole file, or nullopt when it cannot be read.
std::optional<std::vector<uint8_t>> ReadWholeFile(std::string_view gamePath);
// The same for a file of at most `largest` bytes; a larger one is not read.
std::optional<std::vector<uint8_t>> ReadWholeFile(std::string_view gamePath, uint64_t largest);

// Reads up to `length` bytes at `offset`; answers the bytes actually read
// (fewer at the end of the file, empty when it cannot be opened).
std::vector<uint8_t> ReadFileRange(std::string_view gamePath, uint64_t offset, size_t length);

// Replaces (or creates) the file with `data`: a complete temporary file is
// written beside it, flushed and renamed into place, so the old file stays as
// it was when anything fails. On failure answers false and sets `error` to a
// readable reason.
bool WriteFileAtomically(std::string_view gamePath, const std::vector<uint8_t>& data,
                         std::string* error = nullptr);

// The same for a path the file system takes as it is (no game notation, no
// letter-case matching).
bool WriteNativeFileAtomically(const std::string& nativePath, const std::vector<uint8_t>& data,
                               std::string* error = nullptr);

// Names of the entries of a folder that are regular files (or folders when
// `folders` is set), in the order the file system lists them.
std::vector<std::string> ListFolder(std::string_view gamePath, bool folders);

// Deletes a file; a missing file is no error. Answers whether it is gone.
bool RemoveFile(std::string_view gamePath);

// Creates a native folder and the folders above it that are missing.
// Answers whether the folder exists afterwards.
bool CreateFolders(const std::string& nativePath);

// Whether the process may create files in a native folder.
bool IsWritableFolder(const std::string& nativePath);

}  // namespace tarnel
