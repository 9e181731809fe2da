#pragma once
// SAVE.DAT: a 30051-byte header followed by what the game's save functions
// write, one after another, with no sizes or markers of their own. The file
// is split into 28 sections; section 0 is the header, section s (1 to 27) is
// shown to the user as "Function" s - 1.
//
//   0  header 30051          9  tag skills 16          17  the rest of the file
//   1  empty                 10 empty                  18..27 empty
//   2  4 bytes               11 perks 256 per block
//   3  globals 4G + 1        12 combat: 4, or 32 + 4M in combat
//   4  map list              13 empty
//   5  globals again 4G + 1  14 skill points, level, experience... 20
//   6  player + inventory    15 event queue
//   7  stats 372             16 traits 8
//   8  kill counters 60
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/fileprobe.h"
#include "platform/outcome.h"
#include "savegame/savechecks.h"
#include "savegame/savelayout.h"

namespace tarnel {

inline constexpr int kSectionCount = 28;
inline constexpr size_t kHeaderSize = 30051;
// The game's saves are some 40 KB; a file far larger is no saved game: it is
// not read, and no edit may write one.
inline constexpr uint64_t kLargestSave = 16 << 20;

// Refused, saying why, when a file of `size` bytes is too large for a saved
// game.
Outcome CheckSaveSize(uint64_t size);

// One section's bytes. Reads outside the used size answer 0, writes there
// are ignored.
class SaveSection {
 public:
  std::vector<uint8_t> bytes;

  int32_t size() const { return static_cast<int32_t>(bytes.size()); }
  uint8_t* data() { return bytes.data(); }
  const uint8_t* data() const { return bytes.data(); }

  void Resize(size_t n) { bytes.assign(n, 0); }
  void Assign(const uint8_t* src, size_t n) { bytes.assign(src, src + n); }
  void Erase(size_t pos, size_t len);
  void Insert(size_t pos, const uint8_t* src, size_t n);
  int32_t GetInt(size_t pos) const;
  void SetInt(size_t pos, int32_t value);
  int8_t GetByte(size_t pos) const;
  void SetByte(size_t pos, int32_t value);
};

class SaveDatFile {
 public:
  std::array<SaveSection, kSectionCount> sections;
  std::string path;

  // Links set by the initialisation: the number of global variables (from
  // data\vault13.gam) and the item type code of a prototype (offset 32 of
  // the item prototype; 0 when unknown).
  int32_t globalVariableCount = 0;
  std::function<int32_t(int32_t pid)> itemTypeOf;
  // Whether the game holds an item prototype for a PID; unset, every PID
  // counts as known and is sized through itemTypeOf alone.
  std::function<bool(int32_t pid)> hasItemPrototype;

  // Reads the file into the sections. A damaged file leaves the model empty
  // (no sections, no path) and answers what is wrong. When the count of
  // global variables does not fit the file, the count the file holds is
  // found and used (see countNote). Inventory entries whose PID has no item
  // prototype are read at the entry size that makes the save fit (see
  // FindUnknownItemTypes and itemNotes). A file that measures but breaks a
  // layout rule is loaded, its faults in `faults`.
  Outcome Load(const std::string& savePath, int perkBlocks = 1);

  // Writes the sections in order over `savePath` through a complete
  // temporary file renamed into place; refused when they make a file larger
  // than kLargestSave. Other checks and backups are the caller's.
  Outcome Write(const std::string& savePath);

  // The sections written back to back, and their length.
  std::vector<uint8_t> Bytes() const;
  uint64_t ByteCount() const;

  // Whether the file at `path` is still the one read or last written (see
  // CheckUnchanged); always so while nothing is loaded.
  Outcome CheckUnchangedOnDisk() const;

  // The number of global variables the loaded file holds.
  int32_t loadedGlobalCount = 0;
  // Set when that count is not the variable list's.
  std::string countNote;
  // The item type code each PID without item prototype in the loaded
  // inventory is read as (0: 92 bytes, 5: 96, 3: 100), and one line per such
  // PID saying so.
  UnknownItemTypes unknownItemTypes;
  std::vector<std::string> itemNotes;
  // The item type of a PID as the save was read: the type chosen for a PID
  // without prototype, itemTypeOf's answer for any other.
  int32_t ItemTypeOf(int32_t pid) const;
  std::function<int32_t(int32_t pid)> ItemTypeFunction() const;
  // Layout rules the file broke as it was read.
  std::vector<LayoutFault> faults;

  // Whether the sections differ from the bytes read or last written.
  bool Modified() const;
  // The sections as they were read or last written, and their faults.
  void Revert();

  bool loaded() const { return !path.empty(); }
  int32_t SectionOffset(int s) const;
  int32_t GetInt(int s, size_t pos) const { return Section(s) ? Section(s)->GetInt(pos) : 0; }
  void SetInt(int s, size_t pos, int32_t value) {
    if (SaveSection* b = Section(s)) b->SetInt(pos, value);
  }
  int8_t GetByte(int s, size_t pos) const { return Section(s) ? Section(s)->GetByte(pos) : 0; }
  void SetByte(int s, size_t pos, int32_t value) {
    if (SaveSection* b = Section(s)) b->SetByte(pos, value);
  }
  int32_t size(int s) const { return Section(s) ? Section(s)->size() : 0; }

  SaveSection* Section(int s) { return s >= 0 && s < kSectionCount ? &sections[static_cast<size_t>(s)] : nullptr; }
  const SaveSection* Section(int s) const {
    return s >= 0 && s < kSectionCount ? &sections[static_cast<size_t>(s)] : nullptr;
  }

 private:
  std::vector<uint8_t> original_;
  std::array<size_t, kSectionCount> originalSizes_{};
  FileStamp originalStamp_;
  void Split(const std::vector<uint8_t>& bytes, const std::array<size_t, kSectionCount>& sizes);
};

}  // namespace tarnel
