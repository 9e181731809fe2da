#pragma once
// Emptying what the pages show of a saved game, so that nothing of one slot
// is left on screen (or written back) after another failed to load.
class QWidget;

namespace tarnel::views {

// Every value box, bound drop-down and check box of the page, and the lines
// of its lists that show the save's values ("name=value"); lists of fixed
// names keep their lines and lose their selection. Stores nothing: the handlers
// listen to the user's edits only.
void ClearSaveValues(QWidget* page);

// The value boxes beside the page's lists and the lists' selections, so that
// a value of the slot before is never shown beside the new slot's lines.
void ClearListValueBoxes(QWidget* page);

}  // namespace tarnel::views
