/*
 * Brings a game installation into memory in a fixed order, then answers for its slots, saves and
 * backups. LoadGame drives the sequence: the folder comes first, because the configuration path,
 * critter folder, slot list and search path are all derived from gameDir_, and the settings come
 * before the conversion table and game tables that depend on them. When the settings file cannot
 * be written, heldSettings_ takes its place in later calls of FindGame and ReadSettings. Saves and
 * backup copies alike are read through ReadSave, which ties them to the loaded tables.
 */
#include "session/gameinstall.h"

#include <algorithm>

#include "platform/binaryfile.h"
#include "platform/fileprobe.h"
#include "platform/gamepath.h"
#include "resources/discovery.h"
#include "session/formatting.h"
#include "session/languagefile.h"

namespace tarnel {

GameInstall::GameInstall(const std::string& exeDir) : folders_(ProgramFolders::For(exeDir)) {}

std::string GameInstall::FormatInt(int32_t value) const { return tarnel::FormatInt(settings_.intFormat, value); }

std::optional<size_t> GameInstall::SlotIndex(const std::string& folder) const {
  const auto found = std::find(slotDirs_.begin(), slotDirs_.end(), folder);
  if (found == slotDirs_.end()) return std::nullopt;
  return static_cast<size_t>(found - slotDirs_.begin());
}

// The members change before the write is tried, so the new folder and settings are in force even
// when the outcome is a failure. A successful write also drops what an earlier failure held, which
// would otherwise hide the file from FindGame and ReadSettings.
Outcome GameInstall::StoreSettings(const std::string& newGameDir, const AppSettings& newSettings) {
  gameDir_ = newGameDir;
  MapDrivesForGameFolder(gameDir_);
  settings_ = newSettings;
  Outcome written = WriteAppSettings(settingsPath(), gameDir_, settings_);
  if (written.ok())
    heldSettings_.reset();
  else
    heldSettings_ = HeldSettings{gameDir_, settings_};
  return written;
}

Outcome GameInstall::StoreGameDir(const std::string& newGameDir) {
  Outcome written = WriteSettingsKey(settingsPath(), "FalloutDir", newGameDir);
  if (written.ok()) return written;
  // Only the folder is new: the other settings come from those already held, else from the file,
  // so that holding the folder does not lose them.
  const AppSettings current = heldSettings_ ? heldSettings_->settings : ReadAppSettings(settingsPath());
  heldSettings_ = HeldSettings{newGameDir, current};
  return written;
}

bool GameInstall::FindGame() {
  critterDirectory_.clear();
  const std::string configured = heldSettings_ ? heldSettings_->gameDir : ConfiguredGameDir(settingsPath());
  gameDir_ = ChooseGameDir(configured, exeDir(), InstallationSearch::FromEnvironment()).value_or("");
  MapDrivesForGameFolder(gameDir_);
  return !gameDir_.empty();
}

bool GameInstall::CheckConfig() {
  // Cleared here as well as in FindGame, which LoadGame skips when it is given a folder. A load
  // that ends without a configuration thus leaves SaveCritter no folder of an earlier game to
  // write into.
  critterDirectory_.clear();
  cfgPath_ = CfgPathFor(gameDir_);
  return FileExists(cfgPath_);
}

void GameInstall::DeriveCritterDirectory() { critterDirectory_ = CritterDirectory(gameDir_); }

void GameInstall::ReadSettings() {
  settings_ = heldSettings_ ? heldSettings_->settings : ReadAppSettings(settingsPath());
  backups_.keep = settings_.backupsKept;
}

const std::vector<SaveSlot>& GameInstall::RefreshSlots() {
  slots_.clear();
  if (!gameDir_.empty()) slots_ = ListSaveSlots(gameDir_);
  slotDirs_.clear();
  // Filled in the order of slots_, so a position from SlotIndex fits both lists until the next
  // refresh.
  for (const SaveSlot& slot : slots_) slotDirs_.push_back(slot.folder);
  return slots_;
}

void GameInstall::BuildSearchPath() { tarnel::BuildSearchPath(finder_, gameDir_); }

void GameInstall::LoadConversionTable() {
  // Dropped first, so that each early return below leaves no table instead of the previous one.
  conversionTable_.reset();
  if (settings_.msgConvFile.empty()) return;
  const std::optional<std::string> path = folders_.FindFile("Msg Conv", settings_.msgConvFile);
  if (!path) return;
  BinaryFile file(*path);
  if (!file.isOpen()) return;
  std::array<uint8_t, 256> table;
  const size_t got = file.ReadAt(0, table);
  // A file of 200 bytes leaves entries 200 to 255 standing for themselves; without this loop they
  // would be indeterminate, as the array starts uninitialised.
  for (size_t i = got; i < table.size(); ++i) table[i] = static_cast<uint8_t>(i);
  conversionTable_ = table;
}

void GameInstall::LoadGameTables() {
  FileFinder::Batch batch(finder_);
  tables_.Load(finder_, settings_, conversionTable());
}

void GameInstall::UseInterfaceTexts(const LanguageFile& file) { texts_.ReadFrom(file); }

GameInstall::GameLoad GameInstall::LoadGame(const std::optional<std::string>& gameDirOverride,
                                            const std::function<void(LoadStep)>& progress) {
  const auto done = [&](LoadStep step) {
    // Calling an empty std::function throws, and the default argument is an empty one.
    if (progress) progress(step);
  };
  critters_.ReadMessagesAgain();
  bool found = true;
  if (gameDirOverride) {
    gameDir_ = *gameDirOverride;
    MapDrivesForGameFolder(gameDir_);
  } else {
    found = FindGame();
  }
  done(LoadStep::FolderChosen);
  if (!found) return GameLoad::NoGame;
  if (!CheckConfig()) return GameLoad::NoConfig;
  DeriveCritterDirectory();
  ReadSettings();
  RefreshSlots();
  done(LoadStep::SettingsRead);
  BuildSearchPath();
  LoadConversionTable();
  LoadGameTables();
  return GameLoad::Loaded;
}

std::string GameInstall::SectionLabel(int section) const { return texts_.SectionName(section); }

std::optional<std::string> GameInstall::FindSlotFolder(const std::string& slot) const {
  if (gameDir_.empty() || slot.empty()) return std::nullopt;
  return MatchSlotFolder(ListFolder(SaveGameFolder(gameDir_), true), slot);
}

// The count is copied now, but the two callbacks look into tables_ when they are called. They
// capture this object, so it must outlive every use of them by the save.
void GameInstall::LinkToGame(SaveDatFile& save) const {
  save.globalVariableCount = static_cast<int32_t>(tables_.globals.VariableCount());
  save.itemTypeOf = [this](int32_t pid) { return tables_.ItemTypeOf(pid); };
  save.hasItemPrototype = [this](int32_t pid) { return tables_.HoldsItemPrototype(pid); };
}

Outcome GameInstall::ReadSave(const std::string& path, SaveDatFile& save) const {
  LinkToGame(save);
  return save.Load(path, 1);
}

std::vector<BackupEntry> GameInstall::SlotBackups(const std::string& slot) const {
  const std::optional<std::string> folder = FindSlotFolder(slot);
  return folder ? backups_.List(gameDir_, *folder, "SAVE.DAT") : std::vector<BackupEntry>{};
}

GameInstall::BackupCheck GameInstall::ReadBackup(const BackupEntry& entry, SaveDatFile& copy) const {
  const auto refused = [](std::string problem) { return BackupCheck{Outcome::Failed(std::move(problem)), {}}; };
  if (!BackupStore::IsCopy(entry)) return refused(entry.path + ": the backup is not a regular file");
  const Outcome read = ReadSave(entry.path, copy);
  if (!read.ok()) return refused("the backup does not read as a saved game: " + read.problem());
  // A link put in its place while it was read is refused all the same.
  if (!BackupStore::IsCopy(entry)) return refused(entry.path + ": the backup is not a regular file");
  // Broken layout rules do not make the read fail: the outcome is a success and the faults are
  // listed beside it for the caller to judge.
  return {Outcome{}, copy.faults};
}

GameInstall::BackupCheck GameInstall::CheckBackup(const BackupEntry& entry) const {
  SaveDatFile copy;
  return ReadBackup(entry, copy);
}

// The slot name is passed on as given, without FindSlotFolder, which lets SaveCritter file its
// copies under a name that is no slot folder.
Outcome GameInstall::KeepBackup(const std::string& slot, const std::string& path) const {
  return backups_.Keep(gameDir_, slot, path);
}

}  // namespace tarnel
