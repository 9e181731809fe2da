#include "platform/gamepath.h"

#include <dirent.h>
#include <sys/stat.h>

#include <array>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace tarnel {

namespace {

std::mutex driveRootsMutex;
std::array<std::string, 26> explicitDriveRoots;

char AsciiLowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsAsciiLetter(char c) {
  const char lower = AsciiLowerChar(c);
  return lower >= 'a' && lower <= 'z';
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLowerChar(a[i]) != AsciiLowerChar(b[i])) return false;
  }
  return true;
}

bool HasDriveLetter(std::string_view path) {
  return path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':';
}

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

std::string WinePrefix() {
  const char* prefix = std::getenv("WINEPREFIX");
  if (prefix && *prefix) return prefix;
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.wine";
}

std::optional<std::string> DriveRoot(char driveLetter) {
  {
    std::lock_guard lock(driveRootsMutex);
    const std::string& root = explicitDriveRoots[DriveIndex(driveLetter)];
    if (!root.empty()) return root;
  }
  std::string device = WinePrefix() + "/dosdevices/" + AsciiLowerChar(driveLetter) + ":";
  struct stat info;
  if (stat(device.c_str(), &info) != 0) return std::nullopt;
  return device;
}

std::string JoinNative(const std::string& folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  if (folder.back() == '/') return folder + std::string(name);
  return folder + "/" + std::string(name);
}

// The entry of `folder` equal to `name` but for ASCII letter case; the first
// in byte order when there are several.
std::optional<std::string> FindEntryIgnoringCase(const std::string& folder, std::string_view name) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = readdir(dir)) {
    std::string_view entryName = entry->d_name;
    if (EqualIgnoringAsciiCase(entryName, name) && (!best || entryName < *best)) best = std::string(entryName);
  }
  closedir(dir);
  return best;
}

// Walks the components below `root` ("" for the working directory), taking
// each with its exact case when it exists and its case variant otherwise.
std::string MatchComponents(std::string root, const std::vector<std::string_view>& components) {
  std::string path = std::move(root);
  bool matching = true;
  for (std::string_view component : components) {
    std::string exact = JoinNative(path, component);
    if (!matching || component == ".." || PathExists(exact)) {
      path = std::move(exact);
      continue;
    }
    std::optional<std::string> variant = FindEntryIgnoringCase(path, component);
    matching = variant.has_value();
    path = JoinNative(path, variant ? std::string_view(*variant) : component);
  }
  return path;
}

std::string JoinComponents(std::string root, const std::vector<std::string_view>& components) {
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

bool IsSafeRelativePath(std::string_view path) {
  if (path.empty() || IsAbsoluteGamePath(path)) return false;
  for (std::string_view component : SplitComponents(path)) {
    if (component == "..") return false;
  }
  return true;
}

std::optional<std::string> NativePath(std::string_view gamePath) {
  if (gamePath.empty()) return std::nullopt;
  std::string root;
  if (HasDriveLetter(gamePath)) {
    std::optional<std::string> driveRoot = DriveRoot(gamePath[0]);
    if (!driveRoot) return std::nullopt;
    root = *driveRoot;
    gamePath.remove_prefix(2);
  } else if (IsSeparator(gamePath[0])) {
    root = "/";
  }
  const std::vector<std::string_view> components = SplitComponents(gamePath);
  if (components.empty()) return root.empty() ? "." : root;

  std::string exact = JoinComponents(root, components);
  if (PathExists(exact)) return exact;
  return MatchComponents(std::move(root), components);
}

void SetDriveRoot(char driveLetter, const std::string& nativeRoot) {
  if (!IsAsciiLetter(driveLetter)) return;
  std::lock_guard lock(driveRootsMutex);
  explicitDriveRoots[DriveIndex(driveLetter)] = nativeRoot;
}

}  // namespace tarnel
