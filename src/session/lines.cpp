#include "session/lines.h"

#include "savegame/backupstore.h"
#include "savegame/mapsave.h"
#include "savegame/slots.h"
#include "savegame/worldmap.h"
#include "session/gamedate.h"
#include "session/gamesession.h"

namespace tarnel {

std::string GvarLine(const GameSession& session, uint32_t index) {
  const int32_t value = session.FieldInt(GlobalKey(index));
  // Variables the save holds beyond the variable list have no name.
  const std::string name = index < session.tables().globals.VariableCount()
                               ? ":" + session.tables().globals.Variable(index).name
                               : std::string();
  return session.FormatInt(static_cast<int32_t>(index)) + name + "=" + session.FormatInt(value);
}

std::string CritterLine(const GameSession& session, int32_t critter) {
  return session.critters.Name(critter) + "(" + session.critters.FileName(critter) + ")";
}

std::string CritterSavedNote(const GameSession& session, int32_t critter) {
  return "Saved " + CritterLine(session, critter) + " to " + session.CritterFilePath(critter);
}

std::string UnsavedCrittersQuestion(const GameSession& session, const std::vector<int32_t>& critters) {
  constexpr size_t kNamed = 8;
  if (critters.size() == 1) return "Save changes to the critter " + CritterLine(session, critters.front()) + "?";
  std::string question = "Save changes to " + std::to_string(critters.size()) + " critters: ";
  for (size_t i = 0; i < critters.size() && i < kNamed; ++i)
    question += (i > 0 ? ", " : "") + CritterLine(session, critters[i]);
  if (critters.size() > kNamed) question += " and " + std::to_string(critters.size() - kNamed) + " more";
  return question + "?";
}

std::string CritterValueName(const GameSession& session, CritterList list, int line) {
  const std::vector<std::string>& names =
      list == CritterList::Skills ? session.tables().skillNames : session.tables().statNames;
  return line >= 0 && static_cast<size_t>(line) < names.size() ? names[static_cast<size_t>(line)] : std::string();
}

std::string ShownValue(const GameSession& session, std::string_view key, int32_t value) {
  const std::string shown = session.FormatInt(value);
  if (key == "stat.gender" && (value == 0 || value == 1)) return shown + (value == 0 ? " (male)" : " (female)");
  return shown;
}

std::string CritterValueLine(const GameSession& session, int32_t critter, CritterList list, int line) {
  return CritterValueName(session, list, line) + "=" + session.FormatInt(session.critters.Value(critter, list, line));
}

std::string MapVarLine(const GameSession& session, const GamFile& names, size_t index, int32_t value) {
  const std::string name = index < names.VariableCount() ? names.Variable(static_cast<uint32_t>(index)).name : "???";
  return session.FormatInt(static_cast<int32_t>(index)) + ":" + name + "=" + session.FormatInt(value);
}

std::string MapScriptLine(const GameSession& session, const MapScript& script) {
  return session.tables().scripts.Script(script.ListIndex()).name + "[" + session.ScriptTypeName(script.type) + "]";
}

std::string LocalVarLine(const GameSession& session, int32_t j, int32_t value) {
  return "LVAR_" + session.FormatInt(j) + "=" + session.FormatInt(value);
}

std::vector<std::string> LocalRangeNotes(const GameSession& session, const MapSave& map) {
  std::vector<std::string> notes;
  for (const MapScript& script : map.scripts) {
    if (map.LocalsInside(script)) continue;
    notes.push_back("the script " + MapScriptLine(session, script) + " claims " + std::to_string(script.localCount) +
                    " local variables from number " + std::to_string(script.firstLocal) + ", but the map holds " +
                    std::to_string(map.localVars.size()) + ": only those that exist are shown");
  }
  return notes;
}

std::vector<std::string> CityRecordLines(const GameSession& session, const std::vector<int32_t>& values) {
  const InterfaceTexts& t = session.texts;
  const std::string fixed[worldmap::kFixedLines] = {t.x, t.y, t.cityState, t.cityButton};
  std::vector<std::string> lines;
  for (size_t i = 0; i < values.size(); ++i) {
    const std::string label = i < worldmap::kFixedLines
                                  ? fixed[i]
                                  : t.entrance + session.FormatInt(static_cast<int32_t>(i - worldmap::kFixedLines));
    lines.push_back(label + "=" + session.FormatInt(values[i]));
  }
  return lines;
}

std::string ItemWordLine(const GameSession& session, const ItemWords& words, size_t w) {
  return session.texts.ItemWordName(words.type(), w) + "=" + session.FormatInt(words.word(w));
}

std::string ItemEditRefusal(const ItemWords& before, const ItemWords& after, const std::string& problem) {
  const std::string kept = " Your other changes are kept: change the value, or press Cancel to drop them all.";
  const std::optional<size_t> contents = after.WordOf(ItemValue::ContentsCount);
  if (contents && before.word(*contents) != after.word(*contents)) {
    const std::string count = std::to_string(before.word(*contents));
    return "The contents count cannot be changed here: it says how many entries lie in this container (" + count +
           "), and any other number makes the inventory unreadable for the game. Set it back to " + count + "." + kept;
  }
  return "Not stored: " + problem + "." + kept;
}

std::string CritterListLine(const GameSession& session, int32_t critter) {
  return CritterLine(session, critter) + (session.critters.IsEdited(critter) ? " *" : "");
}

std::string CritterEditorTitle(const GameSession& session, int32_t shown) {
  std::string title = "Critter editor";
  const bool valid = shown >= 0 && shown < session.critters.Count();
  if (valid) title += " - " + CritterListLine(session, shown);
  const std::vector<int32_t> edited = session.critters.Edited();
  const bool shownEdited = valid && session.critters.IsEdited(shown);
  const size_t others = edited.size() - (shownEdited ? 1 : 0);
  const std::string more = shownEdited ? " more" : "";
  if (others == 1) title += " (1" + more + " critter not saved)";
  if (others > 1) title += " (" + std::to_string(others) + more + " critters not saved)";
  return title;
}

std::string DeleteWithContentsQuestion(const std::string& name, int64_t inside) {
  const std::string items = inside == 1 ? "the item" : "the " + std::to_string(inside) + " items";
  return "Delete " + name + " and " + items + " inside it?";
}

std::string BackupLine(const BackupEntry& entry) {
  SaveSummary summary;
  const bool read = ReadSaveSummary(entry.path, summary);
  return entry.utcTime + "\t" + std::to_string(entry.size) + "\t" + (read ? summary.saveName : "?") + "\t" +
         (read ? DateText(summary.ticks) : "?");
}

std::string SlotTitle(const std::string& folder, const std::string& saveName) {
  if (saveName.empty() || saveName == folder) return folder;
  return folder + " (" + saveName + ")";
}

std::string SlotListLine(const std::string& folder, const std::string& saveName) {
  if (saveName.empty() || saveName == folder) return folder;
  return folder + "  " + saveName;
}

std::string BackupCheckMark(const std::string& problem, size_t faultCount) {
  if (!problem.empty()) return "DAMAGED: does not read as a saved game";
  if (faultCount == 0) return "good";
  return "DAMAGED: breaks " +
         (faultCount == 1 ? std::string("a layout rule") : std::to_string(faultCount) + " layout rules");
}

std::string LoadedSlotTitle(const GameSession& session) {
  return SlotTitle(session.slotFolder(), session.save().loaded() ? session.FieldText("header.save_name") : "");
}

std::string SlotSavedNote(const GameSession& session) {
  return "Saved " + LoadedSlotTitle(session) + "; the original is kept in the backup store";
}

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

std::optional<std::string> UnescapedField(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      out += field[i];
      continue;
    }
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
