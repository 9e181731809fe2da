#include "savegame/backupstore.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>

#include "platform/fileprobe.h"
#include "platform/gamepath.h"
#include "platform/xdg.h"

namespace tarnel {

namespace fs = std::filesystem;

namespace {

// "2026-12-14_09-33-53.123Z_": the time of a copy.
constexpr size_t kStampLength = 25;
// A copy's number is written with at least this many digits, and read with
// as many as its name holds: numbers are compared by their digits, so no
// number the store writes is too large to read back.
constexpr size_t kSequenceDigits = 6;
// The readable part of a folder or file name in the store.
constexpr size_t kPrefixLength = 40;
// Between the readable part of a name and the hash of the exact name; not a
// plain character, so a hashed name never equals a plain one.
constexpr char kHashMark = '~';

uint64_t Fnv1a(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string Hex(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

bool IsPlainCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
}

std::string PlainName(std::string_view name) {
  std::string out;
  for (char c : name.substr(0, kPrefixLength)) out += IsPlainCharacter(c) ? c : '_';
  if (out.empty() || out == "." || out == "..") out = "game";
  return out;
}

// A name that PlainName leaves as it is.
bool IsPlain(std::string_view name) { return PlainName(name) == name; }

// "SLOT01~<hash>": one folder per exact slot folder name.
std::string SlotFolderName(std::string_view slot) { return PlainName(slot) + kHashMark + Hex(Fnv1a(slot)); }

// The slot file's part of a copy's name. Slot files are game files, found
// without regard to letter case, so the hash is of the lower-case name.
std::string StoredFileName(std::string_view fileName) {
  return IsPlain(fileName) ? std::string(fileName) : PlainName(fileName) + kHashMark + Hex(Fnv1a(AsciiLower(fileName)));
}

std::string AbsoluteGameFolder(const std::string& gameDir) {
  const std::string native = NativePath(gameDir).value_or(gameDir);
  std::error_code ec;
  fs::path absolute = fs::weakly_canonical(fs::absolute(native, ec), ec);
  return ec ? native : absolute.string();
}

// The time shown for a copy; a clock before 1970 or after 9999 shows the
// nearest of those years, so that every name has the same shape.
std::string Stamp(std::chrono::system_clock::time_point when) {
  constexpr int64_t kLastMillisecond = 253402300799999;  // 9999-12-31 23:59:59.999
  const int64_t ms = std::clamp<int64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count(), 0, kLastMillisecond);
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  const int millis = static_cast<int>(ms % 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d-%02d-%02d.%03dZ_", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
  return text;
}

// A copy's number as written in its name: "000017_".
std::string Sequence(const std::string& number) {
  const std::string zeros(number.size() < kSequenceDigits ? kSequenceDigits - number.size() : 0, '0');
  return zeros + number + "_";
}

// Numbers as their digits without leading zeros: the longer is the larger.
bool SequenceLess(const std::string& a, const std::string& b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

std::string NextSequence(std::string number) {
  for (size_t i = number.size(); i-- > 0;) {
    if (number[i] != '9') {
      ++number[i];
      return number;
    }
    number[i] = '0';
  }
  return "1" + number;
}

// The digits of a copy's number without leading zeros; nullopt for text the
// store cannot order (no digits, other characters, or zero).
std::optional<std::string> ReadSequence(std::string_view text) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const size_t first = text.find_first_not_of('0');
  if (first == std::string_view::npos) return std::nullopt;
  return std::string(text.substr(first));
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

// A copy's name taken apart: "000017_" (absent in copies from before
// numbers), the stamp, the stored file name.
struct CopyName {
  std::string sequence;
  bool ordered = true;
  std::string_view stamp, file;
};

std::optional<CopyName> ParseCopyName(std::string_view name, bool numbered) {
  CopyName parts;
  if (numbered) {
    // Whatever stands before the first "_": a name in the shape of a copy
    // whose number cannot be read is still listed, after every other copy.
    const size_t end = name.find('_');
    if (end == 0 || end == std::string_view::npos) return std::nullopt;
    const std::optional<std::string> number = ReadSequence(name.substr(0, end));
    parts.ordered = number.has_value();
    if (number) parts.sequence = *number;
    name.remove_prefix(end + 1);
  }
  if (!IsStamp(name)) return std::nullopt;
  parts.stamp = name.substr(0, kStampLength);
  parts.file = name.substr(kStampLength);
  return parts;
}

bool IsRegularFile(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() == fs::file_type::regular;
}

// The copies in `folder` of the file stored as `stored`, named with numbers
// or in the naming from before them.
void AddCopies(const std::string& folder, const std::string& stored, bool numbered, std::vector<BackupEntry>& entries) {
  const std::string wanted = AsciiLower(stored);
  std::error_code ec;
  for (const fs::directory_entry& item : fs::directory_iterator(folder, ec)) {
    const std::string name = item.path().filename().string();
    const std::optional<CopyName> parts = ParseCopyName(name, numbered);
    if (!parts || AsciiLower(parts->file) != wanted || !IsRegularFile(item.path())) continue;
    std::error_code sizeError;
    const auto size = fs::file_size(item.path(), sizeError);
    entries.push_back({item.path().string(), std::string(parts->file), ReadableTime(parts->stamp),
                       sizeError ? -1 : static_cast<int64_t>(size), parts->sequence, parts->ordered});
  }
}

bool SameContent(const std::string& path, const std::vector<uint8_t>& bytes) {
  auto copy = ReadWholeFile(path);
  return copy && *copy == bytes;
}

}  // namespace

std::string BackupStore::DefaultRoot() { return XdgDataHome() + "/tarnel/backups"; }

std::string BackupStore::GameFolder(const std::string& gameDir) const {
  const std::string game = AbsoluteGameFolder(gameDir);
  return root + "/" + PlainName(fs::path(game).filename().string()) + "-" + Hex(Fnv1a(game));
}

std::string BackupStore::SlotFolder(const std::string& gameDir, const std::string& slot) const {
  return GameFolder(gameDir) + "/" + SlotFolderName(slot);
}

bool BackupStore::IsCopy(const BackupEntry& entry) { return IsRegularFile(entry.path); }

Outcome BackupStore::Keep(const std::string& gameDir, const std::string& slot, const std::string& slotFile) const {
  auto fail = [](const std::string& why) { return Outcome::Failed("no backup could be made: " + why); };
  const std::optional<std::string> native = NativePath(slotFile);
  if (!native) return fail(slotFile + ": no such path or drive");
  std::error_code ec;
  if (!fs::exists(*native, ec)) return {};
  auto bytes = ReadWholeFile(slotFile);
  if (!bytes) return fail("cannot read " + *native);
  const std::string fileName = fs::path(*native).filename().string();
  const std::vector<BackupEntry> entries = List(gameDir, slot, fileName);
  std::string last = "0";
  // A name the store cannot order neither stands in for a copy nor decides
  // the next number.
  for (const BackupEntry& entry : entries) {
    if (!entry.ordered) continue;
    if (entry.size == static_cast<int64_t>(bytes->size()) && SameContent(entry.path, *bytes)) return {};
    if (SequenceLess(last, entry.sequence)) last = entry.sequence;
  }

  const std::string folder = SlotFolder(gameDir, slot);
  fs::create_directories(folder, ec);
  if (ec) return fail("cannot create " + folder + ": " + ec.message());
  const std::string stamp = Stamp(clock());
  std::string target;
  // A name taken by something that is no copy (a link, a folder) is passed.
  for (std::string number = NextSequence(last);; number = NextSequence(number)) {
    target = folder + "/" + Sequence(number) + stamp + StoredFileName(fileName);
    if (!fs::exists(fs::symlink_status(target, ec))) break;
  }
  if (Outcome written = WriteNativeFileAtomically(target, *bytes); !written.ok()) return fail(written.problem());
  Prune(gameDir, slot, fileName);
  return {};
}

std::vector<BackupEntry> BackupStore::List(const std::string& gameDir, const std::string& slot,
                                           const std::string& fileName) const {
  std::vector<BackupEntry> entries;
  AddCopies(SlotFolder(gameDir, slot), StoredFileName(fileName), true, entries);
  // The folder of copies from before numbers was named PlainName(slot): it
  // is this slot's own only when that is the slot's exact name.
  if (IsPlain(slot) && IsPlain(fileName)) AddCopies(GameFolder(gameDir) + "/" + slot, fileName, false, entries);
  // Numbered copies newest first, then those from before numbers by their
  // time, then names the store cannot order.
  std::sort(entries.begin(), entries.end(), [](const BackupEntry& a, const BackupEntry& b) {
    if (a.ordered != b.ordered) return a.ordered;
    if (a.sequence != b.sequence) return SequenceLess(b.sequence, a.sequence);
    return a.path > b.path;
  });
  return entries;
}

void BackupStore::Prune(const std::string& gameDir, const std::string& slot, const std::string& fileName) const {
  std::vector<BackupEntry> numbered = List(gameDir, slot, fileName);
  std::erase_if(numbered, [](const BackupEntry& e) { return e.sequence.empty(); });
  const size_t newest = static_cast<size_t>(std::max(keep, 1));
  // numbered.back() is the first copy made: it stays whatever the setting.
  for (size_t i = newest; i + 1 < numbered.size(); ++i) {
    std::error_code ec;
    fs::remove(numbered[i].path, ec);
  }
}

}  // namespace tarnel
