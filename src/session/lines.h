#pragma once
// Lines the pages show, shared with tarnel-cli so both say the same.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/outcome.h"
#include "savegame/inventory.h"
#include "session/critters.h"

namespace tarnel {

class GameInstall;
class SaveEditor;

// "12:GVAR_X=5": number, ":", name, "=", value from section 3; "700=5"
// for a variable the save holds beyond the variable list.
std::string GvarLine(const SaveEditor& editor, uint32_t index);

// "Raider(00000002.PRO)": a critter's name and file, as the critter list
// shows it.
std::string CritterLine(const GameInstall& install, int32_t critter);
// "Saved Raider(00000002.PRO) to /games/fallout/data/proto/critters/
// 00000002.PRO": what "Save file" of the critter editor wrote.
std::string CritterSavedNote(const GameInstall& install, int32_t critter);
// "Save changes to the critter Raider(00000002.PRO)?", or "Save changes to
// 3 critters: A(..), B(..), C(..)?" naming the first eight and how many more.
std::string UnsavedCrittersQuestion(const GameInstall& install, const std::vector<int32_t>& critters);
// The name of a line of a critter's value list: a statistic's or a skill's.
std::string CritterValueName(const GameInstall& install, CritterList list, int line);
// A field's value as the lists show it: through the integer format, with
// what it means where a number alone says little: "0 (male)", "1 (female)"
// for the player's gender (stat.gender).
std::string ShownValue(const GameInstall& install, std::string_view key, int32_t value);
// "Strength=6": the line's name, "=" and the value through the integer
// format.
std::string CritterValueLine(const GameInstall& install, int32_t critter, CritterList list, int line);
class GamFile;
class MapSave;
struct MapScript;

// "3:MVAR_DOOR_OPEN=1": number, ":", the name from the map's variable list,
// "=", value; "5:???=0" for a variable beyond the list.
std::string MapVarLine(const GameInstall& install, const GamFile& names, size_t index, int32_t value);
// "V13ENTRY.INT[spatial]": the script's name from scripts.lst and its type.
std::string MapScriptLine(const GameInstall& install, const MapScript& script);
// "LVAR_2=5"
std::string LocalVarLine(const GameInstall& install, int32_t j, int32_t value);
// One sentence per script whose local variables do not all lie among the
// map's.
std::vector<std::string> LocalRangeNotes(const GameInstall& install, const MapSave& map);
// "X=250", "Y=130", "State=1", "City button=0", then "Entrance_0=..."
// per entrance: the lines of a world map city record.
std::vector<std::string> CityRecordLines(const GameInstall& install, const std::vector<int32_t>& values);

// "picture (FID)=11744": word `w` of an inventory entry, named as far as
// its meaning is known for the entry's item type, "=" and the value.
std::string ItemWordLine(const GameInstall& install, const ItemWords& words, size_t w);
// What the item editor says over itself when the words `after` (edited
// from `before`) were refused with `problem`: a changed contents count of a
// container in plain words (it must stay the number of entries lying in the
// container), any other refusal as it came; the edits are kept either way.
std::string ItemEditRefusal(const ItemWords& before, const ItemWords& after, const std::string& problem);
// "Critter editor - Raider(00000002.PRO) *": the critter editor's caption
// for the critter shown (-1 for none), marked when its edits are not saved,
// and how many other critters hold edits not saved.
std::string CritterEditorTitle(const GameInstall& install, int32_t shown);
// The critter's list line, marked " *" while it holds edits not saved.
std::string CritterListLine(const GameInstall& install, int32_t critter);

// "Delete Backpack and the 5 items inside it?": the question before an
// inventory entry goes with the `inside` things it holds (QuantityInside).
std::string DeleteWithContentsQuestion(const std::string& name, int64_t inside);

struct BackupEntry;
// "2026-12-14 09:33:53.123\t38019\tBefore the Hub\t10.04.2162 12:00:00.0":
// the copy's UTC time, size, save name and game time.
std::string BackupLine(const BackupEntry& entry);

// "SLOT02 (Necropolis)": a slot as questions and messages name it, by its
// folder and the save name the player gave it; the folder alone when the
// name is empty or the folder's own.
std::string SlotTitle(const std::string& folder, const std::string& saveName);
// "SLOT06  INICIO": a line of the slot list, the folder, two spaces and
// the save name, so that saves of the same name are told apart; the folder
// alone when the name is empty or the folder's own.
std::string SlotListLine(const std::string& folder, const std::string& saveName);
// What the list of backup copies says of one: "good" for a copy that reads
// as a saved game and breaks no layout rule; "DAMAGED: does not read as a
// saved game" when its `read` was refused; "DAMAGED: breaks 2 layout rules"
// when `faultCount` rules fail.
std::string BackupCheckMark(const Outcome& read, size_t faultCount);
class SaveDatFile;
// What reading the saved game at `path` noticed, one line each, as
// tarnel-cli and the editor's standard error say it: "<path>: <note>" for a
// count of global variables that is not the variable list's, then for each
// item read without a prototype.
std::vector<std::string> LoadNotes(const std::string& path, const SaveDatFile& save);
// The loaded slot's title, from the save name in its header.
std::string LoadedSlotTitle(const SaveEditor& editor);
// "Saved SLOT02 (Necropolis); the original is kept in the backup store":
// what Save says once the loaded slot is written.
std::string SlotSavedNote(const SaveEditor& editor);

// A text as one field of a tab-separated line: backslash, tab, newline and
// carriage return as "\\", "\t", "\n" and "\r"; everything else as it is.
std::string EscapedField(std::string_view text);
// The text EscapedField gave `field` for; nullopt when a backslash in it
// starts none of its four escapes.
std::optional<std::string> UnescapedField(std::string_view field);

}  // namespace tarnel
