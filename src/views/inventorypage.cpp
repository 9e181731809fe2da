#include "views/inventorypage.h"

#include <QAction>
#include <QMenu>

namespace tarnel::views {

namespace {

struct CreateItemEntry {
  const char* name;
  const char* caption;
};

// In the order of the item type codes: the position is the action's tag.
constexpr CreateItemEntry kCreateItemEntries[] = {
    {"miArmor", "Armor"}, {"miContainer", "Container"}, {"miDrug", "Drug"},     {"miWeapon", "Weapon"},
    {"miAmmo", "Ammo"},   {"miMiscItem", "Misc Item"},  {"miKey", "Key"},
};

}  // namespace

InventoryPage::InventoryPage(GameSession& session, QWidget* parent) : QWidget(parent), session_(session) {
  ui.setupUi(this);

  pmCreateItem = new QMenu(this);
  pmCreateItem->setObjectName(QStringLiteral("pmCreateItem"));
  int tag = 0;
  for (const CreateItemEntry& entry : kCreateItemEntries) {
    QAction* action = pmCreateItem->addAction(QString::fromLatin1(entry.caption));
    action->setObjectName(QString::fromLatin1(entry.name));
    action->setProperty("tag", tag++);
  }
}

}  // namespace tarnel::views
