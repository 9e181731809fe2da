/*
 * Keeps a tree of the player's inventory in step with the save and turns clicks, keys and menu
 * choices into edits of it. The link between the two is position: SelectedIndex counts the chosen
 * node in tree order, and that number goes to the editor as the entry index. Handlers do not write
 * node texts themselves; they call the SaveEditor, and its change comes back through Refresh,
 * which patches the tree in FollowInventory or builds it with FillTree. The inventory is walked
 * afresh for each use instead of being cached here. Editing and creating also need the item
 * editor, so they do nothing until SetEditor has been called.
 */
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
#include "session/lines.h"
#include "session/saveeditor.h"
#include "views/artimage.h"
#include "views/binding.h"
#include "views/gametext.h"
#include "views/imagelabel.h"
#include "views/intbox.h"
#include "views/itemeditor.h"
#include "views/savechangenotices.h"
#include "views/uihooks.h"

namespace tarnel::views {

namespace {

// Both strings are read as Latin-1 in BuildMenu: `name` becomes the action's object name,
// `caption` the text shown in the menu.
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
ItemWords WordsOf(const SaveEditor& editor, const InventoryEntry& entry) {
  // The section is dereferenced directly, so this needs a loaded save that has the player section.
  return ReadItemWords(*editor.save().Section(save::kPlayerSection), entry);
}

// Lies outside the tags 0 to 6 counted out in BuildMenu, so it cannot be taken for one of the item
// types.
constexpr int32_t kAnyItemType = -1;

}  // namespace

// The widgets exist only after setupUi, and the other steps use them or hang on them, so it comes
// first.
InventoryPage::InventoryPage(SaveEditor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
  ui.setupUi(this);
  BuildMenu();
  ConnectHandlers();
  RefreshOnChanges(editor_, this, &InventoryPage::Refresh);
}

void InventoryPage::Refresh(const SaveChange& change) {
  // Tested first: when everything changed, the old nodes say nothing about the new entries, so
  // there is no point in matching them.
  if (change.all) return editor_.save().loaded() ? FillTree() : Clear();
  // A change elsewhere in the save leaves the nodes, the selection and the folding untouched.
  if (change.TouchesSection(save::kPlayerSection)) FollowInventory();
}

namespace {

// The index of each node's parent in tree order, -1 for a top-level node.
std::vector<int> ParentsOf(const std::vector<QTreeWidgetItem*>& nodes) {
  // A node A holding B, followed by a top-level C, gives -1, 0, -1. Each parent is looked up by a
  // linear search, so the cost grows with the square of the node count.
  std::vector<int> parents;
  parents.reserve(nodes.size());
  for (const QTreeWidgetItem* node : nodes) {
    const auto parent = std::find(nodes.begin(), nodes.end(), node->parent());
    parents.push_back(node->parent() && parent != nodes.end() ? static_cast<int>(parent - nodes.begin()) : -1);
  }
  return parents;
}

// The walk's parent indexes are taken as they are. They compare equal to those of the nodes only
// because both count in pre-order and mark the top level with -1.
std::vector<int> ParentsOf(const InventoryWalk& walk) {
  std::vector<int> parents;
  parents.reserve(walk.entries.size());
  for (const InventoryEntry& entry : walk.entries) parents.push_back(entry.parent);
  return parents;
}

// How many nodes the node at `node` spans in tree order, itself and what it
// holds: those after it whose parent lies at or after it.
size_t SpanOf(const std::vector<int>& parents, size_t node) {
  // In pre-order the contents follow their container without a gap, and the first node outside has
  // a parent before `node`. With parents -1, 0, 1, -1 the node 0 spans 3 and the node 1 spans 2.
  size_t end = node + 1;
  while (end < parents.size() && parents[end] >= static_cast<int>(node)) ++end;
  return end - node;
}

// `parents` without the `span` nodes at `at`, the parents after them moved up.
std::vector<int> WithoutSpan(const std::vector<int>& parents, size_t at, size_t span) {
  // Parents come before their children, so the nodes ahead of `at` cannot refer into the span and
  // are copied unchanged.
  std::vector<int> left(parents.begin(), parents.begin() + static_cast<std::ptrdiff_t>(at));
  // Example: parents -1, 0, -1, 2 without the span of 2 at 0 leave -1, 2, and the 2 becomes 0, as
  // its container moved up by two. No node after the span has its parent inside it, because SpanOf
  // takes in all the contents.
  for (size_t k = at + span; k < parents.size(); ++k)
    left.push_back(parents[k] < static_cast<int>(at) ? parents[k] : parents[k] - static_cast<int>(span));
  return left;
}

}  // namespace

// Tries the cheap repairs first, since FillTree loses the selection and the folding: find the
// first mismatch, remove one subtree or append at the end, then compare the shapes again. Only
// when the shapes still differ is the tree rebuilt.
void InventoryPage::FollowInventory() {
  const InventoryWalk walk = editor_.Inventory();
  const std::vector<int> wanted = ParentsOf(walk);
  std::vector<QString> texts;
  for (const InventoryEntry& entry : walk.entries) texts.push_back(NodeText(entry));
  std::vector<QTreeWidgetItem*> nodes = Nodes();
  const std::vector<int> parents = ParentsOf(nodes);
  size_t first = 0;  // the first node that is not its entry
  // Both the parent and the text must agree. Among neighbours with the same text the mismatch is
  // found at the last of them, which makes no visible difference.
  while (first < nodes.size() && first < texts.size() && parents[first] == wanted[first] &&
         nodes[first]->text(0) == texts[first])
    ++first;
  // Asks whether dropping this one subtree gives exactly the wanted shape. If only a quantity
  // changed, say in entry 1 of 3, two parents would be left against three wanted, so nothing is
  // deleted and the loop at the end renews the text.
  if (first < nodes.size() && WithoutSpan(parents, first, SpanOf(parents, first)) == wanted) {
    // The tree moves the selection while the node is still counted.
    const QSignalBlocker deleting(ui.tvItems);
    // The destructor takes the item out of the tree and deletes its children. With the signals
    // blocked ShowChosenEntry does not run for the node selected next, so DeleteChosenEntry shows
    // that one itself.
    delete nodes[first];  // with what it holds
  } else if (first == nodes.size()) {
    // Entries appended, at the top level or inside those appended.
    for (size_t k = nodes.size(); k < wanted.size(); ++k) {
      // A parent has a lower index than its contents, so its node is already in `nodes`, even when
      // it was appended in this same loop: with three nodes, entry 4 inside entry 3 goes under the
      // node just made for 3.
      auto* node = new QTreeWidgetItem(QStringList{texts[k]});
      if (wanted[k] >= 0)
        nodes[static_cast<size_t>(wanted[k])]->addChild(node);
      else
        ui.tvItems->addTopLevelItem(node);
      // Keeps the list indexed like the walk, which the lookup of a later entry's parent relies
      // on.
      nodes.push_back(node);
    }
  }
  // Collected again because the old list may hold pointers to deleted nodes.
  nodes = Nodes();
  // Catches what the two repairs cannot do, such as an entry added in the middle or several
  // separate removals. From here on, both lists have the same length.
  if (ParentsOf(nodes) != wanted) return FillTree();
  for (size_t k = 0; k < nodes.size(); ++k)
    if (nodes[k]->text(0) != texts[k]) nodes[k]->setText(0, texts[k]);
}

std::vector<QTreeWidgetItem*> InventoryPage::Nodes() const {
  std::vector<QTreeWidgetItem*> nodes;
  // Visits folded contents too, so the count does not depend on what is expanded.
  for (QTreeWidgetItemIterator it(ui.tvItems); *it; ++it) nodes.push_back(*it);
  return nodes;
}

void InventoryPage::BuildMenu() {
  createMenu_ = new QMenu(this);
  createMenu_->setObjectName(QStringLiteral("pmCreateItem"));
  // A player knows the item's name, not always its type.
  QAction* byName = createMenu_->addAction(QStringLiteral("Any item, found by name..."));
  byName->setObjectName(QStringLiteral("miAnyItem"));
  byName->setProperty("tag", kAnyItemType);
  connect(byName, &QAction::triggered, this, [this] { CreateItem(kAnyItemType); });
  createMenu_->addSeparator();
  // The tag counts along with the table: 0 for miArmor up to 6 for miKey. Reordering the table
  // would make the actions create other types than their captions say.
  int tag = 0;
  for (const CreateItemEntry& entry : kCreateItemEntries) {
    QAction* action = createMenu_->addAction(QString::fromLatin1(entry.caption));
    action->setObjectName(QString::fromLatin1(entry.name));
    action->setProperty("tag", tag++);
    // The type is read from the property when the action is triggered, so the tag alone decides
    // what is created.
    connect(action, &QAction::triggered, this, [this, action] { CreateItem(action->property("tag").toInt()); });
  }
}

void InventoryPage::ConnectHandlers() {
  QTreeWidget* tree = ui.tvItems;
  // A double click opens the editor; it does not fold a container too.
  tree->setExpandsOnDoubleClick(false);
  // The filter sees a key press before the tree does, which would otherwise use typed characters
  // for its own search by text.
  tree->installEventFilter(this);
  connect(tree, &QTreeWidget::itemSelectionChanged, this, &InventoryPage::ShowChosenEntry);
  connect(tree, &QTreeWidget::itemDoubleClicked, this, &InventoryPage::EditChosenEntry);
  AttachIntBox(ui.eItemQ, editor_.install(), 1);  // a quantity is at least 1
  OnIntBoxFinished(ui.eItemQ, [this] { StoreTypedQuantity(); });
  connect(ui.btnEditItem, &QPushButton::clicked, this, &InventoryPage::EditChosenEntry);
  connect(ui.btnCreateItem, &QPushButton::clicked, this, &InventoryPage::OfferItemTypes);
  connect(ui.btnDeleteItem, &QPushButton::clicked, this, &InventoryPage::DeleteChosenEntry);
}

bool InventoryPage::eventFilter(QObject* watched, QEvent* event) {
  // The event type is checked before the cast, which is valid for key events only. Answering true
  // keeps the key from the tree; false lets it be handled there as usual.
  if (watched == ui.tvItems && event->type() == QEvent::KeyPress)
    return TypeQuantityFromTree(static_cast<QKeyEvent*>(event));
  return QWidget::eventFilter(watched, event);
}

void InventoryPage::FillTree() {
  // The new nodes are added to whatever the tree holds, so the old ones go first, and the
  // selection with them.
  Clear();
  const InventoryWalk walk = editor_.Inventory();
  // Entries come in pre-order, so a container's node exists before its
  // contents are added under it.
  std::vector<QTreeWidgetItem*> nodes;
  nodes.reserve(walk.entries.size());
  QList<QTreeWidgetItem*> roots;
  for (const InventoryEntry& entry : walk.entries) {
    const QStringList text{NodeText(entry)};
    if (entry.parent >= 0) {
      // Constructing the item with a parent attaches it at once; only the top-level items are
      // gathered for adding in one call.
      nodes.push_back(new QTreeWidgetItem(nodes[static_cast<size_t>(entry.parent)], text));
    } else {
      nodes.push_back(new QTreeWidgetItem(text));
      roots << nodes.back();
    }
  }
  ui.tvItems->addTopLevelItems(roots);
  // Expansion belongs to the tree and not to a loose item, so this has to follow the adding.
  ui.tvItems->expandAll();
}

void InventoryPage::Clear() {
  ui.tvItems->clear();
  // Emptied here by hand, because ShowChosenEntry leaves both as they are when no node is
  // selected.
  ui.imgItem->clear();
  ui.eItemQ->clear();
}

void InventoryPage::ShowChosenEntry() {
  const int index = SelectedIndex();
  if (index >= 0) ShowEntry(index);
}

void InventoryPage::StoreTypedQuantity() {
  const int index = SelectedIndex();
  if (index < 0) return;
  const std::optional<int32_t> typed = ReadIntBox(ui.eItemQ);
  // Without a readable number nothing is stored and the box keeps its text.
  if (!typed) return;
  const Outcome result = editor_.SetEntryQuantity(static_cast<size_t>(index), *typed);
  // After a refusal the quantity still in the save replaces the typed one. After a success the box
  // already shows the right number, and the node's text follows through Refresh.
  if (Refused(result)) ShowEntry(index);
}

bool InventoryPage::TypeQuantityFromTree(QKeyEvent* event) {
  // The last argument tells whether a node is selected, as without one the typed quantity would
  // have no entry to go to.
  return TypeIntoValueBox(ui.tvItems, event, ui.eItemQ, SelectedIndex() >= 0);
}

void InventoryPage::OfferItemTypes() {
  // At the mouse cursor when the button was clicked, below the button when
  // it was pressed from the keyboard.
  QPushButton* button = ui.btnCreateItem;
  const QPoint cursor = QCursor::pos();
  // The button's rectangle is in its own coordinates, hence the cursor is mapped into them before
  // the test.
  const bool overButton = button->rect().contains(button->mapFromGlobal(cursor));
  // popup returns at once; the choice arrives later through the actions' triggered signals.
  createMenu_->popup(overButton ? cursor : button->mapToGlobal(button->rect().bottomLeft()));
}

void InventoryPage::EditChosenEntry() {
  const int index = SelectedIndex();
  const auto entry = Entry(index);
  // Entry answers nullopt for -1 as well, so this also covers an empty selection.
  if (!itemEditor_ || !entry) return;
  itemEditor_->Prepare(WordsOf(editor_, *entry), editor_.install().PrototypesOfType(entry->type));
  // The lambda runs while the dialog is open, when OK is pressed. It may hold `index` by reference
  // because Run drops it before returning.
  const std::optional<Outcome> result = itemEditor_->Run(
      [&](const ItemWords& words) { return editor_.ApplyEntryWords(static_cast<size_t>(index), words); });
  if (!result || Refused(*result)) return;
  // Editing an entry in place sends no change of the selection, so the picture and quantity are
  // renewed here.
  ShowEntry(index);
}

void InventoryPage::CreateItem(int32_t type) {
  if (!itemEditor_) return;
  // Stays empty for any item, because PrepareAnyItem picks its own template; the later `if
  // (words)` then skips the second preparation.
  const std::optional<ItemWords> words = type == kAnyItemType ? std::nullopt : editor_.install().NewItemWords(type);
  const bool prepared = type == kAnyItemType ? itemEditor_->PrepareAnyItem() : words.has_value();
  if (!prepared) {
    QString typeName = QString::number(type);
    // The type's number stands in until an action with that tag is found; type 2 gives "Drug". The
    // separator has no tag, which would read as 0 and pass for Armor, so it is skipped. An
    // ampersand in an action's text marks its shortcut key and is removed.
    for (const QAction* action : createMenu_->actions())
      if (!action->isSeparator() && action->property("tag").toInt() == type) typeName = action->text().remove('&');
    ShowMessage(this, type == kAnyItemType ? QString("This game has no item prototypes.")
                                           : "This game has no prototypes of the type " + typeName + ".");
    return;
  }
  if (words) {
    itemEditor_->Prepare(*words, editor_.install().PrototypesOfType(type));
    // Set after Prepare, which puts the item's own text into the caption.
    itemEditor_->setWindowTitle("Item editor - new item");
  }
  std::optional<int> created;
  const std::optional<Outcome> result =
      itemEditor_->Run([&](const ItemWords& chosen) { return editor_.AddItem(chosen, &created); });
  if (!result || Refused(*result)) return;
  // The new entry is the last of the top level, hence the last node; it is
  // selected, so that its picture and quantity show.
  const std::vector<QTreeWidgetItem*> nodes = Nodes();
  // AddItem reports the new index through `created`. It is checked against the nodes, which have
  // followed the change by now.
  if (created && *created >= 0 && static_cast<size_t>(*created) < nodes.size()) {
    QTreeWidgetItem* node = nodes[static_cast<size_t>(*created)];
    ui.tvItems->setCurrentItem(node);
    ui.tvItems->scrollToItem(node);
  }
}

void InventoryPage::ChooseEntry(int index) {
  ui.tvItems->setFocus(Qt::OtherFocusReason);
  const std::vector<QTreeWidgetItem*> nodes = Nodes();
  // The focus has already moved to the tree by this point, even when the index is out of range.
  if (index < 0 || static_cast<size_t>(index) >= nodes.size()) return;
  ui.tvItems->setCurrentItem(nodes[static_cast<size_t>(index)]);
  ui.tvItems->scrollToItem(nodes[static_cast<size_t>(index)]);
}

void InventoryPage::DeleteChosenEntry() {
  const int index = SelectedIndex();
  // Asked before anything is changed, so answering No leaves the save as it was.
  if (index < 0 || !ConfirmDeletingContents(index)) return;
  const Outcome result = editor_.RemoveEntry(static_cast<size_t>(index));
  if (Refused(result)) return;
  // The tree lost the node (FollowInventory) and moved the selection.
  const int neighbour = SelectedIndex();
  if (neighbour >= 0) {
    ShowEntry(neighbour);
    return;
  }
  // No node is selected any more, for instance after the last entry went, so the deleted item's
  // picture and quantity must not stay.
  ui.imgItem->clear();
  ui.eItemQ->clear();
}

bool InventoryPage::ConfirmDeletingContents(int index) {
  const InventoryWalk walk = editor_.Inventory();
  const size_t inside = EntriesInside(walk.entries, index);
  // An entry that holds nothing is deleted without a question.
  if (inside == 0) return true;
  const InventoryEntry& entry = walk.entries[static_cast<size_t>(index)];
  const std::string name = editor_.install().ItemName(WordsOf(editor_, entry).pid());
  // The things inside, by their quantities; at least one per entry when a
  // damaged quantity says less.
  const int64_t things = std::max(QuantityInside(*editor_.save().Section(save::kPlayerSection), walk.entries, index),
                                  static_cast<int64_t>(inside));
  return AskYesNo(this, GameText(DeleteWithContentsQuestion(name, things)), true);
}

QTreeWidgetItem* InventoryPage::SelectedNode() const {
  QTreeWidgetItem* node = ui.tvItems->currentItem();
  // The current item can remain current after it was deselected, for instance by a Ctrl click;
  // that counts as no selection.
  return node && node->isSelected() ? node : nullptr;
}

int InventoryPage::SelectedIndex() const {
  const QTreeWidgetItem* node = SelectedNode();
  if (!node) return -1;
  // Counts in the same order as Nodes, which is what makes the result usable as an entry index.
  int index = 0;
  for (QTreeWidgetItemIterator it(ui.tvItems); *it; ++it, ++index)
    if (*it == node) return index;
  return -1;
}

std::optional<InventoryEntry> InventoryPage::Entry(int index) const {
  if (index < 0) return std::nullopt;
  // A fresh walk tests the index against the inventory as it is now. The entry is returned by
  // value because the walk ends with this call.
  const InventoryWalk walk = editor_.Inventory();
  if (static_cast<size_t>(index) >= walk.entries.size()) return std::nullopt;
  return walk.entries[static_cast<size_t>(index)];
}

QString InventoryPage::NodeText(const InventoryEntry& entry) const {
  const ItemWords words = WordsOf(editor_, entry);
  // Built from the PID, type and quantity. FollowInventory compares these texts, so entries alike
  // in all three look the same to it.
  return GameText(editor_.install().ItemText(words.pid(), entry.type, words.quantity()));
}

void InventoryPage::ShowEntry(int index) {
  // Reads the entry from the save and not from the node, so the box shows the stored quantity even
  // after a refused edit.
  const auto entry = Entry(index);
  if (!entry) return;
  const ItemWords words = WordsOf(editor_, *entry);
  ShowArt(ui.imgItem, editor_.install(), editor_.install().tables().items.ItemOfPid(words.pid()).inventoryFid);
  ui.eItemQ->setText(GameText(editor_.install().FormatInt(words.quantity())));
}

bool InventoryPage::Refused(const Outcome& result) {
  if (result.ok()) return false;
  // The period is added here, so the problem is expected as a phrase without one.
  ShowMessage(this, QString::fromStdString("The inventory was not changed: " + result.problem() + "."));
  return true;
}

}  // namespace tarnel::views
