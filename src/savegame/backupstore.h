#pragma once
// Copies of slot files kept outside the game folder before anything of ours
// replaces them. The game erases every *.BAK file of a slot folder each time
// it saves into that slot, so copies there would not last.
//
//   ROOT/<game folder's name>-<hash of its full path>/<slot>~<hash of slot>/
//       000017_2026-12-14_09-33-53.123Z_SAVE.DAT
//
// Each folder name is a readable prefix (at most 40 characters of
// A-Z a-z 0-9 . _ -, others as "_") and a hash of the exact name, so slot
// folders whose names differ in any byte never share a folder. A copy's name
// starts with its sequence number: one more than the largest of the copies of
// that slot file, so the order of copies is the order they were made in,
// whatever the clock says; the UTC time is only shown. Numbers have no upper
// bound (they are compared by their digits), so every number written is read
// back. A slot file named with other characters is stored as
// "<prefix>~<hash of its lower-case name>".
//
// Of each slot file the first copy (the lowest number) is always kept, and of
// the others the newest `keep`. A copy identical to one already there is not
// made again.
//
// A name in the shape of a copy whose number the store cannot read ("0_...",
// "x1_...", put there by something else) is listed after every other copy;
// it is never pruned, never decides the next number and never stands in for
// a copy of the same bytes.
//
// Copies made before sequence numbers ("2026-12-14_09-33-53.123Z_SAVE.DAT"
// in ROOT/<game>/<slot>/, the slot folder's name as it was) are read from
// that folder when the slot's name is plain, so that the folder was this
// slot's own name. They count as older than every numbered copy, ordered by
// their time among themselves, and are never pruned.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/outcome.h"

namespace tarnel {

struct BackupEntry {
  std::string path;      // absolute path of the copy
  std::string fileName;  // the slot file it copies, "SAVE.DAT"
  std::string utcTime;   // "2026-12-14 09:33:53.123"
  int64_t size = 0;
  // The order of making: the copy's number without leading zeros, "17";
  // empty for a copy from before numbers and for a name the store cannot
  // order.
  std::string sequence;
  bool ordered = true;  // false: a name whose number the store cannot read
};

class BackupStore {
 public:
  explicit BackupStore(std::string rootFolder = DefaultRoot()) : root(std::move(rootFolder)) {}

  std::string root;
  int keep = 20;
  std::function<std::chrono::system_clock::time_point()> clock = [] { return std::chrono::system_clock::now(); };

  // $XDG_DATA_HOME/tarnel/backups
  static std::string DefaultRoot();

  // The folder of one slot of one game folder (a game path or native path).
  std::string SlotFolder(const std::string& gameDir, const std::string& slot) const;

  // Copies the file `slotFile` (a game path) of the slot, as it is on disk,
  // into the store unless an identical copy is there already, then prunes.
  // A file that does not exist needs no copy. Refused, saying why, when the
  // copy could not be made.
  Outcome Keep(const std::string& gameDir, const std::string& slot, const std::string& slotFile) const;

  // The copies of the slot's file named `fileName` (any letter case), newest
  // made first, those the store cannot order last. Only regular files count:
  // a link or a folder in the store is no copy.
  std::vector<BackupEntry> List(const std::string& gameDir, const std::string& slot, const std::string& fileName) const;

  // Whether the copy is still a regular file of its own (no link, folder or
  // device took its place since it was listed).
  static bool IsCopy(const BackupEntry& entry);

 private:
  std::string GameFolder(const std::string& gameDir) const;
  void Prune(const std::string& gameDir, const std::string& slot, const std::string& fileName) const;
};

}  // namespace tarnel
