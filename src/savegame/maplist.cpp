/*
 * Steps through a counted run of NUL-ended names. MapListWalk keeps the position, and NameStarts
 * turns one full walk into offsets, from which the names are listed or one is cut out. The names
 * really walked, not the stored count alone, decide how many there are. CurrentMapName reads a
 * separate fixed-length field of the header section.
 */
#include "savegame/maplist.h"

#include <algorithm>

#include "platform/bytes.h"

namespace tarnel {

MapListWalk::MapListWalk(std::span<const uint8_t> bytes) : bytes_(bytes) {
  if (bytes.size() >= 4) count_ = ReadI32BE(bytes.data());
}

std::optional<std::string_view> MapListWalk::Next(size_t longest) {
  if (finished() || at_ >= bytes_.size()) return std::nullopt;
  const size_t room = bytes_.size() - at_;
  const auto first = bytes_.begin() + static_cast<ptrdiff_t>(at_);
  // With a longest of 12, up to 13 bytes are searched, which leaves room for the NUL. The
  // comparison comes first so that 1 is never added to the default, the largest size_t.
  const auto last = first + static_cast<ptrdiff_t>(longest < room ? longest + 1 : room);
  const auto nul = std::find(first, last, 0);
  if (nul == last) return std::nullopt;
  const std::string_view name(reinterpret_cast<const char*>(bytes_.data() + at_), static_cast<size_t>(nul - first));
  at_ += name.size() + 1;
  ++walked_;
  return name;
}

namespace {

// Where each name starts, and the end of the last one's NUL.
std::vector<size_t> NameStarts(const SaveSection& section) {
  std::vector<size_t> starts;
  MapListWalk walk(section.bytes);
  for (size_t at = walk.end(); walk.Next(); at = walk.end()) starts.push_back(at);
  // n names give n + 1 offsets: "A" and "BC" give 4, 6 and 9.
  starts.push_back(walk.end());
  return starts;
}

}  // namespace

std::vector<std::string> MapListNames(const SaveSection& section) {
  const std::vector<size_t> starts = NameStarts(section);
  std::vector<std::string> names;
  for (size_t n = 0; n + 1 < starts.size(); ++n)
    names.emplace_back(section.bytes.begin() + static_cast<ptrdiff_t>(starts[n]),
                       section.bytes.begin() + static_cast<ptrdiff_t>(starts[n + 1] - 1));
  return names;
}

bool RemoveMapListName(SaveSection& section, size_t index) {
  const std::vector<size_t> starts = NameStarts(section);
  if (index + 1 >= starts.size()) return false;
  section.Erase(starts[index], starts[index + 1] - starts[index]);
  // One offset is the end and one name is gone, hence 2 less. A count of 5 with only 3 names found
  // becomes 2.
  section.SetInt(0, static_cast<int32_t>(starts.size() - 2));
  return true;
}

std::string CurrentMapName(const SaveDatFile& save) {
  using tarnel::save::kCurrentMapLength;
  using tarnel::save::kCurrentMapOffset;
  const SaveSection* header = save.Section(tarnel::save::kHeaderSection);
  std::string name;
  // A name that fills the whole field needs no NUL.
  for (size_t i = kCurrentMapOffset; i < kCurrentMapOffset + kCurrentMapLength && i < header->bytes.size(); ++i) {
    if (header->bytes[i] == 0) break;
    name += static_cast<char>(header->bytes[i]);
  }
  return name;
}

}  // namespace tarnel
