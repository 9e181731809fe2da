#pragma once
// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z go to the focused text box (or the hex
// editor) while it has typing of its own to undo or redo there; when it has
// none, they reach the window's Undo and Redo, which take the save back and
// forth. So after a box stored its text and the focus moved on (Player
// name, Tab), Ctrl+Z undoes that edit instead of nothing.
class QObject;

namespace tarnel::views {

// Watches the keys of the whole application for as long as `owner` lives.
void PassUndoKeysFromBoxesWithoutTheirOwn(QObject* owner);

}  // namespace tarnel::views
