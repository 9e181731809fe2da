#pragma once
// Everything the editor holds for the whole run: where the program and the
// game are, the settings, the search path and, as the readers arrive, its
// parts: the game's tables (GameTables), the loaded saved game, the critter
// store (CritterStore) and the slot's map save files. One object exists per
// run; the windows and tarnel-cli load the game through it, step by step, so
// that the windows can fill their controls between the steps. The tables and
// the loaded save are read through const views; every change to the save is
// one of the operations below, used alike by the windows and tarnel-cli.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "resources/filefinder.h"
#include "savegame/backupstore.h"
#include "savegame/fieldcatalog.h"
#include "savegame/inventory.h"
#include "savegame/mapsave.h"
#include "savegame/savedat.h"
#include "savegame/slots.h"
#include "session/appsettings.h"
#include "session/critters.h"
#include "session/gametables.h"
#include "session/interfacetexts.h"
#include "session/programfolders.h"
#include "session/savehistory.h"

namespace tarnel {

class GameSession {
 public:
  // `exeDir` is the program's folder (no trailing separator); the settings
  // file and the Language, Msg Conv and Templates folders are found from it
  // (see programfolders.h).
  explicit GameSession(const std::string& exeDir);

  ProgramFolders folders;
  std::string exeDir;
  std::string settingsPath;
  // Set by FindGame, LoadGame and StoreSettings, which also make drive
  // letters resolve through the Wine prefix holding it.
  std::string gameDir;
  std::string cfgPath;
  // Where the critter editor saves prototypes; empty when the last
  // initialisation found no game configuration.
  std::string critterDirectory;
  AppSettings settings;
  InterfaceTexts texts;
  std::vector<std::string> slotDirs;
  FileFinder finder;
  std::optional<std::array<uint8_t, 256>> conversionTable;
  BackupStore backups;
  // Critter prototypes and names, read when the critter editor first opens;
  // edits kept until written.
  CritterStore critters;

  // The game's tables, as the last LoadGameTables read them.
  const GameTables& tables() const { return tables_; }
  // The loaded saved game, read through these and changed only through the
  // edits below.
  const SaveDatFile& save() const { return save_; }
  const std::string& savePath() const { return savePath_; }
  const std::string& slotFolder() const { return slotFolder_; }  // as on disk

  // An integer as every page shows it, through the integer format setting.
  std::string FormatInt(int32_t value) const;

  // Settings the file could not take, standing in for it for the rest of
  // the run so that the next initialisation keeps them.
  struct HeldSettings {
    std::string gameDir;
    AppSettings settings;
  };
  std::optional<HeldSettings> heldSettings;

  // Makes `gameDir` and `settings` the session's and writes them to the
  // settings file; when the file cannot take them they are held for the
  // run. Answers whether the file was written.
  bool StoreSettings(const std::string& gameDir, const AppSettings& settings);
  // The same for the game folder alone (a folder given on the command line).
  bool StoreGameDir(const std::string& gameDir);

  // The game folder from the settings, beside the program or installed on
  // this machine; false (and an empty gameDir) when there is none.
  bool FindGame();
  // Sets cfgPath; false when fallout.cfg is missing from the game folder.
  bool CheckConfig();
  void DeriveCritterDirectory();
  void ReadSettings();
  // Rebuilds slotDirs; answers the slots in the same order.
  std::vector<SaveSlot> RefreshSlots();
  void BuildSearchPath();
  // Msg Conv\<MsgConvFile> of the first data folder holding it: up to 256 bytes, the rest of the table the
  // identity; no table when the file cannot be read.
  void LoadConversionTable();

  // Everything the pages need from the game, each loader replacing what it
  // held: item prototypes, variable and script lists, art, name tables and
  // message files, text tables, cities and maps.
  void LoadGameTables();

  // Loads the slot folder `slot` of the game folder, as FindSlotFolder finds
  // it: count detection and layout faults as SaveDatFile's Load gives them.
  // On failure the model is empty.
  SaveResult OpenSlot(const std::string& slot);
  // Leaves no slot loaded: the model empty, no slot folder, no history.
  void CloseSlot();
  // Layout faults of the loaded save as it would be written now, a section
  // that would not read back at its size among them.
  std::vector<LayoutFault> CheckLoadedSave() const;
  // How the loaded save's file on disk differs from the one opened or last
  // written (size, modification time, bytes, or another file in its place),
  // in a sentence naming the file; nullopt when it is the same.
  std::optional<std::string> LoadedSaveChange() const;
  // Writes the loaded save over its file: refused when it would be larger
  // than a saved game may be, when the bytes break a layout rule unless
  // `acceptFaults`, and when the file on disk changed since it was opened
  // (changedOnDisk set) unless `overwriteChanged`; the file on disk goes to
  // the backup store first, and a failed copy stops the write.
  SaveResult WriteLoadedSave(bool acceptFaults, bool overwriteChanged = false);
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
  SaveResult ApplySection(int section, std::span<const uint8_t> bytes);
  // The name of a section in lists and messages: its label and what it
  // holds, "Header - names, date, map, picture", "Function3 - map list"...
  std::string SectionLabel(int section) const;
  // The slot folder of the game folder named `slot`, as on disk: the exact
  // name, else the first in byte order that matches without regard to letter
  // case (MatchSlotFolder), read from the save folder as it is now. Any
  // folder of the save folder counts, whatever its SAVE.DAT holds. The one
  // slot lookup: opening a slot, its backups, restores and every tarnel-cli
  // command that names a slot go through it.
  std::optional<std::string> FindSlotFolder(const std::string& slot) const;
  // Reads the saved game file at `path` (a slot's SAVE.DAT, a copy of one in
  // the backup store, a file to compare with) into `save` exactly as
  // OpenSlot reads a slot: with the game's count of global variables and
  // item types, and the size search for items without a prototype.
  SaveResult ReadSave(const std::string& path, SaveDatFile& save) const;
  // The copies of SAVE.DAT of slot folder `slot` (FindSlotFolder) in the
  // backup store, newest made first; none when the game has no such slot
  // folder. The slot's own file is not read.
  std::vector<BackupEntry> SlotBackups(const std::string& slot) const;
  // The same for the loaded slot.
  std::vector<BackupEntry> LoadedSlotBackups() const;
  // Whether a copy may be put back: `problem` when it is no regular file or
  // does not read as a saved game (read as a slot is, ReadSave), else the
  // layout rules it breaks.
  struct BackupCheck {
    std::string problem;
    std::vector<LayoutFault> faults;
  };
  BackupCheck CheckBackup(const BackupEntry& entry) const;
  // Puts a copy back over the SAVE.DAT of slot folder `slot` (FindSlotFolder)
  // through the same safe write (the current file, whatever it holds,
  // is backed up first) and loads that slot. Refused, the slot's file
  // untouched, when CheckBackup gives a problem, or faults and not
  // `acceptFaults`.
  SaveResult RestoreBackup(const std::string& slot, const BackupEntry& entry, bool acceptFaults);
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
  SaveResult SetFieldInt(std::string_view key, int64_t value);
  SaveResult SetFieldText(std::string_view key, std::string_view text);
  // Global variable `variable`, both copies.
  SaveResult SetGlobal(uint32_t variable, int64_t value);
  // Leaves the loaded save outside combat: the combat section becomes the
  // state word alone. Refused when it already is.
  SaveResult ClearCombat();
  // The thumbnail's 224 x 133 palette indices, zeros where the header ends.
  std::vector<uint8_t> ThumbnailPixels() const;

  // The player's inventory in the loaded save, through the item prototypes.
  ItemPrototypeLookup ItemPrototypes() const;
  ItemCorrections Corrections() const;
  // The Templates folder of the first data folder that holds the template
  // of `type`; the program's own when none does.
  std::string TemplatesFolder(int32_t type) const;
  InventoryWalk Inventory() const;
  // Runs `edit` on a copy of section 6 and keeps the result only when the
  // edit succeeded and the inventory still walks to the section's end; the
  // problem otherwise, the save unchanged.
  SaveResult EditInventory(
      const std::function<bool(SaveSection& player, const std::vector<InventoryEntry>& entries)>& edit);
  // The rules of what an inventory entry may hold, which every edit below
  // checks first: the PID of an item prototype (object type 0) that the game
  // data holds, of a known item type (else a bad argument); a quantity of at
  // least 1. The problem otherwise.
  SaveResult CheckItemPid(int32_t pid) const;
  static SaveResult CheckItemQuantity(int32_t quantity);
  // Appends a top-level entry of `words`; `created` receives its index.
  SaveResult AddItem(const ItemWords& words, std::optional<int>* created = nullptr);
  // Appends a top-level entry of prototype `pid`, from the template of its
  // type, with `quantity` when given.
  SaveResult AddItemOfPrototype(int32_t pid, std::optional<int32_t> quantity);
  // Sets the quantity of entry `index`.
  SaveResult SetEntryQuantity(size_t index, int32_t quantity);
  // Writes `words` over entry `index` (ApplyItemWords).
  SaveResult ApplyEntryWords(size_t index, const ItemWords& words);
  // List positions of the item prototypes of a type, as the item editor
  // offers them (prototypes of at least 56 bytes, in list order).
  std::vector<int32_t> PrototypesOfType(int32_t type) const;
  // The words of a new entry of `type`: its template with the PID of the
  // first prototype of the type; nullopt when the game has none.
  std::optional<ItemWords> NewItemWords(int32_t type) const;
  // pro_crit.msg and the critter prototypes as the critter editor opens
  // them (CritterStore::Open): read once, edits kept until written.
  void OpenCritters();
  // Writes the critter's prototype, with every edit, as the loose file
  // critterDirectory\<its critters.lst line>: the folder is created with its
  // parents, a file already there is copied into the backup store (slot
  // "critters") and then replaced through a complete temporary file that
  // keeps its permissions. Refused when no game configuration was found,
  // when the list line is no plain file name (it would land elsewhere), and
  // when the game data held no such prototype.
  SaveResult SaveCritter(int32_t critter);
  // Where SaveCritter writes the critter, as the file system names it.
  std::string CritterFilePath(int32_t critter) const;

  // An item's name from pro_item.msg, and "Knife (Weapon) x 1" as the
  // windows show an entry; tarnel-cli's inventory listing keeps the older
  // "Knife(Weapon) x 1" (ItemTextForm::Listed) that scripts read.
  enum class ItemTextForm { Shown, Listed };
  std::string ItemName(int32_t pid) const;
  std::string ItemText(int32_t pid, int32_t type, int32_t quantity, ItemTextForm form = ItemTextForm::Shown) const;

  // The loaded slot's map list (section 4) and its map save files; see
  // gamesessionmaps.cpp.
  std::vector<std::string> MapNames() const;
  // Whether `name` is the header's current map, in any letter case.
  bool IsCurrentMap(const std::string& name) const;
  // Drops name `index` from the map list; the file stays on disk. Refused,
  // the save unchanged, for the last name left (the game refuses a slot
  // without maps) and for a line that is no name.
  SaveResult RemoveMapName(size_t index);
  // Whether RemoveMapName(index) would be refused, and why.
  SaveResult CheckMapNameRemoval(size_t index) const;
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
  SaveResult WriteMapSave(MapSave& map, bool overwriteChanged = false);
  // maps\<name with .gam>, the names and defaults of a map's variables;
  // nullopt when the game has none.
  std::optional<GamFile> MapVariableList(const std::string& name);
  // The lookup_name of the map's section of data\maps.txt; empty without one.
  std::string MapCaption(const MapSave& map) const;
  std::string ScriptTypeName(int8_t type) const;

  enum class GameLoad { NoGame, NoConfig, Loaded };
  // The data side of the whole initialisation, for callers without windows.
  // With `gameDirOverride` the game folder is taken from it instead of the
  // settings.
  GameLoad LoadGame(const std::optional<std::string>& gameDirOverride = std::nullopt);

  // The picture of art id `fid` as an 8-bit bitmap; nullopt when the game
  // has none.
  std::optional<std::vector<uint8_t>> ArtBitmap(uint32_t fid);

  // The world map's city record at `record` (MeasureWorldMap), line `line`
  // as lbCity shows it (CityLineOffset): its value, and setting it.
  int32_t CityLineValue(size_t record, size_t line) const;
  SaveResult SetCityLineValue(size_t record, size_t line, int32_t value);
  // Marks every city of the world map uncovered; answers how many states
  // were written.
  size_t RevealWorldMap();
  // Removes inventory entry `index` with every entry inside it.
  SaveResult RemoveEntry(size_t index);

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
  void BeginEdit(std::string title);
  void EndEdit();
  // How the history names a field: "Strength", "Small Guns",
  // "GVAR_VAULT_WATER (23)", "Hit points".
  std::string FieldTitle(std::string_view key) const;

 private:
  friend struct SessionTestAccess;  // lets tests lay out a save byte by byte

  // Runs `edit`; when it succeeds the bytes it changed become a step of the
  // history, unless an outer edit records them.
  SaveResult Recorded(const std::function<SaveHistory::Label()>& label, const std::function<SaveResult()>& edit);
  SaveResult ApplySectionUnrecorded(int section, std::span<const uint8_t> bytes);
  // Gives `save` the game's count of global variables and item types.
  void LinkToGame(SaveDatFile& save) const;
  // Reads a copy as ReadSave does; the problem when it cannot be put back.
  BackupCheck ReadBackup(const BackupEntry& entry, SaveDatFile& copy) const;
  // The words of inventory entry `index`; nullopt when there is none.
  std::optional<ItemWords> EntryWords(size_t index) const;
  // "Stimpak (Drug) x 3"
  std::string WordsText(const ItemWords& words) const;
  SaveResult EditInventoryUnrecorded(
      const std::function<bool(SaveSection& player, const std::vector<InventoryEntry>& entries)>& edit);

  GameTables tables_;
  SaveDatFile save_;
  SaveHistory history_;
  int editDepth_ = 0;
  std::string groupTitle_;
  SaveHistory::Snapshot groupStart_;
  std::string savePath_;
  std::string slotFolder_;
};

}  // namespace tarnel
