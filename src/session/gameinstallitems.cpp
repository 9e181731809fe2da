// GameInstall: what the game's data says of items, pictures, maps and
// critters, and how the history names a field.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "gamedata/gamfile.h"
#include "platform/fileprobe.h"
#include "platform/gamepath.h"
#include "savegame/mapsave.h"
#include "session/fieldtitle.h"
#include "session/formatting.h"
#include "session/gameinstall.h"

namespace tarnel {

namespace {

// The backup store's folder for critter prototypes, beside the slots'.
constexpr const char* kCritterBackupSlot = "critters";

}  // namespace

std::string GameInstall::FieldTitle(std::string_view key) const { return FieldTitleOf(tables_, key); }

// Checks from the general to the particular: the object type in the PID, then the prototype's
// presence, then its item type. Each refusal names the PID as eight hexadecimal digits, so -1
// appears as 0xFFFFFFFF; with the prefix and the terminator that takes 11 of the 16 bytes.
Outcome GameInstall::CheckItemPid(int32_t pid) const {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<uint32_t>(pid));
  const std::string shown = text;
  const int32_t objectType = PidObjectType(pid);
  if (objectType != kItemObjectType) {
    const std::string typeName = ObjectTypeName(objectType);
    // An object type without a name can only be reported by its number.
    if (typeName.empty())
      return Outcome::BadArgument(shown + " is no PID of the game: it has no object type " +
                                  std::to_string(objectType));
    return Outcome::BadArgument(shown + " is the PID of a " + typeName + ", not of an item");
  }
  // A prototype too short to hold its item type counts as missing.
  if (!tables_.HoldsItemPrototype(pid))
    return Outcome::BadArgument(shown + " names no item prototype of this game (items.lst has " +
                                std::to_string(tables_.items.protoCount) + " lines)");
  // Asked only once the prototype is known to be held, so the type in the message below is one the
  // game data gives.
  const int32_t type = tables_.ItemTypeOf(pid);
  if (!InventoryEntrySize(type))
    return Outcome::BadArgument("the item prototype " + shown + " has the item type " + std::to_string(type) +
                                ", which no inventory holds");
  return {};
}

// Zero and negative quantities are refused. Unlike the refusals of CheckItemPid, this one is a
// plain failure and not a bad argument.
Outcome GameInstall::CheckItemQuantity(int32_t quantity) {
  if (quantity >= item::kLeastQuantity) return {};
  return Outcome::Failed("the quantity must be at least " + std::to_string(item::kLeastQuantity) + ", not " +
                         std::to_string(quantity));
}

ItemCorrections GameInstall::Corrections() const {
  // The braces fill ItemCorrections by position, so this order must follow the order of its
  // fields.
  return {settings_.fidCorrection, settings_.ammoTCorrection, settings_.ammoQCorrection};
}

std::string GameInstall::TemplatesFolder(int32_t type) const {
  const std::optional<std::string> found = folders_.FindFile("Templates", ItemTypeFileName(type));
  // Cuts the file name and the backslash before it: "D:\Data\Templates\x" gives
  // "D:\Data\Templates". Both branches therefore answer a folder without a trailing separator.
  return found ? found->substr(0, found->find_last_of('\\')) : exeDir() + "\\Templates";
}

std::vector<int32_t> GameInstall::PrototypesOfType(int32_t type) const { return tables_.ItemPrototypesOfType(type); }

std::optional<ItemWords> GameInstall::NewItemWords(int32_t type) const {
  const std::vector<int32_t> positions = PrototypesOfType(type);
  // The empty list must be ruled out before front() is called below, and a type without an entry
  // size has no entry to build.
  if (positions.empty() || !InventoryEntrySize(type)) return std::nullopt;
  ItemWords words = LoadItemTemplate(type, TemplatesFolder(type));
  // The prototype's own PID, as the game names it.
  words.SetPid(tables_.items.Item(positions.front()).pid);
  return words;
}

std::string GameInstall::ItemName(int32_t pid) const { return tables_.ItemName(pid); }

std::string GameInstall::ItemText(int32_t pid, int32_t type, int32_t quantity, ItemTextForm form) const {
  // A type outside the name list, negative ones included, gives an empty name, so the entry reads
  // "Knife () x 1" instead of indexing past the list.
  const std::string typeName = type >= 0 && static_cast<size_t>(type) < tables_.itemTypeNames.size()
                                   ? tables_.itemTypeNames[static_cast<size_t>(type)]
                                   : "";
  const char* gap = form == ItemTextForm::Listed ? "" : " ";
  // The quantity follows the integer format setting: ten knives end in "x a" under "%x".
  return ItemName(pid) + gap + "(" + typeName + ") x " + FormatInt(quantity);
}

// LoadArt leaves the picture in tables_.art and Bitmap takes it from there, so the two calls
// belong together and the method cannot be const.
std::optional<std::vector<uint8_t>> GameInstall::ArtBitmap(uint32_t fid) {
  if (!tables_.art.LoadArt(fid).ok()) return std::nullopt;
  return tables_.art.Bitmap();
}

bool GameInstall::LoadMessages(MessageFile& messages, const std::string& name) {
  return LoadMessageFile(messages, finder_, tables_.msgDir + name, conversionTable()).ok();
}

std::optional<GamFile> GameInstall::MapVariableList(const std::string& name) {
  // Only the last extension is replaced: "a.b.sav" becomes "maps\a.b.gam". Without a dot, rfind
  // gives npos and substr keeps the whole name.
  const size_t dot = name.rfind('.');
  GamFile list;
  if (!LoadGamFile(list, finder_, "maps\\" + name.substr(0, dot) + ".gam").ok()) return std::nullopt;
  return list;
}

std::string GameInstall::MapCaption(const MapSave& map) const {
  return tables_.mapsTxt.Value(map.mapNumber, "lookup_name").value_or("");
}

// The sign is tested before the cast to size_t, which would turn -1 into a huge index. That value
// is shown as "type -1".
std::string GameInstall::ScriptTypeName(int8_t type) const {
  // A type the game does not know is shown by its number.
  return type >= 0 && static_cast<size_t>(type) < texts_.scriptTypes.size()
             ? texts_.scriptTypes[static_cast<size_t>(type)]
             : "type " + std::to_string(type);
}

void GameInstall::OpenCritters() { critters_.Open(finder_, tables_.msgDir, conversionTable(), critterDirectory_); }

Outcome GameInstall::SetCritterValue(int32_t critter, int32_t offset, int64_t value) {
  return critters_.SetValue(critter, offset, value);
}

Outcome GameInstall::SetCritterValue(int32_t critter, CritterList list, int line, int64_t value) {
  return critters_.SetValue(critter, list, line, value);
}

Outcome GameInstall::SetCritterFlag(int32_t critter, int32_t bit, bool on) {
  return critters_.SetFlag(critter, bit, on);
}

void GameInstall::DropCritterEdits() { critters_.DropEdits(); }

// Every check of the critter, its file name and the folder comes before the first change on disk.
// After that the order is folder, backup, write, mark as saved, and a failure at one step stops
// the ones after it.
Outcome GameInstall::SaveCritter(int32_t critter) {
  if (critterDirectory_.empty())
    return Outcome::Failed(
        "No game configuration was found, so there is no folder to save critters into: "
        "choose the game folder in Options.");
  if (critter < 0 || critter >= critters_.Count())
    return Outcome::Failed("there is no critter " + std::to_string(critter));
  const std::string& file = critters_.FileName(critter);
  const std::string path = critterDirectory_ + "\\" + file;
  const std::string shown = NativePath(path).value_or(path);
  // This may be empty without ending the call yet: the refusals about the list line and the
  // prototype come first, and the former falls back on the unconverted folder.
  const std::optional<std::string> folder = NativePath(critterDirectory_);
  auto cantOpen = [&](const std::string& why) { return Outcome::Failed(texts_.cantOpen + ": " + shown + ": " + why); };
  // The list comes from game data: its lines must not place files elsewhere.
  if (!IsPlainFileName(file))
    return cantOpen("the line \"" + file +
                    "\" of critters.lst is no plain file name and would place the file outside " +
                    folder.value_or(critterDirectory_));
  if (!critters_.HasPrototype(critter))
    return Outcome::Failed("Nothing was written: the game data holds no prototype " + file + ".");
  if (!folder) return cantOpen("no such path or drive");
  std::error_code ec;
  // The error_code form reports failure without throwing, and a folder that already exists is no
  // error.
  std::filesystem::create_directories(*folder, ec);
  if (ec) return cantOpen("the folder " + *folder + " cannot be made: " + ec.message());
  // The copy must be made before the write replaces the file; if it cannot be made, the existing
  // file stays as it is.
  if (Outcome kept = KeepBackup(kCritterBackupSlot, path); !kept.ok()) return cantOpen(kept.problem());
  const std::span<const uint8_t> bytes = critters_.Bytes(critter);
  if (Outcome written = WriteFileAtomically(path, {bytes.begin(), bytes.end()}); !written.ok())
    return cantOpen(written.problem());
  // Reached only after a complete write, so a failed save leaves the critter unmarked and its
  // edits can be saved again.
  critters_.MarkSaved(critter);
  return {};
}

std::string GameInstall::CritterFilePath(int32_t critter) const {
  const std::string path = critterDirectory_ + "\\" + critters_.FileName(critter);
  // When the path has no native form, the backslash form is returned, as in the messages of
  // SaveCritter.
  return NativePath(path).value_or(path);
}

}  // namespace tarnel
