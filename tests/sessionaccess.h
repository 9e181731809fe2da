#pragma once
// What tests may change of a session that the program changes only through
// its operations: the loaded save's bytes and the game's tables.
#include "session/gamesession.h"

namespace tarnel {

struct SessionTestAccess {
  static SaveDatFile& Save(GameSession& session) { return session.save_; }
  static GameTables& Tables(GameSession& session) { return session.tables_; }
  // Makes `path` the loaded save's file, as if slot folder `slot` had been
  // opened, without reading it (the caller loads the bytes it wants); as
  // when a slot is opened, the history starts empty.
  static void PointAt(GameSession& session, const std::string& slot, const std::string& path) {
    session.slotFolder_ = slot;
    session.savePath_ = path;
    session.history_.Clear();
  }
};

inline SaveDatFile& EditableSave(GameSession& session) { return SessionTestAccess::Save(session); }
inline GameTables& EditableTables(GameSession& session) { return SessionTestAccess::Tables(session); }

}  // namespace tarnel
