#pragma once
#include <QDialog>
#include <functional>
#include <optional>

#include "gamedata/gamfile.h"
#include "savegame/mapsave.h"
#include "session/mapsaveeditor.h"
#include "ui_mapsavewindow.h"

class QKeyEvent;

namespace tarnel {
class GameInstall;
}

namespace tarnel::views {

// The map-variables dialog: the map variables of one map save file, with
// their names and defaults from the map's variable list, and the local
// variables of every script stored in it. It edits its own copy of the
// values through a MapSaveEditor; the caller writes the file on OK (Enter in
// a value box stores the value and leaves the dialog open). Ctrl+Z and
// Ctrl+Y (Ctrl+Shift+Z) undo and redo the values stored while it is open,
// once the box being typed in has no typing of its own to undo; the line of
// the value they change is chosen.
class MapSaveWindow : public QDialog {
  Q_OBJECT

 public:
  explicit MapSaveWindow(GameInstall& install, QWidget* parent = nullptr);

  // Fills the dialog for `map`: one line per map variable when `names` is
  // there (none without a variable list), one per script, the caption from
  // data\maps.txt.
  void Prepare(MapSave map, std::optional<GamFile> names);
  // Shows the dialog modally (or hands it to the test hook); the dialog's
  // result code.
  int Run();
  // The map save file with the values as the user left them.
  const MapSave& Map() const { return editor_.map(); }
  MapSave& Map() { return editor_.ForWrite(); }

 protected:
  // Enter in a value box stores its value; only OK writes the file.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The chosen map variable's value and default in the boxes.
  void ShowChosenMapVariable();
  void StoreTypedMapVariable();
  // The local variables of the chosen script in lbSvar, its description
  // below.
  void ListChosenScriptLocals();
  void ShowChosenLocal();
  void StoreTypedLocal();
  void UndoStored();
  void RedoStored();

  int SelectedMapVar() const;
  const MapScript* SelectedScript() const;
  // The number j of the chosen local variable of the chosen script.
  std::optional<int32_t> SelectedLocal() const;
  QString MapVarLine(size_t index) const;
  QString LocalLine(int32_t j, int32_t value) const;
  // Says why the editor refused a value; false then.
  bool Stored(const Outcome& result);
  // The line of `changed` chosen and shown with its value.
  void ShowVariable(const MapVariable& changed);

  Ui::frmSAV ui;
  GameInstall& install_;
  MapSaveEditor editor_;
  GamFile names_;
};

// Replaces exec() of the dialog while set, for tests; the hook answers the
// dialog's result (QDialog::Accepted or Rejected). An empty function
// restores the real dialog.
void SetMapVariablesHook(std::function<int(MapSaveWindow&)> hook);

}  // namespace tarnel::views
