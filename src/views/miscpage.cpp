/*
 * Shows the player's basic values, kill counters, crippled body parts and ghost mode, and stores
 * edits through the SaveEditor. Three routes lead there: binding_ handles the plain boxes,
 * selectors and the check box, kills_ handles the kill list with its value box, and StoreCrippled
 * handles the check marks. Changes come back through Refresh, which also works out anew the notes
 * beside the values. Code that fills the check list blocks its signals, since a mark set by the
 * program would otherwise be stored like one set by the user.
 */
#include "views/miscpage.h"

#include "savegame/sections.h"
#include "session/saveeditor.h"
#include "session/sheettext.h"
#include "views/filling.h"
#include "views/gametext.h"
#include "views/intbox.h"
#include "views/listfill.h"
#include "views/pageclearing.h"
#include "views/savechangenotices.h"
#include "views/uihooks.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <string_view>
#include <utility>

namespace tarnel::views {

namespace {

// Taken from the list of key names, so the loops and the range test on body parts follow that list
// and CrippledKey is not asked for a part beyond it.
const int kBodyParts = static_cast<int>(BodyPartKeyNames().size());

}  // namespace

MiscPage::MiscPage(SaveEditor& editor, QWidget* parent) : QWidget(parent), editor_(editor), binding_(editor) {
  ui.setupUi(this);
  for (QLineEdit* edit : {ui.eSkillPoints, ui.eLevel, ui.eExperience, ui.eCurHitPoints, ui.eRadLevel, ui.ePoisonLevel})
    binding_.BindInt(edit);
  for (QComboBox* trait : {ui.cbTrait1, ui.cbTrait2}) binding_.BindCombo(trait);
  // kills_ is optional because it needs widgets that exist only after setupUi. It must be set
  // before the handlers below can run, as they dereference it without a test.
  kills_.emplace(editor_, ui.lbKills, ui.eKillVal, ValueListKeys{KillsKey, save::kKillTypeCount},
                 editor_.install().tables().killTypeNames);
  OnListClick(ui.lbKills, this, [this] { kills_->ShowChosenValue(); });
  OnIntBoxFinished(ui.eKillVal, [this] { kills_->StoreTypedValue(); });
  connect(ui.clbCripled, &QListWidget::itemChanged, this, &MiscPage::StoreCrippled);
  binding_.BindCheck(ui.cbGhostMode);
  connect(ui.btnClearCombat, &QPushButton::clicked, this, &MiscPage::ClearCombat);
  // The five body parts are shown whole, without a scroll bar or blank rows.
  QListWidget* parts = ui.clbCripled;
  // Takes the height of the first row for all rows: at 17 pixels, with 5 parts and a frame of 1,
  // this gives 85 + 2 + 4 = 91. The items must already be in the list.
  parts->setFixedHeight(parts->sizeHintForRow(0) * parts->count() + 2 * parts->frameWidth() + 4);
  RefreshOnChanges(editor_, this, &MiscPage::Refresh);
}

void MiscPage::Refresh(const SaveChange& change) {
  if (change.all && !editor_.save().loaded()) {
    ClearSaveValues(this);
    // The notes are not bound fields, so they are blanked separately.
    return ShowAsTheGameShows();
  }
  if (change.all) {
    ClearListValueBoxes(this);
    // This ends by showing the notes too, so the branch does not call ShowAsTheGameShows itself.
    FillBoundFields();
    FillBody();
    FillKills();
    return;
  }
  binding_.RefreshChanged(change);
  kills_->RefreshChanged(change);
  // Done for any change, since the notes come from the whole character sheet and not from one
  // field.
  ShowAsTheGameShows();
  // FillBody sets all the marks at once, so the first touched part is enough and the loop ends
  // there.
  for (int j = 0; j < kBodyParts; ++j)
    if (change.Touches(CrippledKey(j))) return FillBody();
}

void MiscPage::FillBoundFields() {
  for (QLineEdit* edit : {ui.eSkillPoints, ui.eLevel, ui.eExperience}) binding_.FillIntEdit(edit);
  for (QComboBox* trait : {ui.cbTrait1, ui.cbTrait2}) binding_.FillIntCombo(trait);
  for (QLineEdit* edit : {ui.eCurHitPoints, ui.eRadLevel, ui.ePoisonLevel}) binding_.FillIntEdit(edit);
  ShowAsTheGameShows();
}

namespace {

// A note beside a value: its text and tooltip, marked in bold and the link
// colour.
void ShowNote(QLabel* label, const SheetNote& note) {
  // Escaped because the marked form is rich text: a less-than sign in the note would otherwise be
  // read as the start of a tag.
  const QString text = UiText(note.text).toHtmlEscaped();
  // Read from the label's own palette, so the colour follows the theme in use.
  const QString link = label->palette().color(QPalette::Link).name();
  label->setText(note.marked ? "<b><font color=\"" + link + "\">" + text + "</font></b>" : text);
  label->setToolTip(UiText(note.tip));
}

}  // namespace

void MiscPage::ShowAsTheGameShows() {
  if (!editor_.save().loaded()) {
    // An empty note clears the text and the tooltip, so nothing of the save shown before remains.
    for (QLabel* label : {ui.lblNextLevel, ui.lblMaxHitPoints, ui.lblRadiationEffect, ui.lblPoisonEffect})
      ShowNote(label, {});
    return;
  }
  // All four notes are made from one copy of the sheet and so describe the same state of the save.
  const rules::CharacterSheet sheet = editor_.Sheet().character;
  ShowNote(ui.lblNextLevel, NextLevelNote(sheet.level));
  ShowNote(ui.lblMaxHitPoints, MaxHitPointsNote(sheet.condition));
  ShowNote(ui.lblRadiationEffect, RadiationNote(sheet.condition, editor_.install().tables()));
  ShowNote(ui.lblPoisonEffect, PoisonNote(sheet.condition));
}

void MiscPage::FillKills() { kills_->Fill(); }

void MiscPage::FillBody() {
  {
    // Setting a check mark reports the item as changed, like a click would.
    const QSignalBlocker filling(ui.clbCripled);
    // Bounded by both counts, since the items come from the form and the keys from the name list.
    for (int j = 0; j < kBodyParts && j < ui.clbCripled->count(); ++j)
      ui.clbCripled->item(j)->setCheckState(editor_.FieldInt(CrippledKey(j)) != 0 ? Qt::Checked : Qt::Unchecked);
  }
  binding_.FillCheck(ui.cbGhostMode);
}

void MiscPage::FillFixedLists() {
  {
    // Renaming an item reports it as changed, like a check would.
    const QSignalBlocker filling(ui.clbCripled);
    // Stops at the shorter of the two; items without a name in the table keep the text they have.
    for (int j = 0;
         j < ui.clbCripled->count() && static_cast<size_t>(j) < editor_.install().tables().crippledNames.size(); ++j)
      ui.clbCripled->item(j)->setText(GameText(editor_.install().tables().crippledNames[static_cast<size_t>(j)]));
  }
  // The blank entry comes first, so the trait names start at index 1: the name at place k of the
  // table is at index k + 1.
  const QStringList traits = QStringList{QString()} + GameTexts(editor_.install().tables().traitNames);
  for (QComboBox* trait : {ui.cbTrait1, ui.cbTrait2}) ReplaceItems(trait, traits);
}

void MiscPage::HostMapList(QWidget* strip) {
  constexpr int kKillsRows = 4;
  // The strip starts in row 0 of column 2 and spans four rows and one column. Adding it to this
  // layout also makes it a child of this page.
  ui.miscLayout->addWidget(strip, 0, 2, kKillsRows, 1);
}

std::vector<FieldList> MiscPage::FieldLists() const {
  // The crippled parts have no value box, because their values are the check marks in the list
  // itself; hence the nullptr.
  return {{FieldGroup::Kills, ui.lbKills, ui.eKillVal, ui.lblKills->text()},
          {FieldGroup::Crippled, ui.clbCripled, nullptr, ui.lblCrippled->text()}};
}

QString MiscPage::FieldCaption(const std::string& key) const {
  const std::pair<std::string_view, QLabel*> labels[] = {
      {"player.skill_points", ui.lblSkillPoints}, {"player.level", ui.lblLevel},
      {"player.experience", ui.lblExperience},    {"player.hit_points", ui.lblCurHitPoints},
      {"player.radiation", ui.lblRadLevel},       {"player.poison", ui.lblPoisonLevel},
  };
  // The captions are read from the labels at each call, so they match what the page shows. Ghost
  // mode has no label and uses the text of its check box.
  for (const auto& [captioned, label] : labels)
    if (key == captioned) return label->text();
  return key == "player.ghost_mode" ? ui.cbGhostMode->text() : QString();
}

void MiscPage::StoreCrippled(QListWidgetItem* part) {
  const int j = ui.clbCripled->row(part);
  // An item that is not in the list gives row -1, and a row beyond the body parts has no key;
  // neither is stored.
  if (j < 0 || j >= kBodyParts) return;
  const Outcome stored = editor_.SetFieldInt(CrippledKey(j), part->checkState() == Qt::Checked ? 1 : 0);
  if (stored.ok()) return;
  ShowMessage(this, GameText("The value was not stored: " + stored.problem() + "."));
  // Puts the mark back to what the save holds. Without the blocker this would report another
  // change and call StoreCrippled again.
  const QSignalBlocker filling(ui.clbCripled);
  part->setCheckState(editor_.FieldInt(CrippledKey(j)) != 0 ? Qt::Checked : Qt::Unchecked);
}

// Leaves the saved game outside combat; the shorter section is what Save
// writes. Outside combat already, nothing happens.
void MiscPage::ClearCombat() {
  if (!editor_.ClearCombat().ok()) {
    ShowStatus("The save is not in combat: nothing was changed.");
    return;
  }
  ShowStatus("Combat cleared; Save writes it into the slot.");
}

}  // namespace tarnel::views
