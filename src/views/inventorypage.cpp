#include "views/inventorypage.h"

#include <QAction>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>

#include "savegame/sections.h"
#include "session/formatting.h"
#include "session/gamesession.h"
#include "session/lines.h"
#include "views/artimage.h"
#include "views/binding.h"
#include "views/filling.h"
#include "views/gametext.h"
#include "views/imagelabel.h"
#include "views/intbox.h"
#include "views/itemeditor.h"
#include "views/uihooks.h"

namespace tarnel::views {

namespace {

struct CreateItemEntry {
  const char* name;
  const char* caption;
};

// In the order of the item type codes: the position is the action's tag.
constexpr CreateItemEntry kCreateItemEntries[] = {
    {"miArmor", "Armor"}, {"miContainer", "Container"}, {"miDrug", "Drug"}, {"miWeapon", "Weapon"},
    {"miAmmo", "Ammo"},   {"miMiscItem", "Misc Item"},  {"miKey", "Key"},
};

// The words of an entry of the player's inventory.
ItemWords WordsOf(const GameSession& session, const InventoryEntry& entry) {
  return ReadItemWords(*session.save().Section(save::kPlayerSection), entry);
}

constexpr int32_t kAnyItemType = -1;

}  // namespace

InventoryPage::InventoryPage(GameSession& session, QWidget* parent) : QWidget(parent), session_(session) {
  ui.setupUi(this);
  BuildMenu();
  ConnectHandlers();
}

void InventoryPage::BuildMenu() {
  pmCreateItem = new QMenu(this);
  pmCreateItem->setObjectName(QStringLiteral("pmCreateItem"));
  // A player knows the item's name, not always its type.
  QAction* byName = pmCreateItem->addAction(QStringLiteral("Any item, found by name..."));
  byName->setObjectName(QStringLiteral("miAnyItem"));
  byName->setProperty("tag", kAnyItemType);
  connect(byName, &QAction::triggered, this, [this] { miCreateItemClick(kAnyItemType); });
  pmCreateItem->addSeparator();
  int tag = 0;
  for (const CreateItemEntry& entry : kCreateItemEntries) {
    QAction* action = pmCreateItem->addAction(QString::fromLatin1(entry.caption));
    action->setObjectName(QString::fromLatin1(entry.name));
    action->setProperty("tag", tag++);
    connect(action, &QAction::triggered, this, [this, action] { miCreateItemClick(action->property("tag").toInt()); });
  }
}

void InventoryPage::ConnectHandlers() {
  QTreeWidget* tree = ui.tvItems;
  // A double click opens the editor; it does not fold a container too.
  tree->setExpandsOnDoubleClick(false);
  tree->installEventFilter(this);
  connect(tree, &QTreeWidget::itemSelectionChanged, this, &InventoryPage::tvItemsChange);
  connect(tree, &QTreeWidget::itemDoubleClicked, this, &InventoryPage::tvItemsDblClick);
  AttachIntBox(ui.eItemQ, session_, 1);  // a quantity is at least 1
  OnIntBoxFinished(ui.eItemQ, [this] { eItemQChange(); });
  connect(ui.btnEditItem, &QPushButton::clicked, this, &InventoryPage::btnEditItemClick);
  connect(ui.btnCreateItem, &QPushButton::clicked, this, &InventoryPage::btnCreateItemClick);
  connect(ui.btnDeleteItem, &QPushButton::clicked, this, &InventoryPage::btnDeleteItemClick);
}

bool InventoryPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui.tvItems && event->type() == QEvent::KeyPress)
    return tvItemsKeyPress(static_cast<QKeyEvent*>(event));
  return QWidget::eventFilter(watched, event);
}

void InventoryPage::FillTree() {
  Clear();
  const InventoryWalk walk = session_.Inventory();
  // Entries come in pre-order, so a container's node exists before its
  // contents are added under it.
  std::vector<QTreeWidgetItem*> nodes;
  nodes.reserve(walk.entries.size());
  QList<QTreeWidgetItem*> roots;
  for (const InventoryEntry& entry : walk.entries) {
    const QStringList text{NodeText(entry)};
    if (entry.parent >= 0) {
      nodes.push_back(new QTreeWidgetItem(nodes[static_cast<size_t>(entry.parent)], text));
    } else {
      nodes.push_back(new QTreeWidgetItem(text));
      roots << nodes.back();
    }
  }
  ui.tvItems->addTopLevelItems(roots);
  ui.tvItems->expandAll();
}

void InventoryPage::Clear() {
  ui.tvItems->clear();
  ui.imgItem->clear();
  ui.eItemQ->clear();
}

void InventoryPage::tvItemsChange() {
  const int index = SelectedIndex();
  if (index >= 0) ShowEntry(index);
}

void InventoryPage::eItemQChange() {
  const int index = SelectedIndex();
  if (index < 0) return;
  const std::optional<int32_t> typed = ReadIntBox(ui.eItemQ);
  if (!typed) return;
  const SaveResult result = session_.SetEntryQuantity(static_cast<size_t>(index), *typed);
  if (Refused(result)) {
    ShowEntry(index);
    return;
  }
  NoteSaveEdited();
  if (const auto entry = Entry(index)) SelectedNode()->setText(0, NodeText(*entry));
}

bool InventoryPage::tvItemsKeyPress(QKeyEvent* event) {
  return TypeIntoValueBox(ui.tvItems, event, ui.eItemQ, SelectedIndex() >= 0);
}

void InventoryPage::btnCreateItemClick() {
  // At the mouse cursor when the button was clicked, below the button when
  // it was pressed from the keyboard.
  QPushButton* button = ui.btnCreateItem;
  const QPoint cursor = QCursor::pos();
  const bool overButton = button->rect().contains(button->mapFromGlobal(cursor));
  pmCreateItem->popup(overButton ? cursor : button->mapToGlobal(button->rect().bottomLeft()));
}

void InventoryPage::btnEditItemClick() {
  const int index = SelectedIndex();
  const auto entry = Entry(index);
  if (!editor_ || !entry) return;
  QTreeWidgetItem* node = SelectedNode();
  editor_->Prepare(WordsOf(session_, *entry), session_.PrototypesOfType(entry->type));
  const std::optional<SaveResult> result =
      editor_->Run([&](const ItemWords& words) { return session_.ApplyEntryWords(static_cast<size_t>(index), words); });
  if (!result || Refused(*result)) return;
  NoteSaveEdited();
  if (const auto edited = Entry(index)) node->setText(0, NodeText(*edited));
  ShowEntry(index);
}

void InventoryPage::miCreateItemClick(int32_t type) {
  if (!editor_) return;
  const std::optional<ItemWords> words = type == kAnyItemType ? std::nullopt : session_.NewItemWords(type);
  const bool prepared = type == kAnyItemType ? editor_->PrepareAnyItem() : words.has_value();
  if (!prepared) {
    QString typeName = QString::number(type);
    for (const QAction* action : pmCreateItem->actions())
      if (!action->isSeparator() && action->property("tag").toInt() == type) typeName = action->text().remove('&');
    ShowMessage(this, type == kAnyItemType ? QString("This game has no item prototypes.")
                                           : "This game has no prototypes of the type " + typeName + ".");
    return;
  }
  if (words) {
    editor_->Prepare(*words, session_.PrototypesOfType(type));
    editor_->setWindowTitle("Item editor - new item");
  }
  std::optional<int> created;
  const std::optional<SaveResult> result =
      editor_->Run([&](const ItemWords& chosen) { return session_.AddItem(chosen, &created); });
  if (!result || Refused(*result)) return;
  NoteSaveEdited();
  // The new entry is the last of the top level, hence the last node; it is
  // selected, so that its picture and quantity show.
  if (const auto entry = Entry(*created)) {
    auto* node = new QTreeWidgetItem(QStringList{NodeText(*entry)});
    ui.tvItems->addTopLevelItem(node);
    ui.tvItems->setCurrentItem(node);
    ui.tvItems->scrollToItem(node);
  }
}

void InventoryPage::btnDeleteItemClick() {
  const int index = SelectedIndex();
  if (index < 0 || !ConfirmDeletingContents(index)) return;
  const SaveResult result = session_.RemoveEntry(static_cast<size_t>(index));
  if (Refused(result)) return;
  NoteSaveEdited();
  {
    // The tree moves the selection while the node is still counted.
    const QSignalBlocker deleting(ui.tvItems);
    delete SelectedNode();  // with its contents
  }
  const int neighbour = SelectedIndex();
  if (neighbour >= 0) {
    ShowEntry(neighbour);
    return;
  }
  ui.imgItem->clear();
  ui.eItemQ->clear();
}

bool InventoryPage::ConfirmDeletingContents(int index) {
  const InventoryWalk walk = session_.Inventory();
  const size_t inside = EntriesInside(walk.entries, index);
  if (inside == 0) return true;
  const InventoryEntry& entry = walk.entries[static_cast<size_t>(index)];
  const std::string name = session_.ItemName(WordsOf(session_, entry).pid());
  // The things inside, by their quantities; at least one per entry when a
  // damaged quantity says less.
  const int64_t things = std::max(QuantityInside(*session_.save().Section(save::kPlayerSection), walk.entries, index),
                                  static_cast<int64_t>(inside));
  return AskYesNo(this, GameText(DeleteWithContentsQuestion(name, things)), true);
}

QTreeWidgetItem* InventoryPage::SelectedNode() const {
  QTreeWidgetItem* node = ui.tvItems->currentItem();
  return node && node->isSelected() ? node : nullptr;
}

int InventoryPage::SelectedIndex() const {
  const QTreeWidgetItem* node = SelectedNode();
  if (!node) return -1;
  int index = 0;
  for (QTreeWidgetItemIterator it(ui.tvItems); *it; ++it, ++index)
    if (*it == node) return index;
  return -1;
}

std::optional<InventoryEntry> InventoryPage::Entry(int index) const {
  if (index < 0) return std::nullopt;
  const InventoryWalk walk = session_.Inventory();
  if (static_cast<size_t>(index) >= walk.entries.size()) return std::nullopt;
  return walk.entries[static_cast<size_t>(index)];
}

QString InventoryPage::NodeText(const InventoryEntry& entry) const {
  const ItemWords words = WordsOf(session_, entry);
  return GameText(session_.ItemText(words.pid(), entry.type, words.quantity()));
}

void InventoryPage::ShowEntry(int index) {
  const auto entry = Entry(index);
  if (!entry) return;
  const ItemWords words = WordsOf(session_, *entry);
  ShowArt(ui.imgItem, session_, session_.tables().items.ItemOfPid(words.pid()).inventoryFid);
  ui.eItemQ->setText(GameText(session_.FormatInt(words.quantity())));
}

bool InventoryPage::Refused(const SaveResult& result) {
  if (result.ok()) return false;
  ShowMessage(this, QString::fromStdString("The inventory was not changed: " + result.problem + "."));
  return true;
}

}  // namespace tarnel::views
