#include "session/lines.h"

#include "savegame/backupstore.h"
#include "savegame/slots.h"
#include "session/gamedate.h"
#include "session/gamesession.h"

namespace tarnel {

std::string GvarLine(const GameSession& session, uint32_t index) {
  const int32_t value = session.save.GetInt(3, 4 * static_cast<size_t>(index));
  // Variables the save holds beyond the variable list have no name.
  const std::string name =
      index < session.globals.VariableCount() ? ":" + session.globals.Variable(index).name : std::string();
  return session.FormatInt(static_cast<int32_t>(index)) + name + "=" + session.FormatInt(value);
}

std::string CritterLine(const GameSession& session, int32_t critter) {
  return session.critters.Name(critter) + "(" + session.critters.FileName(critter) + ")";
}

std::string CritterValueName(const GameSession& session, CritterList list, int line) {
  const std::vector<std::string>& names = list == CritterList::Skills ? session.skillNames : session.statNames;
  return line >= 0 && static_cast<size_t>(line) < names.size() ? names[static_cast<size_t>(line)] : std::string();
}

std::string CritterValueLine(const GameSession& session, int32_t critter, CritterList list, int line) {
  return CritterValueName(session, list, line) + "=" + session.FormatInt(session.critters.Value(critter, list, line));
}

std::string BackupLine(const BackupEntry& entry) {
  SaveSummary summary;
  const bool read = ReadSaveSummary(entry.path, summary);
  return entry.utcTime + "\t" + std::to_string(entry.size) + "\t" + (read ? summary.saveName : "?") + "\t" +
         (read ? DateText(summary.ticks) : "?");
}

}  // namespace tarnel
