/*
 * Holds the state of an editing session: the game folder, its settings and tables, the slot list,
 * the loaded save and its undo history. LoadGame runs the setup steps in the order they depend on
 * each other, and OpenSlot then reads a slot's SAVE.DAT into save_. Edits check their arguments
 * first and then run inside Recorded, which snapshots save_ and adds one history step on success;
 * BeginEdit and EndEdit merge several into one step. WriteLoadedSave and RestoreBackup check the
 * layout and keep a backup before they replace a file. Failures come back as result values with a
 * message to show.
 */
#include "session/gamesession.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/binaryfile.h"
#include "platform/fileprobe.h"
#include "platform/gamepath.h"
#include "resources/discovery.h"
#include "savegame/savelayout.h"
#include "savegame/sections.h"
#include "savegame/worldmap.h"
#include "session/fieldtitle.h"
#include "session/formatting.h"

namespace tarnel {

// exeDir and settingsPath are read from folders, and members are initialised in the order the
// class declares them, so folders has to stay declared before both.
GameSession::GameSession(const std::string& dir)
    : folders(ProgramFolders::For(dir)), exeDir(folders.exeDir), settingsPath(folders.settingsPath) {}

// The namespace qualifier is needed: inside the class the unqualified name finds this member,
// which hides the free function. BuildSearchPath below does the same.
std::string GameSession::FormatInt(int32_t value) const { return tarnel::FormatInt(settings.intFormat, value); }

// The new values apply to the session even when the settings file cannot be written.
bool GameSession::StoreSettings(const std::string& newGameDir, const AppSettings& newSettings) {
  gameDir = newGameDir;
  MapDrivesForGameFolder(gameDir);
  settings = newSettings;
  const bool written = WriteAppSettings(settingsPath, gameDir, settings);
  // After a failed write the values live on in heldSettings, which FindGame and ReadSettings
  // prefer to the file, so a reload does not bring the old ones back.
  if (written)
    heldSettings.reset();
  else
    heldSettings = HeldSettings{gameDir, settings};
  return written;
}

// Changes one key of the settings file and leaves gameDir alone. If the write fails, the new
// folder is held together with the settings in force, those already held or else those in the
// file, because HeldSettings carries both.
bool GameSession::StoreGameDir(const std::string& newGameDir) {
  if (WriteSettingsKey(settingsPath, "FalloutDir", newGameDir)) return true;
  const AppSettings current = heldSettings ? heldSettings->settings : ReadAppSettings(settingsPath);
  heldSettings = HeldSettings{newGameDir, current};
  return false;
}

// An empty gameDir is how the session says that no game was found; the other methods test for
// that.
bool GameSession::FindGame() {
  // Cleared before the search, so that a failed one does not leave SaveCritter pointed at the
  // previous game's folder.
  critterDirectory.clear();
  const std::string configured = heldSettings ? heldSettings->gameDir : ConfiguredGameDir(settingsPath);
  gameDir = ChooseGameDir(configured, exeDir, InstallationSearch::FromEnvironment()).value_or("");
  MapDrivesForGameFolder(gameDir);
  return !gameDir.empty();
}

// cfgPath is set even when the file is missing. critterDirectory is cleared here as well because
// LoadGame skips FindGame when it is given a folder.
bool GameSession::CheckConfig() {
  critterDirectory.clear();
  cfgPath = CfgPathFor(gameDir);
  return FileExists(cfgPath);
}

void GameSession::DeriveCritterDirectory() { critterDirectory = CritterDirectory(gameDir); }

void GameSession::ReadSettings() {
  settings = heldSettings ? heldSettings->settings : ReadAppSettings(settingsPath);
  backups.keep = settings.backupsKept;
}

// slotDirs is rebuilt in the order of the returned list, so an index into one fits the other until
// the next refresh.
std::vector<SaveSlot> GameSession::RefreshSlots() {
  std::vector<SaveSlot> slots;
  if (!gameDir.empty()) slots = ListSaveSlots(gameDir);
  slotDirs.clear();
  for (const SaveSlot& slot : slots) slotDirs.push_back(slot.folder);
  return slots;
}

void GameSession::BuildSearchPath() { tarnel::BuildSearchPath(finder, gameDir); }

// Leaves conversionTable empty when no file is configured, found or readable; LoadGameTables and
// OpenCritters then pass a null pointer on.
void GameSession::LoadConversionTable() {
  conversionTable.reset();
  if (settings.msgConvFile.empty()) return;
  const std::optional<std::string> path = folders.FindFile("Msg Conv", settings.msgConvFile);
  if (!path) return;
  BinaryFile file(*path);
  if (!file.isOpen()) return;
  std::array<uint8_t, 256> table;
  const size_t got = file.ReadAt(0, table);
  // A short file is completed with the identity mapping. If 100 bytes were read, entries 100 to
  // 255 map to themselves.
  for (size_t i = got; i < table.size(); ++i) table[i] = static_cast<uint8_t>(i);
  conversionTable = table;
}

namespace {

using save::kPlayerSection;
// The backup store's folder for critter prototypes, beside the slots'.
constexpr const char* kCritterBackupSlot = "critters";

}  // namespace

// Needs the search path, the settings and the conversion table to be ready. The batch object spans
// the whole function, so the loading and the relinking both happen within its lifetime.
void GameSession::LoadGameTables() {
  FileFinder::Batch batch(finder);
  tables_.Load(finder, settings, conversionTable ? &*conversionTable : nullptr);
  // The global variable count is copied into the save, so it has to be set again whenever the
  // tables are reloaded.
  LinkToGame(save_);
}

// The two lookups capture this and ask tables_ at the time of the call. A save linked here, or a
// copy of one, must therefore not use them after the session is destroyed or moved.
void GameSession::LinkToGame(SaveDatFile& save) const {
  save.globalVariableCount = static_cast<int32_t>(tables_.globals.VariableCount());
  save.itemTypeOf = [this](int32_t pid) { return tables_.ItemTypeOf(pid); };
  save.hasItemPrototype = [this](int32_t pid) { return tables_.HoldsItemPrototype(pid); };
}

// Links before loading, so that the load already works with this game's tables. The target need
// not be save_: ReadBackup reads into a separate object and leaves the open save alone.
SaveResult GameSession::ReadSave(const std::string& path, SaveDatFile& save) const {
  LinkToGame(save);
  return save.Load(path, 1);
}

// Loading and fetching use the single art object in tables_. The caller gets a vector of its own,
// which a later call with another fid does not change.
std::optional<std::vector<uint8_t>> GameSession::ArtBitmap(uint32_t fid) {
  if (!tables_.art.LoadArt(fid).ok()) return std::nullopt;
  return tables_.art.Bitmap();
}

// An unknown slot closes the one that was open. If the folder exists but SAVE.DAT fails to read,
// slotFolder_ and savePath_ already name the new slot.
SaveResult GameSession::OpenSlot(const std::string& slot) {
  const std::optional<std::string> folder = FindSlotFolder(slot);
  if (!folder) {
    CloseSlot();
    return {"no slot " + slot + " in " + SaveGameFolder(gameDir)};
  }
  // The recorded steps belong to the save being replaced and must not be applied to the next one.
  history_.Clear();
  slotFolder_ = *folder;
  // Messages show the path as the file system names it (the folder's exact
  // name wins over its case variants there too).
  savePath_ = NativePath(SaveDatPath(gameDir, slotFolder_)).value_or(SaveDatPath(gameDir, slotFolder_));
  return ReadSave(savePath_, save_);
}

void GameSession::CloseSlot() {
  history_.Clear();
  save_.Load("");  // empties the model
  slotFolder_.clear();
  savePath_.clear();
}

// Joins two checks: the layout rules, which can give several faults, and a test that the bytes
// read back, which adds at most one.
std::vector<LayoutFault> GameSession::CheckLoadedSave() const {
  std::vector<LayoutFault> faults = CheckSaveLayout(save_);
  if (std::optional<LayoutFault> readBack = CheckReadsBack(save_)) faults.push_back(*readBack);
  return faults;
}

std::optional<std::string> GameSession::LoadedSaveChange() const {
  const Outcome unchanged = save_.CheckUnchangedOnDisk();
  if (unchanged.ok()) return std::nullopt;
  return unchanged.problem();
}

// Refuses in a fixed order: nothing loaded, size, layout faults, a change on disk. acceptFaults
// waives only the layout faults and overwriteChanged only the last test; the size limit cannot be
// waived.
SaveResult GameSession::WriteLoadedSave(bool acceptFaults, bool overwriteChanged) {
  if (!save_.loaded()) return {"no saved game is loaded"};
  if (Outcome fits = CheckSaveSize(save_.ByteCount()); !fits.ok())
    return {save_.path + ": not written: " + fits.problem()};
  const std::vector<LayoutFault> faults = CheckLoadedSave();
  if (!faults.empty() && !acceptFaults) return {save_.path + ": not written: " + DescribeFaults(faults)};
  if (!overwriteChanged) {
    // The second value marks this refusal as a change on disk, so a caller can tell it from the
    // others and ask before calling again with overwriteChanged.
    if (std::optional<std::string> change = LoadedSaveChange()) return {*change, true};
  }
  // The backup comes last before the write, so refused attempts make none, and a failed backup
  // stops the write.
  if (Outcome kept = backups.Keep(gameDir, slotFolder_, save_.path); !kept.ok())
    return {save_.path + ": not written: " + kept.problem()};
  SaveResult written = save_.Write(save_.path);
  // Only a successful write moves the saved mark; after a failure the history still counts the
  // edits as unsaved.
  if (written.ok()) {
    save_.faults = faults;  // the file holds these bytes now
    history_.MarkSaved();
  }
  return written;
}

namespace {

// The faults of `after` whose rule held in `before`.
std::vector<LayoutFault> NewlyBroken(const std::vector<LayoutFault>& before, const std::vector<LayoutFault>& after) {
  // Compares rules, not single faults. If rule A was broken before, and A and B are broken after,
  // only B is returned; a further fault of A goes unreported, so a save that is already damaged
  // can still be edited.
  std::vector<LayoutFault> broken;
  for (const LayoutFault& fault : after)
    if (std::none_of(before.begin(), before.end(), [&](const LayoutFault& f) { return f.rule == fault.rule; }))
      broken.push_back(fault);
  return broken;
}

bool BreaksGlobalCopies(const std::vector<LayoutFault>& faults) {
  return std::any_of(faults.begin(), faults.end(),
                     [](const LayoutFault& f) { return f.rule == LayoutRule::GlobalCopies; });
}

}  // namespace

// The history is emptied along with the edits, so a revert cannot be undone.
void GameSession::RevertLoadedSave() {
  save_.Revert();
  history_.Clear();
}

SaveResult GameSession::ApplySection(int section, std::span<const uint8_t> bytes) {
  return Recorded([&] { return SaveHistory::Label{"Applied the bytes of " + SectionLabel(section)}; },
                  [&] { return ApplySectionUnrecorded(section, bytes); });
}

// Tries the bytes on a copy of the whole save, because the layout rules can span sections. Only
// when no rule is newly broken does the section's content move into save_, so a refusal leaves the
// save as it was.
SaveResult GameSession::ApplySectionUnrecorded(int section, std::span<const uint8_t> bytes) {
  if (!save_.loaded()) return {"no saved game is loaded"};
  if (!save_.Section(section)) return {"there is no section " + std::to_string(section)};
  // The size after the swap: with 1000 bytes in all, a section of 200 and a replacement of 250,
  // the total is 1050.
  const uint64_t total = save_.ByteCount() - save_.Section(section)->bytes.size() + bytes.size();
  if (Outcome fits = CheckSaveSize(total); !fits.ok())
    return {SectionLabel(section) + " was not applied: the saved game would be " + fits.problem()};
  SaveDatFile edited = save_;
  edited.Section(section)->Assign(bytes.data(), bytes.size());
  const std::vector<LayoutFault> broken = NewlyBroken(CheckSaveLayout(save_), CheckSaveLayout(edited));
  if (!broken.empty()) {
    std::string problem = SectionLabel(section) + " was not applied: it would break the layout the game relies on:\n" +
                          DescribeFaults(broken);
    if (BreaksGlobalCopies(broken)) problem += "\n(setting a global variable changes both copies of it together)";
    return {problem};
  }
  // Only the bytes are moved over, so the section object in save_ stays in place.
  save_.Section(section)->bytes = std::move(edited.Section(section)->bytes);
  // Older faults may remain or may just have been mended, so the list is measured again.
  save_.faults = CheckLoadedSave();
  return {};
}

std::string GameSession::SectionLabel(int section) const { return texts.SectionName(section); }

// Matches the name against the folders on disk and returns the one found there, which later paths
// are built from. Without a game folder or a name there is no match.
std::optional<std::string> GameSession::FindSlotFolder(const std::string& slot) const {
  if (gameDir.empty() || slot.empty()) return std::nullopt;
  return MatchSlotFolder(ListFolder(SaveGameFolder(gameDir), true), slot);
}

std::vector<BackupEntry> GameSession::SlotBackups(const std::string& slot) const {
  const std::optional<std::string> folder = FindSlotFolder(slot);
  return folder ? backups.List(gameDir, *folder, "SAVE.DAT") : std::vector<BackupEntry>{};
}

std::vector<BackupEntry> GameSession::LoadedSlotBackups() const {
  if (!save_.loaded()) return {};
  return SlotBackups(slotFolder_);
}

// A filled problem means the copy cannot be used at all. Faults without a problem mean that it
// reads but breaks layout rules, which RestoreBackup lets the caller accept.
GameSession::BackupCheck GameSession::ReadBackup(const BackupEntry& entry, SaveDatFile& copy) const {
  if (!BackupStore::IsCopy(entry)) return {entry.path + ": the backup is not a regular file", {}};
  const SaveResult read = ReadSave(entry.path, copy);
  if (!read.ok()) return {"the backup does not read as a saved game: " + read.problem, {}};
  // A link put in its place while it was read is refused all the same.
  if (!BackupStore::IsCopy(entry)) return {entry.path + ": the backup is not a regular file", {}};
  return {"", copy.faults};
}

GameSession::BackupCheck GameSession::CheckBackup(const BackupEntry& entry) const {
  SaveDatFile copy;
  return ReadBackup(entry, copy);
}

// Does not need the slot's current SAVE.DAT to be readable, only its folder to exist. The bytes
// checked in copy are the ones written, after the present file has been backed up.
SaveResult GameSession::RestoreBackup(const std::string& slot, const BackupEntry& entry, bool acceptFaults) {
  const std::optional<std::string> folder = FindSlotFolder(slot);
  if (!folder) return {"no slot " + slot + " in " + SaveGameFolder(gameDir)};
  SaveDatFile copy;
  const BackupCheck check = ReadBackup(entry, copy);
  if (!check.problem.empty()) return {check.problem};
  if (!check.faults.empty() && !acceptFaults)
    return {entry.path + ": not restored: it breaks a layout rule the game relies on:\n" +
            DescribeFaults(check.faults)};
  const std::string target = SaveDatPath(gameDir, *folder);
  if (Outcome kept = backups.Keep(gameDir, *folder, target); !kept.ok())
    return {target + ": not restored: " + kept.problem()};
  // The bytes that were measured, not the file read again.
  if (Outcome written = WriteFileAtomically(target, copy.Bytes()); !written.ok())
    return {target + ": not restored: " + written.problem()};
  // A slot whose SAVE.DAT was missing or unreadable is a slot again.
  if (std::find(slotDirs.begin(), slotDirs.end(), *folder) == slotDirs.end()) RefreshSlots();
  // Reopening replaces whatever save was loaded, even one from another slot, and clears its
  // history.
  return OpenSlot(*folder);
}

// While a save is loaded, the count it was loaded with decides which global fields exist, even if
// the game tables have since been reloaded with another number.
uint32_t GameSession::GlobalCount() const {
  return save_.loaded() ? static_cast<uint32_t>(save_.loadedGlobalCount) : tables_.globals.VariableCount();
}

std::optional<SaveField> GameSession::Field(std::string_view key) const { return FindSaveField(key, GlobalCount()); }

std::vector<SaveField> GameSession::Fields() const { return SaveFields(GlobalCount()); }

// An unknown key gives 0, which looks the same as a stored 0; callers who care ask Field first.
int32_t GameSession::FieldInt(std::string_view key) const {
  const std::optional<SaveField> field = Field(key);
  return field ? ReadFieldInt(save_, *field) : 0;
}

std::string GameSession::FieldText(std::string_view key) const {
  const std::optional<SaveField> field = Field(key);
  return field ? ReadFieldText(save_, *field) : std::string();
}

namespace {

// The field of `key` when an edit of the loaded save may write it.
SaveResult EditableField(const GameSession& session, std::string_view key, std::optional<SaveField>& field) {
  if (!session.save().loaded()) return {"no saved game is loaded"};
  field = session.Field(key);
  if (!field) return SaveResult::BadArgument("there is no field " + std::string(key));
  if (!FieldPresent(session.save(), *field))
    return {"this saved game does not hold " + field->key + ": its section is too short"};
  return {};
}

}  // namespace

// The value arrives as 64 bits so that CheckFieldInt sees it before it is narrowed. Narrowed
// first, 4294967296 would turn into 0 and pass as a valid number.
SaveResult GameSession::SetFieldInt(std::string_view key, int64_t value) {
  std::optional<SaveField> field;
  if (SaveResult editable = EditableField(*this, key, field); !editable.ok()) return editable;
  if (Outcome fits = CheckFieldInt(*field, value); !fits.ok()) return fits;
  // Read before the edit runs, because the label is only built afterwards, when the field already
  // holds the new value.
  const std::string before = FormatInt(ReadFieldInt(save_, *field));
  return Recorded(
      [&] {
        return SaveHistory::Label{FieldTitle(key), before, FormatInt(static_cast<int32_t>(value)), field->key};
      },
      [&] {
        WriteFieldInt(save_, *field, static_cast<int32_t>(value));
        return SaveResult{};
      });
}

SaveResult GameSession::SetFieldText(std::string_view key, std::string_view text) {
  std::optional<SaveField> field;
  if (SaveResult editable = EditableField(*this, key, field); !editable.ok()) return editable;
  if (Outcome fits = CheckFieldText(*field, text); !fits.ok()) return fits;
  // The quotes keep an empty text visible in the history.
  const std::string before = "\"" + ReadFieldText(save_, *field) + "\"";
  return Recorded(
      [&] {
        return SaveHistory::Label{FieldTitle(key), before, "\"" + std::string(text) + "\"", field->key};
      },
      [&] {
        WriteFieldText(save_, *field, text);
        return SaveResult{};
      });
}

// Goes through the field key, so the checks, the title and the undo step are those of SetFieldInt.
SaveResult GameSession::SetGlobal(uint32_t variable, int64_t value) { return SetFieldInt(GlobalKey(variable), value); }

SaveResult GameSession::ClearCombat() {
  if (!save_.loaded()) return {"no saved game is loaded"};
  SaveSection* combat = save_.Section(save::kCombatSection);
  // A section no longer than the bare combat state has nothing after it, which counts as not being
  // in combat.
  if (combat->bytes.size() <= save::kCombatStateSize) return {"the saved game is not in combat"};
  return Recorded([] { return SaveHistory::Label{"Cleared combat"}; },
                  [&] {
                    // Cuts everything behind the state, leaving exactly kCombatStateSize bytes,
                    // and then overwrites the first integer to mark the outside state.
                    combat->Erase(save::kCombatStateSize, combat->bytes.size() - save::kCombatStateSize);
                    combat->SetInt(0, save::kCombatStateOutside);
                    return SaveResult{};
                  });
}

int32_t GameSession::CityLineValue(size_t record, size_t line) const {
  return save_.GetInt(save::kWorldMapSection, CityLineOffset(record, line));
}

SaveResult GameSession::SetCityLineValue(size_t record, size_t line, int32_t value) {
  const SaveSection& section = *save_.Section(save::kWorldMapSection);
  // The whole 4-byte value must fit. In a section of 100 bytes offset 96 is accepted and 97 is
  // refused.
  if (CityLineOffset(record, line) + 4 > section.bytes.size()) return {"the world map holds no such value"};
  const std::string title = "City " + std::to_string(record) + " line " + std::to_string(line);
  const std::string before = FormatInt(CityLineValue(record, line));
  return Recorded(
      [&] {
        // The title also serves as the step's key, so repeated edits of the same record and line
        // carry the same key.
        return SaveHistory::Label{title, before, FormatInt(value), title};
      },
      [&] {
        save_.SetInt(save::kWorldMapSection, CityLineOffset(record, line), value);
        return SaveResult{};
      });
}

// The count leaves the recorded edit through the captured variable, since the edit itself can only
// return a SaveResult.
size_t GameSession::RevealWorldMap() {
  SaveSection& section = *save_.Section(save::kWorldMapSection);
  size_t written = 0;
  Recorded([] { return SaveHistory::Label{"Revealed the world map"}; },
           [&] {
             written = tarnel::RevealWorldMap(section, MeasureWorldMap(section));
             return SaveResult{};
           });
  return written;
}

// Returns a full-size picture in any case, one byte per pixel. If the header ends 10 bytes past
// the thumbnail's offset, 10 pixels are copied and the rest stay 0.
std::vector<uint8_t> GameSession::ThumbnailPixels() const {
  std::vector<uint8_t> pixels(size_t{save::kThumbnailWidth} * save::kThumbnailHeight, 0);
  const std::vector<uint8_t>& header = save_.Section(save::kHeaderSection)->bytes;
  // This test also keeps the unsigned subtraction below from wrapping round on a short header.
  if (header.size() > save::kThumbnailOffset) {
    const size_t available = std::min(pixels.size(), header.size() - save::kThumbnailOffset);
    std::copy_n(header.begin() + save::kThumbnailOffset, available, pixels.begin());
  }
  return pixels;
}

// The returned lookup captures this and reads tables_ and save_ on each call, so it must not
// outlive the session.
ItemPrototypeLookup GameSession::ItemPrototypes() const {
  return [this](int32_t pid) {
    const ItemPrototype held = tables_.items.ItemOfPid(pid);
    // The type as the save was read, so that entries of PIDs without
    // prototype keep the size the load chose for them.
    return ItemPrototypeValues{held.pid, save_.ItemTypeOf(pid), held.fid, held.ammoPid, held.ammoCapacity};
  };
}

ItemCorrections GameSession::Corrections() const {
  return {settings.fidCorrection, settings.ammoTCorrection, settings.ammoQCorrection};
}

InventoryWalk GameSession::Inventory() const {
  const SaveSection* player = save_.Section(kPlayerSection);
  return player ? WalkInventory(*player, ItemPrototypes()) : InventoryWalk{};
}

SaveResult GameSession::EditInventory(
    const std::function<bool(SaveSection& player, const std::vector<InventoryEntry>& entries)>& edit) {
  return Recorded([] { return SaveHistory::Label{"Changed the inventory"}; },
                  [&] { return EditInventoryUnrecorded(edit); });
}

// Walks the inventory, lets the callback change a copy of the player section, and stores the copy
// only if its inventory can still be walked to the end. The entries were walked on the original,
// which the copy equals when the callback starts; once it has changed the bytes, they may no
// longer match. Returning false means that there is no such entry.
SaveResult GameSession::EditInventoryUnrecorded(
    const std::function<bool(SaveSection& player, const std::vector<InventoryEntry>& entries)>& edit) {
  SaveSection* player = save_.Section(kPlayerSection);
  if (!save_.loaded() || !player) return {"no saved game is loaded"};
  const InventoryWalk walk = Inventory();
  if (!InventoryFits(*player, ItemPrototypes()))
    return {"the player's inventory cannot be walked to its end: repair the player section's bytes first"};
  SaveSection edited = *player;
  if (!edit(edited, walk.entries)) return {"no such inventory entry"};
  if (!InventoryFits(edited, ItemPrototypes())) return {"the edit would leave an inventory that cannot be walked"};
  *player = std::move(edited);
  return {};
}

// The tests go from general to specific, so the message names the first thing wrong: object type,
// missing prototype, then an item type without an inventory entry size. PIDs are shown as eight
// hex digits, so 25 reads 0x00000019.
SaveResult GameSession::CheckItemPid(int32_t pid) const {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<uint32_t>(pid));
  const std::string shown = text;
  const int32_t objectType = PidObjectType(pid);
  if (objectType != kItemObjectType) {
    const std::string typeName = ObjectTypeName(objectType);
    if (typeName.empty())
      return SaveResult::BadArgument(shown + " is no PID of the game: it has no object type " +
                                     std::to_string(objectType));
    return SaveResult::BadArgument(shown + " is the PID of a " + typeName + ", not of an item");
  }
  // A prototype too short to hold its item type counts as missing.
  if (!tables_.HoldsItemPrototype(pid))
    return SaveResult::BadArgument(shown + " names no item prototype of this game (items.lst has " +
                                   std::to_string(tables_.items.protoCount) + " lines)");
  const int32_t type = tables_.ItemTypeOf(pid);
  if (!InventoryEntrySize(type))
    return SaveResult::BadArgument("the item prototype " + shown + " has the item type " + std::to_string(type) +
                                   ", which no inventory holds");
  return {};
}

SaveResult GameSession::CheckItemQuantity(int32_t quantity) {
  if (quantity >= item::kLeastQuantity) return {};
  return {"the quantity must be at least " + std::to_string(item::kLeastQuantity) + ", not " +
          std::to_string(quantity)};
}

namespace {

SaveResult CheckItemWords(const GameSession& session, const ItemWords& words) {
  const SaveResult pid = session.CheckItemPid(words.pid());
  return pid.ok() ? GameSession::CheckItemQuantity(words.quantity()) : pid;
}

}  // namespace

// The words are checked before a step is started, so a refusal here leaves created untouched.
SaveResult GameSession::AddItem(const ItemWords& words, std::optional<int>* created) {
  if (SaveResult rule = CheckItemWords(*this, words); !rule.ok()) return rule;
  const std::string added = "Added " + WordsText(words);
  return Recorded([&] { return SaveHistory::Label{added}; },
                  [&] {
                    return EditInventoryUnrecorded([&](SaveSection& player, const std::vector<InventoryEntry>&) {
                      const std::optional<int> index = InsertItem(player, words, Corrections(), ItemPrototypes());
                      // Set as soon as the insertion has run, but the walk test that follows can
                      // still reject the edit. Look at the index only when the result is ok.
                      if (created) *created = index;
                      return index.has_value();
                    });
                  });
}

// The PID is checked first because its item type picks the template. Without a quantity the
// template's own stays; AddItem checks either one.
SaveResult GameSession::AddItemOfPrototype(int32_t pid, std::optional<int32_t> quantity) {
  if (SaveResult rule = CheckItemPid(pid); !rule.ok()) return rule;
  const int32_t type = tables_.ItemTypeOf(pid);
  ItemWords words = LoadItemTemplate(type, TemplatesFolder(type));
  words.SetPid(pid);
  if (quantity) words.SetQuantity(*quantity);
  return AddItem(words);
}

SaveResult GameSession::SetEntryQuantity(size_t index, int32_t quantity) {
  if (SaveResult rule = CheckItemQuantity(quantity); !rule.ok()) return rule;
  // The old name and number are fetched ahead of the edit. An index out of range gives general
  // wording here and is refused by the callback, so no step is recorded for it.
  const std::optional<ItemWords> before = EntryWords(index);
  const std::string title = before ? "Quantity of " + ItemName(before->pid()) : "Quantity";
  const std::string from = before ? FormatInt(before->quantity()) : std::string();
  return Recorded(
      [&] {
        return SaveHistory::Label{title, from, FormatInt(quantity), "quantity." + std::to_string(index)};
      },
      [&] {
        return EditInventoryUnrecorded([&](SaveSection& player, const std::vector<InventoryEntry>& entries) {
          return index < entries.size() && SetItemQuantity(player, entries[index], quantity);
        });
      });
}

// The text is built first, since the entry can no longer be read once it is gone.
SaveResult GameSession::RemoveEntry(size_t index) {
  const std::optional<ItemWords> before = EntryWords(index);
  const std::string removed = before ? "Removed " + WordsText(*before) : "Removed an inventory entry";
  return Recorded(
      [&] { return SaveHistory::Label{removed}; },
      [&] {
        return EditInventoryUnrecorded([&](SaveSection& player, const std::vector<InventoryEntry>& entries) {
          return RemoveItem(player, entries, static_cast<int>(index));
        });
      });
}

// The history names the old item only when the PID changes; otherwise the new words alone describe
// the step.
SaveResult GameSession::ApplyEntryWords(size_t index, const ItemWords& words) {
  if (SaveResult rule = CheckItemWords(*this, words); !rule.ok()) return rule;
  // A new prototype is named with the one it replaces.
  const std::optional<ItemWords> before = EntryWords(index);
  const bool replaced = before && before->pid() != words.pid();
  const std::string changed = "Changed " + (replaced ? WordsText(*before) + " to " : std::string()) + WordsText(words);
  return Recorded(
      [&] { return SaveHistory::Label{changed}; },
      [&] {
        return EditInventoryUnrecorded([&](SaveSection& player, const std::vector<InventoryEntry>& entries) {
          return index < entries.size() &&
                 ApplyItemWords(player, entries[index], words, Corrections(), ItemPrototypes());
        });
      });
}

// These are positions in the item list, not PIDs. NewItemWords shows the conversion through
// Item().
std::vector<int32_t> GameSession::PrototypesOfType(int32_t type) const { return tables_.ItemPrototypesOfType(type); }

std::optional<ItemWords> GameSession::NewItemWords(int32_t type) const {
  const std::vector<int32_t> positions = PrototypesOfType(type);
  if (positions.empty() || !InventoryEntrySize(type)) return std::nullopt;
  ItemWords words = LoadItemTemplate(type, TemplatesFolder(type));
  // The prototype's own PID, as the game names it.
  words.SetPid(tables_.items.Item(positions.front()).pid);
  return words;
}

// LoadGame does not call this. It uses the message folder, conversion table and critter directory,
// so it belongs after a successful load.
void GameSession::OpenCritters() {
  critters.Open(finder, tables_.msgDir, conversionTable ? &*conversionTable : nullptr, critterDirectory);
}

// Everything that can be refused without touching the disk is tested first. Then the folder is
// made, the file in place is backed up and the new bytes are written; a failure at any of these
// ends the call with the critter not marked as saved.
SaveResult GameSession::SaveCritter(int32_t critter) {
  if (critterDirectory.empty())
    return {
        "No game configuration was found, so there is no folder to save critters into: "
        "choose the game folder in Options."};
  if (critter < 0 || critter >= critters.Count()) return {"there is no critter " + std::to_string(critter)};
  const std::string& file = critters.FileName(critter);
  const std::string path = critterDirectory + "\\" + file;
  const std::string shown = NativePath(path).value_or(path);
  const std::optional<std::string> folder = NativePath(critterDirectory);
  auto cantOpen = [&](const std::string& why) { return SaveResult{texts.cantOpen + ": " + shown + ": " + why}; };
  // The list comes from game data: its lines must not place files elsewhere.
  if (!IsPlainFileName(file))
    return cantOpen("the line \"" + file +
                    "\" of critters.lst is no plain file name and would place the file outside " +
                    folder.value_or(critterDirectory));
  if (!critters.HasPrototype(critter)) return {"Nothing was written: the game data holds no prototype " + file + "."};
  if (!folder) return cantOpen("no such path or drive");
  std::error_code ec;
  std::filesystem::create_directories(*folder, ec);
  if (ec) return cantOpen("the folder " + *folder + " cannot be made: " + ec.message());
  // Critters belong to no save slot, so their backups go under a fixed folder name instead.
  if (Outcome kept = backups.Keep(gameDir, kCritterBackupSlot, path); !kept.ok()) return cantOpen(kept.problem());
  const std::span<const uint8_t> bytes = critters.Bytes(critter);
  if (Outcome written = WriteFileAtomically(path, {bytes.begin(), bytes.end()}); !written.ok())
    return cantOpen(written.problem());
  critters.MarkSaved(critter);
  return {};
}

std::string GameSession::CritterFilePath(int32_t critter) const {
  const std::string path = critterDirectory + "\\" + critters.FileName(critter);
  return NativePath(path).value_or(path);
}

std::string GameSession::ItemName(int32_t pid) const { return tables_.ItemName(pid); }

// A type outside the known names leaves the parentheses empty. For an item Rope of type Misc and a
// quantity shown as 2, the Listed form gives "Rope(Misc) x 2" and the other "Rope (Misc) x 2".
std::string GameSession::ItemText(int32_t pid, int32_t type, int32_t quantity, ItemTextForm form) const {
  const std::string typeName = type >= 0 && static_cast<size_t>(type) < tables_.itemTypeNames.size()
                                   ? tables_.itemTypeNames[static_cast<size_t>(type)]
                                   : "";
  const char* gap = form == ItemTextForm::Listed ? "" : " ";
  return ItemName(pid) + gap + "(" + typeName + ") x " + FormatInt(quantity);
}

// Looks for the type's template file and cuts the name after the last backslash, so the folder is
// the one that really holds it. If none is found, the folder beside the program is used.
std::string GameSession::TemplatesFolder(int32_t type) const {
  const std::optional<std::string> found = folders.FindFile("Templates", ItemTypeFileName(type));
  return found ? found->substr(0, found->find_last_of('\\')) : exeDir + "\\Templates";
}

// The order is binding: the conversion table needs the settings, and the game tables need the
// settings, the search path and the conversion table. A return of NoGame or NoConfig comes before
// any of those are replaced, so the earlier ones stay. No slot is opened here.
GameSession::GameLoad GameSession::LoadGame(const std::optional<std::string>& gameDirOverride) {
  if (gameDirOverride) {
    gameDir = *gameDirOverride;
    MapDrivesForGameFolder(gameDir);
  } else if (!FindGame()) {
    return GameLoad::NoGame;
  }
  if (!CheckConfig()) return GameLoad::NoConfig;
  DeriveCritterDirectory();
  ReadSettings();
  RefreshSlots();
  BuildSearchPath();
  LoadConversionTable();
  LoadGameTables();
  return GameLoad::Loaded;
}

}  // namespace tarnel

namespace tarnel {

// Runs the edit between two states of the save and records them as one step. At a depth above 0
// the edit simply runs, and its label is never built, because the outer step covers it. A failed
// edit is not recorded and not rolled back here, so an edit must leave save_ unchanged when it
// fails.
SaveResult GameSession::Recorded(const std::function<SaveHistory::Label()>& label,
                                 const std::function<SaveResult()>& edit) {
  if (editDepth_ > 0) return edit();
  const SaveHistory::Snapshot before = SaveHistory::Take(save_);
  // Raised during the edit so that a recorded method called from inside it does not add a second
  // step.
  ++editDepth_;
  SaveResult result = edit();
  --editDepth_;
  if (result.ok()) history_.Record(label(), before, save_);
  return result;
}

// Each call needs its own EndEdit. Only the outermost sets the title and the starting snapshot:
// begin, begin, end, end takes the depth through 1, 2, 1, 0 and records once, at 0.
void GameSession::BeginEdit(std::string title) {
  if (editDepth_++ > 0) return;
  groupTitle_ = std::move(title);
  groupStart_ = SaveHistory::Take(save_);
}

void GameSession::EndEdit() {
  // An EndEdit without a BeginEdit is ignored, which keeps the depth from falling below 0.
  if (editDepth_ == 0 || --editDepth_ > 0) return;
  history_.Record(SaveHistory::Label(groupTitle_), groupStart_, save_);
  // Drops the snapshot, which is of no use once the group is recorded.
  groupStart_ = {};
}

// CanUndo is asked first, so the subtraction is made only when there is a step to take back. With
// 3 steps done, undo moves to 2 and redo to 4.
bool GameSession::Undo() { return history_.CanUndo() && MoveInHistory(history_.done() - 1); }

bool GameSession::Redo() { return history_.CanRedo() && MoveInHistory(history_.done() + 1); }

bool GameSession::MoveInHistory(size_t done) {
  // Moving inside an open group would change the save under the snapshot that the group will be
  // recorded against.
  if (editDepth_ > 0) return false;
  return history_.MoveTo(done, save_);
}

std::string GameSession::FieldTitle(std::string_view key) const { return FieldTitleOf(tables_, key); }

// Without a player section Inventory gives an empty walk, so the index test also guards the
// dereference below.
std::optional<ItemWords> GameSession::EntryWords(size_t index) const {
  const InventoryWalk walk = Inventory();
  if (index >= walk.entries.size()) return std::nullopt;
  return ReadItemWords(*save_.Section(kPlayerSection), walk.entries[index]);
}

// Takes the item type from the save rather than from tables_, the same source that the inventory
// walk uses.
std::string GameSession::WordsText(const ItemWords& words) const {
  return ItemText(words.pid(), save_.ItemTypeOf(words.pid()), words.quantity());
}

}  // namespace tarnel
