#include "views/itemeditor.h"

#include <QListWidget>
#include <QSignalBlocker>

#include "gamedata/messagefile.h"
#include "session/formatting.h"
#include "session/gamesession.h"
#include "views/artimage.h"
#include "views/binding.h"
#include "views/filling.h"
#include "views/gametext.h"
#include "views/imagelabel.h"
#include "views/intbox.h"
#include "views/listfill.h"
#include "views/namevaluelist.h"
#include "views/valuelist.h"

namespace tarnel::views {

namespace {

constexpr size_t kPidWord = item::kPid / 4;

std::function<int(ItemEditor&)>& EditItemHook() {
  static std::function<int(ItemEditor&)> hook;
  return hook;
}

int SelectedRow(const QListWidget* list) {
  const QListWidgetItem* item = list->currentItem();
  return item && item->isSelected() ? list->row(item) : -1;
}

}  // namespace

ItemEditor::ItemEditor(GameSession& session, QWidget* parent) : QDialog(parent), session_(session) {
  ui.setupUi(this);
  // One line each: scrolling to the chosen name then measures one line, not
  // every name of the type.
  ui.lbItems->setUniformItemSizes(true);
  ui.lbOffsets->setUniformItemSizes(true);
  new ListTypingFilter(ui.lbOffsets, ui.eVal);  // owned by the list
  new NameValueList(ui.lbOffsets, ui.eVal, session_);
  AttachIntBox(ui.eVal, session_);
  OnListClick(ui.lbOffsets, this, [this] { lbOffsetsClick(); });
  OnListClick(ui.lbItems, this, [this] { lbItemsClick(); });
  OnIntBoxFinished(ui.eVal, [this] { eValChange(); });
  connect(ui.eFilter, &QLineEdit::textChanged, this, &ItemEditor::eFilterChange);
}

void ItemEditor::Prepare(const ItemWords& words, const std::vector<int32_t>& prototypes) {
  // Choosing the entry's prototype in the list is no edit of its PID.
  const QSignalBlocker namesFilling(ui.lbItems), wordsFilling(ui.lbOffsets);
  words_ = words;
  prototypes_ = prototypes;
  ui.eFilter->clear();
  QStringList names;
  for (int32_t position : prototypes_)
    names << GameText(GetText(session_.tables().proItemMsg, session_.tables().items.ReadByIndex(position, kItemNameOffset)));
  ReplaceItems(ui.lbItems, names);
  QStringList lines;
  for (size_t w = 0; w < words_.size() / 4; ++w) lines << WordLine(w);
  ReplaceItems(ui.lbOffsets, lines);
  ui.eVal->clear();
  const int line = LineOfPid(words_[kPidWord]);
  ui.lbItems->setCurrentRow(line);
  if (line >= 0) ui.lbItems->scrollToItem(ui.lbItems->item(line));
  ShowPrototypePicture();
  ui.lbOffsets->setFocus();
}

int ItemEditor::Run() {
  if (EditItemHook()) return EditItemHook()(*this);
  return exec();
}

void ItemEditor::lbOffsetsClick() {
  const int word = SelectedWord();
  if (word < 0) return;
  // The first word is the quantity, at least 1.
  SetIntBoxMinimum(ui.eVal, word == static_cast<int>(item::kQuantity / 4) ? 1 : INT32_MIN);
  ui.eVal->setText(GameText(session_.FormatInt(words_[static_cast<size_t>(word)])));
}

void ItemEditor::eValChange() {
  const int word = SelectedWord();
  if (word < 0) return;
  const size_t w = static_cast<size_t>(word);
  const std::optional<int32_t> value = ReadIntBox(ui.eVal);
  if (!value) return;
  words_[w] = *value;
  ui.lbOffsets->item(word)->setText(WordLine(w));
  if (w != kPidWord) return;
  // A PID typed as a number chooses its name, or none.
  const QSignalBlocker names(ui.lbItems);
  ui.lbItems->setCurrentRow(LineOfPid(words_[kPidWord]));
  ShowPrototypePicture();
}

void ItemEditor::lbItemsClick() {
  const int line = SelectedPrototype();
  if (line < 0 || ui.lbOffsets->count() <= static_cast<int>(kPidWord)) return;
  // The prototype's own PID: its list position can differ from it.
  words_[kPidWord] = session_.tables().items.ReadByIndex(prototypes_[static_cast<size_t>(line)], kItemPidOffset);
  ui.lbOffsets->item(static_cast<int>(kPidWord))->setText(WordLine(kPidWord));
  if (SelectedWord() == static_cast<int>(kPidWord)) {
    ui.eVal->setText(GameText(session_.FormatInt(words_[kPidWord])));
  }
  ShowPrototypePicture();
}

void ItemEditor::eFilterChange() {
  const QString wanted = ui.eFilter->text();
  for (int i = 0; i < ui.lbItems->count(); ++i) {
    QListWidgetItem* name = ui.lbItems->item(i);
    name->setHidden(!name->text().contains(wanted, Qt::CaseInsensitive));
  }
  if (QListWidgetItem* chosen = ui.lbItems->currentItem(); chosen && !chosen->isHidden())
    ui.lbItems->scrollToItem(chosen);
}

QString ItemEditor::WordLine(size_t word) const {
  return UiText(session_.texts.ItemWordName(words_.type, word)) + ": " + GameText(session_.FormatInt(words_[word]));
}

int ItemEditor::SelectedWord() const {
  const int line = SelectedRow(ui.lbOffsets);
  return line >= 0 && static_cast<size_t>(line) < words_.size() / 4 ? line : -1;
}

int ItemEditor::SelectedPrototype() const {
  const int line = SelectedRow(ui.lbItems);
  return line >= 0 && static_cast<size_t>(line) < prototypes_.size() ? line : -1;
}

int ItemEditor::LineOfPid(int32_t pid) const {
  int found = -1;
  for (size_t i = 0; i < prototypes_.size(); ++i)
    if (session_.tables().items.ReadByIndex(prototypes_[i], kItemPidOffset) == pid) found = static_cast<int>(i);
  return found;
}

void ItemEditor::ShowPrototypePicture() {
  const int line = SelectedPrototype();
  if (line < 0) {
    ui.imgEditItem->clear();
    return;
  }
  ShowArt(ui.imgEditItem, session_,
                  session_.tables().items.ReadByIndex(prototypes_[static_cast<size_t>(line)], kItemInventoryFidOffset));
}

void SetEditItemHook(std::function<int(ItemEditor&)> hook) { EditItemHook() = std::move(hook); }

}  // namespace tarnel::views
