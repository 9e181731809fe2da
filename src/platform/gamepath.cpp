#include "platform/gamepath.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tarnel {

namespace {

std::mutex driveRootsMutex;
std::array<std::string, 26> explicitDriveRoots;
// The Wine prefix holding the game folder; empty when the game lies in none.
std::string gamePrefix;

char AsciiLowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsAsciiLetter(char c) {
  const char lower = AsciiLowerChar(c);
  return lower >= 'a' && lower <= 'z';
}

bool HasDriveLetter(std::string_view path) { return path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':'; }

size_t DriveIndex(char driveLetter) { return static_cast<size_t>(AsciiLowerChar(driveLetter) - 'a'); }

bool PathExists(const std::string& nativePath) {
  struct stat info;
  return lstat(nativePath.c_str(), &info) == 0;
}

// Non-empty components other than ".".
std::vector<std::string_view> SplitComponents(std::string_view path) {
  std::vector<std::string_view> components;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    std::string_view component = path.substr(start, end - start);
    if (!component.empty() && component != ".") components.push_back(component);
    start = end + 1;
  }
  return components;
}

// ".." taken as Windows takes it below a drive: it goes up one name, and
// at the drive's root it stays there.
std::vector<std::string_view> StayBelowRoot(const std::vector<std::string_view>& components) {
  std::vector<std::string_view> kept;
  for (std::string_view component : components) {
    if (component != "..")
      kept.push_back(component);
    else if (!kept.empty())
      kept.pop_back();
  }
  return kept;
}

std::string WinePrefix() {
  const char* prefix = std::getenv("WINEPREFIX");
  if (prefix && *prefix) return prefix;
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.wine";
}

std::optional<std::string> DriveRoot(char driveLetter) {
  std::string prefix;
  {
    std::lock_guard lock(driveRootsMutex);
    const std::string& root = explicitDriveRoots[DriveIndex(driveLetter)];
    if (!root.empty()) return root;
    prefix = gamePrefix;
  }
  if (prefix.empty()) prefix = WinePrefix();
  std::string device = prefix + "/dosdevices/" + AsciiLowerChar(driveLetter) + ":";
  struct stat info;
  if (stat(device.c_str(), &info) != 0) return std::nullopt;
  return device;
}

bool IsFolder(const std::filesystem::path& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The nearest folder at or above `folder` that holds a dosdevices folder.
std::optional<std::string> PrefixAbove(std::filesystem::path folder) {
  while (true) {
    if (IsFolder(folder / "dosdevices")) return folder.string();
    if (folder == folder.parent_path() || folder.empty()) return std::nullopt;
    folder = folder.parent_path();
  }
}

std::string JoinNative(const std::string& folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  if (folder.back() == '/') return folder + std::string(name);
  return folder + "/" + std::string(name);
}

// The components of a path that is no drive-letter path below `root`. A
// native folder may hold "\" in its own name ("back\slash"): of a part
// between "/" separators, the longest run of its first pieces that, joined by
// "\", names an existing entry exactly as written is that entry, and only
// the rest of the part is split at "\". So a native folder the user gave,
// joined with a game path ("/games/back\slash\data\SAVEGAME"), names the
// folder "back\slash", never a folder "back" holding "slash".
std::vector<std::string_view> SplitKeepingNativeNames(const std::string& root, std::string_view path) {
  std::vector<std::string_view> components;
  std::string written = root;  // the components so far, as written
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    for (size_t cut = part.size(); cut != std::string_view::npos && cut > 0; cut = part.rfind('\\', cut - 1)) {
      const std::string_view name = part.substr(0, cut);
      if (name.find('\\') == std::string_view::npos || !PathExists(JoinNative(written, name))) continue;
      components.push_back(name);
      written = JoinNative(written, name);
      part.remove_prefix(cut);
      break;
    }
    for (std::string_view component : SplitComponents(part)) {
      components.push_back(component);
      written = JoinNative(written, component);
    }
    start = end + 1;
  }
  return components;
}

// The names in a folder, read again only when the folder changed since the
// last reading (its inode or modification time differ): matching names
// without regard to case then costs one stat of the folder, not a reading.
struct FolderListing {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
  std::unordered_set<std::string> names;
  // Lowercased name to the first name in byte order that lowercases to it.
  std::unordered_map<std::string, std::string> byLowerName;
};

std::mutex listingsMutex;
std::unordered_map<std::string, FolderListing> listings;

bool SameFolderState(const FolderListing& listing, const struct stat& info) {
  return listing.device == info.st_dev && listing.inode == info.st_ino &&
         listing.modified.tv_sec == info.st_mtim.tv_sec && listing.modified.tv_nsec == info.st_mtim.tv_nsec;
}

void ReadFolderNames(const std::string& folder, FolderListing& listing) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    auto [it, added] = listing.byLowerName.emplace(AsciiLower(name), name);
    if (!added && name < it->second) it->second = name;
    listing.names.insert(std::move(name));
  }
  closedir(dir);
}

// The name of the entry of `folder` that `name` denotes: itself when it
// exists as written, else its case variant (the first in byte order), else
// nothing. No answer either when `folder` is no folder.
std::optional<std::string> ResolveEntry(const std::string& folder, std::string_view name) {
  const std::string key = folder.empty() ? "." : folder;
  struct stat info;
  if (stat(key.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  std::lock_guard lock(listingsMutex);
  FolderListing& listing = listings[key];
  if (!SameFolderState(listing, info)) {
    listing = FolderListing{info.st_dev, info.st_ino, info.st_mtim, {}, {}};
    ReadFolderNames(key, listing);
  }
  if (listing.names.contains(std::string(name))) return std::string(name);
  auto variant = listing.byLowerName.find(AsciiLower(name));
  if (variant == listing.byLowerName.end()) return std::nullopt;
  return variant->second;
}

// Walks the components below `root` ("" for the working directory), taking
// each with its exact case when it exists and its case variant otherwise;
// once one matches nothing the rest is kept as written.
std::string MatchComponents(std::string root, const std::vector<std::string_view>& components) {
  std::string path = std::move(root);
  bool matching = true;
  for (std::string_view component : components) {
    std::optional<std::string> entry;
    if (matching && component != "..") {
      entry = ResolveEntry(path, component);
      matching = entry.has_value();
    }
    path = JoinNative(path, entry ? std::string_view(*entry) : component);
  }
  return path;
}

std::string JoinComponents(std::string root, std::span<const std::string_view> components) {
  for (std::string_view component : components) root = JoinNative(root, component);
  return root;
}

}  // namespace

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = AsciiLowerChar(c);
  return lower;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsAbsoluteGamePath(std::string_view path) {
  return (!path.empty() && IsSeparator(path[0])) || HasDriveLetter(path);
}

bool HasNul(std::string_view path) { return path.find('\0') != std::string_view::npos; }

bool IsSafeRelativePath(std::string_view path) {
  if (path.empty() || HasNul(path) || IsAbsoluteGamePath(path)) return false;
  for (std::string_view component : SplitComponents(path)) {
    if (component == "..") return false;
  }
  return true;
}

bool IsPlainFileName(std::string_view name) {
  if (!IsSafeRelativePath(name) || name == ".") return false;
  return std::none_of(name.begin(), name.end(), IsSeparator);
}

std::optional<std::string> NativePath(std::string_view gamePath) {
  // The system reads a path up to its first NUL: a path holding one would
  // name something other than what was checked.
  if (gamePath.empty() || HasNul(gamePath)) return std::nullopt;
  std::string root;
  std::vector<std::string_view> components;
  if (HasDriveLetter(gamePath)) {
    std::optional<std::string> driveRoot = DriveRoot(gamePath[0]);
    if (!driveRoot) return std::nullopt;
    root = *driveRoot;
    gamePath.remove_prefix(2);
    components = StayBelowRoot(SplitComponents(gamePath));
  } else {
    if (IsSeparator(gamePath[0])) root = "/";
    components = SplitKeepingNativeNames(root, gamePath);
  }
  if (components.empty()) return root.empty() ? "." : root;

  std::string exact = JoinComponents(root, components);
  if (PathExists(exact)) return exact;
  // Usually the folder exists as written and only the last name differs.
  const std::string parent = JoinComponents(root, std::span(components).first(components.size() - 1));
  if (auto entry = ResolveEntry(parent.empty() && !root.empty() ? root : parent, components.back()))
    return JoinNative(parent, *entry);
  if (PathExists(parent.empty() ? "." : parent)) return exact;
  return MatchComponents(std::move(root), components);
}

std::optional<std::string> ExistingPathBelow(const std::string& nativeFolder, std::string_view relative) {
  if (HasNul(relative) || HasNul(nativeFolder)) return std::nullopt;
  const std::vector<std::string_view> components = SplitComponents(relative);
  if (std::find(components.begin(), components.end(), "..") != components.end()) return std::nullopt;
  std::string exact = JoinComponents(nativeFolder, components);
  if (PathExists(exact)) return exact;
  std::string path = nativeFolder;
  for (std::string_view component : components) {
    std::optional<std::string> entry = ResolveEntry(path, component);
    if (!entry) return std::nullopt;
    path = JoinNative(path, *entry);
  }
  return path;
}

void SetDriveRoot(char driveLetter, const std::string& nativeRoot) {
  if (!IsAsciiLetter(driveLetter)) return;
  std::lock_guard lock(driveRootsMutex);
  explicitDriveRoots[DriveIndex(driveLetter)] = nativeRoot;
}

std::optional<std::string> WinePrefixHolding(const std::string& nativeFolder) {
  if (nativeFolder.empty() || HasNul(nativeFolder)) return std::nullopt;
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path absolute = fs::absolute(nativeFolder, error).lexically_normal();
  if (error) return std::nullopt;
  if (std::optional<std::string> prefix = PrefixAbove(absolute)) return prefix;
  // A game folder reached through a link ("~/fallout" to a prefix's drive_c).
  const fs::path real = fs::canonical(absolute, error);
  if (error || real == absolute) return std::nullopt;
  return PrefixAbove(real);
}

void MapDrivesForGameFolder(const std::string& nativeGameFolder) {
  std::string prefix = WinePrefixHolding(nativeGameFolder).value_or("");
  std::lock_guard lock(driveRootsMutex);
  gamePrefix = std::move(prefix);
}

}  // namespace tarnel
