/*
 * Keeps a saved game in memory as separate byte sections that can be edited, and turns them back
 * into a file. Load measures the file, tries another count of globals if the layout doesn't fit,
 * then splits it; Write joins the sections again. Both keep a copy of the bytes and section sizes,
 * which Modified compares with and Revert restores from.
 */
#include "savegame/savedat.h"

#include <algorithm>
#include <cstdio>

#include "platform/bytes.h"
#include "platform/fileprobe.h"
#include "savegame/savelayout.h"

namespace tarnel {

namespace {

// The spans borrow the memory of `file` and hold only while it is unchanged. The sizes must come
// from measuring that same file, as nothing is checked here.
SectionSpans Spans(const std::vector<uint8_t>& file, const std::array<size_t, kSectionCount>& sizes) {
  SectionSpans spans;
  size_t pos = 0;
  for (int s = 0; s < kSectionCount; ++s) {
    const size_t n = sizes[static_cast<size_t>(s)];
    spans[static_cast<size_t>(s)] = std::span<const uint8_t>(file.data() + pos, n);
    pos += n;
  }
  return spans;
}

// "0x0000012C"
std::string PidText(int32_t pid) {
  char text[11];
  // The cast shows a negative PID as its eight hex digits, which with "0x" and the NUL fill the 11
  // characters.
  std::snprintf(text, sizeof text, "0x%08X", static_cast<uint32_t>(pid));
  return text;
}

}  // namespace

Outcome CheckSaveSize(uint64_t size) {
  if (size <= kLargestSave) return {};
  return Outcome::Failed(std::to_string(size) + " bytes is too large for a saved game (at most " +
                         std::to_string(kLargestSave) + " bytes)");
}

int32_t SaveDatFile::ItemTypeOf(int32_t pid) const {
  if (const auto it = unknownItemTypes.find(pid); it != unknownItemTypes.end()) return it->second;
  return itemTypeOf ? itemTypeOf(pid) : 0;
}

// The result holds its own copies, so a later Load doesn't alter it. It is empty when itemTypeOf
// is unset and no types were chosen; test it before calling.
std::function<int32_t(int32_t pid)> SaveDatFile::ItemTypeFunction() const {
  return WithUnknownItemTypes(itemTypeOf, unknownItemTypes);
}

// A length past the end is cut: Erase(8, 5) on 10 bytes removes 2.
void SaveSection::Erase(size_t pos, size_t len) {
  if (pos >= bytes.size()) return;
  len = std::min(len, bytes.size() - pos);
  bytes.erase(bytes.begin() + static_cast<ptrdiff_t>(pos), bytes.begin() + static_cast<ptrdiff_t>(pos + len));
}

// A `pos` equal to the size appends. `src` must not point into this section, whose storage may
// move.
void SaveSection::Insert(size_t pos, const uint8_t* src, size_t n) {
  if (pos > bytes.size()) return;
  bytes.insert(bytes.begin() + static_cast<ptrdiff_t>(pos), src, src + n);
}

// Testing `pos` first keeps the unsigned subtraction from wrapping. With 10 bytes, 6 is the last
// position that can be read; 7 answers 0, just like a stored 0.
int32_t SaveSection::GetInt(size_t pos) const {
  if (pos > bytes.size() || bytes.size() - pos < 4) return 0;
  return ReadI32BE(bytes.data() + pos);
}

void SaveSection::SetInt(size_t pos, int32_t value) {
  if (pos > bytes.size() || bytes.size() - pos < 4) return;
  WriteI32BE(bytes.data() + pos, value);
}

int8_t SaveSection::GetByte(size_t pos) const { return pos < bytes.size() ? static_cast<int8_t>(bytes[pos]) : 0; }

// Only the low 8 bits are kept: 300 is stored as 44, and -1 reads back as -1 through GetByte.
void SaveSection::SetByte(size_t pos, int32_t value) {
  if (pos < bytes.size()) bytes[pos] = static_cast<uint8_t>(value);
}

Outcome SaveDatFile::Load(const std::string& savePath, int perkBlocks) {
  // Everything from the former save goes first, so that any failed return below leaves loaded()
  // false.
  for (SaveSection& section : sections) section.bytes.clear();
  path.clear();
  original_.clear();
  countNote.clear();
  unknownItemTypes.clear();
  itemNotes.clear();
  faults.clear();
  loadedGlobalCount = 0;
  // A file far larger than a saved game is not read into memory.
  if (const std::optional<uint64_t> fileSize = FileSize(savePath)) {
    if (Outcome fits = CheckSaveSize(*fileSize); !fits.ok()) return Outcome::Failed(savePath + ": " + fits.problem());
  }
  auto stamped = ReadStampedFile(savePath, kLargestSave);
  if (!stamped) return Outcome::Failed(savePath + ": the file cannot be read");
  std::optional<std::vector<uint8_t>> file = std::move(stamped->bytes);
  int32_t count = globalVariableCount;
  UnknownItemSearch unknown = FindUnknownItemTypes(*file, count, itemTypeOf, hasItemPrototype, perkBlocks);
  SaveLayout layout = MeasureSave(*file, count, WithUnknownItemTypes(itemTypeOf, unknown.chosen), perkBlocks);
  // A wrong count can still measure, so the rules are asked too. If the search finds no other
  // count, the first layout stays, and a file that measured is loaded with its faults.
  if (!layout.ok() || !CheckSaveLayout(Spans(*file, layout.sizes)).empty()) {
    if (auto found = FindGlobalCount(*file, globalVariableCount, itemTypeOf, perkBlocks, hasItemPrototype)) {
      count = *found;
      // The types must be searched anew: each global more moves the player section by 8 bytes, 4
      // for each copy, so other bytes are read as PIDs.
      unknown = FindUnknownItemTypes(*file, count, itemTypeOf, hasItemPrototype, perkBlocks);
      layout = MeasureSave(*file, count, WithUnknownItemTypes(itemTypeOf, unknown.chosen), perkBlocks);
    }
  }
  if (!layout.ok()) return Outcome::Failed(savePath + ": " + layout.measured.problem());
  if (count != globalVariableCount)
    countNote = "this save holds " + std::to_string(count) + " global variables, vault13.gam names " +
                std::to_string(globalVariableCount);
  unknownItemTypes = unknown.chosen;
  for (const auto& [pid, type] : unknownItemTypes)
    itemNotes.push_back("item " + PidText(pid) + " has no prototype in this game; read as a " +
                        std::to_string(InventoryEntrySize(type).value_or(0)) + "-byte entry");
  // A search that doesn't fit chooses no types, so this note never joins those above.
  if (!unknown.fits)
    itemNotes.push_back("item " + PidText(unknown.firstUnknown) +
                        " has no prototype in this game, and no entry size of 92, 96 or 100 bytes makes the save fit");
  loadedGlobalCount = count;
  faults = CheckSaveLayout(Spans(*file, layout.sizes));
  // Must come before the move below, which empties *file.
  Split(*file, layout.sizes);
  original_ = std::move(*file);
  originalSizes_ = layout.sizes;
  originalStamp_ = stamped->stamp;
  // Set last, because loaded() goes by the path.
  path = savePath;
  return {};
}

// Loses no bytes, as the measured size of section 17 takes in all that follows the traits.
void SaveDatFile::Split(const std::vector<uint8_t>& bytes, const std::array<size_t, kSectionCount>& sizes) {
  size_t pos = 0;
  for (int s = 0; s < kSectionCount; ++s) {
    const size_t n = sizes[static_cast<size_t>(s)];
    sections[static_cast<size_t>(s)].Assign(bytes.data() + pos, n);
    pos += n;
  }
}

std::vector<uint8_t> SaveDatFile::Bytes() const {
  std::vector<uint8_t> out;
  size_t total = 0;
  for (const SaveSection& section : sections) total += section.bytes.size();
  out.reserve(total);
  for (const SaveSection& section : sections) out.insert(out.end(), section.bytes.begin(), section.bytes.end());
  return out;
}

uint64_t SaveDatFile::ByteCount() const {
  uint64_t total = 0;
  for (const SaveSection& section : sections) total += section.bytes.size();
  return total;
}

Outcome SaveDatFile::CheckUnchangedOnDisk() const {
  if (!loaded()) return {};
  return CheckUnchanged(path, originalStamp_, original_);
}

Outcome SaveDatFile::Write(const std::string& savePath) {
  if (Outcome fits = CheckSaveSize(ByteCount()); !fits.ok())
    return Outcome::Failed(savePath + ": not written: " + fits.problem());
  std::vector<uint8_t> bytes = Bytes();
  if (Outcome written = WriteFileAtomically(savePath, bytes, &originalStamp_); !written.ok()) return written;
  // Renewed only after a successful write, so a failed one leaves Modified and Revert working from
  // the earlier bytes. Bytes and sizes must change together, or Revert would cut at the wrong
  // places.
  original_ = std::move(bytes);
  for (int s = 0; s < kSectionCount; ++s)
    originalSizes_[static_cast<size_t>(s)] = sections[static_cast<size_t>(s)].bytes.size();
  return {};
}

bool SaveDatFile::Modified() const {
  size_t pos = 0;
  for (const SaveSection& section : sections) {
    const size_t n = section.bytes.size();
    // The length test comes first, so `pos` never passes the end of original_ and the subtraction
    // can't wrap.
    if (original_.size() - pos < n ||
        !std::equal(section.bytes.begin(), section.bytes.end(), original_.begin() + static_cast<ptrdiff_t>(pos)))
      return true;
    pos += n;
  }
  // Catches bytes missing at the end: 96 matching bytes against an original of 100 count as
  // modified.
  return pos != original_.size();
}

void SaveDatFile::Revert() {
  if (!loaded()) return;
  Split(original_, originalSizes_);
  // Unlike the check in Load, this overload walks the inventory too when item types are available.
  faults = CheckSaveLayout(*this);
}

// Follows the current sizes: inserting 92 bytes into section 6 moves the starts of sections 7 to
// 27 by 92.
int32_t SaveDatFile::SectionOffset(int s) const {
  if (s < 0 || s >= kSectionCount) return 0;
  int64_t offset = 0;
  for (int i = 0; i < s; ++i) offset += sections[static_cast<size_t>(i)].size();
  return static_cast<int32_t>(offset);
}

}  // namespace tarnel
