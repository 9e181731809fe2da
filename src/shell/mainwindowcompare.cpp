// MainWindow: File > "Compare with..." and the way from a difference to its
// field on the pages.
#include <QAction>
#include <QListWidget>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "savegame/fieldcatalog.h"
#include "savegame/sections.h"
#include "session/lines.h"
#include "session/savecompare.h"
#include "session/saveeditor.h"
#include "shell/mainwindow.h"
#include "views/binding.h"
#include "views/comparedialog.h"
#include "views/fieldlist.h"
#include "views/gametext.h"
#include "views/gvarspage.h"
#include "views/headerpage.h"
#include "views/hexpage.h"
#include "views/inventorypage.h"
#include "views/mapspage.h"
#include "views/miscpage.h"
#include "views/namevaluelist.h"
#include "views/skillsperkspage.h"
#include "views/statspage.h"
#include "views/uihooks.h"

namespace tarnel::shell {

namespace {

// The tab holding `control` brought to the front, the control focused;
// false when no tab shown holds it.
bool ShowControl(QTabWidget* pages, QWidget* control) {
  for (QWidget* widget = control; widget; widget = widget->parentWidget()) {
    const int tab = pages->indexOf(widget);
    if (tab < 0) continue;
    if (!pages->isTabVisible(tab)) return false;
    pages->setCurrentIndex(tab);
    control->setFocus(Qt::OtherFocusReason);
    return true;
  }
  return false;
}

// The line showing entry `entry`, found by the entry's number: a list shown
// by name or by value holds its lines in another order than the file.
bool SelectEntryLine(QTabWidget* pages, QListWidget* list, int entry) {
  QListWidgetItem* line = views::EntryLine(list, entry);
  if (!line || !ShowControl(pages, list)) return false;
  line->setHidden(false);  // a filter may hide it; the selected line stays shown
  list->setCurrentItem(line);
  line->setSelected(true);
  list->scrollToItem(line);
  return true;
}

// The pages' lists of fields: statistics, bonus values, skills, perks, kill
// counters, crippled body parts and global variables.
std::vector<views::FieldList> FieldLists(MainWindow& window) {
  std::vector<views::FieldList> lists;
  for (std::vector<views::FieldList> page : {window.statsPage->FieldLists(), window.skillsPerksPage->FieldLists(),
                                             window.miscPage->FieldLists(), window.gvarsPage->FieldLists()})
    lists.insert(lists.end(), page.begin(), page.end());
  return lists;
}

// The list of a page that shows the fields of `group`; nullopt for a group
// no page lists.
std::optional<views::FieldList> ListOf(MainWindow& window, FieldGroup group) {
  for (const views::FieldList& list : FieldLists(window))
    if (list.group == group) return list;
  return std::nullopt;
}

// The field of a key a comparison lists.
std::optional<SaveField> FieldOf(const std::string& key) { return FindSaveField(key, kEveryGlobalVariable); }

// The line of a list page that shows the field of `key`.
bool SelectListLine(MainWindow& window, QTabWidget* pages, const std::string& key) {
  const std::optional<SaveField> field = FieldOf(key);
  const std::optional<views::FieldList> list = field ? ListOf(window, field->group) : std::nullopt;
  return list && SelectEntryLine(pages, list->lines, field->entry);
}

// The box bound to the field of `key`, its text selected.
bool SelectBox(MainWindow& window, QTabWidget* pages, const std::string& key) {
  QWidget* box = key == "header.game_time" ? window.headerPage->GameTimeBox() : nullptr;
  for (QWidget* control : pages->findChildren<QWidget*>()) {
    if (box) break;
    if (views::FieldKeyOf(control) == key) box = control;
  }
  if (!box || !ShowControl(pages, box)) return false;
  if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->selectAll();
  return true;
}

void ShowSection(MainWindow& window, QTabWidget* pages, int section) {
  pages->setCurrentWidget(window.hexPage);
  window.hexPage->ChooseSection(section);
}

void SelectEntry(MainWindow& window, QTabWidget* pages, int entry) {
  pages->setCurrentWidget(window.inventoryPage);
  window.inventoryPage->ChooseEntry(entry);
}

// The line of the map list naming `name`, wherever the list is shown.
void SelectMap(MainWindow& window, QTabWidget* pages, const std::string& name) {
  QListWidget* list = window.mapsPage->MapList();
  const QList<QListWidgetItem*> found = list->findItems(views::GameText(name), Qt::MatchFixedString);
  if (found.isEmpty() || !SelectEntryLine(pages, list, views::LineEntry(list, found.first()))) ShowControl(pages, list);
}

// The caption a page shows: without its mnemonic, quotes and colon.
QString Caption(const QString& text) {
  QString caption = text;
  caption.remove('&').remove('"');
  while (caption.endsWith(':') || caption.endsWith(' ')) caption.chop(1);
  return caption;
}

// The name half of list line n ("Strength" of "Strength=5").
QString LineName(const QListWidget* list, int entry) {
  const QListWidgetItem* line = views::EntryLine(list, entry);
  if (!line) return {};
  const QString text = line->text();
  const qsizetype equals = text.lastIndexOf('=');
  return equals < 0 ? text : text.left(equals);
}

// How the pages title the field of `key`: a list's line, the caption beside
// a box; empty for a field no page shows.
QString PageTitle(MainWindow& window, const std::string& key) {
  const std::optional<SaveField> field = FieldOf(key);
  if (!field) return {};
  if (const std::optional<views::FieldList> list = ListOf(window, field->group)) {
    const QString name = LineName(list->lines, field->entry);
    if (name.isEmpty()) return {};
    if (field->group == FieldGroup::Bonus) return name + " (" + Caption(list->caption) + ")";
    if (field->group == FieldGroup::Kills) return Caption(list->caption) + ": " + name;
    return name;
  }
  if (field->group == FieldGroup::Trait) return "Trait " + QString::number(field->entry + 1);
  if (field->group == FieldGroup::TagSkill) return "Tag skill " + QString::number(field->entry + 1);
  for (const QString& caption : {window.headerPage->FieldCaption(key), window.miscPage->FieldCaption(key)})
    if (!caption.isEmpty()) return Caption(caption);
  return {};
}

QRect GlobalRect(const QWidget* control) { return {control->mapToGlobal(QPoint(0, 0)), control->size()}; }

// What a jump shows and the list must not cover, on the screen: a list with
// the value box beside it, or the control itself.
QRect WorkingArea(MainWindow& window, QWidget* shown) {
  for (const views::FieldList& list : FieldLists(window))
    if (shown == list.lines && list.valueBox) return GlobalRect(list.lines).united(GlobalRect(list.valueBox));
  return GlobalRect(shown);
}

}  // namespace

void MainWindow::AddCompareEntry() {
  auto* compare = new QAction("&Compare with...", this);
  compare->setObjectName("miCompare");
  compare->setStatusTip(
      "Lists what another slot, or an earlier copy of this one, holds otherwise than the loaded save.");
  ui.miFile->insertAction(ui.miSeparator1, compare);
  connect(compare, &QAction::triggered, this, &MainWindow::CompareWithAnotherSave);
}

void MainWindow::CompareWithAnotherSave() {
  if (!editor_.save().loaded()) {
    views::ShowMessage(this, "No saved game is loaded: choose a slot first.");
    return;
  }
  const QString title = views::GameText(LoadedSlotTitle(editor_));
  const std::vector<CompareChoice> choices = CompareChoices(editor_);
  if (choices.empty()) {
    views::ShowMessage(this, "There is no other slot and no backup of " + title + " to compare it with.");
    return;
  }
  QStringList lines{"Compare with\tSave name\tDate in the game"};
  for (const CompareChoice& choice : choices) lines << views::GameText(CompareChoiceLine(choice));
  const std::optional<int> chosen = views::ChooseLine(this, "Compare " + title + " with", lines);
  if (!chosen || *chosen < 0 || static_cast<size_t>(*chosen) >= choices.size()) return;
  const CompareChoice& choice = choices[static_cast<size_t>(*chosen)];
  auto other = std::make_shared<SaveDatFile>();
  if (const Outcome read = ReadSaveToCompare(editor_.install(), choice.path, *other); !read.ok()) {
    views::ShowMessage(this,
                       QString::fromStdString("The saved game to compare with cannot be opened: " + read.problem()));
    return;
  }
  if (!compareDialog_) {
    compareDialog_ = new views::CompareDialog(this);
    compareDialog_->jump = [this](const SaveDifference& difference) { ShowDifference(difference); };
  }
  compareDialog_->setWindowTitle("Compare " + title);
  compareDialog_->refresh = [this, other, slot = editor_.slotFolder(), otherName = choice.title,
                             column = choice.columnTitle] {
    if (!editor_.save().loaded() || editor_.slotFolder() != slot) {
      compareDialog_->close();  // the save it compared is no longer loaded
      return;
    }
    ShowComparison(*other, views::GameText(otherName), views::GameText(column));
  };
  compareDialog_->refresh();
}

// The lines of the comparison with `other`, the loaded save as it is now.
void MainWindow::ShowComparison(const SaveDatFile& other, const QString& otherName, const QString& otherColumn) {
  const QString title = views::GameText(LoadedSlotTitle(editor_));
  std::vector<SaveDifference> differences = CompareWithLoaded(editor_, other);
  const CompareWords words = CompareWordsOf(editor_.install());
  std::vector<views::CompareRow> rows;
  rows.reserve(differences.size());
  for (const SaveDifference& difference : differences) {
    views::CompareRow row = views::RowOf(ViewDifference(editor_.save(), other, difference, words));
    if (difference.kind == DifferenceKind::Field)
      if (const QString shown = PageTitle(*this, difference.field); !shown.isEmpty()) row.title = shown;
    rows.push_back(std::move(row));
  }
  const QString count = differences.empty()       ? QString("no differences")
                        : differences.size() == 1 ? QString("1 difference")
                                                  : QString::number(differences.size()) + " differences";
  const QString edited = editor_.save().Modified() ? " with its edits not yet saved" : "";
  compareDialog_->ShowDifferences(title + edited + ", compared with " + otherName + ": " + count, title, otherColumn,
                                  std::move(differences), rows);
}

void MainWindow::RefreshComparison() {
  if (compareDialog_ && compareDialog_->isVisible()) compareDialog_->Refresh();
}

void MainWindow::ShowDifference(const SaveDifference& difference) {
  if (!editor_.save().loaded() || !ui.pcMain->isEnabled()) return;
  ShowDifferenceOnPage(difference);
  // The list moves off what it jumped to (at 800x600 it would cover it).
  QWidget* shown = focusWidget();  // what the jump focused, whether or not this window is active
  if (!shown || !shown->isVisible() || !ui.pcMain->isAncestorOf(shown)) shown = ui.pcMain->currentWidget();
  if (compareDialog_) compareDialog_->MoveAsideFrom(WorkingArea(*this, shown), shown->screen());
}

void MainWindow::ShowDifferenceOnPage(const SaveDifference& difference) {
  switch (difference.kind) {
    case DifferenceKind::Field:
      if (SelectListLine(*this, ui.pcMain, difference.field) || SelectBox(*this, ui.pcMain, difference.field)) return;
      if (difference.section == save::kHeaderSection)
        ui.pcMain->setCurrentWidget(headerPage);
      else
        ShowSection(*this, ui.pcMain, difference.section);
      return;
    case DifferenceKind::Inventory: return SelectEntry(*this, ui.pcMain, difference.entry);
    case DifferenceKind::MapList:
    case DifferenceKind::MapVariable: return SelectMap(*this, ui.pcMain, difference.map);
    case DifferenceKind::Section: return ShowSection(*this, ui.pcMain, difference.section);
  }
}

}  // namespace tarnel::shell
