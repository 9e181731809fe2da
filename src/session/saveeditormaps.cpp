// SaveEditor: the map list of the loaded slot and its map save files.
#include "platform/fileprobe.h"
#include "platform/gamepath.h"
#include "savegame/maplist.h"
#include "savegame/savechecks.h"
#include "savegame/sections.h"
#include "savegame/slots.h"
#include "session/lines.h"
#include "session/saveeditor.h"

namespace tarnel {

namespace {

// The reference points into the save, so names read through it follow each edit of the list.
const SaveSection& MapListOf(const SaveDatFile& save) { return *save.Section(save::kMapListSection); }

}  // namespace

std::vector<std::string> SaveEditor::MapNames() const { return MapListNames(MapListOf(save_)); }

// Case does not matter for ASCII letters, so names that differ only in case mean the same map.
bool SaveEditor::IsCurrentMap(const std::string& name) const {
  return AsciiLower(name) == AsciiLower(CurrentMapName(save_));
}

// Changes nothing, so it can be asked before a removal is offered. The loaded test comes first
// because the names are read from the save. In a list of one name index 0 passes the range test
// and is refused by the count.
Outcome SaveEditor::CheckMapNameRemoval(size_t index) const {
  if (!save_.loaded()) return Outcome::Failed("no saved game is loaded");
  const size_t count = MapNames().size();
  if (index >= count) return Outcome::Failed("the map list has no line " + std::to_string(index));
  if (count == 1) return Outcome::Failed("a saved game keeps at least one map; the game refuses a slot without maps");
  return {};
}

// Runs the check itself, so a caller need not have asked before. Only the list in the save
// changes; the map save file on disk is not touched.
Outcome SaveEditor::RemoveMapName(size_t index) {
  Outcome allowed = CheckMapNameRemoval(index);
  if (!allowed.ok()) return allowed;
  // The name is read before the removal, after which the index would no longer stand for it.
  const std::string removed = "Removed " + MapNames()[index] + " from the map list";
  return Recorded([&] { return SaveHistory::Label{removed}; }, SaveChange{false, {}, {save::kMapListSection}},
                  [&] {
                    RemoveMapListName(*save_.Section(save::kMapListSection), index);
                    return Outcome{};
                  });
}

// A name that is no map file name gives no path, so it never becomes part of one. If no native
// path can be found, the game's own form with backslashes is returned.
std::optional<std::string> SaveEditor::MapSavePath(const std::string& name) const {
  if (!IsMapFileName(name)) return std::nullopt;
  const std::string gamePath = SaveGameFolder(install_.gameDir()) + "\\" + slotFolder_ + "\\" + name;
  // Messages show the path as the file system names it.
  return NativePath(gamePath).value_or(gamePath);
}

// Sorts out a bad name, then a missing file, then a failed load, each with its own message. The
// notes are filled only for a map that opened.
SaveEditor::OpenedMap SaveEditor::OpenMapSave(const std::string& name) const {
  OpenedMap opened;
  const std::optional<std::string> path = MapSavePath(name);
  if (!path || IsAutomapName(name)) {
    opened.result = MapOpen::BadName;
    opened.problem =
        path ? name + " holds the slot's automaps: it is no map save file"
             : install_.texts().cantFind + ": " + SaveGameFolder(install_.gameDir()) + "\\" + slotFolder_ + "\\" + name;
    return opened;
  }
  if (!FileExists(*path)) {
    opened.result = MapOpen::Missing;
    opened.problem = install_.texts().cantFind + ": " + *path;
    return opened;
  }
  const Outcome loaded = opened.map.Load(*path);
  if (!loaded.ok()) {
    // Only the message is set here; the result keeps the value OpenedMap starts with.
    opened.problem = "This map save file cannot be opened: " + loaded.problem();
    return opened;
  }
  opened.result = MapOpen::Opened;
  opened.notes = LocalRangeNotes(install_, opened.map);
  return opened;
}

// The order matters: first the file on disk is compared, then backed up, then written. Asking to
// overwrite skips only the comparison, never the backup. This write makes no history step.
Outcome SaveEditor::WriteMapSave(MapSave& map, bool overwriteChanged) const {
  if (!overwriteChanged) {
    if (Outcome unchanged = map.CheckUnchangedOnDisk(); !unchanged.ok()) return unchanged;
  }
  // Without a backup nothing is written, so the file on disk stays as it is.
  if (Outcome kept = install_.KeepBackup(slotFolder_, map.path); !kept.ok())
    return Outcome::Failed(map.path + ": not written: " + kept.problem());
  return map.Write();
}

}  // namespace tarnel
