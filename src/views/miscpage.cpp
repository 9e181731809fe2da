#include "views/miscpage.h"

#include "session/gamesession.h"
#include "views/filling.h"
#include "views/gametext.h"
#include "views/listfill.h"

#include <QListWidget>

namespace tarnel::views {

namespace {

// In the player's object record (section 6).
constexpr int kPlayerSection = 6;
constexpr size_t kGhostModeOffset = 36;
constexpr int32_t kGhostModeBits = 0x08 | 0x10;
constexpr int32_t kGhostModeSet = 0x10;
constexpr size_t kCrippledOffset = 100;

// The combat section outside combat is the state word 2 alone.
constexpr int kCombatSection = 12;
constexpr int32_t kOutOfCombat = 2;

// Body part j of the list is bit 6 - j: eyes 0x40 down to the left leg 0x04.
int32_t CrippledBit(int part) { return int32_t{1} << (6 - part); }

constexpr int kBodyParts = 5;

}  // namespace

MiscPage::MiscPage(GameSession& session, QWidget* parent)
    : QWidget(parent), session_(session), binding_(session) {
  ui.setupUi(this);
  for (QLineEdit* edit : {ui.eSkillPoints, ui.eLevel, ui.eExperience, ui.eCurHitPoints, ui.eRadLevel, ui.ePoisonLevel})
    binding_.BindInt(edit);
  for (QComboBox* trait : {ui.cbTrait1, ui.cbTrait2}) binding_.BindCombo(trait);
  kills_.emplace(session_, ui.lbKills, ui.eKillVal, ValueListPlace{8, 0, 15}, session_.killTypeNames);
  OnListClick(ui.lbKills, this, [this] { lbKillsClick(); });
  connect(ui.eKillVal, &QLineEdit::textChanged, this, &MiscPage::eKillValChange);
  connect(ui.clbCripled, &QListWidget::itemChanged, this, &MiscPage::clbCripledClickCheck);
  connect(ui.cbGhostMode, &QCheckBox::toggled, this, &MiscPage::cbGhostModeClick);
  connect(ui.btnClearCombat, &QPushButton::clicked, this, &MiscPage::btnClearCombatClick);
  // The five body parts are shown whole, without a scroll bar or blank rows.
  QListWidget* parts = ui.clbCripled;
  parts->setFixedHeight(parts->sizeHintForRow(0) * parts->count() + 2 * parts->frameWidth() + 4);
}

void MiscPage::FillBoundFields() {
  for (QLineEdit* edit : {ui.eSkillPoints, ui.eLevel, ui.eExperience}) binding_.FillIntEdit(edit);
  for (QComboBox* trait : {ui.cbTrait1, ui.cbTrait2}) binding_.FillIntCombo(trait);
  for (QLineEdit* edit : {ui.eCurHitPoints, ui.eRadLevel, ui.ePoisonLevel}) binding_.FillIntEdit(edit);
}

void MiscPage::FillKills() { kills_->Fill(); }

void MiscPage::FillBody() {
  const int32_t crippled = session_.save.GetInt(kPlayerSection, kCrippledOffset);
  for (int j = 0; j < kBodyParts && j < ui.clbCripled->count(); ++j)
    ui.clbCripled->item(j)->setCheckState((crippled & CrippledBit(j)) != 0 ? Qt::Checked : Qt::Unchecked);
  ui.cbGhostMode->setChecked((session_.save.GetInt(kPlayerSection, kGhostModeOffset) & kGhostModeBits) != 0);
}

void MiscPage::FillFixedLists() {
  {
    // Renaming an item reports it as changed, like a check would.
    FillGuard filling;
    for (int j = 0; j < ui.clbCripled->count() && static_cast<size_t>(j) < session_.crippledNames.size(); ++j)
      ui.clbCripled->item(j)->setText(GameText(session_.crippledNames[static_cast<size_t>(j)]));
  }
  const QStringList traits = QStringList{QString()} + GameTexts(session_.traitNames);
  for (QComboBox* trait : {ui.cbTrait1, ui.cbTrait2}) ReplaceItems(trait, traits);
}

void MiscPage::HostMapList(QWidget* strip) {
  constexpr int kKillsRows = 4;
  ui.miscLayout->addWidget(strip, 0, 2, kKillsRows, 1);
}

void MiscPage::lbKillsClick() { kills_->Click(); }
void MiscPage::eKillValChange() { kills_->Edit(); }

void MiscPage::clbCripledClickCheck(QListWidgetItem* part) {
  const int j = ui.clbCripled->row(part);
  if (Filling() || j < 0 || j >= kBodyParts) return;
  int32_t crippled = session_.save.GetInt(kPlayerSection, kCrippledOffset);
  if (part->checkState() == Qt::Checked)
    crippled |= CrippledBit(j);
  else
    crippled &= ~CrippledBit(j);
  session_.save.SetInt(kPlayerSection, kCrippledOffset, crippled);
  NoteSaveEdited();
}

void MiscPage::cbGhostModeClick() {
  if (Filling()) return;
  int32_t flags = session_.save.GetInt(kPlayerSection, kGhostModeOffset);
  flags = ui.cbGhostMode->isChecked() ? (flags | kGhostModeSet) : (flags & ~kGhostModeBits);
  session_.save.SetInt(kPlayerSection, kGhostModeOffset, flags);
  NoteSaveEdited();
}

// Leaves the saved game outside combat; the shorter section is what Save writes.
void MiscPage::btnClearCombatClick() {
  SaveSection* combat = session_.save.Section(kCombatSection);
  if (!combat || combat->size() <= 4) return;
  combat->Erase(4, combat->bytes.size() - 4);
  combat->SetInt(0, kOutOfCombat);
  NoteSaveEdited();
}

}  // namespace tarnel::views
