#pragma once
// The edits of one map save file while it is open (in the map-variables
// dialog, or for `tarnel-cli mapvars`): its map variables and its scripts'
// local variables, each set with its range checked, and undone and redone in
// the order they were made for as long as the file stays open. The file is
// written by the editor of the loaded save (SaveEditor::WriteMapSave), which keeps a backup.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "savegame/mapsave.h"

namespace tarnel {

// A variable of a map save file: map variable `number`, or, with `script`
// set, local variable `number` of the script of that line of
// MapSave::scripts.
struct MapVariable {
  std::optional<size_t> script;
  int32_t number = 0;
  bool operator==(const MapVariable&) const = default;
};

class MapSaveEditor {
 public:
  MapSaveEditor() = default;
  explicit MapSaveEditor(MapSave map) : map_(std::move(map)) {}

  const MapSave& map() const { return map_; }
  // The file as edited, for SaveEditor::WriteMapSave (which notes what it
  // wrote, to tell a later change on disk).
  MapSave& ForWrite() { return map_; }

  // Whether `number` names one of the map variables.
  bool HasMapVariable(int64_t number) const;
  // Map variable `number` takes `value`. A bad argument, changing nothing,
  // for a number that names none ("no map variable 7 (there are 5)") and a
  // value beyond signed 32 bits.
  Outcome SetMapVariable(int64_t number, int64_t value);
  // Local variable `number` of the script on line `script` of the scripts
  // takes `value`. A bad argument, changing nothing, for a script beyond the
  // list, a number outside the script's variables among the map's
  // (MapSave::LocalsShown) and a value beyond signed 32 bits.
  Outcome SetLocalVariable(size_t script, int64_t number, int64_t value);

  // A value set to what the variable holds is no step.
  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }
  // Takes the last step made back (or makes the last one undone again); the
  // variable it changed, nullopt when there is none.
  std::optional<MapVariable> Undo();
  std::optional<MapVariable> Redo();

 private:
  struct Step {
    MapVariable variable;
    int32_t before = 0;
    int32_t after = 0;
  };

  Outcome Set(const MapVariable& variable, int64_t value);
  int32_t& Value(const MapVariable& variable);

  MapSave map_;
  std::vector<Step> steps_;
  size_t done_ = 0;  // steps_[0, done_) are made, the rest undone
};

}  // namespace tarnel
