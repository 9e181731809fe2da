#pragma once
// What tests may change of the game installation and the editor of its saves
// that the program changes only through their operations: the loaded save's
// bytes, the game's tables, the settings, the backup store, the critter store
// and the game folder.
#include <string>

#include "session/gameinstall.h"
#include "session/saveeditor.h"

namespace tarnel {

struct SessionTestAccess {
  static SaveDatFile& Save(SaveEditor& editor) { return editor.save_; }
  static GameTables& Tables(GameInstall& install) { return install.tables_; }
  static BackupStore& Backups(GameInstall& install) { return install.backups_; }
  static AppSettings& Settings(GameInstall& install) { return install.settings_; }
  static CritterStore& Critters(GameInstall& install) { return install.critters_; }
  // The game folder, as if FindGame had found it.
  static void SetGameDir(GameInstall& install, const std::string& dir) { install.gameDir_ = dir; }
  // Makes `path` the loaded save's file, as if slot folder `slot` had been
  // opened, without reading it (the caller loads the bytes it wants); as
  // when a slot is opened, the history starts empty.
  static void PointAt(SaveEditor& editor, const std::string& slot, const std::string& path) {
    editor.slotFolder_ = slot;
    editor.savePath_ = path;
    editor.history_.Clear();
  }
};

inline SaveDatFile& EditableSave(SaveEditor& editor) { return SessionTestAccess::Save(editor); }
inline GameTables& EditableTables(GameInstall& install) { return SessionTestAccess::Tables(install); }
inline GameTables& EditableTables(SaveEditor& editor) { return SessionTestAccess::Tables(editor.install()); }
inline BackupStore& EditableBackups(GameInstall& install) { return SessionTestAccess::Backups(install); }

// An editor holding the game installation it works on, for tests that want
// one of each: install() reaches the installation.
struct HeldInstall {
  explicit HeldInstall(const std::string& exeDir) : heldInstall(exeDir) {}
  GameInstall heldInstall;
};

class TestEditor : private HeldInstall, public SaveEditor {
 public:
  explicit TestEditor(const std::string& exeDir) : HeldInstall(exeDir), SaveEditor(heldInstall) {}
};

}  // namespace tarnel
