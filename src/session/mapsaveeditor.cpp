/*
 * Checks and applies edits to one map save held in memory, with a linear undo history. The two
 * public setters validate their arguments and hand over to Set, which records the old and new
 * value as a step. Undo and Redo move along those steps, and all three write through Value.
 */
#include "session/mapsaveeditor.h"

#include <string>

namespace tarnel {

namespace {

Outcome Bad(std::string problem) { return Outcome::BadArgument(std::move(problem)); }

bool Fits32Bits(int64_t value) { return value >= INT32_MIN && value <= INT32_MAX; }

}  // namespace

bool MapSaveEditor::HasMapVariable(int64_t number) const {
  return number >= 0 && static_cast<uint64_t>(number) < map_.mapVars.size();
}

Outcome MapSaveEditor::SetMapVariable(int64_t number, int64_t value) {
  if (!HasMapVariable(number))
    return Bad("no map variable " + std::to_string(number) + " (there are " + std::to_string(map_.mapVars.size()) +
               ")");
  if (!Fits32Bits(value)) return Bad("a map variable takes a signed 32-bit number");
  return Set({std::nullopt, static_cast<int32_t>(number)}, value);
}

Outcome MapSaveEditor::SetLocalVariable(size_t script, int64_t number, int64_t value) {
  if (script >= map_.scripts.size())
    return Bad("no script " + std::to_string(script) + " (there are " + std::to_string(map_.scripts.size()) + ")");
  const MapSave::LocalSpan shown = map_.LocalsShown(map_.scripts[script]);
  // The range is half open: `end` itself is refused. Value does no checking of its own, so an edit
  // has to pass here first.
  if (number < shown.first || number >= shown.end)
    return Bad("script " + std::to_string(script) + " has no local variable " + std::to_string(number) +
               " among the map's");
  if (!Fits32Bits(value)) return Bad("a local variable takes a signed 32-bit number");
  return Set({script, static_cast<int32_t>(number)}, value);
}

Outcome MapSaveEditor::Set(const MapVariable& variable, int64_t value) {
  int32_t& held = Value(variable);
  const auto after = static_cast<int32_t>(value);
  // Returning before the history is cut means that setting an unchanged value keeps the steps that
  // can be redone.
  if (held == after) return {};
  steps_.resize(done_);  // a new edit drops the steps undone
  // `held` refers into the map, not into steps_, so growing the vector leaves it valid.
  steps_.push_back({variable, held, after});
  ++done_;
  held = after;
  return {};
}

std::optional<MapVariable> MapSaveEditor::Undo() {
  if (!CanUndo()) return std::nullopt;
  // With done_ at 2 this takes back steps_[1] and leaves done_ at 1; Redo then reads steps_[1]
  // again and returns to 2.
  const Step& step = steps_[--done_];
  Value(step.variable) = step.before;
  return step.variable;
}

std::optional<MapVariable> MapSaveEditor::Redo() {
  if (!CanRedo()) return std::nullopt;
  const Step& step = steps_[done_++];
  Value(step.variable) = step.after;
  return step.variable;
}

int32_t& MapSaveEditor::Value(const MapVariable& variable) {
  if (!variable.script) return map_.mapVars[static_cast<size_t>(variable.number)];
  return map_.LocalVar(map_.scripts[*variable.script], variable.number);
}

}  // namespace tarnel
