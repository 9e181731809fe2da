// The edits of an open map save file: the range checks of every value set,
// and undo and redo in the order the values were stored.
#include "session/mapsaveeditor.h"

#include <gtest/gtest.h>

#include <climits>

#include "mapsavebuilder.h"

namespace tarnel {
namespace {

// Three map variables, four local variables; script 0 holds locals 0 and
// 1, script 1 has its variables not placed yet, and script 2 announces five
// from local 2 on, of which the map holds two.
MapSave OpenedMap() {
  kit::MapSaveContent content;
  content.mapVars = {1, 2, 3};
  content.localVars = {10, 11, 12, 13};
  content.scripts[0] = {{0, 5, 0, 2}, {0, 6, mapsave::kLocalsNotPlaced, 3}, {0, 7, 2, 5}};
  MapSave map;
  EXPECT_TRUE(map.Parse(kit::BuildMapSave(content)).ok());
  return map;
}

enum class Op { SetMap, SetLocal, Undo, Redo };

struct Action {
  Op op;
  size_t script;
  int64_t number;
  int64_t value;
  // Set: the refusal, empty when it is stored. Undo and redo: the variable
  // they changed, if any.
  std::string problem;
  std::optional<MapVariable> changed;
  std::vector<int32_t> mapVars, localVars;  // afterwards
};

TEST(MapSaveEditing, valuesAreCheckedAndStepsUndoneAndRedoneInTheirOrder) {
  const MapVariable map0{std::nullopt, 0}, map1{std::nullopt, 1}, map2{std::nullopt, 2}, local01{0, 1};
  const Action actions[] = {
      {Op::SetMap, 0, 1, 20, "", {}, {1, 20, 3}, {10, 11, 12, 13}},
      {Op::SetMap, 0, 3, 5, "no map variable 3 (there are 3)", {}, {1, 20, 3}, {10, 11, 12, 13}},
      {Op::SetMap, 0, -1, 5, "no map variable -1 (there are 3)", {}, {1, 20, 3}, {10, 11, 12, 13}},
      {Op::SetMap,
       0,
       0,
       int64_t{INT32_MAX} + 1,
       "a map variable takes a signed 32-bit number",
       {},
       {1, 20, 3},
       {10, 11, 12, 13}},
      {Op::SetMap, 0, 0, INT32_MIN, "", {}, {INT32_MIN, 20, 3}, {10, 11, 12, 13}},
      {Op::SetLocal, 0, 1, 99, "", {}, {INT32_MIN, 20, 3}, {10, 99, 12, 13}},
      {Op::SetLocal,
       1,
       0,
       5,
       "script 1 has no local variable 0 among the map's",
       {},
       {INT32_MIN, 20, 3},
       {10, 99, 12, 13}},
      {Op::SetLocal,
       2,
       2,
       5,
       "script 2 has no local variable 2 among the map's",
       {},
       {INT32_MIN, 20, 3},
       {10, 99, 12, 13}},
      {Op::SetLocal, 3, 0, 5, "no script 3 (there are 3)", {}, {INT32_MIN, 20, 3}, {10, 99, 12, 13}},
      {Op::SetLocal,
       2,
       1,
       int64_t{1} << 40,
       "a local variable takes a signed 32-bit number",
       {},
       {INT32_MIN, 20, 3},
       {10, 99, 12, 13}},
      // The value it holds already: stored, and no step.
      {Op::SetMap, 0, 1, 20, "", {}, {INT32_MIN, 20, 3}, {10, 99, 12, 13}},
      {Op::Undo, 0, 0, 0, "", local01, {INT32_MIN, 20, 3}, {10, 11, 12, 13}},
      {Op::Undo, 0, 0, 0, "", map0, {1, 20, 3}, {10, 11, 12, 13}},
      {Op::Redo, 0, 0, 0, "", map0, {INT32_MIN, 20, 3}, {10, 11, 12, 13}},
      // A new value drops the step undone.
      {Op::SetLocal, 2, 1, 7, "", {}, {INT32_MIN, 20, 3}, {10, 11, 12, 7}},
      {Op::Redo, 0, 0, 0, "", {}, {INT32_MIN, 20, 3}, {10, 11, 12, 7}},
      {Op::Undo, 0, 0, 0, "", MapVariable{2, 1}, {INT32_MIN, 20, 3}, {10, 11, 12, 13}},
      {Op::Undo, 0, 0, 0, "", map0, {1, 20, 3}, {10, 11, 12, 13}},
      {Op::Undo, 0, 0, 0, "", map1, {1, 2, 3}, {10, 11, 12, 13}},
      {Op::Undo, 0, 0, 0, "", {}, {1, 2, 3}, {10, 11, 12, 13}},
      {Op::SetMap, 0, 2, -4, "", {}, {1, 2, -4}, {10, 11, 12, 13}},
      {Op::Undo, 0, 0, 0, "", map2, {1, 2, 3}, {10, 11, 12, 13}},
  };
  MapSaveEditor editor(OpenedMap());
  for (size_t i = 0; i < std::size(actions); ++i) {
    const Action& action = actions[i];
    SCOPED_TRACE("action " + std::to_string(i));
    std::optional<MapVariable> changed;
    if (action.op == Op::SetMap || action.op == Op::SetLocal) {
      const Outcome set = action.op == Op::SetMap ? editor.SetMapVariable(action.number, action.value)
                                                  : editor.SetLocalVariable(action.script, action.number, action.value);
      EXPECT_EQ(set.problem(), action.problem);
      EXPECT_EQ(set.badArgument(), !action.problem.empty());
    } else {
      const bool could = action.op == Op::Undo ? editor.CanUndo() : editor.CanRedo();
      changed = action.op == Op::Undo ? editor.Undo() : editor.Redo();
      EXPECT_EQ(could, changed.has_value());
    }
    EXPECT_EQ(changed, action.changed);
    EXPECT_EQ(editor.map().mapVars, action.mapVars);
    EXPECT_EQ(editor.map().localVars, action.localVars);
  }
  // Undone to the start, the file is the one read.
  EXPECT_EQ(editor.map().Image(), OpenedMap().Image());
}

}  // namespace
}  // namespace tarnel
