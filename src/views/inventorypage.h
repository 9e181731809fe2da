#pragma once
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

#include "savegame/inventory.h"
#include "ui_inventorypage.h"

class QKeyEvent;
class QMenu;
class QTreeWidgetItem;

namespace tarnel {
class SaveEditor;
class SaveSection;
struct SaveChange;
class Outcome;
}  // namespace tarnel

namespace tarnel::views {

class ItemEditor;

// The "Inventory" page of the main window: the player's inventory as a tree
// (one node per entry, a container's contents under it), the selected item's
// picture and quantity, and buttons to rewrite an entry in the item editor,
// create a new one and delete one. "Create" offers in the pop-up menu
// pmCreateItem every item found by name (miAnyItem, tag -1), then the item
// types; each type's action carries the item type code (0 armor to 6 key)
// in its "tag" property.
//
// Node k in tree order (pre-order) is entry k of the inventory walk. Every
// change goes through the SaveEditor's inventory edits; a refused one is
// shown as a message and leaves the page as it was. The tree follows the
// changes the editor tells.
class InventoryPage : public QWidget {
  Q_OBJECT

 public:
  explicit InventoryPage(SaveEditor& editor, QWidget* parent = nullptr);

  // The item editor, created once by the program.
  void SetEditor(ItemEditor* editor) { itemEditor_ = editor; }

  // The tree from section 6 of the loaded save, nothing selected, the
  // picture and quantity empty.
  void FillTree();
  // Empties the tree, the picture and the quantity.
  void Clear();
  // The page from the editor's change: the tree anew for another save
  // (empty without one), else the tree following the inventory when the
  // change touched it (FollowInventory).
  void Refresh(const SaveChange& change);

  // Creates an entry of item type `type` (0 armor to 6 key, -1 any item
  // found by name) through the item editor; on OK it is appended to the top
  // level and selected.
  void CreateItem(int32_t type);
  // Chooses node `index` in tree order (entry `index` of the walk),
  // scrolled into view, the tree focused; nothing for an index past the
  // nodes.
  void ChooseEntry(int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenu();
  void ConnectHandlers();
  // Shows the selected entry's picture and quantity.
  void ShowChosenEntry();
  // Stores the quantity box into the selected entry.
  void StoreTypedQuantity();
  // A digit typed on the selected node starts typing its quantity: the key
  // replaces the quantity box's text and the typing goes on there until
  // Enter stores it (see TypeIntoValueBox). Answers whether the key was
  // used.
  bool TypeQuantityFromTree(QKeyEvent* event);
  // Opens the menu of item types at the mouse cursor.
  void OfferItemTypes();
  // Rewrites the selected entry in the item editor.
  void EditChosenEntry();
  // Deletes the selected entry with everything inside it, after asking when
  // it holds anything.
  void DeleteChosenEntry();
  // The tree brought to the inventory as it is now, built anew only where it
  // must be: the nodes' texts change in place while the entries keep their
  // places, the node of an entry that went with everything inside it goes
  // (the selection moving as the tree moves it), nodes are appended for
  // entries appended at the top level; any other change builds the tree
  // anew.
  void FollowInventory();
  // The nodes in tree order.
  std::vector<QTreeWidgetItem*> Nodes() const;
  // The selected node's index in tree order, -1 when none is selected.
  int SelectedIndex() const;
  QTreeWidgetItem* SelectedNode() const;
  // Entry `index` of the current walk, with its words.
  std::optional<InventoryEntry> Entry(int index) const;
  QString NodeText(const InventoryEntry& entry) const;
  // The picture and quantity of entry `index`.
  void ShowEntry(int index);
  // Shows a refused edit; false when there was none.
  bool Refused(const Outcome& result);
  // Asks "Delete Backpack and the 5 items inside it?" (the quantities inside
  // added up) when entry `index` holds other entries; true for Yes and for
  // an entry that holds none.
  bool ConfirmDeletingContents(int index);

  Ui::tsInventory ui;
  SaveEditor& editor_;
  ItemEditor* itemEditor_ = nullptr;
  // pmCreateItem, owned by the page; the actions are miArmor, miContainer,
  // miDrug, miWeapon, miAmmo, miMiscItem and miKey, in that order.
  QMenu* createMenu_ = nullptr;
};

}  // namespace tarnel::views
