/*
 * Builds the lines, titles, questions and notes shown to the user from the game install, the save
 * editor and parsed save data. The functions return new text and leave their arguments unchanged.
 * Larger texts are put together from smaller ones: CritterLine feeds the critter notes, questions
 * and titles, and SlotTitle feeds LoadedSlotTitle, which feeds SlotSavedNote. Many values go
 * through the install's FormatInt, while counts within sentences are plain decimal. EscapedField
 * and UnescapedField stand apart as a pair that undo each other.
 */
#include "session/lines.h"

#include "savegame/backupstore.h"
#include "savegame/mapsave.h"
#include "savegame/slots.h"
#include "savegame/worldmap.h"
#include "session/gamedate.h"
#include "session/saveeditor.h"

namespace tarnel {

// The value comes through the editor's field key, while the name comes from the install's variable
// list; the two may differ in length.
std::string GvarLine(const SaveEditor& editor, uint32_t index) {
  const GameInstall& install = editor.install();
  const int32_t value = editor.FieldInt(GlobalKey(index));
  // Variables the save holds beyond the variable list have no name.
  const std::string name = index < install.tables().globals.VariableCount()
                               ? ":" + install.tables().globals.Variable(index).name
                               : std::string();
  return install.FormatInt(static_cast<int32_t>(index)) + name + "=" + install.FormatInt(value);
}

std::string CritterLine(const GameInstall& install, int32_t critter) {
  return install.critters().Name(critter) + "(" + install.critters().FileName(critter) + ")";
}

std::string CritterSavedNote(const GameInstall& install, int32_t critter) {
  return "Saved " + CritterLine(install, critter) + " to " + install.CritterFilePath(critter);
}

// The wording expects at least one critter. One gets a sentence of its own without a count; with
// ten, eight are named and "and 2 more" follows.
std::string UnsavedCrittersQuestion(const GameInstall& install, const std::vector<int32_t>& critters) {
  constexpr size_t kNamed = 8;
  if (critters.size() == 1) return "Save changes to the critter " + CritterLine(install, critters.front()) + "?";
  std::string question = "Save changes to " + std::to_string(critters.size()) + " critters: ";
  for (size_t i = 0; i < critters.size() && i < kNamed; ++i)
    question += (i > 0 ? ", " : "") + CritterLine(install, critters[i]);
  if (critters.size() > kNamed) question += " and " + std::to_string(critters.size() - kNamed) + " more";
  return question + "?";
}

// Skills and statistics have separate name tables, and line indexes the one that list selects. A
// negative line or one past the table gives an empty name; the sign is tested before the cast,
// which would turn -1 into a huge index.
std::string CritterValueName(const GameInstall& install, CritterList list, int line) {
  const std::vector<std::string>& names =
      list == CritterList::Skills ? install.tables().skillNames : install.tables().statNames;
  return line >= 0 && static_cast<size_t>(line) < names.size() ? names[static_cast<size_t>(line)] : std::string();
}

std::string ShownValue(const GameInstall& install, std::string_view key, int32_t value) {
  const std::string shown = install.FormatInt(value);
  // The meaning is added for 0 and 1 alone; another gender value shows as the bare number.
  if (key == "stat.gender" && (value == 0 || value == 1)) return shown + (value == 0 ? " (male)" : " (female)");
  return shown;
}

std::string CritterValueLine(const GameInstall& install, int32_t critter, CritterList list, int line) {
  return CritterValueName(install, list, line) + "=" + install.FormatInt(install.critters().Value(critter, list, line));
}

// The index is compared at full width before it is narrowed for the lookup, so the cast applies
// only to indexes within the list.
std::string MapVarLine(const GameInstall& install, const GamFile& names, size_t index, int32_t value) {
  const std::string name = index < names.VariableCount() ? names.Variable(static_cast<uint32_t>(index)).name : "???";
  return install.FormatInt(static_cast<int32_t>(index)) + ":" + name + "=" + install.FormatInt(value);
}

std::string MapScriptLine(const GameInstall& install, const MapScript& script) {
  return install.tables().scripts.Script(script.ListIndex()).name + "[" + install.ScriptTypeName(script.type) + "]";
}

std::string LocalVarLine(const GameInstall& install, int32_t j, int32_t value) {
  return "LVAR_" + install.FormatInt(j) + "=" + install.FormatInt(value);
}

// Reports and changes nothing: scripts whose range fits are skipped, so an empty result means that
// every script's local variables lie inside the map's.
std::vector<std::string> LocalRangeNotes(const GameInstall& install, const MapSave& map) {
  std::vector<std::string> notes;
  for (const MapScript& script : map.scripts) {
    if (map.LocalsInside(script)) continue;
    notes.push_back("the script " + MapScriptLine(install, script) + " claims " + std::to_string(script.localCount) +
                    " local variables from number " + std::to_string(script.firstLocal) + ", but the map holds " +
                    std::to_string(map.localVars.size()) + ": only those that exist are shown");
  }
  return notes;
}

// Labels go by position: the first kFixedLines values take the fixed names, and the value right
// after them is entrance 0. A shorter record gives fewer lines. The fixed array has four
// initialisers in the order of the record's values, so kFixedLines and that order must stay in
// step.
std::vector<std::string> CityRecordLines(const GameInstall& install, const std::vector<int32_t>& values) {
  const InterfaceTexts& t = install.texts();
  const std::string fixed[worldmap::kFixedLines] = {t.x, t.y, t.cityState, t.cityButton};
  std::vector<std::string> lines;
  for (size_t i = 0; i < values.size(); ++i) {
    const std::string label = i < worldmap::kFixedLines
                                  ? fixed[i]
                                  : t.entrance + install.FormatInt(static_cast<int32_t>(i - worldmap::kFixedLines));
    lines.push_back(label + "=" + install.FormatInt(values[i]));
  }
  return lines;
}

std::string ItemWordLine(const GameInstall& install, const ItemWords& words, size_t w) {
  return install.texts().ItemWordName(words.type(), w) + "=" + install.FormatInt(words.word(w));
}

// The contents count is checked first, so when it was changed the message explains that and leaves
// problem out, even if other words were edited too. The word index found in after is used on
// before as well, so both must be words of the same entry.
std::string ItemEditRefusal(const ItemWords& before, const ItemWords& after, const std::string& problem) {
  const std::string kept = " Your other changes are kept: change the value, or press Cancel to drop them all.";
  const std::optional<size_t> contents = after.WordOf(ItemValue::ContentsCount);
  if (contents && before.word(*contents) != after.word(*contents)) {
    const std::string count = std::to_string(before.word(*contents));
    return "The contents count cannot be changed here: it says how many entries lie in this container (" + count +
           "), and any other number makes the inventory unreadable for the game. Set it back to " + count + "." + kept;
  }
  // Reached when the entry has no contents count or the count is unchanged.
  return "Not stored: " + problem + "." + kept;
}

std::string CritterListLine(const GameInstall& install, int32_t critter) {
  return CritterLine(install, critter) + (install.critters().IsEdited(critter) ? " *" : "");
}

// Shows the critter's own edits as the star from CritterListLine and counts the remaining ones in
// brackets. With three edited critters, the title ends in "(2 more critters not saved)" when the
// one shown is among them, and in "(3 critters not saved)" when it is not.
std::string CritterEditorTitle(const GameInstall& install, int32_t shown) {
  std::string title = "Critter editor";
  // Guards the lookups below: with -1 or a number past the list, neither the name nor the edited
  // mark is asked for.
  const bool valid = shown >= 0 && shown < install.critters().Count();
  if (valid) title += " - " + CritterListLine(install, shown);
  const std::vector<int32_t> edited = install.critters().Edited();
  const bool shownEdited = valid && install.critters().IsEdited(shown);
  // The shown critter is subtracted only when it is edited itself; otherwise the unsigned count
  // could wrap below zero when nothing is edited.
  const size_t others = edited.size() - (shownEdited ? 1 : 0);
  const std::string more = shownEdited ? " more" : "";
  if (others == 1) title += " (1" + more + " critter not saved)";
  if (others > 1) title += " (" + std::to_string(others) + more + " critters not saved)";
  return title;
}

// The number is a quantity of things, not of entries, and 1 drops the number: "and the item inside
// it".
std::string DeleteWithContentsQuestion(const std::string& name, int64_t inside) {
  const std::string items = inside == 1 ? "the item" : "the " + std::to_string(inside) + " items";
  return "Delete " + name + " and " + items + " inside it?";
}

// Time and size come from the entry, so they show even for a copy that cannot be read. The name
// and game time are then "?", which keeps the columns in place.
std::string BackupLine(const BackupEntry& entry) {
  SaveSummary summary;
  const bool read = ReadSaveSummary(entry.path, summary);
  return entry.utcTime + "\t" + std::to_string(entry.size) + "\t" + (read ? summary.saveName : "?") + "\t" +
         (read ? DateText(summary.ticks) : "?");
}

// The comparison is exact, so a save name that differs from the folder in letter case alone is
// still shown.
std::string SlotTitle(const std::string& folder, const std::string& saveName) {
  if (saveName.empty() || saveName == folder) return folder;
  return folder + " (" + saveName + ")";
}

// Follows the same rule as SlotTitle for when the name is left out; change both together.
std::string SlotListLine(const std::string& folder, const std::string& saveName) {
  if (saveName.empty() || saveName == folder) return folder;
  return folder + "  " + saveName;
}

// A refused read outranks the fault count, which is then not looked at.
std::string BackupCheckMark(const Outcome& read, size_t faultCount) {
  if (!read.ok()) return "DAMAGED: does not read as a saved game";
  if (faultCount == 0) return "good";
  return "DAMAGED: breaks " +
         (faultCount == 1 ? std::string("a layout rule") : std::to_string(faultCount) + " layout rules");
}

// The note on the variable count comes first, then the item notes in their stored order. An empty
// result means nothing was noticed.
std::vector<std::string> LoadNotes(const std::string& path, const SaveDatFile& save) {
  std::vector<std::string> notes;
  if (!save.countNote.empty()) notes.push_back(path + ": " + save.countNote);
  for (const std::string& note : save.itemNotes) notes.push_back(path + ": " + note);
  return notes;
}

// The header field is read only once a save is loaded; before that the title is the folder alone.
std::string LoadedSlotTitle(const SaveEditor& editor) {
  return SlotTitle(editor.slotFolder(), editor.save().loaded() ? editor.FieldText("header.save_name") : "");
}

// Words a success without checking for one, so it belongs after the save has been written.
std::string SlotSavedNote(const SaveEditor& editor) {
  return "Saved " + LoadedSlotTitle(editor) + "; the original is kept in the backup store";
}

// The backslash has to be escaped too; otherwise a text holding a backslash and the letter t would
// come back as a tab.
std::string EscapedField(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

// Reads left to right and consumes an escape as a pair, so two backslashes followed by t give one
// backslash and a t, not a tab. Unescaped tabs or newlines in the field pass through as they are.
std::optional<std::string> UnescapedField(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      out += field[i];
      continue;
    }
    // Steps onto the character after the backslash; a backslash at the very end has none, and the
    // test must come before the access below.
    if (++i == field.size()) return std::nullopt;
    switch (field[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

}  // namespace tarnel
