#pragma once
// The loaded saved game and its editing, on top of a GameInstall: the save,
// its path and slot folder, its history and every edit the windows and
// tarnel-cli make to it. The save is read through const views; every change
// is one of the operations below, and each tells the subscribers what it
// changed (savechange.h), so that the windows showing a field follow it.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/gamecheck.h"
#include "savegame/fieldcatalog.h"
#include "savegame/inventory.h"
#include "savegame/mapsave.h"
#include "savegame/savedat.h"
#include "session/charactersheet.h"
#include "session/gameinstall.h"
#include "session/savechange.h"
#include "session/savechangesubscribers.h"
#include "session/savehistory.h"

namespace tarnel {

class SaveEditor {
 public:
  // Edits the saves of `install`, which outlives the editor.
  explicit SaveEditor(GameInstall& install);
  SaveEditor(const SaveEditor&) = delete;
  SaveEditor& operator=(const SaveEditor&) = delete;

  const GameInstall& install() const { return install_; }
  GameInstall& install() { return install_; }

  // The loaded saved game, read through these and changed only through the
  // edits below.
  const SaveDatFile& save() const { return save_; }
  const std::string& savePath() const { return savePath_; }
  const std::string& slotFolder() const { return slotFolder_; }  // as on disk

  // Every change of the loaded save is told to the subscribers, after the
  // operation made it, in the order they subscribed.
  using Token = SaveChangeSubscribers::Token;
  Token Subscribe(std::function<void(const SaveChange&)> subscriber);
  void Unsubscribe(Token token);

  // Loads the slot folder `slot` of the game folder, as FindSlotFolder finds
  // it: count detection and layout faults as SaveDatFile's Load gives them.
  // On failure the model is empty.
  Outcome OpenSlot(const std::string& slot);
  // Leaves no slot loaded: the model empty, no slot folder, no history.
  void CloseSlot();
  // Whether the loaded save differs from its file: its bytes against those
  // read or last written.
  bool HasUnsavedEdits() const;
  // Layout faults of the loaded save as it would be written now, a section
  // that would not read back at its size among them.
  std::vector<LayoutFault> CheckLoadedSave() const;
  // Whether the loaded save's file on disk is still the one opened or last
  // written; else a change on disk saying how it differs (size,
  // modification time, bytes, or another file in its place) in a sentence
  // naming the file.
  Outcome CheckLoadedSaveUnchanged() const;
  // Writes the loaded save over its file: refused when it would be larger
  // than a saved game may be, when the bytes break a layout rule unless
  // `acceptFaults`, and when the file on disk changed since it was opened
  // (changedOnDisk set) unless `overwriteChanged`; the file on disk goes to
  // the backup store first, and a failed copy stops the write.
  Outcome WriteLoadedSave(bool acceptFaults, bool overwriteChanged = false);
  // Drops every edit of the loaded save: its bytes and faults as read or
  // last written.
  void RevertLoadedSave();
  // Puts `bytes` in place of section `section` (0 to 27) of the loaded save,
  // whatever their length, unless they make the save larger than a saved
  // game may be or make a layout rule fail that held before: then the save
  // is unchanged and the problem names the rules.
  // Bytes that leave fewer rules broken are taken. `save.faults` becomes the
  // faults of the save as it is now (CheckLoadedSave), so a section that
  // would no longer read back at its new size is warned about and stops a
  // write like any broken rule.
  Outcome ApplySection(int section, std::span<const uint8_t> bytes);
  // The copies of the loaded slot's SAVE.DAT in the backup store
  // (GameInstall::SlotBackups).
  std::vector<BackupEntry> LoadedSlotBackups() const;
  // Puts a copy back over the SAVE.DAT of slot folder `slot` (FindSlotFolder)
  // through the same safe write (the current file, whatever it holds,
  // is backed up first) and loads that slot. Refused, the slot's file
  // untouched, when CheckBackup gives a problem, or faults and not
  // `acceptFaults`.
  Outcome RestoreBackup(const std::string& slot, const BackupEntry& entry, bool acceptFaults);
  // The number of global variables: the loaded save's, else the variable
  // list's.
  uint32_t GlobalCount() const;

  // The loaded save's fields by key (fieldcatalog.h), global variables up to
  // GlobalCount. Edits go through these, for the windows and tarnel-cli
  // alike: a key that names no field or a value outside the field's range
  // is a bad argument, a field whose bytes the save does not hold (the world
  // map in this game's saves) refused; the save unchanged either way.
  std::optional<SaveField> Field(std::string_view key) const;
  std::vector<SaveField> Fields() const;
  int32_t FieldInt(std::string_view key) const;
  std::string FieldText(std::string_view key) const;
  Outcome SetFieldInt(std::string_view key, int64_t value);
  Outcome SetFieldText(std::string_view key, std::string_view text);
  // Global variable `variable`, both copies.
  Outcome SetGlobal(uint32_t variable, int64_t value);
  // Leaves the loaded save outside combat: the combat section becomes the
  // state word alone. Refused when it already is.
  Outcome ClearCombat();
  // The thumbnail's 224 x 133 palette indices, zeros where the header ends.
  std::vector<uint8_t> ThumbnailPixels() const;

  // The world map's city record at `record` (MeasureWorldMap), line `line`
  // as lbCity shows it (CityLineOffset): its value, and setting it.
  int32_t CityLineValue(size_t record, size_t line) const;
  Outcome SetCityLineValue(size_t record, size_t line, int32_t value);
  // Marks every city of the world map uncovered; answers how many states
  // were written.
  size_t RevealWorldMap();

  // The player's inventory in the loaded save, through the item prototypes.
  ItemPrototypeLookup ItemPrototypes() const;
  InventoryWalk Inventory() const;
  // Runs `edit` on a copy of section 6 and keeps the result only when the
  // edit succeeded and the inventory still walks to the section's end; the
  // problem otherwise, the save unchanged.
  Outcome EditInventory(
      const std::function<bool(SaveSection& player, const std::vector<InventoryEntry>& entries)>& edit);
  // Appends a top-level entry of `words`; `created` receives its index.
  Outcome AddItem(const ItemWords& words, std::optional<int>* created = nullptr);
  // Appends a top-level entry of prototype `pid`, from the template of its
  // type, with `quantity` when given.
  Outcome AddItemOfPrototype(int32_t pid, std::optional<int32_t> quantity);
  // Sets the quantity of entry `index`.
  Outcome SetEntryQuantity(size_t index, int32_t quantity);
  // Writes `words` over entry `index` (ApplyItemWords).
  Outcome ApplyEntryWords(size_t index, const ItemWords& words);
  // Removes inventory entry `index` with every entry inside it.
  Outcome RemoveEntry(size_t index);

  // The player of the loaded save as the game shows it; see
  // saveeditorsheet.cpp.
  PlayerSheet Sheet() const;
  // A statistic whose stored base an edit changed.
  struct StatWrite {
    std::string key;  // "stat.maximum_hit_points"
    int32_t before = 0;
    int32_t after = 0;
  };
  // Sets the stored base of every derived statistic to what the game's
  // character screen sets it to when it opens, as one step of the history;
  // answers what it changed, nothing (and no step) when each held it.
  std::vector<StatWrite> RecomputeDerived();

  // The game check of the loaded save (rules/gamecheck.h): what breaks the
  // game first, then what the game changes; see saveeditorcheck.cpp.
  std::vector<rules::CheckProblem> Check() const;
  // The problems the save held when it was loaded or last written.
  const std::vector<rules::CheckProblem>& problemsAsWritten() const { return problemsAsWritten_; }
  // The problems of the save as it is now that it did not hold then: those
  // the edits since brought in.
  std::vector<rules::CheckProblem> IntroducedProblems() const;
  // Makes the fix of a problem of Check() as one step of the history: a
  // field set (hit points, level, a statistic, a rank), the derived
  // statistics recomputed (RecomputeDerived), or a word of the player
  // section written (the condition flags, an inventory's room, a weapon's
  // rounds). Refused when the problem has no fix or the save no longer has
  // it.
  Outcome ApplyFix(const rules::CheckProblem& problem);
  // The fixes of `problems` as one step titled "Fixed for the game" (a
  // problem an earlier fix took away is passed over); the first refusal,
  // after every fix was tried.
  Outcome ApplyFixes(const std::vector<rules::CheckProblem>& problems);

  // The loaded slot's map list (section 4) and its map save files; see
  // saveeditormaps.cpp.
  std::vector<std::string> MapNames() const;
  // Whether `name` is the header's current map, in any letter case.
  bool IsCurrentMap(const std::string& name) const;
  // Drops name `index` from the map list; the file stays on disk. Refused,
  // the save unchanged, for the last name left (the game refuses a slot
  // without maps) and for a line that is no name.
  Outcome RemoveMapName(size_t index);
  // Whether RemoveMapName(index) would be refused, and why.
  Outcome CheckMapNameRemoval(size_t index) const;
  // The native path of map save file `name` of the loaded slot; nullopt for
  // a name that is no plain file name.
  std::optional<std::string> MapSavePath(const std::string& name) const;
  enum class MapOpen { Opened, BadName, Missing, Damaged };
  struct OpenedMap {
    MapOpen result = MapOpen::Damaged;
    MapSave map;
    std::string problem;             // for the user, when not opened
    std::vector<std::string> notes;  // scripts whose local variables lie beyond the map's
  };
  // Opens the map save file a name of the map list names: only a plain file
  // name, never AUTOMAP.SAV.
  OpenedMap OpenMapSave(const std::string& name) const;
  // Writes a map save file back after keeping a copy of it in the backup
  // store; a copy that cannot be made stops the write. Refused
  // (changedOnDisk set) when the file on disk changed since the map was
  // opened, unless `overwriteChanged`.
  Outcome WriteMapSave(MapSave& map, bool overwriteChanged = false) const;

  // Every edit of the loaded save above (fields, globals, combat, the world
  // map, the inventory, the map list, applied sections) is a step of its
  // history, until another save is loaded or the edits are dropped. Moving
  // through it gives back the exact bytes; the save then shows as modified
  // or not by its bytes alone. A write marks the state it wrote
  // (SaveHistory::saved). The oldest steps go past SaveHistory's byte limit.
  const SaveHistory& history() const { return history_; }
  bool Undo();
  bool Redo();
  // Undoes or redoes until `done` steps are in effect; answers whether the
  // save changed.
  bool MoveInHistory(size_t done);
  // Everything done between BeginEdit and its EndEdit is one step titled
  // `title` ("Imported stats.json"); pairs may nest, the outer one counts.
  // The edits in between tell nothing; the outer EndEdit tells that
  // everything changed.
  void BeginEdit(std::string title);
  void EndEdit();

 private:
  friend struct SessionTestAccess;  // lets tests lay out a save byte by byte

  // Runs `edit`; when it succeeds the bytes it changed become a step of the
  // history and `change` is told, unless an outer edit records them.
  Outcome Recorded(const std::function<SaveHistory::Label()>& label, const SaveChange& change,
                   const std::function<Outcome()>& edit);
  Outcome ApplySectionUnrecorded(int section, std::span<const uint8_t> bytes);
  Outcome EditInventoryUnrecorded(
      const std::function<bool(SaveSection& player, const std::vector<InventoryEntry>& entries)>& edit);
  // The change of a field: its key and section, both copies of a global.
  static SaveChange FieldChange(const SaveField& field);
  // The change of whole sections: every field lying in them.
  SaveChange SectionChange(std::vector<int> sections) const;
  // The words of inventory entry `index`; nullopt when there is none.
  std::optional<ItemWords> EntryWords(size_t index) const;
  // "Stimpak (Drug) x 3"
  std::string WordsText(const ItemWords& words) const;
  void Tell(const SaveChange& change) const { subscribers_.Tell(change); }
  // Takes the problems of the save as it is for those of its file.
  void NoteProblemsAsWritten();

  GameInstall& install_;
  SaveDatFile save_;
  SaveHistory history_;
  int editDepth_ = 0;
  std::string groupTitle_;
  SaveHistory::Snapshot groupStart_;
  std::string savePath_;
  std::string slotFolder_;
  SaveChangeSubscribers subscribers_;
  std::vector<rules::CheckProblem> problemsAsWritten_;
};

}  // namespace tarnel
