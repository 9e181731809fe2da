/*
 * Runs a dialog that edits a copy of one inventory entry's words and hands it over on OK. Prepare
 * or PrepareAnyItem must fill the copy and both lists before Run shows the dialog; accept then
 * passes the words to the caller's store function. Rows are the links: row w of lbOffsets is word
 * w, and row i of lbItems is the prototype at prototypes_[i]. Choosing a name writes its PID, and
 * typing a PID chooses its name, with signals blocked where one update would set off the other.
 */
#include "views/itemeditor.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QSignalBlocker>
#include <algorithm>

#include "gamedata/messagefile.h"
#include "session/formatting.h"
#include "session/gameinstall.h"
#include "session/lines.h"
#include "views/artimage.h"
#include "views/binding.h"
#include "views/filling.h"
#include "views/gametext.h"
#include "views/imagelabel.h"
#include "views/intbox.h"
#include "views/listfill.h"
#include "views/namevaluelist.h"
#include "views/uihooks.h"
#include "views/valuelist.h"

namespace tarnel::views {

namespace {

// One hook shared by all item editors, created at the first call. While it is empty, Run shows the
// real dialog.
std::function<int(ItemEditor&)>& EditItemHook() {
  static std::function<int(ItemEditor&)> hook;
  return hook;
}

// A list can keep a current row that is not selected; that counts as none.
int SelectedRow(const QListWidget* list) {
  const QListWidgetItem* item = list->currentItem();
  return item && item->isSelected() ? list->row(item) : -1;
}

}  // namespace

ItemEditor::ItemEditor(GameInstall& install, QWidget* parent) : QDialog(parent), install_(install) {
  ui.setupUi(this);
  // One line each: scrolling to the chosen name then measures one line, not
  // every name of the type.
  ui.lbItems->setUniformItemSizes(true);
  ui.lbOffsets->setUniformItemSizes(true);
  new ListTypingFilter(ui.lbOffsets, ui.eVal);  // owned by the list
  new NameValueList(ui.lbOffsets, ui.eVal, install_);
  AttachIntBox(ui.eVal, install_);
  OnListClick(ui.lbOffsets, this, [this] { ShowChosenWord(); });
  OnListClick(ui.lbItems, this, [this] { UseChosenPrototype(); });
  OnIntBoxFinished(ui.eVal, [this] { StoreTypedWord(); });
  connect(ui.eFilter, &QLineEdit::textChanged, this, &ItemEditor::ApplyFilter);
}

void ItemEditor::Prepare(const ItemWords& words, const std::vector<int32_t>& prototypes) {
  // Choosing the entry's prototype in the list is no edit of its PID.
  const QSignalBlocker namesFilling(ui.lbItems), wordsFilling(ui.lbOffsets);
  // The second copy stays as it came, so that accept can explain a refusal by what was edited.
  words_ = prepared_ = words;
  prototypes_ = prototypes;
  anyType_ = false;
  // The names are hidden only when the filter text changes, so a text left from the last entry
  // would stand there without narrowing the new list.
  ui.eFilter->clear();
  QStringList names;
  for (int32_t position : prototypes_) names << GameText(install_.tables().ItemNameAt(position));
  ReplaceItems(ui.lbItems, names);
  FillWords();
  // -1 when none of the prototypes carries the PID: no row is then current, the scrolling is
  // skipped and the picture is cleared.
  const int line = LineOfPid(words_.pid());
  ui.lbItems->setCurrentRow(line);
  if (line >= 0) ui.lbItems->scrollToItem(ui.lbItems->item(line));
  ShowPrototypePicture();
  setWindowTitle(GameText("Item editor - " + install_.ItemText(words_.pid(), words_.type(), words_.quantity())));
  ui.lbOffsets->setFocus();
}

bool ItemEditor::PrepareAnyItem() {
  struct Named {
    int32_t position;
    QString line;
  };
  std::vector<Named> named;
  for (int32_t type = 0; type < item::kTypeCount; ++type) {
    // A type without an entry size is not one an inventory can hold, so its prototypes are left
    // out.
    if (!InventoryEntrySize(type)) continue;
    // A type past the end of the name table shows its number instead: with six names, type 6 gives
    // lines ending in "(6)".
    const QString typeName = GameText(type < static_cast<int32_t>(install_.tables().itemTypeNames.size())
                                          ? install_.tables().itemTypeNames[static_cast<size_t>(type)]
                                          : std::to_string(type));
    for (int32_t position : install_.PrototypesOfType(type)) {
      const QString name = GameText(install_.tables().ItemNameAt(position));
      named.push_back({position, name + " (" + typeName + ")"});
    }
  }
  if (named.empty()) return false;
  // Lines that are equal apart from letter case keep the order they were gathered in, by type and
  // then by prototype.
  std::stable_sort(named.begin(), named.end(),
                   [](const Named& a, const Named& b) { return a.line.compare(b.line, Qt::CaseInsensitive) < 0; });
  // The words must fit the name chosen at the start, so the template is that of the first line's
  // type after sorting.
  const int32_t firstType = install_.tables().items.Item(named.front().position).type;
  const std::optional<ItemWords> words = install_.NewItemWords(firstType);
  // Both failures return before the dialog's lists and words are touched.
  if (!words) return false;
  const QSignalBlocker namesFilling(ui.lbItems), wordsFilling(ui.lbOffsets);
  prototypes_.clear();
  QStringList lines;
  for (const Named& n : named) {
    // Positions and lines are added together in sorted order, so a row number finds its prototype.
    prototypes_.push_back(n.position);
    lines << n.line;
  }
  anyType_ = true;
  words_ = prepared_ = *words;
  // PrototypePid reads prototypes_, so this has to come after the loop. The template then carries
  // the PID of the first row, which is chosen below.
  words_.SetPid(PrototypePid(0));
  ui.eFilter->clear();
  ReplaceItems(ui.lbItems, lines);
  FillWords();
  ui.lbItems->setCurrentRow(0);
  ShowPrototypePicture();
  setWindowTitle("Item editor - new item");
  // The name is what a player knows: the search comes first.
  ui.eFilter->setFocus();
  return true;
}

void ItemEditor::FillWords() {
  QStringList lines;
  for (size_t w = 0; w < words_.wordCount(); ++w) lines << WordLine(w);
  ReplaceItems(ui.lbOffsets, lines);
  // Refilling leaves no word chosen, so a value still in the box would belong to no line.
  ui.eVal->clear();
}

std::optional<Outcome> ItemEditor::Run(const std::function<Outcome(const ItemWords&)>& store) {
  // Kept in a member for the time of the dialog, since accept has no other way to reach it.
  store_ = store;
  // An outcome left from an earlier run would otherwise be answered for this one.
  stored_.reset();
  const int result = EditItemHook() ? EditItemHook()(*this) : exec();
  // The function may refer to locals of the caller, so it is dropped as soon as the dialog ends.
  store_ = {};
  if (result != QDialog::Accepted) return std::nullopt;
  // Only a hook that accepts without calling accept() gets here with nothing stored. The parameter
  // is used because store_ is already empty.
  if (!stored_) stored_ = store(words_);
  return stored_;
}

void ItemEditor::accept() {
  if (store_) {
    Outcome result = store_(words_);
    // Returning before QDialog::accept keeps the dialog open with the edited words, so that they
    // can be corrected and tried again.
    if (!result.ok()) {
      ShowMessage(this, GameText(ItemEditRefusal(prepared_, words_, result.problem())));
      return;
    }
    // Tells Run that the words are stored; otherwise it would store them a second time, which for
    // a new item would add it twice.
    stored_ = std::move(result);
  }
  QDialog::accept();
}

void ItemEditor::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // QDialog would take Enter as a press of the default button and close the dialog while a value
  // is being typed.
  if (enter && focusWidget() == ui.eVal) {
    StoreTypedWord();
    // With the text selected, the next number typed replaces this one.
    ui.eVal->selectAll();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void ItemEditor::ShowChosenWord() {
  const int word = SelectedWord();
  if (word < 0) return;
  const size_t w = static_cast<size_t>(word);
  // All words share one box, so its lower limit is set again for each chosen word: the least
  // quantity for a quantity, the full 32-bit range for the others.
  SetIntBoxMinimum(ui.eVal, words_.ValueAt(w) == ItemValue::Quantity ? item::kLeastQuantity : INT32_MIN);
  ui.eVal->setText(GameText(install_.FormatInt(words_.word(w))));
}

void ItemEditor::StoreTypedWord() {
  const int word = SelectedWord();
  if (word < 0) return;
  const size_t w = static_cast<size_t>(word);
  const std::optional<int32_t> value = ReadIntBox(ui.eVal);
  if (!value) return;
  // Changes the dialog's copy only; the save is not touched before OK.
  words_.SetWord(w, *value);
  EntryLine(ui.lbOffsets, word)->setText(WordLine(w));
  if (words_.ValueAt(w) != ItemValue::Pid) return;
  // A PID typed as a number chooses its name, or none.
  const QSignalBlocker names(ui.lbItems);
  // A PID that no listed prototype carries gives -1, which leaves no name chosen and clears the
  // picture.
  ui.lbItems->setCurrentRow(LineOfPid(words_.pid()));
  ShowPrototypePicture();
}

void ItemEditor::UseChosenPrototype() {
  const int line = SelectedPrototype();
  const std::optional<size_t> pidWord = words_.WordOf(ItemValue::Pid);
  // Writing the PID needs a chosen name, a PID among the words and a line already in the list to
  // show it.
  if (line < 0 || !pidWord || ui.lbOffsets->count() <= static_cast<int>(*pidWord)) return;
  const int32_t type = install_.tables().items.Item(prototypes_[static_cast<size_t>(line)]).type;
  // Only a new entry of any type may change its type here; for other entries the words keep their
  // layout.
  if (anyType_ && type != words_.type()) {
    // Another type has other words: its template, with the quantity kept.
    if (const std::optional<ItemWords> fresh = install_.NewItemWords(type)) {
      // Quantity and chosen row are read now, because the next steps replace the words and refill
      // the list.
      const int32_t quantity = words_.quantity();
      const int word = SelectedWord();
      // The comparison copy changes too, so a later refusal is explained against the words of the
      // new type.
      words_ = prepared_ = *fresh;
      words_.SetQuantity(quantity);
      words_.SetPid(PrototypePid(line));
      const QSignalBlocker wordsFilling(ui.lbOffsets);
      FillWords();
      // The same row is chosen again if the new type has one: row 5 of a list that now has four
      // lines is let go. The signals are blocked, so the value is shown by a direct call.
      if (word >= 0 && word < ui.lbOffsets->count()) {
        ui.lbOffsets->setCurrentItem(EntryLine(ui.lbOffsets, word));
        ShowChosenWord();
      }
    }
  }
  // The prototype's own PID: its list position can differ from it.
  words_.SetPid(PrototypePid(line));
  EntryLine(ui.lbOffsets, static_cast<int>(*pidWord))->setText(WordLine(*pidWord));
  // If the PID is the chosen word, the box would still show the old number, and Enter would store
  // that again.
  if (SelectedWord() == static_cast<int>(*pidWord)) {
    ui.eVal->setText(GameText(install_.FormatInt(words_.pid())));
  }
  ShowPrototypePicture();
}

int32_t ItemEditor::PrototypePid(int line) const {
  // `line` is not checked here and must be a valid row of prototypes_.
  return install_.tables().items.Item(prototypes_[static_cast<size_t>(line)]).pid;
}

void ItemEditor::ApplyFilter() {
  const QString wanted = ui.eFilter->text();
  for (int i = 0; i < ui.lbItems->count(); ++i) {
    QListWidgetItem* name = ui.lbItems->item(i);
    // Hidden names keep their rows, so the link to prototypes_ holds. An empty filter is contained
    // in every name and shows them all; among names with their type, "drug" also finds "Buffout
    // (Drug)".
    name->setHidden(!name->text().contains(wanted, Qt::CaseInsensitive));
  }
  // A chosen name stays chosen when the filter hides it; it is just not scrolled to.
  if (QListWidgetItem* chosen = ui.lbItems->currentItem(); chosen && !chosen->isHidden())
    ui.lbItems->scrollToItem(chosen);
}

QString ItemEditor::WordLine(size_t word) const { return UiText(ItemWordLine(install_, words_, word)); }

int ItemEditor::SelectedWord() const {
  const int line = SelectedEntry(ui.lbOffsets);
  // Checked against the words as well, so callers can use the row as a word index without a
  // further test.
  return line >= 0 && static_cast<size_t>(line) < words_.wordCount() ? line : -1;
}

int ItemEditor::SelectedPrototype() const {
  const int line = SelectedRow(ui.lbItems);
  return line >= 0 && static_cast<size_t>(line) < prototypes_.size() ? line : -1;
}

int ItemEditor::LineOfPid(int32_t pid) const {
  int found = -1;
  // Runs to the end without stopping at a match, so for the PIDs 10, 20, 10 a search for 10
  // answers 2.
  for (size_t i = 0; i < prototypes_.size(); ++i)
    if (install_.tables().items.Item(prototypes_[i]).pid == pid) found = static_cast<int>(i);
  return found;
}

void ItemEditor::ShowPrototypePicture() {
  const int line = SelectedPrototype();
  if (line < 0) {
    // Without this the picture of the name chosen before would stay beside a PID that has none.
    ui.imgEditItem->clear();
    return;
  }
  ShowArt(ui.imgEditItem, install_, install_.tables().items.Item(prototypes_[static_cast<size_t>(line)]).inventoryFid);
}

void SetEditItemHook(std::function<int(ItemEditor&)> hook) { EditItemHook() = std::move(hook); }

}  // namespace tarnel::views
