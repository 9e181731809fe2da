#pragma once
// The game installation the editor works with for a run: where the program
// and the game are, the settings, the slot list, the search path, the
// game's tables (GameTables), the backup store and the critter store
// (CritterStore). One object exists per run; the windows and tarnel-cli load
// the game through LoadGame. What it holds is read through the accessors and
// changed only through the operations below. The loaded save and its edits
// belong to the SaveEditor working on top of it (saveeditor.h).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resources/filefinder.h"
#include "savegame/backupstore.h"
#include "savegame/fieldcatalog.h"
#include "savegame/inventory.h"
#include "savegame/savedat.h"
#include "savegame/slots.h"
#include "session/appsettings.h"
#include "session/critters.h"
#include "session/gametables.h"
#include "session/interfacetexts.h"
#include "session/programfolders.h"

namespace tarnel {

class GamFile;
class LanguageFile;
class MapSave;

class GameInstall {
 public:
  // `exeDir` is the program's folder (no trailing separator); the settings
  // file and the Language, Msg Conv and Templates folders are found from it
  // (see programfolders.h).
  explicit GameInstall(const std::string& exeDir);

  const ProgramFolders& folders() const { return folders_; }
  const std::string& exeDir() const { return folders_.exeDir; }
  const std::string& settingsPath() const { return folders_.settingsPath; }
  // Set by FindGame, LoadGame and StoreSettings, which also make drive
  // letters resolve through the Wine prefix holding it.
  const std::string& gameDir() const { return gameDir_; }
  const std::string& cfgPath() const { return cfgPath_; }
  // Where the critter editor saves prototypes; empty when the last
  // initialisation found no game configuration.
  const std::string& critterDirectory() const { return critterDirectory_; }
  const AppSettings& settings() const { return settings_; }
  const InterfaceTexts& texts() const { return texts_; }
  // The slots of the save folder as the last RefreshSlots listed them, and
  // their folders in the same order.
  const std::vector<SaveSlot>& saveSlots() const { return slots_; }
  const std::vector<std::string>& slotDirs() const { return slotDirs_; }
  // The position of slot folder `folder` (as on disk) in slotDirs.
  std::optional<size_t> SlotIndex(const std::string& folder) const;
  const FileFinder& finder() const { return finder_; }
  // Msg Conv\<MsgConvFile>, nullptr without one.
  const ConversionTable* conversionTable() const { return conversionTable_ ? &*conversionTable_ : nullptr; }
  const BackupStore& backups() const { return backups_; }
  // The game's tables, as the last LoadGameTables read them.
  const GameTables& tables() const { return tables_; }
  // Critter prototypes and names, read when the critter editor first opens
  // (OpenCritters); edits kept until written.
  const CritterStore& critters() const { return critters_; }

  // An integer as every page shows it, through the integer format setting.
  std::string FormatInt(int32_t value) const;

  // Makes `gameDir` and `settings` the installation's and writes them to the
  // settings file; when the file cannot take them they are held for the
  // run. Refused, saying why, when the file was not written.
  Outcome StoreSettings(const std::string& gameDir, const AppSettings& settings);
  // The same for the game folder alone (a folder given on the command line).
  Outcome StoreGameDir(const std::string& gameDir);
  // Whether settings the file could not take stand in for it for the rest
  // of the run, so that the next initialisation keeps them.
  bool HoldsSettings() const { return heldSettings_.has_value(); }

  // The game folder from the settings, beside the program or installed on
  // this machine; false (and an empty gameDir) when there is none.
  bool FindGame();
  // Sets cfgPath; false when fallout.cfg is missing from the game folder.
  bool CheckConfig();
  void DeriveCritterDirectory();
  void ReadSettings();
  // Rebuilds slots and slotDirs; answers the slots.
  const std::vector<SaveSlot>& RefreshSlots();
  void BuildSearchPath();
  // Msg Conv\<MsgConvFile> of the first data folder holding it: up to 256 bytes, the rest of the table the
  // identity; no table when the file cannot be read.
  void LoadConversionTable();
  // Everything the pages need from the game, each loader replacing what it
  // held: item prototypes, variable and script lists, art, name tables and
  // message files, text tables, cities and maps.
  void LoadGameTables();
  // The texts of the section Text of a language file in place of those held.
  void UseInterfaceTexts(const LanguageFile& file);

  // The steps of LoadGame, each reported to its `progress` once done, so
  // that the windows can fill their controls between them.
  enum class LoadStep {
    FolderChosen,  // gameDir is set, possibly empty: no game found
    SettingsRead,  // the game configuration, critter folder, settings and slots
  };
  enum class GameLoad { NoGame, NoConfig, Loaded };
  // The whole initialisation, for the windows and tarnel-cli alike: the
  // game folder, fallout.cfg, the critter folder, the settings, the slots,
  // the search path, the conversion table and the game's tables; critter
  // names are read again at the next OpenCritters. With `gameDirOverride`
  // the game folder is taken from it instead of the settings.
  GameLoad LoadGame(const std::optional<std::string>& gameDirOverride = std::nullopt,
                    const std::function<void(LoadStep)>& progress = {});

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
  // Gives `save` the game's count of global variables and item types.
  void LinkToGame(SaveDatFile& save) const;
  // Reads the saved game file at `path` (a slot's SAVE.DAT, a copy of one in
  // the backup store, a file to compare with) into `save` as a slot is
  // opened: with the game's count of global variables and item types, and
  // the size search for items without a prototype.
  Outcome ReadSave(const std::string& path, SaveDatFile& save) const;

  // The copies of SAVE.DAT of slot folder `slot` (FindSlotFolder) in the
  // backup store, newest made first; none when the game has no such slot
  // folder. The slot's own file is not read.
  std::vector<BackupEntry> SlotBackups(const std::string& slot) const;
  // Whether a copy may be put back: `read` refused when it is no regular
  // file or does not read as a saved game (read as a slot is, ReadSave),
  // else the layout rules it breaks.
  struct BackupCheck {
    Outcome read;
    std::vector<LayoutFault> faults;
  };
  BackupCheck CheckBackup(const BackupEntry& entry) const;
  // Reads a copy as CheckBackup does into `copy`.
  BackupCheck ReadBackup(const BackupEntry& entry, SaveDatFile& copy) const;
  // Copies the file at `path` of slot folder `slot` into the backup store
  // (BackupStore::Keep).
  Outcome KeepBackup(const std::string& slot, const std::string& path) const;

  // How the history names a field: "Strength", "Small Guns",
  // "GVAR_VAULT_WATER (23)", "Hit points".
  std::string FieldTitle(std::string_view key) const;

  // The rules of what an inventory entry may hold, which every edit of one
  // checks first: the PID of an item prototype (object type 0) that the game
  // data holds, of a known item type (else a bad argument); a quantity of at
  // least 1. The problem otherwise.
  Outcome CheckItemPid(int32_t pid) const;
  static Outcome CheckItemQuantity(int32_t quantity);
  ItemCorrections Corrections() const;
  // The Templates folder of the first data folder that holds the template
  // of `type`; the program's own when none does.
  std::string TemplatesFolder(int32_t type) const;
  // List positions of the item prototypes of a type, as the item editor
  // offers them (prototypes of at least 56 bytes, in list order).
  std::vector<int32_t> PrototypesOfType(int32_t type) const;
  // The words of a new entry of `type`: its template with the PID of the
  // first prototype of the type; nullopt when the game has none.
  std::optional<ItemWords> NewItemWords(int32_t type) const;
  // An item's name from pro_item.msg, and "Knife (Weapon) x 1" as the
  // windows show an entry; tarnel-cli's inventory listing keeps the older
  // "Knife(Weapon) x 1" (ItemTextForm::Listed) that scripts read.
  enum class ItemTextForm { Shown, Listed };
  std::string ItemName(int32_t pid) const;
  std::string ItemText(int32_t pid, int32_t type, int32_t quantity, ItemTextForm form = ItemTextForm::Shown) const;

  // The picture of art id `fid` as an 8-bit bitmap; nullopt when the game
  // has none.
  std::optional<std::vector<uint8_t>> ArtBitmap(uint32_t fid);
  // A message file of the game's message folder (tables().msgDir + `name`)
  // through the search path and the conversion table; false when the game
  // has none.
  bool LoadMessages(MessageFile& messages, const std::string& name);

  // maps\<name with .gam>, the names and defaults of a map's variables;
  // nullopt when the game has none.
  std::optional<GamFile> MapVariableList(const std::string& name);
  // The lookup_name of the map's section of data\maps.txt; empty without one.
  std::string MapCaption(const MapSave& map) const;
  std::string ScriptTypeName(int8_t type) const;

  // pro_crit.msg and the critter prototypes as the critter editor opens
  // them (CritterStore::Open): read once, edits kept until written.
  void OpenCritters();
  // The one edit of a critter's prototype, kept until SaveCritter writes it
  // (CritterStore::SetValue and SetFlag).
  Outcome SetCritterValue(int32_t critter, int32_t offset, int64_t value);
  Outcome SetCritterValue(int32_t critter, CritterList list, int line, int64_t value);
  Outcome SetCritterFlag(int32_t critter, int32_t bit, bool on);
  // Every critter back to its bytes as read or last written.
  void DropCritterEdits();
  // Writes the critter's prototype, with every edit, as the loose file
  // critterDirectory\<its critters.lst line>: the folder is created with its
  // parents, a file already there is copied into the backup store (slot
  // "critters") and then replaced through a complete temporary file that
  // keeps its permissions. Refused when no game configuration was found,
  // when the list line is no plain file name (it would land elsewhere), and
  // when the game data held no such prototype.
  Outcome SaveCritter(int32_t critter);
  // Where SaveCritter writes the critter, as the file system names it.
  std::string CritterFilePath(int32_t critter) const;

 private:
  friend struct SessionTestAccess;  // lets tests point the installation at scratch folders

  ProgramFolders folders_;
  std::string gameDir_;
  std::string cfgPath_;
  std::string critterDirectory_;
  AppSettings settings_;
  // Settings the file could not take, standing in for it for the rest of
  // the run.
  struct HeldSettings {
    std::string gameDir;
    AppSettings settings;
  };
  std::optional<HeldSettings> heldSettings_;
  InterfaceTexts texts_;
  std::vector<SaveSlot> slots_;
  std::vector<std::string> slotDirs_;
  FileFinder finder_;
  std::optional<std::array<uint8_t, 256>> conversionTable_;
  BackupStore backups_;
  GameTables tables_;
  CritterStore critters_;
};

}  // namespace tarnel
