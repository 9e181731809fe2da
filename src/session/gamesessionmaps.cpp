// GameSession: the map list of the loaded slot and its map save files.
#include "platform/fileprobe.h"
#include "platform/gamepath.h"
#include "savegame/maplist.h"
#include "savegame/savechecks.h"
#include "savegame/sections.h"
#include "savegame/slots.h"
#include "session/gamesession.h"
#include "session/lines.h"

namespace tarnel {

namespace {

// Dereferences the result of Section at once, so a map list section must be present;
// CheckMapNameRemoval tests loaded() before it asks for the names.
const SaveSection& MapListOf(const SaveDatFile& save) { return *save.Section(save::kMapListSection); }

}  // namespace

std::vector<std::string> GameSession::MapNames() const { return MapListNames(MapListOf(save_)); }

// Both names are lowered before comparing, so ARTEMPLE.SAV and artemple.sav count as the same map.
bool GameSession::IsCurrentMap(const std::string& name) const {
  return AsciiLower(name) == AsciiLower(CurrentMapName(save_));
}

// Indexes count from 0 over MapNames: with three names 0 to 2 pass and 3 is refused. The range
// test comes before the last-name test, so a bad index on a one-name list is reported as a bad
// index.
SaveResult GameSession::CheckMapNameRemoval(size_t index) const {
  if (!save_.loaded()) return {"no saved game is loaded"};
  const size_t count = MapNames().size();
  if (index >= count) return {"the map list has no line " + std::to_string(index)};
  if (count == 1) return {"a saved game keeps at least one map; the game refuses a slot without maps"};
  return {};
}

SaveResult GameSession::RemoveMapName(size_t index) {
  SaveResult allowed = CheckMapNameRemoval(index);
  if (!allowed.ok()) return allowed;
  // The title is built before the edit, while the name can still be looked up by its index.
  const std::string removed = "Removed " + MapNames()[index] + " from the map list";
  return Recorded([&] { return SaveHistory::Label{removed}; },
                  [&] {
                    RemoveMapListName(*save_.Section(save::kMapListSection), index);
                    return SaveResult{};
                  });
}

std::optional<std::string> GameSession::MapSavePath(const std::string& name) const {
  // The name is checked before it is joined to the slot folder, so a path is built only for a
  // plain file name.
  if (!IsMapFileName(name)) return std::nullopt;
  const std::string gamePath = SaveGameFolder(gameDir) + "\\" + slotFolder_ + "\\" + name;
  // Messages show the path as the file system names it.
  return NativePath(gamePath).value_or(gamePath);
}

GameSession::OpenedMap GameSession::OpenMapSave(const std::string& name) const {
  OpenedMap opened;
  const std::optional<std::string> path = MapSavePath(name);
  if (!path || IsAutomapName(name)) {
    opened.result = MapOpen::BadName;
    // A path exists here only when the automap test refused the name; otherwise the message has to
    // put the path together from its parts.
    opened.problem = path ? name + " holds the slot's automaps: it is no map save file"
                          : texts.cantFind + ": " + SaveGameFolder(gameDir) + "\\" + slotFolder_ + "\\" + name;
    return opened;
  }
  if (!FileExists(*path)) {
    opened.result = MapOpen::Missing;
    opened.problem = texts.cantFind + ": " + *path;
    return opened;
  }
  const SaveResult loaded = opened.map.Load(*path);
  if (!loaded.ok()) {
    // `result` is left at its initial value, Damaged.
    opened.problem = "This map save file cannot be opened: " + loaded.problem;
    return opened;
  }
  opened.result = MapOpen::Opened;
  opened.notes = LocalRangeNotes(*this, opened.map);
  return opened;
}

SaveResult GameSession::WriteMapSave(MapSave& map, bool overwriteChanged) {
  if (!overwriteChanged) {
    if (Outcome unchanged = map.CheckUnchangedOnDisk(); !unchanged.ok()) return unchanged;
  }
  // `overwriteChanged` skips only the comparison above: the copy is still made, and it has to come
  // before Write, while the old bytes are on disk.
  if (Outcome kept = backups.Keep(gameDir, slotFolder_, map.path); !kept.ok())
    return {map.path + ": not written: " + kept.problem()};
  return map.Write();
}

std::optional<GamFile> GameSession::MapVariableList(const std::string& name) {
  // Only the last extension is replaced: artemple.sav gives maps\artemple.gam. Without a dot,
  // rfind gives npos and substr keeps the whole name.
  const size_t dot = name.rfind('.');
  GamFile list;
  if (!LoadGamFile(list, finder, "maps\\" + name.substr(0, dot) + ".gam").ok()) return std::nullopt;
  return list;
}

std::string GameSession::MapCaption(const MapSave& map) const {
  return tables_.mapsTxt.Value(map.mapNumber, "lookup_name").value_or("");
}

// A negative type fails the first test, so -1 gives "type -1".
std::string GameSession::ScriptTypeName(int8_t type) const {
  // A type the game does not know is shown by its number.
  return type >= 0 && static_cast<size_t>(type) < texts.scriptTypes.size()
             ? texts.scriptTypes[static_cast<size_t>(type)]
             : "type " + std::to_string(type);
}

}  // namespace tarnel
