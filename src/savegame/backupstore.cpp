#include "savegame/backupstore.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/fileprobe.h"
#include "platform/gamepath.h"
#include "platform/xdg.h"

namespace tarnel {

namespace fs = std::filesystem;

namespace {

// "2026-12-14_09-33-53.123Z_": the time of a copy, sortable as text.
constexpr size_t kStampLength = 25;

uint64_t Fnv1a(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string PlainName(std::string_view name) {
  std::string out;
  for (char c : name.substr(0, 40)) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '-' || c == '_';
    out += plain ? c : '_';
  }
  if (out.empty() || out == "." || out == "..") out = "game";
  return out;
}

std::string AbsoluteGameFolder(const std::string& gameDir) {
  const std::string native = NativePath(gameDir).value_or(gameDir);
  std::error_code ec;
  fs::path absolute = fs::weakly_canonical(fs::absolute(native, ec), ec);
  return ec ? native : absolute.string();
}

std::string Stamp(std::chrono::system_clock::time_point when) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d-%02d-%02d.%03dZ_", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms % 1000));
  return text;
}

bool IsStamp(std::string_view name) {
  if (name.size() <= kStampLength) return false;
  static constexpr std::string_view kShape = "dddd-dd-dd_dd-dd-dd.dddZ_";
  for (size_t i = 0; i < kStampLength; ++i) {
    const bool digit = name[i] >= '0' && name[i] <= '9';
    if (kShape[i] == 'd' ? !digit : name[i] != kShape[i]) return false;
  }
  return true;
}

// "2026-12-14_09-33-53.123Z_" as "2026-12-14 09:33:53.123".
std::string ReadableTime(std::string_view stamp) {
  std::string text(stamp.substr(0, 23));
  text[10] = ' ';
  text[13] = ':';
  text[16] = ':';
  return text;
}

bool SameContent(const std::string& path, const std::vector<uint8_t>& bytes) {
  auto copy = ReadWholeFile(path);
  return copy && *copy == bytes;
}

}  // namespace

std::string BackupStore::DefaultRoot() { return XdgDataHome() + "/tarnel/backups"; }

std::string BackupStore::SlotFolder(const std::string& gameDir, const std::string& slot) const {
  const std::string game = AbsoluteGameFolder(gameDir);
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv1a(game)));
  return root + "/" + PlainName(fs::path(game).filename().string()) + "-" + hash + "/" + PlainName(slot);
}

bool BackupStore::Keep(const std::string& gameDir, const std::string& slot, const std::string& slotFile,
                       std::string* error) const {
  auto fail = [error](const std::string& why) {
    if (error) *error = "no backup could be made: " + why;
    return false;
  };
  const std::optional<std::string> native = NativePath(slotFile);
  if (!native) return fail(slotFile + ": no such path or drive");
  std::error_code ec;
  if (!fs::exists(*native, ec)) return true;
  auto bytes = ReadWholeFile(slotFile);
  if (!bytes) return fail("cannot read " + *native);
  const std::string fileName = fs::path(*native).filename().string();
  for (const BackupEntry& entry : List(gameDir, slot, fileName))
    if (entry.size == static_cast<int64_t>(bytes->size()) && SameContent(entry.path, *bytes)) return true;

  const std::string folder = SlotFolder(gameDir, slot);
  fs::create_directories(folder, ec);
  if (ec) return fail("cannot create " + folder + ": " + ec.message());
  auto when = clock();
  std::string target;
  // Two copies in the same millisecond get the next free one.
  for (;; when += std::chrono::milliseconds(1)) {
    target = folder + "/" + Stamp(when) + PlainName(fileName);
    if (!fs::exists(target, ec)) break;
  }
  std::string why;
  if (!WriteNativeFileAtomically(target, *bytes, &why)) return fail(why);
  Prune(gameDir, slot, fileName);
  return true;
}

std::vector<BackupEntry> BackupStore::List(const std::string& gameDir, const std::string& slot,
                                           const std::string& fileName) const {
  std::vector<BackupEntry> entries;
  const std::string folder = SlotFolder(gameDir, slot);
  const std::string wanted = AsciiLower(PlainName(fileName));
  std::error_code ec;
  for (const fs::directory_entry& item : fs::directory_iterator(folder, ec)) {
    const std::string name = item.path().filename().string();
    if (!IsStamp(name) || AsciiLower(name.substr(kStampLength)) != wanted || !item.is_regular_file(ec)) continue;
    const auto size = item.file_size(ec);
    entries.push_back({item.path().string(), name.substr(kStampLength), ReadableTime(name),
                       ec ? -1 : static_cast<int64_t>(size)});
  }
  std::sort(entries.begin(), entries.end(),
            [](const BackupEntry& a, const BackupEntry& b) { return a.path > b.path; });
  return entries;
}

void BackupStore::Prune(const std::string& gameDir, const std::string& slot, const std::string& fileName) const {
  const std::vector<BackupEntry> entries = List(gameDir, slot, fileName);
  const size_t newest = static_cast<size_t>(std::max(keep, 1));
  // entries.back() is the oldest: it stays whatever the setting.
  for (size_t i = newest; i + 1 < entries.size(); ++i) {
    std::error_code ec;
    fs::remove(entries[i].path, ec);
  }
}

}  // namespace tarnel
