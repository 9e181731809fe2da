// MainWindow: File > "Compare with..." and the way from a difference to its
// field on the pages.
#include <QAction>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <span>
#include <string_view>

#include "savegame/fieldcatalog.h"
#include "savegame/sections.h"
#include "session/formatting.h"
#include "session/gamesession.h"
#include "session/lines.h"
#include "session/savecompare.h"
#include "shell/mainwindow.h"
#include "views/binding.h"
#include "views/comparedialog.h"
#include "views/gametext.h"
#include "views/gvarspage.h"
#include "views/headerpage.h"
#include "views/hexpage.h"
#include "views/inventorypage.h"
#include "views/mapspage.h"
#include "views/miscpage.h"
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

bool SelectRow(QTabWidget* pages, QListWidget* list, int row) {
  if (row < 0 || row >= list->count() || !ShowControl(pages, list)) return false;
  list->setCurrentRow(row);
  list->scrollToItem(list->item(row));
  return true;
}

int IndexOf(std::span<const std::string_view> names, std::string_view name) {
  const auto found = std::find(names.begin(), names.end(), name);
  return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

// The line of a list page that shows the field of `key`: statistics,
// bonus values, skills, perks, kill counters, crippled body parts and
// global variables, each line n showing entry n.
bool SelectListLine(MainWindow& window, const std::string& key) {
  struct KeyList {
    std::string_view prefix;
    std::span<const std::string_view> names;
    QListWidget* list;
  };
  const KeyList lists[] = {
      {"stat.", StatKeyNames(), window.statsPage->ui.lbBaseStats},
      {"bonus.", StatKeyNames(), window.statsPage->ui.lbBonusStats},
      {"skill.", SkillKeyNames(), window.skillsPerksPage->ui.lbSkills},
      {"perk.", PerkKeyNames(), window.skillsPerksPage->ui.lbPerks},
      {"kills.", KillTypeKeyNames(), window.miscPage->ui.lbKills},
      {"player.crippled_", BodyPartKeyNames(), window.miscPage->ui.clbCripled},
  };
  for (const KeyList& list : lists)
    if (key.starts_with(list.prefix))
      return SelectRow(window.ui.pcMain, list.list, IndexOf(list.names, std::string_view(key).substr(list.prefix.size())));
  constexpr std::string_view kGlobal = "global.";
  if (!key.starts_with(kGlobal)) return false;
  const std::optional<int32_t> number = ParseInt32(std::string_view(key).substr(kGlobal.size()));
  return number && SelectRow(window.ui.pcMain, window.gvarsPage->ui.lbGvar, *number);
}

// The box bound to the field of `key`, its text selected.
bool SelectBox(MainWindow& window, const std::string& key) {
  QWidget* box = key == "header.game_time" ? window.headerPage->ui.eDateInGame : nullptr;
  for (QWidget* control : window.ui.pcMain->findChildren<QWidget*>()) {
    if (box) break;
    if (views::FieldKeyOf(control) == key) box = control;
  }
  if (!box || !ShowControl(window.ui.pcMain, box)) return false;
  if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->selectAll();
  return true;
}

void ShowSection(MainWindow& window, int section) {
  window.ui.pcMain->setCurrentWidget(window.hexPage);
  window.hexPage->ui.lbFunctions->setCurrentRow(section);
  window.hexPage->lbFunctionsClick();
}

// Node `entry` of the tree, which lists the entries in walk order.
void SelectEntry(MainWindow& window, int entry) {
  QTreeWidget* tree = window.inventoryPage->ui.tvItems;
  ShowControl(window.ui.pcMain, tree);
  int k = 0;
  for (QTreeWidgetItemIterator node(tree); *node; ++node, ++k) {
    if (k != entry) continue;
    tree->setCurrentItem(*node);
    tree->scrollToItem(*node);
    return;
  }
}

// The line of the map list naming `name`, wherever the list is shown.
void SelectMap(MainWindow& window, const std::string& name) {
  QListWidget* list = window.mapsPage->ui.lbSavFiles;
  const QList<QListWidgetItem*> found = list->findItems(views::GameText(name), Qt::MatchFixedString);
  if (found.isEmpty() || !SelectRow(window.ui.pcMain, list, list->row(found.first()))) ShowControl(window.ui.pcMain, list);
}

}  // namespace

void MainWindow::AddCompareEntry() {
  auto* compare = new QAction("&Compare with...", this);
  compare->setObjectName("miCompare");
  compare->setStatusTip("Lists what another slot, or an earlier copy of this one, holds otherwise than the loaded save.");
  ui.miFile->insertAction(ui.miSeparator1, compare);
  connect(compare, &QAction::triggered, this, &MainWindow::miCompareClick);
}

void MainWindow::miCompareClick() {
  if (!session_.save().loaded()) {
    views::ShowMessage(this, "No saved game is loaded: choose a slot first.");
    return;
  }
  const QString title = views::GameText(LoadedSlotTitle(session_));
  const std::vector<CompareChoice> choices = CompareChoices(session_);
  if (choices.empty()) {
    views::ShowMessage(this, "There is no other slot and no backup of " + title + " to compare it with.");
    return;
  }
  QStringList lines{"Compare with\tSave name\tDate in the game"};
  for (const CompareChoice& choice : choices) lines << views::GameText(CompareChoiceLine(choice));
  const std::optional<int> chosen = views::ChooseLine(this, "Compare " + title + " with", lines);
  if (!chosen || *chosen < 0 || static_cast<size_t>(*chosen) >= choices.size()) return;
  const CompareChoice& choice = choices[static_cast<size_t>(*chosen)];
  SaveDatFile other;
  if (const SaveResult read = ReadSaveToCompare(session_, choice.path, other); !read.ok()) {
    views::ShowMessage(this, QString::fromStdString("The saved game to compare with cannot be opened: " + read.problem));
    return;
  }
  std::vector<SaveDifference> differences = CompareWithLoaded(session_, other);
  const QString count = differences.empty()        ? QString("no differences")
                        : differences.size() == 1 ? QString("1 difference")
                                                   : QString::number(differences.size()) + " differences";
  if (!compareDialog_) {
    compareDialog_ = new views::CompareDialog(this);
    compareDialog_->jump = [this](const SaveDifference& difference) { ShowDifference(difference); };
  }
  compareDialog_->setWindowTitle("Compare " + title);
  const QString edited = session_.save().Modified() ? " with its edits not yet saved" : "";
  compareDialog_->ShowDifferences(title + edited + ", compared with " + views::GameText(choice.title) + ": " + count,
                                  std::move(differences));
}

void MainWindow::ShowDifference(const SaveDifference& difference) {
  if (!session_.save().loaded() || !ui.pcMain->isEnabled()) return;
  switch (difference.kind) {
    case DifferenceKind::Field:
      if (SelectListLine(*this, difference.field) || SelectBox(*this, difference.field)) return;
      if (difference.section == save::kHeaderSection)
        ui.pcMain->setCurrentWidget(headerPage);
      else
        ShowSection(*this, difference.section);
      return;
    case DifferenceKind::Inventory: return SelectEntry(*this, difference.entry);
    case DifferenceKind::MapList:
    case DifferenceKind::MapVariable: return SelectMap(*this, difference.map);
    case DifferenceKind::Section: return ShowSection(*this, difference.section);
  }
}

}  // namespace tarnel::shell
