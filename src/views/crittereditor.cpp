/*
 * Edits the critters held by the installation's store, from which the list lines, value boxes,
 * flags and caption are filled. Prepare reads the critters and fills the list, then Run shows the
 * dialog. Choosing a critter, by a click or through ChooseCritter, leads to ShowChosenCritter,
 * which refills the other controls. Typed values and clicked flags go to the store through
 * install_; Stored reports a refusal, after which the control is filled from the store again. Row
 * n of the critter list is critter n, and the filter only hides lines, so the numbers hold.
 */
#include "views/crittereditor.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>
#include <QSignalBlocker>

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

std::function<int(CritterEditor&)>& EditCrittersHook() {
  static std::function<int(CritterEditor&)> hook;
  return hook;
}

// A list's current line need not be selected, so both are asked for; -1 means none is chosen.
int SelectedRow(const QListWidget* list) {
  const QListWidgetItem* item = list->currentItem();
  return item && item->isSelected() ? list->row(item) : -1;
}

}  // namespace

CritterEditor::CritterEditor(GameInstall& install, QWidget* parent) : QDialog(parent), install_(install) {
  ui.setupUi(this);
  values_ = {{{CritterList::BaseStats, ui.lbBaseStats, ui.eBaseStatVal},
              {CritterList::BonusStats, ui.lbBonusStats, ui.eBonusStatVal},
              {CritterList::Skills, ui.lbSkills, ui.eSkillVal}}};
  ui.lbCritters->setUniformItemSizes(true);
  for (const ValueColumn& column : values_) {
    column.lines->setUniformItemSizes(true);
    new ListTypingFilter(column.lines, column.box);  // owned by the list
    new NameValueList(column.lines, column.box, install_);
    AttachIntBox(column.box, install_);
  }
  OnListClick(ui.lbCritters, this, [this] { ShowChosenCritter(); });
  for (const ValueColumn& column : values_) {
    // Capturing `column` by reference works because it is an element of the member array values_,
    // which is filled once above and lives as long as the dialog.
    OnListClick(column.lines, this, [this, &column] { ShowChosenValue(column); });
    OnIntBoxFinished(column.box, [this, &column] { StoreTypedValue(column); });
  }
  // clicked comes from the user's clicks, not from setChecked, so ShowFlags can set the boxes
  // without storing anything.
  for (QCheckBox* box : FlagBoxes()) connect(box, &QCheckBox::clicked, this, [this, box] { StoreFlag(box); });
  connect(ui.btnSave, &QPushButton::clicked, this, &CritterEditor::SaveChosenCritter);
  connect(ui.eFilter, &QLineEdit::textChanged, this, &CritterEditor::ApplyFilter);
  ui.eFilter->installEventFilter(this);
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
  // The same game's critters come back with the filter and the critter chosen.
  const std::string readFor = Store().ReadFor();
  // Like readFor, taken before OpenCritters, which may change the store; both are then compared
  // with what it holds afterwards.
  const int32_t count = Store().Count();
  const int chosen = SelectedCritter();
  install_.OpenCritters();
  const bool same = !readFor.empty() && readFor == Store().ReadFor() && count == Store().Count();
  // Filling chooses no critter; the one chosen before comes back below, or
  // else the first, so that values, flags and picture show at once.
  const QSignalBlocker filling(ui.lbCritters);
  {
    // Keeps clear() from starting ApplyFilter while the list still holds the old lines.
    const QSignalBlocker filter(ui.eFilter);
    if (!same) ui.eFilter->clear();
  }
  QStringList lines;
  lines.reserve(Store().Count());
  for (int32_t c = 0; c < Store().Count(); ++c) lines << GameText(CritterListLine(install_, c));
  ReplaceItems(ui.lbCritters, lines);
  for (const ValueColumn& column : values_) {
    column.lines->clear();
    column.box->clear();
  }
  for (QCheckBox* box : FlagBoxes()) box->setChecked(false);
  ui.imgCritter->clear();
  ui.lblStatus->clear();
  if (same && chosen >= 0 && chosen < ui.lbCritters->count())
    ChooseCritter(chosen);
  else if (ui.lbCritters->count() > 0)
    ChooseCritter(0);
  // The kept filter text sent no signal, so the new lines are filtered here, after the choice,
  // which lets the chosen one stay shown.
  if (same) ApplyFilter();
  ShowCaption();
  ui.lbCritters->setFocus();
}

int CritterEditor::Run() {
  if (EditCrittersHook()) return EditCrittersHook()(*this);
  return exec();
}

void CritterEditor::ShowChosenCritter() {
  const int critter = SelectedCritter();
  ShowCaption();
  if (critter < 0) return;
  FillValues(critter);
  ShowFlags(critter);
  ShowArt(ui.imgCritter, install_, Store().Fid(critter));
}

// The click has already changed the box, so after a refusal the boxes are set again from the
// store's flags. The mark is renewed either way.
void CritterEditor::StoreFlag(QCheckBox* box) {
  const int critter = SelectedCritter();
  if (critter < 0) return;
  if (!Stored(box, install_.SetCritterFlag(critter, TagOf(box), box->isChecked()))) ShowFlags(critter);
  ShowMark(critter);
}

void CritterEditor::SaveChosenCritter() {
  const int critter = SelectedCritter();
  if (critter < 0) {
    ui.lblStatus->setText("Choose a critter in the list first: nothing was written.");
    return;
  }
  const Outcome saved = install_.SaveCritter(critter);
  if (!saved.ok()) {
    ui.lblStatus->setText(GameText("Not saved: " + CritterLine(install_, critter)));
    ShowError(this, GameText(saved.problem()));
    return;
  }
  ui.lblStatus->setText(GameText(CritterSavedNote(install_, critter)));
  ShowMark(critter);
  ShowStatus(GameText(CritterSavedNote(install_, critter)));
}

// The critter being edited stays in the list whatever the filter says, so
// that the values on screen always belong to a line that is shown.
void CritterEditor::ApplyFilter() {
  const QString wanted = ui.eFilter->text();
  const auto named = [&](int c) {
    return GameText(Store().Name(c)).contains(wanted, Qt::CaseInsensitive) ||
           GameText(Store().FileName(c)).contains(wanted, Qt::CaseInsensitive);
  };
  // A filter that leaves one critter chooses it.
  int matches = 0, match = -1;
  // An empty text is contained in every name, so it is left out here; otherwise clearing the
  // filter with a single critter listed would count as a match.
  for (int c = 0; c < ui.lbCritters->count() && !wanted.isEmpty(); ++c) {
    if (!named(c)) continue;
    ++matches;
    match = c;
  }
  if (matches == 1 && match != SelectedCritter()) ChooseCritter(match);
  // Asked again after a possible ChooseCritter, so the line spared below is the new choice and the
  // former one is hidden when it does not match.
  const int edited = SelectedCritter();
  for (int c = 0; c < ui.lbCritters->count(); ++c) ui.lbCritters->item(c)->setHidden(!named(c) && c != edited);
  if (QListWidgetItem* chosen = ui.lbCritters->currentItem(); chosen && !chosen->isHidden())
    ui.lbCritters->scrollToItem(chosen);
}

// Down in the filter goes on to the list, choosing its first line shown when
// no shown line is chosen.
bool CritterEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched != ui.eFilter || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Down) return false;
  ui.lbCritters->setFocus(Qt::TabFocusReason);
  const QListWidgetItem* chosen = ui.lbCritters->currentItem();
  if (SelectedCritter() >= 0 && chosen && !chosen->isHidden()) return true;
  for (int c = 0; c < ui.lbCritters->count(); ++c) {
    if (ui.lbCritters->item(c)->isHidden()) continue;
    ChooseCritter(c);
    break;
  }
  return true;
}

// `critter` must be a row of the list, as item() is used unchecked. The signals are blocked so
// that ShowChosenCritter runs once, from the call at the end, even when the row was the current
// one already.
void CritterEditor::ChooseCritter(int critter) {
  {
    const QSignalBlocker choosing(ui.lbCritters);
    ui.lbCritters->setCurrentRow(critter);
    ui.lbCritters->item(critter)->setSelected(true);
  }
  ui.lbCritters->scrollToItem(ui.lbCritters->item(critter));
  ShowChosenCritter();
}

void CritterEditor::ShowMark(int critter) {
  if (QListWidgetItem* line = ui.lbCritters->item(critter)) line->setText(GameText(CritterListLine(install_, critter)));
  ShowCaption();
}

void CritterEditor::ShowCaption() { setWindowTitle(GameText(CritterEditorTitle(install_, SelectedCritter()))); }

// A row beyond the store's count, as after the store has shrunk, counts as no choice, so callers
// may use the result as an index once it is not negative.
int CritterEditor::SelectedCritter() const {
  const int row = SelectedRow(ui.lbCritters);
  return row < Store().Count() ? row : -1;
}

// Boxes whose tag is 0 stand for no flag and are left out, both for storing and for showing.
QList<QCheckBox*> CritterEditor::FlagBoxes() const {
  QList<QCheckBox*> boxes;
  for (QCheckBox* box : findChildren<QCheckBox*>())
    if (TagOf(box) != 0) boxes << box;
  return boxes;
}

// Each list's lines are replaced, or added while the list is shorter (all
// in one go, as on the first opening); a box whose line stays selected shows
// that line's value of this critter.
void CritterEditor::FillValues(int32_t critter) {
  for (const ValueColumn& column : values_) {
    QStringList added;
    for (int line = 0; line < CritterListLength(column.kind); ++line) {
      const QString text = GameText(CritterValueLine(install_, critter, column.kind, line));
      if (QListWidgetItem* item = column.lines->item(line))
        item->setText(text);
      else
        added << text;
    }
    if (!added.isEmpty()) column.lines->addItems(added);
    const int line = SelectedRow(column.lines);
    if (line >= 0) ShowValue(column, critter, line);
  }
}

void CritterEditor::ShowValue(const ValueColumn& column, int32_t critter, int line) {
  column.box->setText(GameText(install_.FormatInt(Store().Value(critter, column.kind, line))));
}

void CritterEditor::ShowFlags(int32_t critter) {
  const int32_t flags = Store().Flags(critter);
  // A box is checked when its bit is set: flags 6 with tag 2 gives 2, checked; with tag 8 it gives
  // 0, unchecked.
  for (QCheckBox* box : FlagBoxes()) box->setChecked((flags & TagOf(box)) != 0);
}

void CritterEditor::ShowChosenValue(const ValueColumn& column) {
  const int critter = SelectedCritter();
  const int line = SelectedRow(column.lines);
  if (critter < 0 || line < 0) return;
  ShowValue(column, critter, line);
}

void CritterEditor::StoreTypedValue(const ValueColumn& column) {
  const int critter = SelectedCritter();
  const int line = SelectedRow(column.lines);
  if (critter < 0 || line < 0) return;
  const std::optional<int32_t> value = ReadIntBox(column.box);
  // Without a number read from the box, nothing goes to the store.
  if (!value) return;
  if (!Stored(column.box, install_.SetCritterValue(critter, column.kind, line, *value))) {
    ShowValue(column, critter, line);
    return;
  }
  // The line is rebuilt from the store, not from the typed text, so it shows the value as kept.
  column.lines->item(line)->setText(GameText(CritterValueLine(install_, critter, column.kind, line)));
  ShowMark(critter);
}

// Callers go by the answer: false means the message has been shown and the control still has to be
// put back to the stored value.
bool CritterEditor::Stored(QWidget* control, const Outcome& result) {
  if (result.ok()) return true;
  ShowMessage(control->window(), GameText("The value was not stored: " + result.problem() + "."));
  return false;
}

const CritterStore& CritterEditor::Store() const { return install_.critters(); }

void SetEditCrittersHook(std::function<int(CritterEditor&)> hook) { EditCrittersHook() = std::move(hook); }

}  // namespace tarnel::views
