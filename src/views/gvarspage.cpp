/*
 * Shows the global variables of the loaded save as list lines, lets the user edit the selected
 * one, and leads to a variable from a search or from the holodisk, karma and quest lists. The
 * search and those lists all end in ShowVariable, which selects a line and puts its value in the
 * box. A finished edit goes through StoreTypedValue to the editor, and Refresh brings reported
 * changes back into the lines and the box. Lines are addressed by variable number (entry), not by
 * row, because the list can be sorted.
 */
#include "views/gvarspage.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStringList>
#include <algorithm>

#include "gamedata/messagefile.h"
#include "gamedata/stringlist.h"
#include "session/formatting.h"
#include "session/lines.h"
#include "session/saveeditor.h"
#include "views/binding.h"
#include "views/filling.h"
#include "views/gametext.h"
#include "views/intbox.h"
#include "views/listfill.h"
#include "views/namevaluelist.h"
#include "views/pageclearing.h"
#include "views/savechangenotices.h"
#include "views/uihooks.h"

namespace tarnel::views {

namespace {

// The chosen row of a list, or -1 when none is selected.
int SelectedRow(const QListWidget* list) {
  // Qt can keep a current item that is no longer selected, for example after clearSelection(), so
  // being current is not enough to count as chosen.
  const QListWidgetItem* item = list->currentItem();
  return item && item->isSelected() ? list->row(item) : -1;
}

bool IsEnter(const QKeyEvent* event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }

}  // namespace

// setupUi must come first: ConnectHandlers and Refresh use the controls it creates.
GvarsPage::GvarsPage(SaveEditor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
  ui.setupUi(this);
  ConnectHandlers();
  RefreshOnChanges(editor_, this, &GvarsPage::Refresh);
}

void GvarsPage::Refresh(const SaveChange& change) {
  if (change.all && !editor_.save().loaded()) return ClearSaveValues(this);
  if (change.all) {
    // FillVariables blocks the list's signals, so nothing there would bring the value box in line
    // with the new save.
    ClearListValueBoxes(this);
    return FillVariables();
  }
  const int selected = SelectedEntry(ui.lbGvar);
  for (const std::string& key : change.keys) {
    const std::optional<SaveField> field = editor_.Field(key);
    // A change may name fields of other groups, or keys that yield no field; neither has a line
    // here.
    if (!field || field->group != FieldGroup::Global) continue;
    QListWidgetItem* line = EntryLine(ui.lbGvar, field->entry);
    if (!line) continue;
    line->setText(GameText(GvarLine(editor_, static_cast<uint32_t>(field->entry))));
    // The box is rewritten only when it reads as a different number, so text that already stands
    // for the stored value stays as typed. A box that holds no readable number counts as
    // different.
    if (field->entry == selected && ReadIntBox(ui.eGvarVal) != editor_.FieldInt(key)) ShowChosenValue();
  }
}

void GvarsPage::ConnectHandlers() {
  // A click on the line already chosen shows its value again, as moving to
  // another line by mouse or keyboard does.
  connect(ui.lbGvar, &QListWidget::currentRowChanged, this, [this] { ShowChosenValue(); });
  connect(ui.lbGvar, &QListWidget::itemClicked, this, [this] { ShowChosenValue(); });
  AttachIntBox(ui.eGvarVal, editor_.install());
  new NameValueList(ui.lbGvar, ui.eGvarVal, editor_.install(), NameValueList::Sorting::Sortable);  // owned by the list
  OnIntBoxFinished(ui.eGvarVal, [this] { StoreTypedValue(); });
  connect(ui.btnFindGvar, &QPushButton::clicked, this, [this] { FindNextMatch(); });
  connect(ui.lbHolodisks, &QListWidget::currentRowChanged, this, [this] { ShowHolodiskVariable(); });
  connect(ui.lbHolodisks, &QListWidget::itemClicked, this, [this] { ShowHolodiskVariable(); });
  connect(ui.lbKarmas, &QListWidget::currentRowChanged, this, [this] { ShowKarmaVariable(); });
  connect(ui.lbKarmas, &QListWidget::itemClicked, this, [this] { ShowKarmaVariable(); });
  connect(ui.cbQLoc, &QComboBox::currentIndexChanged, this, [this] { ListLocationQuests(); });
  connect(ui.cbQDesc, &QComboBox::currentIndexChanged, this, [this] { ShowQuestVariable(); });
  // The page sees these controls' key presses before they do; eventFilter returning true keeps the
  // key from the control.
  for (QWidget* control :
       {static_cast<QWidget*>(ui.lbGvar), static_cast<QWidget*>(ui.lbHolodisks), static_cast<QWidget*>(ui.lbKarmas),
        static_cast<QWidget*>(ui.cbQDesc), static_cast<QWidget*>(ui.eFindGvar)})
    control->installEventFilter(this);
}

bool GvarsPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (watched == ui.lbGvar || watched == ui.lbHolodisks || watched == ui.lbKarmas)
    return StartTypingValue(static_cast<QListWidget*>(watched), key);
  if (watched == ui.cbQDesc) return TypeQuestValue(key);
  if (watched == ui.eFindGvar) return SearchOnEnter(key);
  return QWidget::eventFilter(watched, event);
}

std::vector<FieldList> GvarsPage::FieldLists() const { return {{FieldGroup::Global, ui.lbGvar, ui.eGvarVal, {}}}; }

void GvarsPage::FillFixedLists() {
  // New lists choose nothing, and no variable either.
  const QSignalBlocker holodisks(ui.lbHolodisks), karmas(ui.lbKarmas), locations(ui.cbQLoc), quests(ui.cbQDesc);
  ReplaceItems(ui.lbHolodisks, GameTexts(editor_.install().tables().holodiskNames));
  ReplaceItems(ui.lbKarmas, GameTexts(editor_.install().tables().karmaNames));
  ReplaceItems(ui.cbQLoc, GameTexts(editor_.install().tables().questLocationNames));
  // The quests belong to a location, and none is chosen now; ListLocationQuests fills this box
  // again once one is.
  ui.cbQDesc->clear();
}

void GvarsPage::FillVariables() {
  // Lines dropped from the end move no selection to another variable.
  const QSignalBlocker filling(ui.lbGvar);
  const int count = static_cast<int>(editor_.GlobalCount());
  for (int entry = ui.lbGvar->count() - 1; entry >= count; --entry) delete EntryLine(ui.lbGvar, entry);
  const int existing = ui.lbGvar->count();
  QStringList appended;
  for (int n = 0; n < count; ++n) {
    const QString line = GameText(GvarLine(editor_, static_cast<uint32_t>(n)));
    if (n < existing)
      EntryLine(ui.lbGvar, n)->setText(line);
    else
      appended << line;
  }
  ui.lbGvar->addItems(appended);
}

void GvarsPage::ShowChosenValue() {
  const int line = SelectedEntry(ui.lbGvar);
  // With no line selected the box keeps its text; callers that want it empty must clear it.
  if (line < 0) return;
  ui.eGvarVal->setText(GameText(editor_.install().FormatInt(editor_.FieldInt(GlobalKey(static_cast<uint32_t>(line))))));
}

void GvarsPage::StoreTypedValue() {
  const int line = SelectedEntry(ui.lbGvar);
  if (line < 0) return;
  const std::optional<int32_t> value = ReadIntBox(ui.eGvarVal);
  // Text that is no number stores nothing and stays in the box.
  if (!value) return;
  if (const Outcome stored = editor_.SetGlobal(static_cast<uint32_t>(line), *value); !stored.ok()) {
    ShowMessage(this, GameText("The variable was not stored: " + stored.problem() + "."));
    // After a refusal the box returns to the value the save still holds.
    ShowChosenValue();
  }
}

void GvarsPage::FindNextMatch() {
  std::string wanted = GameBytes(ui.eFindGvar->text());
  // Both sides are compared as lowered game bytes, so the search text gets the same treatment as
  // each line below.
  LowerText(wanted);
  if (wanted.empty()) return;
  const int count = ui.lbGvar->count();
  const int start = std::max(SelectedRow(ui.lbGvar), 0);
  // After the selected line to the last, then from the first round to the
  // selected line itself.
  for (int step = 1; step <= count; ++step) {
    // With 5 lines and row 3 selected, the rows tried are 4, 0, 1, 2, 3, so a sole match finds
    // itself again. In an empty list the loop never runs, and the remainder by zero is never
    // taken.
    const QListWidgetItem* line = ui.lbGvar->item((start + step) % count);
    if (line->isHidden()) continue;
    std::string text = GameBytes(line->text());
    LowerText(text);
    if (text.find(wanted) != std::string::npos) {
      // The row found is turned into its variable number, since sorting can make the two differ.
      ShowVariable(LineEntry(ui.lbGvar, line));
      return;
    }
  }
  ShowVariable(-1);
  ui.eGvarVal->clear();
  ShowStatus("Not found: " + ui.eFindGvar->text());
}

bool GvarsPage::SearchOnEnter(QKeyEvent* event) {
  // Other keys are left to the search box, which types them as usual.
  if (!IsEnter(event)) return false;
  FindNextMatch();
  return true;
}

bool GvarsPage::StartTypingValue(QListWidget* list, QKeyEvent* event) { return ListTyping(list, event, ui.eGvarVal); }

void GvarsPage::ShowHolodiskVariable() {
  const int row = SelectedRow(ui.lbHolodisks);
  if (row >= 0) ShowVariable(editor_.install().tables().holodisks.Value(row, 0));
}

void GvarsPage::ShowKarmaVariable() {
  const int row = SelectedRow(ui.lbKarmas);
  if (row >= 0) ShowVariable(editor_.install().tables().karmaVars.Value(row, 0));
}

void GvarsPage::ListLocationQuests() {
  const int location = ui.cbQLoc->currentIndex();
  if (location < 0) return;
  // A location owns a run of consecutive quest rows: firstRow 10 and rowCount 3 give rows 10, 11
  // and 12. Column 1 of a row is the number of its text in questsMsg. The entries keep this order
  // because ShowQuestVariable counts from firstRow.
  const QuestRec group = editor_.install().tables().quests.Group(location);
  QStringList quests;
  for (int32_t row = group.firstRow; row < group.firstRow + group.rowCount; ++row)
    quests << GameText(GetText(editor_.install().tables().questsMsg, editor_.install().tables().quests.Value(row, 1)));
  // Filling an empty combo would choose its first entry.
  const QSignalBlocker filling(ui.cbQDesc);
  ReplaceItems(ui.cbQDesc, quests);
}

void GvarsPage::ShowQuestVariable() {
  const int location = ui.cbQLoc->currentIndex();
  const int quest = ui.cbQDesc->currentIndex();
  // Clearing or refilling either box can leave it without a choice, index -1, which must not reach
  // the table.
  if (location < 0 || quest < 0) return;
  // The third quest of a location whose firstRow is 10 has index 2 and so row 12. Columns 3 and 4
  // are its thresholds, column 2 its variable.
  const int32_t row = editor_.install().tables().quests.Group(location).firstRow + quest;
  ui.eDisplay->setText(GameText(editor_.install().FormatInt(editor_.install().tables().quests.Value(row, 3))));
  ui.eComplete->setText(GameText(editor_.install().FormatInt(editor_.install().tables().quests.Value(row, 4))));
  ShowVariable(editor_.install().tables().quests.Value(row, 2));
}

bool GvarsPage::TypeQuestValue(QKeyEvent* event) {
  // Keys go to the value box only while a quest is chosen.
  return TypeIntoValueBox(ui.cbQDesc, event, ui.eGvarVal, ui.cbQDesc->currentIndex() >= 0);
}

void GvarsPage::ShowVariable(int32_t index) {
  QListWidget* list = ui.lbGvar;
  QListWidgetItem* line = EntryLine(list, index);
  // Also taken for the -1 that FindNextMatch passes. This branch does not empty the value box, so
  // FindNextMatch does that itself.
  if (!line) {
    list->setCurrentRow(-1);
    list->clearSelection();
    return;
  }
  // A line the filter hides is shown while it is chosen.
  line->setHidden(false);
  list->setCurrentItem(line);
  list->scrollToItem(line);
  // Choosing the line that is already current emits no currentRowChanged, so the value is shown
  // explicitly.
  ShowChosenValue();
}

}  // namespace tarnel::views
