#pragma once
// Copies of slot files kept outside the game folder before anything of ours
// replaces them. The game erases every *.BAK file of a slot folder each time
// it saves into that slot, so copies there would not last.
//
//   ROOT/<game folder's name>-<hash of its full path>/<slot folder>/
//       2026-12-14_09-33-53.123Z_SAVE.DAT      (the UTC time of the copy)
//
// Of each slot file the oldest copy is always kept, and of the others the
// newest `keep`. A copy identical to one already kept is not made again.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tarnel {

struct BackupEntry {
  std::string path;      // absolute path of the copy
  std::string fileName;  // the slot file it copies, "SAVE.DAT"
  std::string utcTime;   // "2026-12-14 09:33:53.123"
  int64_t size = 0;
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
  // A file that does not exist needs no copy. False, with the reason, when
  // the copy could not be made.
  bool Keep(const std::string& gameDir, const std::string& slot, const std::string& slotFile,
            std::string* error) const;

  // The copies of the slot's file named `fileName` (any letter case), newest
  // first.
  std::vector<BackupEntry> List(const std::string& gameDir, const std::string& slot,
                                const std::string& fileName) const;

 private:
  void Prune(const std::string& gameDir, const std::string& slot, const std::string& fileName) const;
};

}  // namespace tarnel
