#pragma once
#include <QWidget>

#include "ui_inventorypage.h"

class QMenu;

namespace tarnel {
class GameSession;
}

namespace tarnel::views {

// The "Inventory" page of the main window: the player's inventory as a tree
// (one node per entry, a container's contents under it), the selected item's
// picture and quantity, and buttons to rewrite an entry in the item editor,
// create a new one and delete one. "Create" offers the item types in the
// pop-up menu pmCreateItem; each of its actions carries the item type code
// (0 armor to 6 key) in its "tag" property.
class InventoryPage : public QWidget {
  Q_OBJECT

 public:
  explicit InventoryPage(GameSession& session, QWidget* parent = nullptr);

  Ui::tsInventory ui;
  // Owned by the page; the actions are miArmor, miContainer, miDrug,
  // miWeapon, miAmmo, miMiscItem and miKey, in that order.
  QMenu* pmCreateItem = nullptr;

 private:
  GameSession& session_;
};

}  // namespace tarnel::views
