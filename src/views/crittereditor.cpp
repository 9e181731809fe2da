#include "views/crittereditor.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>
#include <QSignalBlocker>

#include "session/formatting.h"
#include "session/gamesession.h"
#include "session/lines.h"
#include "views/artimage.h"
#include "views/binding.h"
#include "views/filling.h"
#include "views/gametext.h"
#include "views/imagelabel.h"
#include "views/intbox.h"
#include "views/namevaluelist.h"
#include "views/listfill.h"
#include "views/uihooks.h"
#include "views/valuelist.h"

namespace tarnel::views {

namespace {

std::function<int(CritterEditor&)>& EditCrittersHook() {
  static std::function<int(CritterEditor&)> hook;
  return hook;
}

int SelectedRow(const QListWidget* list) {
  const QListWidgetItem* item = list->currentItem();
  return item && item->isSelected() ? list->row(item) : -1;
}

}  // namespace

CritterEditor::CritterEditor(GameSession& session, QWidget* parent) : QDialog(parent), session_(session) {
  ui.setupUi(this);
  values_ = {{{CritterList::BaseStats, ui.lbBaseStats, ui.eBaseStatVal},
              {CritterList::BonusStats, ui.lbBonusStats, ui.eBonusStatVal},
              {CritterList::Skills, ui.lbSkills, ui.eSkillVal}}};
  ui.lbCritters->setUniformItemSizes(true);
  for (const ValueColumn& column : values_) {
    column.lines->setUniformItemSizes(true);
    new ListTypingFilter(column.lines, column.box);  // owned by the list
    new NameValueList(column.lines, column.box, session_);
    AttachIntBox(column.box, session_);
  }
  OnListClick(ui.lbCritters, this, [this] { lbCrittersClick(); });
  OnListClick(ui.lbBaseStats, this, [this] { lbBaseStatsClick(); });
  OnListClick(ui.lbBonusStats, this, [this] { lbBonusStatsClick(); });
  OnListClick(ui.lbSkills, this, [this] { lbSkillsClick(); });
  OnIntBoxFinished(ui.eBaseStatVal, [this] { eBaseStatValChange(); });
  OnIntBoxFinished(ui.eBonusStatVal, [this] { eBonusStatValChange(); });
  OnIntBoxFinished(ui.eSkillVal, [this] { eSkillValChange(); });
  for (QCheckBox* box : FlagBoxes()) connect(box, &QCheckBox::clicked, this, [this, box] { cbFlagClick(box); });
  connect(ui.btnSave, &QPushButton::clicked, this, &CritterEditor::btnSaveClick);
  connect(ui.eFilter, &QLineEdit::textChanged, this, &CritterEditor::eFilterChange);
  connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
    ui.eFilter->setFocus(Qt::ShortcutFocusReason);
    ui.eFilter->selectAll();
  });
}

int CritterEditor::Open() {
  Prepare();
  return Run();
}

void CritterEditor::Prepare() {
  session_.OpenCritters();
  // New lists choose no critter.
  const QSignalBlocker filling(ui.lbCritters);
  ui.eFilter->clear();
  QStringList lines;
  for (int32_t c = 0; c < session_.critters.Count(); ++c) lines << GameText(CritterLine(session_, c));
  ReplaceItems(ui.lbCritters, lines);
  for (const ValueColumn& column : values_) {
    column.lines->clear();
    column.box->clear();
  }
  for (QCheckBox* box : FlagBoxes()) box->setChecked(false);
  ui.imgCritter->clear();
  ui.lblStatus->clear();
  ui.lbCritters->setFocus();
}

int CritterEditor::Run() {
  if (EditCrittersHook()) return EditCrittersHook()(*this);
  return exec();
}

void CritterEditor::lbCrittersClick() {
  const int critter = SelectedCritter();
  if (critter < 0) return;
  FillValues(critter);
  ShowFlags(critter);
  ShowArt(ui.imgCritter, session_, session_.critters.Fid(critter));
}

void CritterEditor::cbFlagClick(QCheckBox* box) {
  const int critter = SelectedCritter();
  if (critter < 0) return;
  session_.critters.SetFlag(critter, TagOf(box), box->isChecked());
}

void CritterEditor::btnSaveClick() {
  const int critter = SelectedCritter();
  if (critter < 0) {
    ui.lblStatus->setText("Choose a critter in the list first: nothing was written.");
    return;
  }
  const SaveResult saved = session_.SaveCritter(critter);
  if (!saved.ok()) {
    ui.lblStatus->setText(GameText("Not saved: " + CritterLine(session_, critter)));
    ShowError(this, GameText(saved.problem));
    return;
  }
  ui.lblStatus->setText(GameText(CritterSavedNote(session_, critter)));
  ShowStatus(GameText(CritterSavedNote(session_, critter)));
}

// The critter being edited stays in the list whatever the filter says, so
// that the values on screen always belong to a line that is shown.
void CritterEditor::eFilterChange() {
  const QString wanted = ui.eFilter->text();
  const int edited = SelectedCritter();
  for (int c = 0; c < ui.lbCritters->count(); ++c) {
    const bool named = GameText(session_.critters.Name(c)).contains(wanted, Qt::CaseInsensitive) ||
                       GameText(session_.critters.FileName(c)).contains(wanted, Qt::CaseInsensitive);
    ui.lbCritters->item(c)->setHidden(!named && c != edited);
  }
  if (QListWidgetItem* chosen = ui.lbCritters->currentItem(); chosen && !chosen->isHidden())
    ui.lbCritters->scrollToItem(chosen);
}

int CritterEditor::SelectedCritter() const {
  const int row = SelectedRow(ui.lbCritters);
  return row < session_.critters.Count() ? row : -1;
}

QList<QCheckBox*> CritterEditor::FlagBoxes() const {
  QList<QCheckBox*> boxes;
  for (QCheckBox* box : findChildren<QCheckBox*>())
    if (TagOf(box) != 0) boxes << box;
  return boxes;
}

// Each list's lines are replaced, or added while the list is shorter; a box
// whose line stays selected shows that line's value of this critter.
void CritterEditor::FillValues(int32_t critter) {
  for (const ValueColumn& column : values_) {
    for (int line = 0; line < CritterListLength(column.kind); ++line) {
      const QString text = GameText(CritterValueLine(session_, critter, column.kind, line));
      if (QListWidgetItem* item = column.lines->item(line))
        item->setText(text);
      else
        column.lines->addItem(text);
    }
    const int line = SelectedRow(column.lines);
    if (line >= 0) column.box->setText(GameText(session_.FormatInt(session_.critters.Value(critter, column.kind, line))));
  }
}

void CritterEditor::ShowFlags(int32_t critter) {
  const int32_t flags = session_.critters.Flags(critter);
  for (QCheckBox* box : FlagBoxes()) box->setChecked((flags & TagOf(box)) != 0);
}

void CritterEditor::ValueClick(const ValueColumn& column) {
  const int critter = SelectedCritter();
  const int line = SelectedRow(column.lines);
  if (critter < 0 || line < 0) return;
  column.box->setText(GameText(session_.FormatInt(session_.critters.Value(critter, column.kind, line))));
}

void CritterEditor::ValueChange(const ValueColumn& column) {
  const int critter = SelectedCritter();
  const int line = SelectedRow(column.lines);
  if (critter < 0 || line < 0) return;
  const std::optional<int32_t> value = ReadIntBox(column.box);
  if (!value) return;
  session_.critters.SetValue(critter, column.kind, line, *value);
  column.lines->item(line)->setText(GameText(CritterValueLine(session_, critter, column.kind, line)));
}

void SetEditCrittersHook(std::function<int(CritterEditor&)> hook) { EditCrittersHook() = std::move(hook); }

}  // namespace tarnel::views
